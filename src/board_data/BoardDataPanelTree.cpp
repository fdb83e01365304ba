// The lines behind the board's tree panel: outline source, cut-outs, holes, keepouts, height rules,
// layers and components, one builder per branch, and the dispatcher that fills a branch and reports
// what failed.
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardShape.h"
#include "pcb/KeepoutOutlines.h"

namespace {

constexpr double kPanelOutlineTolerance = 1000;
constexpr const char* kNoDesignatorText = "NoDes";
constexpr const char* kCutOutPrefix = "CutOuts_";
constexpr const char* kUnnamedKeepoutText = "Keepout";
constexpr const char* kLayerDataFailedText = "Exception getting Altium layer data for Panel | ";
constexpr const char* kPanelErrorLogTitle = "Populate Panel Error Log";

// The error prefix of each branch, by index.
constexpr const char* kBranchFailedText[] = {
    "Exception getting Board Outline data for Panel | ", "Exception getting Cut-Out data for Panel | ",
    "Exception getting Hole data for Panel | ",          "Exception getting Keepout data for Panel | ",
    "Exception getting Height Rule data for Panel | ",   "Exception getting Layer data for Panel | ",
    "Exception getting Component data for Panel | ",
};

// The readers mark the element that stands for a hole: a hole element, or the first outline element of
// a square or slot hole, which takes the pin or mounting type. The other outline elements of such a
// hole keep the element default type and carry no pad name; they would list phantom holes.
bool continuesHole(const TOutlineObject& e)
{
    return e.FElement != etHole && e.FIdfHoleType == htIdfOther && e.fPadDes.empty() && e.fComponentDes.empty();
}

std::string holeLine(const TOutlineObject& e)
{
    std::string line = e.fComponentDes.empty() ? std::string() : e.fComponentDes + ".";
    line += e.fPadDes.empty() ? kNoDesignatorText : e.fPadDes;
    return line + ":" + (e.FPlated ? "0" : "1") + "=" + std::to_string(static_cast<int>(e.FIdfHoleType));
}

}  // namespace

void TCommonPcb3DFormAdV8::GetBoardOutlineDataForPanelTreeView(rtl::TStringList& List)
{
    GetBoardOutlineSource();
    // Without a layer stack no source is decided; an empty line would show as a nameless node.
    if (!FOutlineLayerName.empty())
        List.Add(FOutlineLayerName);
}

void TCommonPcb3DFormAdV8::GetCutOutListForPanelTreeView(rtl::TStringList& List)
{
    TOutlineLists lists;
    const bool collected = GetBoardCutOutLists(FBoard, false, true, kPanelOutlineTolerance, lists);
    const bool layerShapes = FOutlineLayer != 0 && GetCutOutShapesFromBoardOutlineLayer(lists);
    if (!collected && !layerShapes)
        return;
    // The outline layer's shapes come unnamed; named as the board's cut-outs are, by position, so that
    // no node of the tree is blank.
    for (int i = 0; i < lists.Count(); ++i) {
        const std::string& name = lists.GetRecord(i)->fListName;
        List.Add(name.empty() ? kCutOutPrefix + std::to_string(i + 1) : name);
    }
}

void TCommonPcb3DFormAdV8::GetHoleListForPanelTreeView(rtl::TStringList& List)
{
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    GetPadHolesFromProtel(true, holes);
    GetPadHolesFromProtel(false, holes);
    GetMountingHolesFromProtel(true, holes);
    GetMountingHolesFromProtel(false, holes);
    GetMultiLayerViaHolesFromProtel(holes);
    const int elements = fMultiLayerObjectList ? fMultiLayerObjectList->Count() : 0;
    for (int i = 0; i < elements; ++i)
        GetBlindAndBuriedViaHoles(i, holes);
    for (const auto& e : holes)
        if (!continuesHole(*e))
            List.Add(holeLine(*e));
}

void TCommonPcb3DFormAdV8::GetKeepoutListForPanelTreeView(rtl::TStringList& List)
{
    TOutlineLists lists;
    GetTopAndBottomKeepoutLists(FBoard, lists, kPanelOutlineTolerance);
    for (int i = 0; i < lists.Count(); ++i) {
        const TBoardOutlineObjectList& list = *lists.GetRecord(i);
        const std::string name = list.fListName.empty() ? kUnnamedKeepoutText : list.fListName;
        List.Add(name + std::to_string(i + 1) + (list.fTop ? "=Top" : "=Bottom"));
    }
}

void TCommonPcb3DFormAdV8::GetHeightRuleListForPanelTreeView(rtl::TStringList& List)
{
    for (const bool top : {true, false}) {
        TOutlineLists lists;
        HeightRulesToObjectList(top, lists);
        for (const auto& list : lists)
            List.Add(list->fListName + (top ? "=Top" : "=Bottom"));
    }
}

void TCommonPcb3DFormAdV8::GetLayerListForPanelTreeView(rtl::TStringList& List)
{
    if (!fMultiLayerObjectList)
        return;
    if (fStacks && fStacks->fIsFlexPcb && fStacks->Count() > 0)
        fStacks->GetStackRecord(0)->GetLayerListforPanel(List);
    else
        fMultiLayerObjectList->GetLayerListforPanel(List);
}

void TCommonPcb3DFormAdV8::GetComponentListForPanelTreeView(rtl::TStringList& List)
{
    CheckForSelectedComps();
    if (!FBoard)
        return;
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject}, BodyLayerSet());
    for (const auto& item : components) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
        if (!component)
            continue;
        const auto name = component->Name();
        List.Add((name ? name->GetState_Text() : std::string()) + "=" + component->GetState_Pattern());
    }
}

void TCommonPcb3DFormAdV8::InitForPopulateTreeViewList()
{
    try {
        PopulateMultiLayerObjectList();
    } catch (const std::exception& e) {
        FErrorReportList->Add(kLayerDataFailedText + std::string(e.what()));
    }
    SetupFileNames(false);
}

void TCommonPcb3DFormAdV8::PopulateTreeViewList(int aIndex, rtl::TStringList& List)
{
    fIsRigidFlexPcb = false;
    if (aIndex >= 0 && aIndex < static_cast<int>(std::size(kBranchFailedText))) {
        try {
            switch (aIndex) {
            case 0: GetBoardOutlineDataForPanelTreeView(List); break;
            case 1: GetCutOutListForPanelTreeView(List); break;
            case 2: GetHoleListForPanelTreeView(List); break;
            case 3: GetKeepoutListForPanelTreeView(List); break;
            case 4: GetHeightRuleListForPanelTreeView(List); break;
            case 5: GetLayerListForPanelTreeView(List); break;
            default: GetComponentListForPanelTreeView(List); break;
            }
        } catch (const std::exception& e) {
            FErrorReportList->Add(kBranchFailedText[aIndex] + std::string(e.what()));
        }
    }
    if (!FErrorReportList->Empty())
        ErrorReportToMessagesPanelList(kPanelErrorLogTitle, FProductName, true);
}
