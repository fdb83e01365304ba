// The settings report of a run: status lines and the two message-list entries.
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "platform/host/PcbCoords.h"
#include "platform/host/PcbLayers.h"
#include "rtl/Math.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// Passed as the image index with both message panel entries of the report.
constexpr int kReportEntryImageIndex = 12;
// In internal units, 10000 to the mil: 500000 is 50 mil of board, and the 10000 below is 1 mil of
// copper.
constexpr int kDefaultBoardThickness = 500000;
constexpr int kDefaultCopperThickness = 10000;

// The part-name sources by their index.
std::string partSelectionName(int index)
{
    // The order is fixed by the callers: ReportPrefSettings tests index 1 (Xref), 4 (Comment) and
    // 5 (Schematic Parameter) by number. The bound 6 has to grow with the array. An index outside
    // it gives an empty name, not a read past the end.
    static const char* const names[] = {"Footprint", "Xref", "LibRef", "3D Model", "Comment", "Schematic Parameter"};
    return index >= 0 && index < 6 ? names[index] : "";
}

// " | " and the word of every chosen item, in the given order.
std::string chosenWords(std::initializer_list<std::pair<bool, const char*>> items)
{
    // Each word brings its own separator, so the result can follow a label directly. With Pads and
    // Tracks chosen and Vias not, the text is " | Pads | Tracks"; with nothing chosen it is empty
    // and the label stands alone.
    std::string text;
    for (const auto& [chosen, word] : items) {
        if (chosen)
            text += std::string(" | ") + word;
    }
    return text;
}

}  // namespace

void TCommonPcb3DFormAdV8::ReportPrefSettings()
{
    // The list is dereferenced unchecked, so it has to exist before the report starts. The two
    // helper methods called further down append to the same list, which makes the order of the
    // calls the order of the lines.
    rtl::TStringList& lines = *FStatusReportList;
    lines.Add("Settings:");
    if (fAssemblyFolderFromPcbFolder)
        lines.Add("Using PCB Folder for Assembly Folder");
    else
        lines.Add("Assembly Folder: " + (FRunRemote ? FRemoteAsmPath : FLocalAsmPath));
    lines.Add(fDocNamesFromProject ? "3D Document names from PCB Project"
                                   : "3D Document names created from PCB filename");
    if (FMultiLayerMode)
        lines.Add("Multi-Layer Mode is on");
    if (FBoardOutlineAsAssembly)
        lines.Add("Board Outline as Assembly is on");

    // Both stay 0 for a rigid/flex board, for fUseLsm-style runs whose fMultiLayerObjectList is
    // empty, and when there is no FReg to ask. The thickness line is still written then, with
    // zeros.
    double boardThickness = 0;
    double copperThickness = 0;
    if (fIsRigidFlexPcb) {
        lines.Add("Creating Rigid/Flex Assembly");
    } else if (FUseLsm) {
        if (fMultiLayerObjectList) {
            boardThickness = fMultiLayerObjectList->fBoardThickessForExtrusion;
            copperThickness = fMultiLayerObjectList->fCommonCopperThickness;
            if (fMultiLayerObjectList->fStackUp == suBuildUp)
                lines.Add("Build Up Stack up not supported - using default board and copper thickness");
        }
    } else if (FReg) {
        // Read as whole internal units and widened to double, so that both sources feed the same
        // formatting.
        boardThickness = FReg->GetIntegerFromRegistryExt("BoardThickness", kDefaultBoardThickness);
        copperThickness = FReg->GetIntegerFromRegistryExt("CopperThickness", kDefaultCopperThickness);
    }
    if (FPdmSupport)
        lines.Add("PDM Support is on");

    std::string selection = partSelectionName(FPartSelectionIndex);
    // Index 5 is "Schematic Parameter": the part name then comes from parameters, so the line also
    // names them. Without FReg both names are left empty.
    if (FPartSelectionIndex == 5) {
        const std::string partParameter = FReg ? FReg->GetStringFromRegistry("PartNameParmeterName") : "";
        const std::string configParameter = FReg ? FReg->GetStringFromRegistry("PartConfigParameterName") : "";
        selection += " | Part Paramemeter Name : " + partParameter + " | Config. Paramemeter Name : " + configParameter;
    }
    lines.Add("PartSelection : " + selection);
    if (fMessagePanelMgr) {
        // Xref (1) and Comment (4) are the two sources that get an entry for FPartXrefFilename.
        if (FPartSelectionIndex == 1 || FPartSelectionIndex == 4)
            fMessagePanelMgr->AddWithOpenTextDocument("Xref file", FPartXrefFilename, "", "Double click to Open",
                                                      kReportEntryImageIndex);
        // Without a board the folder is an empty text, but the entry is added all the same.
        const std::string pcbFolder = FBoard ? rtl::ExtractFilePath(FBoard->GetState_FileName()) : std::string();
        fMessagePanelMgr->AddWithOpenFolder("PCB Folder ", pcbFolder, "", "Double click to open the PCB folder",
                                            kReportEntryImageIndex);
    }
    ReportBoardAndCopperThickness(boardThickness, copperThickness);

    if (FReUseCreatedParts)
        lines.Add("Use existing Auto Parts is on");
    if (fUseBodiesForAutoParts)
        lines.Add("Bodies for Auto Parts is on");
    if (fCreatePartsFromEmbeddedStepModels)
        lines.Add("Convert Step Models to Parts is on");
    if (FDoCompOutlines) {
        lines.Add("Use Component Outlines for Auto Parts is on");
        // An invalid outline layer is not passed to the V7 lookup; the name of the zero-valued V6
        // layer is shown in its place.
        const std::string layerName = LayerIsValid(FCompOutLineLayer) ? GetLayerNameOfV7Layer(FBoard, FCompOutLineLayer)
                                                                      : GetLayerNameOfLayer(FBoard, TV6_Layer{});
        lines.Add("Component Outline Layer : " + layerName);
    }
    ReportPcbFeaturesSettings();
}

