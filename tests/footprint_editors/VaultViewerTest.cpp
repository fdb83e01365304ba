/*
 * Tests the vault viewer form against a simulated vault, an in-memory settings store and dialogs
 * answered from a queue. A typical test puts a vault in place, stores ann's log-in through
 * RememberAnn, then logs a fresh viewer in from those settings and drives it. Viewers made by the
 * fixture share one settings object, so what one stores the next can read. Dialog answers are
 * queued before the call that opens the dialog, and the recorded requests are cleared before a
 * step whose dialogs or messages are checked. Expected trees and lists are compared as plain text
 * lines.
 */
#include <gtest/gtest.h>

#include "footprint_editors/VaultViewer.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/UserProtection.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/GetRegInfoExt.h"
#include "rtl/Paths.h"
#include "shell_services/Settings.h"
#include "support/FileSearchTestSupport.h"
#include "support/TempFolder.h"
#include "support/VaultTestSupport.h"
#include "vault/PasswordDlg.h"

using test_support::VaultDoc;
using test_support::VaultProject;
using test_support::VaultScope;

namespace {

// Has to be a text that would not turn up by chance, because one test searches the settings,
// dialogs, key file and vault data for it literally.
constexpr const char* kAnnPassword = "s3cret-A";

// A viewer's world: settings in memory, a key file in a temporary folder, scripted dialogs.
class VaultViewerTest : public ::testing::Test {
protected:
    // Runs after reg_ is built but before any test body, so each viewer reads and writes under the
    // application's key.
    VaultViewerTest() { reg_.SetKey(kApplicationRegistryKey); }

    // Each call gives a new form with no log-in of its own, so a silent log-in can only come from
    // the stored settings. The viewer points at the fixture's reg_ and must be gone before the
    // fixture is.
    std::unique_ptr<TVaultViewer> Viewer()
    {
        auto viewer = std::make_unique<TVaultViewer>();
        viewer->FReg = &reg_;
        return viewer;
    }
    // The next log-in dialog is answered with these values and the button.
    void AnswerLogin(const std::string& server, const std::string& user, const std::string& password, bool remember,
                     const std::string& button = "OKBtn")
    {
        // The values are captured by copy because the lambda runs later, when the dialog opens,
        // and by then the arguments of this call no longer exist.
        responder_->QueueFormAnswer<TPasswordDlg>(
            [=](TPasswordDlg& dialog) {
                dialog.ServerEdit.SetText(server);
                dialog.UserNameEdit.SetText(user);
                dialog.PasswordEdit.SetText(password);
                dialog.RememberPasswordCb.SetChecked(remember);
            },
            button);
    }
    // Logs in once through the dialog as ann.
    void RememberAnn(bool remember = true)
    {
        AnswerLogin("vaultsrv", "ann", kAnnPassword, remember);
        // PdmwLogin(true) shows the dialog even when a log-in is remembered, which lets a later
        // call with remember off replace the stored one. A failed assertion leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(Viewer()->PdmwLogin(true));
    }
    int FormsAsked() const
    {
        int n = 0;
        // Counts since the last ClearRequests. Message boxes are recorded in the same list, so the
        // kind decides what adds one.
        for (const DialogRequest& r : responder_->Requests())
            n += r.Kind == dkForm;
        return n;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const DialogRequest& r : responder_->Requests())
            if (r.Kind == dkMessage)
                texts.push_back(r.Text);
        return texts;
    }
    std::string Stored(const char* name) { return reg_.GetStringFromRegistryExt(name, ""); }

    // The order of these members matters: the key file path needs temp_, reg_ needs store_, and
    // responderScope_ needs responder_. Destruction runs in reverse, so each is released before
    // what it was built from.
    test_support::TempFolder temp_;
    testsupport::ScopedEnv key_{sim::kUserKeyFileVariable, (temp_.Path() / "user.key").c_str()};
    // Kept beside reg_ so that a test can look at the raw stored text and not only at values read
    // through the settings object.
    std::shared_ptr<sim::RegistryStore> store_ = sim::RegistryStore::InMemory();
    TGetInfoFromRegistry reg_{std::make_unique<sim::SimRegistry>(store_)};
    std::shared_ptr<sim::RecordingResponder> responder_ = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope_{responder_};
};

