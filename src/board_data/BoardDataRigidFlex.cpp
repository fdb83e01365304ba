// Rigid-flex boards: one stack per board region, with the region's profile and cut-outs, and the test
// whether an element lies in the board being built.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/RigidFlexProfile.h"
#include "pcb/BoardRegions.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/PcbShapes.h"
#include "rtl/Paths.h"

namespace {

// Extrusion of a region whose stack has no thickness: 10 mil.
constexpr double kDefaultProfileHeight = 100000.0;
constexpr rtl::TColor kProfileColour = 0x00FF0000;  // blue
constexpr double kElementPolygonTolerance = 1000.0;

// The engine's profile, held in the target application's units, in host board coordinates; false when
// it cannot be brought back.
bool profileInBoardCoordinates(const TMultiLayerObjectList& aStack, double aScaleFactor,
                               const std::shared_ptr<IPCB_Board>& aBoard, TBoardOutlineObjectList& Outline)
{
    // The factor is divided by below, so zero, infinity or NaN has to be turned away first.
    if (aScaleFactor == 0.0 || !std::isfinite(aScaleFactor))
        return false;
    Outline.SetOwnsObjects(true);
    Outline.AddFromList(aStack.fPcbProfile);
    // Scaling comes before the origin, which is already in board units: with a factor of 0.5 and
    // an origin of 1000, a profile value of 50 becomes 100 and then 1100.
    Outline.ApplyFactor(1.0 / aScaleFactor);
    if (aBoard)
        Outline.AddOffsetToList(aBoard->GetState_XOrigin(), aBoard->GetState_YOrigin());
    return true;
}

// The first list of aList overlaps aOutline, which is in board coordinates.
bool overlapsOutline(TAltiumPolygonClipper& aClipper, const TBoardOutlineObjectList& aOutline, const TOutlineLists& aList)
{
    if (aList.Count() == 0)
        return false;
    TOutlineLists first;
    first.Add(aList[0]);  // the clipper works on its own copies
    TOutlineLists pieces;
    return aClipper.ProcessRigidFlexPcbElements(aOutline, first, pieces) && pieces.Count() > 0;
}

}  // namespace

// Grows B to hold the whole list. A false result means an element kind with no known extent was
// met, and B may then be only partly filled, so it must not be used.
bool board_data_detail::boxOf(const TBoardOutlineObjectList& aList, Box& B)
{
    for (const TOutlineObjectPtr& e : aList) {
        switch (e->FElement) {
        case etLine:
            B.add(e->FX1, e->FY1);
            B.add(e->FX2, e->FY2);
            break;
        case etArc:
        case etCircle:
            // An arc counts as its full circle. The box can be too large but not too small, so a
            // test for boxes lying apart never discards a real overlap.
            B.add(e->FXC - e->FRad, e->FYC - e->FRad);
            B.add(e->FXC + e->FRad, e->FYC + e->FRad);
            break;
        default:
            return false;
        }
    }
    return true;
}

void board_data_detail::closeRigidFlexProfile(TBoardOutlineObjectList& aProfile, rtl::TStringList& aStatus)
{
    // Tolerances widen in two rounds, 100 and 1000, then 4000 and 5000, so that close ends are
    // joined before the coarser pass looks at what is left. A failed step is only noted in the
    // status list and the next one still runs.
    aProfile.DeleteZeroLengthLines(100);
    if (!aProfile.MakeShape(1000))
        aStatus.Add("Failed to close smaller gaps for : " + aProfile.fListName);
    aProfile.DeleteZeroLengthLines(4000);
    if (!aProfile.MakeShape(5000))
        aStatus.Add("Failed to close medium gaps for : " + aProfile.fListName);
    if (!aProfile.LinesToArcs(1000, false))
        aStatus.Add("Lines to arcs failed for board shape : " + aProfile.fListName);
}

