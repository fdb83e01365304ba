#pragma once
// The board data engine: the PCB side of every transfer between the open board and the 3D model. It
// holds the state of one run (the board, the report lists, the message list, the placement list) and
// the operations that read the board and report; the SolidWorks worker derives from it. A command
// creates one engine (or worker), sets it up, runs one operation and destroys it on every path.
//
// Construction takes the board in focus and switches the host's online design rule check off when it
// is on; destruction switches it on again, so the option is off for exactly the life of an engine
// that found it on. A derived worker's own set-up runs after the engine's and its tear-down before.
//
// Ownership. The engine owns its run objects (lists, message list, placement list, font data) and
// frees them with itself; the board is a host handle held for the engine's life; the settings store
// is the global one, set by the creator and not owned. Nothing of an engine outlives its command.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_data/PartPlacement.h"
#include "board_data/RunBoard.h"
#include "board_data/RunNames.h"
#include "board_data/RunReports.h"
#include "board_data/RunSettings.h"
#include "geometry/OutlineList.h"
#include "geometry/PartObject.h"
#include "pcb/InterfaceList.h"
#include "pcb/OutliningAction.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"
#include "platform/host/PcbRules.h"
#include "rtl/Colors.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
// The run objects the state parts only declare, complete for the member functions that use them.
#include "pcb/PolygonClipper.h"
#include "shell_services/MessagePanelClass.h"
#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MasterLayerStackList.h"
#include "stack_and_placement/MultiLayerObjectList.h"

class IComponentVariation;

// The component variations of one assembly variant.
using TComponentVariationList = std::vector<std::shared_ptr<IComponentVariation>>;

// Image indexes of the report entries in the Messages panel.
inline constexpr int kStatusHeadingImageIndex = 37;
inline constexpr int kStatusLineImageIndex = 56;
inline constexpr int kErrorLineImageIndex = 4;

// The engine holds the run's state in four parts it derives from (so every field keeps its name in
// the member functions): the settings (TRunSettings), the document names (TRunNames), the reports and
// run control (TRunReports) and the board with what the run derives from it (TRunBoard). The settings
// are filled before the run (by the settings readers, or handed over whole with AssignSettings) and
// only read during it; a value the run changes lives in a state part.
class TCommonPcb3DFormAdV8 : public TRunSettings, public TRunNames, public TRunReports, public TRunBoard {
public:
    // --- Life cycle (BoardDataLifeCycle.cpp) ---
    // Creates the run objects and takes the board in focus; an engine is made even without a board
    // (one error line) or when the message list or the host option cannot be reached (a message box).
    TCommonPcb3DFormAdV8();
    // Switches the online design rule check on again when the engine switched it off, frees the run
    // objects and deletes a debug file left in the temporary folder. Never raises.
    virtual ~TCommonPcb3DFormAdV8();
    TCommonPcb3DFormAdV8(const TCommonPcb3DFormAdV8&) = delete;
    TCommonPcb3DFormAdV8& operator=(const TCommonPcb3DFormAdV8&) = delete;

    void GetOnlineDrcSetting();
    // The debug file that destruction deletes: "SwVantrelDebug.txt" in the system's temporary folder.
    static std::filesystem::path DebugFilePath();

    // --- Reports and stop requests (BoardDataReports.cpp) ---
    // Writes the message list, the status lines under their heading and the error lines to the host's
    // Messages panel in one update, then empties all three. The source is the board file's name.
    void DisplayReportsInMessagesPanel(const std::string& aProduct);
    void StatusReportToMessagesPanelList(const std::string& aProduct, const std::string& aSourceFileName);
    void ErrorReportToMessagesPanelList(const std::string& aProduct, const std::string& aSourceFileName,
                                       bool aDisplay);
    // "Time for : " + comment + " " + h:m:s:ms of the span, whole days dropped.
    void AddElapsedTimeToStatusReportExt(const std::string& aComment, rtl::TDateTime aStartTime,
                                         rtl::TDateTime aEndTime);
    void ReportException(const std::string& aComment, const std::string& aExceptionMessage);
    // False, after an information box, when the part or assembly extension is empty.
    bool DoAssignCheck();
    // With stopping allowed, lets the window messages run (a Stop button may set the request) and
    // answers the request; otherwise false.
    bool StopCheck();
    // Has no effect; kept for callers of the older interface.
    void DisplayInMessagePanel(const std::string& MessageType, const std::string& Text);

    // --- Folder names and component locations (BoardDataFolders.cpp) ---
    // A non-empty folder name gets a trailing delimiter when it has none; an empty one stays empty.
    static void PutBackslashOnDirectoryName(std::string& Dir);
    // FExportAllComponents := no component of the board is selected.
    void CheckForSelectedComps();
    // Appends one record per board component (only the selected ones when some are): designator,
    // footprint, comment, location relative to the board origin, top side, rotation (360 is 0).
    void GetComponentLocationsForSynchFromProtel(TPartObjectList& aList);
    // Every entry made from a component takes the component's rotation (360 and -360 are 0).
    void UpdatePlaceListRotationsForIdf();

    // --- Run settings (BoardDataSettings.cpp) ---
    // The settings the run reads.
    const TRunSettings& Settings() const { return *this; }
    // The settings handed over whole, in place of those held; the run's state parts stay as they are.
    void AssignSettings(const TRunSettings& aSettings) { static_cast<TRunSettings&>(*this) = aSettings; }
    // Reads every PCB-side setting of the run through FReg into the settings, and the starting values
    // of the run-state fields that begin as settings (outline layer, thicknesses, modes, folders, part
    // naming); without a store, a message box and nothing read. Writes back only the few values the
    // table creates.
    void GetRegSettings();
    // The integer value, or aDefaultLayer when it is missing (or stored as -1).
    TV7_Layer GetLayerFromRegUsingIndex(const std::string& aLayerRegKey, TV7_Layer aDefaultLayer);
    // Every non-empty part folder gets a trailing delimiter.
    void CheckFolderSearchList();
    // A folder beginning with "." is taken relative to the current board's folder and normalised;
    // without a current board, and for any other folder, it is returned unchanged.
    std::string CheckIfFolderRelative(const std::string& aFolder) const;
    // With Name, the part before the first Delim (all of it when there is none); else the part after
    // it (empty when there is none). Case matters; nothing is trimmed.
    static std::string GetDataFromNameValueDelimitedString(const std::string& NameValueStr, const std::string& Delim,
                                                           bool Name);
    // The default colour name of a colour setting or designator prefix, in any case; "clRed" for others.
    static std::string GetDefaultColourString(const std::string& Id);
    // The designator's first character; "X" for an empty designator.
    static std::string GetDesPrefix(const std::string& Des);
    // The text in double quotes when it holds a blank.
    static std::string AddQuotesIfNeeded(const std::string& aText);

    // --- Settings report (BoardDataSettingsReport.cpp) ---
    // The settings as status lines, and the Xref file and PCB folder entries of the message list.
    void ReportPrefSettings();
    // The thickness line in the board's display unit.
    void ReportBoardAndCopperThickness(double aBoardThickness, double aCopperThickness);
    // The chosen outlining options and features; nothing unless a copper or silk feature is chosen.
    void ReportPcbFeaturesSettings();

    // --- Layer stack (BoardDataLayerStack.cpp) ---
    // Builds the master stack list and the layer stack model from the board, reporting each failure
    // as an error line; the run goes on.
    void PopulateMultiLayerObjectList();

    // --- 3D part assignment report and rigid-flex board assignment (BoardDataPartAssignment.cpp) ---
    // The part each component would get (or, with aListMissingParts, the footprints without one) as
    // cross-probing rows in the Messages panel.
    void Show3dPartAssignment(bool aListMissingParts);
    // Sets fBoardRegion of every placement record whose outline touches a rigid-flex board piece: the
    // last piece in stack order that it touches. Each record's FOutlineList is replaced by its footprint's
    // extent rectangle as placed on the board, origin-relative, internal units; aScaleFactor brings the
    // pieces' profiles to internal units. A piece that is empty, does not close or cannot be stroked is
    // reported as an error line; only the empty one is passed over.
    void AssignComponentsToRigidFlexBoards(double aScaleFactor);
    // Copies of both intersected, the component's rectangles made lines and its arcs stroked; true when
    // some shape of the intersection has elements, false also when the intersection fails.
    bool ShapesIntersect(const TBoardOutlineObjectList& aBoard, const TBoardOutlineObjectList& aCompOutline);
    // Internal: one cross-probing row for a record with a host component; on a rigid-flex board the text
    // gains " | " and the record's board piece.
    void AddPartAssignmentRow(TMessagePanelList& aRows, const TPartPlacementObject& aObj, const std::string& aPartText,
                              const std::string& aModelType, const std::string& aDocument) const;
    // Internal: the list's elements replaced by the four lines of the rectangle holding them (arcs and
    // circles by their full circle); the list's properties stay. Nothing for an empty list.
    static void ReplaceByBoundingRectangle(TBoardOutlineObjectList& aList);

