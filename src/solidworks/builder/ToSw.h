#pragma once
// The SolidWorks worker: the board data engine extended with the connection to SolidWorks and the
// operations that build, compare and update SolidWorks documents. A command creates one, assigns its
// settings, runs one operation and destroys it on every path. It is a form that is never shown in
// normal use; its two buttons start and stop a run when it is.
//
// Every SolidWorks operation begins with InitialiseSettings and ends, on every path, with
// ReleaseSolidWorks. The worker exits SolidWorks only when this run started it and it holds no unsaved
// document; an instance the user had running is released, never exited.
//
// Ownership. The worker owns its placement list; the SolidWorks application and the attribute
// definition are automation references held for the run and dropped at its end.
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "platform/sldworks/SldWorks.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ServerDialog.h"
#include "solidworks/SwPlacedParts.h"
#include "solidworks/builder/SwConnection.h"
#include "solidworks/builder/SwRun.h"

// Texts of the worker's form.
inline constexpr const char* kToSwCaption = "Sw Vantrel";
inline constexpr const char* kStartButtonCaption = "Start Export";
inline constexpr const char* kStopButtonCaption = "Stop Export";
inline constexpr int kToSwClientWidth = 250;
inline constexpr int kToSwClientHeight = 47;
inline constexpr int kToSwButtonWidth = 185;
inline constexpr int kToSwButtonHeight = 25;

// The coordinate system that places parts.
inline constexpr const char* kPartCoordSysName = "EcadCoordSys";

// Beside the engine's parts, the worker holds its connection to SolidWorks (TSwConnection) and its own
// run state (TSwRun), both as bases, so that every field keeps its name in the member functions.
class TToSw : public TCommonPcb3DFormAdV8, public TServerDialog, public TSwConnection, public TSwRun {
public:
    // --- The form and its life (ToSwLifeCycle.cpp) ---
    TButton StartButton{"StartButton"};
    TButton StopButton{"StopButton"};

    // Builds the form after the engine, then runs FormCreate.
    TToSw();
    // Runs FormDestroy before the engine's destruction.
    ~TToSw() override;

    // Key preview on, the run flags at their start values, the placement list created (a failure is
    // shown in a message box and the worker stays usable).
    void FormCreate();
    void FormDestroy();

    // --- Settings and the start of a run (ToSwSettings.cpp) ---
    // The worker's own settings from the store; only "ByPassAssigningBoardOutlineAttributes" is written
    // when missing. Nothing without a store.
    void SwGetRegSettings();
    // Reports, checks, prepares, connects when asked, reports the settings and sets up units and
    // thicknesses. Every step runs; False when any of them failed.
    bool InitialiseSettings(bool ConnectToSw, bool aCheckForProjectEntry);
    bool InitaliseForPcbTools();
    void ReportSwSettings();
    // The scale factor, then board and copper thickness in metres.
    void SetupSwUnitsAndThickness();

    // --- Connection to SolidWorks (ToSwConnection.cpp) ---
    // A running instance, else a new one; made busy and visible, its release reported, the attribute
    // definition registered and "Create Sketch On New Part" switched off. True when a revision was read.
    bool ConnectToSolidWorks();
    // Through the automation wrapper: connect kind running-or-new, or new instance. Empty on failure.
    std::shared_ptr<ISldWorks> ConnectToSolidWorksUsingTSldWorks(bool aRunningOrNewInstance);
    std::shared_ptr<ISldWorks> GetSwAppDefaultInterface(TSldWorks& aWrapper);
    // The running object of the program identifier, else a new one. Raises when there is none to make
    // or it is no SolidWorks application.
    std::shared_ptr<ISldWorks> ConnectToSolidWorksUsingOle(const std::string& aConnectStr);
    // The report text of a connect kind; empty for a kind outside 0 to 4.
    static std::string ConnectKindText(int aKind);
    void ShowNoSolidWorksWarning();
    // FAttDef from the active document when it carries the definition, else a new definition with its
    // eleven parameters, registered.
    void RegisterAttributeDefinition();

    // --- The end of a run (ToSwRelease.cpp) ---
    // Restores "Create Sketch On New Part", ends the command in progress, exits a SolidWorks that is not
    // visible when the exit loses nothing, and drops the reference. Nothing when not connected.
    void ReleaseSolidWorks();
    // True, after ending the progress and reporting the stop, when the user asked to stop.
    bool CheckUserStop();

