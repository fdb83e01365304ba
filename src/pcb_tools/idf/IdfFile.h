#pragma once
// An IDF board file and its library file: the text of both, the sections parsed from them or built
// for them, the logs of a load and the file names; and the naming rules that tie IDF section kinds,
// layers, hole kinds and plating to the names of sketches, features, attributes and outline lists.
// The naming rules read no file state, so they are static members.
#include <memory>
#include <string>
#include <vector>

#include "geometry/IdfStrUtils.h"
#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineObject.h"
#include "pcb_tools/idf/IdfEnums.h"
#include "pcb_tools/idf/IdfSection.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;
class TIdfPartPlacementObject;
class TIdfPartPlacementObjectList;

struct TFilePath {
    std::string Path;       // the full file name
    std::string Directory;  // with its trailing path separator
    std::string FileName;   // without extension
    std::string Extension;  // with its leading point
};

// The parsed sections in the order they were read or added. Sections are shared: a file that takes
// over another file's sections holds the same objects, each freed when its last holder lets go.
using TSectionList = std::vector<TSectionPtr>;

// The system that is to read exported IDF files; some have limits of their own (CheckIdfData).
enum TEcadDataType : int { dtIDF, dtMENTOREXPEDITION, dtALTIUM, dtPADS, dtORCAD, dtALLEGRO };

class TIdfFile {
public:
    // --- Fields, in their declared order ---
    int FBrdFileVersion = 3;  // IDF version of the board file, 2 or 3
    int FLibFileVersion = 3;
    std::string FSource = "Brenvault IDF";  // source system text written into the headers
    std::string FCreated;                   // date and time text; the construction time
    std::string FBrdCreated;
    std::string FLibCreated;
    std::string FFileVersion = "1.0";  // its first character ends each written header line
    std::string FBrdRelease;
    std::string FLibRelease;
    TSaveDialog FSaveDialog;  // asked by SaveIDFfiles
    TSectionType FFindSectionType = stNONE;
    int FFindSectionIndex = 0;
    std::string FIdfBoardName;   // file-name part of the board header's name
    std::string FIdfBoardUnits;  // units word of the board header
    std::string FIdfLibraryName;
    TFilePath FBoardFile;
    TFilePath FLibFile;
    TSearchStringList FBoardStrings;  // text of the board file
    TSearchStringList FLibStrings;    // text of the library file
    TSearchStringList FSummaryLog;
    TSearchStringList FVerifyLog;
    TSearchStringList FErrorLog;
    TSearchStringList FWarningLog;
    TSearchStringList FStatusLog;
    TSearchStringList FFileExtMap;  // board-to-library extension pairs "brd=lib" and the like
    TSectionList FSectionList;
    TUnitsType FOutputUnits = utMETRE;  // unit into which the reader converts every length
    int FElecPartCount = 0;
    int FMechPartCount = 0;
    int FAltiumBodyCount = 0;
    int FStepModelCount = 0;
    rtl::TDateTime FTimeStart = 0.0;
    rtl::TDateTime FTimeFinish = 0.0;
    rtl::TDateTime FProgressTimeStart = 0.0;
    rtl::TDateTime FProgressTimeFinish = 0.0;
    double FBoardThickness = 0.0;  // from the board or panel outline read, in the output unit
    std::string FDecimalSepStr;    // name of the decimal separator in force while reading
    bool FIgnoreRegionalDecPoint = false;
    int FMissingPlaceRegionNameIndex = 0;  // counter for the names of unnamed place regions
    rtl::TStringList FPackageNameVDesList;
    bool FIsPanelFile = false;
    std::string FPartsOnPCB;          // placements read, as text
    std::string FDrilledHolesInPCB;   // drilled holes read, as text
    std::string FIdfSeparator = " ";
    rtl::TStringList FDebugLog;
    bool FDebugOn = false;
    TOpenDialog FOpenDialog;  // asked by the opening methods; keeps its folder between them
    bool fExchangePackageNameAndPartType = false;  // placement lines put the part number first
    TBoardOutlineObjectList fTopAssemblyElements;     // owns its elements
    TBoardOutlineObjectList fBottomAssemblyElements;  // owns its elements
    double FXoffset = 0.0;  // origin offset removed from placements when a placement section is built
    double FYoffset = 0.0;
    TBoardOutlineObjectList FCommandList;  // owning work list for outline-list operations

    // --- Construction (IdfFile.cpp) ---
    // One constructor serves both uses: the naming rules are static and need no object at all.
    TIdfFile();
    TIdfFile(const TIdfFile&) = delete;
    TIdfFile& operator=(const TIdfFile&) = delete;
    virtual ~TIdfFile() = default;

