// Layer stack: comparison of two stacks and the further reports (summary, table, raw host layers, the
// Messages panel, memos and message boxes).
#include "platform/host/PcbBoard.h"
#include "platform/vcl/Memo.h"
#include "rtl/Strings.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace {

// Turns a layer stack into text and sends it to a memo, the Messages panel or a message box, and
// compares one stack with another. The report builders append lines to a string list, and thin
// wrappers create a fresh list, have one builder fill it and hand it to an output. Elements are
// listed from the top of the board down, with the two solder masks held apart from the element
// list. Lengths mostly pass through the unit formatting of the current board, while the raw host
// reports print values as the host gives them.
constexpr int kPlainLineImage = 3;

// Kinds without a text, eFilm among them, give an empty string, so the column in the raw report
// stays blank instead of stopping the report.
std::string rawDielectricKind(TDielectricType aType)
{
    switch (aType) {
    case eCore: return "Core";
    case ePrePreg: return "Prepreg";
    case eSurfaceMaterial: return "Surface Material";
    case eNoDielectric: return "No Dielectric";
    case eFilm: break;
    }
    return "";
}

// Both panel reports end here, so their lines get the same image index and the same two empty
// leading texts.
void writeToPanel(const rtl::TStringList& aLines)
{
    TMessagePanelList messages(-1);
    messages.AddFromStringList("", "", kPlainLineImage, aLines);
    messages.WriteToPanel();
}

}  // namespace

// Elements are compared by position, and the first difference ends the comparison, so Errors gets
// at most one line per call. A differing element count or solder mask returns false without adding
// a line; callers that need the outcome must use the return value, not the emptiness of Errors.
bool TMultiLayerObjectList::CompareWithList(const TMultiLayerObjectList& aList, rtl::TStringList& Errors) const
{
    // Checked first because the loop below uses one index for both lists.
    if (Count() != aList.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (!Get(i)->CompareWithObject(*aList.Get(i))) {
            // Inserted at the front so that the mismatch stands above lines the caller already had
            // in the list. A mismatch in the third element gives its feature name followed by " |
            // 2", as the index counts from zero.
            Errors.Insert(0, Get(i)->fLayerObjectFeatureName + " | " + rtl::IntToStr(i));
            return false;
        }
    }
    if (!fTopSolderMaskLayer->CompareWithObject(*aList.fTopSolderMaskLayer) ||
        !fBottomSolderMaskLayer->CompareWithObject(*aList.fBottomSolderMaskLayer))
        return false;
    Errors.Add("Compare Csv with PCB succeeded");
    return true;
}

// The Boolean result is dropped here; the memo shows only the lines that the comparison left,
// added after its present content.
void TMultiLayerObjectList::CompareWithListOutputToMemo(const TMultiLayerObjectList& aList, TMemo& aMemo) const
{
    rtl::TStringList errors;
    CompareWithList(aList, errors);
    aMemo.Lines().AddStrings(errors);
}

// An empty stack adds nothing at all, not even the heading, because the code below reads the first
// and last elements without a further check.
void TMultiLayerObjectList::CreateLayerReport(rtl::TStringList& ReportList) const
{
    if (Count() == 0)
        return;
    // The leading space is part of the unit text, so it can be appended directly to a formatted
    // value.
    const std::string unit = " " + GetCurrentPcbUnitsStr();
    ReportList.Add("");
    ReportList.Add("Layer Stack Summary :" + fCreatedFrom);
    ReportList.Add("Stackup : " + fStackupName);
    ReportList.Add("Stack : " + fStackName);
    Get(0)->LayerDataToList(fBoard, true, true, ReportList);
    // Stops before the last element, which gets its own call below with the first flag false. With
    // three elements the loop covers 0 and 1; with one element it does not run.
    for (int i = 0; i < Count() - 1; ++i)
        Get(i)->LayerDataToList(fBoard, true, false, ReportList);
    Get(Count() - 1)->LayerDataToList(fBoard, false, false, ReportList);
    fTopSolderMaskLayer->SolderMaskDataToList(fBoard, true, ReportList);
    fBottomSolderMaskLayer->SolderMaskDataToList(fBoard, false, ReportList);
    double substrate = 0.0;
    double total = 0.0;
    // Fills both arguments; only the second one, the total, is reported here.
    CalcBoardThickness(substrate, total);
    ReportList.Add("Board Thickness : " + FormatValueInCurrentPcbUnits(total) + unit);
    ReportList.Add("Conductor Thickness : " + FormatValueInCurrentPcbUnits(fCommonCopperThickness) + unit);
    ReportList.Add("");
}

void TMultiLayerObjectList::LayerDataToMemo(TMemo& aMemo) const
{
    rtl::TStringList lines;
    CreateLayerReport(lines);
    aMemo.Lines().AddStrings(lines);
}

