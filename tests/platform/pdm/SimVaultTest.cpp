/*
 * Drives the simulated vault server through the client's connection classes, from log-in over
 * browsing and editing to the vault file on disk. In most tests a VaultScope comes first and
 * provides the server and its users; a connection then has to log in before it can reach any
 * project. Objects are used either through typed interfaces or late bound, by member name through
 * PdmwInvoke. Tests inject faults and inspect stored data on the scope's vault while the
 * connection works against it. The file format test needs no server and works on text alone.
 */
#include <gtest/gtest.h>

#include "platform/pdm/sim/SimVault.h"
#include "platform/sim/files/JsonText.h"
#include "support/TempFolder.h"
#include "support/VaultTestSupport.h"

using test_support::VaultDoc;
using test_support::VaultProject;
using test_support::VaultScope;

namespace {

// Needs a live VaultScope, whose server knows these credentials. The check is an EXPECT because
// ASSERT can only be used in functions that return void. The returned interface outlives the
// temporary wrapper it was taken from.
std::shared_ptr<IPDMWConnection> loggedIn()
{
    auto connection = TPDMWConnection().DefaultInterface();
    EXPECT_EQ(connection->Login("ann", "s3cret-A", "vaultsrv", kPdmwRequestPort, kPdmwDataPort), 0);
    return connection;
}

}  // namespace

TEST(SimVault, LoginNeedsServerUserPasswordAndPorts)
{
    VaultScope scope({});
    struct Case {
        const char* User;
        const char* Password;
        const char* Server;
        int RequestPort;
        int DataPort;
        int Expected;
    };
    // An unknown user gets the same code as a wrong password, while a wrong server and wrong ports
    // each have their own. The last row has the two ports swapped.
    const Case cases[] = {
        {"ann", "s3cret-A", "vaultsrv", 40000, 30000, 0},
        {"ANN", "s3cret-A", "VaultSrv", 40000, 30000, 0},  // names in any case
        {"bob", "hunter2-B", "vaultsrv", 40000, 30000, 0},
        {"ann", "hunter2-B", "vaultsrv", 40000, 30000, sim::kPdmwLoginRefused},
        {"ann", "s3cret-a", "vaultsrv", 40000, 30000, sim::kPdmwLoginRefused},  // passwords keep their case
        {"carl", "s3cret-A", "vaultsrv", 40000, 30000, sim::kPdmwLoginRefused},
        {"ann", "", "vaultsrv", 40000, 30000, sim::kPdmwLoginRefused},
        {"ann", "s3cret-A", "othersrv", 40000, 30000, sim::kPdmwLoginUnknownServer},
        {"ann", "s3cret-A", "vaultsrv", 30000, 40000, sim::kPdmwLoginWrongPorts},
    };
    for (const Case& c : cases) {
        // A new connection for each row, so that an earlier successful log-in cannot open the
        // projects for a refused one.
        TPDMWConnection connection;
        EXPECT_EQ(connection.Login(c.User, c.Password, c.Server, c.RequestPort, c.DataPort), c.Expected)
            << c.User << " / " << c.Server;
        // Only a log-in opens the vault's content.
        if (c.Expected != 0)
            EXPECT_THROW(connection.Projects(), EPdmwError);
        else
            EXPECT_EQ(connection.Projects()->Count(), 0);
    }
}

TEST(SimVault, NoClientMeansClassNotRegistered)
{
    // With no client installed the constructor itself raises, before any log-in; reaching the line
    // after it is the failure.
    ScopedPdmwClient none(nullptr);
    try {
        TPDMWConnection connection;
        FAIL() << "a connection was made without a client";
    } catch (const EPdmwError& e) {
        EXPECT_STREQ(e.what(), "Class not registered");
    }
}

