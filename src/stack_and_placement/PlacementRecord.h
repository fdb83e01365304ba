#pragma once
// The record of one placed component: who it is, where it sits, which SolidWorks part stands for it,
// what it looks like and what the last comparison of two placement lists decided for it. The PCB side
// and the SolidWorks side derive their own records from it.
//
// Lengths are in the unit of the list that holds the record (host internal units until the owner
// scales the list); angles are degrees.
//
// Sub-objects. A record made by a constructor owns its outline lists, designator lists, body lists,
// STEP text, assembly data and designator text element; a record made by CreateFromObject holds none
// of them (the pointers are empty) and every operation passes an absent one over. Owned lists hold
// copies of their own: copying a record never shares a sub-object with the source.
#include <cstdint>
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "rtl/Colors.h"
#include "rtl/StringList.h"

class TIdfPartPlacementObjectList;

// The finding of a comparison with another list.
enum TCompareStatus : int {
    csNONE,
    csMOVEDINOTHERLIST,
    csMISSINGFROMTHISLIST,
    csMISSINGFROMOTHERLIST,
    csCHANGEDINOTHERLIST
};

// The program that produced a STEP model text.
enum TStepModelSource : int { ssUNKNOWN, ssALTIUM, ssPADS, ssOPENCASCADE, ssEWDRAW };

class TIdfPartPlacementObject {
public:
    // What a comparison of two placement lists decided for the component. Distinct from the model
    // builder's update action of the same name; uaMOVEDINASSEMBLY and uaMOVEDINPCB are set by nothing.
    enum TUpdateAction : int {
        uaNONE,
        uaMOVE,
        uaPLACE,
        uaDELETE,
        uaCHANGEPART,
        uaMOVEDINASSEMBLY,
        uaMOVEDINPCB,
        uaCHANGESIDE
    };

    // --- Fields, in their declared order (the designator is reached through Des and SetDes) ---
    std::string FPackageName;
    std::string FComment;  // the part number; comparisons append their notes to it
    std::string FDisplayName;
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
    double FRotation = 0.0;
    double FHeight = 0.0;
    bool FTop = true;
    std::string FPartFolder;
    std::string FPartName;  // without extension
    std::string FPartExt;
    std::string FPartConfig;
    std::string FPdmKey;
    std::string FAttributeName;
    std::string FActualPart;  // full path of the part file found or created
    bool FAutoPart = false;
    bool FIsElectrical = true;
    int FPlaceSectionIndex = 0;
    double FIdfOffset = 0.0;  // mounting offset: the seat's height above the board surface
    TBoardOutlineObjectListPtr FOutlineList;
    TUpdateAction FUpdateAction = uaNONE;
    TCompareStatus FCompareStatus = csNONE;
    std::string fFootprint;
    int fSubAssyIndex = 0;
    std::string fSchParams;  // "first|name=value|name=value"
    std::string fStepFileName;
    double fStepOriginOffsetX = 0.0;
    double fStepOriginOffsetY = 0.0;
    rtl::TColor fPartColour = 0;
    std::string fUniqueId;
    std::string fBomData;
    std::shared_ptr<rtl::TStringList> fDesListByComment;
    std::shared_ptr<rtl::TStringList> fDesListByFootprint;
    std::shared_ptr<rtl::TStringList> fDesListByParameter;
    bool FIsOffset = false;
    double FXOffset = 0.0;  // STEP model offsets and rotations (degrees)
    double FYOffset = 0.0;
    double FZOffset = 0.0;
    double FXRot = 0.0;
    double FYRot = 0.0;
    double FZRot = 0.0;
    std::shared_ptr<TOutlineLists> fBodies;
    TBoardOutlineObjectListPtr fSilkScreen;
    TBoardOutlineObjectListPtr fSilkScreenBottom;
    // Names, each with a TBoardOutlineObjectListPtr attached; filled by nothing in this system.
    std::shared_ptr<rtl::TStringList> fAssemblyData;
    std::shared_ptr<rtl::TStringList> fStepModel;
    TStepModelSource fStepModelSource = ssUNKNOWN;
    std::string fBoardRegion;
    bool fHasCoordSys = false;
    bool fHasStepModel = false;
    bool fHasRotationsOrOffsets = false;
    TBoardOutlineObjectListPtr fTopAssemblyElements;
    TBoardOutlineObjectListPtr fBottomAssemblyElements;
    TOutlineObjectPtr fDesText;  // template of the designator text of assembly drawings

