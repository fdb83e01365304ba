/*
 * Sends document events to the module through a simulated host and watches which panel is
 * refreshed. A matching event makes the module broadcast one of its own notification types; the
 * host passes it back to the module, and the panel concerned rebuilds its tree. Broadcast counts
 * show the first half of that path and rebuild counts the second. The main panel follows the
 * activation of PCB documents, the library panel name changes in the library editor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/Main.h"
#include "shell/NotificationPcbLib.h"
#include "shell/NotificationUnit.h"

namespace {

TEST(DocumentEventText, NamesKnownCodesOnly)
{
    const std::pair<int, const char*> named[] = {
        {0, "Document Loading"}, {3, "Document Activating"}, {4, "Document Name Changing"},
        {12, "Document Hidden"}, {15, "Document ProjectActivating"}, {17, "Document Scrap Compiled"},
        {101, "Document WorkspaceLoad Begin"}, {104, "Document WorkspaceSave End"},
    };
    for (const auto& [code, text] : named)
        EXPECT_EQ(DocumentEventText(code), text) << code;
    // Chosen at the edges of the named codes: 13 and 14 lie in a gap, 18 is just past 17, and 100
    // and 105 enclose the range 101 to 104. An unknown code gives an empty text, not an error.
    for (const int code : {-1, 5, 13, 14, 18, 50, 100, 105})
        EXPECT_EQ(DocumentEventText(code), "") << code;
}

// Neither type contains the other's marker, so a receiver that searches for its marker in the type
// cannot react to the other panel's notification.
TEST(OwnNotifications, TypesCarryEachPanelsMarkerOnly)
{
    const std::string refresh = TGraphicViewerNotification().GetNotificationType();
    const std::string pcbLib = TPcbLibPanelChange().GetNotificationType();
    EXPECT_EQ(refresh, "Altium.DXPSwVantrelNotification");
    EXPECT_EQ(pcbLib, "Altium.DXPSwVantrelPcbLibPanelChange");
    EXPECT_NE(refresh.find("SwVantrelNotification"), std::string::npos);
    EXPECT_EQ(refresh.find("SwVantrelPcbLibPanelChange"), std::string::npos);
    EXPECT_NE(pcbLib.find("SwVantrelPcbLibPanelChange"), std::string::npos);
    EXPECT_EQ(pcbLib.find("SwVantrelNotification"), std::string::npos);
    EXPECT_EQ(TGraphicViewerNotification().GetNotificationCode(), 0);
    EXPECT_EQ(TPcbLibPanelChange().GetDocumentData(), nullptr);
}

// The module loaded into a simulated host, with a document event sent the way the host sends it.
class NotificationTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    std::shared_ptr<TSwVantrel> module = std::make_shared<TSwVantrel>(client);
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};

    // Without loading, the host would have no module to deliver events to, and broadcasts would
    // not come back to the panels.
    void SetUp() override { client->LoadModule(module); }

    // A null kind sends no document data at all, while an empty string sends a document whose kind
    // is empty; the two are separate cases.
    HRESULT send(const std::string& type, int code, const char* documentKind)
    {
        std::shared_ptr<IDataForDocumentNotification> data;
        if (documentKind)
            data = std::make_shared<sim::SimDocumentNotificationData>(
                std::make_shared<sim::SimServerDocument>(documentKind, "Board.Doc"));
        return client->DeliverNotification(std::make_shared<TBaseNotification>(type, code, data));
    }
    // A running total for the test, so a single event is judged by the difference before and after
    // it.
    int refreshes() const { return client->BroadcastCount(kPanelRefreshNotificationType); }
    int pcbLibChanges() const { return client->BroadcastCount(kPcbLibPanelChangeNotificationType); }
};

TEST_F(NotificationTest, ActivatingOnlyAPcbDocumentRefreshesTheMainPanel)
{
    client->PcbServer()->SetCurrentBoard(std::make_shared<sim::SimBoard>("Main.PcbDoc"));
    struct Case {
        const char* type;
        int code;
        const char* kind;  // nullptr: no document
        int expected;
    };
    // Three conditions must hold together: the document type, code 3 and the kind PCB. Type and
    // kind ignore case but must match as a whole, which the PCBLIB kind and the type ending in
    // "documents" show by causing no refresh.
    const Case cases[] = {
        {"altium.dxp.document", 3, "PCB", 1},
        {"ALTIUM.DXP.DOCUMENT", 3, "PCB", 1},
        {"Altium.Dxp.Document", 3, "pcb", 1},
        {"altium.dxp.document", 3, "PCBLIB", 0},
        {"altium.dxp.document", 3, "SCH", 0},
        {"altium.dxp.document", 3, "CAMtastic", 0},
        {"altium.dxp.document", 3, "", 0},
        {"altium.dxp.document", 3, nullptr, 0},
        {"altium.dxp.document", 1, "PCB", 0},
        {"altium.dxp.document", 4, "PCB", 0},
        {"altium.dxp.document", 5, "PCB", 0},
        {"altium.dxp.document", 13, "PCB", 0},
        {"altium.dxp.document", 14, "PCB", 0},
        {"altium.dxp.document", 18, "PCB", 0},
        {"altium.dxp.document", 100, "PCB", 0},
        {"altium.dxp.documents", 3, "PCB", 0},
        {kPcbLibNotificationType, 3, "PCB", 0},
    };
    for (const Case& c : cases) {
        const int before = refreshes();
        // An event that is ignored still returns S_OK, the same as one that is acted on.
        EXPECT_EQ(send(c.type, c.code, c.kind), S_OK);
        EXPECT_EQ(refreshes() - before, c.expected)
            << c.type << " code " << c.code << " kind " << (c.kind ? c.kind : "(none)");
    }
    EXPECT_EQ(pcbLibChanges(), 0);
    // The broadcast reached the main panel through the host, and only that panel.
    EXPECT_EQ(module->MainPanel()->RebuildCount(), 3);
    // The tree is rebuilt from the board in focus, not from the document in the event, which is
    // named Board.Doc.
    EXPECT_EQ(module->MainPanel()->TreeSource(), "Main.PcbDoc");
    EXPECT_EQ(module->PcbLibPanel()->RebuildCount(), 0);
}

TEST_F(NotificationTest, NameChangingInTheLibraryEditorRefreshesTheLibraryPanel)
{
    const auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("Parts.PcbLib"));

    // No library in focus: nothing.
    EXPECT_EQ(send(kPcbLibNotificationType, 4, nullptr), S_OK);
    EXPECT_EQ(pcbLibChanges(), 0);

    client->PcbServer()->SetCurrentLibrary(library);
    // No document data is needed here: the type and code 4 start the refresh, and the library
    // comes from the PCB server.
    EXPECT_EQ(send(kPcbLibNotificationType, 4, nullptr), S_OK);
    EXPECT_EQ(pcbLibChanges(), 1);
    // The same class identifier in lower case, which must match as well and raises the count from
    // 1 to 2.
    EXPECT_EQ(send("{a759571d-8b84-4b3f-b132-a78a7703e3f8}", 4, nullptr), S_OK);
    EXPECT_EQ(pcbLibChanges(), 2);
    // Another event of that class, or the same event of the document class: nothing.
    send(kPcbLibNotificationType, 3, nullptr);
    send(kDocumentNotificationType, 4, "PCBLIB");
    EXPECT_EQ(pcbLibChanges(), 2);
    EXPECT_EQ(refreshes(), 0);
    // Two broadcasts gave two rebuilds, and the main panel was left alone.
    EXPECT_EQ(module->PcbLibPanel()->RebuildCount(), 2);
    EXPECT_EQ(module->PcbLibPanel()->TreeSource(), "Parts.PcbLib");
    EXPECT_EQ(module->MainPanel()->RebuildCount(), 0);

    // A host without a PCB editor: nothing, and no failure.
    client->SetPcbServer(nullptr);
    // The null server is accepted, so the event returns S_OK and the count stays at 2.
    EXPECT_EQ(send(kPcbLibNotificationType, 4, nullptr), S_OK);
    EXPECT_EQ(pcbLibChanges(), 2);
}

// Document data whose document cannot be read.
class BrokenData : public IDataForDocumentNotification {
public:
    std::shared_ptr<IServerDocument> ServerDocument() const override { throw std::runtime_error("gone"); }
};

TEST_F(NotificationTest, ExceptionBecomesFailureStatusAndShowsNothing)
{
    // The type and code are those that make the module look at the document's kind, so the
    // throwing accessor is really reached.
    const auto n = std::make_shared<TBaseNotification>(kDocumentNotificationType, 3, std::make_shared<BrokenData>());
    // Called on the module directly to see its own status: the exception must not cross into the
    // host, so it comes back as E_FAIL.
    EXPECT_EQ(module->ReceiveNotification(n), E_FAIL);
    EXPECT_TRUE(dialogs->Requests().empty());
    EXPECT_EQ(refreshes(), 0);
}

}  // namespace