TEST(SimVault, ProjectsDocumentsAndLateBoundMembers)
{
    // The second argument names the parent: A and B are at the top, A1 and A2 lie under A, and A1x
    // under A1. The connection's project list is flat and counts all five, whereas SubProjects
    // holds direct children only, so A has two and not three.
    VaultScope scope({VaultProject("A", "", {VaultDoc("r0603.sldprt", {"Default", "Alt"})}), VaultProject("B"),
                      VaultProject("A1", "A"), VaultProject("A2", "A"), VaultProject("A1x", "A1")});
    auto connection = loggedIn();
    auto projects = connection->Projects();
    ASSERT_EQ(projects->Count(), 5);
    // Items come back as variants; PdmwObject takes the object out and the cast gives its typed
    // interface.
    auto a = std::dynamic_pointer_cast<IPDMWProject>(PdmwObject(projects->Item(0)));
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->Parent());
    auto subs = a->SubProjects();
    ASSERT_EQ(subs->Count(), 2);
    EXPECT_EQ(PdmwText(PdmwInvoke(subs->Item(0), "Name")), "A1");
    EXPECT_EQ(PdmwText(PdmwInvoke(subs->Item(1), "Name")), "A2");
    auto a1 = std::dynamic_pointer_cast<IPDMWProject>(PdmwObject(subs->Item(0)));
    EXPECT_EQ(a1->Parent()->Name(), "A");
    // Late binding: SubProjects.Count and Item, Documents, Configurations.
    const TPdmwVariant a1Subs = PdmwInvoke(subs->Item(0), "SubProjects");
    EXPECT_EQ(PdmwInt(PdmwInvoke(a1Subs, "Count")), 1);
    EXPECT_EQ(PdmwText(PdmwInvoke(PdmwInvoke(a1Subs, "Item", {0}), "Name")), "A1x");
    const TPdmwVariant docs = PdmwInvoke(projects->Item(0), "Documents");
    // Each step feeds the variant of the previous one into the next call. Item counts from 0, so
    // with two configurations index 1 is "Alt" and index 2 is already past the end.
    const TPdmwVariant configurations = PdmwInvoke(PdmwInvoke(docs, "Item", {0}), "Configurations");
    EXPECT_EQ(PdmwInt(PdmwInvoke(configurations, "Count")), 2);
    EXPECT_EQ(PdmwText(PdmwInvoke(PdmwInvoke(configurations, "Item", {1}), "Name")), "Alt");

    // A member the object lacks, a bad index, and a call on no object raise.
    EXPECT_THROW(PdmwInvoke(projects->Item(0), "Value"), EPdmwError);
    EXPECT_THROW(PdmwInvoke(configurations, "Item", {2}), EPdmwError);
    EXPECT_THROW(PdmwInvoke(TPdmwVariant(), "Name"), EPdmwError);
    EXPECT_THROW(projects->Item(-1), EPdmwError);
}

TEST(SimVault, FaultsRaiseTheServersMessage)
{
    VaultScope scope({VaultProject("A")});
    TPDMWConnection connection;
    // Faults are set per member name and carry the text that the exception must show.
    scope.Vault().SetFault("Login", "Server is shutting down");
    try {
        connection.Login("ann", "s3cret-A", "vaultsrv", kPdmwRequestPort, kPdmwDataPort);
        FAIL();
    } catch (const EPdmwError& e) {
        EXPECT_STREQ(e.what(), "Server is shutting down");
    }
    // An empty message lifts the fault, after which the same connection object can still log in.
    scope.Vault().SetFault("Login", "");
    EXPECT_EQ(connection.Login("ann", "s3cret-A", "vaultsrv", kPdmwRequestPort, kPdmwDataPort), 0);
    scope.Vault().SetFault("Name", "Lost connection");
    EXPECT_THROW(PdmwInvoke(connection.Projects()->Item(0), "Name"), EPdmwError);
}

TEST(SimVault, CreatedProjectsGrantsAndCopiesReachTheFolder)
{
    test_support::TempFolder temp;
    const auto folder = temp.Path() / "vault";
    std::filesystem::create_directories(folder);
    test_support::WriteBytes(folder / "r0603.sldprt", "part bytes\n");
    VaultScope scope({VaultProject("Parts", "", {VaultDoc("r0603.sldprt", {"Default"})})}, folder);
    auto connection = loggedIn();

    // The name is matched in any case. A document that does not exist gives a null pointer and no
    // exception.
    auto document = connection->GetSpecificDocument("R0603.SLDPRT", "");
    ASSERT_TRUE(document);
    EXPECT_FALSE(connection->GetSpecificDocument("missing.sldprt", ""));
    EXPECT_EQ(document->CopyTo((temp.Path() / "copy.sldprt").string()), 0);
    EXPECT_EQ(test_support::ReadBytes(temp.Path() / "copy.sldprt"), "part bytes\n");
    // Copying does not create missing target folders; it raises instead.
    EXPECT_THROW(document->CopyTo((temp.Path() / "no-folder" / "copy.sldprt").string()), EPdmwError);

    auto parts = std::dynamic_pointer_cast<IPDMWProject>(PdmwObject(connection->Projects()->Item(0)));
    auto created = connection->CreateProject("Boards", "new", parts);
    ASSERT_TRUE(created);
    // The first "Boards" lies under Parts and this one would be at the top, yet it is refused with
    // null: a name is unique across the whole vault, not just within its parent.
    EXPECT_FALSE(connection->CreateProject("boards", "again", nullptr));  // names are unique in any case
    // The user is looked up in any case but stored in the vault's own spelling, as the "bob" read
    // back below shows. A user the vault does not know gives false.
    EXPECT_TRUE(created->SetUserAccess("BOB", kPdmwWriteAccess));
    EXPECT_FALSE(created->SetUserAccess("carl", kPdmwWriteAccess));

    // What was made is in the file: a fresh server sees it.
    const sim::SimVault reread(folder);
    ASSERT_EQ(reread.Data().Projects.size(), 2u);
    const sim::VaultProject& boards = reread.Data().Projects[1];
    EXPECT_EQ(boards.Parent, "Parts");
    ASSERT_EQ(boards.Access.size(), 1u);
    EXPECT_EQ(boards.Access[0], (std::pair<std::string, int>("bob", kPdmwWriteAccess)));
    // Projects are addressed by their index in the list: Parts is 0 and its only child, Boards, is
    // 1.
    EXPECT_EQ(reread.SubProjectsOf(0), std::vector<int>{1});

    // A vault file that cannot be written: the server raises and keeps nothing it could not save.
    std::filesystem::remove(sim::SimVault::FileOf(folder));
    // A directory in the place of the vault file makes every save fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(sim::SimVault::FileOf(folder));
    EXPECT_THROW(connection->CreateProject("Lost", "", nullptr), EPdmwError);
    EXPECT_THROW(created->SetUserAccess("ann", kPdmwWriteAccess), EPdmwError);
    // Both failed edits must be absent from memory too, or the running server would differ from
    // what a restart could load: still two projects, and still only bob's entry on Boards.
    EXPECT_EQ(connection->Projects()->Count(), 2);
    EXPECT_EQ(scope.Vault().Data().Projects[1].Access.size(), 1u);
}