    // --- Section kinds and their names (IdfFileSectionNames.cpp) ---
    // The display name: the seven outline kinds in mixed case ("Place_Outline"), the others in upper
    // case; stALTIUMBODYELEMENT has none.
    static std::string SectionNameFromSectionType(TSectionType aSectionType);
    static std::string SectionNameFromType(const TSection& aSection);
    // The outline kind whose display name equals the text, any case; else stNONE.
    static TSectionType SectionTypeFromName(const std::string& SectionName);
    // The first outline kind whose key ("PlaceOutline" ...) the text contains, any case.
    static TSectionType MiscSectionTypeFromName(const std::string& aSectionName);
    static TSectionType SectionTypeFromSePcbToolsAttributeValue(const std::string& aAttributeValue);
    // A display name contained in the text, any case, else the PCB Tools keys.
    static TSectionType SectionTypeFromAttributeValue(const std::string& aAttributeValue);
    // Route and place keepouts and outlines, and via keepouts, named by their words in a sketch name.
    static TSectionType SectionTypeFromSketchName(const std::string& aSketchName);
    static bool IdfOutlineTest(const std::string& OutlineName);
    // Defined for the six kinds that have an outline kind; otBoardOutline and stNONE outside them.
    static TOutlineType SectionTypeToShapeType(TSectionType aSectionType);
    static TSectionType ShapeTypeToSectionType(TOutlineType aShapeType);
    static std::string FeatureDetailFromSectionAndLayer(TSectionType aSectionType, TLayerType aLayerType);

    // --- Layers (IdfFileSectionNames.cpp) ---
    // "None", "Top", "Bottom", "Both", "Inner", "All".
    static std::string LayerTypeStringFromLayerType(TLayerType aLayerType);
    // The same, empty for ltNONE.
    static std::string LayerNameFromLayerType(TLayerType LayerType);
    // TOP, BOTTOM, BOTH, INNER (not for version 2) and ALL, any case; anything else is the top layer.
    static TLayerType LayerTypeFromLayerStr(const std::string& aLayerStr, int aIdfVersion);
    static TLayerType SectionLayerTypeFromSketchNameAndLayer(const std::string& aSketchName, bool aTop);
    static TLayerType TopOrBottomLayerFromBoolean(bool aTop);
    static bool TopOrBottomLayerToBoolean(TLayerType aLayer);  // false only for ltBOTTOM

    // --- Holes and plating (IdfFileHoleNames.cpp) ---
    static bool TranslatePlatingStyleToBoolean(TPlatingStyle PlatingStyle);  // true only for psPTH
    static TPlatingStyle PlatingStyleFromBoolean(bool aPlated);
    // Hole kind of an IDF hole record to that of an outline element, and back.
    static TIdfHoleType IdfHoleTypeFromHoleType(THoleType aHoleType);
    static THoleType HoleTypeFromIdfHoleType(TIdfHoleType aHoleType);
    // "PthMtgCutAttribute" and the like; empty for psNONE.
    static std::string BuildIdfHoleAttributeName(TPlatingStyle aPlatingStyle, THoleType aHoleType);
    // The inverse, whole names, case-sensitive; a name not built by it leaves both outputs alone.
    static void HoleSectionDataFromAttributeField(const std::string& AttributeName, THoleType& HoleType,
                                                  TPlatingStyle& PlatingStyle);
    // "PlatedPin Hole", "Non PlatedVia Hole", "Mounting Hole" (no plating word for psNONE).
    static std::string DrilledHoleFeatureDetail(TIdfHoleType aHoleType, TPlatingStyle aPlatingStyle);
    // The name of an outline list of drilled holes: "PlatedPinHoles", "NonPlatedToolHoles",
    // "ViaHoles" for plated vias.
    static std::string DrilledHoleListName(TPlatingStyle aPlatingStyle, THoleType aHoleType);
    // Reads a feature detail text or a hole list name back; true when a hole kind was found.
    static bool DrilledHoleDataFromName(const std::string& aDrilledHoleFeatureName, THoleType& HoleType,
                                        TPlatingStyle& PlatingStyle);
    // Appends the sketch names of the drilled-hole sketches.
    static void PopulateDrilledHolesSketchList(rtl::TStringList& SketchList);
    // Makes a circle or hole element a hole of the given kind (plated unless psNPTH); other elements
    // are left alone.
    static void AssignHoleData(TOutlineObject& aObj, THoleType aHoleType, TPlatingStyle aPlatingStyle);

