// Further conversions: cut-outs into an outline, shapes to holes and cut-outs, appending with loop
// rebuilding, and the count and group reports with their clipboard offer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListGroupingTestSupport.h"
#include "geometry/OutlineListTestSupport.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/StringList.h"

namespace {

using grouping_test::addSquare;
using outline_test::identities;

// A closed polygon of `chords` chords around (xc, yc).
void addChordCircle(TBoardOutlineObjectList& list, double xc, double yc, double r, int chords)
{
    for (int k = 0; k < chords; ++k) {
        const double a0 = 2 * std::numbers::pi * k / chords;
        const double a1 = 2 * std::numbers::pi * (k + 1) / chords;
        list.AddLine(xc + r * std::cos(a0), yc + r * std::sin(a0), xc + r * std::cos(a1), yc + r * std::sin(a1));
    }
}

TBoardOutlineObjectListPtr listWithLine(double x1, double y1, double x2, double y2)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->AddLine(x1, y1, x2, y2);
    return list;
}

class OutlineListReports : public ::testing::Test {
protected:
    std::shared_ptr<sim::RecordingResponder> dialogs_ = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scoped_{dialogs_};
    std::shared_ptr<IOsServices> os_ = std::make_shared<sim::LinuxOs>();
    ScopedOsServices scopedOs_{os_};
};

}  // namespace

TEST(OutlineListConversions, CutOutsMovedInOrEverythingPutBack)
{
    // Nothing to move: nothing changes.
    TBoardOutlineObjectList board;
    addSquare(board, 0, 0, 1000);
    const auto boardElements = identities(board);
    EXPECT_TRUE(board.MoveCutOutsToBoardOrPanelOutline(TOutlineLists(), 1));
    EXPECT_EQ(identities(board), boardElements);

    // A closed cut-out joins the outline's shapes and leaves its list.
    TOutlineLists cutOuts;
    cutOuts.Add(std::make_shared<TBoardOutlineObjectList>());
    addSquare(*cutOuts.GetRecord(0), 200, 200, 100);
    EXPECT_TRUE(board.MoveCutOutsToBoardOrPanelOutline(cutOuts, 1));
    EXPECT_EQ(board.Count(), 8);
    EXPECT_EQ(cutOuts.GetRecord(0)->Count(), 0);

    // Nothing closes: the outline and every cut-out list get their own elements back.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 100, 0);
    TOutlineLists stray;
    stray.Add(listWithLine(500, 500, 600, 500));
    stray.Add(listWithLine(700, 500, 800, 500));
    const auto openElements = identities(open);
    const auto stray0 = identities(*stray.GetRecord(0));
    const auto stray1 = identities(*stray.GetRecord(1));
    EXPECT_FALSE(open.MoveCutOutsToBoardOrPanelOutline(stray, 1));
    EXPECT_EQ(identities(open), openElements);
    EXPECT_EQ(identities(*stray.GetRecord(0)), stray0);
    EXPECT_EQ(identities(*stray.GetRecord(1)), stray1);
}

TEST(OutlineListConversions, ShapesAfterTheOutlineBecomeHolesOrCutOuts)
{
    // Outline, a hole stroked into 36 chords and a drilled circle.
    TBoardOutlineObjectList holes;
    addSquare(holes, 0, 0, 10000);
    addChordCircle(holes, 5000, 5000, 1000, 36);
    holes.AddCircle(2000, 2000, 500);
    EXPECT_TRUE(holes.ConvertShapesToDrilledHoleElements(1));
    ASSERT_EQ(holes.Count(), 2);
    EXPECT_TRUE(holes.ContainsCirclesOnly());
    EXPECT_NEAR(holes.GetRecord(0)->FXC, 5000, 1e-6);
    EXPECT_NEAR(holes.GetRecord(0)->FYC, 5000, 1e-6);
    EXPECT_NEAR(holes.GetRecord(0)->FRad, 1000, 1e-6);
    EXPECT_EQ(holes.GetRecord(1)->FRad, 500);

    // A shape whose first two sides are collinear has no centre: it is not a hole, the others still are.
    TBoardOutlineObjectList mixed;
    addSquare(mixed, 0, 0, 10000);
    mixed.AddLine(1000, 1000, 1500, 1000);
    mixed.AddLine(1500, 1000, 2000, 1000);
    mixed.AddLine(2000, 1000, 2000, 2000);
    mixed.AddLine(2000, 2000, 1000, 2000);
    mixed.AddLine(1000, 2000, 1000, 1000);
    mixed.AddCircle(5000, 5000, 300);
    EXPECT_FALSE(mixed.ConvertShapesToDrilledHoleElements(1));
    ASSERT_EQ(mixed.Count(), 1);
    EXPECT_EQ(mixed.GetRecord(0)->FRad, 300);

    // Cut-outs: the hole's elements as copies, rebuilt into one loop.
    TBoardOutlineObjectList cut;
    cut.fListName = "Board";
    addSquare(cut, 0, 0, 10000);
    addSquare(cut, 3000, 3000, 1000);
    // The hole's elements are held, so that no copy can be made where one of them was freed.
    const std::vector<TOutlineObjectPtr> before(cut.begin(), cut.end());
    EXPECT_TRUE(cut.ConvertShapesToCutOutElements(1));
    ASSERT_EQ(cut.Count(), 4);
    EXPECT_EQ(cut.fNumLoops, 1);
    EXPECT_EQ(cut.fListName, "Board");
    double xl, yl, xh, yh;
    cut.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_EQ(xl, 3000);
    EXPECT_EQ(xh, 4000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(cut.GetRecord(i), before[4 + static_cast<std::size_t>(i)]);
    }

    // A chain that does not close refuses both conversions and keeps the list as it was.
    for (const bool toHoles : {true, false}) {
        TBoardOutlineObjectList open;
        open.AddLine(0, 0, 100, 0);
        open.AddLine(100, 0, 100, 100);
        const auto elements = identities(open);
        EXPECT_FALSE(toHoles ? open.ConvertShapesToDrilledHoleElements(1) : open.ConvertShapesToCutOutElements(1));
        EXPECT_EQ(identities(open), elements);
    }
}

