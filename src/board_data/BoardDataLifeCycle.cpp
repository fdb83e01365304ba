// The board data engine's creation and destruction.
#include <exception>
#include <system_error>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/FormatSettings.h"

namespace {

namespace fs = std::filesystem;

// At 10000 units to the mil, 20 mil is 20 x 10000 = 200000.
constexpr int kMessagePanelZoomBorder = 200000;  // 20 mil
constexpr const char* kDebugFileName = "SwVantrelDebug.txt";
constexpr const char* kNoBoardText = "Failed to return Board interface";
constexpr const char* kMessagePanelFailedText = "Exception create MessagePanel Object : ";
constexpr const char* kOnlineDrcFailedText = "Exception getting System Options OnLine DRC setting | ";

// A box must not end an engine's creation or destruction.
void showQuietly(const std::string& text) noexcept
{
    // An exception leaving a noexcept function would end the program, so a failure to show the box
    // is swallowed here.
    try {
        ShowMessage(text);
    } catch (...) {
    }
}

// Deletes the file when something of that name is there and is no folder; a link goes as a link, its
// target stays. Failures are silent.
void deleteDebugFile() noexcept
{
    try {
        // Finding the temporary folder can throw, which is why the path is built inside the try
        // block.
        const fs::path file = TCommonPcb3DFormAdV8::DebugFilePath();
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(file, ec);
        // A file that is not there may come back as an error or as a status of not found; both end
        // here.
        if (ec || !fs::exists(status) || fs::is_directory(status))
            return;
        fs::remove(file, ec);
    } catch (...) {
    }
}

}  // namespace

void TCommonPcb3DFormAdV8::OnlineDrcRestore::Restore() noexcept
{
    if (!armed_)
        return;
    // Disarmed before the switch is tried, so the setting is restored at most once for each
    // arming; a second call does nothing, even when the first one failed.
    armed_ = false;
    try {
        SetOnlineDrcState(true);
    } catch (const std::exception& e) {
        showQuietly(kOnlineDrcFailedText + std::string(e.what()));
    } catch (...) {
    }
}

TCommonPcb3DFormAdV8::TCommonPcb3DFormAdV8()
{
    FCommandList = std::make_unique<TBoardOutlineObjectList>();
    fClipper = std::make_unique<TAltiumPolygonClipper>();
    // The report lists are created ahead of the steps below that add lines to them, such as the
    // one for a missing board.
    FErrorReportList = std::make_unique<rtl::TStringList>();
    FStatusReportList = std::make_unique<rtl::TStringList>();
    // A failure here leaves the panel pointer null and the engine is still built, so code that
    // uses the panel has to test the pointer first.
    try {
        fMessagePanelMgr = std::make_unique<TMessagePanelList>(kMessagePanelZoomBorder);
    } catch (const std::exception& e) {
        ShowMessage(kMessagePanelFailedText + std::string(e.what()));
    }
    FStopRequest = false;
    FPartPlacementList = std::make_unique<TPartPlacementObjectList>();
    FPartXrefList = std::make_unique<rtl::TStringList>();
    fIsRigidFlexPcb = false;

    FBoard = GetCurrentBoard();
    // A missing board is recorded but does not stop the creation; methods that need the board test
    // FBoard themselves.
    if (!FBoard)
        FErrorReportList->Add(kNoBoardText);

    FIdf = false;
    FBasicMode = false;

    try {
        GetOnlineDrcSetting();
        // When the check was off already, nothing is armed, and the destructor then leaves it off.
        if (fDrcIsOn) {
            // Armed before the switch: should the switch fail half-way, switching on again is harmless.
            fDrcRestore.Arm();
            SetOnlineDrcState(false);
        }
    } catch (const std::exception& e) {
        ShowMessage(kOnlineDrcFailedText + std::string(e.what()));
    }

    fCheckForAssemblyPartFirst = false;
    FUsePartConfigs = false;

    fDebuglog = std::make_unique<rtl::TStringList>();
    // Read once, so that the date and the time in the log line belong to the same moment.
    const rtl::TDateTime now = rtl::Now();
    const rtl::TFormatSettings& format = rtl::FormatSettings();
    fDebuglog->Add("Debug log : " + rtl::FormatDateTime(format.ShortDateFormat, now) + " | " +
                   rtl::FormatDateTime(format.LongTimeFormat, now));

    fCutOutlinesToArcs = true;
    fSketchTextFontData = std::make_unique<TDataHolderList>();
    // A factor of 1 leaves sizes unchanged. It must stay above 0, because outline code divides by
    // it and turns down anything else.
    fTargetAppScaleFactor = 1.0;
    fRaisePinAndViaPads = false;
    fDocNamesFromProject = false;
    fCombineConductorFeatures = false;
    fMergeConductorFeatures = false;
    fBoardOnlyMode = false;
    fPadAndViaHolesViaSketch = false;
}

TCommonPcb3DFormAdV8::~TCommonPcb3DFormAdV8()
{
    // Switches online checking back on first if the constructor had switched it off. Restore lets
    // no exception out, so the releases below are always reached.
    fDrcRestore.Restore();
    FCommandList.reset();
    fClipper.reset();
    FPartXrefList.reset();
    FPartLibSearchPathList.reset();
    FErrorReportList.reset();
    FStatusReportList.reset();
    fMessagePanelMgr.reset();
    FPartPlacementList.reset();
    deleteDebugFile();
    fDebuglog.reset();
    fSketchTextFontData.reset();
}

// Has to run before the constructor switches the check off; read afterwards, the state would no
// longer tell what the user had set.
void TCommonPcb3DFormAdV8::GetOnlineDrcSetting() { fDrcIsOn = GetOnlineDrcState(); }

// Throws when the system gives no usable temporary folder, so callers that must not fail need to
// catch it.
std::filesystem::path TCommonPcb3DFormAdV8::DebugFilePath() { return fs::temp_directory_path() / kDebugFileName; }
