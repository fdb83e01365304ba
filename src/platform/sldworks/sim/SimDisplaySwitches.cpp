// The display switches of a document and its feature tree. They change nothing the document keeps in
// its file, so each change is recorded in the runtime's calls for tests to see.
#include <string>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SimManagers.h"

namespace sim {

namespace {

std::string onOff(bool on)
{
    return on ? "true" : "false";
}

}  // namespace

void SimModelDoc::SetDisplayLocked(bool locked)
{
    runtime_->Faults().Check("IModelDoc2.SetDisplayLocked");
    displayLocked_ = locked;
    runtime_->Call("SetDisplayLocked(" + onOff(locked) + ") " + title_);
}

void SimModelDoc::SetTreeDisplayOn(bool on)
{
    runtime_->Faults().Check("IFeatureManager.SetFeatureTreeDisplay");
    treeDisplayOn_ = on;
    runtime_->Call("SetFeatureTreeDisplay(" + onOff(on) + ") " + title_);
}

void SimModelDoc::SetTreeWindowOn(bool on)
{
    runtime_->Faults().Check("IFeatureManager.SetFeatureTreeWindow");
    treeWindowOn_ = on;
    runtime_->Call("SetFeatureTreeWindow(" + onOff(on) + ") " + title_);
}

void SimModelDoc::ResetDisplaySwitches()
{
    treeDisplayOn_ = true;
    treeWindowOn_ = true;
    displayLocked_ = false;
}

bool SimFeatureManager::FeatureTreeDisplay()
{
    return document_->TreeDisplayOn();
}

void SimFeatureManager::SetFeatureTreeDisplay(bool on)
{
    document_->SetTreeDisplayOn(on);
}

bool SimFeatureManager::FeatureTreeWindow()
{
    return document_->TreeWindowOn();
}

void SimFeatureManager::SetFeatureTreeWindow(bool on)
{
    document_->SetTreeWindowOn(on);
}

}  // namespace sim
