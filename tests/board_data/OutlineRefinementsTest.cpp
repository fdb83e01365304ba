// Shapes trimmed to the board profile, internal-plane groups, the profile of a board with castellated
// holes and the plating inserts of one stack element, on the four-layer fixture board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "ShapeBoundsSupport.h"
#include "platform/host/sim/SimShapes.h"

#include "support/BoardUnits.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;
using testsupport::Rect;
using testsupport::boundsOf;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// One internal unit is a ten-thousandth of a mil, 25.4e-6 m / 10000. A length of 100 mil,
// 1,000,000 units, therefore comes out as 2.54e-3 m.
constexpr double kMetresPerUnit = 2.54e-9;

// Returns a shared list of four separate lines, so a test can compare pointers to tell whether the
// engine kept this very list or put a new one in its place.
TBoardOutlineObjectListPtr square(double x1, double y1, double x2, double y2, const std::string& name = {},
                                  const std::string& attribute = {})
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->AddRectangleAsLines(x1, y1, x2, y2, 0);
    list->fListName = name;
    list->fAttributeName = attribute;
    return list;
}

class OutlineRefinements : public testsupport::BoardDataTest {
protected:
    // The stack's profile: the board of the fixture (origin-relative) in metres.
    void useBoardProfile(Engine& e)
    {
        // The engine's own factor and the argument below are the same, so that whatever reads
        // either one works in metres.
        e.fTargetAppScaleFactor = kMetresPerUnit;
        // Emptied first so that the profile holds only what the next call reads.
        e.fMultiLayerObjectList->fPcbProfile.Clear();
        // A failed ASSERT leaves only this helper, not the test that called it; the test then runs
        // on with whatever profile there is.
        ASSERT_TRUE(e.GetBoardOutlineOnlyAndScale(kMetresPerUnit));
    }
    std::unique_ptr<Engine> engine = NewHoleEngine();
};

// --- Trimming to the board profile ---

TEST_F(OutlineRefinements, ShapesAreTrimmedToTheProfileAndRegionsWithHolesKeptWholeAfterThem)
{
    // The profile is now in metres while the shapes below are in internal units, so the expected
    // bounds come out only if the trimming brings both to one scale.
    useBoardProfile(*engine);
    const double w = PcbBoardFixture::kWidth, h = PcbBoardFixture::kHeight;
    TOutlineLists group;
    // Reaches 100 mil past the right edge and is added first. Both its uncut width and its move to
    // the end of the group are therefore visible in the result.
    const auto region = square(w - 100 * kMil, 100 * kMil, w + 100 * kMil, 200 * kMil, "Region", "RegionWithHoleId");
    group.Add(region);
    // Covers the top right corner, 200 mil inside and 300 mil outside in both directions, so only
    // a 200 by 200 mil square of it should remain.
    group.Add(square(w - 200 * kMil, h - 200 * kMil, w + 300 * kMil, h + 300 * kMil, "TopTracks", "TopTracks_Attribute"));
    // Set apart from the names so that the trimmed list is seen to inherit colour and height as
    // well, not only the two strings.
    group.GetRecord(1)->fColour = 0x123456;
    group.GetRecord(1)->fBodyHeight = 14000;
    // Lies wholly inside the board and must survive uncut; it alone supplies the 100 mil left
    // bound checked at the end.
    group.Add(square(100 * kMil, 100 * kMil, 200 * kMil, 200 * kMil));

    engine->ExcludeShapeElementsOutsideBoardOutline(group);

    ASSERT_EQ(group.Count(), 3);
    EXPECT_EQ(group.GetRecord(2), region) << "the region comes last, the same list";
    // The right bound still 100 mil beyond the board shows that the region was not cut.
    const Rect kept = boundsOf(*region);
    EXPECT_DOUBLE_EQ(kept.xh, w + 100 * kMil);
    EXPECT_EQ(region->Count(), 4);
    const TBoardOutlineObjectList& first = *group.GetRecord(0);
    EXPECT_EQ(first.fListName, "TopTracks");
    EXPECT_EQ(first.fAttributeName, "TopTracks_Attribute");
    EXPECT_EQ(first.fColour, 0x123456u);
    EXPECT_EQ(first.fBodyHeight, 14000);
    TOutlineLists trimmed;
    trimmed.Add(group.GetRecord(0));
    trimmed.Add(group.GetRecord(1));
    // The bounds of both trimmed shapes together: the right and upper limits come from the cut
    // corner shape, the left one from the inner square. Two units of slack allow for rounding in
    // the cut.
    const Rect r = boundsOf(trimmed);
    EXPECT_NEAR(r.xh, w, 2);
    EXPECT_NEAR(r.yh, h, 2);
    EXPECT_NEAR(r.xl, 100 * kMil, 2);
}