    // --- Misc outline and PCB feature names (IdfFileMiscNames.cpp) ---
    // The name PCB Tools gives a feature it tags as a misc outline: prefix (a setting per kind,
    // aTypeIndex 0 PlaceOutline ... 6 OtherOutline), "_", the first free index (a place region: the
    // component group asked for), "_", the layer word of the extent aZl..aZh. FeatureIndex is 1 plus
    // the existing names holding the prefix. PlaceRegionName is not changed.
    static std::string BuildPcbToolsMiscOutlineFeatureName(const std::string& aFeatureName, int aTypeIndex,
                                                           TGetInfoFromRegistry& aReg,
                                                           const rtl::TStringList& aFeatureNames,
                                                           const rtl::TStringList& aPlaceRegionNames, double aZl,
                                                           double aZh, int& FeatureIndex,
                                                           std::string& PlaceRegionName, bool aTestMode);
    // The component group of a place region: asked for (the default when left empty or cancelled), and
    // asked again when already in aList and the user wants to; empty when the user does not.
    static std::string GetPlaceRegionName(const std::string& aFeatureName, const std::string& aDefaultRegionName,
                                          const rtl::TStringList& aList, bool aTestMode);
    // The text between the first "_" and the next one.
    static std::string PlaceRegionComponentGroupNameFromFeatureName(const std::string& aFeatureName);
    // "RouteKeepout_2_Bottom_", "OtherOutline_Fixture_Top_", a place region's own name.
    static std::string BuildIdfMiscOutlineSectionFeatureNameWithIndex(const TSection& Section, int Index);
    // "BOARD_OUTLINE", "OTHER_OUTLINE_Fixture_Top_", "ROUTE_KEEPOUT__Bottom|2"; empty from place
    // regions on.
    static std::string BuildGenericIdfSectionAttributeNameWithIndex(const TSection& Section, int Index);
    // "TopPadsBoss" and the like for the PCB feature bodies; other names unchanged.
    static std::string BuildSpecialPcbFeatureAttributeName(const std::string& aFeatureName, bool aTop);
    // The name holds either side's name, any case, and no "ERROR".
    static bool PcbFeatureNameTest(const std::string& aGeometryName, const std::string& aTopName,
                                   const std::string& aBottomName);
    static bool SilkScreenTest(const std::string& aGeometryName);  // overlay or silk screen, no "TEXT"
    static bool SilkScreenTextTest(const std::string& aGeometryName);
    static bool PlanarPcbTest(const std::string& aGeometryName);
    // An other-outline name that stands for a PCB feature (pads, vias, tracks, copper, ...).
    static bool IsPcbFeatureOtherOutlineSectionName(const std::string& aSectionName);
    static bool IsPcbFeatureOtherOutlineSection(const TSection& aSection);
    // An other outline named exactly TOPPADS, VIAS, TOPOVERLAY ... any case.
    static bool IsSpecialOtherOutlineSection(const TSection& Section);
    static bool IsSpecialOtherOutlineSectionFromName(const std::string& Name);
    // Kind, name and layer of a misc outline or board outline feature (a sketch name loses its last
    // seven characters first); stNONE, ltNONE and an empty name for any other name.
    static void SectionInfoFromFeatureName(const std::string& ElementName, TSectionType& SectionType,
                                           std::string& Name, TLayerType& Layer);
    // The attribute names carry nothing the generic reader does not find: SectionType stays as given.
    static void DecodeSectionDataFromAttributeName(const std::string& AttributeName, TSectionType& SectionType);

    // --- Outline lists to sections (IdfFileOutlineSections.cpp) ---
    // Appends the records of the list's loops: every element labelled k goes into loop k, in list
    // order, loops in ascending label order; elements of a negative label belong to no loop.
    static void OutlineObjectListToSection(TSection& Section, const TBoardOutlineObjectList& OutlineList);
    // A new section with the list's records, appended; an other outline that is no PCB feature and a
    // place region are named by the text before the first "_". The result is its index, -1 (with an
    // error line) when it could not be made.
    int AddOutlineSectionFromOutlineObjectList(const std::string& SectionName, TSectionType SectionType,
                                               TLayerType LayerType, const TBoardOutlineObjectList& List,
                                               double Thickness, TUnitsType Units);
    // Moves aList itself by (-FXoffset, -FYoffset) first; thickness from its body height.
    int AddSectionWithOffsetFromOutlineObjectList(const std::string& aSectionName, TSectionType aSectionType,
                                                  TLayerType aLayerType, TBoardOutlineObjectList& aList,
                                                  TUnitsType aUnits);
    // One section per list; true when every list gave one.
    bool AddMultipleSectionsWithOffsetFromOutlineObjectLists(const std::string& aSectionName,
                                                             TSectionType aSectionType, TLayerType aLayerType,
                                                             const TOutlineLists& aLists, TUnitsType aUnits);
    // Each list closed into a shape, then all moved (emptying aLists) into one list, one loop per list;
    // kind and layer from the joined list.
    void AddMultipleSectionsWithOffsetFromLists(TOutlineLists& aLists, TUnitsType aUnits, int aIdfVersion);
    // A route or place outline or keepout becomes one section per loop, a place region one section;
    // other kinds add nothing.
    void AddMiscSectionToIdf(TBoardOutlineObjectList& aList, int aIdfVersion);
    // One section per loop, each loop as loop 0; the index of the last section added, -1 for none.
    int AddMultipleOutlineSectionsFromOutlineObjectList(const std::string& SectionName, TSectionType SectionType,
                                                        TLayerType LayerType, const TBoardOutlineObjectList& List,
                                                        double Thickness, TUnitsType Units);
    // An other-outline section in metres; a bottom list has its own arcs reversed first.
    int PcbFeatureListToIdf(TBoardOutlineObjectList& aList);
    // A new section with FPartNumber = Comment; a notes section takes its notes from the list's texts
    // (AddTextToNotesSectionFromList, which grows the list), any other kind its loops.
    int CreateSectionFromOutlineList(TSectionType SectionType, const std::string& GeometryName, TUnitsType Units,
                                     TBoardOutlineObjectList& Outline, double Thickness, TLayerType Layer,
                                     const std::string& Comment);
    int CreateSectionFromOutlineListExt(TSectionType aSectionType, TUnitsType aUnits, TLayerType aLayer,
                                        TBoardOutlineObjectList& aList);
    // As CreateSectionFromOutlineList with the names cut as for AddOutlineSectionFromOutlineObjectList,
    // and the thickness and Outline itself scaled from Units into the output units; the section's unit
    // stays Units. Section receives the new section.
    int AddGeometrySection(TSectionPtr& Section, TSectionType SectionType, const std::string& GeometryName,
                           TUnitsType Units, TBoardOutlineObjectList& Outline, double Thickness, TLayerType Layer,
                           const std::string& Comment);
    // The factor from Units to aOutputUnits that AddGeometrySection applies.
    static double GeometryUnitFactor(TUnitsType Units, TUnitsType aOutputUnits);
    // For a notes section: a text of the section's name at (0, 0) goes to the front of aList, then
    // every element becomes a note at its centre, as long as its width times its characters.
    static void AddTextToNotesSectionFromList(TSection& aSection, TBoardOutlineObjectList& aList);

