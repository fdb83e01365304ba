// The vault session without a window: where the log-in's server, user and password come from, what a
// failed log-in says, and a project's parts with its sub-projects.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/sim/UserProtection.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/FileSearchTestSupport.h"
#include "support/TempFolder.h"
#include "support/VaultLoginTestSupport.h"
#include "support/VaultTestSupport.h"
#include "vault/PasswordDlg.h"
#include "vault/VaultSession.h"

using test_support::VaultDoc;
using test_support::VaultProject;
using test_support::VaultScope;

namespace {

constexpr const char* kAnnPassword = "s3cret-A";

// Gives each test its own in-memory settings, a user key file in a temporary folder and a
// responder that records dialogs for the test to inspect. Sessions from Session() and the helpers
// Remember() and Stored() work on the same settings, so a test can prepare a log-in, run it and
// read back what it left.
class VaultSessionTest : public ::testing::Test {
protected:
    VaultSessionTest() { reg_.SetKey(kApplicationRegistryKey); }

    // The session points at the fixture's settings and holds no copy, so it must not be used after
    // the fixture is gone.
    std::unique_ptr<TVaultSession> Session()
    {
        auto session = std::make_unique<TVaultSession>();
        session->FReg = &reg_;
        return session;
    }
    void Remember(const std::string& server, const std::string& user, bool remember, const std::string& password)
    {
        test_support::RememberVaultLogin(reg_, server, user, remember, password);
    }
    // The pointers lead into the responder's own list and may go stale once it is cleared or
    // another dialog is recorded; ask again after either.
    std::vector<const DialogRequest*> Asked(DialogKind kind) const
    {
        std::vector<const DialogRequest*> asked;
        for (const DialogRequest& r : responder_->Requests())
            if (r.Kind == kind)
                asked.push_back(&r);
        return asked;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const DialogRequest* r : Asked(dkMessage))
            texts.push_back(r->Text);
        return texts;
    }
    // A missing value reads as an empty string, so the two cannot be told apart here.
    std::string Stored(const char* name) { return reg_.GetStringFromRegistryExt(name, ""); }

    // Members are built in this order and destroyed in reverse: key_ takes its path from temp_,
    // and responderScope_ needs a finished responder_. Moving either one ahead of what it uses
    // would read an unbuilt member.
    test_support::TempFolder temp_;
    testsupport::ScopedEnv key_{sim::kUserKeyFileVariable, (temp_.Path() / "user.key").c_str()};
    TGetInfoFromRegistry reg_{std::make_unique<sim::SimRegistry>(sim::RegistryStore::InMemory())};
    std::shared_ptr<sim::RecordingResponder> responder_ = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope_{responder_};
};

// What is entered in the log-in dialog, and the button that closes it.
struct LoginAnswer {
    std::string Server;
    std::string User;
    std::string Password;
    bool Remember;
    std::string Button;
};

// One row of the table: the remembered settings, the argument for Login, the answer to the dialog,
// then the expected results.
struct CredentialsCase {
    const char* Name;
    std::string Server, User;  // remembered
    bool Remember;
    std::string Password;  // remembered (protected) when not empty
    bool NewUser;
    std::optional<LoginAnswer> Answer;  // the dialog is asked exactly when set
    // Empty skips the check. A row that sets it needs an Answer too, since the text is looked up
    // in the first recorded form.
    std::string DialogShows;                // a line of the dialog as it was shown
    bool LoggedIn;
    std::string UserAfter, ServerAfter;   // the session's and the settings' afterwards
    bool PasswordStoredAfter;
};

}  // namespace

