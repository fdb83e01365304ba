/*
 * Builds the dialog that asks which kinds of object to look for, on which layer, and whether to
 * select or delete them. The constructor creates the controls and their handlers and then takes
 * the current board; showing the form fills the layer list and only then restores the stored
 * choices, since the layer is looked up in that list. ReadSettings and WriteSettings share the
 * same registry names, so a change to one needs the same change in the other.
 */
#include "pcb/GetDuplicateObjectsForm.h"

#include "pcb/BoardContext.h"
#include "pcb/LayerLists.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// The position the form has as designed, kept until the settings hold one.
constexpr int kDesignedLeft = 280;
constexpr int kDesignedTop = 160;

void setUp(TControl& control, const char* caption, int helpContext)
{
    control.SetCaption(caption);
    control.SetHelpContext(helpContext);
}

}  // namespace

TGetDuplicateObjects::TGetDuplicateObjects() : TServerDialog("GetDuplicateObjects")
{
    SetBounds(kDesignedLeft, kDesignedTop, 329, 402);
    setUp(GroupBox1, "Select Object Type", 30);
    AddControl(GroupBox1);
    // The tuples hold addresses, so each pass sets up the member check box itself and not a copy.
    for (auto [box, caption, context] : {std::tuple{&TrackCB, "Tracks", 100}, std::tuple{&PadCB, "Pads", 110},
                                         std::tuple{&ViaCB, "Vias", 120}, std::tuple{&FillCB, "Fills", 150},
                                         std::tuple{&ArcCB, "Arcs", 130}, std::tuple{&TextCB, "Text", 140},
                                         std::tuple{&RegionCb, "Regions", 160}}) {
        setUp(*box, caption, context);
        AddControl(*box, &GroupBox1);
    }
    setUp(Button4, "All", 40);
    // This handler and the others capture the form's address, so the form must stay in place as
    // long as its controls can fire.
    Button4.OnClick = [this] { Button4Click(); };
    AddControl(Button4);
    setUp(Button5, "None", 50);
    Button5.OnClick = [this] { Button5Click(); };
    AddControl(Button5);
    setUp(GroupBox2, "Layer", 0);
    AddControl(GroupBox2);
    setUp(AllLayerCB, "All Layers", 20);
    AllLayerCB.OnClick = [this] { AllLayerCBClick(); };
    AddControl(AllLayerCB, &GroupBox2);
    setUp(ComboBox1, "", 60);
    AddControl(ComboBox1, &GroupBox2);
    setUp(RadioGroup2, "Action", 170);
    AddControl(RadioGroup2);
    setUp(RadioButton7, "Select", 70);
    AddControl(RadioButton7, &RadioGroup2);
    setUp(RadioButton8, "Delete", 80);
    AddControl(RadioButton8, &RadioGroup2);
    setUp(OkButton, "OK", 90);
    // Only OK and Cancel are given a modal result; All, None and Help just run their handlers.
    OkButton.SetModalResult(mrOk);
    OkButton.SetDefault(true);
    OkButton.OnClick = [this] { OkButtonClick(); };
    AddControl(OkButton);
    setUp(CancelButton, "Cancel", 0);
    CancelButton.SetModalResult(mrCancel);
    AddControl(CancelButton);
    setUp(HelpButton, "Help", 10);
    HelpButton.OnClick = [this] { HelpButtonClick(); };
    AddControl(HelpButton);
    StatusBar1.Panels() = {TStatusPanel{200, {}}, TStatusPanel{50, {}}};
    AddControl(StatusBar1);
    OnShow = [this] { FormShow(); };
    // Called directly, once all controls exist, while FormShow waits for the OnShow event.
    FormCreate();
}

TGetDuplicateObjects::~TGetDuplicateObjects() { FormDestroy(); }

void TGetDuplicateObjects::FormCreate()
{
    // Fetched once at construction, so the form keeps this board even if another becomes current
    // before it is shown.
    FBoard = GetCurrentBoard();
    FZeroLengthObjectsFlag = false;
}

void TGetDuplicateObjects::FormShow()
{
    // Without a board the layer list is not filled and no settings are read, so the controls stay
    // as the constructor left them.
    if (!FBoard)
        return;
    ListAllLayerNames(FBoard, ComboBox1.Items());
    ReadSettings();
    // Set here as well as in the click handler, so the list matches the check box even when there
    // were no settings to read.
    ComboBox1.SetVisible(!AllLayerCB.Checked());
}