std::vector<std::string> lines(const rtl::TStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// The tree as "text" lines indented by two blanks per level.
std::vector<std::string> treeLines(const TTreeView& tree)
{
    std::vector<std::string> out;
    // A std::function held by reference lets the lambda call itself. A node is written before its
    // children, so a node at level 2 follows its parent with four blanks in front.
    std::function<void(const TTreeNode*)> add = [&](const TTreeNode* node) {
        out.push_back(std::string(2 * static_cast<std::size_t>(node->Level()), ' ') + node->Text());
        for (int i = 0; i < node->Count(); ++i)
            add(node->Item(i));
    };
    for (int i = 0; i < tree.RootCount(); ++i)
        add(tree.Root(i));
    return out;
}

}  // namespace

TEST_F(VaultViewerTest, RememberedLoginIsSilentAndRememberOffAsksAgain)
{
    VaultScope vault({});
    RememberAnn();
    EXPECT_EQ(FormsAsked(), 1);
    EXPECT_EQ(Stored(kPdmWorksServer), "vaultsrv");
    EXPECT_EQ(Stored(kPdmWorksUsername), "ann");
    EXPECT_TRUE(reg_.GetBooleanFromRegistryExt(kRememberPassword, false));
    // Only the prefix is compared; the rest of the protected text is not predicted here.
    EXPECT_TRUE(Stored(kPdmWorksPassword).starts_with(sim::kProtectedPrefix));

    // Remembered server, user and password: no dialog; the status bar says so.
    responder_->ClearRequests();
    auto viewer = Viewer();
    EXPECT_TRUE(viewer->PdmwLogin(false));
    EXPECT_EQ(FormsAsked(), 0);
    EXPECT_EQ(viewer->sbVbStatusBar.Panels()[0].Text, "Logged In");
    EXPECT_EQ(viewer->sbVbStatusBar.Panels()[1].Text, "vaultsrv");

    // "Remember" off empties the stored password, so the next log-in asks; Cancel stores nothing.
    RememberAnn(false);
    EXPECT_EQ(Stored(kPdmWorksPassword), "");
    responder_->ClearRequests();
    // Server, user and remember flag all differ from what is stored, so anything written on Cancel
    // would show in the checks below.
    AnswerLogin("other", "bob", "x", true, "CancelBtn");
    EXPECT_FALSE(Viewer()->PdmwLogin(false));
    EXPECT_EQ(FormsAsked(), 1);
    EXPECT_EQ(Stored(kPdmWorksServer), "vaultsrv");
    EXPECT_EQ(Stored(kPdmWorksUsername), "ann");
}

TEST_F(VaultViewerTest, AStoredPasswordThatDoesNotUnprotectIsNotRemembered)
{
    VaultScope vault({});
    RememberAnn();
    const std::string otherKey = sim::ProtectWithKey(sim::UserKey{}, kAnnPassword);
    // The first value is ann's correct password in plain form. It must still lead to the dialog,
    // which shows that a stored value counts only if it can be unprotected, not merely if it would
    // be accepted by the vault.
    for (const std::string& stored : {std::string(kAnnPassword), otherKey, std::string("vantrel-protected:xyz")}) {
        reg_.SetStringInRegistry(kPdmWorksPassword, stored);
        responder_->ClearRequests();
        // Cancel ends the dialog without a log-in, so the count of forms is what proves that the
        // stored value was not used silently.
        responder_->QueueResult(mrCancel);
        auto viewer = Viewer();
        EXPECT_FALSE(viewer->PdmwLogin(false)) << stored;
        ASSERT_EQ(FormsAsked(), 1) << stored;
        // The dialog opened with an empty password field.
        EXPECT_NE(responder_->Requests()[0].Text.find("Password: \"\""), std::string::npos);
    }
}

