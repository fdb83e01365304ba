#include <gtest/gtest.h>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

std::shared_ptr<ISldWorks> connect(TSwConnectKind kind)
{
    TSldWorks wrapper;
    wrapper.SetConnectKind(kind);
    return std::dynamic_pointer_cast<ISldWorks>(wrapper.DefaultInterface());
}

}  // namespace

TEST(SimSldWorksConnection, ConnectKindsAndProgramIdentifiers)
{
    auto server = std::make_shared<sim::SimSldWorksServer>();
    ScopedSldWorksServer scoped(server);

    // Nothing runs: a running instance is refused, running-or-new starts one, invisible as automation starts it.
    EXPECT_THROW(connect(ckRunningInstance), rtl::Exception);
    EXPECT_THROW(GetActiveOleObject(kSldWorksProgId), rtl::Exception);
    auto first = connect(ckRunningOrNew);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(first->RevisionNumber(), "25.1.0");
    EXPECT_EQ(connect(ckRunningOrNew), first);
    EXPECT_EQ(connect(ckRunningInstance), first);
    EXPECT_EQ(GetActiveOleObject(kSldWorks2017ProgId), first);
    EXPECT_EQ(CreateOleObject(kSldWorksProgId), first);
    EXPECT_THROW(CreateOleObject("Excel.Application"), rtl::Exception);

    // A new instance is another application, and the running one from then on.
    auto second = connect(ckNewInstance);
    EXPECT_NE(second, first);
    EXPECT_EQ(connect(ckRunningOrNew), second);

    TSldWorks wrapper;
    EXPECT_THROW(wrapper.SetConnectKind(ckRemote), rtl::Exception);
    EXPECT_THROW(wrapper.SetConnectKind(ckAttachToInterface), rtl::Exception);
    EXPECT_EQ(wrapper.ConnectKind(), ckRunningOrNew);
}

TEST(SimSldWorksConnection, EachWayCanBeMadeToFail)
{
    auto server = std::make_shared<sim::SimSldWorksServer>();
    ScopedSldWorksServer scoped(server);
    server->Faults().Set("CheckConnectKind:0", sim::SwFault::Refuse);
    server->Faults().Set("DefaultInterface:1", sim::SwFault::Refuse);
    server->Faults().Set("GetActiveOleObject:SldWorks.Application", sim::SwFault::Raise);
    server->Faults().Set("CreateOleObject", sim::SwFault::Raise);

    TSldWorks wrapper;
    EXPECT_THROW(wrapper.SetConnectKind(ckRunningOrNew), rtl::Exception);
    EXPECT_EQ(connect(ckNewInstance), nullptr);
    EXPECT_THROW(GetActiveOleObject(kSldWorksProgId), rtl::Exception);
    EXPECT_THROW(CreateOleObject(kSldWorks2017ProgId), rtl::Exception);
    EXPECT_FALSE(server->Running());

    server->Faults().ClearAll();
    EXPECT_TRUE(connect(ckNewInstance));
}

TEST(SimSldWorksApplication, ExitLosesUnsavedWorkAndEndsTheApplication)
{
    test_support::SimSolidWorks sw;
    auto app = sw.App();
    auto part = app->INewPart();
    ASSERT_TRUE(part);
    app->ExitApp();

    EXPECT_TRUE(app->Exited());
    EXPECT_TRUE(app->Documents().empty());
    EXPECT_THROW(app->ActiveDoc(), rtl::Exception);
    EXPECT_THROW(app->Visible(), rtl::Exception);
    // The next connection starts afresh.
    auto next = connect(ckRunningOrNew);
    ASSERT_TRUE(next);
    EXPECT_NE(next, app);
    EXPECT_EQ(next->ActiveDoc(), nullptr);
}

TEST(SimSldWorksApplication, FlagsPreferencesAndFolders)
{
    test_support::SimSolidWorks sw;
    sim::SimSldWorks& app = *sw.App();
    app.SetVisible(true);
    app.SetUserControl(true);
    app.SetCommandInProgress(true);
    EXPECT_TRUE(app.Visible());
    EXPECT_TRUE(app.UserControl());
    EXPECT_TRUE(app.CommandInProgress());

    EXPECT_FALSE(app.GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
    EXPECT_TRUE(app.GetUserPreferenceToggle(kSwToggleUseDefaultTemplates));
    app.SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, true);
    EXPECT_TRUE(app.GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
    app.SetUserPreferenceIntegerValue(75, 214);
    EXPECT_EQ(app.GetUserPreferenceIntegerValue(75), 214);

    // The default templates exist, and a new document from one has the template's features.
    const std::string partTemplate = app.GetUserPreferenceStringValue(kSwStringDefaultPartTemplate);
    const std::string assemblyTemplate = app.GetUserPreferenceStringValue(kSwStringDefaultAssemblyTemplate);
    EXPECT_TRUE(std::filesystem::exists(partTemplate));
    auto fromTemplate = app.INewDocument2(assemblyTemplate, 0, 100.0, 100.0);
    ASSERT_TRUE(fromTemplate);
    EXPECT_EQ(fromTemplate->GetType(), swDocASSEMBLY);
    EXPECT_EQ(fromTemplate->GetTitle(), "Assem1");
    EXPECT_EQ(fromTemplate->GetPathName(), "");
    EXPECT_EQ(fromTemplate->FirstFeature()->Name(), "Front Plane");
    EXPECT_EQ(app.INewDocument2("", 0, 100.0, 100.0), nullptr);
    EXPECT_EQ(app.INewDocument2(partTemplate + ".missing", 0, 100.0, 100.0), nullptr);

    const std::string data = app.GetDataFolder(true);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(app.SetCurrentWorkingDirectory(data));
    EXPECT_EQ(app.GetCurrentWorkingDirectory(), data);
    EXPECT_FALSE(app.SetCurrentWorkingDirectory(data + "/missing"));
    EXPECT_EQ(app.GetCurrentWorkingDirectory(), data);
}

TEST(SimSldWorksApplication, CallsThatChangeNothingAreLogged)
{
    test_support::SimSolidWorks sw;
    auto part = sw.App()->INewPart();
    part->Rebuild(1);
    part->ForceRebuild3(false);
    EXPECT_EQ(sw.Runtime().Calls(), (std::vector<std::string>{"Rebuild(1) Part1", "ForceRebuild3(false) Part1"}));
}
