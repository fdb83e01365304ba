// The board's walk over its enabled mechanical layers.
#include <utility>
#include <vector>

#include "platform/host/sim/SimPcbBoard.h"

namespace sim {
namespace {

// Walks the layers enabled when the walk was made, in number order.
class SimMechanicalLayerIterator : public IPCB_LayerObjectIterator {
public:
    explicit SimMechanicalLayerIterator(std::vector<std::shared_ptr<SimMechanicalLayer>> layers)
        : layers_(std::move(layers))
    {
    }
    bool Next() override
    {
        if (position_ <= layers_.size())
            ++position_;
        return current() != nullptr;
    }
    TV7_Layer Layer() const override { return current() ? current()->V7_LayerID() : 0; }
    std::shared_ptr<IPCB_LayerObject> LayerObject() const override { return current(); }

private:
    // Position 0 is before the first layer, size + 1 past the last.
    std::shared_ptr<SimMechanicalLayer> current() const
    {
        return position_ > 0 && position_ <= layers_.size() ? layers_[position_ - 1] : nullptr;
    }
    std::vector<std::shared_ptr<SimMechanicalLayer>> layers_;
    std::size_t position_ = 0;
};

}  // namespace

std::shared_ptr<IPCB_LayerObjectIterator> SimBoard::MechanicalLayerIterator() const
{
    std::vector<std::shared_ptr<SimMechanicalLayer>> enabled;
    for (const auto& [number, layer] : stack_->Others()->MechanicalLayers())
        if (layer->GetState_MechLayerEnabled())
            enabled.push_back(layer);
    return std::make_shared<SimMechanicalLayerIterator>(std::move(enabled));
}

}  // namespace sim