    // --- The system's own NOTES blocks (IdfFileNotesBlocks.cpp) ---
    // A block is a notes section whose first note is its identifier ("SketchText", "Variant_Data",
    // "Pdm_Data", "Color_Data") and whose further notes are its data lines.
    // For a notes section and a non-empty list: the name is cleared and each line becomes a note
    // holding only its text. False, and nothing changed, otherwise.
    static bool AddStringListLinesToCommentInNotesSection(TSection& Section, const rtl::TStringList& aList);
    // A new unnamed notes section: aId, then the lines; the result is its index.
    int CreateNotesSectionFromStringList(const std::string& aId, const rtl::TStringList& aList);
    // One note per line, line i at (aXbl, aYbl + i * (aTextHeight + aTextSpacing)), height and length
    // 0, in a notes section named and headed aSectionId; nothing for an empty list.
    void NotesSectionFromStringList(const std::string& aSectionId, double aXbl, double aYbl, double aTextHeight,
                                    double aTextSpacing, const rtl::TStringList& aNotesList);
    // The text elements of both lists as "SketchText" entries "text|RefDes|font|rotation|layer|
    // justification" (a text without font is given "Arial"). The identifier is always "SketchText".
    void AddSketchTextDataToIdfExt(const std::string& aId, TBoardOutlineObjectList& aTopObjectList,
                                   TBoardOutlineObjectList& aBotObjectList);
    // The first group whose first list's name holds "TOP" and the first holding "BOTTOM", any case,
    // each joined into one list, become a SketchText block when either has an element.
    void AddAltiumSketchTextDataToIdfFromLists(const std::string& aId, const TBoardOutlineObjectList::TGroupSet& aLists);
    // The first note's text of a notes section with notes; empty otherwise.
    static std::string GetIdFromNotesSection(const TSection& aSection);
    static bool IsSketchTextNotesSection(const TSection& aSection);  // identifier exactly "SketchText"
    bool TestForSketchTextNotesSection() const;
    // A SketchText entry of five fields or more whose second is "RefDes" (any case) fills the outputs
    // and gives true; anything else leaves them alone. A rotation that is no number ("." or "," as
    // decimal separator) becomes 0 with an error line.
    bool DecodeRefDesData(const std::string& DataStr, std::string& Des, std::string& FontName, double& Rotation,
                          bool& Top, std::string& Justificationstr);
    // The entries of one side in the file's first SketchText block, as text elements.
    void GetRefDesTextFromNotes(bool Top, TBoardOutlineObjectList& RefDesText);
    // The same from the first notes section only, when it is the SketchText block; each text also
    // holds its note's length as radius. True when a text was added.
    bool SketchTextFromNotesSection(bool aTop, TBoardOutlineObjectList& List);
    // The data lines of the first notes block whose identifier holds aId (any case), appended; the
    // search ends at the first notes section without notes. True when List holds a line.
    bool ListFromNotesSection(const std::string& aId, rtl::TStringList& List);
    bool LoadAltiumVariantDataFromIdf(rtl::TStringList& Variants);
    bool ColourDataToList(rtl::TStringList& ColourDataList);
    // The "Pdm_Data" lines, each without the text after its last "|", fields holding a blank, a
    // control character or a double quote quoted.
    void PdmDataToList(rtl::TStringList& PdmDataList);
    static std::string PdmDataLine(const std::string& aLine);