    // --- Rigid-flex boards (BoardDataRigidFlex.cpp) ---
    // One stack per board region that names a substack, in the host's order: a copy of the master
    // stack of that name (empty when the master knows none), the region's outline as its profile
    // (outer contour only), the parts of the board's cut-outs inside it, its names and extrusion.
    // Profiles and cut-outs end origin-relative, internal units. Unless FMultiLayerMode is on, each
    // stack is collapsed into one board element. The stacks of an earlier call are replaced.
    void PopulateRigidFlexBoardStacks();
    // Appends a stack for each board region of aBoard that has a layer stack.
    void RigidFlexBoardOutlineRegionsToStackList(const std::shared_ptr<IPCB_Board>& aBoard);
    // Each stack takes owning copies of the pieces of the board's cut-outs inside its profile.
    void RigidFlexCutOutRegionsToStackList();
    // The cut-outs, united, clipped to aBoardOutline; the pieces are appended to Lists.
    bool AssignRigidFlexCutOutsToBoards(const TBoardOutlineObjectList& aBoardOutline, const TOutlineLists& aCutOutLists,
                                        TOutlineLists& Lists);
    // The first list of aList overlaps the profile of the engine's stack (held in the target
    // application's units, brought back to board coordinates). aIsPolygon plays no part. False for an
    // empty aList, without a stack, or with a scale factor of 0.
    bool IsInCurrentRigidFlexPcb(const TOutlineLists& aList, bool aIsPolygon);
    // With aIsPolygonOrText the whole list is tested, else its first element as a polygon; false for an
    // empty list.
    bool RigidFlexTest(const TBoardOutlineObjectList& aList, bool aIsPolygonOrText);
    // Copies (elements and properties) of the region lists that lie in the current board, in order.
    void TestRegionForRigidFlex(const TOutlineLists& aAllRegions, TOutlineLists& Regions);

    // --- Run preparation (BoardDataPreparation.cpp) ---
    // Builds the stack, takes the thicknesses, reports the PCB file, names the documents, decides the
    // component choice, finds the outline source and sets the colours. False without a board, and
    // false (after the stack's error line, nothing further set) when the stack could not be built.
    bool PrepareFor3dExport(bool aCheckForProjectEntry);
    // The run's thicknesses from the layer stack (always in use); from the settings without it.
    void AssignGlobalsFromLsm();
    // The component has a footprint name and is of a kind that is placed.
    bool DoPlaceCheck(const std::shared_ptr<IPCB_Component>& Comp);
    // FOutlineLayerName from FOutlineLayer; a disabled mechanical layer falls back to the board shape
    // with two warning lines. Reported; nothing without the board's layer stack.
    void GetBoardOutlineSource();

    // --- Document and folder names (BoardDataDocumentNames.cpp) ---
    // The run's document and folder names, from the project when asked and set, else from the user,
    // else from the board's name; then the stack's part names, the STEP-part folder and their report.
    // Each failure is an error line and the run goes on. Nothing without a board.
    void SetupFileNames(bool aCheckForAdProjectEntry);
    // board + aIdentifier with a trailing delimiter, beside the PCB file or inside the assembly folder;
    // empty without a board.
    std::string BuildVantrelFolderName(const std::string& aIdentifier) const;
    // FLocalAsmPath from the PCB folder or the registry value aRegKey, created (one level) when missing.
    void AssignOrCreateOutputFolder(const std::string& aFolderId, const std::string& aRegKey);
    // Two input boxes (one in board-only mode); true and the names stored only when every asked answer
    // is a bare name. Cancelled, empty, or holding a path delimiter or "..": false, names unchanged.
    bool GetDocNamesFromUser();
    // The assembly and board part names from the focused project's generated documents; false (the
    // flag cleared) when one is missing, false (the names set) when a file does not exist yet.
    bool GetDocNamesFromProject();

    // --- Run texts (BoardDataRunTexts.cpp) ---
    // The command, host and extension lines that open a run's status report.
    void ReportServerDetails();
    std::string GetHostVersionText() const;
    std::string GetExtensionVersionText() const;
    // "Build Date : " and the extension's date in the user's short date format.
    std::string GetExtensionBuildDateText() const;

    // --- Outlining actions, teardrops and stack reports (BoardDataOutliningActions.cpp) ---
    // For a side form of an action (olTOPPADS ...): its layer, feature name, side, extrusion
    // direction, thickness and offset (internal units), colour setting name and colour, and the
    // generic action. Every other action leaves every output as it was.
    void GetDataFromOutliningAction(TOutliningAction& Action, bool& Top, bool& Dir, TV7_Layer& Layer,
                                    std::string& FeatureName, std::string& MpId, double& Thickness, double& Offset,
                                    rtl::TColor& aColour) const;
    // The teardrop lists of aLists, as polygons united by the clipper, appended after the other lists
    // (which keep their order) and marked as teardrops. The clipper's result; false without teardrops.
    bool HandleTearDrops(TOutlineLists& aLists);
    // The report of each rigid-flex stack (given the engine's board), or of the engine's stack, in
    // the board's display unit, appended to the status lines.
    void LayerStackToMessagesPanel();
    // "name=value" of each schematic document parameter chosen in "SelectedDocParameters", in the
    // setting's order; chosen names that no document defines give nothing.
    void GetSelectedDocParameterValues(rtl::TStringList& List);
    // Operations no command reaches.
    // The contours of the layer's polygon-pour regions appended to List.
    void GetRegionsFromSolidPolygons(TV7_Layer Layer, TBoardOutlineObjectList& List);
    // The layer report of the engine's stack appended to the status lines.
    void LayerObjectListToMessagePanel();
    void ReportLayerObjectListToMessagePanel();

    // --- Outline PCB (BoardDataOutlinePcb.cpp) ---
    // The board in focus as an outline PCB: its one "path=feature" text names the target part and the
    // feature; the tracks and arcs of the outline layer are appended to LineList, origin-relative, and
    // the list takes the feature's properties. A board that is not an outline PCB, or whose text names
    // no absolute part path, gives one error line and sets nothing.
    void GetDataFromTempOutlinePcb(TBoardOutlineObjectList& LineList);
    // The feature data after the first "=" (empty without one); when not empty, IsTop = it holds "TOP",
    // IsSilkScreen = it holds "OVERLAY" (upper-cased).
    static std::string GetNormalDataFromOutlineText(const std::string& aTextData, bool& IsTop, bool& IsSilkScreen);
    // As above; CoreName is the feature data after its first "|" (empty without one).
    static std::string GetMlDataFromOutlineText(const std::string& aTextData, bool& IsTop, bool& IsSilkScreen,
                                                std::string& CoreName);

    // --- Outlining check PCB and temporary-PCB outlines (BoardDataOutliningCheck.cpp) ---
    // Writes a feature's outline (board coordinates) into a fresh PCB document beside the board, named
    // for the layer and feature, so that what will be extruded can be looked at in the host. A board
    // shape source (FOutlineLayer 0) becomes Mechanical 1 for the rest of the run. Sketch texts of an
    // overlay-text feature become stroke texts on aLayer, everything else tracks and arcs 2 mil wide on
    // FOutlineLayer; aRunCheck then checks that outline for gaps. A written outline gets the marking
    // texts of an outlining PCB. A board that cannot be shown, a document that cannot be made or a
    // feature without a temporary document ends it quietly; a previous document of the name is replaced.
    // Host exceptions from the new document on reach the caller, with the online rule check as it was.
    void WriteListToPcbForOutliningCheck(TOutliningAction aAction, TV7_Layer aLayer, TBoardOutlineObjectList& aList,
                                         bool aRunCheck);
    // Outlines a side's feature (assembly data: the component outline layer) on a temporary PCB into
    // List and gives it the feature's properties; the outliner's lines go to the status list. Refused,
    // with one error line and List untouched, on an outlining temporary PCB; when the outliner refuses,
    // a message box and every report list and the message list emptied. Nothing without a layer.
    void GetOutlineDataFromPcb(TOutliningAction Action, bool Verify, TBoardOutlineObjectList& List);

    // --- Height rules and rooms (BoardDataHeightRules.cpp) ---
    // Lists are origin-relative; heights and offsets internal units.
    // Appends one list per height rule scoped to a room that lies on the side (a room on neither
    // signal layer is on both): the room's outline named after the rule, its maximum as body height.
    // Rules naming no room or a missing one, and rooms without outline, give nothing.
    void HeightRulesToObjectList(bool aTop, TOutlineLists& Lists);
    // A room RemDefRuleName with the outline (which comes back absolute) and a height rule of the
    // height, to whole units, touching it; "Added Height Rule : " and its name. An empty outline, or a
    // room the host does not make, gives nothing.
    void CreateHeightRule(TBoardOutlineObjectList& PlaceOutlineList, const std::string& HeightRuleName,
                          const std::string& RemDefRuleName, bool Keepin, TV7_Layer Layer, double HeightInPcbUnits);
    // The rule's maximum and preferred height, and its room's kind, layer and outline (absolute
    // coordinates, taken as they are), each change as a status line.
    void UpdateHeightRule(const std::shared_ptr<IPCB_Rule>& HeightRule, TBoardOutlineObjectList& OutlineList,
                          bool Keepin, TV7_Layer Layer, double HeightInPcbUnits);