void TCommonPcb3DFormAdV8::PopulateRigidFlexBoardStacks()
{
    // A second call (the write-back reads the regions again) replaces the stacks rather than doubling them.
    fRigidFlexBoardStacks.clear();
    // The order is fixed: the first call creates the stacks, and the second shares the cut-outs
    // among them and does nothing while there are none. Both work in absolute board coordinates,
    // before the origin is taken off below.
    RigidFlexBoardOutlineRegionsToStackList(FBoard);
    RigidFlexCutOutRegionsToStackList();

    for (const auto& stack : fRigidFlexBoardStacks) {
        stack->fCommonCopperThickness = FCopperThickness;
        board_data_detail::closeRigidFlexProfile(stack->fPcbProfile, *FStatusReportList);
    }

    const double xOrigin = FBoard ? FBoard->GetState_XOrigin() : 0.0;
    const double yOrigin = FBoard ? FBoard->GetState_YOrigin() : 0.0;
    for (const auto& stack : fRigidFlexBoardStacks) {
        TBoardOutlineObjectList& profile = stack->fPcbProfile;
        // Makes the profile relative to the board origin: a point at 3500000 with the origin at
        // 1000000 moves to 2500000. The cut-outs get the same shift at the end of the loop, or
        // they would no longer line up with the profile.
        profile.AddOffsetToList(-xOrigin, -yOrigin);
        profile.fOffSet = 0.0;
        if (profile.fBodyHeight == 0.0)
            profile.fBodyHeight = kDefaultProfileHeight;
        profile.fReverseExtrudeDir = true;
        // For a region named Flex and the extension .asm, the names end in Flex.asm,
        // Flex_BoardOutline.asm and Flex_Assembly.asm; the last one is set without the folder.
        profile.fRigidFlexPartName = FPcbAssemblyPath + stack->fName + FAssemblyExt;
        stack->fMultiLayerPartAssemblyName = FPcbAssemblyPath + stack->fName + "_" + "BoardOutline" + FAssemblyExt;
        stack->fRigidFlexAssemblyName = stack->fName + "_Assembly" + FAssemblyExt;
        profile.fColour = kProfileColour;
        stack->fStackUp = suCustom;
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(-xOrigin, -yOrigin, stack->fPcbCutOuts);
    }

    if (!FMultiLayerMode)
        for (const auto& stack : fRigidFlexBoardStacks)
            stack->SetUpForTopAndBottomMode(FPcbAssemblyPath + stack->fPcbProfile.fListName + FLibPartExt);
}

void TCommonPcb3DFormAdV8::RigidFlexBoardOutlineRegionsToStackList(const std::shared_ptr<IPCB_Board>& aBoard)
{
    TInterfaceList regions;
    CollectRigidFlexBoardRegions(aBoard, regions);
    // The region name is appended directly to this base: Board.prt and a region named Flex give
    // BoardFlex.
    const std::string partBase = rtl::ChangeFileExt(FBoardPartFileName, "");
    for (const auto& item : regions) {
        // Items that are not board regions give null here and are passed over, as are regions
        // without a layer stack.
        const auto region = AsBoardRegion(std::dynamic_pointer_cast<IPCB_Region>(item));
        if (!region)
            continue;
        const auto layerStack = region->LayerStack();
        if (!layerStack)
            continue;
        const std::string name = region->GetState_Name();
        TBoardOutlineObjectList outline;
        RegionToOutline(region, outline);
        outline.fListName = name;
        outline.fLayerName = layerStack->GetState_Name();

        auto stack = std::make_shared<TMultiLayerObjectList>();
        // Filled from the stack of the same layer-stack name first, so that the region's own name,
        // profile and height, set below, replace whatever this brings along.
        if (fStacks)
            stack->PopulateFromMlObjectList(fStacks->GetStackByName(outline.fLayerName).get());
        fRigidFlexBoardStacks.push_back(stack);
        stack->fBoard = FBoard;
        stack->fName = name;
        stack->fPcbProfile.Clear();
        stack->fPcbProfile.AddFromList(outline);
        // May be zero when the stack has no thickness; PopulateRigidFlexBoardStacks then puts in
        // the default height.
        stack->fPcbProfile.fBodyHeight = stack->fBoardThickessForExtrusion;
        stack->AssignLayerPartNames(partBase + name, FLibPartExt);
    }
}