TEST_F(VaultViewerTest, LoginFailures)
{
    {
        // No settings store.
        VaultScope vault({});
        // Built directly and not through Viewer(), which leaves FReg unassigned.
        TVaultViewer viewer;
        EXPECT_FALSE(viewer.PdmwLogin(true));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Registry component not assigned"});
    }
    {
        // No client: at creation, then at log-in.
        responder_->ClearRequests();
        // Must be in force before the viewer is created, since the first of the two expected
        // messages comes from its creation.
        ScopedPdmwClient none(nullptr);
        auto viewer = Viewer();
        AnswerLogin("vaultsrv", "ann", kAnnPassword, false);
        EXPECT_FALSE(viewer->PdmwLogin(true));
        EXPECT_EQ(Messages(), (std::vector<std::string>{
                                  "Failed to connect to PDMWorks : Class not registered",
                                  "Login to PDMWorks failed.\n\rIs PDMWorks Client installed on this Computer?"}));
    }
    {
        // A raising log-in shows the server's text; a refused one answers False without a message.
        VaultScope vault({});
        vault.Vault().SetFault("Login", "Server is shutting down");
        responder_->ClearRequests();
        AnswerLogin("vaultsrv", "ann", kAnnPassword, false);
        EXPECT_FALSE(Viewer()->PdmwLogin(true));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Login to PDMWorks failed\n\rServer is shutting down"});
        // An empty text lifts the fault, so the next attempt gets as far as the password check and
        // is refused there.
        vault.Vault().SetFault("Login", "");
        responder_->ClearRequests();
        AnswerLogin("vaultsrv", "ann", "wrong", false);
        auto viewer = Viewer();
        EXPECT_FALSE(viewer->PdmwLogin(true));
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(viewer->sbVbStatusBar.Panels()[0].Text, "");
    }
}

TEST_F(VaultViewerTest, NoTraceOfThePasswordAfterRemembering)
{
    VaultScope vault({});
    RememberAnn();
    auto viewer = Viewer();
    // The silent log-in makes the viewer unprotect the password, so the searches below cover
    // reading it back as well as storing it.
    ASSERT_TRUE(viewer->PdmwLogin(false));
    EXPECT_EQ(store_->ToJsonText().find(kAnnPassword), std::string::npos);
    // The requests have not been cleared since RememberAnn, so the dialog into which the password
    // was typed is searched too.
    for (const DialogRequest& request : responder_->Requests()) {
        EXPECT_EQ(request.Text.find(kAnnPassword), std::string::npos);
        EXPECT_EQ(request.Caption.find(kAnnPassword), std::string::npos);
    }
    EXPECT_EQ(test_support::ReadBytes(temp_.Path() / "user.key").find(kAnnPassword), std::string::npos);
    EXPECT_EQ(sim::VaultFileText(vault.Vault().Data()).find(kAnnPassword), std::string::npos);
}

