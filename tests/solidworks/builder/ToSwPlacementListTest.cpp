// The worker's placement list of the sample board in metres, and the parts copied out of a simulated
// PDM vault before it is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WorkerTestSupport.h"
#include "vault/VaultSession.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "platform/os/sim/UserProtection.h"
#include "support/FileBytes.h"
#include "support/FileSearchTestSupport.h"
#include "support/VaultTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;

// Checks CreatePartPlacementListFromPcbExt in two settings: a sample board whose placements must
// come out in metres, and a small board whose part files are first copied from a simulated vault.
// The first fixture loads the sample's board and project into the client. The second sets up
// components, vault files, a working folder and stored log-in values, and vaultWorker then gives a
// worker with the vault switched on. The vault tests judge a run by the worker's status and error
// lines, the files in the working folder and the length of the list.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

class SamplePlacementList : public testsupport::WorkerTest {
protected:
    // The sample member is declared further down but is initialised before this body runs, so it
    // can be handed over here.
    SamplePlacementList()
    {
        client->PcbServer()->SetCurrentBoard(sample);
        client->Workspace()->SetFocusedProject(sim::ReadProjectFile(kSample / "Demo.PrjPcb"));
    }
    std::shared_ptr<sim::SimBoard> sample =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
};

TEST_F(SamplePlacementList, ScaledToMetresOnceAndRebuiltOnTheNextCall)
{
    auto w = worker();
    ASSERT_TRUE(w->PrepareFor3dExport(false));
    w->fAutoPartsFolder = inFolder("Demo.AUTO_PARTS") + "/";  // not beside the sample
    const double thickness = w->fBoardThicknessInPcbUnits;
    // Scaling the same entries twice would shrink the coordinates again. The second pass expects
    // the same 31 entries and the same metres, so the list must be built anew from the board.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        w->CreatePartPlacementListFromPcbExt();
        const auto& list = *w->FPartPlacementList;
        ASSERT_EQ(list.Count(), 31);
        const auto u1 = list.GetPartObject(list.GetIndexOfDes("U1"));
        // 0.04826 m is 1900 mil and 0.01524 m is 600 mil, at 0.0000254 m to the mil.
        EXPECT_NEAR(u1->FX, 0.04826, 1e-12);
        EXPECT_NEAR(u1->FY, 0.01524, 1e-12);
        EXPECT_TRUE(u1->FTop);
        EXPECT_EQ(u1->FZ, 0.0);
        const auto u4 = list.GetPartObject(list.GetIndexOfDes("U4"));
        EXPECT_FALSE(u4->FTop);
        EXPECT_NEAR(u4->FX, 0.04826, 1e-12);
        EXPECT_NEAR(u4->FY, 0.0381, 1e-12);
        // A bottom-side part sits at minus the board thickness, while a top-side part such as U1
        // sits at exactly zero.
        EXPECT_NEAR(u4->FZ, -thickness * kSwFactor, 1e-15);
        for (int i = 0; i < list.Count(); ++i) {
            const auto entry = list.GetPartObject(i);
            const auto& comp = entry->fComp;
            ASSERT_TRUE(comp);
            // A component with height 0 is expected to get 100000 internal units instead, so its
            // entry does not end up flat.
            const double height = comp->GetState_Height() == 0 ? 100000.0 : comp->GetState_Height();
            EXPECT_NEAR(entry->FHeight, height * kSwFactor, 1e-15) << entry->Des();
        }
    }
    EXPECT_FALSE(w->FUsePdmVault);
}