    // --- Outline checks (BoardDataOutlineChecks.cpp) ---
    // Checks the tracks and arcs of a layer (0: mechanical layer 1) for open ends; with aFix it first
    // deletes zero-length and duplicate tracks and arcs and closes gaps up to 0.5 mil. Each primitive at
    // a remaining gap gets a zooming error entry and is left selected. True when the layer holds free
    // primitives and no gap remains; false without a board.
    bool CheckLayerForErrors(TV7_Layer aLayer, bool aFix);
    // The outline layer checked with repair; with the board shape as source, the shape is repaired when
    // it is not a clean loop and the result is false. DoMessage is not used.
    bool CheckBoardOutlineForErrors(bool DoMessage);
    // Selects the board's components whose outline is open (on the component outline layer or their
    // overlay) and reports each; nothing without a board.
    void CheckCompOutlines();
    // Selects the open outline primitives of the current library footprint and reports each; nothing
    // without an active library.
    void CheckComponentOutlineFromPcbLib();

    // --- Board shape, outline and cut-outs (BoardDataBoardOutline.cpp) ---
    // Coordinates stay in internal units; every element read from a primitive carries its unique id.
    // Appends the layer's tracks (none of a dimension), arcs (radius above 0; exactly 0 to 360 is a
    // circle), fills (at a rotation that is not a multiple of 90 always four lines) and regions (their
    // first closed shape, no unique id) in board coordinates. With Keepout only keepout primitives.
    void PcbObjectsOnLayerToList(TV7_Layer Layer, const std::string& StatusMessage, bool Keepout,
                                 bool FillsAsRectangles, TBoardOutlineObjectList& List);
    // The same, origin-relative; with Keepout the list is named "<layer>_Keepouts" in the keepout colour.
    void GetShapeDataFromPcb(TBoardOutlineObjectList& List, TV7_Layer Layer, bool Keepout, bool FillsAsRectangles);
    // The layer's elements (origin-relative) joined into closed shapes within 0.1 mil, the outer shape
    // first. False when they do not all close; Lists then keeps what the joining made.
    bool GetBoardOutlineShapes(TV7_Layer Layer, bool FillsAsRectangles, TOutlineLists& Lists);
    // The outer shape of the outline layer, elements and properties, appended to List.
    bool GetBoardOutlineShapeFromBoardOutlineLayer(TBoardOutlineObjectList& List);
    // Every other shape of the outline layer (the cut-outs, in joining order) moved into Lists.
    bool GetCutOutShapesFromBoardOutlineLayer(TOutlineLists& Lists);
    // The board outline from the outline layer (checked and repaired in the PCB first) or the board
    // shape, which is also the fall-back when the layer is not clean. Lines are made into arcs; List
    // takes the elements, the name "BoardOutline" and the board thickness as body height. True when the
    // chosen source closed, whatever the arc making gave.
    bool GetBoardOutlineExt(TBoardOutlineObjectList& List);
    // GetBoardOutlineExt scaled (coordinates, offset, body height) and appended to the layer stack
    // model's fPcbProfile. It only appends: a caller reading the profile again empties it first. False,
    // the profile untouched, when no closed outline was made.
    bool GetBoardOutlineOnlyAndScale(double aScaleFactor);

    // --- Keepouts (BoardDataKeepouts.cpp) ---
    // Keepouts are the keepout-flagged primitives of the top or bottom signal layer, origin-relative.
    // The keepout primitives of one side joined into shapes within 0.1 mil, appended to Lists; the
    // elements that do not close follow as a last list named "GapErrors". True when a shape closed.
    bool KeepoutsToObjectLists(bool aTop, TOutlineLists& Lists);
    // Every closed keepout shape of the side in List, loop-labelled by shape, named "TopKeepouts" or
    // "BottomKeepouts" (bottom offset the board thickness), 1 mil high, keepout colour and attribute.
    // Open elements are left out: they have no area. False, List unchanged, when no shape closed.
    bool KeepoutsToList(bool aTop, TBoardOutlineObjectList& List);
    // Moves List in place by plus the board origin, then writes each closed shape, stroked, as a
    // keepout region on Layer and whatever does not close as 5-mil keepout tracks and arcs. The caller
    // opens the modify bracket.
    void UpdateKeepouts(TBoardOutlineObjectList& List, TV7_Layer Layer);

    // --- PCB-versus-model comparisons (BoardDataComparisons.cpp) ---
    // Shapes are compared by area and centroid through the clipper on copies, so no caller's list is
    // stroked. Report lines become "Report" entries queued after the run's reports have been shown.
    // False when the shapes cannot be compared (no area); Changed then as the clipper left it.
    bool CompareListsInPcbUnits(const TBoardOutlineObjectList& aList1, const TBoardOutlineObjectList& aList2,
                                bool& Changed);
    // The same for lists in metres, compared as scaled copies.
    bool CompareListsInMeters(const TBoardOutlineObjectList& aList1InMeters,
                              const TBoardOutlineObjectList& aList2InMeters, bool& Changed);
    // The model's board shape (origin-relative) against the PCB's outline, read again into the layer
    // stack model's profile. False, and no line, when they cannot be compared.
    bool CompareBoardShape(const TBoardOutlineObjectList& aBoardShapeFrom3D);
    // The model's cut-outs (origin-relative, named by feature) against the board's cut-out regions.
    bool CompareCutOutShapes(const TOutlineLists& aCutOutsFrom3D);
    // One line per PCB cut-out, then the model cut-outs no PCB cut-out matched, which are also removed
    // from a3dCutOuts. A model cut-out is matched by name (GetIndexOfCutOutByName). aTol is not used.
    // True when there are PCB cut-outs.
    bool CompareListsOfCutOuts(const TOutlineLists& aPcbCutOuts, TOutlineLists& a3dCutOuts, double aTol,
                               rtl::TStringList& Report);
    // Plated, then non-plated mounting holes; true only when both kinds were compared and unchanged.
    bool CompareMountingHoles(const TBoardOutlineObjectList& aPlatedMountingHolesFrom3D,
                              const TBoardOutlineObjectList& aNonPlatedMountingHolesFrom3D);
    // Unchanged when every PCB hole has a model hole and every model hole a PCB hole (centre and radius
    // within 0.1 mil).
    bool CompareMountingHoleShapes(bool aPlated, const TBoardOutlineObjectList& aHolesFrom3D, rtl::TStringList& Report);
    // One "Report" entry per line, queued in the run's message list.
    void ReportCompare(const rtl::TStringList& aReportList);
    // The cut-out of aLists whose name equals aList's without regard to case, else the first whose
    // name contains it; -1 when none.
    static int GetIndexOfCutOutByName(const TBoardOutlineObjectList& aList, const TOutlineLists& aLists);

    // --- Pad and mounting holes (BoardDataPadHoles.cpp) ---
    // Holes are read in internal units, moved by minus the board origin. A pad is a mounting hole when
    // its name begins with the mounting-hole prefix; both readers normalise the prefix first, so each
    // recognises mounting holes whichever of them runs first.
    // FMountingHolePrefix := "MH" when it is empty or "ERROR" in any case (what a failed read leaves).
    void NormaliseMountingHolePrefix();
    // Appends the pad's hole: a round hole as one hole element, a square hole as four lines, a slot as
    // two half circles and two lines, turned with the pad. The first element carries the pad's name,
    // its component's designator (in FComment and fComponentDes), plating and hole kind. A pad without
    // a hole adds nothing; a host exception becomes an error line and the run goes on.
    void GetPadHoleData(const std::shared_ptr<IPCB_Pad>& Pad, bool PadIsMh, TBoardOutlineObjectList& HoleList);
    // The pin holes of the plating ("PlatedPinHoles" or "NonPlatedPinHoles"), only the selected pads
    // when some are selected; on a rigid-flex board only the holes inside the board profile.
    void GetPadHolesFromProtel(bool Plated, TBoardOutlineObjectList& HoleList);
    // The mounting holes of the plating ("PlatedMountingHoles" or "NonPlatedMountingHoles"), likewise.
    void GetMountingHolesFromProtel(bool Plated, TBoardOutlineObjectList& HoleList);
    // Refills the layer stack model's fThroughHoles with five lists: plated and non-plated pin holes,
    // plated and non-plated mounting holes, through via holes. In update mode only the kind of
    // aElementIndex is read (0 pin holes, 1 mounting holes, 2 vias); the others stay empty. Holes are
    // grown by the copper thickness when conductor features are merged, trimmed to the board outline
    // with aExcludeElements, arcs reversed and scaled by aScaleFactor. False without a layer stack.
    bool GetPadAndViaThroughHolesAndScale(double aScaleFactor, bool aUpdateMode, bool aExcludeElements,
                                          int aElementIndex);

