// Layer stack element: lengths in the board's unit and the element's report lines.
#include <initializer_list>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbCoords.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "stack_and_placement/MultiLayerObject.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

namespace {

constexpr const char* kSeparator = " | ";

// Every conversion in this file that depends on the board gets its unit here, so a missing board
// ends in an exception before any value is formatted.
TUnit displayUnit(const std::shared_ptr<IPCB_Board>& aBoard)
{
    if (!aBoard)
        throw rtl::Exception("No board to take the display unit from");
    return aBoard->GetState_DisplayUnit();
}

// Puts the separator between parts only. An empty part keeps its place, so the columns stay
// aligned with a header: "A", "" and "B" give "A |  | B".
std::string joined(std::initializer_list<std::string> aParts)
{
    std::string line;
    bool first = true;
    for (const std::string& part : aParts) {
        if (!first)
            line += kSeparator;
        line += part;
        first = false;
    }
    return line;
}

}  // namespace

std::string TMultiLayerObject::GetCurrentPcbUnitsStr(const std::shared_ptr<IPCB_Board>& aBoard) const
{
    return displayUnit(aBoard) == eMetric ? "mm" : "mil";
}

// Expects a length in PCB units, so a stack already scaled to mils or millimetres must not be
// passed through it. With 10000 units to the mil, 10000 gives "1.00" on an imperial board and
// "0.025" on a metric one.
std::string TMultiLayerObject::FormatValueForReport(const std::shared_ptr<IPCB_Board>& aBoard, double aValue) const
{
    // Rounds to whole units first, with halves going to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double units = rtl::RoundHalfEven(aValue);
    if (displayUnit(aBoard) == eMetric)
        return rtl::FormatFloat("0.000", CoordToMMsTo3Decimals(units));
    return rtl::FormatFloat("0.00", CoordToMils(units));
}

// One element has dielectric fields on both faces; aTop picks the upper ones for the top mask and
// the lower ones for the bottom mask.
void TMultiLayerObject::SolderMaskDataToList(const std::shared_ptr<IPCB_Board>& aBoard, bool aTop,
                                             rtl::TStringList& List) const
{
    const auto& face = multilayer_detail::Face(aTop);
    List.Add(joined({(aTop ? "Top Solder Mask : " : "Bottom Solder Mask : ") + this->*face.dielectricMaterial,
                     rtl::FloatToStr(this->*face.dielectricConstant),
                     FormatValueForReport(aBoard, this->*face.dielectricThickness)}));
}

// Writes either the header or one face's row in a call, so a table takes one call with aHeader set
// and then one for each face.
void TMultiLayerObject::LayerDataToList(const std::shared_ptr<IPCB_Board>& aBoard, bool aUpper, bool aHeader,
                                        rtl::TStringList& List) const
{
    // The header returns before any value is formatted, so it needs no board. Its ten titles must
    // keep the order of the parts joined below.
    if (aHeader) {
        List.Add("Name | Type | Thickness | Layer Name | Copper Thickness | Trace Width | Trace Clearance | "
                 "SP Description | Note | Offset");
        return;
    }
    const auto& face = multilayer_detail::Face(aUpper);
    List.Add(joined({fLayerObjectFeatureName, ObjectTypeToStr(), FormatValueForReport(aBoard, fLayerObjectThickness),
                     this->*face.name, FormatValueForReport(aBoard, this->*face.thickness),
                     FormatValueForReport(aBoard, this->*face.traceWidth),
                     FormatValueForReport(aBoard, this->*face.clearance), fDescription, fNote,
                     FormatValueForReport(aBoard, fLayerObjectOffset)}));
}

// Takes format and factor from the caller instead of a board, so it works in any unit. The list
// report passes 1.0 because its values are scaled beforehand.
void TMultiLayerObject::LayerObjectToList(rtl::TStringList& aList, const std::string& aDisplayFormat,
                                          double aScaleFactor) const
{
    const auto length = [&](double aValue) { return rtl::FormatFloat(aDisplayFormat, aValue * aScaleFactor); };
    aList.Add("Layer Pair Name : " + fLayerObjectName + kSeparator + "Layer Part Name : " +
              rtl::ExtractFileName(fLayerPartName));
    // Copper lines appear only for faces flagged as conductors. A plane filled from planner data
    // sets a different flag and doesn't gain a line by that alone.
    if (fUpperLayerHasConductor)
        aList.Add("Upper : " + fUpperLayerName + " | Thickness : " + length(fUpperLayerThickness) + " | Type : " +
                  fUpperLayerDescription);
    std::string substrate = "Substrate : " + ObjectTypeToStr() + " | Material : " + fLayerDielectricMaterial +
                            " | Thickness : " + length(fLayerObjectThickness) + " | Di-electric constant : " +
                            rtl::FloatToStr(fLayerObjectDielectricConstant) + " | di-electric : " +
                            fLayerDielectricName + " | Offset : " + length(fLayerObjectOffset);
    // An index of -1 means no matching flex layer, while 0 is a valid index and is printed. The
    // explicit std::string is needed because a character pointer and a literal can't be added.
    if (fMatchingFlexStackLayerIndex != -1)
        substrate += kSeparator + std::string("Flex index : ") + rtl::IntToStr(fMatchingFlexStackLayerIndex);
    aList.Add(substrate);
    if (fLowerLayerHasConductor)
        aList.Add("Lower : " + fLowerLayerName + " | Thickness: " + length(fLowerLayerThickness) + " | Type : " +
                  fLowerLayerDescription);
    if (fIsFlexElement)
        aList.Add("Is Flex Element");
    aList.Add("");
}

// Unlike LayerObjectToList, it prints both faces whether or not they are conductors, and it
// expects lengths in PCB units. Each element gives three lines and a blank one.
void TMultiLayerObject::ReportLayerObject(rtl::TStringList& aList, const std::shared_ptr<IPCB_Board>& aBoard) const
{
    aList.Add(joined({fUpperLayerName, FormatValueForReport(aBoard, fUpperLayerThickness)}));
    std::string dielectric = joined({ObjectTypeToStr(), fLayerDielectricMaterial,
                                     FormatValueForReport(aBoard, fLayerObjectThickness),
                                     rtl::FloatToStr(fLayerObjectDielectricConstant), fLayerDielectricName});
    if (fMatchingFlexStackLayerIndex != -1)
        dielectric += kSeparator + std::string("Flex Layer index : ") + rtl::IntToStr(fMatchingFlexStackLayerIndex);
    aList.Add(dielectric);
    aList.Add(joined({fLowerLayerName, FormatValueForReport(aBoard, fLowerLayerThickness)}));
    aList.Add("");
}

// The flag passed to ReportData tells the sides apart: true for rules of the upper face, false for
// the lower. Without rules nothing is added.
void TMultiLayerObject::ReportDiffPairData(rtl::TStringList& List) const
{
    for (const TDiffPairRuleDataPtr& rule : fUpperDiffRules)
        rule->ReportData(List, true);
    for (const TDiffPairRuleDataPtr& rule : fLowerDiffRules)
        rule->ReportData(List, false);
}