TEST(OutlineListConversions, AppendingRebuildsTheLoops)
{
    TBoardOutlineObjectList closing;
    closing.AddLine(0, 0, 100, 0);
    TBoardOutlineObjectList empty;
    EXPECT_FALSE(empty.AppendFromList(closing, 1));
    EXPECT_EQ(empty.Count(), 0);

    TBoardOutlineObjectList threeSides;
    threeSides.AddLine(100, 0, 100, 100);
    threeSides.AddLine(100, 100, 0, 100);
    threeSides.AddLine(0, 100, 0, 0);
    EXPECT_TRUE(threeSides.AppendFromList(closing, 1));
    EXPECT_EQ(threeSides.Count(), 4);
    EXPECT_EQ(threeSides.fNumLoops, 1);
    EXPECT_EQ(closing.Count(), 1);
    EXPECT_EQ(threeSides.IndexOf(closing.GetRecord(0)), -1);  // a copy went in

    TBoardOutlineObjectList gap;
    gap.AddLine(100, 0, 100, 100);
    EXPECT_FALSE(gap.AppendFromList(closing, 1));
}

TEST_F(OutlineListReports, CountsAndGroupsAreOfferedForTheClipboard)
{
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 1, 0);
    list.AddLine(1, 0, 1, 1);
    list.AddArc(1, 1, 0, 0, 0.5, 0.5, 0.7, 45, 225);
    list.AddCircle(5, 5, 1);
    dialogs_->QueueResult(mrYes);
    list.ReportElementCount();
    const std::string counts = "Lines : 2\r\nArcs : 1\r\nCircles : 1\r\n";
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    EXPECT_EQ(dialogs_->Requests()[0].Text, counts + "\n\rCopy to Clipboard? ");
    EXPECT_EQ(os_->ClipboardText(), counts);

    TBoardOutlineObjectList::TGroupSet groups;
    groups.Add(std::make_shared<TOutlineLists>());
    TBoardOutlineObjectList::CreateListInLists(*groups.Get(0));
    const int second = TBoardOutlineObjectList::CreateListInLists(*groups.Get(0));
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(groups.Get(0)->GetRecord(second)->OwnsObjects());
    EXPECT_EQ(groups.Get(0)->GetRecord(second)->Count(), 0);
    groups.Get(0)->GetRecord(0)->fListName = "GND";
    groups.Add(std::make_shared<TOutlineLists>());  // a group without lists still gets its line
    rtl::TStringList lines;
    lines.Add("before");
    TBoardOutlineObjectList::ReportConductorListsToStringList(groups, lines);
    EXPECT_EQ(lines.Text(), "before\r\nGND | 2\r\n | 0\r\n");

    dialogs_->QueueResult(mrNo);
    TBoardOutlineObjectList::ShowConductorLists(groups);
    EXPECT_EQ(dialogs_->Requests().back().Text, "GND | 2\r\n | 0\r\n\n\rCopy to Clipboard? ");
    EXPECT_EQ(os_->ClipboardText(), counts);

    TBoardOutlineObjectList::ShowShapes(*groups.Get(0));
    EXPECT_EQ(dialogs_->Requests().size(), 4u);  // one box per list
}
