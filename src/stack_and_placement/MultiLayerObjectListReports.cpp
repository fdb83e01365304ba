// Layer stack: the structured report the run shows, in the board's display unit, and the short
// listings of units, layer names and differential-pair data.
#include "platform/host/PcbBoard.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace {

constexpr double kMetresToMils = 39370.0787401575;  // 1 / 0.0000254

std::string maskLine(const std::string& aTitle, const std::string& aFormat, double aThickness,
                     const std::string& aMaterial, double aConstant)
{
    return aTitle + rtl::FormatFloat(aFormat, aThickness) + " | " + aMaterial + " | " + rtl::FloatToStr(aConstant);
}

}  // namespace

// Gives the factor from the stack's unit to millimetres or mils. PCB units count 10000 to the mil,
// so 10000 of them become 1 mil or 0.0254 mm. SolidWorks units are metres, so 0.001 becomes 1 mm.
// A target other than these two gives 1.0.
double TMultiLayerObjectList::GetReportScaleFactor(TSpUnits aReportUnits) const
{
    const bool toMM = aReportUnits == suMM;
    if (!toMM && aReportUnits != suMil)
        return 1.0;
    switch (fUnitsFlag) {
    case suSolidWorksUnits: return toMM ? 1000.0 : kMetresToMils;
    case suAltiumPcbUnits: return toMM ? 2.54e-6 : 0.0001;
    default: return 1.0;
    }
}

// Adds nothing to List when there is no board, since the display unit comes from it.
void TMultiLayerObjectList::ReportObjectListWithScaling(rtl::TStringList& List) const
{
    // A copy takes the scaling, so this stack keeps its own units and values.
    TMultiLayerObjectList copy;
    copy.fBoard = fBoard;
    copy.PopulateFromMlObjectList(this);
    if (!copy.fBoard)
        return;
    const TSpUnits reportUnits = copy.fBoard->GetState_DisplayUnit() == eMetric ? suMM : suMil;
    // Arguments are computed from the copy's old unit flag before the call replaces it. The report
    // comes afterwards because it prints the values as they are stored.
    copy.ApplyFactorToLayerObjects(copy.GetReportScaleFactor(reportUnits), reportUnits);
    copy.ReportObjectListWithStructure(List);
}

// Prints stored values without converting them, so they must already be in the unit that
// GetCurrentPcbUnitsStr names. ReportObjectListWithScaling sees to that on its copy.
void TMultiLayerObjectList::ReportObjectListWithStructure(rtl::TStringList& List)
{
    const std::string units = GetCurrentPcbUnitsStr();
    const bool metric = units == "mm";
    // Millimetres get one more decimal than mils because the unit is larger: a step of 0.001 mm is
    // about 0.04 mil.
    const std::string format = metric ? "0.000" : "0.00";
    // The flag follows the unit text of this report, which is why the method isn't const and
    // changes the list it runs on.
    fUnitsFlag = metric ? suMM : suMil;

    List.Add(fCreatedFrom + " Report : " + fName);
    List.Add("");
    double substrate = 0.0;
    double total = 0.0;
    // The total includes copper and solder masks, so it is larger than the sum of the element
    // thicknesses listed below it whenever those are present.
    CalcBoardThickness(substrate, total);
    std::string summary = "Units : " + (fBoard ? units : std::string("pcb")) + " | Stackup : " + StackUpToString() +
                          " | Stack thickness : " + rtl::FormatFloat(format, total) + " | " + "Stack : " + fStackName;
    if (fIsFlex)
        summary += " | Flex PCB";
    List.Add(summary);
    List.Add("Common copper thickness : " + rtl::FormatFloat(format, fCommonCopperThickness));
    List.Add("");
    const TMultiLayerObject& top = *fTopSolderMaskLayer;
    // A thickness of zero means there is no mask on this side, and its line is left out. The
    // bottom mask is treated alike.
    if (top.fUpperLayerDielectricThickness != 0.0)
        List.Add(maskLine("Top Solder Mask : ", format, top.fUpperLayerDielectricThickness,
                          top.fUpperLayerDielectricMaterial, top.fUpperLayerDielectricConstant));
    // The factor is 1.0 because scaling has been done by now; any other value would apply it
    // twice.
    for (const TMultiLayerObjectPtr& element : *this)
        element->LayerObjectToList(List, format, 1.0);
    const TMultiLayerObject& bottom = *fBottomSolderMaskLayer;
    if (bottom.fLowerLayerDielectricThickness != 0.0)
        List.Add(maskLine("Bottom Solder Mask : ", format, bottom.fLowerLayerDielectricThickness,
                          bottom.fLowerLayerDielectricMaterial, bottom.fLowerLayerDielectricConstant));
    DiffPairDataReportToList(List);
    List.Add("3D PCB Document Name : " + fMultiLayerPartAssemblyName);
    List.Add("Layer Part Names : ");
    // Only the file name of each part is shown, without its folder.
    for (const TMultiLayerObjectPtr& element : *this)
        List.Add(element->fLayerObjectName + " | " + rtl::ExtractFileName(element->fLayerPartName));
    if (fViaData.Count() > 0) {
        List.Add("");
        List.Add("Via data : ");
        List.AddStrings(fViaData);
    }
    List.Add("");
}

// Starts with a blank line even when no element has rules, which keeps the sections of the full
// report apart. ShowDiffPairData shows the same lines on their own.
void TMultiLayerObjectList::DiffPairDataReportToList(rtl::TStringList& List) const
{
    List.Add("");
    for (const TMultiLayerObjectPtr& element : *this)
        element->ReportDiffPairData(List);
}

void TMultiLayerObjectList::ShowDiffPairData() const
{
    rtl::TStringList lines;
    DiffPairDataReportToList(lines);
    ShowMessage(lines.Text());
}

// Follows fUnitsFlag, not fUnitsStr, and the wording differs: mils are "thou" here but "mil" in
// fUnitsStr. Code that compares unit texts must not mix the two.
std::string TMultiLayerObjectList::StackUnitsText() const
{
    switch (fUnitsFlag) {
    case suMil: return "thou";
    case suMM: return "mm";
    case suUM: return "um";
    case suAltiumPcbUnits: return "Altium PCB";
    case suSolidWorksUnits: return "SolidWorks";
    }
    return "Unknown";
}

// Each element adds two lines, upper face first. A layer shared by neighbouring elements appears
// twice: Top/L2 and L2/Bottom give Top, L2, L2, Bottom.
void TMultiLayerObjectList::ReportLayerNames(rtl::TStringList& List) const
{
    for (const TMultiLayerObjectPtr& element : *this) {
        List.Add(element->fUpperLayerName);
        List.Add(element->fLowerLayerName);
    }
}

// One line per element in stack order, so in a list that starts empty the line number equals the
// element index.
void TMultiLayerObjectList::GetLayerNamesForTreeView(rtl::TStringList& List) const
{
    for (const TMultiLayerObjectPtr& element : *this)
        List.Add(element->fLayerObjectName);
}
