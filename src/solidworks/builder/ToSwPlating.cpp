// The plating of a stack element: one boss through the plated holes that joins the copper of both
// faces, and, when asked, the conductor bodies merged into it through the plating's feature scope.
#include <exception>
#include <string>

#include "platform/sldworks/FeatureData.h"
#include "platform/sldworks/Selection.h"
#include "rtl/DateTime.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/SwAppearances.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

inline constexpr const char* kPlatingName = "Plating";
inline constexpr const char* kPlatingAttributeSuffix = "_AttributeName";
// The plating inserts are closed within this (metres).
inline constexpr double kPlatingInsertTolerance = 1e-6;
// An upper copper thinner than this is no copper: the plating grows one way only.
inline constexpr double kNoCopperThickness = 1e-6;
// The conductor features the plating joins, in the order their bodies are scoped.
inline constexpr const char* kConductorFeatureNames[] = {"TopConductors", "BottomConductors", "TopPolygons",
                                                         "BottomPolygons"};

}  // namespace

void TToSw::CreatePlatingFeature(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                 const std::shared_ptr<IFeature>& aBaseFeature, std::shared_ptr<IFeature>& aFeature)
{
    aFeature.reset();
    if (!fMultiLayerObjectList || aIndex < 0 || aIndex >= fMultiLayerObjectList->Count())
        return;
    TOutlineLists lists;
    GetPlatingInsertGeometry(aIndex, kPlatingInsertTolerance, lists);
    if (lists.Count() == 0)
        return;
    TBoardOutlineObjectList& first = *lists.GetRecord(0);
    first.fListName = kPlatingName;
    first.fAttributeName = std::string(kPlatingName) + kPlatingAttributeSuffix;
    first.fParameterValue = kPlatingName;
    first.fColour = fCopperColour;
    first.fOpacity = 1.0;
    TBoardOutlineObjectList plating;
    plating.SetOwnsObjects(true);
    plating.MoveObjectsFromLists(lists);

    // Down through the element and its lower copper, up through its upper copper.
    const TMultiLayerObject& element = *fMultiLayerObjectList->Get(aIndex);
    plating.fBodyHeight = element.fLowerLayerThickness + element.fLayerObjectThickness;
    plating.fExtrudeThicknessD2 = element.fUpperLayerThickness;
    plating.fColour = fPcbColour;
    plating.fExtrudeSingleDir = !(element.fUpperLayerThickness > kNoCopperThickness);
    plating.fReverseExtrudeDir = true;
    plating.fMergeExtrusion = false;
    CreateFeatureFromList(plating, aModel, aBaseFeature, false, aFeature);
    if (!aFeature)
        FErrorReportList->Add(std::string("Failed to create plating feature : ") + kPlatingName);
}

void TToSw::CreatePlatingAndMergeConductors(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                            const std::shared_ptr<IFeature>& aBaseFeature)
{
    if (!fCombineConductorFeatures)
        return;
    std::shared_ptr<IFeature> plating;
    CreatePlatingFeature(aModel, aIndex, aBaseFeature, plating);
    if (!plating)
        return;
    if (fMergeConductorFeatures) {
        if (MergeConductorsViaFeatureScope(aModel, plating))
            FStatusReportList->Add("Merge Conductors via Feature Scope succeeded");
        else
            FErrorReportList->Add("Merge Conductors via Feature Scope failed");
    }
    ColourEntity(aModel, plating, fCopperColour, 0.0);
    fMultiLayerObjectList->Get(aIndex)->fHoleFeaturesFolder.push_back(plating);
}

bool TToSw::MergeConductorsViaFeatureScope(const std::shared_ptr<IModelDoc2>& aModel,
                                           const std::shared_ptr<IFeature>& aPlating)
{
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Merging conductor features");
    const rtl::TDateTime start = rtl::Now();
    rtl::QuietScopeGuard timeLine(
        [&] { AddElapsedTimeToStatusReportExt("Merge conductor features", start, rtl::Now()); });
    if (!aModel || !aPlating)
        return false;
    std::vector<std::shared_ptr<IBody2>> bodies;
    GetConductorBodies(aModel, bodies);
    std::vector<std::shared_ptr<IBody2>> selected;
    SelectBodiesForFeatureScope(aModel, bodies, selected);

    // A definition SolidWorks will not hand out or take back is a merge that failed, not the run's end.
    try {
        auto definition = std::dynamic_pointer_cast<IExtrudeFeatureData2>(aPlating->GetDefinition());
        if (!definition || !definition->AccessSelections(aModel, nullptr))
            return false;
        // The access is released on every path once it was granted.
        rtl::QuietScopeGuard release([&] { definition->ReleaseSelectionAccess(); });
        definition->SetFeatureScope(true);
        definition->SetAutoSelect(false);
        definition->SetFeatureScopeBodies(selected);
        return aPlating->ModifyDefinition(definition, aModel, nullptr);
    } catch (const std::exception&) {
        return false;
    }
}

void TToSw::GetConductorBodies(const std::shared_ptr<IModelDoc2>& aModel, std::vector<std::shared_ptr<IBody2>>& aBodies)
{
    for (const char* name : kConductorFeatureNames) {
        std::shared_ptr<IFeature> feature;
        GetFeatureByName(aModel, name, feature);
        if (feature)
            GetFeatureBodies(feature, aBodies);
    }
}

void TToSw::SelectBodiesForFeatureScope(const std::shared_ptr<IModelDoc2>& aModel,
                                        const std::vector<std::shared_ptr<IBody2>>& aBodies,
                                        std::vector<std::shared_ptr<IBody2>>& aSelected)
{
    aSelected.clear();
    if (!aModel)
        return;
    aModel->ClearSelection2(true);
    auto extension = aModel->Extension();
    for (const auto& body : aBodies) {
        const std::string name = body ? body->Name() : std::string();
        if (!extension || !extension->SelectByID2(name, "SOLIDBODY", 0, 0, 0, true, 0, nullptr, 0))
            FErrorReportList->Add("Failed to select Body : " + name);
    }
    auto selection = aModel->SelectionManager();
    if (!selection)
        return;
    const int count = selection->GetSelectedObjectCount2(-1);
    for (int i = 1; i <= count; ++i) {
        if (auto body = std::dynamic_pointer_cast<IBody2>(selection->GetSelectedObject6(i, -1)))
            aSelected.push_back(body);
    }
}