    // --- Construction and copying (PlacementRecord.cpp) ---
    // The rotation: a negative aRot becomes 360 - |aRot|, exactly 360 becomes 0, any other stays.
    TIdfPartPlacementObject(std::string aDes, std::string aPackageName, std::string aComment, double aX, double aY,
                            double aRot, bool aTop);
    TIdfPartPlacementObject();
    virtual ~TIdfPartPlacementObject() = default;
    TIdfPartPlacementObject(const TIdfPartPlacementObject&) = delete;
    TIdfPartPlacementObject& operator=(const TIdfPartPlacementObject&) = delete;

    // Start values, and new empty sub-objects in place of any held.
    void InitObject();
    // A value copy of the text and number fields, flags and STEP offsets, holding no sub-objects.
    static std::shared_ptr<TIdfPartPlacementObject> CreateFromObject(const TIdfPartPlacementObject& aPartObject);
    void UpdateFromObject(const TIdfPartPlacementObject& aPlaceObject);
    void UpdateStepDataFromObject(const TIdfPartPlacementObject& aObj);
    void UpdateRotationsAndOffsetsFromObject(const TIdfPartPlacementObject& aObj);

    const std::string& Des() const { return FDes; }
    void SetDes(const std::string& aDes);
    const std::string& UniquePackageName() const { return fUniquePackageName; }
    std::string TopAsString() const;  // "Top" or "Bottom"
    void SetTopAsString(const std::string& aText);
    std::string IsElectricalAsString() const;  // "Electrical" or "Mechanical"
    void SetIsElectricalAsString(const std::string& aText);

    // --- Position, rotation, scale, STEP offsets and comparisons (PlacementRecordPosition.cpp) ---
    void NormaliseRotation();  // exactly 360 or -360 becomes 0
    void OffsetToObject(double aXOffset, double aYOffset);
    void OffsetToObjectOutlines(double aXOffset, double aYOffset);
    // Position, z, height, mounting offset and STEP offsets; not rotations or the STEP origin offsets.
    void ApplyScaleFactor(double aScaleFactor);
    // The part outline and both silk-screens (not the bodies).
    void ApplyScaleFactorToOutline(double aScaleFactor);
    void ApplyScaleFactorToStepModelOffsets(double aScaleFactor);
    void ApplyScaleFactorToObject(double aScaleFactor);
    void ApplyScaleFactorToBodies(double aScaleFactor);
    void UpdateRotationForAltiumBottomPlacement();  // rotation becomes 180 - rotation

    bool CheckForStepModelRotations() const;  // any rotation not exactly 0
    bool CheckForStepModelOffsets() const;    // any offset beyond 0.0001
    bool CheckStepModelForOffsetsAndRotations() const;
    // Each rotation's absolute value within 0.1 of 0, 90, 180, 270 or 360.
    bool CheckFor90DegreeIncrementRotations() const;
    std::string ReportAxisRotations() const;
    void ResetRotationsAndOffsets();
    void AddOffsetData(double aXo, double aYo, double aZo, double aXr, double aYr, double aZr);
    // True unless the offsets lie within aTol of 0 and then the rotations within 0.1 of 0.
    bool Adjust3dPartToMatchEcadOriginAndOrientation(double aTol, bool& NoOffsets, bool& NoRotations) const;
    // The STEP data line: cleaned package name "=" side, three offsets, three rotations and the
    // source, as comma text with "." numbers.
    std::string GetStepData(const std::string& aSource) const;
    // Reads the part after "=" of a STEP data line: offsets, rotations and source when it has more
    // than seven items. An unreadable number raises rtl::EConvertError.
    void LoadStepRotationAndOffsetData(const std::string& aData);
    // Both load the data line, then the STEP text (from the file when it exists, or from the given
    // lines when there are any); fHasStepModel then tells whether the record holds STEP text.
    bool AddStepData(const std::string& aData, const std::string& aStepFileName);
    bool AddStepDataExt(const std::string& aStepModelTransformData, const rtl::TStringList& aStepFile);
    void AssignPlacementCoords(double aConductorThickness, double& X, double& Y, double& Z) const;
    void AssignZVal(double aConductorThickness);