    // --- Sections to outline lists (IdfFileSectionReading.cpp) ---
    // Appends the section's lines, arcs, circles and holes (lengths times Factor) with the section's
    // properties; true when List then holds an element.
    static bool SectionToOutlineList(const TSection& Section, TBoardOutlineObjectList& List, double Factor);
    // The section's geometry split into closed shapes appended to Lists.
    static bool SectionToLists(const TSection& aSection, double aTol, TOutlineLists& Lists);
    bool IdfBoardOutlineToList(TBoardOutlineObjectList& aList, bool aIsPanelFile);
    void GetBoardOutlineOrPanelToList(TBoardOutlineObjectList& aList);
    // The board (or panel) outline as closed shapes appended to aLists, the outline itself first.
    bool GetBoardOutlineorPanelData(TOutlineLists& aLists);
    bool BoardOutlineOrPanelToList(TBoardOutlineObjectList& aList);
    // Each shape after the outline, named "CutOut_" and its index in Lists, logged to the verify log.
    void CutOutsToLists(TOutlineLists& Lists);
    void CutOutsToList(TBoardOutlineObjectList& List);
    void OutlineListToVerifyLog(const TBoardOutlineObjectList& aList);
    // Every section of the kind (other outlines that are no PCB feature), named aName "_" 1, 2 ...
    // in each call; place regions keep their own names.
    void MiscOutlinesToOutlineList(TOutlineLists& Lists, TSectionType aTargetSectionType, const std::string& aName);
    // The PCB feature other outlines, then "TopNotesText" and "BottomNotesText" when not empty.
    void PcbFeatureOtherOutlinesToOutlineList(TOutlineLists& Lists);
    // Electrical, then mechanical entries, named by package, the height as body height.
    void GetElecAndMechOutlines(TOutlineLists& List);
    // The file's own section objects, shared.
    void RoutOutlinesToList(TSectionList& List);
    void RoutKeepoutsToList(TSectionList& List);
    // The first other outline of that name (any case) as IDF 3.0 text with 2 decimals in aUnits.
    void OtherOutlineSectionToList(const std::string& aGeometryName, TUnitsType aUnits, rtl::TStringList& List);
    // Route outlines to place regions as feature lists: "RouteKeepout_2_Bottom", attribute
    // "ROUTE_KEEPOUT__Bottom|2", side, extrusion and default heights.
    void GetMiscFeatureOutlineLists(TOutlineLists& OutlineLists);
    // Moves the lists named for that kind (the same objects) from aLists to TargetLists.
    static void GetMiscOutlinesFromListByType(TSectionType aSectionType, TOutlineLists& aLists,
                                              TOutlineLists& TargetLists);
    static void PopulateMiscOutlineTreeViewStringListsByType(TSectionType aIdfSectionType,
                                                             const rtl::TStringList& aAllMiscOutlineNames,
                                                             rtl::TStringList& TargetList);

    // --- Misc outlines with their openings as sections (IdfFileMiscVoids.cpp) ---
    // Lengths are metres. Every list made here is a working copy; the caller's lists are not changed.
    // Sections ordered by layer (Top, Bottom, Both, Inner, All), then kind (route outline, place
    // outline, route, via and place keepout, place region), each with its outer boundary as loop 0
    // and the shapes overlapping it as further loops, unnamed.
    void MiscOutlineSectionsToIdfWithVoidHandling(const TOutlineLists& aLists, int aIdfVersion);
    // Copies of the lists by layer name, exactly "Top" ... "All"; a list on any other layer is left
    // out with a warning line.
    void GroupMiscOutlineListsByLayer(const TOutlineLists& aLists, TBoardOutlineObjectList::TGroupSet& GroupedLists);
    // Copies of the lists by the section kind of their outline kind; other kinds are left out.
    static void GroupMiscOutlineListsByType(const TOutlineLists& aLists,
                                            TBoardOutlineObjectList::TGroupSet& GroupedLists);
    // The lists' shapes in one pool; the first remaining shape gathers every remaining shape that
    // overlaps it, as one list named and as high as that first shape. True when a list was added.
    static bool FindAndAddVoidsToMiscIdfOutlines(const TOutlineLists& Lists, TOutlineLists& OutlineLists);
    // One section per gathered list, the largest shape as loop 0. A run that does not close is left
    // out with an error line. True when a section was added.
    bool HandleMiscOutlineShapesAndSendToIdf(const TOutlineLists& aGroupedLists, int aIdfVersion);