TEST_F(VaultViewerTest, TreeOfProjectsDocumentsAndConfigurations)
{
    // Arguments are the name, the parent's name and the documents. A1x is two levels deep, and
    // Empty has a sub-project but no documents of its own.
    VaultScope vault({VaultProject("A", "", {VaultDoc("a.sldprt", {"Default"})}), VaultProject("B"),
                      VaultProject("C"), VaultProject("A1", "A"), VaultProject("A2", "A"), VaultProject("A1x", "A1"),
                      VaultProject("Empty"),
                      VaultProject("Docs", "Empty",
                                   {VaultDoc("r0603.sldprt", {"Default", "Alt"}), VaultDoc("board.PcbDoc", {"Main"}),
                                    VaultDoc("top.SchDoc", {}), VaultDoc("notes.txt", {"x"})})});
    RememberAnn();
    auto viewer = Viewer();
    ASSERT_TRUE(viewer->PdmwLogin(false));
    viewer->LoadProjectsinVault();
    // Top-level projects come out in reverse: A, B, C, Empty in the vault give Empty, C, B, A.
    // Sub-projects keep their order, A1 before A2. The document a.sldprt is absent because this
    // call loads projects only.
    EXPECT_EQ(treeLines(viewer->TreeView1),
              (std::vector<std::string>{"Empty", "  Docs", "C", "B", "A", "  A1", "    A1x", "  A2"}));

    // A project without documents still shows its sub-projects, each as a further top-level node.
    auto parts = Viewer();
    ASSERT_TRUE(parts->PdmwLogin(false));
    // The lookup ignores case: "EMPTY" finds Empty, as "docs" finds Docs further down.
    const auto empty = parts->GetProjectByName("EMPTY");
    ASSERT_TRUE(empty);
    parts->DisplayPartsFromProject(empty);
    // The sub-project Docs is added before Empty itself, and at the top level, not beneath it.
    EXPECT_EQ(treeLines(parts->TreeView1),
              (std::vector<std::string>{"Docs", "  r0603.sldprt", "    Default", "    Alt", "  board.PcbDoc", "    Main",
                                        "  top.SchDoc", "  notes.txt", "    x", "Empty"}));
    // One "document=configuration" entry is kept per configuration, so r0603.sldprt gives two and
    // top.SchDoc, having none, gives no entry although it is in the tree.
    EXPECT_EQ(lines(parts->FPartsInTree),
              (std::vector<std::string>{"r0603.sldprt=Default", "r0603.sldprt=Alt", "board.PcbDoc=Main", "notes.txt=x"}));

    // Only documents whose extension holds "PCB" or "SCH" when not viewing all.
    auto altium = Viewer();
    ASSERT_TRUE(altium->PdmwLogin(false));
    altium->FViewAllDocs = false;
    altium->DisplayPartsFromProject(altium->GetProjectByName("docs"));
    // The extension test ignores case, so PcbDoc matches "PCB" and SchDoc matches "SCH", while
    // r0603.sldprt and notes.txt are left out.
    EXPECT_EQ(treeLines(altium->TreeView1),
              (std::vector<std::string>{"Docs", "  board.PcbDoc", "    Main", "  top.SchDoc"}));
    EXPECT_EQ(lines(altium->FPartsInTree), std::vector<std::string>{"board.PcbDoc=Main"});

    // No project of that name: the viewer is shown with what its tree holds, and the answer is nil.
    responder_->ClearRequests();
    EXPECT_FALSE(altium->GetProjectByName("Nothing"));
    ASSERT_EQ(FormsAsked(), 1);
    EXPECT_EQ(responder_->Requests()[0].Caption, "PDM Works Vault Viewer");
    EXPECT_NE(responder_->Requests()[0].Text.find("board.PcbDoc"), std::string::npos);
}

TEST_F(VaultViewerTest, DoubleClickPicksANodeOrADocumentsOneConfiguration)
{
    // Documents sets the viewer's mode and Node says what is double-clicked. The rest is expected:
    // the part and configuration taken, whether the form closed with mrOk, and whether the user
    // was told to select a configuration.
    struct Case {
        bool Documents;
        const char* Node;  // a top-level node or a child of "doc"
        const char* Part;
        const char* Config;
        bool Closed;
        bool Asked;
    };
    // Outside document mode the clicked node's own text is taken at either level, with no
    // configuration. In document mode the number of children decides: "single" has one and yields
    // "Only", "doc" has two and the form stays open with a message, and the leaf "Default" has
    // none.
    const Case cases[] = {
        {false, "doc", "doc", "", true, false},
        {false, "Default", "Default", "", true, false},
        {true, "doc", "", "", false, true},           // two configurations
        {true, "single", "single", "Only", true, false},
        {true, "Default", "", "", false, false},      // no children: nothing taken
    };
    for (const Case& c : cases) {
        VaultScope vault({});
        auto viewer = Viewer();
        viewer->fViewingDocs = c.Documents;
        TTreeNode* doc = viewer->TreeView1.AddChild(nullptr, "doc");
        TTreeNode* configuration = viewer->TreeView1.AddChild(doc, "Default");
        viewer->TreeView1.AddChild(doc, "Alt");
        TTreeNode* single = viewer->TreeView1.AddChild(nullptr, "single");
        viewer->TreeView1.AddChild(single, "Only");
        // Wrapped in std::string because comparing two const char* would compare addresses. A name
        // other than "doc" or "single" selects the "Default" child.
        TTreeNode* node = std::string(c.Node) == "doc" ? doc : std::string(c.Node) == "single" ? single : configuration;
        responder_->ClearRequests();
        // Queued ahead of ShowModal, since the lambda acts on the form while it is being shown.
        responder_->QueueFormAnswer<TVaultViewer>(
            [node](TVaultViewer& shown) {
                shown.TreeView1.Select(node);
                shown.TreeView1.DblClick();
            },
            "");
        const int result = viewer->ShowModal();
        EXPECT_EQ(result == mrOk, c.Closed) << c.Node;
        EXPECT_EQ(viewer->FSelectedPartName, c.Part) << c.Node;
        EXPECT_EQ(viewer->FSelectedConfig, c.Config) << c.Node;
        EXPECT_EQ(Messages() == std::vector<std::string>{"Select a configuration"}, c.Asked) << c.Node;
    }
}

