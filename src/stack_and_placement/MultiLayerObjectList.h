#pragma once
// The board's layer stack as the 3D model builds it: the elements from the top of the board down,
// with the stack-wide values (names, stack-up style, thicknesses, solder masks, unit, board outline,
// cut-outs and through holes).
//
// Ownership. The stack owns its elements, both solder-mask elements, the outline lists and the via
// rows, and holds the host board and layer stack for as long as it lives.
//
// Name lookups ignore case (ASCII) and answer the first match from the top, -1 for none.
#include <memory>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListContainer.h"
#include "platform/host/PcbLayerStack.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "stack_and_placement/MultiLayerObject.h"

class IPCB_Board;
class TDataHolderList;
class TMemo;
class TMultiLayerObjectList;
using TMultiLayerObjectListPtr = std::shared_ptr<TMultiLayerObjectList>;

// Stack-up planner data that cannot be read: the message names the row and the cell.
class EStackupPlannerData : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Copper layers of a host stack, from the top down.
using TLayerObjectList = std::vector<std::shared_ptr<IPCB_LayerObject>>;

class TMultiLayerObjectList : public TSharedObjectList<TMultiLayerObject> {
public:
    // --- Fields, in their declared order ---
    std::string fName;            // the host layer stack's name
    std::string fBoardShapeName;  // stays empty
    std::string fStackName;       // sub-stack of a rigid-flex board
    std::string fId;              // the host layer stack's identifier
    int fPadHoleCount = 0;        // stays 0
    int fAllLayerViaCount = 0;    // stays 0
    std::shared_ptr<IPCB_Board> fBoard;
    std::shared_ptr<IPCB_LayerStack> fLayerStack;
    double fBoardThickessForExtrusion = 0.0;
    double fBoardThicknessIncludingCopper = 0.0;  // with outer copper and solder masks
    double fCommonCopperThickness = 0.0;          // the first copper layer's
    TMlStackUp fStackUp = suLayerPairs;
    std::string fStackupName;
    bool fHasTopSolderMask = false;  // set only from stack-up planner data
    bool fHasBottomSolderMask = false;
    TMultiLayerObjectPtr fTopSolderMaskLayer;     // in its upper-face dielectric fields
    TMultiLayerObjectPtr fBottomSolderMaskLayer;  // in its lower-face dielectric fields
    std::string fCreatedFrom;
    TSpUnits fUnitsFlag = suAltiumPcbUnits;
    std::string fUnitsStr;  // "mil", "mm", "um", or empty for host units
    bool fIsFlex = false;
    TBoardOutlineObjectList fPcbProfile;  // owns copies of its outlines
    TOutlineLists fPcbCutOuts;
    TOutlineLists fThroughHoles;
    std::string fMultiLayerPartAssemblyName;
    std::string fRigidFlexAssemblyName;  // a rigid-flex region's assembly, set by the board data engine
    rtl::TStringList fViaData;           // via rows of stack-up planner data
    std::string fBoardName;
    int fNumDielectrics = 0;  // cores and prepregs counted when the style is decided
    bool fBottomLayerPairIsFlex = false;
    std::string fBottomLayerName = "Bottom Layer";

    // --- Construction and copies (MultiLayerObjectList.cpp) ---
    TMultiLayerObjectList();
    TMultiLayerObjectList(const TMultiLayerObjectList&) = delete;
    TMultiLayerObjectList& operator=(const TMultiLayerObjectList&) = delete;
    // A stack read from the board's layer stack (PostCreateActions); the defaults for an empty board.
    static TMultiLayerObjectListPtr CreateFromLsm(const std::shared_ptr<IPCB_Board>& aBoard);
    // This stack becomes a copy of aList: its values, copies of its elements, outlines and via rows.
    // The copied elements share their folder-feature lists with aList's. Nothing for an absent list.
    void PopulateFromMlObjectList(const TMultiLayerObjectList* aList);
    // The stack-wide values of aList, but the rigid-flex assembly name, board name and dielectric count.
    void AddPropertiesFromMlObjectList(const TMultiLayerObjectList* aList);
    // Appends a copy of every element of aList.
    void AddLayerDataFromMlObjectList(const TMultiLayerObjectList* aList);
    // Keeps only the first element, which becomes a copy of aMlObject.
    void LoadForIdfLayerPair(const TMultiLayerObject& aMlObject);
    // Deletes every element, the last first.
    void DeleteListObjects();