    // --- Vias (BoardDataVias.cpp) ---
    // A via spans the copper layers from its start to its stop layer, compared as V6 numbers. When some
    // via of a gathering is selected only the selected vias are taken, otherwise all of them. Via holes
    // are 0.1 mil wider than drilled; via lands are circles of the via's size on the layer.
    bool ViaSelectionCheck(const TInterfaceList& aViaList) const;
    // Some selected via of the list spans the layer.
    bool ViaMultiLayerSelectionCheck(TV7_Layer Layer, const TInterfaceList& ViaList) const;
    // The holes of the vias from the top to the bottom layer in a list "ViaHoles", "Via_" + index each.
    void GetMultiLayerViaHolesFromProtel(TBoardOutlineObjectList& HoleList);
    // The holes of the blind and buried vias that the layer stack model gives stack element aIndex,
    // appended to HoleList, which is named upper + "_" + lower layer name + "_ViaHoles" when any were
    // found. Nothing for an index outside the stack.
    void GetBlindAndBuriedViaHoles(int aIndex, TBoardOutlineObjectList& HoleList);
    // Every stack element's fBlindOrBuriedViaHoles refilled: its holes grown by the copper thickness and
    // scaled; then the stack names the hole attributes.
    void AddBlindAndBuriedViaHolesToMultiLayerObjectList(double aScaleFactor);
    // The vias with a land on the layer that is not drilled away, appended to Vias.
    void GetViaElements(TV7_Layer aLayer, bool aTop, TInterfaceList& Vias);
    // A land circle per via of aVias not drilled away on the layer, in board coordinates.
    void ViaElementsToList(const TInterfaceList& aVias, bool aTop, TV7_Layer aLayer, TBoardOutlineObjectList& List);
    // The via lands of one side as "TopVias" or "BottomVias", copper-thick, extruded from the side.
    void ViaPadsForMultiLayerToList(bool aTop, TV7_Layer aLayer, TBoardOutlineObjectList& List);
    // The feature flag and name of an outlining action; every flag is cleared first and other actions
    // leave the name as it was.
    static void GetMultiLayerAction(TOutliningAction Action, bool& Pads, bool& Vias, bool& Tracks, bool& Polygons,
                                    bool& SilkScreen, bool& SilkScreenText, bool& SolderMask,
                                    std::string& FeatureNameStr);

    // --- Operations no command reaches (BoardDataViaLists.cpp) ---
    // The holes of the pads on the layer (and multi-layer pads) as circles of the hole size; a pad
    // drilled away on the layer counts only when it lies on that layer itself.
    void AddMultiLayerPadHolesToList(TV7_Layer aLayer, TBoardOutlineObjectList& List);
    // The holes of the vias that span the layer as circles of the hole size.
    void AddMultiLayerViaHolesToList(TV7_Layer aLayer, TBoardOutlineObjectList& List);
    // The through vias as circles of their size in a list "Vias".
    void GetViaPadsFromProtel(TBoardOutlineObjectList& List);
    // One via as a circle of its size, origin-relative; the list's attribute becomes "Via".
    void ViaToList(const std::shared_ptr<IPCB_Via>& aVia, TBoardOutlineObjectList& List);

    // --- Rigid-flex filtering (BoardDataRigidFlexFilter.cpp) ---
    // Replaces the lists by their parts inside the board profile (the layer stack model's fPcbProfile,
    // scaled back to internal units), lines made arcs again; the first list keeps its properties. False,
    // the lists unchanged, when they are empty or the clip fails.
    bool FilterShapesForRigidFlex(TOutlineLists& Lists);
    // The holes closed into shapes and filtered as above; HoleList keeps its elements when either fails.
    void SendHolesToSpatialFilter(TBoardOutlineObjectList& HoleList);
    // An "Error" entry zooming to a 100 mil square about the centre of aList (plus the board origin with
    // aOffset): "Lines to Arcs failure : " + id + " | " + layer name + " | Index " + aIndex.
    void ReportLinesToArcsFailureWithXprobe(const TBoardOutlineObjectList& aList, const std::string& aElementId,
                                            TV7_Layer aLayer, int aIndex, bool aOffset);

    // --- Older board outline readers, kept for callers of the older interface
    // (BoardDataBoardOutlineForms.cpp). All are origin-relative. ---
    // The board's cut-outs as loops of one list "CutOuts": offset 0, board colour and thickness,
    // extruded the reverse way. True when they closed within 0.1 mil.
    bool GetCutOutsFromPcb(TBoardOutlineObjectList& List);
    // The cut-out loops (all but loop 0) of GetBoardOutlineDataForIdf, with the properties above.
    bool GetCutOutsFromPcbForIdf(TBoardOutlineObjectList& List);
    // Board shape and cut-outs as loops of one list; when they do not clean, the board shape with every
    // cut-out element and an error line.
    bool GetBoardShapeAndAllCutOuts(TBoardOutlineObjectList& List);
    // Board shape and cut-outs as separate lists; an error line when they do not clean.
    bool GetBoardShapeAndAllCutOutShapes(TOutlineLists& Lists);
    // The outline layer's closed shapes, largest first, as loops of List.
    bool ProcessBoardOutlineAndCutOutsFromMechLayer(TBoardOutlineObjectList& List);
    // The outline with its cut-outs as further loops: from the outline layer when it closes into
    // shapes, else (status line) from the board shape. No check or repair of the layer.
    bool GetBoardOutlineData(TBoardOutlineObjectList& List);
    // The square and slotted pad holes (every pad, plated or not), closed into shapes within 0.1 mil.
    bool GetSquareHoleAndSlotDataToLists(TOutlineLists& Lists);
    bool GetSquareHoleAndSlotData(TBoardOutlineObjectList& List);
    // GetBoardOutlineData with the square and slotted holes as further cut-outs (and a warning line);
    // loop 0 replaces fPcbProfile.
    bool GetBoardOutlineDataForIdf(TBoardOutlineObjectList& List);
    // GetBoardOutlineData, one list per loop.
    bool GetBoardOutlineShapeData(TOutlineLists& Lists);
    // Offers (Yes/No) to rebuild a board shape that is not one clean loop from its closed reading.
    void CheckAndFixBoardShape();

    // --- Board colours (BoardDataColours.cpp) ---
    // The eight colour settings, each defaulted and converted.
    void GetPcbOutlineColours();
    // The board colours of the host's 3D view configuration, or the host's default 3D colours with a
    // status line; then the colour status lines.
    void GetColoursFromViewConfiguration();
    // name=decimal colour lines and the opacity, when the view configuration can be read.
    void GetColourList(rtl::TStringList& List);

    // --- Component outlines from footprints (BoardDataComponentOutlines.cpp) ---
    // Appends the component's arcs, tracks, fills and regions whose own layer is Layer (arcs of a
    // bottom component marked clockwise), then brings every element of List, also those it held
    // before, into the component's frame: origin at its location, unturned, a bottom one seen from
    // the top.
    void GetOutlineFromAltiumComponent(const std::shared_ptr<IPCB_Component>& Comp, TV7_Layer Layer,
                                       TBoardOutlineObjectList& List);
    // The closed outline on the component outline layer (when used), else the closed outline on the
    // overlay of the component's side, else its extent rectangle.
    void GetPartOutlineFromAltiumComponent(const std::shared_ptr<IPCB_Component>& Comp, TBoardOutlineObjectList& List);
    // The entry's component outline into its FOutlineList, only when it closes into shapes.
    void AddAltiumComponentOutlineToPlaceList(int aIndex);
    // Four lines around the component's extents, relative to its location, not turned.
    void GetBoundingRectangleFromComponentExt(const std::shared_ptr<IPCB_Component>& Comp,
                                              TBoardOutlineObjectList& List);
    // (xi, yi) turned about (xo, yo), relative to (xo, yo); the second adds (xo, yo) back.
    static void RotatePoint(double xi, double yi, double xo, double yo, double angleinradians, double& x, double& y);
    static void RotatePointWithOffset(double xi, double yi, double xo, double yo, double angleinradians, double& x,
                                      double& y);
    static double MidPoint(double V1, double V2);

    // --- 3D bodies and auto-part outlines of placement entries (BoardDataBodies.cpp) ---
    // The colour of "ColourList" (key=colour comma text) for the designator's first letter, else that
    // letter's default colour; red for an empty designator. A colour text that is no colour is red.
    rtl::TColor GetAutoPartColourFromDes(const std::string& aDes);
    // One outline list per body of List, numbered by position (see the Parts' list forms); a generic
    // body's model file goes into StepFileName. Comp may be empty (library bodies).
    void BodiesToOutlineList(const std::shared_ptr<IPCB_Component>& Comp, const TInterfaceList& List,
                             TListOfOutlines& BodyList, std::string& StepFileName);
    // The component's bodies as lists in its own frame, the largest first, matching lists merged.
    void GetComponentBodyData(const std::shared_ptr<IPCB_Component>& Comp, TListOfOutlines& BodyList,
                              std::string& StepFileName);
    // The current library footprint's bodies into the part object, relative to the library's origin.
    void GetPcbLibComponentBodyData(TPartPlacementObject& aPartObject);
    // Body lists of entry aIndex into its fBodyOutlines; false without component, bodies or the setting.
    bool AddBodyDataToPartObject(int aIndex);
    // "PartOutline", the extent rectangle, for an entry with a component and no outline yet.
    void AddDefaultPartOutline(int aIndex);
    // Bodies, else the footprint outline, then the default outline, for every auto part.
    void AddOutlinesToAutoParts();