TEST_F(OutlineRefinements, AnEmptyGroupAndAGroupWithoutProfileStayAsTheyAre)
{
    TOutlineLists empty;
    engine->ExcludeShapeElementsOutsideBoardOutline(empty);
    EXPECT_EQ(empty.Count(), 0);

    // No profile read yet: nothing to trim to, so nothing is dropped.
    engine->fMultiLayerObjectList->fPcbProfile.Clear();
    TOutlineLists group;
    // Straddles the origin, so any trimming to the board would move its left bound from -100 mil
    // to 0.
    group.Add(square(-100 * kMil, -100 * kMil, 100 * kMil, 100 * kMil, "TopTracks"));
    engine->ExcludeShapeElementsOutsideBoardOutline(group);
    ASSERT_EQ(group.Count(), 1);
    EXPECT_DOUBLE_EQ(boundsOf(*group.GetRecord(0)).xl, -100 * kMil);
}

// --- Internal planes ---

TEST_F(OutlineRefinements, APlaneGroupCarriesTheCopperPropertiesWhateverTheSettings)
{
    // Finds the first plane layer that has a conductor. A stack element has an upper and a lower
    // layer, so the result is an index plus a side; the upper side wins if both qualify.
    const auto& stack = *engine->fMultiLayerObjectList;
    int index = -1;
    bool upper = true;
    for (int i = 0; i < stack.Count() && index < 0; ++i) {
        const auto& e = *stack.Get(i);
        if (e.fUpperLayerIsInternalPlane && e.fUpperLayerHasConductor)
            index = i;
        else if (e.fLowerLayerIsInternalPlane && e.fLowerLayerHasConductor)
            index = i, upper = false;
    }
    ASSERT_GE(index, 0);
    // A mask opacity and an overlay colour unlike the copper values, so that the opacity 1.0 and
    // copper colour expected below cannot have come from these settings.
    engine->fSolderMaskOpacity = 0.3;
    engine->fOverlayColour = 0x00FFFF;

    TBoardOutlineObjectList::TGroupSet groups;
    engine->BuildInternalPlaneLists(index, upper, false, groups);
    EXPECT_EQ(groups.Count(), 0) << "a layer without split planes gives no group";

    auto split = sim::SimSplitPlane::Create();
    pcb.board->AddPCBObject(split->Handle());
    // The piece is placed in board coordinates, with the origin added; the bounds checked later
    // are without it.
    split->AddPiece(pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 500 * kMil,
                                                             kOy + 400 * kMil),
                                  {}, PlaneLayerValue(1))
                        ->Handle());
    for (const bool multiLayerMode : {false, true}) {
        SCOPED_TRACE(multiLayerMode);
        engine->FMultiLayerMode = multiLayerMode;
        // The call appends to the set, so without this the second mode would find two groups and
        // Get(0) would still be the one from the first mode.
        groups.Clear();
        engine->BuildInternalPlaneLists(index, upper, false, groups);
        ASSERT_EQ(groups.Count(), 1);
        const TOutlineLists& group = *groups.Get(0);
        ASSERT_GT(group.Count(), 0);
        const TBoardOutlineObjectList& first = *group.GetRecord(0);
        EXPECT_EQ(first.fTop, upper);
        // The name is asked of the stack element itself; its second argument is the opposite of
        // the multi-layer mode, which is why the check runs in both modes.
        EXPECT_EQ(first.fListName, stack.Get(index)->BuildBossName(upper, !multiLayerMode, "Plane"));
        EXPECT_EQ(first.fBodyHeight, holetests::kCopperThickness);
        EXPECT_EQ(first.fAttributeName, "CopperColour");
        EXPECT_TRUE(first.fExtrudeSingleDir);
        EXPECT_EQ(first.fColour, holetests::kCopperColour);
        EXPECT_EQ(first.fOpacity, 1.0);
        EXPECT_EQ(first.fOffSet, 0.0);
        // Origin-relative.
        const Rect r = boundsOf(group);
        EXPECT_NEAR(r.xl, 100 * kMil, 2);
        EXPECT_NEAR(r.yh, 400 * kMil, 2);
    }
    // A further call appends a further group.
    engine->BuildInternalPlaneLists(index, upper, false, groups);
    EXPECT_EQ(groups.Count(), 2);
}

