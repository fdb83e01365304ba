// The settings a command gives its fresh worker.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BrokenReadRegistry.h"
#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/CommonSettings.h"
#include "shell_services/Settings.h"
#include "solidworks/builder/ToSw.h"

namespace {

using testsupport::BrokenReadRegistry;

// The constructor body runs after the members are initialised and the destructor body before they
// are destroyed, so the settings store is opened and closed while the simulated registry is in
// place.
class CommonSettingsTest : public ::testing::Test {
protected:
    CommonSettingsTest() { InitializeSettingsStore(); }
    ~CommonSettingsTest() override { FinalizeSettingsStore(); }

    // Kept as a member so that a second registry can be put over the same values, as the failure
    // test does.
    std::shared_ptr<sim::RegistryStore> store = sim::RegistryStore::InMemory();
    sim::ScopedRegistry registry{store};
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
};

TEST_F(CommonSettingsTest, AWorkerGetsTheStoreNamesExtensionsAndBothSettings)
{
    // Both values differ in where they end up: the index 2 becomes ftPart among the worker's own
    // settings, while DoPads belongs to the engine's.
    SettingsStore()->SetIntegerInRegistry("FeatureTreeDisplayIndex", 2);
    SettingsStore()->SetBooleanInRegistry("DoPads", true);
    TToSw worker;
    AssignCommonSettings(&worker);
    // The worker holds the shared settings store itself, not one of its own.
    EXPECT_EQ(worker.FReg, SettingsStore());
    EXPECT_EQ(worker.FSwRelease, "2017");
    EXPECT_EQ(worker.fPartSearchPathKey, "Sw2017PartsFolder");
    EXPECT_EQ(worker.FLibPartExt, ".sldprt");
    EXPECT_EQ(worker.FAssemblyExt, ".sldasm");
    EXPECT_EQ(worker.FStepFileExt, ".step");
    EXPECT_EQ(worker.FTarget3DProduct, "SolidWorks");
    EXPECT_EQ(worker.FTarget3DProductVersion, "2017");
    EXPECT_EQ(worker.FProductName, "Altium Vantrel for SolidWorks");
    EXPECT_EQ(worker.FAdServerName, "Sw2017VantrelAd17");
    EXPECT_TRUE(worker.FDoPads);                      // the engine's settings
    EXPECT_EQ(worker.FFeatureTreeDisplay, ftPart);    // the worker's
    EXPECT_EQ(worker.FPartCoordSysName, "EcadCoordSys");
    EXPECT_TRUE(dialogs->Requests().empty());
}

// Pins the order of assignment: names and extensions, the engine's settings, the worker's settings
// up to the tree display, then the coordinate system name and the product name.
TEST_F(CommonSettingsTest, AnExceptionIsShownAndWhatWasAssignedStays)
{
    // Written through the working registry, before the failing one takes its place over the same
    // store.
    SettingsStore()->SetIntegerInRegistry("FeatureTreeDisplayIndex", 1);
    SettingsStore()->SetBooleanInRegistry("UseBulkPlacement", false);
    const rtl::ScopedServiceOf<RegistryFactorySlot> broken(
        TRegistryFactory([this] { return std::make_unique<BrokenReadRegistry>(store); }));
    // Opened a second time so that the settings store takes its registry from the factory just
    // installed; the one made in the constructor came from the working registry.
    InitializeSettingsStore();
    TToSw worker;
    AssignCommonSettings(&worker);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Exception in AssignCommonSettings : the value cannot be decoded");
    // Assigned before the failure: the names, the engine's settings and the worker's first row.
    EXPECT_EQ(worker.FLibPartExt, ".sldprt");
    EXPECT_EQ(worker.FTarget3DProductVersion, "2017");
    // The stored false arrives because this setting is read before FeatureTreeDisplayIndex, whose
    // read throws.
    EXPECT_FALSE(worker.FUseBulkPlacement);
    // Not reached.
    EXPECT_TRUE(worker.FPartCoordSysName.empty());
    // Filled in the successful run, so an empty name shows that the assignment stopped at the
    // exception rather than carrying on with the next step.
    EXPECT_TRUE(worker.FProductName.empty());
}

// A null worker is reported and the call returns normally, without an exception for the caller to
// handle.
TEST_F(CommonSettingsTest, NoWorkerIsSaidInABox)
{
    AssignCommonSettings(nullptr);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Sw object is nil");
}

}  // namespace