    // --- STEP models of placement entries (BoardDataStepModels.cpp) ---
    // Any body of the component, on any layer, has a generic (STEP) model.
    bool ComponentHasStepModel(const std::shared_ptr<IPCB_Component>& Comp);
    // The first body with a generic model, of the board component when given, else of the footprint.
    std::shared_ptr<IPCB_ComponentBody> GetGenericModelBodyFromBodies(
        const std::shared_ptr<IPCB_Component>& aComponent, const std::shared_ptr<IPCB_LibComponent>& aLibComponent);
    // Exports the body's model to a fresh temporary file beside aFileName and renames it over the
    // target; true only when this export wrote the file. A failed export leaves an earlier file alone.
    bool StepModelFromBodyToFile(const std::shared_ptr<IPCB_ComponentBody>& aBody, const std::string& aFileName);
    bool SaveStepModelToFile(const TPartPlacementObject& aObj, const std::string& aFileName);
    // Offsets of the model's origin from the entry's location (internal units) and its rotations
    // (within 0.2 of 360 taken as 0).
    void AssignPlaceObjectRotationsAndOffsetsFromModelAndBoard(const std::shared_ptr<IPCB_Model>& aModel,
                                                               const std::shared_ptr<IPCB_Board>& aBoard,
                                                               TPartPlacementObject& Obj);
    // The model data of the entry, read with the component on the top at rotation 0; the component's
    // side, location and rotation are put back on every path.
    bool AddStepBodyDataToPlaceObject(TPartPlacementObject& aObj);
    // STEP data for the first auto part of each footprint; the later ones share its part file.
    void AddStepModelsToPlaceList();
    void ReportStepModelsToStatusLog();
    // Operations no command reaches.
    void AddStepModelNameToPlacementList(int index);
    void AddExistingStepModelsToPlaceList();
    // The entry's STEP text through a scratch file in the application-data folder, deleted on every path.
    bool GetStepModelFromComponent(const TPartPlacementObject& aObj, rtl::TStringList& List);
    bool AddStepModelToPlaceObject(TPartPlacementObject& aObj);
    bool GetStepModelDataAndAddToPartObject(TPartPlacementObject& aObj);
    bool AddStepModelDataToPartObject(TPartPlacementObject& aObj);
    static void GetStepModelDataFromCompModel(const std::shared_ptr<IPCB_Model>& aModel, double& RotX, double& RotY,
                                              double& RotZ, double& DirZ);
    void ScaleStepModelOffsetDataToCurrentUnits();

    // --- Part naming (BoardDataPartNaming.cpp; the parameter data in BoardDataPartParameters.cpp) ---
    // Part names are compared ASCII-folded. Searches of the part folders are logged in fDebuglog.
    // Sources 1 and 4 only: the cross-reference file's lines into FPartXrefList; a missing file turns
    // the cross-reference off for the run.
    void GetFpXrefList();
    // The part data of a component by the source FPartSelectionIndex; every fall-back is the default
    // part data (empty folder and extension, "Default", the sanitised footprint or comment).
    void ConstructPartNameDataExt(const std::shared_ptr<IPCB_Component>& Comp, std::string& Folder,
                                  std::string& PartNameNoExt, std::string& Ext, std::string& Config);
    // The cross-reference line of the key: folder (with a trailing delimiter), name, extension and the
    // configuration after "|". False without a line, value or part file, and for a value starting with
    // "|" while part configurations are in use.
    bool GetPartNameFromXrefFile(const std::string& aPartKeyStr, std::string& Folder, std::string& PartNameNoExt,
                                 std::string& Ext, std::string& Config);
    // Looks for the part file, then the assembly file (the other order with aAssemblyFirst): in the PDM
    // working folder when the vault is in use and has one, else along the part folders. Path is the
    // folder it was looked for or found in, Ext the extension found.
    bool PartExistsCheckWithOrder(const std::string& aPartName, bool aAssemblyFirst, std::string& Path,
                                  std::string& Ext);
    // Entries whose part file is not found become auto parts; each distinct name is looked for once.
    void AssignAutoParts();
    // Auto parts get their file in the auto-part folder (made when needed, unless IDF mode, PDM support
    // or ForListParts). Path delimiters and ".." of the part name become "_" in the file name there.
    void AddAutoPartsToPlacementList(bool ForListParts);
    // Entries that are no auto parts get the file found for their folder and name; one search per name.
    void AddExistingPartsToPlacementList();
    // PDM support: the selected schematic parameters of each entry's component into its fSchParams.
    void GetParameterData();
    // "Comment", "Description", "LibraryReference", "Footprint", "DesList".
    static void GetBuiltInParameterNames(rtl::TStringList& aNames);
    static bool HasNonBuiltInParameters(const rtl::TStringList& aSelection);
    // The part file of the first selected component's footprint entry; empty, after an error line, when
    // nothing is selected, the footprint has no entry or its part file is missing.
    std::string PartNameForSelectedComponent();
    // The full part file for a footprint (cross-reference or sanitised name); empty when not found.
    std::string GetPartNameForFootprint(const std::string& aFootprintName);
    // Operations no command reaches.
    void ConstructPartNameData(const std::string& aFootprint, std::string& Folder, std::string& PartNameNoExt,
                               std::string& Ext, std::string& Config);
    std::string ConstructPartName(const std::string& aFootprint);
    // Appends sanitised footprint + "=" + designator for every placeable component.
    void GetPartNames(rtl::TStringList& aList);
    // A part object per placeable component (the selected ones when some are), origin-relative, with the
    // unique name as its attribute name. The extension is not used.
    void GetComponentDataFromProtelExt(TPartObjectList& aList, const std::string& aExtension);
    static std::string BuildFeatureTreeNameForComponents(const std::shared_ptr<IPCB_Component>& Comp);
    // The source unique id, or designator + "_" + designator without one.
    static std::string GetComponentUniqueName(const std::shared_ptr<IPCB_Component>& Comp);

    // --- Project part copies and schematic part data (BoardDataProjectParts.cpp) ---
    // Copies every existing part file of the entries into "ProjectParts" of the assembly folder as
    // <assembly>_<file> (an existing copy is reused) and points the entries at the copies.
    void CopyPartsForPdmSupport();
    // Part name and configuration (or only the configuration) of each entry from the schematic part
    // parameters named by the settings ("Solid_Model" and "Default" by default).
    void GetPartDataFromSchematicParameters(bool aConfigOnly);
    // Copies the board file to "<board>.Step" with its document closed meanwhile; always false.
    bool SavePcbAsStepFile();

    // --- Placement list construction (BoardDataPlacementList.cpp) ---
    // Empties the placement list and makes one entry per chosen component; unless aLightWeight the
    // entries are then completed (PopulatePartPlacementList). Without a board the list stays empty.
    void PrepareGlobalPlacementList(bool aLightWeight);
    // Checks for missing footprints, then one entry per chosen component in board order. A component
    // that raises while its entry is filled gives one error line; its entry stays as far as filled.
    void SetupPlacementList();
    // Appends the placeable components that the panel's check list ("CheckedComponentsOnPanel",
    // designators compared ASCII-folded), the component choice or the board's selection takes.
    void GetComponentsToProcess(TInterfaceList& aList);
    // One error line, then one per designator, for the components without a footprint name.
    void CheckForMissingFootprints();
    // The source unique id (designator + "_" + designator without one); when an entry of the list
    // already has it, + "_" + designator and an "Xprobe" message pointing at the component.
    std::string GetUniqueAttributeName(const std::shared_ptr<IPCB_Component>& Comp);
    // Rotations normalised, schematic part data, auto parts, positions made relative to the board
    // origin, auto-part and existing part files, outlines, STEP models and parameter data, in order.
    void PopulatePartPlacementList();
    // Every length of every entry, then the body outlines of the auto parts, multiplied by aFactor.
    void ScalePlacementList(double aFactor);

    // --- Assembly variants (BoardDataVariants.cpp) ---
    // One item per variant of the focused project, in the host's order: its description with the
    // variant's component variations (std::shared_ptr<TComponentVariationList>, no empty ones), which
    // the caller's list holds from then on. With PDM support the entries get their designator lists.
    void GetVariantDataInterfaceLists(rtl::TStringList& Lists);
    // Some variation of the list has exactly (case-sensitively) this physical designator.
    static bool DesIsNotFittedInVariant(const std::string& aDes, const TComponentVariationList& aNotFittedVariantList);
    // Designator lists "DesList_" + aVariantName grouped by the "PN" parameter (ASCII-folded): the
    // group's first entry holds the list, the later entries of the group refer to the same list. The
    // designators of aNotFittedList (ASCII-folded) are left out.
    void AddDeslistsToPlaceListForVariantByParameter(const std::string& aVariantName,
                                                     const rtl::TStringList& aNotFittedList);
    // Operations no command reaches.
    // "Variant_Data", then item + "=" + comma text of its variations' designators, for each item that
    // has some; nothing for an empty aVariantLists.
    static void BuildVariantDataList(const rtl::TStringList& aVariantLists, rtl::TStringList& aVariantData);
    // description + "=" + comma text of the designators per variant, also as status lines.
    void GetVariantData(rtl::TStringList& Lists);
    // Per variant an item with a new designator list (std::shared_ptr<rtl::TStringList>) as its object.
    void GetVariantDataExt(rtl::TStringList& Lists);
    // As by parameter, grouped by footprint; each group's first entry holds its list alone.
    void AddDeslistsToPlaceListForVariant(const std::string& aVariantName, const rtl::TStringList& aNotFittedList);