void TGetDuplicateObjects::FormDestroy() {}

void TGetDuplicateObjects::ReadSettings()
{
    if (!FReg)
        return;
    AllLayerCB.SetChecked(FReg->GetBooleanFromRegistry("DoAllLayers"));
    // The layer is stored by name, so it is found again if its position in the list changes. A
    // name no longer listed gives -1 and selects index 1, the second entry; a match at index 0 is
    // kept.
    const int stored = ComboBox1.Items().IndexOf(FReg->GetStringFromRegistry("Layer"));
    ComboBox1.SetItemIndex(stored >= 0 ? stored : 1);
    TrackCB.SetChecked(FReg->GetBooleanFromRegistry("DoTracks"));
    PadCB.SetChecked(FReg->GetBooleanFromRegistry("DoPads"));
    ViaCB.SetChecked(FReg->GetBooleanFromRegistry("DoVias"));
    FillCB.SetChecked(FReg->GetBooleanFromRegistry("DoFills"));
    ArcCB.SetChecked(FReg->GetBooleanFromRegistry("DoArcs"));
    TextCB.SetChecked(FReg->GetBooleanFromRegistry("DoText"));
    RegionCb.SetChecked(FReg->GetBooleanFromRegistry("DoRegions"));
    RadioButton8.SetChecked(FReg->GetBooleanFromRegistry("Delete"));
    // One stored flag covers both actions: anything but Delete means Select, so one of the two is
    // chosen.
    if (!RadioButton8.Checked())
        RadioButton7.SetChecked(true);
    // -1 stands for no stored position and leaves the designed one in force. Other negative values
    // are applied, such as -8 for a form partly off the left edge.
    if (const int left = FReg->GetIntegerFromRegistry("Left"); left != -1)
        SetLeft(left);
    if (const int top = FReg->GetIntegerFromRegistry("Top"); top != -1)
        SetTop(top);
}

// Does nothing without a settings store, just as ReadSettings does.
void TGetDuplicateObjects::WriteSettings()
{
    if (!FReg)
        return;
    FReg->SetIntegerInRegistry("Left", Left());
    FReg->SetIntegerInRegistry("Top", Top());
    FReg->SetBooleanInRegistry("DoAllLayers", AllLayerCB.Checked());
    FReg->SetStringInRegistry("Layer", ComboBox1.Text());
    FReg->SetBooleanInRegistry("DoTracks", TrackCB.Checked());
    FReg->SetBooleanInRegistry("DoPads", PadCB.Checked());
    FReg->SetBooleanInRegistry("DoVias", ViaCB.Checked());
    FReg->SetBooleanInRegistry("DoFills", FillCB.Checked());
    FReg->SetBooleanInRegistry("DoArcs", ArcCB.Checked());
    FReg->SetBooleanInRegistry("DoText", TextCB.Checked());
    FReg->SetBooleanInRegistry("DoRegions", RegionCb.Checked());
    FReg->SetBooleanInRegistry("Delete", RadioButton8.Checked());
}

// Changes the object kinds only; the layer and action choices stay as they are. A new kind of box
// has to be added here, in the constructor and in both settings methods.
void TGetDuplicateObjects::setKindBoxes(bool checked)
{
    for (TCheckBox* box : {&TrackCB, &PadCB, &ViaCB, &FillCB, &ArcCB, &TextCB, &RegionCb})
        box->SetChecked(checked);
}

void TGetDuplicateObjects::Button4Click() { setKindBoxes(true); }

void TGetDuplicateObjects::Button5Click() { setKindBoxes(false); }

// The layer list is only hidden, so its selection is still there when the box is unchecked again.
void TGetDuplicateObjects::AllLayerCBClick() { ComboBox1.SetVisible(!AllLayerCB.Checked()); }

void TGetDuplicateObjects::HelpButtonClick()
{
    // The help file is looked for in the folder of the host's executable, not in the working
    // directory.
    const std::string folder = rtl::IncludeTrailingPathDelimiter(rtl::ExtractFilePath(OsServices().HostExecutableFileName()));
    const std::string helpFile = folder + FHelpFileName;
    // Checked first so that the user is told the full path that was tried, and the application's
    // help file is left unchanged.
    if (!rtl::FileExists(helpFile)) {
        ShowMessage(kHelpFileMissingText + helpFile);
        return;
    }
    Application().SetHelpFile(helpFile);
    OsServices().ShowHelpTopic(helpFile, FHelpTopic);
}
