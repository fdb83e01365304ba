// The views of a simulated document: nothing is drawn, so the document only remembers the named view
// it shows and the calls are recorded, as is the call after a part's first body, which changes nothing.
#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

void SimModelDoc::ShowNamedView2(const std::string& viewName, int viewId)
{
    namedView_ = {viewName, viewId};
    runtime_->Call("ShowNamedView2(" + viewName + ", " + std::to_string(viewId) + ") " + title_);
}

void SimModelDoc::ViewZoomtofit2()
{
    runtime_->Call("ViewZoomtofit2 " + title_);
}

void SimModelDoc::EndBodies()
{
    runtime_->Call("EndBodies " + title_);
}

}  // namespace sim