// --- Castellated holes ---

TEST_F(OutlineRefinements, EdgeHolesGiveANewProfileInMetresWithItsHeightScaledOnce)
{
    // Plated holes cut open by the left and the bottom edge, and one inside.
    for (const auto& [x, y] : {std::pair{0, 1000}, std::pair{2000, 0}, std::pair{1500, 1500}}) {
        // The 60 mil hole gives the radius of 30 mil expected at the end: 300,000 units, or
        // 7.62e-4 m. Centres at x = 0 and y = 0 put half of the hole outside the board.
        auto pad = pcb.AddPad(kOx + x * kMil, kOy + y * kMil, 100 * kMil, 100 * kMil, eRounded, 60 * kMil, 0,
                              eV6_MultiLayer, "1");
        pad->SetState_Plated(true);
    }
    useBoardProfile(*engine);
    TBoardOutlineObjectList& profile = engine->fMultiLayerObjectList->fPcbProfile;
    // Already in metres at this point. A second scaling would multiply it by 2.54e-9 again, which
    // the comparison after the call would show.
    const double height = profile.fBodyHeight;
    ASSERT_GT(height, 0);

    ASSERT_TRUE(engine->PopulateBoardOutlineForPcbWithCastellatedHoles());
    ASSERT_GT(profile.Count(), 0);
    // The cut holes only bite into the board, so the bounds of the new profile are still those of
    // the full rectangle.
    const Rect r = boundsOf(profile);
    const double tol = 2 * kMetresPerUnit;
    EXPECT_NEAR(r.xl, 0, tol);
    EXPECT_NEAR(r.yl, 0, tol);
    EXPECT_NEAR(r.xh, PcbBoardFixture::kWidth * kMetresPerUnit, tol);
    EXPECT_NEAR(r.yh, PcbBoardFixture::kHeight * kMetresPerUnit, tol);
    EXPECT_DOUBLE_EQ(profile.fBodyHeight, height);
    EXPECT_EQ(profile.fListName, "BoardOutline");
    // The through holes were read again, in metres.
    ASSERT_EQ(engine->fMultiLayerObjectList->fThroughHoles.Count(), 5);
    // All three pads have the same plated round hole, and they share the first list.
    EXPECT_EQ(engine->fMultiLayerObjectList->fThroughHoles.GetRecord(0)->Count(), 3);
    EXPECT_NEAR(engine->fMultiLayerObjectList->fThroughHoles.GetRecord(0)->GetRecord(0)->FRad,
                30 * kMil * kMetresPerUnit, 1e-7);
}

TEST_F(OutlineRefinements, WithoutHolesToChainTheProfileStaysAsItWas)
{
    useBoardProfile(*engine);
    TBoardOutlineObjectList& profile = engine->fMultiLayerObjectList->fPcbProfile;
    // Copies taken before the call, because profile refers to the live list and would show any
    // change on both sides of the comparison.
    const int count = profile.Count();
    const Rect before = boundsOf(profile);
    EXPECT_FALSE(engine->PopulateBoardOutlineForPcbWithCastellatedHoles());
    EXPECT_EQ(profile.Count(), count);
    EXPECT_DOUBLE_EQ(boundsOf(profile).xh, before.xh);
}

// --- Plating inserts ---