    // --- Sketching outline lists (ToSwSketching.cpp, ToSwSketchPlanes.cpp) ---
    // Lengths in the lists are metres already. Both placers switch direct entry on and redraw after
    // each entity off around their drawing and restore both (direct entry off, redraw on) on every
    // path. This one takes coordinates as they stand (the caller turns the list first with
    // OrientListForSketch) and sizes text from font metrics; exceptions pass after the restore.
    void PlaceSketchElements(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList,
                             bool aShowProgress);
    // Multiplies every x by aXFactor and y by aYFactor; lines, then arcs and circles, then rectangles,
    // then text. With aReport the count line "<caption> - Lines : n, Arcs : n, Circles : n,
    // Rectangles : n" (the model's title without a caption). An exception becomes the error line
    // "<message> while placing objects into SolidWorks".
    void PlaceSketchElementsExt(bool aReport, const std::string& aCaption, TBoardOutlineObjectList& aList,
                                const std::shared_ptr<IModelDoc2>& aModel, int aXFactor, int aYFactor);
    // The text elements, from their own text parameters; "Text elements : n" when there were any.
    void PlaceSketchTextExt(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aCaption,
                            TBoardOutlineObjectList& aList, int aXFactor, int aYFactor);
    // Reverses the arcs of a top list; mirrors a bottom list about X (a bottom list on a sketch turned
    // half about Y also gets its arcs reversed twice over).
    void OrientListForSketch(TBoardOutlineObjectList& aList, const std::shared_ptr<ISketch>& aSketch);
    // Orientation factors (1 or -1) from the sketch's transform, compared exactly; (1, 1) when no row
    // of the table matches.
    void GetSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor);
    void GetSphereSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor);
    void GetCylinderSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor);
    // The first reference plane lying as the board does ("Front Plane" in front orientation, "Top
    // Plane" in top orientation, as a new part has them); nil when none.
    void GetBasePlaneFeature(const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aPlane);
    bool SelectBasePlane(const std::shared_ptr<IModelDoc2>& aModel);
    // The plane that plays the role "xy", "xz" or "yz" in the worker's orientation; nil for any other
    // name or when no plane fits.
    void GetRefPlaneByOrientation(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aName,
                                  std::shared_ptr<IFeature>& aPlane);
    // A sketch named after the list on the base plane, the list oriented and placed; sketch mode is
    // left on every path. Nothing when the base plane cannot be selected.
    void SketchListOnBasePlane(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList,
                               std::shared_ptr<ISketch>& aSketch);

    // --- Feature creation (ToSwFeatures.cpp) ---
    // Both clear the out feature first and leave it nil when no feature results; an exception adds
    // "Problem creating Extrusion | <message>". Blind ends; a start offset other than 0 starts the
    // extrusion at that distance from the sketch plane.
    void ExtrudeSelectedSketch(const std::shared_ptr<IModelDoc2>& aModel, bool aSingleEnded,
                               std::shared_ptr<IFeature>& aFeature, bool aMerge, bool aReverse, double aStartOffset,
                               double aDepth2, double aDepth1);
    // A full turn, one direction, about the sketch's selected axis.
    void RevolveSelectedSketch(const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aFeature);
    // Names the feature, describes it "Feature for <name>" and tags it with an attribute whose element
    // name is the feature name. False, with an error line, when any of it fails.
    bool NameFeatureAndAddAttribute(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aFeature,
                                    const std::string& aAttributeName, const std::string& aFeatureName);
    // The model's material values with the colour's fractions and full opacity, given to the feature.
    void SetFeatureColour(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aFeature,
                          rtl::TColor aColour);
    // --- Features from outline lists (ToSwFeaturesFromLists.cpp, ToSwFeaturesOnPlanes.cpp,
    //     ToSwPcbFeatureActions.cpp) ---
    // Every failure is one line in the error list and the run goes on; features made join aFeatures.
    // One sketch of the list (metres) on the top or bottom face of the base feature, or on the base
    // plane, extruded by the list's own extrusion properties into a boss named, coloured (transparency
    // 1 - fOpacity) and tagged after the list. aFeature is the boss; without one the sketch (also with
    // aSketchOnly); nil when no sketch support could be selected.
    void CreateFeatureFromList(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                               const std::shared_ptr<IFeature>& aBaseFeature, bool aSketchOnly,
                               std::shared_ptr<IFeature>& aFeature);
    // Selects the face alone; the side word ("Top Face", "Bottom Face") names it in the line it adds.
    bool SelectSketchFace(const std::shared_ptr<IFace2>& aFace, bool aTop);
    void SetFeatureColourAndTransparency(const std::shared_ptr<IModelDoc2>& aModel,
                                         const std::shared_ptr<IFeature>& aFeature, double aTransparency,
                                         rtl::TColor aColour);
    // The lists (PCB units; scaled to metres here) become features: shapes that do not close are left
    // out and reported, large track lists are split, polygons go by net into a folder, the rest is one
    // feature. Whatever did not close ends in one "<name>_GapErrors" sketch.
    void CreateFeaturesFromLists(TOutlineLists& aLists, const std::shared_ptr<IModelDoc2>& aModel,
                                 const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures);
    // Takes the trailing "GapErrors" list and every list that does not close out of aLists into
    // aGapErrors; the first list keeps the properties the first list had before.
    void RemoveGapErrors(TOutlineLists& aLists, TBoardOutlineObjectList& aGapErrors);
    // CreateFeatureFromList with the run's sketch-only flag, then the solder-mask or silk-screen
    // appearance when its setting is on.
    void CreateFeatureWithAppearance(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                     const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures);
    // One feature per net, named layer + net, gathered in the folder "<layer>_Polygons".
    void CreatePolygonFeaturesByNet(TOutlineLists& aLists, const std::shared_ptr<IModelDoc2>& aModel,
                                    const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures);
    // In a large design the list (metres) is split into features of at most fShapesPerFeature shapes.
    void CreateFeaturesFromListInGroups(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                        const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures);
    // A boss from the list (PCB units) sketched on a reference plane at fOffSet below the board's top
    // face: the base plane at 0, "BottomPlane" at the board thickness, "<list>Plane" otherwise. The boss,
    // else the sketch, else nil.
    void CreateFeatureOnPlane(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                              std::shared_ptr<IFeature>& aFeature, double aTransparency);
    // Closes the small gaps of a list of lines only, shape by shape; unchanged (with a status line) when
    // any shape stays open.
    void CloseSimpleGaps(TBoardOutlineObjectList& aList);
    // The outlining check's walk over the switched-on feature kinds; a stop request ends it.
    void CreatePcbFeaturesInOnePart(const std::shared_ptr<IModelDoc2>& aModel, bool aVerify);
    // The action's outlines gathered from the PCB (with or without the polygon clipper); in verify mode
    // the gathering's own findings are all that results.
    void CreatePcbFeatureForAction(const std::shared_ptr<IModelDoc2>& aModel, TOutliningAction aAction,
                                   TSwFeatureList& aFeatures, bool aUseClipper, bool aVerify);
    // The assembly-data actions of both sides once more, without the clipper, when "CustomAssemblyData"
    // is on.
    void AddCustomAssemblyData(const std::shared_ptr<IModelDoc2>& aModel, bool aVerify, TSwFeatureList& aFeatures);

    // --- Cut-outs and holes (ToSwCuts.cpp; the cut-out update in ToSwCutOutUpdate.cpp) ---
    // Lists are in metres. Each list is one sketch on the top face of the element's extrusion (the base
    // feature) and one cut through all, named after the list, coloured with its fColour and tagged with
    // its fAttributeName and fParameterValue. Every failure is one error line and the build goes on.
    // The cut, else the sketch (kept in the part, closed), else nil when the top face could not be selected.
    void CreateCutFromList(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                           TBoardOutlineObjectList& aList, bool aSingleDirection, std::shared_ptr<IFeature>& aCut);
    // Nothing but the time line for an empty list. A cut both ways only when asked and something sits on
    // the base feature's top face. A cut made joins aFeatures.
    void CreateCutFeature(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                          TBoardOutlineObjectList& aList, bool aSingleDirection, TSwFeatureList& aFeatures);
    // Through all from the active sketch, against its normal or both ways; nil when SolidWorks refuses.
    void CreateCutThroughAll(const std::shared_ptr<IModelDoc2>& aModel, bool aSingleDirection,
                             std::shared_ptr<IFeature>& aCut);
    // Cut-out i becomes "<base>_<name>" ("CutOuts_<i>" for an unnamed list, which keeps that name), tagged
    // "Sw<base>_<name>"; open shapes are reported and cut all the same. The cuts go into "CutOuts".
    void CreateCutOuts(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                       TOutlineLists& aCutOuts, int aElementIndex);
    // Names and tags of the stack's five through-hole lists for cuts into the base feature.
    void NameThroughHoleLists(const std::shared_ptr<IFeature>& aBaseFeature);
    // Pad holes with FDoAllPadHoles, mounting holes always, via holes with FDoAllViaHoles; single
    // direction throughout with fPadAndViaHolesViaSketch. The cuts join the element's hole folder list;
    // the lists keep their own names afterwards.
    void CreateThroughHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                               const std::shared_ptr<IFeature>& aBaseFeature);
    // The element's blind or buried via holes, for a core or prepreg element only.
    void CreateLayerViaHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                                const std::shared_ptr<IFeature>& aBaseFeature);
    void CreateBlindAndBuriedViaHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                                         const std::shared_ptr<IFeature>& aBaseFeature);
    // The cuts whose attribute name contains "CutOut" (any case), and their sketches.
    void GetCutOutFeatures(const std::shared_ptr<IModelDoc2>& aModel, TSwFeatureList& aCuts, TSwFeatureList& aSketches);
    // The cut-out cuts with their folder, tags and sketches; True without cut-outs, else whether the
    // last deletion succeeded.
    bool DeleteCutOutFeatures(const std::shared_ptr<IModelDoc2>& aModel);
    // The board's cut-outs (fPcbCutOuts) replace the part's; the part is saved and closed on every path.
    // False, with nothing deleted, when the element's extrusion is not found, and when the deletion fails.
    bool UpdateCutOutsInPart(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex);
    // The board's cut-outs read afresh into every element's part that is open; no part is touched when
    // they cannot be read.
    void UpdateCutOuts();
    // The board part's extrusion of stack type "Prepreg", else "Core"; nil without either.
    std::shared_ptr<IFeature> GetBoardOutlineFeatureUsingPregpregOrCoreParam(const std::shared_ptr<IModelDoc2>& aMdoc);

    // --- Layer items, keepouts, height rules and plating of one stack element
    //     (ToSwLayerFeatureGroups.cpp, ToSwKeepoutsAndHeightRules.cpp, ToSwPlating.cpp) ---
    // aIndex is the element's position in the layer stack, aBaseFeature its extrusion. Features made
    // join the element's folder lists; what cannot be made is reported by CreateFeatureFromList.
    // The element's copper groups (conductors combined per side when fCombineConductorFeatures is on,
    // polygons by net, planes), each made by CreateLayerFeatureGroup; a stop request after a group ends it.
    void CreateCopperFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                              const std::shared_ptr<IFeature>& aBaseFeature);
    // The outer sides' solder mask, overlays or overlay text (olSOLDERMASK, olOVERLAYS, olOVERLAYTEXT);
    // a group of no thickness is reported as not displayed and made into nothing.
    void CreateTopAndBottomLayerItems(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, TOutliningAction aAction);
    // A layer group (PCB units, scaled by CreateFeaturesFromLists) as features on the extrusion tagged
    // with the element's "SwMultiLayerFeatureName", added to its fFolderFeatures. Nothing for an empty
    // group or without that extrusion.
    void CreateLayerFeatureGroup(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, TOutlineLists& aGroup);
    // The side's feature of a plane-or-signal action gathered and made; a solder mask takes the board
    // profile into its group first, so that it is the board shape less its openings. Nothing is made
    // when verifying.
    void CreatePlaneLayerFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, bool aVerify, bool aTop,
                                  TOutliningAction aAction);
    // The element's keepout lists (PCB units, scaled here), one feature per side.
    void CreateKeepoutFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                               const std::shared_ptr<IFeature>& aBaseFeature);
    // One keepout list (metres) as a see-through single-direction boss on the side's face, tagged for
    // its side; nothing for an empty list. aFeature is what CreateFeatureFromList gave.
    void CreateKeepoutFeature(const std::shared_ptr<IModelDoc2>& aModel, bool aTop, TBoardOutlineObjectList& aList,
                              int aIndex, const std::shared_ptr<IFeature>& aBaseFeature,
                              std::shared_ptr<IFeature>& aFeature);
    // The element's height rules: every top one, then every bottom one.
    void CreateLayerHeightRules(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                const std::shared_ptr<IFeature>& aBaseFeature);
    // The height-rule lists (PCB units, scaled here) of the side, each a see-through boss tagged
    // "<rule>_SwHeightRule", in list order.
    void CreateHeightRuleFeatures(const std::shared_ptr<IModelDoc2>& aModel, bool aTop, TOutlineLists& aLists, int aIndex,
                                  const std::shared_ptr<IFeature>& aBaseFeature);
    // One boss "Plating" through the element's plated holes, down through the element and its lower
    // copper, up through its upper copper (one way only without upper copper); not merged.
    void CreatePlatingFeature(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                              const std::shared_ptr<IFeature>& aBaseFeature, std::shared_ptr<IFeature>& aFeature);
    // With conductor combining on: the plating, the conductors merged into it when asked, coloured as
    // copper and added to the element's fHoleFeaturesFolder.
    void CreatePlatingAndMergeConductors(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                         const std::shared_ptr<IFeature>& aBaseFeature);
    // The plating's scope limited to the conductor bodies (feature scope on, automatic selection off);
    // True when SolidWorks took the changed definition.
    bool MergeConductorsViaFeatureScope(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aPlating);
    // The bodies of "TopConductors", "BottomConductors", "TopPolygons", "BottomPolygons", those present,
    // in that order, appended.
    void GetConductorBodies(const std::shared_ptr<IModelDoc2>& aModel, std::vector<std::shared_ptr<IBody2>>& aBodies);
    // Each body selected by its name, appending; what ends up selected is aSelected.
    void SelectBodiesForFeatureScope(const std::shared_ptr<IModelDoc2>& aModel,
                                     const std::vector<std::shared_ptr<IBody2>>& aBodies,
                                     std::vector<std::shared_ptr<IBody2>>& aSelected);

    // --- Documents: open, find, close (ToSwDocuments.cpp) ---
    // The text of one open result bit (errors); empty for 0, several bits or a bit outside the table.
    static std::string OpenErrorText(long aValue);
    // The text of one save result bit, as an error or as a warning; "Unknown Error" for anything else.
    static std::string SaveErrorText(long aValue, bool aIsError);
    // Opens silently: errors become an error line, warnings a status line (a document that needs a
    // rebuild is rebuilt). Nil when SolidWorks gave no document.
    std::shared_ptr<IModelDoc2> SwOpen(const std::string& FileName, int SwDocType);
    bool DocIsAssembly(const std::string& aFileName) const;
    bool DocIsPart(const std::string& aFileName) const;
    // SwOpen as an assembly, a part or neither, by the extension.
    std::shared_ptr<IModelDoc2> SwOpenExt(const std::string& aFileName);
    // A file the user picked: SolidWorks works in its folder from now on.
    std::shared_ptr<IModelDoc2> SwOpenFileInFolder(const std::string& aFileName);
    // An open document by title, file name or path, activated silently; nil when none is open.
    std::shared_ptr<IModelDoc2> SwActivateDoc(const std::string& aName);
    std::shared_ptr<IModelDoc2> SwGetActiveDoc();
    std::string SwGetActiveDocName();
    // Closes the document of the file's name; a failure becomes an error line.
    void SwCloseDoc(const std::string& aFileName);
    void SwCloseModel(const std::shared_ptr<IModelDoc2>& model);
    // Selects the feature alone; True when it is selected.
    static bool SelectFeature(const std::shared_ptr<IFeature>& feature);

    // --- Documents: new and saved (ToSwNewAndSave.cpp) ---
    // A new part from "PartTemplateFilename", else from SolidWorks' default part template, else plain.
    std::shared_ptr<IModelDoc2> SwNewPartFromTemplate();
    // A new part saved as the file; nil when either fails.
    std::shared_ptr<IModelDoc2> SwNewPart(const std::string& aFileName);
    // A new assembly from "AssemblyTemplateFilename", else SolidWorks' default assembly template, saved
    // as the file; nil when it cannot be made or saved.
    std::shared_ptr<IModelDoc2> SwNewAssembly(const std::string& aAssemblyName);
    // Saves silently in the current version; the host's status bar names the file meanwhile.
    bool SwSaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& aFileName);
    bool SwSave(const std::shared_ptr<IModelDoc2>& model);

    // --- Preferences and display around an assembly (ToSwDocumentOptions.cpp) ---
    // Component renaming and the document's origins and planes off; default templates on (remembered).
    void SetSwOptionsSettings(const std::shared_ptr<IModelDoc2>& aMdoc);
    // Default templates off again when SetSwOptionsSettings switched them on.
    void RestoreSwOptionsSettings();
    // True: the feature tree and the assembly's display stop updating. False: whatever is not back to
    // normal is put back. Nothing without a feature manager.
    void SetFeatureTreeDisabled(const std::shared_ptr<IModelDoc2>& aAssembly,
                                const std::shared_ptr<IFeatureManager>& aFeatureManager, bool aDisable);
    // Summary fields 0 (the title), 1 (the author) and 4 (the comment).
    static void SetSummaryInformation(const std::string& aTitle, const std::shared_ptr<IModelDoc2>& aDocument);

    // --- The board part in an assembly (ToSwBoardPartInsertion.cpp) ---
    // Each SolidWorks step is guarded on its own: a failure adds its error line and the next step runs.
    // The board part file opened (as an assembly when its extension is FAssemblyExt, without regard to
    // case) or activated, then added at the assembly's origin in "Default", moved to Y = -aOffset
    // (metres). The component, or nil with an error line.
    void InsertBoardOutlinePart(const std::shared_ptr<IModelDoc2>& aAssembly, const std::string& aPartFile,
                                std::shared_ptr<IComponent2>& aComponent, bool aSubPart, double aOffset);
    // Names the component aDisplayName (when given), sets "Default", its configuration properties, the
    // part-data attribute (when aAttributeName is given), fixes it and rebuilds the assembly. False only
    // without an assembly or a component.
    bool FinishBoardPartComponent(const std::shared_ptr<IModelDoc2>& aAssembly,
                                  const std::shared_ptr<IComponent2>& aComponent, const std::string& aPartFile,
                                  const std::string& aDisplayName, const std::string& aAttributeName,
                                  const std::string& aElementName);
    // Inserts and finishes the board part with the feature tree off, closes the board part document
    // (unless fBypassAssigningBoardOutlineAttributes) and shows the assembly isometric.
    bool PlaceBoardOutlinePartInAssembly(const std::shared_ptr<IModelDoc2>& aAssembly, const std::string& aPartFile,
                                         const std::string& aComponentType, const std::string& aAttributeName,
                                         const std::string& aElementName);

    // --- Assembly placement of the components (ToSwPlacementTransform.cpp, ToSwAssemblyPlacement.cpp,
    //     ToSwBulkPlacement.cpp) ---
    // Transforms are 16 numbers (rotation 0-8, translation 9-11); lengths are metres. Every failure is an
    // error line and placement goes on; only the stop request ends it early.
    // A point (or vector) as the math utility takes it: x, y, z.
    static void MakePointArray(std::vector<double>& aArray, double x, double y, double z);
    // The component transform of a PCB placement in the worker's orientation: turned by aRotation about
    // the board normal and aZOffset above the top face, or, on the bottom, turned over, turned by 180
    // minus aRotation and aZOffset below the bottom face. Empty without a math utility.
    void BuildPlacementTransform(bool aTop, std::vector<double>& aTransform, double x, double y, double aZOffset,
                                 double aRotation);
    // The transform of record aIndex of FPartPlacementList from its FX, FY, FZOffset, FRotation and FTop.
    void BuildPlacementTransformForIndex(int aIndex, std::vector<double>& aTransform);
    // Sorts the list by designator, places its components one by one or in bulk with the feature tree
    // off (back on on every path), then, unless stopped, closes the placement and, with PDM support,
    // loads the part parameters.
    void PlaceComponentsInAssembly(const std::shared_ptr<IModelDoc2>& aModel, TPartPlacementObjectList& aList);
    // Each part file opened once (hidden) and closed after its first component; a missing file or a
    // failing component is reported and the next one placed. Part documents are shown again on every
    // path; the ECAD alignment runs unless stopped.
    void PlacePartsOneByOne(const std::shared_ptr<IModelDoc2>& aAssembly, bool aShowProgress,
                            TPartPlacementObjectList& aList);
    // The record's component: inserted (aFile, the full path, for SolidWorks; aFileName in messages),
    // named, configured, moved, tagged, given its PDM configuration and properties, fixed. An exception
    // is reported with the designator and file.
    void PlaceOnePart(const std::shared_ptr<IModelDoc2>& aAssembly, TPartPlacementObject& aRecord,
                      const std::string& aFile, const std::string& aFileName, const std::string& aConfiguration,
                      const std::string& aPdmKey);
    // All components in one bulk call, then fSwPartPlacementList filled in the list's order and the four
    // passes (attributes, names, fixing, configurations), each with its time line.
    void PlacePartsInBulk(const std::shared_ptr<IModelDoc2>& aAssembly, bool aShowProgress,
                          TPartPlacementObjectList& aList);
    // fSwPartPlacementList afresh from aList, each record given the component at its index; a record
    // without one (an empty element, or none at all) is reported.
    void LoadPlacedComponentsIntoSwPlaceList(const std::shared_ptr<IModelDoc2>& aAssembly,
                                             const std::vector<std::shared_ptr<IComponent2>>& aComponents,
                                             const TPartPlacementObjectList& aList);
    // The part attribute (named FAttributeName) with designator, footprint, package name, part number and
    // the component kind ("Electrical" or "Mechanical"). False, with an error line, without one.
    bool AddPartDataAttributeToComponent(const std::shared_ptr<IModelDoc2>& aModel,
                                         const std::shared_ptr<IComponent2>& aComponent,
                                         std::shared_ptr<IAttribute>& aAttribute, const TIdfPartPlacementObject& aRecord);
    // Moves each component of fSwPartPlacementList whose part has an "Ecad" coordinate system to the
    // placement of the PCB record of its designator composed with that system.
    void AlignPartsWithEcadCoordSys();

    // --- Board part and assembly documents (ToSwBoardPartDocuments.cpp) ---
    // A new part (the open document of that name closed first) titled "Board Outline Part" unless the
    // board is an assembly, saved as the file. Nil without SolidWorks, when no document results, and,
    // after a message box, when the new document is no part.
    void CreateBoardOutlinePartDoc(const std::string& aFileName, std::shared_ptr<IModelDoc2>& aModel);
    // Initialises with the connection, then finds the board part; True when a document was found.
    bool GetBoardPartForUpdate();
    // The board part file activated or opened as a part; the user browses when it does not exist.
    void GetBoardOutlinePartDoc(std::shared_ptr<IModelDoc2>& aModel);
    // The part file the user chose, or empty.
    void BrowseToPart(std::string& aFileName);
    void BrowseAndOpenPart(std::shared_ptr<IModelDoc2>& aModel);
    // True, with a status line, when the document holds the board part or board sub-assembly; else an
    // error line.
    bool CheckIfMdocIsTopLevelAssembly(const std::shared_ptr<IModelDoc2>& aMdoc);
    // The active document when it is a PCB assembly; with no active assembly the user may browse to one.
    void GetActiveTopLevelAssembly(std::shared_ptr<IModelDoc2>& aModel);
    // The active configuration's name of the document (nil: the active PCB assembly); empty without one.
    std::string GetActiveConfigName(std::shared_ptr<IModelDoc2> aDocument = nullptr);
    // Asks whether to browse; the document the user chose, opened, or nil.
    std::shared_ptr<IModelDoc2> BrowseToDocWhenGetActiveDocFails();
    // With document names from the project: creates the missing documents and adds them to the project
    // when they were not both found there.
    void CheckForSwDocsInAltiumProject();
    // Creates the assembly (unless board-only) and the board part when missing, adds them to the focused
    // project when asked, and saves it. False at once when an add fails.
    bool CreateSwDocsAndAddToAltiumProject(bool aAddToProject);
    bool AddSwDocToProject(const std::string& aFileName);

    // --- The placement lists and parts from the PDM vault (ToSwPlacementList.cpp) ---
    // With the vault in use: a log-in, then the copy of the parts the list needs; a failed log-in
    // switches the vault off for the rest of the run. Then the list is built afresh and scaled to
    // metres, so a second call rebuilds rather than scaling twice.
    void CreatePartPlacementListFromPcbExt();
    // A log-in through a vault viewer of the run's settings; one status or error line.
    bool PdmWorksLogin();
    // Copies every part of the placement list that the project named by "PdmWorksProject" holds into
    // the working folder, each file once and never over a file already there. One line per step; a
    // copy that raises is reported and the next one runs.
    void CopyPartsFromPdmVault();
    // The PCB's list, the active assembly's list and a line with both counts (also when a step raises).
    void PopulatePcbAndSwPlacementLists();
    void BuildSwPlacementListFromActiveAssembly();
    // fSwPartPlacementList afresh from the part attributes of the assembly's components, in attribute
    // order, the board part left out; the feature tree is off meanwhile. The elapsed-time line is
    // added on every path; exceptions of SolidWorks pass on after it.
    void BuildSwPlacementList(const std::shared_ptr<IModelDoc2>& aAssembly);
    // One record per attribute that fills; an empty entry gives an error line naming its index.
    void AddSwPlacementsFromAttributes(const std::vector<std::shared_ptr<IAttribute>>& aAttributes);

    // --- The board document and its orientation (ToSwBoardReadBack.cpp) ---
    // The active document of the type (swDocPART, swDocASSEMBLY), else nil.
    std::shared_ptr<IModelDoc2> GetMdocFromActiveDoc(int aDocType);
    // The board document of the active document (the user may browse when none is active); nil, with
    // an error line when a document has none.
    std::shared_ptr<IModelDoc2> GetBoardMdocForImportFromSolidWorks();
    std::shared_ptr<IModelDoc2> GetBoardMdocOrReport(const std::shared_ptr<IModelDoc2>& aModel);
    // The board part document behind aMdoc, filling the layer stack's part files. A board part itself
    // cuts the stack to one element. In an assembly each element takes the component tagged for it
    // (its element name on the component, or its layer attribute inside the component's document),
    // else the first board component; the elements of a plain board all take the board component.
    std::shared_ptr<IModelDoc2> GetBoardOutlineDocListAndUpdateMlList(const std::shared_ptr<IModelDoc2>& aMdoc,
                                                                      bool& IsSwRigidFlex);
    std::shared_ptr<IModelDoc2> GetBoardPartModelOfAssembly(const std::shared_ptr<IModelDoc2>& aAssembly);
    std::shared_ptr<IModelDoc2> GetBoardPartModelOfActiveAssembly();
    // False only when the board outline's sketch lies in the top plane.
    bool ReadOrientationFromBoardPart(const std::shared_ptr<IModelDoc2>& aModel);
    bool TestAssemblyOrientation(const std::shared_ptr<IModelDoc2>& aAssembly);

    // --- Sketches and features read back (ToSwSketchReadBack.cpp) ---
    // Lists in metres unless the name says PCB units. Lines, arcs and splines each read in a guard of
    // their own, then the sketch's mirroring undone in either orientation; unsupported elements give
    // one error line each, naming the sketch's feature.
    void ReadSketchIntoOutlineList(const std::shared_ptr<ISketch>& aSketch, bool aCirclesAsPads,
                                   TBoardOutlineObjectList& aList);
    void ReadSketchInPcbUnits(const std::shared_ptr<ISketch>& aSketch, TBoardOutlineObjectList& aList,
                              bool aCirclesAsPads);
    // The feature's box lies wholly below the board plane; False without a box.
    bool FeatureIsBelowBoard(const std::shared_ptr<IFeature>& aFeature);
    // The profile sketch with name, depth and side; True when the feature carries the system's attribute.
    bool ReadFeatureIntoOutlineList(const std::shared_ptr<IFeature>& aFeature, TBoardOutlineObjectList& aList);
    void FeaturesToOutlineLists(const std::vector<std::shared_ptr<IFeature>>& aFeatures, TOutlineLists& aLists);
    // The board outline in PCB units, from the extrusion's sketch or, when set, from the top face.
    void ReadModelBoardOutlineOfFeature(const std::shared_ptr<IModelDoc2>& aModel,
                                        const std::shared_ptr<IFeature>& aExtrusion, TBoardOutlineObjectList& aList);
    void ReadModelBoardOutline(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList);
    // Outline and the mounting holes (circles as pads) in PCB units.
    void ReadModelBoardOutlineAndMountingHoles(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aOutline,
                                               TBoardOutlineObjectList& aPlatedHoles,
                                               TBoardOutlineObjectList& aNonPlatedHoles);
    // One list per cut-out cut that is not suppressed and closes into exactly one shape, in PCB units.
    void ReadCutOutSketches(const std::shared_ptr<IModelDoc2>& aModel, TOutlineLists& aLists);
    // The top face's shape lists; with aOutlineWanted the board outline moved into aOutline in PCB units.
    bool ReadBoardShapeFromTopFace(const std::shared_ptr<IModelDoc2>& aModel, bool aOutlineWanted, TOutlineLists& aLists,
                                   TBoardOutlineObjectList& aOutline);

    // --- Part custom properties: PCB parameters and designator lists (ToSwPartProperties.cpp; the
    // designator-list writers in ToSwDesignatorListProperties.cpp; document parameters and the
    // late-bound form in ToSwConfigCustomInfo.cpp) ---
    // Every failure is a message and the run goes on. Messages that concern a component are
    // cross-probing entries on it (ReportWithComponentZoom).
    // As its own command (ExtCall): initialised with the connection and both placement lists built
    // unless SolidWorks is connected already; then the properties; with ExtCall the reports shown.
    void LoadParametersIntoSwParts(bool ExtCall);
    // The PCB parameters of each placed component (fSchParams) and the designator lists into its part's
    // configuration, each part configuration once (key: title and configuration). Without placements
    // the list is read from the assembly's part attributes first. A part that received any property is
    // counted and saved once.
    void AddCustomInfoToSwParts();
    // Deletes a property of the name first; a failed delete is reported and nothing is added. A named
    // configuration is added when missing. True when the property was added.
    bool SetCustomPropertyForDes(const std::shared_ptr<IModelDoc2>& aModel,
                                 const std::shared_ptr<ICustomPropertyManager>& aManager,
                                 const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aConfiguration,
                                 const std::string& aDes, const std::string& aValue, const std::string& aName);
    // The late-bound form: False without the designator's record or its component, and after a failed
    // delete or add.
    bool SetConfigCustomInfoForDes(const std::shared_ptr<IDispatch>& aModel, const std::string& aConfiguration,
                                   const std::string& aName, const std::string& aValue, const std::string& aDes);
    // The comma text as designator ranges (fFormatDesList) or sorted and joined with blanks.
    std::string FormatDesList(const std::string& aCommaText);
    // The designator lists the writers read: per library reference (aByLibRef or part selection 2) into
    // L, else per comment (4) or footprint on the placement records; with PDM support also per part number.
    void PopulateDesLists(bool aByLibRef, rtl::TStringList& L);
    // Each writes nothing for an empty list; True when its property was written.
    bool AddConfigDesList(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<ICustomPropertyManager>& aManager,
                          const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aConfiguration,
                          const std::string& aDes, const rtl::TStringList& L);
    bool AddDesListForFootprintAndConfig(const std::shared_ptr<IModelDoc2>& aModel,
                                         const std::shared_ptr<ICustomPropertyManager>& aManager,
                                         const std::shared_ptr<IPCB_Component>& aComponent,
                                         const std::string& aConfiguration, const std::string& aDes);
    bool AddDesListForPart(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<ICustomPropertyManager>& aManager,
                           const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aDes,
                           const std::string& aPartName, const rtl::TStringList& L);
    bool AddDesListByComment(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<ICustomPropertyManager>& aManager,
                             const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                             const std::string& aDes);
    bool AddDesListByFootprint(const std::shared_ptr<IModelDoc2>& aModel,
                               const std::shared_ptr<ICustomPropertyManager>& aManager,
                               const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                               const std::string& aDes);
    bool AddDesListByParameter(const std::shared_ptr<IModelDoc2>& aModel,
                               const std::shared_ptr<ICustomPropertyManager>& aManager,
                               const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                               const std::string& aDes);
    // The selected document parameters into the model's active configuration ("Default" without one).
    void AddDocParametersToAssembly(const std::shared_ptr<IModelDoc2>& aModel);
    // Each "name=value" line added as a text property, or its value set when the name is present.
    void AddOrUpdateConfigCustomInfo(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aConfiguration,
                                     const rtl::TStringList& aList);
    // A cross-probing entry on the component; an error line without one.
    void ReportWithComponentZoom(const std::string& aText, const std::shared_ptr<IPCB_Component>& aComponent);

    // --- Configurations and variants (ToSwConfigurations.cpp; the variants in
    //     ToSwVariantConfigurations.cpp) ---
    // Every failure is a line in the error list and the run goes on.
    // The layer configurations of the board part and of the assembly of the open PCB, with "PcbOnly"
    // (AssemblyConfigs: "PcbOnly" first). SolidWorks is released on every path once initialised.
    void DoConfigurations(bool AssemblyConfigs);
    // Its work after the initialisation: the assembly opened (an information box when its file is
    // missing), then the configurations in the order AssemblyConfigs gives.
    void ConfigureAssemblyAndBoardPart(bool AssemblyConfigs);
    // "Tracks", "Overlays", "Polygons" and "Pads" as far as the part has their features (the layer
    // feature flags are set here), each suppressing the other groups' features; with aDeleteExisting
    // the four are deleted first. "Default" is active afterwards.
    void SetLayerConfigurations(const std::shared_ptr<IModelDoc2>& aPart, bool aDeleteExisting);
    // Suppresses the first feature of the name (without regard to case) in the active configuration.
    void SuppressLayerFeature(const std::shared_ptr<IModelDoc2>& aPart, const std::string& aFeatureName);
    // The assembly configurations of the layer groups the flags name, each added from "PcbOnly" with the
    // board component showing the board part's configuration of that name; one whose board reference
    // cannot be set is deleted again.
    void SetAssemblyLayerConfigurations(const std::shared_ptr<IModelDoc2>& aAssembly);
    // One "<component feature>_Config" configuration per component, every other component suppressed.
    void SetMultiLayerConfigurations(const std::shared_ptr<IModelDoc2>& aAssembly);
    // True when the document has no configuration of the name afterwards; False when "Default" cannot
    // be activated first or the delete fails.
    bool DeleteConfigurationByName(const std::shared_ptr<IModelDoc2>& aDocument, const std::string& aName);
    // "PcbOnly": every component suppressed but the board, which shows its "Default".
    void AddPcbOnlyConfiguration(const std::shared_ptr<IModelDoc2>& aAssembly);
    // The variant configurations of the open PCB's assembly (of every board assembly of a rigid-flex
    // set, and the set's "Assembly_" configurations).
    void AddConfigurationsForVariants();
    // One configuration per PCB variant with its not-fitted components suppressed, saved. The clean-up
    // (elapsed time, feature tree, reports, cursor, status bar) runs on every path; exceptions pass.
    void AddVariantConfigurationsForAssembly(const std::shared_ptr<IModelDoc2>& aAssembly);
    // The variant's configuration made anew with its not-fitted components suppressed; "Default"
    // shows them all resolved afterwards, also when the pass raises. False when it could not be added.
    bool SetVariantConfigsUsingInterfaceList(const std::shared_ptr<IModelDoc2>& aAssembly, const std::string& aVariant,
                                             const TComponentVariationList& aNotFitted);
    // The variant designator lists by "PN" into each part's "Default" configuration, each part saved
    // once; True when no write failed.
    bool AddDesListCustomPropertiesForVariantsByParameter();
    void HandleVariantConfigurationsForRigidFlex();
    void AddVariantCongurationsToRigidFlexAssembly(const std::shared_ptr<IModelDoc2>& aTopAssembly);
    void SetReferencedConfigurationsForRigidFlexVariant(const std::shared_ptr<IModelDoc2>& aTopAssembly,
                                                        const std::string& aVariant);

    // --- Auto parts from component outlines, 3D bodies and STEP models (ToSwAutoParts.cpp; the bodies
    //     in ToSwAutoPartBodies.cpp; the STEP roads in ToSwStepParts.cpp) ---
    // Every failure is one error line and the run goes on with the next record; only a new part that
    // cannot be saved also shows a message box. Lengths are metres (the scaled placement list).
    // One part per auto part's file name: from the footprint's STEP model when that is switched on and
    // the record has one (its bodies, else its outline, when the model cannot be written out), else from
    // its bodies, else its outline. With FReUseCreatedParts an existing file is kept as it is; without,
    // it is deleted first. A stop request ends the loop; the options are restored and the elapsed time
    // "Auto Part creation" added on every path.
    void CreateAutoParts();
    // One record of CreateAutoParts, its file not yet handled in the run.
    void CreateAutoPart(TPartPlacementObject& aObj);
    // True when an existing part is re-used. aStepModelWritten tells whether the model reached its
    // STEP file (only then was a conversion tried); a failure adds "Failed to write STEP model for : ".
    bool CreateAutoPartFromStepModel(TPartPlacementObject& aObj, bool& aStepModelWritten);
    // The STEP file into FActualPart: aligned with the footprint when the model is offset or turned,
    // else saved as it is; the new part is closed when aClose.
    void ConvertStepModelToPart(TPartPlacementObject& aObj, const std::string& aTmpAssyName,
                                const std::string& aStepFileName, bool aClose);
    // The current library component's STEP model into a part of the STEP-part folder. The document and
    // layer of the library command are not needed here. Always False.
    bool CreatePartFromStepModelInPcbLib(const std::shared_ptr<IModelDoc2>& aDocument, TV7_Layer aLayer);
    // The outline extruded on the base plane; True when a feature was made.
    bool BuildAutoPartFromOutline(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel);
    // Each body list as an extrusion, a cylinder or a sphere; True when any feature was made.
    bool BuildAutoPartFromBodies(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel);
    // Body aIndex as a cylinder standing on its reference plane (at an offset when its centre needs
    // one); nothing, silently, unless every element is a cylinder. True when a feature was made.
    bool BuildCylinderBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel, int aIndex);
    // Body aIndex as a sphere on the base plane or, at its offset, on a plane named "Sphere" + its name.
    bool BuildSphereBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                         const std::shared_ptr<IFeature>& aBasePlane, int aIndex);
    // "*Front" in front orientation, "*Top" in top orientation.
    void ShowBoardView(const std::shared_ptr<IModelDoc2>& aModel);
    // A sketch on the selected plane of the outline (aIndex -1, named "PcbCompOutlineFeature" and
    // tagged) or of body list aIndex (tagged only with aTag, named after the list), extruded and
    // coloured. aFeature is nil when nothing was made; the sketch is never left open.
    void ExtrudeOutlineOrBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                              std::shared_ptr<IFeature>& aFeature, bool aTag, int aIndex);
    // On the selected plane: circles extruded by the first element's length, or a half circle revolved
    // a full turn about its diameter.
    void CreateCylinderFeature(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                               std::shared_ptr<IFeature>& aFeature, int aIndex);
    void CreateSphereFeature(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                             std::shared_ptr<IFeature>& aFeature, int aIndex);
    // The plane "PlaneAtOffset_" (or "CylinderPlaneAtOffset_") + |aOffset| as "0.00000" with a ".":
    // the existing one of that name, else a new one at |aOffset| from aBasePlane, flipped for a negative
    // offset. Nil, with an error line, when neither.
    void GetOrCreateOffsetPlane(const TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                                const std::shared_ptr<IFeature>& aBasePlane, bool aCylinder, double aOffset,
                                std::shared_ptr<IFeature>& aPlane);
    void DeleteExistingAutoPart(const std::string& aFileName);
    // Saved as the file, its folder made when missing; True when the file exists afterwards.
    bool SaveAutoPart(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aFileName);
    // Summary information, saved and closed.
    void FinishAutoPart(const std::shared_ptr<IModelDoc2>& aModel, const TPartPlacementObject& aObj);

    // --- The board outline part (ToSwBoardOutlinePart*.cpp) ---
    // One extrusion per element of the layer stack with the element's PCB features, in one part or, when
    // the board is built as an assembly, one part per element joined in an assembly. aCheckOnly gathers
    // the outline, cut-outs and holes and reports the stack without creating documents.
    void BuildBoardOutlinePart(bool aCheckOnly);
    // The outlining check command's operation.
    void CheckForOutlining();
    // The shell command's operation: element parts, the board-outline assembly and an empty top assembly
    // holding it as the board.
    void CreateBoardOutlineAssemblyShell();
    // One element: its extrusion, then its copper, solder mask, silk screen, holes, cut-outs, plating,
    // the "No_SolderMask" configuration, height rules, keepouts and folders. A stop request between the
    // steps ends it. Nothing without the extrusion. aUpdateOnly is not read.
    void CreatePcbFeaturesForLayer(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, bool aUpdateOnly,
                                   bool aHasBlindOrBuriedVias);
    // The element's extrusion of the board profile (metres) at its offset, coloured, named and tagged
    // with its layer-stack values; nil when none was made.
    void CreateLayerExtrusion(int aIndex, const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aFeature);
    // The list sketched on the base plane and extruded one way by its fBodyHeight from aStartOffset,
    // not merged; nil, with an error line when the sketch is unfit, when nothing was made.
    void CreateBoardOutlineExtrusion(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                     std::shared_ptr<IFeature>& aFeature, double aStartOffset);
    // The base element's tag, with the PCB's file name as its source.
    void TagBoardOutlineFeature(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aFeature);
    // The element extrusions of the part (extrusions, then bosses), appended.
    void GetCoreAndPrepregFeatures(const std::shared_ptr<IModelDoc2>& aModel, TSwFeatureList& aList);
    // "Layer Attribute Summary" and one line per tagged element extrusion.
    void ReportLayerAttributes(const TSwFeatureList& aList);
    void PrepareBlindAndBuriedViaHoles(bool& aHasBlindOrBuriedVias);
    // "No_SolderMask": both solder-mask bosses suppressed, reported and timed.
    void AddNoSolderMaskConfiguration(const std::shared_ptr<IModelDoc2>& aModel);
    // The element's feature lists into their folders; an empty list makes no folder.
    void CreateLayerFeatureFolders(const std::shared_ptr<IModelDoc2>& aModel, int aIndex);
    // A new assembly of the element parts, each a fixed component tagged for its element, saved; nil
    // when the assembly cannot be made.
    void CreateBoardOutlineAssembly(const std::string& aAssemblyFile, TMultiLayerObjectList& aStack,
                                    std::shared_ptr<IModelDoc2>& aAssembly);

    // --- Rigid-flex board parts (ToSwRigidFlexBoardParts.cpp) ---
    // One board part (or board-as-assembly) per rigid-flex stack; the open documents are closed first.
    void BuildRigidFlexBoardParts();
    void CloseRigidFlexDocuments();
    // The top assembly of the stacks' sub-assemblies, built and saved in SolidWorks.
    void CreateRigidFlexStackAssembly(const std::string& aAssemblyFile);

    // --- The assembly run and the board-part-only run (ToSwAssemblyRun.cpp; the rigid-flex road in
    //     ToSwAssemblyRunRigidFlex.cpp) ---
    // Each failing step reports and the run goes on; a stop request is honoured after the auto parts,
    // after the board part and inside the assembly. Both end on every path by releasing SolidWorks,
    // adding their time line and showing and saving the reports; an exception passes on after that.
    // A run that cannot start says that nothing was built.
    // The documents, the placement list with its parts, the board part, then the assembly (one
    // sub-assembly per stack and a top assembly on a rigid-flex board).
    void CreateSwAssembly();
    // The board part alone (and, on a rigid-flex board, its stack assemblies without components).
    void CreateOutlinePartOnly();
    // One status line per placement record: its actual part file, in list order.
    void ReportPartList();
    // The rigid-flex stacks' parts, else the board part unless an existing one is to be re-used.
    void BuildBoardPart(bool aCreateRigidFlexAssembly);
    // A new assembly with the board part and every component of the placement list, saved with its
    // summary unless a step left early (a stopped assembly stays open and unsaved).
    void CreateAssemblyFromBoardPart(const std::string& aAssemblyFile, const std::string& aBoardPartFile);
    // One sub-assembly per stack in list order, then the top assembly; a sub-assembly that cannot be
    // made, or a stop, ends the loop without a top assembly.
    void CreateRigidFlexAssembly(bool aPlaceParts);
    // The stack's board part and, with aPlaceParts, the components of its board region; saved.
    void PlaceSubBoardParts(const std::shared_ptr<IModelDoc2>& aSubAssembly, int aStackIndex, bool aPlaceParts);
    void EnsureSwVisible();

private:
    // InitialiseSettings with the connection; False, with a line saying so, when the run cannot start.
    bool StartBuildRun();
    // The end of a run on every path: SolidWorks handed back to the user when asked and released (a
    // connection lost meanwhile is reported, not raised), the time line, the reports shown and saved.
    void EndBuildRun(const std::string& aTimeCaption, rtl::TDateTime aStart, bool aHandToUser);
    // The stack's sub-assembly in the assembly folder.
    std::string RigidFlexSubAssemblyFile(const TMultiLayerObjectList& aStack) const;
    // Whether SolidWorks may be exited: this run started it and no document holds unsaved changes.
    bool MayExitSolidWorks();
};
