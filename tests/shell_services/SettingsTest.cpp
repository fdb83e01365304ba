/*
 * Checks the global settings store from creation to release, on a simulated registry held in
 * memory or in a file. A registry has to be installed before InitializeSettingsStore is called, so
 * each test declares its ScopedRegistry first and GlobalStore after it; the store is then freed
 * first. Values go in through the store and are read back through it, or through a raw registry
 * object to see how they are stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder named after this test file.
class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("vantrel-settings") {}
};

// Creates the global store for one test and frees it afterwards, on every path.
struct GlobalStore {
    GlobalStore() { InitializeSettingsStore(); }
    ~GlobalStore() { FinalizeSettingsStore(); }
    // Asks for the current store on each use instead of keeping a pointer, so this object still
    // works after InitializeSettingsStore has been called again.
    TGetInfoFromRegistry& operator*() const { return *SettingsStore(); }
    TGetInfoFromRegistry* operator->() const { return SettingsStore(); }
};

}  // namespace

TEST(GlobalSettingsStore, LivesFromLoadToUnloadOnTheApplicationKey) {
    sim::ScopedRegistry registry;
    EXPECT_EQ(SettingsStore(), nullptr);
    {
        GlobalStore store;
        ASSERT_NE(SettingsStore(), nullptr);
        EXPECT_EQ(store->GetRegKey(), "Altium\\Ad17\\SolidWorks");
        EXPECT_TRUE(store->SetIntegerInRegistry("BoardThickness", 157480));
    }
    EXPECT_EQ(SettingsStore(), nullptr);
    auto raw = CreateRegistry();
    // Opened by its full path, which has more levels in front than GetRegKey returns; false means
    // a missing key is not created, so the check fails if the store wrote elsewhere.
    ASSERT_TRUE(raw->OpenKey("\\Software\\Brenvault\\Altium\\Ad17\\SolidWorks", false));
    EXPECT_EQ(raw->ReadInteger("BoardThickness"), 157480);
}

TEST(GlobalSettingsStore, NeedsARegistryToBeChosen) {
    // An empty factory stands for no registry chosen. The failed call must not leave a half-made
    // store behind.
    rtl::ScopedService<TRegistryFactory> none(RegistryFactorySlot(), {});
    EXPECT_THROW(InitializeSettingsStore(), ERegistryException);
    EXPECT_EQ(SettingsStore(), nullptr);
}

TEST(GlobalSettingsStore, SettingsSurviveInTheRegistryFile) {
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    {
        sim::ScopedRegistry registry(sim::RegistryStore::OpenFile(file));
        GlobalStore store;
        store->SetIntegerInRegistry("CopperThickness", 14000);
        store->SetBooleanInRegistry("ClearMessagePanel", true);
        store->SetStringInRegistry("BoardColour", "clGreen");
        store->SetRealInRegistry("ScaleFactor", 0.0254);
        store->SetDateTimeInRegistry("LastRun", 45000.5);
        store->SetStringInFolder("UpdateFrom3dSettings", "Mode", "All");
    }
    sim::ScopedRegistry reopened(sim::RegistryStore::OpenFile(file));
    EXPECT_EQ(reopened.Store().LoadReport(), "");
    GlobalStore store;
    // The defaults passed here differ from the stored values, so a lost setting cannot pass
    // unnoticed.
    EXPECT_EQ(store->GetIntegerFromRegistryExt("CopperThickness", 0), 14000);
    EXPECT_TRUE(store->GetBooleanFromRegistryExt("ClearMessagePanel", false));
    EXPECT_EQ(store->GetStringFromRegistry("BoardColour"), "clGreen");
    EXPECT_EQ(store->GetRealFromRegistryExt("ScaleFactor", 0), 0.0254);
    EXPECT_EQ(store->GetDateTimeFromRegistry("LastRun"), 45000.5);
    EXPECT_EQ(store->GetStringInFolder("UpdateFrom3dSettings", "Mode", ""), "All");

    auto raw = CreateRegistry();
    ASSERT_TRUE(raw->OpenKey("\\Software\\Brenvault\\Altium\\Ad17\\SolidWorks", false));
    EXPECT_EQ(raw->GetDataType("CopperThickness"), rdInteger);
    // Booleans are kept as integers, reals and dates as binary data. That is why the reals above
    // can be compared exactly.
    EXPECT_EQ(raw->GetDataType("ClearMessagePanel"), rdInteger);
    EXPECT_EQ(raw->GetDataType("BoardColour"), rdString);
    EXPECT_EQ(raw->GetDataType("ScaleFactor"), rdBinary);
    EXPECT_EQ(raw->GetDataType("LastRun"), rdBinary);
}

TEST(GlobalSettingsStore, DamagedRegistryFileIsReportedKeptAsideAndReplaced) {
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    // The text breaks off inside a key name after 66 characters, so the reported error is at
    // column 67, just past the end.
    const std::string damaged = R"({"format": "vantrel registry", "version": 1, "roots": {"HKEY_CURRE)";
    std::ofstream(file, std::ios::binary) << damaged;

    std::string reported;
    sim::ScopedRegistry registry(
        sim::RegistryStore::OpenFile(file, [&](const std::string& text) { reported = text; }));
    EXPECT_NE(reported.find("registry.json' cannot be used: line 1, column 67: it is not valid JSON"), std::string::npos) << reported;
    EXPECT_NE(reported.find("It was kept as '" + (temp.Path() / "registry.json.corrupt").string()),
              std::string::npos) << reported;

    std::ifstream aside(temp.Path() / "registry.json.corrupt", std::ios::binary);
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), damaged);

    GlobalStore store;
    // The damaged file yields no values, so the default comes back; the write that follows must
    // work on the fresh registry.
    EXPECT_EQ(store->GetIntegerFromRegistryExt("CopperThickness", 14000), 14000);
    EXPECT_TRUE(store->SetIntegerInRegistry("CopperThickness", 7000));
    // The first registry is still open, so 7000 can be found here only if the write has already
    // reached the file.
    sim::ScopedRegistry reopened(sim::RegistryStore::OpenFile(file));
    EXPECT_EQ(reopened.Store().LoadReport(), "");
    InitializeSettingsStore();  // a fresh store on the reopened file
    EXPECT_EQ(store->GetIntegerFromRegistry("CopperThickness"), 7000);
}
