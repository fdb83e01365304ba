// An assembly's bulk add: one component per file with its own transform, in input order, an empty
// element for a file that cannot be loaded; refused and raising calls add nothing; the closing call of
// a placement is recorded.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/Exception.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

std::vector<double> translated(double x, double y, double z)
{
    return {0, 1, 0, -1, 0, 0, 0, 0, 1, x, y, z, 1, 0, 0, 0};
}

class SimBulkAdd : public ::testing::Test {
protected:
    std::string savedPart(const std::string& name)
    {
        const auto part = app->INewPart();
        const std::string file = (folder.Path() / name).string();
        long errors = 0;
        long warnings = 0;
        EXPECT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));
        app->CloseDoc(file);
        return file;
    }

    test_support::TempFolder folder{"vantrel-bulk-add"};
    test_support::SimSolidWorks sw;
    std::shared_ptr<ISldWorks> app = sw.App();
    std::shared_ptr<IModelDoc2> assembly = app->INewAssembly();
    IAssemblyDoc& asAssembly = dynamic_cast<IAssemblyDoc&>(*assembly);
};

TEST_F(SimBulkAdd, EachFileGivesAComponentInInputOrderAndAMissingOneAnEmptyElement)
{
    const std::string r = savedPart("R0603.SLDPRT");
    const std::string c = savedPart("C0805.SLDPRT");
    const std::string missing = (folder.Path() / "Gone.SLDPRT").string();
    std::vector<double> transforms;
    for (int i = 0; i < 4; ++i) {
        const auto t = translated(0.01 * i, 0.02, 0.0016);
        transforms.insert(transforms.end(), t.begin(), t.end());
    }
    const auto added = asAssembly.AddComponents3({r, missing, c, r}, transforms, {});
    ASSERT_EQ(added.size(), 4u);
    EXPECT_FALSE(added[1]);
    const std::vector<std::string> names = {"R0603-1", "", "C0805-1", "R0603-2"};
    for (std::size_t i : {0u, 2u, 3u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(added[i]);
        EXPECT_EQ(added[i]->Name2(), names[i]);
        EXPECT_EQ(added[i]->ReferencedConfiguration(), "Default");
        EXPECT_EQ(added[i]->Transform2()->ArrayData(), translated(0.01 * static_cast<double>(i), 0.02, 0.0016));
        EXPECT_TRUE(added[i]->GetModelDoc2());
    }
    // Both instances of one file share its document; the missing file is in the log.
    EXPECT_EQ(added[0]->GetModelDoc2(), added[3]->GetModelDoc2());
    EXPECT_EQ(sim::SimDocOf(assembly)->Components().size(), 3u);
    EXPECT_EQ(sw.Runtime().LogLines(), (std::vector<std::string>{"The component file " + missing + " is missing"}));

    // A later single add numbers on.
    EXPECT_EQ(asAssembly.AddComponent4(r, "", 0, 0, 0)->Name2(), "R0603-3");
}

TEST_F(SimBulkAdd, BadArgumentsRefusalsAndRaisesAddNothing)
{
    const std::string r = savedPart("R0603.SLDPRT");
    const auto one = translated(0, 0, 0);
    std::vector<double> two = one;
    two.insert(two.end(), one.begin(), one.end());
    // Transforms short of 16 per file, names of coordinate systems neither none nor one per file.
    EXPECT_TRUE(asAssembly.AddComponents3({r, r}, one, {}).empty());
    EXPECT_TRUE(asAssembly.AddComponents3({r, r}, two, {"Ecad"}).empty());
    // A transform with a number that is not finite leaves its element empty.
    std::vector<double> broken = two;
    broken[16 + 9] = std::numeric_limits<double>::quiet_NaN();
    const auto partly = asAssembly.AddComponents3({r, r}, broken, {});
    ASSERT_EQ(partly.size(), 2u);
    EXPECT_TRUE(partly[0]);
    EXPECT_FALSE(partly[1]);

    sw.Runtime().Faults().Set("IAssemblyDoc.AddComponents3", sim::SwFault::Refuse);
    EXPECT_TRUE(asAssembly.AddComponents3({r, r}, two, {}).empty());
    sw.Runtime().Faults().Set("IAssemblyDoc.AddComponents3", sim::SwFault::Raise);
    EXPECT_THROW(asAssembly.AddComponents3({r, r}, two, {}), rtl::Exception);
    EXPECT_EQ(sim::SimDocOf(assembly)->Components().size(), 1u);
}

TEST_F(SimBulkAdd, TheClosingCallIsRecorded)
{
    asAssembly.EndPlacement(true);
    EXPECT_EQ(sw.Runtime().Calls(), (std::vector<std::string>{"EndPlacement(true) " + assembly->GetTitle()}));
}

}  // namespace
