// The display switches of a document and its feature tree: held while the document is open, never
// saved, each change recorded; and the document preferences' refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "rtl/Exception.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

TEST(SimSldWorksDisplaySwitches, HeldWhileOpenNotSavedAndRecorded)
{
    test_support::TempFolder folder("vantrel-switches");
    test_support::SimSolidWorks sw;
    const auto app = sw.App();
    const auto part = app->INewPart();
    const std::string file = (folder.Path() / "Board.SLDPRT").string();
    long errors = 0;
    long warnings = 0;
    ASSERT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));

    EXPECT_TRUE(part->FeatureManager()->FeatureTreeDisplay());
    EXPECT_TRUE(part->FeatureManager()->FeatureTreeWindow());
    EXPECT_FALSE(part->DisplayLocked());
    part->FeatureManager()->SetFeatureTreeDisplay(false);
    part->FeatureManager()->SetFeatureTreeWindow(false);
    part->SetDisplayLocked(true);
    // Another handle of the manager sees the document's switches; the file is not changed by them.
    EXPECT_FALSE(part->FeatureManager()->FeatureTreeDisplay());
    EXPECT_FALSE(part->FeatureManager()->FeatureTreeWindow());
    EXPECT_TRUE(part->DisplayLocked());
    EXPECT_FALSE(part->GetSaveFlag());
    EXPECT_EQ(sw.Runtime().Calls(), (std::vector<std::string>{"SetFeatureTreeDisplay(false) Board.SLDPRT",
                                                               "SetFeatureTreeWindow(false) Board.SLDPRT",
                                                               "SetDisplayLocked(true) Board.SLDPRT"}));

    // Closed while an assembly still holds it as a component, and opened again: the same document,
    // back to normal.
    const auto holder = app->INewAssembly();
    auto* holderAssembly = dynamic_cast<IAssemblyDoc*>(holder.get());
    ASSERT_TRUE(holderAssembly && holderAssembly->AddComponent4(file, "", 0, 0, 0));
    app->CloseDoc(file);
    const auto reopened = app->OpenDoc6(file, swDocPART, 1, "", errors, warnings);
    ASSERT_EQ(reopened, part);
    EXPECT_TRUE(reopened->FeatureManager()->FeatureTreeDisplay());
    EXPECT_TRUE(reopened->FeatureManager()->FeatureTreeWindow());
    EXPECT_FALSE(reopened->DisplayLocked());

    sw.Runtime().Faults().Set("IModelDoc2.SetDisplayLocked", sim::SwFault::Raise);
    EXPECT_THROW(reopened->SetDisplayLocked(true), rtl::Exception);
    EXPECT_FALSE(reopened->DisplayLocked());
}

TEST(SimSldWorksDisplaySwitches, ARefusedDocumentToggleKeepsItsValue)
{
    test_support::SimSolidWorks sw;
    const auto part = sw.App()->INewPart();
    sw.Runtime().Faults().Set("IModelDoc2.SetUserPreferenceToggle:5", sim::SwFault::Refuse);
    EXPECT_FALSE(part->SetUserPreferenceToggle(kSwDocToggleDisplayPlanes, false));
    EXPECT_TRUE(part->GetUserPreferenceToggle(kSwDocToggleDisplayPlanes));
    EXPECT_TRUE(part->SetUserPreferenceToggle(kSwDocToggleDisplayOrigins, false));
    EXPECT_FALSE(part->GetUserPreferenceToggle(kSwDocToggleDisplayOrigins));
}
