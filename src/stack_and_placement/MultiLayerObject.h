#pragma once
// One element of the board's layer stack as the 3D model builds it: a dielectric slab with the copper
// layer on its upper face and the copper layer on its lower face, their materials, thicknesses and
// trace data, the SolidWorks features made for it and the blind or buried via holes through it.
//
// Lengths are host internal units (10000 to the mil) until the stack is rescaled.
//
// Ownership. An element owns its feature lists, its hole list, its differential-pair lists and both
// layer-data records. The folder-feature list is shared with the elements copied from this one (and
// with the one this was copied from): it lives until the last of them is gone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/OutlineList.h"
#include "platform/host/PcbLayers.h"
#include "rtl/Colors.h"
#include "rtl/StringList.h"
#include "stack_and_placement/LayerData.h"

class IFeature;
class IPCB_Board;
class IPCB_LayerObject;
class IPCB_Primitive;
class IPCB_Rule;
class TDataHolderLine;

// Kind of an element's dielectric.
enum TMlLayerType : int { ltCore, ltPrePreg, ltSurfaceMaterial, ltNoDielectric };
// Stack-up style: layer pairs (cores carry the copper pairs), internal layer pairs (prepregs outside,
// cores inside), build-up, custom.
enum TMlStackUp : int { suLayerPairs, suInternalLayerPairs, suBuildUp, suCustom };
// Unit of a stack's lengths; suSolidWorksUnits are metres.
enum TSpUnits : int { suMil, suMM, suUM, suAltiumPcbUnits, suSolidWorksUnits };
// Kind of a row of stack-up planner data.
enum TSpElement : int { seNone, seSolderMask, sePrepreg, seSignal, sePlane, seCore, sePackingCore };

// SolidWorks features, held for the length of a command.
using TSwFeatureList = std::vector<std::shared_ptr<IFeature>>;

class TMultiLayerObject;
using TMultiLayerObjectPtr = std::shared_ptr<TMultiLayerObject>;

// A number from a stack-up planner cell: empty text is 0, otherwise the decimal value written with "."
// whatever the user's separator (a "," would have split the cell). rtl::EConvertError for other text.
double NumberFromDataCell(std::string_view aText);

class TMultiLayerObject {
public:
    // --- Fields, in their declared order ---
    std::string fLayerObjectName;         // the upper copper layer's name (the last element: the bottom's)
    std::string fLayerObjectFeatureName;  // name + "_" + type text
    std::string fLayerObjectParamValue;   // feature name + "_ParamaterValue"
    TMlLayerType fLayerObjectType = ltCore;
    double fLayerObjectThickness = 0.0;  // the dielectric's thickness
    double fLayerObjectOffset = 0.0;     // depth of the dielectric's top below the first element's
    int fLayerViaCount = 0;
    std::string fLayerObjectFolderName;  // feature name + "_Folder"
    std::shared_ptr<TSwFeatureList> fFolderFeatures;  // shared with copies
    TSwFeatureList fHoleFeaturesFolder;
    TSwFeatureList fKeepOutsFolderFeatures;
    TSwFeatureList fHeightRuleFolderFeatures;
    std::string fLayerObjectConfigurationName;
    double fLayerObjectDielectricConstant = 0.0;
    std::string fLayerDielectricMaterial;
    std::string fLayerDielectricName;  // element name + "_Di-Elec" for a host name holding "DIELECTRIC"
    bool fIsTopLayer = false;
    bool fIsBottomLayer = false;
    std::string fDescription;  // type text
    std::string fNote;
    rtl::TColor fLayerColour = 0;
    std::string fLayerPartName;  // full path of the element's SolidWorks part
    TBoardOutlineObjectList fBlindOrBuriedViaHoles;  // owns copies of its outlines
    bool fIsFlexElement = false;
    bool fIsFlexStart = false;  // set by nothing
    bool fIsFlexEnd = false;    // set by nothing
    int fMatchingFlexStackLayerIndex = -1;