TEST_F(VaultViewerTest, PartsOfAVaultProjectReachTheWorkersFolder)
{
    const auto folder = temp_.Path() / "vault";
    std::filesystem::create_directories(folder / "files");
    // Only r0603.sldprt gets a file on disk. The vault also lists lost.sldprt with a path, but
    // nothing exists there, which sets up the failing copy.
    test_support::WriteBytes(folder / "files" / "r0603.sldprt", "solid r0603\n");
    VaultScope vault({VaultProject("Parts", "", {VaultDoc("r0603.sldprt", {"Default", "Alt"}, "files/r0603.sldprt"),
                                                 VaultDoc("lost.sldprt", {"Default"}, "files/lost.sldprt")})},
                     folder);
    RememberAnn();
    auto viewer = Viewer();
    ASSERT_TRUE(viewer->PdmwLogin(false));
    const auto project = viewer->GetProjectByName("parts");
    ASSERT_TRUE(project);
    viewer->DisplayPartsFromProject(project);
    EXPECT_EQ(lines(viewer->FPartsInTree),
              (std::vector<std::string>{"r0603.sldprt=Default", "r0603.sldprt=Alt", "lost.sldprt=Default"}));

    const auto target = temp_.Path() / "work";
    std::filesystem::create_directories(target);
    rtl::TStringList parts;
    parts.Add("r0603.sldprt");
    parts.Add("lost.sldprt");
    // Not a document of the project. It is expected to be passed over without a log line or a
    // message.
    parts.Add("unknown.sldprt");
    rtl::TStringList log;
    responder_->ClearRequests();
    viewer->CopyPartsFromVault("Parts", target.string(), parts, log);
    // The viewer's texts join folder and file name with a delimiter, so the expected texts are
    // built from a folder that ends in one.
    const std::string folderText = rtl::IncludeTrailingPathDelimiter(target.string());
    // Successes go to the log and failures to a message box: three names asked for give one log
    // line and one message. The failure of one part does not undo the copy of another.
    EXPECT_EQ(lines(log), std::vector<std::string>{"Copied from Vault " + folderText + "r0603.sldprt"});
    EXPECT_EQ(test_support::ReadBytes(target / "r0603.sldprt"), "solid r0603\n");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to copy to PDMWorks Folder " + folderText + "lost.sldprt"});
}