    std::string GetParamValue(const std::string& aParameterName) const;
    bool CheckForParameter(const std::string& aParameterName, const std::string& aParameterValue) const;
    void AssignPartAttributeName();
    bool MatchByPackageNameAndPartNumber(const std::string& aPackageName, const std::string& aPartNumber) const;
    void ExchangePackageNameAndPartNumber();

    // Comparisons with the record of another list. Tolerances are lengths, |a - b| <= tolerance.
    bool CompareTop(const TIdfPartPlacementObject& aObject) const;
    bool ComparePosition(const TIdfPartPlacementObject& aObject, double aTolerance) const;
    bool CompareOffset(const TIdfPartPlacementObject& aObject, double aTolerance) const;
    // Within 0.01 degree after normalising (360 is 0, a negative r is 360 - |r|).
    bool CompareRotation(const TIdfPartPlacementObject& aObject) const;
    bool ChangeSideTest(const TIdfPartPlacementObject& aObject, double aTolerance) const;
    // True when position, offset, rotation and side agree. The differences of offset, rotation and
    // side are noted at the end of FComment; a later comparison replaces the notes of the one before
    // while the comment still ends with them.
    bool CompareWithObject(const TIdfPartPlacementObject& aObject, double aTolerance);

    // --- Bodies and assembly-drawing elements (PlacementRecordShapes.cpp) ---
    void PopulateOutlineFromBodies();
    void GroupBodies();
    // The text height is the larger of the two text sizes that fits across the elements' narrow
    // side, else the minimum size.
    void AddPadsAssemblyDrawingElements(const TBoardOutlineObjectList& aAssemblyDrawingElements,
                                        double aLargeTextSize, double aSmalTextSize, double aMinimumTextSize,
                                        TBoardOutlineObjectList& List, double aScaleFactor) const;
    void AddCadenceAssemblyDrawingElements(const TBoardOutlineObjectList& aAssemblyDrawingElements,
                                           double aLargeTextSize, double aSmalTextSize, double aMinimumTextSize,
                                           TBoardOutlineObjectList& List) const;

    // --- CSV line and display (PlacementRecordText.cpp) ---
    // Designator, package name, comment, actual part, x, y, rotation, height, side ("True" is top),
    // part name, configuration; numbers with ".".
    std::string ObjectToCsvLine() const;
    // Reads such a line; the last two items are optional. A missing item raises rtl::EListError, an
    // unreadable number or side rtl::EConvertError, and the record is then left as it was. Returns
    // the number of items read.
    int ObjectFromCsvLine(const std::string& aCsvLine);
    static std::string ShowFields();
    std::string DisplayObject() const;
    void DisplayObjectInList(rtl::TStringList& aList) const;
    void ReportObjectToList(rtl::TStringList& List) const;
    void DisplayPartOutline(rtl::TStringList& aList) const;
    void DisplayBodies(rtl::TStringList& aList) const;
    void DisplayAssemblyData(rtl::TStringList& aList) const;
    void DisplayObjectShapesToList(rtl::TStringList& aList) const;
    void ShowObjectShapes() const;
    std::string DisplayStepModelRotations() const;
    std::string DisplayStepModelOffsets() const;

private:
    friend class TIdfPartPlacementObjectList;
    struct WithoutSubObjects {};
    explicit TIdfPartPlacementObject(WithoutSubObjects) {}

    std::string FDes;
    std::string fUniquePackageName;
    // The notes the last CompareWithObject appended to FComment.
    std::string fCompareNotes;
    // How many placement lists hold the record; a designator change matters to their indexes only.
    int fListCount = 0;
};

using TIdfPartPlacementObjectPtr = std::shared_ptr<TIdfPartPlacementObject>;
