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

TEST(SimSldWorksApplication, UnsavedChangesAreKnownAndSurviveTheSession)
{
    test_support::TempFolder folder("vantrel-unsaved");
    const auto model = folder.Path() / "model";
    std::string file;
    {
        sim::SimSldWorksServer server(model);
        auto app = server.Start();
        auto part = app->INewPart();
        EXPECT_TRUE(part->GetSaveFlag());  // never saved
        long errors = 0;
        long warnings = 0;
        file = (folder.Path() / "Board.SLDPRT").string();
        ASSERT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));
        EXPECT_FALSE(part->GetSaveFlag());
        part->SetSummaryInfo(0, "changed");
        EXPECT_TRUE(part->GetSaveFlag());
        ASSERT_TRUE(part->Save3(1, errors, warnings));
        EXPECT_FALSE(part->GetSaveFlag());
        // Opened from its file: nothing unsaved until it changes.
        app->CloseDoc(file);
        auto opened = app->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errors, warnings);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(opened->GetSaveFlag());
        app->INewAssembly();
        server.SaveState();
    }
    sim::SimSldWorksServer again(model);
    auto app = again.Running();
    ASSERT_TRUE(app);
    std::vector<bool> flags;
    for (const auto& document : app->Documents())
        flags.push_back(document->GetSaveFlag());
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST(SimSldWorksApplication, PreferenceAndDefinitionFaults)
{
    test_support::SimSolidWorks sw;
    auto& faults = sw.Runtime().Faults();
    faults.Set("ISldWorks.SetUserPreferenceToggle:97", sim::SwFault::Refuse);
    EXPECT_FALSE(sw.App()->SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, true));
    EXPECT_FALSE(sw.App()->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
    faults.Set("ISldWorks.SetUserPreferenceToggle:97", sim::SwFault::Ignore);
    EXPECT_TRUE(sw.App()->SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, true));
    EXPECT_FALSE(sw.App()->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
    EXPECT_TRUE(sw.App()->SetUserPreferenceToggle(kSwToggleUseDefaultTemplates, false));  // other toggles unaffected
    EXPECT_FALSE(sw.App()->GetUserPreferenceToggle(kSwToggleUseDefaultTemplates));
    faults.Set("ISldWorks.SetUserPreferenceToggle", sim::SwFault::Raise);
    EXPECT_THROW(sw.App()->SetUserPreferenceToggle(kSwToggleUseDefaultTemplates, true), rtl::Exception);

    faults.Set("ISldWorks.IDefineAttribute", sim::SwFault::Refuse);
    EXPECT_FALSE(sw.App()->IDefineAttribute("Def"));
    faults.Set("ISldWorks.IDefineAttribute", sim::SwFault::Raise);
    EXPECT_THROW(sw.App()->IDefineAttribute("Def"), rtl::Exception);
    faults.ClearAll();
    EXPECT_TRUE(sw.App()->IDefineAttribute("Def"));
}
