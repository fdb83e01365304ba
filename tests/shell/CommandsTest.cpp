/*
 * Checks the table of command names against the host's own spelling, then launches commands
 * through a module built on a simulated client. A launch runs from the module's launcher to the
 * command's handler; a command without a body leaves one line in the client's Messages panel, or a
 * message box when the client has no workspace. The tests read those two outputs back. Messages
 * pile up within one test, so the counts checked are running totals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/Commands.h"
#include "shell/Main.h"

namespace {

// The names as the host's menus, toolbars and panels call them, spelling included ("Useage").
const std::vector<std::string> kHostCommandNames = {
    "CreateSolidWorksAssembly", "CreateBoardOutlinePart", "ReviewHeightsInPCB", "SwVantrelPrefs",
    "ImportFromSolidWorks", "ImportBoardOutlineFromSW", "ImportMountingHolesFromSW",
    "UpdateComponentLocationsFromSW", "SynchSwComponentLocations", "ShowPlacementDifferences", "CheckOutline",
    "CheckCompOutline", "CheckCompOutlineFromPcbLib", "CheckForOutlining", "UpdateOutlinePart",
    "SetSelectedPadsAsMountingHoles", "JumpToPcb", "SetSwPartConfigurations", "SetSwAssemblyConfigurations",
    "ShowMaxHeightViolations", "ShowPartUseage", "ShowMissingParts", "PlaceLibParts",
    "SetLibComponentStepFile", "AboutSwVantrel", "ExportSolidWorksThread", "AddBomConfigurations",
    "UpdateHeightsFromSW", "Load3dModelFieldFromXrefFile", "CreateVariantConfigurations", "SendOutlineToAssy",
    "NewPcbFromSolidWorks", "ImportHeightRulesFromAssembly", "ImportKeepoutsFromAssembly", "ImportTopPads",
    "ImportBottomPads", "EditXrefFile", "UtilityCommand", "Help", "GettingStarted", "CreateVirtualSwBom",
    "CheckForDuplicateElements", "CheckForZeroLengthElements", "CreatePCBLib", "InvokePcbTools",
    "PlaceExtrudableGraphic", "JumpToSketchElementLocation", "CreateBoardOutlineAssemblyShell",
    "SetSwPartFromPcbLib", "BodiesToPart", "BodiesFromPart", "CheckTopPads", "CheckBottomPads", "CheckVias",
    "CheckTopTracks", "CheckBottomTracks", "CheckTopOverlay", "CheckBottomOverlay", "CheckTopOverlayText",
    "CheckBottomOverlayText", "CheckTopPolygons", "CheckBottomPolygons", "CheckTopAssemblyData",
    "CheckBottomAssemblyData", "SetSketchRounding", "RoundSketchCoords", "UpdateBoardOutlineInSolidWorks",
    "UpdateCutOutsInSolidWorks", "UpdateHolesInSolidWorks", "UpdateKeepoutsInSolidWorks",
    "UpdateHeightRulesInSolidWorks", "UpdatePcbFeaturesInSolidWorks",
};

// Order is part of the check: a name moved or respelled in the table fails here even when the
// count stays at 72.
TEST(CommandTable, HoldsTheSeventyTwoNamesInRegistrationOrder)
{
    const auto& names = CommandNames();
    ASSERT_EQ(names.size(), 72u);
    // A set drops duplicates, so equal sizes mean no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names, kHostCommandNames);
}

class CommandRunTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    // Must stay below client: members are initialised in the order of their declaration, and the
    // module is built on that client.
    std::shared_ptr<TSwVantrel> module = std::make_shared<TSwVantrel>(client);
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};

    // The status tells whether a handler was found and ran, not whether it did useful work: a
    // command that merely reports itself unavailable still gives lsDone.
    TLaunchStatus run(const std::string& name)
    {
        std::string params;
        return module->CommandLauncher().LaunchCommand(name, client->CurrentView(), params);
    }
    const std::vector<sim::SimMessage>& messages() const { return client->Workspace()->Messages().Items(); }
};

TEST_F(CommandRunTest, NameIsFoundInAnyCase)
{
    for (const char* spelling : {"SendOutlineToAssy", "sendoutlinetoassy", "SENDOUTLINETOASSY"})
        EXPECT_EQ(run(spelling), lsDone) << spelling;
    ASSERT_EQ(messages().size(), 3u);
    // The report quotes the registered spelling, whichever case the caller used, so the three
    // launches leave identical texts.
    for (const auto& m : messages())
        EXPECT_EQ(m.Text, "\"SendOutlineToAssy\" is not available in this build");
    // A name outside the table is told apart by its status alone; the message count stays at 3.
    EXPECT_EQ(run("SendOutlineToAssembly"), lsUnknownCommand);
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(CommandRunTest, CommandWithoutBodySaysSoInTheMessagesPanel)
{
    // The 13 commands that have a body. A command that gains one must be added here, or both the
    // availability check and the two totals after the loop fail.
    const std::set<std::string> built = {"CreateSolidWorksAssembly", "CreateBoardOutlinePart", "JumpToPcb",
                                         "SetSelectedPadsAsMountingHoles", "CheckForDuplicateElements",
                                         "CheckForZeroLengthElements", "CheckOutline", "CheckCompOutline",
                                         "CheckCompOutlineFromPcbLib", "Load3dModelFieldFromXrefFile",
                                         "SetLibComponentStepFile", "EditXrefFile", "ReviewHeightsInPCB"};
    for (const std::string& name : CommandNames()) {
        EXPECT_EQ(IsCommandAvailable(name), built.contains(name)) << name;
        // Commands with a body are checked for availability but not launched, since what they do
        // or show would disturb the totals below.
        if (built.contains(name))
            continue;
        EXPECT_EQ(run(name), lsDone) << name;
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().MsgClass, kProductName);
        EXPECT_NE(messages().back().Text.find("\"" + name + "\""), std::string::npos);
    }
    // One message and one showing of the panel for each unavailable command: 72 names less 13
    // gives 59 of both.
    EXPECT_EQ(messages().size(), CommandNames().size() - built.size());
    EXPECT_EQ(client->Workspace()->ShowMessageViewCount(), static_cast<int>(CommandNames().size() - built.size()));
    EXPECT_FALSE(IsCommandAvailable("NoSuchCommand"));
    // Nothing has gone to a dialog so far, so the single request counted below can come only from
    // the launch without a workspace.
    EXPECT_TRUE(dialogs->Requests().empty());

    // A host without a workspace has no Messages panel: the report becomes a message box.
    client->SetWorkspace(nullptr);
    EXPECT_EQ(run("Help"), lsDone);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "\"Help\" is not available in this build");
}

}  // namespace
