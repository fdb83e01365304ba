/*
 * Keeps one fixed table of command names and procedures and answers registration, name listing and
 * availability lookups from it, so the three agree. An entry with an empty procedure is still
 * registered, but with a lambda that reports the command as not available. The two command bodies
 * defined here ask for the PCB server and its current board on every run, and do no board work
 * when either is missing. The host's status bar and Messages panel are reached step by step from
 * the host client, with a null check before the next step.
 */
#include "shell/Commands.h"

#include <algorithm>

#include "pcb/DesignRules.h"
#include "pcb/LayerLists.h"
#include "platform/host/Client.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell/AssemblyCommands.h"
#include "shell/DuplicateObjectsCommands.h"
#include "shell/HeightEditorCommand.h"
#include "shell/LibraryStepCommands.h"
#include "shell/OutlineCheckCommands.h"
#include "shell/XrefEditorCommand.h"
#include "shell_services/Settings.h"

namespace {

// --- command bodies ---

void jumpToPcb(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // The status goes up before the board is looked for, so it appears even when there is no board
    // to jump from.
    ShowLaunchingStatus();
    const auto server = GetPcbServerInterface();
    if (const auto board = server ? server->GetCurrentPCBBoard() : nullptr)
        JumpFromOutliningPcbToSource(board);
}

// Pads named with no prefix (1, 2, 3) are taken for pins, not mounting holes: an empty prefix, or the
// text a failed read leaves, stands for "MH", the prefix every reader of mounting holes assumes.
std::string mountingHolePrefix()
{
    // Without a settings store the stored text counts as empty, which leads to the same "MH" as a
    // value that was never set.
    TGetInfoFromRegistry* settings = SettingsStore();
    const std::string stored = settings ? settings->GetStringFromRegistryExt("MountingHolePrefix", "") : "";
    // The || binds tighter than the ?:, so both tests choose "MH". A stored "error" is upper-cased
    // and gives "MH", while a stored "H" comes back unchanged.
    return stored.empty() || rtl::UpperCase(stored) == "ERROR" ? "MH" : stored;
}

void setSelectedPadsAsMountingHoles(std::shared_ptr<IServerDocumentView>, std::string&)
{
    // The prefix is read on every run, so a changed setting takes effect at the next command
    // without reloading the module.
    const std::string prefix = mountingHolePrefix();
    const auto server = GetPcbServerInterface();
    if (const auto board = server ? server->GetCurrentPCBBoard() : nullptr)
        RenumberSelectedPads(board, prefix);
}

// One row of the table. Name points at a string literal, so it stays valid for the whole run and
// rows can be copied freely.
struct CommandEntry {
    const char* Name;
    TCommandProc Proc;  // empty: the body is not part of this build
};

// The registration order. A body joins the table by filling in its entry's procedure.
const std::vector<CommandEntry>& commandTable()
{
    // Built once, on the first call, and constant afterwards. That is why references and pointers
    // into it, such as the one findEntry returns, stay valid.
    static const std::vector<CommandEntry> table = {
        {"CreateSolidWorksAssembly", CreateSolidWorksAssembly},
        {"CreateBoardOutlinePart", CreateBoardOutlinePart},
        {"ReviewHeightsInPCB", ReviewHeightsInPCB},
        {"SwVantrelPrefs", {}},
        {"ImportFromSolidWorks", {}},
        {"ImportBoardOutlineFromSW", {}},
        {"ImportMountingHolesFromSW", {}},
        {"UpdateComponentLocationsFromSW", {}},
        {"SynchSwComponentLocations", {}},
        {"ShowPlacementDifferences", {}},
        {"CheckOutline", CheckOutline},
        {"CheckCompOutline", CheckCompOutline},
        {"CheckCompOutlineFromPcbLib", CheckCompOutlineFromPcbLib},
        {"CheckForOutlining", {}},
        {"UpdateOutlinePart", {}},
        {"SetSelectedPadsAsMountingHoles", setSelectedPadsAsMountingHoles},
        {"JumpToPcb", jumpToPcb},
        {"SetSwPartConfigurations", {}},
        {"SetSwAssemblyConfigurations", {}},
        {"ShowMaxHeightViolations", {}},
        {"ShowPartUseage", {}},
        {"ShowMissingParts", {}},
        {"PlaceLibParts", {}},
        {"SetLibComponentStepFile", SetLibComponentStepFile},
        {"AboutSwVantrel", {}},
        {"ExportSolidWorksThread", {}},
        {"AddBomConfigurations", {}},
        {"UpdateHeightsFromSW", {}},
        {"Load3dModelFieldFromXrefFile", Load3dModelFieldFromXrefFile},
        {"CreateVariantConfigurations", {}},
        {"SendOutlineToAssy", {}},
        {"NewPcbFromSolidWorks", {}},
        {"ImportHeightRulesFromAssembly", {}},
        {"ImportKeepoutsFromAssembly", {}},
        {"ImportTopPads", {}},
        {"ImportBottomPads", {}},
        {"EditXrefFile", EditXrefFile},
        {"UtilityCommand", {}},
        {"Help", {}},
        {"GettingStarted", {}},
        {"CreateVirtualSwBom", {}},
        {"CheckForDuplicateElements", CheckForDuplicateElements},
        {"CheckForZeroLengthElements", CheckForZeroLengthElements},
        {"CreatePCBLib", {}},
        {"InvokePcbTools", {}},
        {"PlaceExtrudableGraphic", {}},
        {"JumpToSketchElementLocation", {}},
        {"CreateBoardOutlineAssemblyShell", {}},
        {"SetSwPartFromPcbLib", {}},
        {"BodiesToPart", {}},
        {"BodiesFromPart", {}},
        {"CheckTopPads", {}},
        {"CheckBottomPads", {}},
        {"CheckVias", {}},
        {"CheckTopTracks", {}},
        {"CheckBottomTracks", {}},
        {"CheckTopOverlay", {}},
        {"CheckBottomOverlay", {}},
        {"CheckTopOverlayText", {}},
        {"CheckBottomOverlayText", {}},
        {"CheckTopPolygons", {}},
        {"CheckBottomPolygons", {}},
        {"CheckTopAssemblyData", {}},
        {"CheckBottomAssemblyData", {}},
        {"SetSketchRounding", {}},
        {"RoundSketchCoords", {}},
        {"UpdateBoardOutlineInSolidWorks", {}},
        {"UpdateCutOutsInSolidWorks", {}},
        {"UpdateHolesInSolidWorks", {}},
        {"UpdateKeepoutsInSolidWorks", {}},
        {"UpdateHeightRulesInSolidWorks", {}},
        {"UpdatePcbFeaturesInSolidWorks", {}},
    };
    return table;
}

// Gives the row for a name, or null when there is none. The pointer refers into the static table,
// so the caller must not free it.
const CommandEntry* findEntry(const std::string& name)
{
    const auto& table = commandTable();
    // A linear search that takes the first match. SameText ignores case, so "checkoutline" finds
    // "CheckOutline".
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const CommandEntry& e) { return rtl::SameText(e.Name, name); });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<std::string>& CommandNames()
{
    // The lambda runs once, at the first call. Later calls return the same vector, so callers may
    // keep the reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const CommandEntry& e : commandTable())
            n.emplace_back(e.Name);
        return n;
    }();
    return names;
}

