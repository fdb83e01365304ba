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
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

struct TFilePath {
    std::string Path;       // the full file name
    std::string Directory;  // with its trailing path separator
    std::string FileName;   // without extension
    std::string Extension;  // with its leading point
};

// The parsed sections in the order they were read or added. Sections are shared: a file that takes
// over another file's sections holds the same objects, each freed when its last holder lets go.
using TSectionList = std::vector<TSectionPtr>;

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
    bool fExchangePackageNameAndPartType = false;  // placement lines put the part number first
    TBoardOutlineObjectList fTopAssemblyElements;     // owns its elements
    TBoardOutlineObjectList fBottomAssemblyElements;  // owns its elements
    double FXoffset = 0.0;  // origin offset removed from placements when a placement section is built
    double FYoffset = 0.0;
    TBoardOutlineObjectList FCommandList;  // owning work list for outline-list operations

    // --- Construction (IdfFile.cpp) ---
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
};
