#pragma once
// The PCB-library panel: the current library component and its SolidWorks part.
#include <memory>
#include <string>

#include "ui/AdPcbPanel.h"

inline constexpr const char* kPcbLibPanelViewName = "PcbLibSwVantrel2017";

class TPcbLibToolsPanel : public TAdPcbPanel {
public:
    TPcbLibToolsPanel();

protected:
    std::string FocusedSource() const override;  // the file of the library in focus
};

class TPcbLibPanelView : public TServerPanelView {
public:
    using TServerPanelView::TServerPanelView;
};