    // --- Building from the host's layer stack (MultiLayerObjectListHost.cpp) ---
    // fCreatedFrom "From Layer Stack Manager", then PopulateFromLsm when the stack has a board.
    void PostCreateActions();
    // PopulateFromAdStackInterface_V7 with the board's newer stack interface.
    void PopulateFromLsm();
    // One element per copper layer above the bottom layer, copper on the faces by the stack-up style,
    // offsets, solder masks and thicknesses. Name, identifier and flex flag come from the current
    // board's stack, whichever board this stack is for.
    void PopulateFromAdStackInterface_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack);
    // Counts the cores and prepregs (by the element kind rule) above the bottom layer into fNumDielectrics.
    void AssignDielectricCount_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack);
    void AssignDielectricCount_V6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack);
    void PopulateFromV7LayerObjectInterfaceList(const TLayerObjectList& aList);
    // Each element's depth below the first: the one above's offset, dielectric and lower copper plus
    // this one's upper copper, in whole units (halves to even).
    void CalcLayerOffsets();
    // Material, height and constant of the stack's solder masks into the two solder-mask elements.
    void AssignSolderMaskData_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack);
    // The older form: material "Dielectric"; a mask of thickness 0 takes half the common copper.
    void AssignSolderMaskData(const std::shared_ptr<IPCB_LayerStack>& aLayerStack);
    // The raw stack: one element per copper layer, its own layer on its upper face.
    void PopulateFromAdLayerStack(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack);
    void AssignRawAdStackup(const TLayerObjectList& aLayerList);
    // Mark element aIndex as carrying the top (or bottom) copper; the older face form they stand in
    // for records no layer, so aLayerObject is not read.
    void AssignTopPrepregConductor(int aIndex, const std::shared_ptr<IPCB_LayerObject>& aLayerObject);
    void AssignBottomConductor(int aIndex, const std::shared_ptr<IPCB_LayerObject>& aLayerObject);
    // The copper layers from the top down to the bottom signal layer, which is included: electrical
    // layers of the older interface (bottom by its V7 id, or by its V6 id), or the newer interface's walk.
    void CollectElectricalLayers(const std::shared_ptr<IPCB_LayerStack>& aLayerStack, TLayerObjectList& List) const;
    void CollectElectricalLayersV6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack, TLayerObjectList& List) const;
    void CollectStackLayersV7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack, TLayerObjectList& List) const;
    // The board's stack holds exactly two electrical layers, the top and the bottom signal layer.
    bool TwoLayerPcbCheck() const;

    // --- Lookups, style, thickness and offsets (MultiLayerObjectListQueries.cpp) ---
    // rtl::EListError outside 0 .. Count() - 1.
    const TMultiLayerObjectPtr& GetLayerRecord(int index) const;
    int GetIndexFromObjectName(const std::string& aLayerName) const;
    // The first element with the name on its upper or lower copper; -1 for an empty name.
    int GetIndexFromLayerNameTopOrBottom(const std::string& aLayerName) const;
    int GetIndexFromLayerObjectParam(const std::string& aLayerObjectParamValue) const;
    // The first element with the layer (V6 number) on its upper or lower copper.
    int GetIndexFromLayerV6(TV6_Layer aLayer) const;
    // Offset of the last element with the layer on a face; 0 for none.
    double GetLayerOffsetForLayer(TV7_Layer aLayer) const;
    // fStackUp from the host's style; a flex stack is custom.
    void GetLayerStackStyle(TLayerStackStyle aLsStyle);
    // The host's style, a custom one resolved to a pair style by the parity of the dielectric count.
    void AssignLayerStackStyle_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack);
    void AssignLayerStackStyle_V6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack, TLayerStackStyle aLsStyle);
    void AssignStackupName();
    std::string StackUpToString() const;
    std::string LayerTypeToString(TMlLayerType aLayerType) const;
    static std::string DielectricToString(TDielectricType aDielecType);
    // Substrate (dielectrics and inner copper) and total (with outer copper and solder masks), in the
    // stack's unit; both 0 for an empty stack.
    void CalcBoardThickness(double& SubstrateThickness, double& Total) const;
    // Each element's offset from the dielectric thicknesses above it alone.
    void AssignLayerOffsets();
    // Inner prepregs take the copper facing them from the elements above and below.
    void AssignPrepregLayers();
    void ApplyOffset(double aOffset);
    // Everything in the stack, outlines included, times aFactor, now in aNewUnitsFlag.
    void ApplyFactorToLayerObjects(double aFactor, TSpUnits aNewUnitsFlag);

    // --- Part names, one-part boards and units (MultiLayerObjectListNames.cpp) ---
    // Each element's sub-part: the board part's folder and name, the sanitised feature name, "SubPart"
    // and aPartExt.
    void AssignLayerPartNames(const std::string& aBoardOutlineFileName, const std::string& aPartExt);
    void SetupMlObjectListFileNames(const std::string& aBoardName, const std::string& aBoardPartFileName,
                                    const std::string& aPartExt);
    // Collapses a rigid stack into one "BoardOutline" element as thick as the substrate; a flex stack
    // only has its first element take the last one's lower copper.
    void SetUpForTopAndBottomMode(const std::string& aBoardOutlinePartName);
    // "name=-1" for elements with an internal plane, else "name=0".
    void GetLayerListforPanel(rtl::TStringList& List) const;
    // "mm" or "mil" by the board's display unit; empty without a board.
    std::string GetCurrentPcbUnitsStr() const;
    // Internal units in the board's display unit, "0.000" mm or "0.00" mil.
    std::string FormatValueInCurrentPcbUnits(double aVal) const;
    // The total thickness of a stack read afresh from the board, formatted as above.
    std::string CalcBoardThicknessInCurrentPcbUnits() const;
    // "0.00" for mil and micrometres, "0.000" for mm, the general float text otherwise.
    std::string FloatToStrWithFormat(double aVal) const;

    // --- Blind and buried vias (MultiLayerObjectListNames.cpp) ---
    void AssignBlindOrBuriedViaHoleAttribueNames();
    // 2 x index for an upper face, 2 x index + 1 for a lower face; -1 when no element has the layer.
    int LayerPositionIndexFromLayer(TV6_Layer aLayer) const;
    static int CalcLayerPositionIndex(int aIndex, bool aUpper);
    // Both faces of element aMlIndex lie within the via's span.
    bool AddBlindOrBuriedViaHoleTest(TV6_Layer aStartLayer, TV6_Layer aStopLayer, int aMlIndex) const;

    // --- Reports (MultiLayerObjectListReports.cpp) ---
    // Metres or internal units to the report unit (suMM or suMil); 1 for any other pair.
    double GetReportScaleFactor(TSpUnits aReportUnits) const;
    // The structured report of a copy scaled to the board's display unit; nothing without a board.
    void ReportObjectListWithScaling(rtl::TStringList& List) const;
    // The structured report of the values as they stand; the unit flag is relabelled to the board's unit.
    void ReportObjectListWithStructure(rtl::TStringList& List);
    void DiffPairDataReportToList(rtl::TStringList& List) const;
    void ShowDiffPairData() const;
    std::string StackUnitsText() const;
    void ReportLayerNames(rtl::TStringList& List) const;
    void GetLayerNamesForTreeView(rtl::TStringList& List) const;

    // --- Comparison and further reports (MultiLayerObjectListCompare.cpp) ---
    // Same element count and every element and both solder masks alike.
    bool CompareWithList(const TMultiLayerObjectList& aList, rtl::TStringList& Errors) const;
    void CompareWithListOutputToMemo(const TMultiLayerObjectList& aList, TMemo& aMemo) const;
    void CreateLayerReport(rtl::TStringList& ReportList) const;
    void LayerDataToMemo(TMemo& aMemo) const;
    void ReportObjectList(rtl::TStringList& List) const;
    void DisplayData() const;
    void ReportObjectListToMemo(TMemo& aMemo);
    void ReportToMessagesPanel();
    void ReportToMpWithScaling() const;
    void ReportRawLsmData(rtl::TStringList& Report) const;
    void ShowAltiumLayerObjectData(const std::shared_ptr<IPCB_LayerObject>& aLayerObject) const;
    void ShowLayerData();

    // --- Older stack builders over the older stack interface (MultiLayerObjectListOlderBuilders.cpp) ---
    // Each appends to the stack as it stands. The alternative copper rule: a core takes its own layer
    // as upper face and, unless that is the bottom signal layer, the next layer as lower face; a
    // prepreg takes its own layer as top conductor when it is the top signal layer, the first layer,
    // or follows a prepreg.
    // Name, id and flex flag from the stack, then a flex or a normal stack-up, the solder masks (older
    // form) and the board thickness.
    void PopulateFromStackInterface(const std::shared_ptr<IPCB_LayerStack>& aLayerStack);
    // One element per layer down to the one above the bottom layer, which takes the bottom copper
    // (and, unless it is the only one, the bottom layer's name); offsets run along.
    void AssignNormalStackup(const TLayerObjectList& aLayerList);
    void AssignFlexStackup(const TLayerObjectList& aLayerList);
    // The element's depth: 0 for the first layer, else CurrentOffset plus the element above's rounded
    // dielectric and lower copper and this element's rounded upper copper; CurrentOffset follows.
    void AddToListLayerOfffset(int aLayerIndex, int aLayerObjectIndex, double& CurrentOffset);
    // An element for a layer of the stack (else the message "Not in stack"); always -1.
    int AddLayerToCustomStackup(const TLayerObjectList& aLayerList, int aLayerIndex, double& CurrentOffset);
    void AssignCustomStackupExt(const TLayerObjectList& aLayerList);
    // Four layers only: two cores carrying layers 1-2 and 3-4 around a bare element of layer 2.
    void AssignCustomStackup(const TLayerObjectList& aLayerList);
    // One element per copper layer; one whose name aMain knows is filled with aMain's element kind.
    void PopulateStackUsingMain(const std::shared_ptr<IPCB_LayerStack>& aStack, const TMultiLayerObjectList& aMain);
    // The rigid stack of a flex board: flex elements taken over by name, rigid ones built around them.
    void PopulateRigidStackInFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                     const TMultiLayerObjectList& aFlexStackList);
    // Copies of aMlList's elements named after the stack's copper layers, its masks and thickness.
    void PopulateFromBaseMlObjectListObjects(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                             const TMultiLayerObjectList& aMlList);
    // This stack becomes the rigid elements above the flex part, the flex stack, and those below it;
    // every rigid element takes the next raw element's copper as its lower face.
    void PopulateRigidStackInRigidFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack,
                                          const TMultiLayerObjectList& aFlexStack);

    // --- Stack-up planner data: reading (MultiLayerObjectListPlannerImport.cpp) ---
    // Row 0 is the header with a "Description" cell; then the stack rows (kind, name in cell 2, ...)
    // down to a unit row ("mil" or "um"), the differential-pair rows, the via rows and a "*" row.
    // Input that cannot be read raises EStackupPlannerData naming the row and cell and leaves the stack
    // as it was; without a "Description" cell nothing happens.
    static TMultiLayerObjectListPtr CreateFromStackUpPlanner(const TDataHolderList& aCsvData);
    // The elements in host units, the solder masks, the differential-pair entries and via rows; in
    // internal-layer-pairs style padding prepregs and cores go into the prepreg above, each with an
    // "Info" entry in the Messages panel.
    void PopulateFromStackUpPlanner(const TDataHolderList& aCsvData, TMlStackUp aStackup);
    // The elements and masks alone, with the kind from the "Description" column.
    void PopulateFromStackUpPlannerAsInternalLayerPairs(const TDataHolderList& aCsvData);
    void PopulateFromStackUpPlannerAsAltiumLayerPairs(const TDataHolderList& aCsvData);
    // Layer pairs when row 4's kind (cell 1, or the "Description" cell) is "Core" in exactly that case.
    static TMlStackUp GetStackupTypeFromSupRawData(const TDataHolderList& aSupData);
    static TMlStackUp GetStackupTypeFromSpCsv(const TDataHolderList& aCsvData);
    static TSpElement GetLayerType(int aDescIndex, const TDataHolderLine& aDataLine);
    // The unit row's index (the rows before it), -1 for none.
    static int GetSupStackDataCountAndUnits(const TDataHolderList& aCsvData, TSpUnits& Units);
    // An element for the dielectric row aIndex: thickness, constant, material, the copper above (and a
    // core's copper below), named after the copper above; its index, -1 outside the rows.
    int AddLayer(int aIndex, int aDescIndex, TMlLayerType aType, const TDataHolderList& aCsvData);
    void AddSolderMaskData(const TDataHolderList& aCsvData, int aDescIndex, int aIndex, int aTopSsIndex,
                           int aBottomSsIndex);
    // The copper row after aCsvIndex becomes element aListIndex's lower face when the solder mask or
    // the end of the stack rows follows it.
    void AddBottomLayerData(const TDataHolderList& aCsvData, int aDescIndex, int aCsvIndex, int aListIndex);
    void MergePrepregs(const TDataHolderList& aCsvData, int aCsvIndex, int aListIndex);
    // One row to each face with a conductor, element by element, upper face first.
    void AddSupDiffPairRuleSetsToLayers(const TDataHolderList& aDiffPairCsvData);
    // Always true.
    static bool StackupPlannerRawDataCheck(const TDataHolderList& aSupData);
    // A "Description" column, row 1 a solder mask, signal, prepreg or plane row, and "*" to end.
    static bool StackupPlannerCsvDataCheck(const TDataHolderList& aCsvData);
    // -1 without a "Description" cell in row 0, else -1 plus the rows described "Core" (any case).
    static int CountCoresFromCsvData(const TDataHolderList& aCsvData);

    // --- Stack-up planner data: writing (MultiLayerObjectListPlannerExport.cpp) ---
    // Some element has an internal plane on a face; otherwise an error box and false.
    bool StackupPlannerExportCheck() const;
    // The header, and with the board's stack: shown masks, copper and dielectric rows, differential
    // pairs, the unit row and "*". Numbers always with ".".
    void PopulateStackupPlannerCsv(TDataHolderList& aCsvData) const;
    static bool AddCsvLine(const std::vector<std::string>& aFourteenValues, TDataHolderList& aCsvData);
    void AddDiffPairLine(int aIndex, TDataHolderList& aCsvData) const;
    // Host units to mil on an imperial board; to mil, mm and then micrometres on a metric one.
    void SetUnitsForExportToCsv();

    // --- Writing the stack back into the host (MultiLayerObjectListHostWrite.cpp) ---
    // The board's stack becomes internal layer pairs, loses every layer between top and bottom and is
    // rebuilt from the elements.
    void UpdateLayerStackManagerFromMlObjectList();
    // One host signal layer per core and prepreg, named and sized after the element's upper copper
    // (or, without one, the copper the element above has below it), with the element's dielectric;
    // the stack's last layer after the bottom copper; mask data and mask display.
    void BuildInternalLayerPairStack();
    // Every face with a conductor takes an entry for each differential-pair rule of the board.
    void PopulateDiffPairDataFromRules();
    // A differential-pair rule per entry, with its preferred gap on the face's layer, online DRC off
    // meanwhile and back on only when it was on.
    void CreateDiffPairRules();
};
