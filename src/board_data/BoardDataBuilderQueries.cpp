// Board queries the model builder makes while it builds the board part: the cut-outs in the target
// application's units, whether the stack has blind or buried vias, and a colour by its setting name.
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "pcb/BoardShape.h"
#include "rtl/Colors.h"
#include "rtl/StringList.h"
#include "shell_services/GetRegInfoExt.h"

using board_data_detail::kHoleShapeTolerance;

namespace {

constexpr const char* kCutOutElementName = "CutOut";
constexpr const char* kColourListSetting = "ColourList";
constexpr const char* kColourNotRecognisedText = "Colour setting not recognised : ";

}  // namespace

bool TCommonPcb3DFormAdV8::GetCutOutsFromPcbAndScale(bool aLinesToArcs, double aScaleFactor)
{
    if (!fMultiLayerObjectList)
        return false;
    TOutlineLists& target = fMultiLayerObjectList->fPcbCutOuts;
    target.Clear();
    if (!FBoard)
        return false;
    TOutlineLists cutOuts;
    const bool collected = GetBoardCutOutLists(FBoard, aLinesToArcs, true, kHoleShapeTolerance, cutOuts);
    // Lists whose clean-up failed were never moved to the origin; next to origin-relative shapes from the
    // outline layer they would lie off the board.
    if (!collected)
        cutOuts.Clear();
    bool layerShapes = false;
    if (FOutlineLayer != 0) {
        const int before = cutOuts.Count();
        GetCutOutShapesFromBoardOutlineLayer(cutOuts);
        layerShapes = cutOuts.Count() > before;
    }
    if (!collected && !layerShapes)
        return false;
    for (int i = 0; i < cutOuts.Count(); ++i) {
        TBoardOutlineObjectList& list = *cutOuts.GetRecord(i);
        if (list.LinesToArcs(kHoleShapeTolerance, false))
            list.ReverseArcs();
        else
            ReportLinesToArcsFailureWithXprobe(list, kCutOutElementName, 0, i, true);
    }
    TBoardOutlineObjectList::ApplyFactorToObjectLists(cutOuts, aScaleFactor);
    for (const auto& list : cutOuts)
        target.Add(list);
    return true;
}

bool TCommonPcb3DFormAdV8::BlindAndBuriedViaTest()
{
    if (!FMultiLayerMode || !fMultiLayerObjectList)
        return false;
    for (int i = 0; i < fMultiLayerObjectList->Count(); ++i) {
        TBoardOutlineObjectList holes;
        holes.SetOwnsObjects(true);
        GetBlindAndBuriedViaHoles(i, holes);
        if (holes.Count() > 0)
            return true;
    }
    return false;
}

std::string TCommonPcb3DFormAdV8::GetColourListValue(const std::string& aName)
{
    rtl::TStringList colours;
    colours.SetCommaText(FReg ? FReg->GetStringFromRegistry(kColourListSetting) : std::string());
    return colours.Count() > 0 ? colours.Values(aName) : std::string();
}

rtl::TColor TCommonPcb3DFormAdV8::GetColourFromReg(const std::string& aColourStr)
{
    std::string text = GetColourListValue(aColourStr);
    if (text.empty())
        text = GetDefaultColourString(aColourStr);
    rtl::TColor colour = 0;
    if (rtl::TryStringToColor(text, colour))
        return colour;
    // One bad setting must not stop the board part: the default colour stands in, and the user is told.
    FErrorReportList->Add(kColourNotRecognisedText + aColourStr + " = " + text);
    return ColourFromString(GetDefaultColourString(aColourStr));
}