TEST(SimVaultFile, KeepsHashesNeverPasswordsAndRefusesBadFiles)
{
    sim::VaultData vault;
    vault.Server = "localhost";
    sim::SetVaultUser(vault, "ann", true, "s3cret-A", sim::kVaultMinHashIterations);
    sim::SetVaultUser(vault, "ANN", false, "other-pass", sim::kVaultMinHashIterations);  // replaces ann
    vault.Projects = {VaultProject("P", "", {VaultDoc("a.sldprt", {"Default"}, "files/a.sldprt")}), VaultProject("Q", "P")};
    vault.Properties = {{"Company", "Brenvault"}};
    const std::string text = sim::VaultFileText(vault);
    EXPECT_EQ(text.find("other-pass"), std::string::npos);
    const sim::VaultData again = sim::VaultFromText(text);
    // Writing what was read gives the identical text, so parsing keeps everything the writer puts
    // out, including the salt and hash of the password.
    EXPECT_EQ(sim::VaultFileText(again), text);
    // The two calls differ only by case in the name, so one user remains, with the administrator
    // flag and password of the second call.
    ASSERT_EQ(again.Users.size(), 1u);
    EXPECT_FALSE(again.Users[0].Administrator);
    EXPECT_TRUE(sim::VaultPasswordMatches(again.Users[0].Password, "other-pass"));
    EXPECT_FALSE(sim::VaultPasswordMatches(again.Users[0].Password, "s3cret-A"));
    // Two hashes of one password differ by their salt.
    EXPECT_NE(sim::HashVaultPassword("x", 1000).Salt, sim::HashVaultPassword("x", 1000).Salt);

    // The head leaves the object open and each tail closes it. The user list is empty, so any name
    // in an access entry is unknown. Parents must come before their children, which also rules out
    // cycles.
    const std::string head = R"({"format": "vantrel pdm vault", "version": 1, "server": "s", "users": [], )";
    const char* bad[] = {
        R"("projects": [{"name": "A", "parent": "B"}, {"name": "B"}]})",                      // parent after child
        R"("projects": [{"name": "A"}, {"name": "a"}]})",                                      // same name
        R"("projects": [{"name": "A", "documents": [{"name": "d", "file": "../d"}]}]})",      // out of the folder
        R"("projects": [{"name": "A", "documents": [{"name": "d", "file": "/etc/passwd"}]}]})",
        R"("projects": [{"name": "A", "access": [{"user": "nobody", "level": 2}]}]})",         // unknown user
        R"("projects": [], "password": "plain"})",                                            // unknown member
    };
    for (const char* tail : bad)
        EXPECT_THROW(sim::VaultFromText(head + std::string(tail)), sim::EJsonFileFormat) << tail;
    // Here the projects come first and the text stops right at the password's value, so that each
    // tail supplies only that value and the closing brackets.
    const std::string user = R"({"format": "vantrel pdm vault", "version": 1, "server": "s", "projects": [], "users": [{"name": "u", "password": )";
    // In turn: a bare string where an object with salt, iterations and hash belongs, a salt that
    // is not hexadecimal, and an iteration count of only 10.
    const char* badHashes[] = {
        R"("secret"}]})",
        R"({"salt": "zz", "iterations": 1000, "hash": "00"}}]})",
        R"({"salt": "00", "iterations": 10, "hash": "0000000000000000000000000000000000000000000000000000000000000000"}}]})",
    };
    for (const char* tail : badHashes)
        EXPECT_THROW(sim::VaultFromText(user + tail), sim::EJsonFileFormat) << tail;
}