    // --- Drilled holes to hole lists (IdfFileDrilledHoleLists.cpp) ---
    // The first drilled-holes section's holes, one list per kind and plating (pins, vias, mounting,
    // tooling, other holes; plated before non-plated), each appended when it holds a hole.
    void DrilledHolesToLists(TOutlineLists& Lists);
    void DrilledHolesToListsByHoleTypeAndPlatingStyle(const TSection& aSection, THoleType aHoleType,
                                                      TPlatingStyle aPlatingStyle, TOutlineLists& Lists);
    // The holes of that kind and plating (htNONE in the file reads as other holes), optionally only
    // those passing the size filter, as loops of List; named "PlatedPinHoles" and the like, with the
    // hole-cut attribute name. Overlapping holes (any two) are merged into their outlines, with a
    // warning line; failures add error lines and leave the holes as they are.
    void DrilledHolesSectionToOutlineList(const TSection& aSection, THoleType aHoleType, TPlatingStyle aPlatingStyle,
                                          bool aHoleFilterIsActive, bool aIsGreaterThan,
                                          double aHoleFilterValueInMeters, TBoardOutlineObjectList& List);
    // A copy of the first list whose name reads as that kind and plating; later lists are not looked at.
    static void DrilledHolesFromListsByHoleTypeAndPlatingStyle(THoleType aHoleType, TPlatingStyle aPlatingStyle,
                                                               const TOutlineLists& aLists,
                                                               TBoardOutlineObjectList& Holes);
    // The first circle of every shape after the first, as a hole of that kind and plating.
    static void AddDrilledHoleCirclesToList(const TOutlineLists& aShapes, TIdfHoleType aHoleType,
                                            TPlatingStyle PlatingStyle, TBoardOutlineObjectList& List);