// A board with parts named by their footprints, a vault whose project "Parts" holds some of them and
// a working folder; the remembered log-in is ann's.
class VaultCopy : public testsupport::WorkerTest {
protected:
    // Six components with five footprints: R0603 appears twice to show that a file is copied once,
    // and LED has no document in the vault.
    VaultCopy()
    {
        board.AddComponent("R1", "R0603", 2000000, 2000000);
        board.AddComponent("R2", "R0603", 3000000, 2000000);
        board.AddComponent("U1", "SOIC8", 4000000, 2000000);
        board.AddComponent("C1", "C0805", 5000000, 2000000);
        board.AddComponent("X1", "BOX", 6000000, 2000000);
        board.AddComponent("D1", "LED", 7000000, 2000000);
        // The content names its source, so a file copied from the vault can be told from the one
        // written as "mine" below.
        for (const char* name : {"R0603.SLDPRT", "SOIC8.SLDPRT", "BOX.SLDASM"})
            rtl::WriteFileAtomic((vaultFolder / name).string(), std::string("vault ") + name);
        fs::create_directories(working);
        rtl::WriteFileAtomic((working / "SOIC8.SLDPRT").string(), "mine");
        store.SetStringInRegistry(kPdmWorksServer, "vaultsrv");
        store.SetStringInRegistry(kPdmWorksUsername, "ann");
        store.SetBooleanInRegistry(kRememberPassword, true);
        // Protecting the password needs the key file variable, which the key member has already
        // set by the time this body runs.
        store.SetStringInRegistry(kPdmWorksPassword, OsServices().ProtectForCurrentUser("s3cret-A"));
        store.SetStringInRegistry("PdmWorksProject", "Parts");
    }
    // Gives a new worker on each call, so its status and error lists hold the lines of one run. An
    // empty path becomes an empty folder setting, which the row without a working folder relies
    // on.
    std::unique_ptr<TToSw> vaultWorker(const fs::path& workingFolder)
    {
        auto w = worker();
        w->FExportAllComponents = true;
        w->fAutoPartsFolder = inFolder("Auto") + "/";
        w->FUsePdmVault = true;
        w->fPdmwFolder = workingFolder.empty() ? std::string() : workingFolder.string();
        return w;
    }
    static std::vector<std::string> lines(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

    // Members are initialised in the order of declaration. This path must stay above the vault
    // member, which is built from it.
    fs::path vaultFolder = folder.Path() / "vault";
    fs::path working = folder.Path() / "work";
    testsupport::ScopedEnv key{sim::kUserKeyFileVariable, (folder.Path() / "user.key").c_str()};
    test_support::VaultScope vault{
        {test_support::VaultProject("Parts", {},
                                    {test_support::VaultDoc("R0603.SLDPRT", {"Default", "Tall"}),
                                     test_support::VaultDoc("SOIC8.SLDPRT", {"Default"}),
                                     test_support::VaultDoc("C0805.SLDPRT", {"Default"}),  // its file is missing
                                     test_support::VaultDoc("BOX.SLDASM", {"Default"})})},
        vaultFolder};
};

TEST_F(VaultCopy, CopiesEachWantedPartOnceAndNeverOverAFileInTheWorkingFolder)
{
    auto w = vaultWorker(working);
    w->CreatePartPlacementListFromPcbExt();
    // The setting is passed without a closing slash, but the worker reports and uses the folder
    // with one.
    const std::string wf = working.string() + "/";
    const auto statuses = lines(*w->FStatusReportList);
    // Compared whole and in order. The part lines follow the components: R2 adds no second R0603
    // line, C0805 goes to the errors instead, and LED leaves no line at all.
    const std::vector<std::string> expected = {
        "PDMWorks login OK",
        "PDMWorks Project : Parts",
        "PDMWorks Working Folder : " + wf,
        "PDMWorks Working Folder exists : " + wf,
        "Logged in to PDMWorks | Server : vaultsrv | User Name: ann",
        "Part copied to Working Folder " + wf + "R0603.SLDPRT",
        "Part exists in Working Folder " + wf + "SOIC8.SLDPRT | not copied from Vault",
        "Part copied to Working Folder " + wf + "BOX.SLDASM",
    };
    EXPECT_EQ(statuses, expected);
    // The copy that raised is reported and the next part (BOX, after it) was still copied.
    const auto errors = lines(*w->FErrorReportList);
    // Exactly one error, for C0805, whose document is in the vault without its file. A footprint
    // the vault does not know, such as LED, is not an error.
    ASSERT_EQ(errors.size(), 1u) << w->FErrorReportList->Text();
    // A match at position 0 means that the line starts with this text. What follows the bar comes
    // from the failure itself and is not compared.
    EXPECT_EQ(errors[0].rfind("Failed to copy part to PDMWorks Folder " + wf + "C0805.SLDPRT | ", 0), 0u) << errors[0];
    EXPECT_EQ(test_support::ReadFileBytes(working / "R0603.SLDPRT"), "vault R0603.SLDPRT");
    EXPECT_EQ(test_support::ReadFileBytes(working / "SOIC8.SLDPRT"), "mine");
    EXPECT_EQ(test_support::ReadFileBytes(working / "BOX.SLDASM"), "vault BOX.SLDASM");
    EXPECT_FALSE(fs::exists(working / "LED.SLDPRT"));
    EXPECT_TRUE(w->FUsePdmVault);
    EXPECT_EQ(w->FPartPlacementList->Count(), 6);  // built afresh after the copy's own set-up
}

TEST_F(VaultCopy, FailuresEndTheCopyAndTheListIsStillBuilt)
{
    struct Row {
        const char* Name;
        std::function<void()> Setup;
        fs::path Folder;
        std::string Status;  // a status line that must be there ("" for none)
        std::string Error;   // the error line that must be there
        // Of these rows, just the refused log-in switches the vault off for the worker. The later
        // failures leave it on.
        bool VaultStaysOn;
        // Whether R0603 reached the target folder. It is true for the last row although C0805
        // fails there, because one failed copy does not stop the others.
        bool Copied;
    };
    // Two levels that do not exist yet, so the run has to create the parent as well.
    const fs::path fresh = folder.Path() / "fresh" / "deeper";
    const std::vector<Row> rows = {
        {"refused log-in", [this] { vault.Vault().SetFault("Login", "connection refused"); }, working, "",
         "PDMWorks login failed", false, false},
        {"no working folder", [] {}, {}, "PDMWorks login OK", "PDMWorks Folder not assigned", true, false},
        {"missing project", [this] { store.SetStringInRegistry("PdmWorksProject", "Nope"); }, working,
         "Logged in to PDMWorks | Server : vaultsrv | User Name: ann", "Failed to get Pdmw Project : Nope", true, false},
        {"folder made", [] {}, fresh, "Created PDMWorks Working Folder : " + fresh.string() + "/",
         "Failed to copy part to PDMWorks Folder " + fresh.string() + "/C0805.SLDPRT | ", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Keeps a leftover copy from being taken for one made by this row.
        fs::remove(working / "R0603.SLDPRT");
        row.Setup();
        auto w = vaultWorker(row.Folder);
        w->CreatePartPlacementListFromPcbExt();
        if (!row.Status.empty()) {
            EXPECT_TRUE(holds(*w->FStatusReportList, row.Status)) << w->FStatusReportList->Text();
        }
        // Looks for any line that starts with the expected text, since a row may report more than
        // one error or add details after it.
        bool found = false;
        for (const auto& line : *w->FErrorReportList)
            found = found || line.rfind(row.Error, 0) == 0;
        EXPECT_TRUE(found) << w->FErrorReportList->Text();
        EXPECT_EQ(w->FUsePdmVault, row.VaultStaysOn);
        // All six components are listed even when nothing was copied, so a vault failure does not
        // cost the placement list.
        EXPECT_EQ(w->FPartPlacementList->Count(), 6);
        // Without a folder of its own, the row looks in the usual one, to show that nothing was
        // put there either.
        const fs::path target = row.Folder.empty() ? working : row.Folder;
        EXPECT_EQ(fs::exists(target / "R0603.SLDPRT"), row.Copied);
        // Undoes what a row's setup may have changed, so the next one starts with a working log-in
        // and an existing project.
        vault.Vault().SetFault("Login", "");
        store.SetStringInRegistry("PdmWorksProject", "Parts");
    }
}

}  // namespace
