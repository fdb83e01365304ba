// Keepouts and height rules of a stack element as see-through bosses on the faces of its extrusion,
// tagged so that the compare and update commands find them again.
#include <string>

#include "rtl/ScopeGuard.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Drawn with transparency 0.8.
inline constexpr double kKeepoutOpacity = 0.2;
inline constexpr const char* kTopKeepoutElement = "TopKeepout";
inline constexpr const char* kBottomKeepoutElement = "BottomKeepout";
inline constexpr const char* kHeightRuleElement = "HeightRule";

// The gathered offset is the depth below the board's top, which a sketch on the side's own face already
// has: applied again, a bottom keepout or height rule would float a board thickness below the board.
void startOnTheFace(TBoardOutlineObjectList& list)
{
    list.fOffSet = 0.0;
}

}  // namespace

// Expects a list that is already scaled, as CreateKeepoutFeatures does before calling; the height
// rule method below scales its lists itself. aFeature is null for an empty list or when no boss
// came about.
void TToSw::CreateKeepoutFeature(const std::shared_ptr<IModelDoc2>& aModel, bool aTop, TBoardOutlineObjectList& aList,
                                 int aIndex, const std::shared_ptr<IFeature>& aBaseFeature,
                                 std::shared_ptr<IFeature>& aFeature)
{
    aFeature.reset();
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Keepouts");
    rtl::QuietScopeGuard statusBar([] { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); });
    // The side given by the caller overrides the one in the list and also picks the attribute name
    // and element value, so these three agree.
    aList.fTop = aTop;
    aList.fAttributeName = aTop ? kSwTopKeepoutBoss : kSwBottomKeepoutBoss;
    aList.fParameterValue = aTop ? kTopKeepoutElement : kBottomKeepoutElement;
    aList.fExtrudeSingleDir = true;
    aList.fReverseExtrudeDir = false;
    aList.fOpacity = kKeepoutOpacity;
    startOnTheFace(aList);
    // The guard above is already in place, so an empty list still resets the status bar.
    if (aList.Count() == 0)
        return;
    CreateFeatureFromList(aList, aModel, aBaseFeature, false, aFeature);
    // An index outside the element list does not prevent the keepout: the boss stays in the model
    // and is merely not gathered for an element's folder.
    if (aFeature && fMultiLayerObjectList && aIndex >= 0 && aIndex < fMultiLayerObjectList->Count())
        fMultiLayerObjectList->Get(aIndex)->fKeepOutsFolderFeatures.push_back(aFeature);
}

// One call handles one side and passes over the lists of the other, so the caller runs it once for
// each side with the same lists.
void TToSw::CreateHeightRuleFeatures(const std::shared_ptr<IModelDoc2>& aModel, bool aTop, TOutlineLists& aLists,
                                     int aIndex, const std::shared_ptr<IFeature>& aBaseFeature)
{
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Height Rules");
    rtl::QuietScopeGuard statusBar([] { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); });
    // Null when the index names no element; the features are then built and reported but not
    // gathered.
    TMultiLayerObject* element = fMultiLayerObjectList && aIndex >= 0 && aIndex < fMultiLayerObjectList->Count()
                                     ? fMultiLayerObjectList->Get(aIndex).get()
                                     : nullptr;
    for (const auto& list : aLists) {
        if (list->fTop != aTop)
            continue;
        // The list's name goes into the tag, so differently named rules on one side get different
        // attribute names. Keepouts instead share one fixed name for each side.
        list->fAttributeName = list->fListName + "_" + kSwHeightRuleNamePart;
        list->fParameterValue = kHeightRuleElement;
        // Scaling comes after the side test, so a list is scaled only in the pass that builds it
        // and not a second time in the pass for the other side.
        list->ApplyFactor(FSwFactor);
        list->fOpacity = kKeepoutOpacity;
        startOnTheFace(*list);
        std::shared_ptr<IFeature> feature;
        CreateFeatureFromList(*list, aModel, aBaseFeature, false, feature);
        // A rule that yields no feature is skipped, and the remaining ones are still built.
        if (!feature)
            continue;
        FStatusReportList->Add("Height Rule feature added : " + feature->Name());
        if (element)
            element->fHeightRuleFolderFeatures.push_back(feature);
    }
}

void TToSw::CreateKeepoutFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                  const std::shared_ptr<IFeature>& aBaseFeature)
{
    TOutlineLists lists;
    ProcessPcbKeepouts(aIndex, lists);
    for (const auto& list : lists) {
        // CreateKeepoutFeature does no scaling of its own, so this has to come first.
        list->ApplyFactor(FSwFactor);
        std::shared_ptr<IFeature> feature;
        CreateKeepoutFeature(aModel, list->fTop, *list, aIndex, aBaseFeature, feature);
    }
}

void TToSw::CreateLayerHeightRules(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                   const std::shared_ptr<IFeature>& aBaseFeature)
{
    TOutlineLists lists;
    ProcessPcbHeightRules(aIndex, lists);
    if (lists.Count() == 0)
        return;
    // Both passes get the same lists, and the side test inside sends each list to exactly one of
    // them.
    CreateHeightRuleFeatures(aModel, true, lists, aIndex, aBaseFeature);
    CreateHeightRuleFeatures(aModel, false, lists, aIndex, aBaseFeature);
}