void RegisterCommands(TCommandLauncher& launcher)
{
    for (const CommandEntry& e : commandTable()) {
        // An empty procedure must not reach the launcher as it is, because calling an empty
        // function object throws.
        if (e.Proc) {
            launcher.RegisterCommand(e.Name, e.Proc);
        } else {
            // The name is copied and captured by value because the lambda runs long after this
            // loop has ended. For "Help" it later reports: "Help" is not available in this build.
            const std::string name = e.Name;
            launcher.RegisterCommand(name, [name](std::shared_ptr<IServerDocumentView>, std::string&) {
                ReportCommandNotAvailable(name);
            });
        }
    }
}

bool IsCommandAvailable(const std::string& name)
{
    const CommandEntry* entry = findEntry(name);
    // The null test comes first, so an unknown name never reaches Proc. "CheckOutline" gives true,
    // "Help" has a row but no procedure and gives false.
    return entry && entry->Proc;
}

void ReportCommandNotAvailable(const std::string& name)
{
    const std::string text = "\"" + name + "\" is not available in this build";
    const auto client = HostClient();
    // Each step yields null when the one before it did, so the single test on messages below
    // covers a missing client, workspace or manager.
    const auto workspace = client ? client->GetDXPWorkspace() : nullptr;
    const auto messages = workspace ? workspace->DM_MessagesManager() : nullptr;
    if (!messages) {
        ShowMessage(text);
        return;
    }
    // A non-null manager proves that workspace is non-null too, so both calls can go without
    // another check. The entry is added first, then the view is brought up.
    messages->AddMessage(kProductName, text, kServerName);
    workspace->DM_ShowMessageView();
}

void ShowLaunchingStatus()
{
    // The status bar is only a courtesy to the user: a standard exception ends here in a message
    // box, and the calling command goes on.
    try {
        const auto client = HostClient();
        const auto gui = client ? client->GUIManager() : nullptr;
        if (!gui)
            return;
        // The reset comes before the texts, so that it cannot wipe what the next calls set.
        gui->StatusBar_SetState(eStatusBar_Reset, {});
        gui->StatusBar_SetState(eStatusBar_Text1, kProductName);
        gui->StatusBar_SetState(eStatusBar_Text2, kLaunchingStatusText);
        gui->StatusBar_SetState(eStatusBar_Text3, {});
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
}