    // The upper copper face.
    TLayerData fUpperLayerData;
    std::string fUpperLayerName;
    TV7_Layer fUpperLayer = 0;
    double fUpperLayerThickness = 0.0;  // copper
    bool fUpperLayerHasConductor = false;
    bool fUpperLayerIsInternalPlane = false;
    double fUpperLayerTraceWidth = 0.0;
    double fUpperLayerClearance = 0.0;
    double fUpperLayerDielectricConstant = 0.0;   // the top solder mask's on the stack's mask element
    double fUpperLayerDielectricThickness = 0.0;  // likewise
    std::string fUpperLayerDielectricMaterial;    // "Conductive" for copper; likewise
    std::string fUpperLayerDescription;           // "Signal" or "Plane"
    double fUpperLayerCurrent = 0.0;
    double fUpperLayerCharacteristicImpedance = 0.0;
    double fUpperLayerEdgeCoupledDifferential = 0.0;
    double fUpperLayerBroadsideCoupledDifferential = 0.0;
    TDiffPairRuleList fUpperDiffRules;

    // The lower copper face (on the stack's bottom mask element, the bottom solder mask).
    TLayerData fLowerLayerData;
    std::string fLowerLayerName;
    TV7_Layer fLowerLayer = 0;
    double fLowerLayerThickness = 0.0;
    bool fLowerLayerHasConductor = false;
    bool fLowerLayerIsInternalPlane = false;
    double fLowerLayerTraceWidth = 0.0;
    double fLowerLayerClearance = 0.0;
    double fLowerLayerDielectricConstant = 0.0;
    double fLowerLayerDielectricThickness = 0.0;
    std::string fLowerLayerDielectricMaterial;
    std::string fLowerLayerDescription;
    double fLowerLayerCurrent = 0.0;
    double fLowerLayerCharacteristicImpedance = 0.0;
    double fLowerLayerEdgeCoupledDifferential = 0.0;
    double fLowerLayerBroadsideCoupledDifferential = 0.0;
    TDiffPairRuleList fLowerDiffRules;

    // --- Construction, copies and faces (MultiLayerObject.cpp) ---
    TMultiLayerObject();
    TMultiLayerObject(const TMultiLayerObject&) = delete;
    TMultiLayerObject& operator=(const TMultiLayerObject&) = delete;
    // A new element made a copy of aObj.
    static TMultiLayerObjectPtr CreateFromMlObject(const TMultiLayerObject& aObj);

    // Everything but the hole, keepout and height-rule feature lists, the flex flags and the
    // differential-pair entries; the folder-feature list becomes aObj's own.
    void AssignPropertiesFromLayerObject(const TMultiLayerObject& aObj);
    // One face of aObj onto one face of this element, when aObj's face has a conductor or a plane;
    // layer data and differential-pair entries stay.
    void AssignUpperElementProperties(const TMultiLayerObject& aObj);
    void AssignLowerElementProperties(const TMultiLayerObject& aObj);
    void AssignUpperElementPropertiesFromLowerElements(const TMultiLayerObject& aObj);
    void AssignLowerElementPropertiesFromUpperElements(const TMultiLayerObject& aObj);
    // Clears a face (layer data and differential-pair entries stay).
    void InitUpperElementProperties();
    void InitLowerElementProperties();
    void GetLayerData(bool Upper, TV7_Layer& Layer, std::string& LayerName, double& Thickness) const;
    // Clears a face's layer, name, copper thickness and conductor and plane flags.
    void UnAssignLayerData(bool aUpper);

    // Sets the feature, parameter-value and folder names from the name and the type text.
    void AssignLayerObjectNames(const std::string& aLayerObjectName);
    std::string ObjectTypeToStr() const;
    // "Top" + aFeatureId, or "Bottom" + aFeatureId; aTopAndBottomMode changes nothing.
    std::string BuildBossName(bool aUpper, bool aTopAndBottomMode, const std::string& aFeatureId) const;
    // An inner prepreg: a prepreg touching neither the top nor the bottom signal layer.
    bool PrePregTest() const;
    // Empties the folder and hole feature lists (the folder list also for the elements sharing it).
    void ClearFolderFeatureLists();
    // Both cores or prepregs with the same roles, layer names, constants, thicknesses and copper.
    bool CompareWithObject(const TMultiLayerObject& aLayerObj) const;
    // Thicknesses, offset and, on both faces, copper thickness, trace width, clearance and dielectric
    // thickness; constants, currents and impedances stay.
    void ApplyScaleFactor(double aFactor);