    // --- Pads and internal planes per layer (BoardDataPadsPerLayer.cpp) ---
    // Pads are a selection group of their own: when a pad on the layer, or a multi-layer pad that is no
    // mounting hole, is selected, only the selected pads are taken; otherwise all of them.
    // ExportAllPads := no such pad of aPadsList is selected. True when the board holds a pad on Layer or
    // on the multi-layer.
    bool DoPadsCheck(TV7_Layer Layer, bool& ExportAllPads, const TInterfaceList& aPadsList);
    // Appends the board's pads of every layer (the selected ones in selection mode); nothing when
    // DoPadsCheck is false. Which of them have copper on the layer is decided when they are read.
    void GetPadsOnLayer(TV7_Layer aLayer, TInterfaceList& Pads);
    // The copper of each pad on aLayer moved into List, board coordinates.
    void PadElementsToList(const TInterfaceList& aPads, bool aTop, TV7_Layer aLayer, TBoardOutlineObjectList& List);
    // The layer's pads as "TopPads" or "BottomPads": origin-relative, copper-thick, the bottom at the
    // board thickness extruded the reverse way. List keeps its properties when no pad has copper there.
    void PadsOnLayerToList(TV7_Layer aLayer, bool aTop, TBoardOutlineObjectList& List);
    // The clearances and relief gaps that the multi-layer pads (selection respected) and the vias
    // reaching plane layer aLayer (only the selected ones when any via is) cut into it, appended.
    void GetInternalPlaneDataForPadsToLists(TV7_Layer aLayer, TOutlineLists& Lists);
    void GetInternalPlaneDataForViasToLists(TV7_Layer aLayer, TOutlineLists& Lists);
    // Operations no command reaches.
    // An error line: the first pad's descriptor, X, Y, X size and Y size on its layer, " | " between;
    // "No first Pad" for an empty list.
    void LogFirstPad(const TInterfaceList& aPads);
    // Lists ends empty; the board data is not touched.
    void GetInternalPlaneDataForPads(TOutlineLists& Lists);
    // The via selection test over all vias, its answer unused.
    void GetInternalPlaneDataForVias();

    // --- Polygons and text (BoardDataPolygonsText.cpp) ---
    // Texts become closed shapes (stroke texts from their strokes, TrueType texts from their glyph
    // outlines), or with sketch text one text element each. Lists stay in board coordinates. Failures
    // are error lines and zooming "Xprobe" entries; the run goes on with what was made.
    // The layer's polygon regions, each list tagged "AltiumPolygonShapeId", appended.
    void PolygonShapesToLists(TV7_Layer aLayer, TOutlineLists& Lists);
    // The layer's texts (shown designators and comments, then free texts; the selected ones when any is).
    void TextElementsToLists(TV7_Layer aLayer, TOutlineLists& TextLists);
    void TextElementsToObjectList(const TInterfaceList& aTextElements, TOutlineLists& Lists);
    // The text's glyph contours, each a list tagged aId closed as a shape, appended as copies.
    void TrueTypeFontToShapeList(const std::shared_ptr<IPCB_Text>& aTextElement, const std::string& aId,
                                 TOutlineLists& Lists);
    // aLines united into shapes by the clipper, each closed into one loop and tagged, moved into TextLists.
    void TextShapesToObjectLists(TBoardOutlineObjectList& aLines, const std::string& aAttributeName,
                                 TOutlineLists& TextLists);
    // As above, tagged "AltiumStrokeFontShapeId", every element carrying that text in FComment.
    void StrokeTextToObjectLists(TBoardOutlineObjectList& aLines, TOutlineLists& TextLists);
    void TtTextShapesToObjectLists(TBoardOutlineObjectList& aLines, TOutlineLists& TextLists);
    // A list tagged "AltiumSketchTextId" with the text's element, sized by its glyph outline turned back
    // by the text's rotation; the element's index, -1 when none was made.
    int AddTtTextSketchTextElement(const std::shared_ptr<IPCB_Text>& aText, TOutlineLists& Lists);
    // The same for a stroke text, sized by the text itself; -1 for an empty text.
    int AddStrokeFontSketchTextElement(const std::shared_ptr<IPCB_Text>& aText, TOutlineLists& Lists);
    // IDF mode with sketch text, for a text on the top or the bottom signal layer.
    bool IdfCopperTextTest(const std::shared_ptr<IPCB_Text>& aText) const;
    // Operations no command reaches.
    // The layer's texts as sketch text lists, TrueType ones sized by their outline as it lies.
    void GetSketchTextElements(TV7_Layer aLayer, TOutlineLists& Lists);
    // TextElementsToLists into lists that are dropped.
    void GetInnerTextShapesForRigidFlex(TV7_Layer aLayer);
    // Appends the texts on the top (or bottom) overlay.
    void GetOverlayText(bool aTop, TInterfaceList& Texts);

    // --- 3D data of footprints (BoardDataLibraryBodies.cpp; STEP files of board components in
    // BoardDataPcbStepFiles.cpp) ---
    // Every board component whose footprint is named in the part cross-reference file ("FootprintXrefFile")
    // takes the line's whole value as its 3D model field; a missing file is a message box and the end.
    void Load3DModelFieldFromXrefFile();
    // For the current library footprint with a STEP model: two status lines per body with a model and
    // its main contour shown in mils from the library's origin. The file name is not used.
    void LoadStepFileIntoLibComponent(const std::string& StepFileName);
    // Each body of the current footprint whose identifier names a body list is updated from it.
    void UpdateBodiesInCurrentLibComponent(TPartPlacementObject& aPartObject);
    // A new footprint of the active library named after the part object's footprint, with its bodies.
    void BodiesToCurrentLibComponent(TPartPlacementObject& aPartObject);
    // A body per non-empty body list, by the kind of its first element; then each made body reported.
    void AddBodiesFromPartObject(TPartPlacementObject& aPartObject, const std::shared_ptr<IPCB_LibComponent>& aLibComp);
    void ReportAddingBody(const std::shared_ptr<IPCB_ComponentBody>& b);
    // Operations no command reaches.
    std::string GetActiveComponentInPcbLib();
    bool LibComponentHasBodies(const std::shared_ptr<IPCB_LibComponent>& LibComp);
    // These two have no effect; kept for callers of the older interface.
    void AddStepModelToPcbLibComponent(const std::shared_ptr<IPCB_LibComponent>& aComp,
                                       const std::string& aStepModelFileName, bool aClassicOrientation, double aX,
                                       double aY, double aRotation, double aStepOriginX, double aStepOriginY,
                                       bool aTop);
    void AddStepModelToCurrentComponent(const std::shared_ptr<IPCB_Library>& aLib);
    // The first entry of each existing STEP file gets a part in the target folder; the second folder is
    // not used.
    void SetUpForStepToPart(const std::string& aTargetFolderForParts, const std::string& aFolderForExistingStepParts);
    // The STEP file each non-auto part file would be converted to in aTargetFolder, as the first entry's
    // fStepFileName; files there already are reported and left out.
    void GetStepPartList(const std::string& aTargetFolder);
    // A body made from the STEP file replaces the component's generic-model bodies; its model takes the
    // STEP rotations, Z offset and origin of entry aIndex, placed from the entry's STEP origin. The
    // component ends where and as it was. True when a body was made.
    bool AddStepModelToComponent(const std::shared_ptr<IPCB_Component>& aComp, const std::string& aStepModelFileName,
                                 bool aClassicOrientation, int aIndex);
    // Every component of the run gets the STEP file converted from its part ("ConvertedStepPartFolder").
    void AddStepFilesToCurrentPcb(bool aClassicOrientation);
    // Removes from every component of the run its generic-model bodies (StepFiles) or all its bodies.
    void DeleteBodiesFromCurrentPcb(bool StepFiles);
    // The entries with a STEP model as Messages-panel entries under a header; "No Step Models" without.
    void StepModelsToMessagePanel();

    // --- Feature outlines (BoardDataFeatureOutlines.cpp) ---
    // One feature of one side of stack element aMlLayerListIndex as closed shapes appended to Lists; the
    // first appended list carries the feature's name, layer, colour, thickness, offset and extrusion.
    // False, Lists untouched, for a side without conductor or a feature that could not be made.
    bool GetOutlineListsFromAltium(int aMlLayerListIndex, TOutliningAction aAction, bool aUpperFeature, bool aVerify,
                                   bool aRelativeToOrigin, TOutlineLists& Lists);
    // The layer's primitives of the feature united by the clipper into shapes appended to ReturnShapes,
    // closed and with their arcs recognised; a solder mask without openings gives one empty list.
    bool GetOutlineListsUsingPolygonClipper(TOutliningAction aAction, bool aTop, bool aVerify, bool aRelativeToOrigin,
                                            TOutlineLists& ReturnShapes, TV7_Layer aLayer);
    // A side form's feature (on the layer that form names) flattened into List, origin-relative.
    void GetOutlineListPolygonClipper(TOutliningAction aAction, bool aVerify, TBoardOutlineObjectList& List);
    // The layer's poured polygon regions moved into Shapes (board coordinates, or origin-relative).
    bool GetPolygonsFromPcb(const std::string& aFeatureName, TV7_Layer aLayerToOutline, bool aUpperFeature,
                            bool aRelativeToOrigin, TOutlineLists& Shapes);
    // Arcs recognised again in each list; unless aRelativeToOrigin, the lists are then shifted from
    // origin-relative into board coordinates.
    void PostProcessOutLinesFromAltium(bool aRelativeToOrigin, TOutlineLists& Shapes);
    // The layer's split planes less the plane connections of pads and vias, appended to Lists (shifted
    // origin-relative with aOffset). True also when the layer holds no split plane.
    bool GetSplitPlaneOutlineLists(TV7_Layer aLayer, bool aUpper, bool aOffset, bool aVerify, int aIndex,
                                   TOutlineLists& Lists);
    // A plane's outline first, then what is cut out of it: the plane's closed shapes appended to Shapes.
    void GetPlaneOutlinesUsingPolygonClipper(TOutlineLists& aPlaneLists, TOutlineLists& Shapes);
    // Planes are asked of an internal plane side, every other feature of a signal side.
    bool InternalPlaneActionTest(int aIndex, TOutliningAction aAction, bool aTop) const;
    // The top or bottom form of a generic action; any other action unchanged.
    static TOutliningAction SideActionOf(TOutliningAction aAction, bool aTop);
    // An "Error" entry zooming on the shape that did not close.
    void ReportCloseShapeFailure(const TBoardOutlineObjectList& aShape, int aIndex, const std::string& aFirstName,
                                 bool aRelativeToOrigin);
    // On a rigid-flex board, conductor and mask features keep only what lies in the current board.
    void FilterConductorShapesForRigidFlex(TOutlineLists& Lists);
    // One split plane (owning outline) less the given plane connections (copied), as shapes into Shapes.
    void SplitPlaneShapesWithPadsAndVias(const TBoardOutlineObjectListPtr& aPlane, const TOutlineLists& aConnections,
                                         TOutlineLists& Shapes);