TEST_F(VaultViewerTest, ProjectsUsersAndPropertiesOfTheVault)
{
    VaultScope vault({VaultProject("A"), VaultProject("A1", "A", {VaultDoc("x.PcbDoc", {"Main"})}), VaultProject("B")});
    vault.Vault().Data().Properties = {{"Company", "Brenvault"}, {"Site", ""}};
    RememberAnn();
    auto viewer = Viewer();
    ASSERT_TRUE(viewer->PdmwLogin(false));

    viewer->GetUsers();
    EXPECT_EQ(lines(viewer->FUsers), (std::vector<std::string>{"ann", "bob"}));
    // Names are matched without regard to case, so "ANN" is an administrator. A plain user and an
    // unknown name both answer false.
    for (const auto& [name, admin] : std::vector<std::pair<std::string, bool>>{{"ANN", true}, {"bob", false}, {"carl", false}})
        EXPECT_EQ(viewer->AdminCheck(name), admin) << name;

    responder_->ClearRequests();
    viewer->GetAdminProperties();
    // Name and value are joined by a blank, which stays even when the value is empty, as in "Site
    // ".
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Company Brenvault", "Site "}));

    // A new project: the creator gets write access, then the users typed in; unknown names are told.
    responder_->ClearRequests();
    // The answer is a comma-separated list: bob is a user of the vault and carl is not, so one
    // call covers both outcomes.
    responder_->QueueAnswer(DialogAnswer{mrOk, "bob,carl"});
    const auto created = viewer->CreateProject("ann", "Boards", "made here");
    ASSERT_TRUE(created);
    ASSERT_GE(responder_->Requests().size(), 1u);
    EXPECT_EQ(responder_->Requests()[0].Caption, "PDMWorks Tools");
    EXPECT_EQ(responder_->Requests()[0].Text, "Enter Users who will have write access [user1,user2,user3]");
    EXPECT_EQ(Messages(), std::vector<std::string>{"carl is not a user"});
    // The new project is the last in the vault's list. This reference must be read before the next
    // CreateProject, which adds another project to the same list and may move its elements.
    const auto& access = vault.Vault().Data().Projects.back().Access;
    EXPECT_EQ(access, (std::vector<std::pair<std::string, int>>{{"ann", 2}, {"bob", 2}}));
    // Nobody granted besides the creator: no project is answered (the vault keeps what it made).
    responder_->QueueAnswer(DialogAnswer{mrOk, "carl"});
    // "Other" stays in the vault even so, which is why it appears in the tree expected below.
    EXPECT_FALSE(viewer->CreateProject("ann", "Other", ""));

    // Late-bound loading: each project once, sub-projects under their parents; one project announced.
    auto late = Viewer();
    ASSERT_TRUE(late->PdmwLogin(false));
    late->LoadPartsFromAllProjectsInVault();
    // Here the top-level projects keep the vault's order, unlike the reversed order of
    // LoadProjectsinVault, and documents and configurations are nested below their project.
    EXPECT_EQ(treeLines(late->TreeView1),
              (std::vector<std::string>{"A", "  A1", "    x.PcbDoc", "      Main", "B", "Boards", "Other"}));
    auto one = Viewer();
    ASSERT_TRUE(one->PdmwLogin(false));
    // Cleared after the log-in, so the messages checked below come from the loading alone.
    responder_->ClearRequests();
    one->LoadPartsFromProjectInVault("a");
    EXPECT_EQ(treeLines(one->TreeView1), (std::vector<std::string>{"A", "  A1", "    x.PcbDoc", "      Main"}));
    // One message per project loaded, parent first, so asking for "a" announces A and then its
    // sub-project A1. B, Boards and Other are neither announced nor shown.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A", "A1"}));
    EXPECT_EQ(lines(one->FPartsInTree), std::vector<std::string>{"x.PcbDoc=Main"});
}

TEST_F(VaultViewerTest, ShowingAndFreeingKeepThePlace)
{
    VaultScope vault({});
    {
        // The inner block frees this viewer before the settings are read, because its place is
        // stored when it goes away.
        auto viewer = Viewer();
        viewer->SetBounds(10, 20, 300, 400);
    }
    // The default of 0 differs from each expected value, so a setting that was not written fails
    // the check.
    EXPECT_EQ(reg_.GetIntegerFromRegistryExt("VaultViewerLeft", 0), 10);
    EXPECT_EQ(reg_.GetIntegerFromRegistryExt("VaultViewerHeight", 0), 400);
    auto viewer = Viewer();
    responder_->QueueResult(mrCancel);
    viewer->ShowModal();
    // The second viewer was given no bounds, so 20 and 300 can only come from the settings. With
    // left and height read directly above, all four numbers are covered.
    EXPECT_EQ(viewer->Top(), 20);
    EXPECT_EQ(viewer->Width(), 300);
}
