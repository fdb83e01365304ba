/*
 * Appends a readable summary of one section to that section's own log. The heading goes in first,
 * then the section type decides which labelled fields follow, each added as a label and value
 * pair. The parent file supplies only the unit word printed after heights; the other values come
 * from the section. Nothing is cleared beforehand, so a second call adds the summary again.
 */
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/Strings.h"

void TSection::writeReport(const TIdfFile& IDFParent)
{
    using rtl::IntToStr;
    TSearchStringList& log = *FLog;
    const std::string word = IdfWord(FType);
    const std::string owner = IdfWord(FOwner);
    const std::string layer = IdfWord(FLayerType);
    // FThickness serves as the height here, with the unit word attached directly: 1.6 with utMM
    // gives 1.600mm.
    const std::string height = rtl::FormatFloat("0.000", FThickness) + rtl::LowerCase(IdfWord(IDFParent.FOutputUnits));
    // Lines, arcs and circles close most outline reports, with labels of one width.
    const auto addShapeCounts = [&] {
        log.AddTabbed({"Lines:  ", IntToStr(FNumLines)});
        log.AddTabbed({"Arcs:   ", IntToStr(FNumArcs)});
        log.AddTabbed({"Circles:", IntToStr(FNumCircles)});
    };

    // Both part types share the heading PART and give their own word in the Type field instead.
    // The heading is written before the switch, so a type that reaches default, such as stHEADER,
    // still leaves this one line.
    log.Add(FType == stELECTRICAL || FType == stMECHANICAL ? "PART" : word);
    switch (FType) {
    case stBOARD_OUTLINE:
    case stPANEL_OUTLINE:
        log.AddTabbed({"Name:        ", FName});
        log.AddTabbed({"Owner:       ", owner});
        log.AddTabbed({"Thickness:", rtl::FormatFloat("0.000", FThickness)});
        // The counts are padded to 13 characters for this block, so the 8-character labels of
        // addShapeCounts would not line up.
        log.AddTabbed({"Lines:       ", IntToStr(FNumLines)});
        log.AddTabbed({"Arcs:        ", IntToStr(FNumArcs)});
        log.AddTabbed({"Circles:     ", IntToStr(FNumCircles)});
        break;
    case stOTHER_OUTLINE:
        log.AddTabbed({"Name:   ", FName});
        log.AddTabbed({"Owner:  ", owner});
        log.AddTabbed({"Side:   ", layer});
        addShapeCounts();
        break;
    case stROUTE_OUTLINE:
    case stROUTE_KEEPOUT:
        log.AddTabbed({"Owner:  ", owner});
        log.AddTabbed({"Layer:  ", layer});
        addShapeCounts();
        break;
    case stPLACE_OUTLINE:
    case stPLACE_KEEPOUT:
        log.AddTabbed({"Owner:  ", owner});
        log.AddTabbed({"Side:   ", layer});
        log.AddTabbed({"Height: ", height});
        addShapeCounts();
        break;
    case stVIA_KEEPOUT:
        log.AddTabbed({"Owner:  ", owner});
        addShapeCounts();
        break;
    case stPLACE_REGION:
        log.AddTabbed({"Owner:  ", owner});
        log.AddTabbed({"Side:   ", layer});
        log.AddTabbed({"Group:  ", FName});
        addShapeCounts();
        break;
    case stDRILLED_HOLES: log.AddTabbed({"Drilled holes:   ", IntToStr(FNumDrilledHoles)}); break;
    case stNOTES: log.AddTabbed({"Notes:     ", IntToStr(FNumNotes)}); break;
    case stPLACEMENT: log.AddTabbed({"Parts:     ", IntToStr(FNumPlaceMents)}); break;
    case stELECTRICAL:
    case stMECHANICAL:
        log.AddTabbed({"Name:    ", FName});
        log.AddTabbed({"Part Num:", FPartNumber});
        log.AddTabbed({"Input:   ", IdfWord(FUnits)});
        log.AddTabbed({"Height   ", height});
        log.AddTabbed({"Lines:   ", IntToStr(FNumLines)});
        log.AddTabbed({"Arcs     ", IntToStr(FNumArcs)});
        log.AddTabbed({"Circles: ", IntToStr(FNumCircles)});
        log.AddTabbed({"Loops:   ", IntToStr(FNumLoops)});
        log.AddTabbed({"Type:    ", word});
        // The properties follow the fixed fields, so FProperties must point to a list for both
        // part types.
        log.AddStrings(*FProperties);
        break;
    default: break;  // body elements and STEP models have no report
    }
}