    // --- Filling from the host's layers (MultiLayerObjectHost.cpp) ---
    // Name, dielectric and kind from a copper layer and the dielectric below it. A host failure after
    // the name is discarded: what was set before it stays.
    void AssignFromLayerObject_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject_V7);
    // The kind of the layer's dielectric, stored and returned; unchanged without a dielectric.
    TMlLayerType GetLayerObjectTypeFromDielectricType(const std::shared_ptr<IPCB_LayerObject>& aLayerObject);
    // Records a copper layer on a face: always the conductor flag, plane flag and description; the
    // layer, name, copper thickness and material only for a conductor or an internal plane.
    void AssignUpperLayerData_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject, bool aHasConductor);
    void AssignLowerLayerData_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject, bool aHasConductor);
    void AssignTopPrepregConductor(const std::shared_ptr<IPCB_LayerObject>& aLayerObject);
    void AssignBottomConductor(const std::shared_ptr<IPCB_LayerObject>& aLayerObject);

    // --- Units and reports (MultiLayerObjectReports.cpp) ---
    // "mm" on a metric board, "mil" on an imperial one.
    std::string GetCurrentPcbUnitsStr(const std::shared_ptr<IPCB_Board>& aBoard) const;
    // A length in the board's display unit without a unit text: whole internal units (halves to even),
    // then mm to 3 decimals as "0.000" or mils as "0.00", with the user's decimal separator.
    std::string FormatValueForReport(const std::shared_ptr<IPCB_Board>& aBoard, double aValue) const;
    void SolderMaskDataToList(const std::shared_ptr<IPCB_Board>& aBoard, bool aTop, rtl::TStringList& List) const;
    void LayerDataToList(const std::shared_ptr<IPCB_Board>& aBoard, bool aUpper, bool aHeader,
                         rtl::TStringList& List) const;
    // The element's structure lines; lengths times aScaleFactor in the format pattern aDisplayFormat.
    void LayerObjectToList(rtl::TStringList& aList, const std::string& aDisplayFormat, double aScaleFactor) const;
    void ReportLayerObject(rtl::TStringList& aList, const std::shared_ptr<IPCB_Board>& aBoard) const;
    void ReportDiffPairData(rtl::TStringList& List) const;

    // --- Stack-up planner rows (MultiLayerObjectPlanner.cpp) ---
    // Planner rows hold a copper layer's name in cell 2, material 3, dielectric constant 4, dielectric
    // thickness 5, copper thickness 6, trace clearance 7 and trace width 8, as written in the table's
    // unit. A cell a row is too short for raises EStackupPlannerData naming the cell; a cell that is no
    // number rtl::EConvertError.
    // Defaults, then a core when the row's kind cell (aDescIndex) is "Core" in any case, else a prepreg.
    static TMultiLayerObjectPtr CreateFromCsvDataLine(const TDataHolderLine& aDataLine, int aDescIndex);
    // The lower face from a signal row: conductor, name, copper thickness, clearance and trace width.
    void AssignLowerLayerConductorData(const TDataHolderLine& aDataLine);
    // A "Signal" row (exact case) fills the face like the above; a "Plane" row sets its plane flag,
    // name and copper thickness; any other row changes nothing.
    void AssignLayerDataFromCsv(const TDataHolderLine& aDataLine, int aDescIndex, bool aIsUpper);
    // The face's dielectric constant and thickness from cells 4 and 5.
    void AssignPrePregDataFromCsv(const TDataHolderLine& aDataLine, int aDescIndex, bool aIsUpper);

    // --- Writing to the host and differential pairs (MultiLayerObjectHostWrite.cpp) ---
    // As AssignFromLayerObject_V7, with the kind given instead of the dielectric's and no description.
    void AssignFromLayerObjectUsingMain(const std::shared_ptr<IPCB_LayerObject>& aLayerObject_V7,
                                        TMlLayerType aLayerObjectType);
    // A new layer inserted below aCurrentLayer in the board's stack, named and sized (copper rounded)
    // after one face of this element; the new layer, empty when the host gave none.
    std::shared_ptr<IPCB_LayerObject> AddSignalLayer(const std::shared_ptr<IPCB_Board>& aBoard, bool aUpper,
                                                     const std::shared_ptr<IPCB_LayerObject>& aCurrentLayer) const;
    // An entry named rule name + "|" + the face's layer name, with the rule's gaps on that layer: the
    // min gap as its current and the max gap as its width (kept in that order for the readers of
    // these entries; no caller says what they mean). Rules of another kind are passed over.
    void AddUpperDiffPairData(const std::shared_ptr<IPCB_Rule>& aDiffRule);
    void AddLowerDiffPairData(const std::shared_ptr<IPCB_Rule>& aDiffRule);
    void AddDiffPairData(const std::vector<std::shared_ptr<IPCB_Primitive>>& aRules, bool aUpper);
};
