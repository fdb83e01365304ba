// Gathered shapes adjusted to the board shape, and shapes built from the layer stack's hole data: trimming
// to the board outline, internal-plane groups, the profile of a board with castellated holes and the
// plating inserts of one stack element. The stack's profile and through-hole lists are kept in the target
// application's units; the work here is done on copies in internal units.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "geometry/ShapeBuilder.h"
#include "pcb/OriginTags.h"

using board_data_detail::kHoleShapeTolerance;

namespace {

constexpr const char* kPlaneFeatureId = "Plane";
constexpr const char* kPlaneAttributeName = "CopperColour";
constexpr int kThroughHoleListCount = 5;
// The through-hole lists that are plated: pad holes, mounting holes and via holes.
constexpr int kPlatedThroughHoleLists[] = {0, 2, 4};

}  // namespace

bool TCommonPcb3DFormAdV8::BoardProfileInPcbUnits(TBoardOutlineObjectList& aProfile) const
{
    if (!fMultiLayerObjectList || fTargetAppScaleFactor <= 0 || fMultiLayerObjectList->fPcbProfile.Count() == 0)
        return false;
    aProfile.SetOwnsObjects(true);
    aProfile.AddFromList(fMultiLayerObjectList->fPcbProfile);
    aProfile.ApplyFactorExtended(1.0 / fTargetAppScaleFactor);
    return true;
}

void TCommonPcb3DFormAdV8::ExcludeShapeElementsOutsideBoardOutline(TOutlineLists& Lists)
{
    if (Lists.Count() == 0)
        return;
    // Without a profile there is nothing to trim to: trimming would drop every shape.
    TBoardOutlineObjectList profile;
    if (!BoardProfileInPcbUnits(profile))
        return;
    TOutlineLists regions;
    TOutlineLists shapes;
    // A region with holes keeps its voids only when it is extruded whole, so it is never trimmed.
    for (const auto& list : Lists)
        (list->fAttributeName == kRegionWithHoleId ? regions : shapes).Add(list);
    Lists.Clear();
    TrimShapesToOutline(profile, shapes, kHoleShapeTolerance);
    for (const auto& list : shapes)
        Lists.Add(list);
    for (const auto& list : regions)
        Lists.Add(list);
}

void TCommonPcb3DFormAdV8::BuildInternalPlaneLists(int MlLayerListIndex, bool aUpper, bool aVerify,
                                                   TBoardOutlineObjectList::TGroupSet& Lists)
{
    if (!fMultiLayerObjectList || MlLayerListIndex < 0 || MlLayerListIndex >= fMultiLayerObjectList->Count())
        return;
    const TMultiLayerObject& element = *fMultiLayerObjectList->Get(MlLayerListIndex);
    const TV7_Layer layer = aUpper ? element.fUpperLayer : element.fLowerLayer;
    auto group = std::make_shared<TOutlineLists>();
    if (!GetSplitPlaneOutlineLists(layer, aUpper, true, aVerify, MlLayerListIndex, *group) || group->Count() == 0)
        return;
    TBoardOutlineObjectList& first = *group->GetRecord(0);
    first.fTop = aUpper;
    first.fListName = element.BuildBossName(aUpper, !FMultiLayerMode, kPlaneFeatureId);
    first.fBodyHeight = fCopperThickessInPcbUnits;
    first.fAttributeName = kPlaneAttributeName;
    first.fExtrudeSingleDir = true;
    first.fColour = fCopperColour;
    first.fOpacity = 1.0;
    first.fOffSet = 0.0;
    Lists.Add(group);
}

bool TCommonPcb3DFormAdV8::PopulateBoardOutlineForPcbWithCastellatedHoles()
{
    if (!fMultiLayerObjectList || fTargetAppScaleFactor <= 0)
        return false;
    GetPadAndViaThroughHolesAndScale(fTargetAppScaleFactor, false, false, -1);
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    outline.AddFromList(fMultiLayerObjectList->fPcbProfile);
    outline.ApplyFactorExtended(1.0 / fTargetAppScaleFactor);
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    for (const auto& list : fMultiLayerObjectList->fThroughHoles)
        holes.AddDataFromList(*list);
    holes.ApplyFactorExtended(1.0 / fTargetAppScaleFactor);

    TOutlineLists holeShapes;
    if (!holes.CreateShapesWithErrorList(kHoleShapeTolerance, holeShapes))
        return false;
    UnionOutlineWithInnerShapes(outline, holeShapes, kHoleShapeTolerance);
    // Only the elements are replaced: the profile's height and offset are in its own units already and
    // would be scaled twice.
    outline.ApplyFactorExtended(fTargetAppScaleFactor);
    TBoardOutlineObjectList& profile = fMultiLayerObjectList->fPcbProfile;
    profile.Clear();
    profile.AddDataFromList(outline);
    return true;
}

void TCommonPcb3DFormAdV8::GetPlatingInsertGeometry(int aMlIndex, double aTol, TOutlineLists& Lists)
{
    if (!fMultiLayerObjectList || fMultiLayerObjectList->fThroughHoles.Count() != kThroughHoleListCount)
        return;
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    for (const int index : kPlatedThroughHoleLists)
        holes.AddDataFromList(*fMultiLayerObjectList->fThroughHoles.GetRecord(index));
    if (aMlIndex >= 0 && aMlIndex < fMultiLayerObjectList->Count())
        holes.AddDataFromList(fMultiLayerObjectList->Get(aMlIndex)->fBlindOrBuriedViaHoles);
    if (holes.Count() == 0)
        return;
    // Built apart, so that the inserts never touch what the caller's lists held before.
    TOutlineLists inserts;
    holes.CreatePlatingInserts(fCopperThickessInPcbUnits * fTargetAppScaleFactor, aTol, inserts);
    for (const auto& list : inserts)
        Lists.Add(list);
}
