#pragma once
// A board component turned to the top side and unturned for reading or placing its model, and put back.
#include <memory>

#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLayers.h"

namespace board_data_detail {

// Puts a component read through the top back on its side, at its place and rotation, when the scope
// ends, also when the reading raises.
class ComponentPoseRestore {
public:
    explicit ComponentPoseRestore(std::shared_ptr<IPCB_Component> comp)
        : comp_(std::move(comp)),
          bottom_(comp_->GetState_V7Layer() == BottomLayerValue()),
          x_(comp_->GetState_XLocation()),
          y_(comp_->GetState_YLocation()),
          rotation_(comp_->GetState_Rotation())
    {
    }
    ~ComponentPoseRestore()
    {
        try {
            if (bottom_) {
                comp_->SetState_V7Layer(BottomLayerValue());
                comp_->SetState_XLocation(x_);
                comp_->SetState_YLocation(y_);
            }
            comp_->SetState_Rotation(rotation_);
        } catch (...) {
            // Nothing more can be done for the component from here; the reading's own outcome stands.
        }
    }
    ComponentPoseRestore(const ComponentPoseRestore&) = delete;
    ComponentPoseRestore& operator=(const ComponentPoseRestore&) = delete;

    // The component on the top side at its place, unturned: its members in its own frame as the top sees it.
    void SeenFromTopUnturned() const
    {
        if (bottom_) {
            comp_->SetState_V7Layer(TopLayerValue());
            comp_->SetState_XLocation(x_);
            comp_->SetState_YLocation(y_);
        }
        comp_->SetState_Rotation(0);
    }
    bool Bottom() const { return bottom_; }
    TCoord X() const { return x_; }
    TCoord Y() const { return y_; }
    double Rotation() const { return rotation_; }

private:
    std::shared_ptr<IPCB_Component> comp_;
    bool bottom_;
    TCoord x_, y_;
    double rotation_;
};

}  // namespace board_data_detail