class PlatingInserts : public OutlineRefinements {
protected:
    // Through-hole lists of the given count, list i holding one round hole at x = i mm; the element's
    // blind holes one at x = 10 mm when asked. Metres.
    void setHoles(int lists, bool blind)
    {
        auto& stack = *engine->fMultiLayerObjectList;
        engine->fTargetAppScaleFactor = kMetresPerUnit;
        // The cases run on one engine, so the holes of the case before have to go.
        stack.fThroughHoles.Clear();
        for (int i = 0; i < lists; ++i) {
            auto list = std::make_shared<TBoardOutlineObjectList>();
            // The flag is true for even i, and the inserts are expected at those same positions:
            // 0, 2 and 4 mm for five lists.
            list->AddHole(i * 1e-3, 0, kRadius, i % 2 == 0, htIdfPin);
            stack.fThroughHoles.Add(list);
        }
        // Emptied even when no blind hole is asked for, otherwise the one from an earlier case
        // would stay.
        stack.Get(0)->fBlindOrBuriedViaHoles.Clear();
        if (blind)
            stack.Get(0)->fBlindOrBuriedViaHoles.AddHole(10e-3, 0, kRadius, true, htIdfVia);
    }
    // The x of the holes that got an insert, in mm.
    static std::set<int> insertedAt(const TOutlineLists& lists)
    {
        std::set<int> at;
        for (const auto& list : lists) {
            // A list with an insert has two elements, the hole and a smaller circle in it. Other
            // lists are passed over here, so callers check the number of lists as well.
            if (list->Count() != 2)
                continue;
            // The inner circle is the hole's radius less one copper thickness, both in metres.
            EXPECT_NEAR(list->GetRecord(1)->FRad, kRadius - holetests::kCopperThickness * kMetresPerUnit, 1e-9);
            // Rounded rather than cut off, since a position such as 3e-3 * 1e3 need not be exactly
            // 3 in floating point.
            at.insert(static_cast<int>(std::lround(list->GetRecord(0)->FXC * 1e3)));
        }
        return at;
    }
    // 0.4 mm, so neighbouring holes 1 mm apart do not touch.
    static constexpr double kRadius = 0.4e-3;
};

// Inserts are expected only with exactly five through-hole lists. With none, four or six the
// result stays empty, and then even the blind hole gets nothing.
TEST_F(PlatingInserts, OnlyPlatedThroughHolesAndTheElementsBlindHolesGetInserts)
{
    struct Case {
        int lists;
        bool blind;
        std::set<int> inserts;
    };
    for (const Case& c : {Case{5, false, {0, 2, 4}}, Case{5, true, {0, 2, 4, 10}}, Case{4, true, {}},
                          Case{6, true, {}}, Case{0, true, {}}}) {
        SCOPED_TRACE(std::to_string(c.lists) + (c.blind ? " with blind vias" : ""));
        setHoles(c.lists, c.blind);
        TOutlineLists lists;
        // Element 0 is the one whose blind holes setHoles fills.
        engine->GetPlatingInsertGeometry(0, 1e-6, lists);
        EXPECT_EQ(insertedAt(lists), c.inserts);
        // Catches lists that insertedAt skipped because they do not have two elements.
        EXPECT_EQ(lists.Count(), static_cast<int>(c.inserts.size()));
    }
}

TEST_F(PlatingInserts, ListsAlreadyThereAreLeftAlone)
{
    setHoles(5, false);
    TOutlineLists lists;
    auto earlier = std::make_shared<TBoardOutlineObjectList>();
    // At 50 mm, away from all the holes of setHoles, and flagged like those that do get an insert;
    // its count staying at 1 shows it was not processed.
    earlier->AddHole(50e-3, 0, kRadius, true, htIdfPin);
    lists.Add(earlier);
    engine->GetPlatingInsertGeometry(0, 1e-6, lists);
    // The earlier list plus one for each of the holes at 0, 2 and 4 mm.
    ASSERT_EQ(lists.Count(), 4);
    EXPECT_EQ(lists.GetRecord(0), earlier);
    EXPECT_EQ(earlier->Count(), 1);
    // An element outside the stack has no blind holes; the through holes still get theirs.
    TOutlineLists outside;
    engine->GetPlatingInsertGeometry(99, 1e-6, outside);
    EXPECT_EQ(insertedAt(outside), (std::set<int>{0, 2, 4}));
}

}  // namespace