void TCommonPcb3DFormAdV8::ReportBoardAndCopperThickness(double aBoardThickness, double aCopperThickness)
{
    // Without a board the unit falls back to mil.
    const bool metric = FBoard && FBoard->GetState_DisplayUnit() == eMetric;
    const auto shown = [metric](double coord) {
        // Rounded to a whole internal unit before either conversion. A value of 500000 then shows
        // as "1.27 mm" on a metric board and as "50.0 mil" otherwise.
        const double units = rtl::RoundHalfEven(coord);
        if (metric)
            return rtl::FormatFloat("0.00", CoordToMMsTo3Decimals(units)) + " mm";
        // The mil value is first rounded to five decimals, then formatted to one: 123456 becomes
        // 12.3456 and is shown as "12.3 mil".
        return rtl::FormatFloat("0.0", rtl::RoundHalfEven(units / 10000.0 * 1e5) / 1e5) + " mil";
    };
    FStatusReportList->Add("Board Thickness : " + shown(aBoardThickness) + " | Copper : " + shown(aCopperThickness));
}

void TCommonPcb3DFormAdV8::ReportPcbFeaturesSettings()
{
    // Only these five flags open the section. With vias, planes or solder mask alone nothing is
    // written, and the sketch text and conductor lines below are left out too.
    if (!(FDoPads || FDoTracks || FDoPolygons || FDoOverlays || FDoOverlayText))
        return;
    // No space or colon ends this label, because chosenWords starts with its own separator:
    // cut-outs and keepouts give "Options Settings | CutOuts | Keepouts".
    FStatusReportList->Add("Options Settings" + chosenWords({{fDoCutOuts, "CutOuts"},
                                                             {FDoAllPadHoles, "Pad Holes"},
                                                             {FDoAllViaHoles, "Via Holes"},
                                                             {FDoKeepouts, "Keepouts"},
                                                             {FDoHeightRules, "Height Rules"}}));
    FStatusReportList->Add("PCB Features options selected : " +
                           chosenWords({{FDoPads, "Pads"},
                                        {FDoVias, "Vias"},
                                        {FDoTracks, "Tracks"},
                                        {FDoSolderMask, "SolderMask"},
                                        {FDoOverlays, "SilkScreen"},
                                        {FDoOverlayText, "SilkScreenText"},
                                        {FDoPolygons, "Polygons"},
                                        {FDoPlanes, "Planes"},
                                        {FOutlinePads, " Outline Pads and Vias is on "}}));
    if (fUseSketchText)
        FStatusReportList->Add("Sketch Text is on");
    if (fCombineConductorFeatures)
        FStatusReportList->Add("Combine Conductor Features is on");
    if (fMergeConductorFeatures)
        FStatusReportList->Add("Merge Conductor Features is on");
}
