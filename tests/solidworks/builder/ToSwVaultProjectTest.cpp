// The worker's copy out of the PDM vault when the vault has no project of the name in the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WorkerTestSupport.h"
#include "platform/os/sim/UserProtection.h"
#include "support/FileSearchTestSupport.h"
#include "support/VaultLoginTestSupport.h"
#include "support/VaultTestSupport.h"

namespace {

class VaultProjectMissing : public testsupport::WorkerTest {
protected:
    testsupport::ScopedEnv key{sim::kUserKeyFileVariable, (folder.Path() / "user.key").c_str()};
    test_support::VaultScope vault{
        {test_support::VaultProject("Parts", {}, {test_support::VaultDoc("R0603.SLDPRT", {"Default"})})}};
};

TEST_F(VaultProjectMissing, TheVaultWindowShowsTheLogInAndTheRunGoesOnWithoutTheVaultsParts)
{
    board.AddComponent("R1", "R0603", 2000000, 2000000);
    test_support::RememberVaultLogin(store, "vaultsrv", "ann", true, "s3cret-A");
    store.SetStringInRegistry("PdmWorksProject", "Nope");
    // The place the user gave the vault viewer's window, which the run's unseen windows must not overwrite.
    store.SetIntegerInRegistry("VaultViewerTop", 120);
    store.SetIntegerInRegistry("VaultViewerWidth", 640);
    auto w = worker();
    w->FExportAllComponents = true;
    w->fAutoPartsFolder = inFolder("Auto") + "/";
    w->FUsePdmVault = true;
    w->fPdmwFolder = inFolder("work");
    w->CreatePartPlacementListFromPcbExt();

    // Both log-ins were silent; the window is the one question, closed as its close box closes it.
    ASSERT_EQ(responder->Requests().size(), 1u);
    const DialogRequest& shown = responder->Requests()[0];
    EXPECT_EQ(shown.Kind, dkForm);
    EXPECT_EQ(shown.Caption, "PDM Works Vault Viewer");
    EXPECT_EQ(shown.Text, "PDM Works Vault Viewer\n  TreeView1:\n  status: \"Logged In\" | \"vaultsrv\" | \"\"");
    EXPECT_TRUE(testsupport::holds(*w->FErrorReportList, "Failed to get Pdmw Project : Nope"))
        << w->FErrorReportList->Text();
    EXPECT_FALSE(std::filesystem::exists(inFolder("work") + "/R0603.SLDPRT"));
    EXPECT_EQ(w->FPartPlacementList->Count(), 1);
    EXPECT_EQ(store.GetIntegerFromRegistryExt("VaultViewerTop", -1), 120);
    EXPECT_EQ(store.GetIntegerFromRegistryExt("VaultViewerWidth", -1), 640);
}

}  // namespace