// Works for an empty stack too: the layer rows drop out, but the masks, thickness and unit lines
// are still written.
void TMultiLayerObjectList::ReportObjectList(rtl::TStringList& List) const
{
    const auto length = [this](double aValue) { return FormatValueInCurrentPcbUnits(aValue); };
    List.Add(fCreatedFrom + " Report");
    List.Add("");
    List.Add("Layer | Dielectric | Material | Thickness | Dielectric Constant | Copper Thckness");
    for (const TMultiLayerObjectPtr& e : *this)
        List.Add(e->fUpperLayerName + " | " + e->ObjectTypeToStr() + " | " + e->fLayerDielectricMaterial + " | " +
                 length(e->fLayerObjectThickness) + " | " + rtl::FloatToStr(e->fLayerObjectDielectricConstant) + " | " +
                 length(e->fUpperLayerThickness));
    // Each row above names only the upper layer of its element, so the lowest layer of the board
    // needs this closing row. Three elements thus give four layer rows. The stars fill the columns
    // that belong to a dielectric, which this layer does not have beneath it.
    if (Count() > 0) {
        const TMultiLayerObject& last = *Get(Count() - 1);
        List.Add(last.fLowerLayerName + " |*|*|*|*| " + length(last.fLowerLayerThickness));
    }
    const TMultiLayerObject& top = *fTopSolderMaskLayer;
    const TMultiLayerObject& bottom = *fBottomSolderMaskLayer;
    List.Add("Top Solder Mask | " + top.fUpperLayerDielectricMaterial + " | " +
             length(top.fUpperLayerDielectricThickness) + " | " + rtl::FloatToStr(top.fUpperLayerDielectricConstant));
    List.Add("Bottom Solder Mask | " + bottom.fLowerLayerDielectricMaterial + " | " +
             length(bottom.fLowerLayerDielectricThickness) + " | " +
             rtl::FloatToStr(bottom.fLowerLayerDielectricConstant));
    double substrate = 0.0;
    double total = 0.0;
    CalcBoardThickness(substrate, total);
    List.Add("Board Thickness : " + length(total));
    List.Add("Current PCB Units : " + GetCurrentPcbUnitsStr());
    // The same total as two lines above, but before conversion to the board's unit.
    List.Add("Internal units : " + rtl::FloatToStr(total));
    List.Add("Stackup : " + StackUpToString());
    List.Add("");
}

void TMultiLayerObjectList::DisplayData() const
{
    rtl::TStringList lines;
    ReportObjectList(lines);
    ShowLinesOfferClipboard(lines);
}

void TMultiLayerObjectList::ReportObjectListToMemo(TMemo& aMemo)
{
    rtl::TStringList lines;
    ReportObjectListWithStructure(lines);
    aMemo.Lines().AddStrings(lines);
}

void TMultiLayerObjectList::ReportToMessagesPanel()
{
    rtl::TStringList lines;
    ReportObjectListWithStructure(lines);
    writeToPanel(lines);
}

void TMultiLayerObjectList::ReportToMpWithScaling() const
{
    rtl::TStringList lines;
    ReportObjectListWithScaling(lines);
    writeToPanel(lines);
}

// Reads the host's stack afresh rather than the elements of this list, so it shows the input that
// the elements are built from. Without a board the walk gets a null stack, collects nothing, and
// no line is added.
void TMultiLayerObjectList::ReportRawLsmData(rtl::TStringList& Report) const
{
    TLayerObjectList layers;
    CollectStackLayersV7(fBoard ? fBoard->LayerStack_V7() : nullptr, layers);
    for (const auto& layer : layers) {
        // A layer may come without a dielectric; its three dielectric columns are then left empty
        // and the row keeps its shape.
        const auto dielectric = layer->Dielectric();
        Report.Add(layer->GetState_LayerName() + " | " + (dielectric ? dielectric->GetState_LayerName() : "") + " | " +
                   (dielectric ? rawDielectricKind(dielectric->GetState_DielectricType()) : "") + " | " +
                   (dielectric ? dielectric->GetState_DielectricMaterial() : ""));
    }
}

// Shows one host layer with its heights as plain host integers, without unit conversion. A null
// layer shows no box.
void TMultiLayerObjectList::ShowAltiumLayerObjectData(const std::shared_ptr<IPCB_LayerObject>& aLayerObject) const
{
    if (!aLayerObject)
        return;
    rtl::TStringList lines;
    lines.Add("Name : " + aLayerObject->GetState_LayerName());
    if (const auto dielectric = aLayerObject->Dielectric())
        lines.Add("Di-Electric Data : " + dielectric->GetState_LayerName() + " | " +
                  rtl::IntToStr(dielectric->GetState_DielectricHeight()) + " | " +
                  dielectric->GetState_DielectricMaterial());
    lines.Add("Copper Thickness : " + rtl::IntToStr(aLayerObject->GetState_CopperThickness()));
    lines.Add(std::string("Used: ") + (aLayerObject->IsInLayerStack() ? "True" : "False"));
    ShowDataOfferClipboard("Altium Layer Object", lines);
}

void TMultiLayerObjectList::ShowLayerData()
{
    rtl::TStringList lines;
    ReportObjectListWithStructure(lines);
    ShowLinesOfferClipboard(lines);
}