    // --- Writing the board text (IdfFileBoardWriter.cpp) ---
    // IDFVersion is 2 or 3; lengths are converted from each section's unit to SaveUnits (utMM or
    // utTHOU for a valid file) and written with FloatPrecision decimals; angles are degrees. A word
    // field whose value has no word gets the reader's default, so no field is ever left empty.
    // Clears FBoardStrings, writes both texts and appends their lines to the two lists.
    void SaveIdfToLists(int IDFVersion, TUnitsType SaveUnits, int FloatPrecision, rtl::TStringList& BrdList,
                        rtl::TStringList& LibList);
    // The header, the first board or panel outline, the first drilled holes, the other outline kinds
    // and notes in list order, the first placement.
    void WriteBoardFileDataExt(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // The older writer: every section in list order, always "BOARD_FILE", place regions of three
    // records or more, placement lines in their older form.
    void WriteBoardFileData(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // Leaves a copy of the header in FLibStrings until the library text is written.
    void WriteBoardHeader(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // Nothing for a section of fewer than two records.
    void WriteOutlines(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    void WriteDrilledHoles(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // Stores its defaults in the records: an unset side becomes TOP, an unset status PLACED, an empty
    // part number "Unknown".
    void WritePlacement(TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // Version 3 only.
    void WriteNotes(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // One point record per line: loop label, X, Y and the included angle (0 for a line, 360 for a
    // circle, the signed sweep from the previous point for an arc; 0 for an arc with no point before).
    void AddSectionData(const TSection& ThisSection, TSearchStringList& TargetStrings, int FloatPrecision,
                        TUnitsType SourceUnits, TUnitsType SaveUnits);

    // --- Writing the library text (IdfFileLibraryWriter.cpp) ---
    // A library header for every header section, and the electrical, mechanical, body and STEP model
    // entries in list order.
    void WriteLibraryFileData(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // The same, with a body entry's heading ending after its height.
    void WriteLibraryFileDataExt(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    void WriteLibraryHeader(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // An electrical, mechanical or body entry of at least two records; a body's heading carries its
    // offset, colour and cylinder or sphere text.
    void WriteLibraryEntrySection(const TSection& Section, int FloatPrecision, TUnitsType SaveUnits);
    void WriteLibElecOrMechSection(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    void WriteAltiumBodiesSection(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);
    // The heading and the six placement values; the STEP lines read with it are not written.
    void WriteStepModelSection(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits);

    // --- Header lines of the built-in sample, and the date stamp (IdfFileHeaderLines.cpp) ---
    // "yyyy/mm/dd.hh:nn:ss" of the IDF clock's time.
    static std::string IdfDateStamp();
    // Inserts the four board header lines at the top of the list, fields joined by the separator.
    static void WriteIdfBoardHeader(rtl::TStringList& aList, const std::string& aBoardName, const std::string& aUnits,
                                    const std::string& aSource, int aVersion, char aSeparator);
    // Inserts the three library header lines at the top of the list.
    static void WriteIdfLibraryHeader(rtl::TStringList& aList, const std::string& aSource, int aVersion,
                                      char aSeparator);
    // In double quotes when the text holds a blank.
    static std::string QuoteIfBlank(const std::string& aText);

    // --- Reading (IdfFileReader.cpp; the section scan in IdfFileSectionScanner.cpp) ---
    // Reads both texts from FBoardFile and FLibFile (the library unless it is ignored and its path is
    // empty), then preformats and loads them. A file that cannot be read raises rtl::EInOutError.
    bool LoadFiles(bool aIgnoreLibFile);
    // The same over copies of the two lists, the library not ignored.
    bool LoadFiles(const rtl::TStringList& BrdLst, const rtl::TStringList& LibLst);
    // Normalises both texts to comma-separated quoted fields, drops "#" comments and tests the file
    // types; false when a text is rejected or the board text is empty.
    bool PreFormatIdfData(bool aIgnoreLibFile);
    // Scans the board text, then the library text, and completes the summary and verify logs. A load
    // appends: nothing is cleared first. False, with an error line, when the scan could not go on.
    bool LoadIdfData();
    // Appends the sections of one preformatted text. Raises when a section has no end keyword or a
    // header line is too short; an error inside one section loses that section alone.
    void LoadSections(TSearchStringList& DataStrings);
    // Names the user's decimal separator in FDecimalSepStr. The process-wide settings are never
    // changed: numbers in IDF text are read with "." or "," whatever the user's separator.
    void SetDecimalSep();
    void ReportErrors(const std::string& aErrorDetail);
    // "Exception : " comment " | " detail.
    void ReportException(const std::string& aComment, const std::string& aErrorDetail);
    // "Library file : ELECTRICAL | Package Name: R0805".
    static std::string LibraryEntryCaption(TSectionType aSectionType, const std::string& aName);

    // --- The section list (IdfFileSectionList.cpp) ---
    // A new section (TSection::CreateNew) of that kind, name and unit, appended; Section receives it.
    // The result is its index.
    int AddSection(TSectionPtr& Section, TSectionType SectionType, const std::string& GeometryName, TUnitsType Units);
    int AddHeader(const std::string& aGeometryName, TUnitsType aUnits);
    void CreateHeader(const std::string& IdfBoardName, TUnitsType Units);
    // The find state (kind and index) is shared by every caller; an empty pointer when no further
    // section of the kind is listed.
    TSectionPtr FindFirstSection(TSectionType SectionType);
    TSectionPtr FindNextSection();
    int SectionCount(TSectionType SectionType) const;
    // Drop sections from the list; a section another file also holds lives on there.
    void ClearAllSections();
    void DeleteSectionByType(TSectionType aSectionType);
    // Appends the other file's section objects (shared, not copied) and takes its board file path.
    void AssignFromIdfFile(const TIdfFile& Idffile);
    void ClearAllLogs();
    // The thickness of the first board outline, when there is one; leaves the find state changed.
    void UpdateBoardThickness();

    // --- STEP model sections and placement sections (IdfFileSectionBuilders.cpp) ---
    // A STEP model section with an empty part number; the list is not used (STEP lines are added
    // with AddStepModelDataToSection). The result is its index.
    int AddStepModelSection(const std::string& SectionName, TLayerType LayerType, const rtl::TStringList& List,
                            double Thickness, TUnitsType Units);
    // One STEP line record per line, for a STEP model section only.
    static void AddStepModelDataToSection(TSection& Section, const rtl::TStringList& List);
    static void StepSectiontoPlacementObject(const TSection& Section, TIdfPartPlacementObject& PlaceObj);
    static void StepSectiontoStepList(const TSection& Section, rtl::TStringList& List);
    // The placement rotation as IDF has it: a bottom part turns by 180; 360 becomes 0.
    static double GetIdfAngle(bool aTop, double aAngle);
    // A placement section named "Unknown" from the list, whose rotations are IDF rotations or PCB
    // rotations. Each call first moves every record of the list by (-FXoffset, -FYoffset), and the
    // records stay moved.
    void CreatePlacementSectionFromIdfPartPlacementList(TIdfPartPlacementObjectList& aPlaceList, TUnitsType aUnits);
    void CreatePlacementSectionFromAltiumPartPlacementList(TIdfPartPlacementObjectList& aPlaceList,
                                                           TUnitsType aUnits);
    void AddPlacementSectionFromPlaceList(TIdfPartPlacementObjectList& aPlaceList, TUnitsType aUnits,
                                          bool aPcbRotations);

    // --- Texts, the summary and showing the files (IdfFileTexts.cpp) ---
    // "Board File", "Panel File", "Library File"; empty for ftNONE.
    static std::string IdfFileTypeToStr(TFileType FileType);
    // "mm", "thou", "tnm", "inch", "metre", "cm"; empty for utNONE.
    static std::string UnitsToStr(TUnitsType aUnits);
    // The unit whose text equals the argument, any case; utNONE when none does.
    static TUnitsType StrToUnits(const std::string& aUnitStr);
    // Name: the text before the first Delim (all of it without one); else the text after it.
    static std::string GetNameValueData(const std::string& NameValueStr, const std::string& Delim, bool Name);
    // "PlatedPinHoles", "NonPlatedViaHoles", "NonePlatedMountingHoles"; a plated via is "ViaHoles".
    static std::string BuildHoleId(THoleType HoleType, TPlatingStyle PlatingStyle);
    // Rebuilds the summary log from the file's fields.
    void CreateIdfSummary();
    // The older writers' texts (version 3, three decimals), shown with the clipboard offer.
    void ShowBoardFile();
    void ShowLibraryFile();
    void LoadLists(TUnitsType Units);
    // Per notes section with records, in list order, a list of its note texts.
    void NotesToList(std::vector<std::shared_ptr<rtl::TStringList>>& aList) const;

    // --- Opening (IdfFileOpening.cpp) ---
    // Asks for the board file, starting in DefaultPath's folder, and for the library file when the
    // board has placements and its partner is not beside it. False when a dialog is cancelled; a
    // library left unchosen reads nothing. A board file that cannot be read raises rtl::EInOutError.
    bool OpenIdfFiles(const std::string& DefaultPath);
    // The same for a named board file (its extension found by IdfBoardFileExists); only a missing
    // library file is asked for. False when no board file of that name exists.
    bool OpenIDFfilesNoDialogue(const std::string& aIdfBrdFile);
    // Tries the name without its extension with ".emn", ".brd", ".bdf" and ".idb"; the first file
    // that exists sets FBoardFile.Extension.
    bool IdfBoardFileExists(const std::string& aIdfBoardFileName);
    // ".emp" for ".emn", ".ldf" for ".bdf", ".idl" for ".idb", any case; ".brd" pairs with ".lib" when
    // FLibFile's folder and name with ".lib" exist, else ".pro". Empty for any other extension.
    std::string GetLibraryFileExtFromBoardFileExt(const std::string& aBrdFileExt) const;
    // The library extension (with its point) of the first extension pair whose board extension is
    // the path's and whose library file exists beside it; empty when none does.
    std::string GetLibFileExtension(const std::string& BoardPath) const;
    // Whether the board file, read alone into a file object of its own, has a placement section.
    bool CheckForPlacementSection() const;
    static std::string SetBoardFileBrowseExt();
    static std::string SetLibFileBrowseExt();
    // Every non-empty argument replaces its part of the file name; empty ones leave theirs alone.
    void SetBoardFileFields(const std::string& Path, const std::string& Dir, const std::string& Name,
                            const std::string& ext);
    void SetLibraryFileFields(const std::string& Path, const std::string& Dir, const std::string& Name,
                              const std::string& ext);

    // --- Saving (IdfFileSaving.cpp) ---
    // Writes both texts (SaveIdfToLists) as DefaultPath's name with BrdExt and LibExt, UTF-8 with
    // CR LF. The save dialog is asked when DefaultPath has no file name, its folder is missing and
    // cannot be created, or PromptOnOverwrite is set and the file exists; cancelled, nothing is
    // written and the result is false. DefaultPath becomes the board file's name. Both files go to
    // temporary names first and replace the earlier pair only when both were written; a file that
    // cannot be written raises rtl::EInOutError and leaves the earlier pair as it was.
    bool SaveIDFfiles(int IDFVersion, TUnitsType SaveUnits, int FloatPrecision, std::string& DefaultPath,
                      const std::string& BrdExt, const std::string& LibExt, bool PromptOnOverwrite);

    // --- Checks, timing and the built-in sample (IdfFileChecks.cpp, IdfFileSample.cpp) ---
    // Writes both texts into this file's text lists and reads them into a fresh file object; true when
    // that read leaves no error and no warning line, else its lines are added to this file's logs.
    bool ValidateIdfData(int aIdfVersion, int aFloatPrecision, TUnitsType aSaveUnits);
    // The checks of the reading system; false without a check for a system that has none.
    bool CheckIdfData(TEcadDataType aTargetIdfImporter);
    // One route outline and one place outline at most, each excess with a warning.
    bool MentorExpeditionChecks();
    void SetTime(bool Start);
    void SetProgressTime(bool Start);
    // "Time elapsed : h:m:s" between the two SetTime calls, milliseconds dropped.
    std::string ElapsedTime() const;
    // "h:m:s" between the two SetProgressTime calls.
    std::string ProgressElapsedTime() const;
    // Appends the built-in sample: a board in millimetres with an outline and a cut-out, seven
    // drilled holes of every kind, a route outline, three place outlines, two route keepouts, a via
    // keepout, two place keepouts and two placements, and a library with the two parts' electrical
    // outlines.
    void CreateIDFDataForNewECAD(rtl::TStringList& brd, rtl::TStringList& lib, const std::string& BoardName);
    // Appends the sample "TestIdf" to both texts; true when both then hold lines.
    bool LoadInternalStringListsWithTestData();
    // The sample texts, preformatted and read.
    bool PopulateIdfWithTestData();

private:
    // Opening after the board file is known: the board alone when it has no placements, else with
    // its library, asked for when it is not beside the board.
    bool openWithLibrary(const std::string& aDialogFolder, bool aByName);
    // The two halves of PreFormatIdfData: the board text, then the library text.
    bool preformatBoard();
    bool preformatLibrary();
    // Whether the preformatted board text opens a placement section.
    bool boardTextHasPlacement();
    void writeBoardHeaderLines(const TSection& Section, int IDFVersion, TUnitsType SaveUnits, bool aPanelWord);
    void writeOutlineSection(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits,
                             int aMinimumRecords);
    void writePlacementSection(TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits,
                               bool aOlderForm);
    void writeLibraryEntry(const TSection& Section, int FloatPrecision, TUnitsType SaveUnits, bool aBodyData);
};