    // --- Layer processing and conductor combining (BoardDataLayerProcessing.cpp; the solder mask in
    // BoardDataSolderMaskSynthesis.cpp) ---
    // A group holds the shapes of one feature kind on one side of one stack element, its first list
    // carrying the group's properties; layer lists are groups the caller owns and fills over several
    // calls. Stack elements count from 0 at the top; shapes are origin-relative, internal units.
    // aIncludePolygons is accepted and treated as false: polygon pours are gathered after combining and
    // never joined with pads, vias and tracks.
    // One feature of the upper (aTop) or lower copper of the element, refined (trimmed to the board
    // area, or the solder mask made) and appended as one group. Its index, or -1 when nothing was added:
    // a plane action on a signal side or the reverse, a failed gathering, aVerify, or no shapes.
    int ProcessLayer(int aIndex, TOutliningAction aAction, bool aTop, bool aVerify,
                     TBoardOutlineObjectList::TGroupSet& LayerLists);
    // The side's gathered mask openings (aGroup) become its solder mask: cut out of the mask layer's
    // cut-out regions when that layer holds polygons; else the board area (or the board profile, shrunk
    // by "SolderMaskPullback" under the expansion rules) less the openings, with the cut-outs grown by
    // their own expansion under the rules. The first list keeps the properties it had.
    void SynthesiseSolderMask(bool aTop, TOutlineLists& aGroup);
    // The board profile (shrunk by the pullback under the rules) exclusive-or the group's shapes
    // replaces the group, the first list keeping its properties; nothing changes for an empty group, no
    // profile or a failed clip.
    void SubtractMaskOpeningsFromProfile(bool aUseRules, TOutlineLists& aGroup);
    // "<first list's name> | # Shapes : <lists>" ("# Text elements : " when the first element is a
    // text) as a status line; nothing for an empty group.
    void ReportShapeObjectLists(const TOutlineLists& aLists);
    // ProcessLayer for the upper, then the lower side, each group added reported.
    void ProcessLayerPair(int aLayerIndex, TOutliningAction aAction, TBoardOutlineObjectList::TGroupSet& LayerLists);
    // Solder mask, overlays, overlay text: the upper side of element 0 and the lower side of the last
    // element (a one-element stack both, upper first), each group added reported.
    void ProcessTopAndBottomLayerItems(int aIndex, TOutliningAction aAction, TBoardOutlineObjectList::TGroupSet& Lists);
    // The split-plane groups of the element's internal-plane sides, upper first, each reported.
    void ProcessPlanes(int aIndex, TBoardOutlineObjectList::TGroupSet& LayerLists);
    // The height-rule lists of the top side for element 0 and of the bottom side for the last element
    // (both, top first, for a one-element stack), appended. On a rigid-flex board each list is cut to
    // the board profile keeping its own properties; a list with nothing inside is dropped.
    void ProcessPcbHeightRules(int aIndex, TOutlineLists& LayerLists);
    // The same for keepouts: one list per side, appended only when it holds elements.
    void ProcessPcbKeepouts(int aIndex, TOutlineLists& Lists);
    // Each list's shapes cut to the rigid-flex board profile, the list keeping its own properties; a
    // list with nothing inside is removed, one whose shapes cannot be cut stays as it was.
    void FilterListsForRigidFlexKeepingProperties(TOutlineLists& Lists);
    // Every copper group of the element: pads, vias and tracks (replaced, when aCombineFeatures is on,
    // by one "TopConductors" and one "BottomConductors" group), then polygons, then planes. Nothing for
    // an inner prepreg of a rigid board.
    void GetCopperPcbFeatureLists(int aMlIndex, bool aCombineFeatures, bool aIncludePolygons,
                                  TBoardOutlineObjectList::TGroupSet& LayerLists);
    // Lists' groups replaced by the united conductors of each side, upper first; groups of neither side
    // are dropped.
    void CombineCopperFeatures(bool aIncludePolygons, TBoardOutlineObjectList::TGroupSet& Lists);
    // The side's groups taken out of aLayerLists, united and named as the side's conductors, their shape
    // lists moved into ReturnLists. False, with a status line when aLayerLists is empty, or an error
    // line when nothing of the side was gathered or united.
    bool GetTopOrBottomShapes(bool aTop, bool aIncludePolygons, TBoardOutlineObjectList::TGroupSet& aLayerLists,
                              TOutlineLists& ReturnLists);
    // Copies of the pad, via and track groups' lists united into the one group of Lists, arcs
    // recognised. False, Lists unchanged, when there was nothing to unite or the union failed; false,
    // Lists empty, when the union was empty.
    bool CombinePadViaAndTraceShapes(TBoardOutlineObjectList::TGroupSet& Lists);

    // --- Layer primitives into outline lists (BoardDataLayerPrimitives.cpp) ---
    // The lists stay in board coordinates, own their elements and are only appended to Lists. A feature
    // is named by its generic action (olPADS, olVIAS, olTRACKS, olOVERLAYS, olOVERLAYTEXT, olPOLYGONS,
    // olSOLDERMASK), or a side form for pads, vias and texts; aTop is the side it lies on.
    // olASSEMBLYDATA gathers, from the component outline layer (FCompOutLineLayer) and whatever aLayer
    // says, the arcs, tracks, fills and regions of the components on the side; nothing when that is no
    // enabled mechanical layer. Every other action gathers nothing.
    void GetElementsFromPcb(TOutliningAction aAction, bool aTop, TV7_Layer aLayer, TOutlineLists& Lists);
    // One list per primitive that gives elements, in list order; texts as shapes (or sketch text),
    // regions as their contour and holes; keepout arcs, tracks, fills and regions are left out, and
    // zero-width arcs and tracks reported. Tear-drop lists of a tracks feature come back united.
    void ObjectsToObjectLists(TOutliningAction aAction, const TInterfaceList& aPcbObjectList, bool aTop,
                              TV7_Layer aLayer, TOutlineLists& Lists);
    // The primitive kinds the tracks and overlay features (and the assembly data) gather; empty for
    // every other action.
    static TObjectSet ObjectSetForAction(TOutliningAction aAction);
    // The layer's texts that lie in the board being built (RigidFlexTest), as copies.
    void RigidFlexTextElementsToLists(TV7_Layer aLayer, TOutlineLists& Lists);

    // --- Panel tree lists (BoardDataPanelTree.cpp) ---
    // Each builder appends plain lines, one per item, for one branch of the board's tree panel;
    // exceptions pass to the dispatcher.
    // The outline source's name: "Board Shape" or the outline layer's name.
    void GetBoardOutlineDataForPanelTreeView(rtl::TStringList& List);
    // One line per cut-out list (the board's, then those drawn on the outline layer), an unnamed one
    // "CutOuts_" and its position from 1; nothing when the board's cut-outs did not clean up and the
    // outline layer gave no shapes.
    void GetCutOutListForPanelTreeView(rtl::TStringList& List);
    // "[designator.]pad:<0 plated, 1 not>=<hole type number>" per hole: pin holes, mounting holes (each
    // plated first), through vias, then the blind and buried vias of each stack element. A hole drawn
    // as several elements (square, slot) gives one line.
    void GetHoleListForPanelTreeView(rtl::TStringList& List);
    // The keepout list's name (or "Keepout"), its position from 1, "=Top" or "=Bottom".
    void GetKeepoutListForPanelTreeView(rtl::TStringList& List);
    // "<rule>=Top" per top-side height rule, then "<rule>=Bottom" per bottom-side one.
    void GetHeightRuleListForPanelTreeView(rtl::TStringList& List);
    // The stack's layer lines: of the first master stack on a flex board that has them, else of the
    // stack model; nothing without a stack.
    void GetLayerListForPanelTreeView(rtl::TStringList& List);
    // "<designator>=<footprint>" per board component, in the host's order.
    void GetComponentListForPanelTreeView(rtl::TStringList& List);
    // The layer stack and the file names the panel lists need; a failing stack is an error line.
    void InitForPopulateTreeViewList();
    // Fills one panel list by index 0 to 6 (any other does nothing); a builder's exception becomes an
    // error line naming the branch, shown with the other error lines under "Populate Panel Error Log".
    void PopulateTreeViewList(int aIndex, rtl::TStringList& List);

    // --- Report file and board part re-use (BoardDataReportFile.cpp) ---
    // The Messages panel saved as FLocalAsmPath + "MsgPanel_" + date + "-" + time + ".txt", every
    // separator of the stamp a "-"; no file without an assembly folder.
    void SaveMessagePanelReport();
    // False, with a status line naming the file, when the board part exists and is to be re-used.
    bool ReUsePcbPartChecks();

