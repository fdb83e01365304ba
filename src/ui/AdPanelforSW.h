#pragma once
// The main panel: the PCB and its SolidWorks model side by side as trees.
#include <memory>
#include <string>

#include "ui/AdPcbPanel.h"

// The view name the host knows the main panel by.
inline constexpr const char* kMainPanelViewName = "SwVantrelNew2017";

class TfrmAdPanelforSW : public TAdPcbPanel {
public:
    TfrmAdPanelforSW();

protected:
    std::string FocusedSource() const override;  // the focused board's file
};

class TADPanelforSWView : public TServerPanelView {
public:
    using TServerPanelView::TServerPanelView;
};