TEST_F(VaultSessionTest, CredentialsComeFromTheSettingsOrTheDialog)
{
    VaultScope vault({});
    const LoginAnswer bob{"vaultsrv", "bob", "hunter2-B", false, "OKBtn"};
    const LoginAnswer annRemembered{"vaultsrv", "ann", kAnnPassword, true, "OKBtn"};
    // The dialog appears when a new user is wanted, when the password is not remembered or when
    // the server is empty. In the second row ann's log-in is complete, yet the new-user flag
    // brings up the dialog with a blank name; bob logs in with the box unchecked, so ann's stored
    // password is gone afterwards. In the cancelled row the empty server brings up the dialog, and
    // ann, the empty server and her password all stay stored.
    const CredentialsCase cases[] = {
        {"all remembered", "vaultsrv", "ann", true, kAnnPassword, false, std::nullopt, "", true, "ann", "vaultsrv", true},
        {"a new user is asked for", "vaultsrv", "ann", true, kAnnPassword, true, bob, "User Name: \"\"", true, "bob",
         "vaultsrv", false},
        {"remember off asks for the password", "vaultsrv", "ann", false, kAnnPassword, false, annRemembered,
         "User Name: \"ann\"", true, "ann", "vaultsrv", true},
        {"no server", "", "ann", true, kAnnPassword, false, bob, "Server: \"\"", true, "bob", "vaultsrv", false},
        {"cancelled: nothing changes", "", "ann", true, kAnnPassword, false,
         LoginAnswer{"vaultsrv", "bob", "x", false, "CancelBtn"}, "Password: \"********\"", false, "ann", "", true},
        {"a wrong password is refused", "vaultsrv", "ann", false, "", false,
         LoginAnswer{"vaultsrv", "ann", "wrong", false, "OKBtn"}, "", false, "ann", "vaultsrv", false},
    };
    // The rows share one settings store and one responder, so each starts by overwriting all four
    // values and dropping the earlier requests, which would otherwise be counted again.
    for (const CredentialsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Remember(c.Server, c.User, c.Remember, c.Password);
        responder_->ClearRequests();
        // Queued before Login, because the dialog is answered while that call is running.
        if (c.Answer) {
            const LoginAnswer a = *c.Answer;
            responder_->QueueFormAnswer<TPasswordDlg>(
                [a](TPasswordDlg& dialog) {
                    dialog.ServerEdit.SetText(a.Server);
                    dialog.UserNameEdit.SetText(a.User);
                    dialog.PasswordEdit.SetText(a.Password);
                    dialog.RememberPasswordCb.SetChecked(a.Remember);
                },
                a.Button);
        }
        auto session = Session();
        EXPECT_EQ(session->Login(c.NewUser), c.LoggedIn);
        const auto forms = Asked(dkForm);
        // Stops the test on a mismatch, since forms[0] is read next.
        ASSERT_EQ(forms.size(), c.Answer ? 1u : 0u);
        if (!c.DialogShows.empty()) {
            EXPECT_NE(forms[0]->Text.find(c.DialogShows), std::string::npos) << forms[0]->Text;
        }
        // The session's own fields are compared only after a successful log-in; the settings are
        // compared in every row.
        if (c.LoggedIn) {
            EXPECT_EQ(session->FLoginName, c.UserAfter);
            EXPECT_EQ(session->FPdmwServer, c.ServerAfter);
        }
        EXPECT_EQ(Stored(kPdmWorksUsername), c.UserAfter);
        EXPECT_EQ(Stored(kPdmWorksServer), c.ServerAfter);
        const std::string stored = Stored(kPdmWorksPassword);
        EXPECT_EQ(!stored.empty(), c.PasswordStoredAfter);
        if (!stored.empty()) {
            // Comparing with ann's password is enough: no row expects bob's to be stored.
            EXPECT_NE(stored, kAnnPassword);
        }
        // This covers the cancelled and the refused log-in too: neither brings up a message box.
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(VaultSessionTest, AFailedLogInSaysWhy)
{
    // A complete log-in is remembered, so the blocks that use the settings need no dialog answer.
    Remember("vaultsrv", "ann", true, kAnnPassword);
    {
        VaultScope vault({});
        TVaultSession session;  // no settings store
        EXPECT_FALSE(session.Login(false));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Registry component not assigned"});
    }
    {
        responder_->ClearRequests();
        ScopedPdmwClient none(nullptr);
        EXPECT_FALSE(Session()->Login(false));
        // The whole list is compared, so the number and order of the messages count: first the
        // failed connection, then the failed log-in.
        EXPECT_EQ(Messages(), (std::vector<std::string>{
                                  "Failed to connect to PDMWorks : Class not registered",
                                  "Login to PDMWorks failed.\n\rIs PDMWorks Client installed on this Computer?"}));
    }
    {
        VaultScope vault({});
        // The fault's text comes back as the second line of the message. The fault belongs to this
        // block's own vault, so the other tests are not affected.
        vault.Vault().SetFault("Login", "Server is shutting down");
        responder_->ClearRequests();
        EXPECT_FALSE(Session()->Login(false));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Login to PDMWorks failed\n\rServer is shutting down"});
        for (const DialogRequest* box : Asked(dkMessage))
            EXPECT_EQ(box->Type, mtError);
    }
}

TEST_F(VaultSessionTest, AProjectsPartsTakeInItsSubProjectsDepthFirst)
{
    VaultScope vault({VaultProject("Boards", "", {VaultDoc("main.PcbDoc", {"Main"}), VaultDoc("notes.txt", {})}),
                      VaultProject("Other", "", {VaultDoc("other.sldprt", {"Default"})}),
                      VaultProject("Passives", "Boards", {VaultDoc("r0603.sldprt", {"Default", "Tall"})}),
                      VaultProject("Ics", "Boards", {VaultDoc("soic8.sldprt", {"Default"})}),
                      VaultProject("Small", "Passives", {VaultDoc("r0402.sldprt", {"Default"})})});
    Remember("vaultsrv", "ann", true, kAnnPassword);
    auto session = Session();
    ASSERT_TRUE(session->Login(false));

    rtl::TStringList parts;
    session->AddProjectParts(session->ProjectByName("boards"), parts);
    // One line for each configuration: r0603.sldprt gives two, and notes.txt, which has none,
    // gives no line. Small follows its parent Passives and so comes before Ics, while Other lies
    // outside Boards and is left out. The lookup by "boards" also shows that case does not matter.
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()),
              (std::vector<std::string>{"main.PcbDoc=Main", "r0603.sldprt=Default", "r0603.sldprt=Tall",
                                        "r0402.sldprt=Default", "soic8.sldprt=Default"}));

    // A sub-project is found by name too; a missing one is empty, and the session shows nothing.
    const auto small = session->ProjectByName("SMALL");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Name(), "Small");
    responder_->ClearRequests();
    EXPECT_FALSE(session->ProjectByName("Nope"));
    EXPECT_TRUE(responder_->Requests().empty());

    // Found by its name alone, though it lies in the sub-project Passives.
    const auto document = session->Document("r0603.sldprt");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Name(), "r0603.sldprt");
    EXPECT_FALSE(session->Document("missing.sldprt"));
}