void TCommonPcb3DFormAdV8::RigidFlexCutOutRegionsToStackList()
{
    if (fRigidFlexBoardStacks.empty())
        return;
    TOutlineLists cutOuts;
    // Collected once for the whole board and then clipped against each region's profile, so a slot
    // that crosses from one region into the next leaves a piece in both.
    CollectBoardCutOuts(FBoard, cutOuts);
    for (const auto& stack : fRigidFlexBoardStacks) {
        TOutlineLists pieces;
        AssignRigidFlexCutOutsToBoards(stack->fPcbProfile, cutOuts, pieces);
        for (const auto& piece : pieces)
            TBoardOutlineObjectList::AddListToObjectList(*piece, stack->fPcbCutOuts);
    }
}

bool TCommonPcb3DFormAdV8::AssignRigidFlexCutOutsToBoards(const TBoardOutlineObjectList& aBoardOutline,
                                                          const TOutlineLists& aCutOutLists, TOutlineLists& Lists)
{
    return fClipper && fClipper->ProcessRigidFlexPcbElements(aBoardOutline, aCutOutLists, Lists);
}

// False also covers an empty list, a missing stack or clipper, and a scale factor that cannot be
// used, so it does not prove that the element lies outside. Only the first list of aList is
// tested.
bool TCommonPcb3DFormAdV8::IsInCurrentRigidFlexPcb(const TOutlineLists& aList, bool /*aIsPolygon*/)
{
    if (aList.Count() == 0 || !fMultiLayerObjectList || !fClipper)
        return false;
    TBoardOutlineObjectList outline;
    if (!profileInBoardCoordinates(*fMultiLayerObjectList, fTargetAppScaleFactor, FBoard, outline))
        return false;
    return overlapsOutline(*fClipper, outline, aList);
}

bool TCommonPcb3DFormAdV8::RigidFlexTest(const TBoardOutlineObjectList& aList, bool aIsPolygonOrText)
{
    if (aList.Count() == 0)
        return false;
    TOutlineLists lists;
    // A polygon or text is tested with its whole outline. For anything else only the first element
    // counts, and it is turned into a polygon because the clipper works on areas.
    if (aIsPolygonOrText)
        TBoardOutlineObjectList::AddListToObjectList(aList, lists);
    else
        aList[0]->ElementToPolygon(kElementPolygonTolerance, lists);
    return IsInCurrentRigidFlexPcb(lists, aIsPolygonOrText);
}

void TCommonPcb3DFormAdV8::TestRegionForRigidFlex(const TOutlineLists& aAllRegions, TOutlineLists& Regions)
{
    // The profile is brought into board coordinates once for all regions, and a region whose box lies
    // apart from the profile's cannot overlap it: the same answers as RigidFlexTest, list by list.
    if (aAllRegions.Count() == 0 || !fMultiLayerObjectList || !fClipper)
        return;
    // On this and the earlier return Regions is left as the caller passed it; results are
    // otherwise added to what it already holds.
    TBoardOutlineObjectList outline;
    if (!profileInBoardCoordinates(*fMultiLayerObjectList, fTargetAppScaleFactor, FBoard, outline))
        return;
    using board_data_detail::Box;
    using board_data_detail::boxesApart;
    using board_data_detail::boxOf;
    Box outlineBox;
    // If the profile has no usable box, the shortcut is off and every region that is not empty
    // goes to the clipper.
    const bool outlineBoxed = boxOf(outline, outlineBox);
    for (const auto& region : aAllRegions) {
        Box regionBox;
        // The order of the conditions matters: regionBox is compared only after boxOf has filled
        // it completely.
        if (region->Count() == 0 || (outlineBoxed && boxOf(*region, regionBox) && boxesApart(regionBox, outlineBox)))
            continue;
        TOutlineLists one;
        one.Add(region);
        // Clipping serves only as a test here; the region is added whole, not cut down to the part
        // inside the profile.
        if (overlapsOutline(*fClipper, outline, one))
            TBoardOutlineObjectList::AddListToObjectList(*region, Regions);
    }
}
