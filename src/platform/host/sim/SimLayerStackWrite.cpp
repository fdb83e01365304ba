// Writing the simulated stack: its style, copper layers taken out and put in, and the display of its
// solder masks. Every change is recorded.
#include "platform/host/sim/SimLayerStack.h"
#include "platform/host/sim/detail/SimPcbFileNames.h"

namespace sim {

namespace {

// Mid layers the host numbers in the older layer numbering too.
constexpr int kMidLayerCount = 30;

}  // namespace

void SimLayerStack::SetState_LayerStackStyle(TLayerStackStyle style)
{
    style_ = style;
    changes_.push_back(std::string("style ") + detail::NameOf(detail::kLayerStackStyleNames, style));
}

std::shared_ptr<IPCB_LayerObject> SimLayerStack::InsertInStackBelow(const std::shared_ptr<IPCB_LayerObject>& layer)
{
    const int above = layer ? CopperIndex(layer->V7_LayerID()) : -1;
    if (above < 0 || above + 1 >= static_cast<int>(copper_.size()))
        return nullptr;
    for (int n = 1; n <= kMidLayerCount; ++n) {
        const TV7_Layer free = MidLayerValue(n);
        if (CopperIndex(free) >= 0)
            continue;
        // The new layer's dielectric starts as a copy of the one it is inserted over.
        SimCopperLayerData data{free, std::string(), copper_[static_cast<size_t>(above)]->GetState_CopperThickness(),
                                copper_[static_cast<size_t>(above)]->CopperData().DielectricBelow};
        if (data.DielectricBelow)
            data.DielectricBelow->Name = "Dielectric " + LayerCaption(free);
        auto made = std::make_shared<SimLayerObject>(data);
        copper_.insert(copper_.begin() + above + 1, made);
        changes_.push_back("insert " + LayerCaption(free) + " below " + LayerCaption(layer->V7_LayerID()));
        return made;
    }
    return nullptr;
}

void SimLayerStack::RemoveFromStack(const std::shared_ptr<IPCB_LayerObject>& layer)
{
    if (!layer)
        return;
    const TV7_Layer value = layer->V7_LayerID();
    const int index = CopperIndex(value);
    if (index < 0 || value == TopLayerValue() || value == BottomLayerValue())
        return;
    copper_.erase(copper_.begin() + index);
    changes_.push_back("remove " + LayerCaption(value));
}

void SimLayerStack::SetState_ShowTopDielectric(bool show)
{
    showTop_ = show;
    changes_.push_back(std::string("show top dielectric ") + (show ? "on" : "off"));
}

void SimLayerStack::SetState_ShowBottomDielectric(bool show)
{
    showBottom_ = show;
    changes_.push_back(std::string("show bottom dielectric ") + (show ? "on" : "off"));
}

}  // namespace sim
