#pragma once
// The modal dialog that finds duplicate free primitives of chosen kinds, or zero-length tracks and
// arcs, on one layer or on all layers of the current board, and selects or deletes them; the findings
// go to the Messages panel as entries that zoom to the primitive on double-click. Its choices are kept
// in the settings store, read when it is shown with a board and written on OK.
//
// Components are never changed by the duplicate search: where a free primitive duplicates a member of
// a component, the free one is reported (and deleted) in the component member's place.
#include <memory>
#include <string>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ServerDialog.h"

class TGetInfoFromRegistry;

// Texts of the dialog and its report.
inline constexpr const char* kDuplicateObjectsCaption = "Duplicate Objects";
inline constexpr const char* kZeroLengthObjectsCaption = "Zero Length Tracks and Arcs";
inline constexpr const char* kDuplicateObjectsHelpTopic = "Duplicate_Objects";
inline constexpr const char* kZeroLengthObjectsHelpTopic = "Zero_Length_Tracks_and_Arcs";
inline constexpr const char* kNothingToDoText = "Nothing to do";
inline constexpr const char* kHelpFileMissingText = "Help file does exist ";
inline constexpr const char* kTestDataFilter = "Text files (*.txt)|*.TXT";

// Tolerances of the searches (internal units) and the rotation tolerance of fills (degrees).
inline constexpr TCoord kDuplicateObjectsTolerance = 1000;
inline constexpr double kDuplicateObjectsRotationTolerance = 1.0;
inline constexpr TCoord kImportedTestDataWidth = 100000;

class TGetDuplicateObjects : public TServerDialog {
public:
    // Builds the form and runs FormCreate.
    TGetDuplicateObjects();
    ~TGetDuplicateObjects() override;

    // --- Controls, in the form's order ---
    TGroupBox GroupBox1{"GroupBox1"};
    TCheckBox TrackCB{"TrackCB"};
    TCheckBox PadCB{"PadCB"};
    TCheckBox ViaCB{"ViaCB"};
    TCheckBox FillCB{"FillCB"};
    TCheckBox ArcCB{"ArcCB"};
    TCheckBox TextCB{"TextCB"};
    TCheckBox RegionCb{"RegionCb"};
    TButton Button4{"Button4"};
    TButton Button5{"Button5"};
    TGroupBox GroupBox2{"GroupBox2"};
    TCheckBox AllLayerCB{"AllLayerCB"};
    TComboBox ComboBox1{"ComboBox1"};
    TGroupBox RadioGroup2{"RadioGroup2"};
    TRadioButton RadioButton7{"RadioButton7"};
    TRadioButton RadioButton8{"RadioButton8"};
    TButton OkButton{"OkButton"};
    TButton CancelButton{"CancelButton"};
    TButton HelpButton{"HelpButton"};
    TStatusBar StatusBar1{"StatusBar1"};

    // --- Properties ---
    TGetInfoFromRegistry* Reg() const { return FReg; }
    void SetReg(TGetInfoFromRegistry* reg) { FReg = reg; }
    const std::string& HelpTopic() const { return FHelpTopic; }
    void SetHelpTopic(std::string topic) { FHelpTopic = std::move(topic); }
    // Relative to the folder of the host's executable.
    const std::string& HelpFilename() const { return FHelpFileName; }
    void SetHelpFilename(std::string fileName) { FHelpFileName = std::move(fileName); }
    bool ZeroLengthObjectsFlag() const { return FZeroLengthObjectsFlag; }
    void SetZeroLengthObjectsFlag(bool flag) { FZeroLengthObjectsFlag = flag; }

    // --- Form events and settings (GetDuplicateObjectsForm.cpp) ---
    void FormCreate();
    // With a board: its layer names into the combo, the settings read, the combo shown only when
    // "All Layers" is not checked. Without a board nothing changes.
    void FormShow();
    void FormDestroy();
    void ReadSettings();
    void WriteSettings();
    void Button4Click();
    void Button5Click();
    void AllLayerCBClick();
    // Opens the help topic from the help file beside the host's executable, or says the file is missing.
    void HelpButtonClick();

    // --- Search and report (GetDuplicateObjectsSearch.cpp) ---
    // Writes the settings, searches the chosen layer (or all) and reports to the Messages panel.
    void OkButtonClick();

    // --- Test data files (GetDuplicateObjectsTestData.cpp) ---
    // Writes the board's tracks and arcs (V6 layers 1 to 75; the selected ones a second time) relative
    // to the board origin to a text file chosen in a save dialog, one comma-separated line each.
    void GetTestData();
    // Reads such a file (open dialog) and places its tracks and arcs, 100000 wide, on the board's
    // current layer. A line that is not a list of numbers is reported with the file and line, and then
    // nothing is placed.
    void ImportTestData();

private:
    void searchLayer(TV7_Layer layer, TInterfaceList& result);
    void setKindBoxes(bool checked);

    TGetInfoFromRegistry* FReg = nullptr;
    std::string FHelpTopic;
    std::string FHelpFileName;
    std::shared_ptr<IPCB_Board> FBoard;
    bool FZeroLengthObjectsFlag = false;
};