    // --- Library panel lists (BoardDataLibraryPanelLists.cpp) ---
    // Groups of the named layer's primitives and bodies, each item a group name with an attached
    // std::shared_ptr<rtl::TStringList> of "<entry>=<unique id>" lines: "Tracks", "Arcs" (circles
    // too), "Fills", "Regions", "Pads", "Bodies", "StepModels", each only when it holds lines. An
    // unknown layer name gives nothing.
    void PopulatePcbLibTreeViewLists(const std::string& aLayerName, rtl::TStringList& List);
    // Copies of the layer's primitives of every kind switched on for the layer in the update (tracks,
    // arcs, circles, fills, regions) or export (those and pads) settings, appended. Settings are read,
    // never created.
    void GetDataFromPcbLib(bool aUpdate, TV7_Layer aLayer, TBoardOutlineObjectList& PcbLibElements);

    // --- Board outline refinements, planes and plating inserts (BoardDataOutlineRefinements.cpp) ---
    // The layer stack's profile and through-hole lists are in the target application's units and are
    // brought to internal units (divided by fTargetAppScaleFactor) on copies; no messages of their own.
    // The group's shapes cut to the board profile, the first list's properties kept; lists tagged
    // "RegionWithHoleId" are kept whole and end after the trimmed ones. Without a profile nothing changes.
    void ExcludeShapeElementsOutsideBoardOutline(TOutlineLists& Lists);
    // Appends the split-plane group of the element's upper (or lower) copper, origin-relative, its first
    // list carrying the plane's side, name, copper thickness and colour; nothing when no shape is made.
    void BuildInternalPlaneLists(int MlLayerListIndex, bool aUpper, bool aVerify,
                                 TBoardOutlineObjectList::TGroupSet& Lists);
    // The through holes read again; the profile's elements become its union with the hole shapes inside
    // it (its properties stay). False, the profile unchanged, when the holes do not chain into shapes.
    bool PopulateBoardOutlineForPcbWithCastellatedHoles();
    // The plating inserts of the plated pad, mounting and via holes and the element's blind and buried
    // holes, appended to Lists in the target application's units; nothing unless there are five
    // through-hole lists.
    void GetPlatingInsertGeometry(int aMlIndex, double aTol, TOutlineLists& Lists);
    // An owning copy of the stack's profile in internal units; false (aProfile untouched) without one.
    bool BoardProfileInPcbUnits(TBoardOutlineObjectList& aProfile) const;

    // --- Board queries for the model builder (BoardDataBuilderQueries.cpp) ---
    // Refills the stack's fPcbCutOuts with the board's cut-outs (and, with an outline layer, the cut-out
    // shapes drawn on it), origin-relative, arcs recognised and reversed, scaled by aScaleFactor. A list
    // whose arcs are not recognised is reported and kept as lines. False, nothing stored, when the
    // cut-outs could not be collected and the outline layer gave none.
    bool GetCutOutsFromPcbAndScale(bool aLinesToArcs, double aScaleFactor);
    // In multi-layer mode, some stack element has blind or buried via holes.
    bool BlindAndBuriedViaTest();
    // The colour of "ColourList" named aColourStr, else its default colour. A text that is no colour
    // gives the default colour and an error line.
    rtl::TColor GetColourFromReg(const std::string& aColourStr);
    // The value named aName in the comma text of "ColourList"; empty when either is missing.
    std::string GetColourListValue(const std::string& aName);

    // --- Write-back into the PCB (BoardDataWriteBack.cpp) ---
    // Lists come from the model in internal units relative to the board origin; what is written gets
    // the origin added. The caller's lists stay as they were, except where a routine says it moves them.
    // Nothing is written without a board.
    // The width of the first arc or track on the layer; 50000 (5 mil) when there is none.
    TCoord GetWidthOfFirstTrackOrArcOnLayer(TV7_Layer Layer) const;
    // Replaces the board shape by the list's closed outline and draws it on the outline layer (or on an
    // enabled mechanical layer "Updated3DOutline") after the outline-layer guard; a list that does not
    // close is only drawn. Ends with the view zoomed to the board.
    void UpdateBoardOutlineInAltium(const TBoardOutlineObjectList& aList);
    // Replaces every board cut-out region except the rigid-flex ones by the lists. Moves the caller's
    // lists by the board origin in place (and strokes and closes them); nothing for no list.
    void UpdateCutOutsInAltium(TOutlineLists& aLists);
    // One drilled pad on the multi-layer per closed hole shape (round, square or slot), each named with
    // the mounting-hole prefix and the lowest number no free pad and no hole placed before it holds.
    void UpdateMountingHolesInAltium(const TBoardOutlineObjectList& aList, bool aPlated);
    // Gives the board region of the rigid-flex stack whose name is the list's fLayerName (without regard
    // to case) the list's contour.
    void UpdateRigidFlexRegionInAltium(const TBoardOutlineObjectList& aList);
    // A pad for one closed copper shape: circle, square, rectangle, slot (an oval pad) or rounded
    // rectangle; any other shape is drawn as 1-mil tracks and arcs and gives the empty handle. Opens
    // its own batch.
    std::shared_ptr<IPCB_Pad> PlaceCopperPadFromSortedList(const TBoardOutlineObjectList& List, TV7_Layer Layer,
                                                           bool Plated, const std::string& Des);
    // A drilled pad for one closed hole shape; the pad only for a single-element (round) hole, the
    // empty handle for square and slot holes and when nothing was placed. Inside the caller's batch.
    std::shared_ptr<IPCB_Pad> PlaceHolePadsFromSortedList(const TBoardOutlineObjectList& List, TV7_Layer Layer,
                                                          bool Plated, const std::string& Des);
    // Lines, arcs and circles as tracks and arcs of the width, each keepout as asked; coordinates as
    // they are. Clockwise arcs of the list are reversed in place.
    void PlaceTracksAndArcsFromList(TBoardOutlineObjectList& List, TCoord Width, TV7_Layer Layer, bool Keepout);
    // The same as members of the component, the coordinates relative to its location.
    void PlaceComponentTracksAndArcsFromList(const std::shared_ptr<IPCB_Component>& aComp,
                                             const TBoardOutlineObjectList& aList, TCoord Width, TV7_Layer Layer,
                                             bool Keepout);
    // Operations no command reaches.
    // The document and folder names, from the board without asking; true.
    bool PrepareFor3dImport();
    // Each loop (by loop label, coordinates as they are) by its shape: a circle as a circle track, a
    // four-line rectangle as a fill, a loop of lines only as a region (a keepout when asked), anything
    // else as tracks and arcs of the width; progress over the loops under aStatusText.
    void PlaceShapesFromSortedList(const TBoardOutlineObjectList& aList, TV7_Layer aLayer, TCoord aWidth,
                                   bool aKeepout, const std::string& aStatusText);

    // --- Outline-layer guard and gap checks (BoardDataGapChecks.cpp) ---
    // With an outline layer (an enabled "Updated3DOutline" takes its place), the tracks, arcs, fills and
    // regions on it are removed when the user answers No to stopping, and the layer is shown. False when
    // the user chose to stop (nothing removed).
    bool CheckForObjectsOnOutlineLayer();
    // The gap check of one feature word ("Pads", "Vias", "Traces", "Polygons", "Planes") on the stack
    // element named aUpperLayer (empty: the whole board as one element), upper side then lower side.
    // An unknown word or element, or no board, does nothing.
    void RunCheckForGaps(const std::string& aActionStr, const std::string& aUpperLayer);
    // One side of that check: the feature's outlines written into a temporary PCB, then the reports.
    void CheckForGaps(TOutliningAction aAction, int aMlIndex, bool aUpper);
    // The lists' elements (the first of each list for sketch text) written to the outlining check PCB.
    void WritePolygonClipperOutlinesToTempPcb(TOutliningAction aAction, const TOutlineLists& aLists, TV7_Layer aLayer);
    // One line "libref=des1,des2" per source library reference of the selected (or all) components, in
    // board order; references already in List (without regard to case) are appended to.
    void GetLibRefVersesDesList(rtl::TStringList& List);

private:
    // Switches the online design rule check on again once, when armed: from the destructor, or when
    // construction fails after switching it off.
    class OnlineDrcRestore {
    public:
        OnlineDrcRestore() = default;
        OnlineDrcRestore(const OnlineDrcRestore&) = delete;
        OnlineDrcRestore& operator=(const OnlineDrcRestore&) = delete;
        ~OnlineDrcRestore() { Restore(); }
        void Arm() { armed_ = true; }
        void Restore() noexcept;

    private:
        bool armed_ = false;
    };

    OnlineDrcRestore fDrcRestore;
};

// A colour name ("clGreen"), "$" and hexadecimal digits, or a decimal number; red for any other text.
rtl::TColor ColourFromString(const std::string& aText);

// --- Body lists (BoardDataBodies.cpp) ---
// The component holds at least one 3D body.
bool ComponentHasBodies(const std::shared_ptr<IPCB_Component>& Comp);
// Lists of equal height, offset, colour and opacity (cylinders also of equal rotations) joined into
// the first of them; spheres and empty lists never join.
void MergeMatchingBodyLists(TListOfOutlines& BodyList);
