// The worker's form and its life: the form is built after the engine and torn down before it.
#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "solidworks/builder/ToSw.h"

// Builds a form with a start and a stop button, then lets FormCreate set the option defaults and
// make the placement list, which FormDestroy releases from the destructor.
TToSw::TToSw() : TServerDialog("ToSw")
{
    SetCaption(kToSwCaption);
    SetWidth(kToSwClientWidth);
    SetHeight(kToSwClientHeight);
    StartButton.SetCaption(kStartButtonCaption);
    StartButton.SetSize(kToSwButtonWidth, kToSwButtonHeight);
    StopButton.SetCaption(kStopButtonCaption);
    StopButton.SetSize(kToSwButtonWidth, kToSwButtonHeight);
    AddControl(StartButton);
    AddControl(StopButton);
    FormCreate();
}

TToSw::~TToSw()
{
    // Runs in the destructor's body, so the members still exist while it works.
    FormDestroy();
}

void TToSw::FormCreate()
{
    SetKeyPreview(true);
    FCreateSketchOnNewPartWasOn = false;
    FDisplayAttributesInFeatureTree = true;
    fBypassAssigningBoardOutlineAttributes = false;
    fTurnOffUseDefaultTemplate = false;
    try {
        fSwPartPlacementList = std::make_unique<TSwPartPlacementObjectList>();
    } catch (const std::exception& e) {
        // The exception ends here: the form is still built, but its placement list stays null.
        ShowMessage(std::string("Exception in TToSw create : ") + e.what());
    }
}

void TToSw::FormDestroy()
{
    fSwPartPlacementList.reset();
}
