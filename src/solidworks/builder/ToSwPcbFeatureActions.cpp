// The board's feature kinds walked as outlining actions in one part: the outlining check gathers each
// kind in verify mode, where the gathering reports its own findings and no feature is made.
#include <exception>
#include <string>
#include <utility>

#include "shell_services/GetRegInfoExt.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwFeatureNames.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

inline constexpr const char* kCustomAssemblyDataSetting = "CustomAssemblyData";
// The gathering closed its shapes within this (internal units).
inline constexpr double kGatheredShapeTolerance = 1000.0;

}  // namespace

void TToSw::CreatePcbFeaturesInOnePart(const std::shared_ptr<IModelDoc2>& aModel, bool aVerify)
{
    builder_detail::setHostStatusBar(eStatusBar_Text2, "PCB Features");
    const bool assemblyData = FReg && FReg->GetBooleanFromRegistryExt(kCustomAssemblyDataSetting, false);
    const std::pair<bool, std::pair<TOutliningAction, TOutliningAction>> kinds[] = {
        {FDoPads, {olTOPPADS, olBOTTOMPADS}},
        {FDoVias, {olTOPVIAS, olBOTTOMVIAS}},
        {FDoTracks, {olTOPTRACKS, olBOTTOMTRACKS}},
        {FDoOverlays, {olTOPOVERLAY, olBOTTOMOVERLAY}},
        {FDoOverlayText, {olTOPOVERLAYTEXT, olBOTTOMOVERLAYTEXT}},
        {FDoPolygons, {olTOPPOLYGONS, olBOTTOMPOLYGONS}},
        {assemblyData, {olTOPASSEMBLYDATA, olBOTTOMASSEMBLYDATA}},
    };
    TSwFeatureList features;
    for (const auto& [on, actions] : kinds) {
        if (!on)
            continue;
        for (const TOutliningAction action : {actions.first, actions.second}) {
            if (StopCheck())
                return;
            CreatePcbFeatureForAction(aModel, action, features, fUsePolygonClipping, aVerify);
        }
    }
    if (aVerify)
        AddCustomAssemblyData(aModel, aVerify, features);
}

void TToSw::CreatePcbFeatureForAction(const std::shared_ptr<IModelDoc2>& aModel, TOutliningAction aAction,
                                      TSwFeatureList& aFeatures, bool aUseClipper, bool aVerify)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    if (aUseClipper)
        GetOutlineListPolygonClipper(aAction, aVerify, *list);
    else
        GetOutlineDataFromPcb(aAction, aVerify, *list);
    if (aVerify || list->Count() == 0)
        return;
    // Outside the check the gathered outline becomes features on the face of its side of the board
    // outline extrusion, one shape per list with what does not close as the trailing gap-error list.
    std::shared_ptr<IFeature> board;
    GetBoardOutlineExtrudeFeature(FAttDef, aModel, board);
    if (!board) {
        FErrorReportList->Add("Could not find Board Outline Feature, failed to create : " + list->fListName);
        return;
    }
    std::string attributeName;
    std::string elementName;
    PcbFeatureNamesFromListName(list->fListName, false, attributeName, elementName);
    list->fAttributeName = list->fListName + "_Attribute";
    list->fParameterValue = elementName;
    list->fOffSet = 0;
    list->fReverseExtrudeDir = false;
    TOutlineLists lists;
    if (!list->CreateShapesWithErrorList(kGatheredShapeTolerance, lists))
        return;
    lists.GetRecord(0)->AddListProperties(*list);
    CreateFeaturesFromLists(lists, aModel, board, aFeatures);
}

void TToSw::AddCustomAssemblyData(const std::shared_ptr<IModelDoc2>& aModel, bool aVerify, TSwFeatureList& aFeatures)
{
    if (!FReg || !FReg->GetBooleanFromRegistryExt(kCustomAssemblyDataSetting, false))
        return;
    for (const TOutliningAction action : {olTOPASSEMBLYDATA, olBOTTOMASSEMBLYDATA}) {
        try {
            CreatePcbFeatureForAction(aModel, action, aFeatures, false, aVerify);
        } catch (const std::exception&) {
            // The second pass only adds what the clipper pass may have missed; its failures change nothing.
        }
    }
}
