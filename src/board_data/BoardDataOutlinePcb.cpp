// Reading an outline PCB: a PCB document holding one feature outline for an existing board part, drawn
// with tracks and arcs on the outline layer, and one text "part file path=feature data".
#include <cctype>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "pcb/OutlinerLayers.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/PcbPrimitives.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

constexpr const char* kNotOutlinePcbText = "the Current PCB is not an Outline PCB";
constexpr double kSilkScreenHeightAboveCopper = 5000;

// A path that names one file wherever the program runs: a drive letter with a delimiter, a network
// share, or a root. A relative path would depend on the current folder.
bool isAbsolutePath(const std::string& path)
{
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        rtl::IsPathDelimiter(path[2]))
        return true;
    return !path.empty() && rtl::IsPathDelimiter(path[0]);
}

std::string featureDataOf(const std::string& aTextData, bool& IsTop, bool& IsSilkScreen)
{
    std::string data = TCommonPcb3DFormAdV8::GetDataFromNameValueDelimitedString(aTextData, "=", false);
    if (!data.empty()) {
        const std::string upper = rtl::UpperCase(data);
        IsTop = upper.find("TOP") != std::string::npos;
        IsSilkScreen = upper.find("OVERLAY") != std::string::npos;
    }
    return data;
}

}  // namespace

std::string TCommonPcb3DFormAdV8::GetNormalDataFromOutlineText(const std::string& aTextData, bool& IsTop,
                                                               bool& IsSilkScreen)
{
    return featureDataOf(aTextData, IsTop, IsSilkScreen);
}

std::string TCommonPcb3DFormAdV8::GetMlDataFromOutlineText(const std::string& aTextData, bool& IsTop,
                                                           bool& IsSilkScreen, std::string& CoreName)
{
    std::string data = featureDataOf(aTextData, IsTop, IsSilkScreen);
    CoreName = GetDataFromNameValueDelimitedString(data, "|", false);
    return data;
}

void TCommonPcb3DFormAdV8::GetDataFromTempOutlinePcb(TBoardOutlineObjectList& LineList)
{
    if (!FBoard)
        return;
    TInterfaceList texts;
    CollectBoardPrimitives(FBoard, texts, TObjectSet{eTextObject}, TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
    const auto text = texts.size() == 1 ? std::dynamic_pointer_cast<IPCB_Text>(texts.front()) : nullptr;
    const std::string textData = text ? text->GetState_Text() : std::string();
    const std::string partPath = GetDataFromNameValueDelimitedString(textData, "=", true);
    // The text only names a part file to open: without a full path there is no file to name.
    if (textData.find('=') == std::string::npos || !isAbsolutePath(partPath)) {
        FErrorReportList->Add(kNotOutlinePcbText);
        return;
    }
    FBoardPartFileName = partPath;
    FOutlinePartName = rtl::ExtractFileName(partPath);
    FOutlinePartPath = rtl::ExtractFilePath(partPath);
    FPcbAssemblyPath = FOutlinePartPath;

    bool isTop = false;
    bool isSilkScreen = false;
    std::string coreName;
    const std::string featureData = FMultiLayerMode
                                        ? GetMlDataFromOutlineText(textData, isTop, isSilkScreen, coreName)
                                        : GetNormalDataFromOutlineText(textData, isTop, isSilkScreen);
    if (featureData.empty())
        return;

    if (FOutlineLayer == 0)
        FOutlineLayer = MechanicalLayerValue(1);
    TInterfaceList primitives;
    TV6_LayerSet layers;
    layers.Include(LayerToV6(FOutlineLayer));
    CollectBoardPrimitives(FBoard, primitives, TObjectSet{eArcObject, eTrackObject}, layers);
    if (!primitives.empty())
        TracksAndArcsToOutlineList(FBoard, primitives, LineList);
    if (LineList.Count() == 0)
        return;
    LineList.fListName = featureData;
    LineList.fTop = isTop;
    LineList.fExtrudeSingleDir = false;
    LineList.fMlBaseFeatureAttributeName = coreName + "_Attribute";
    LineList.fBodyHeight = isSilkScreen ? FCopperThickness + kSilkScreenHeightAboveCopper : FCopperThickness;
    LineList.fAttributeName = isSilkScreen ? "SilkScreenColour" : "CopperColour";
}
