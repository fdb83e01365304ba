#pragma once
// Part and assembly documents and the managers they hand out.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IAppearanceSetting;
class IBody2;
class IComponent2;
class ICustomPropertyManager;
class IDisplayStateSetting;
class IRenderMaterial;
class IFeature;
class IMathTransform;
class IRefPlane;
class ISelectData;
class ISelectionMgr;
class ISketch;
class ISketchManager;
class IUserUnit;

// Folder kinds: empty (before the selected feature, else at the end), or holding the selection.
inline constexpr int kSwFeatureTreeFolderEmptyBefore = 1;
inline constexpr int kSwFeatureTreeFolderContaining = 2;
// Where a reordered feature goes.
inline constexpr int kSwMoveToFolder = 1;
inline constexpr int kSwMoveAfter = 2;
inline constexpr int kSwMoveToEnd = 3;
// What deleting the selection takes along: the features a feature absorbed (its sketch), what is built
// on the deleted features.
inline constexpr int kSwDeleteAbsorbed = 1;
inline constexpr int kSwDeleteChildren = 2;
inline constexpr int kSwSolidBody = 0;
// An option of a new configuration: every component of the assembly is suppressed in it.
inline constexpr int kSwConfigOptionSuppressComponents = 4096;

// Solid features are made from the model's active sketch, else from the selected one, which becomes
// their sub-feature and parent. Each call gives an empty handle when it cannot make the feature.
class IFeatureManager : public virtual IDispatch {
public:
    // True when a feature of the document has the name (without regard to case).
    virtual bool IsNameUsed(const std::string& name) = 0;

    // The feature tree's display and its window, normally on: switched off, the tree stops redrawing
    // while many components are added.
    virtual bool FeatureTreeDisplay() = 0;
    virtual void SetFeatureTreeDisplay(bool on) = 0;
    virtual bool FeatureTreeWindow() = 0;
    virtual void SetFeatureTreeWindow(bool on) = 0;

    // An extrusion of the sketch's closed contours: "Extrusion" for the part's first solid feature,
    // "Boss" after it. Blind depths along the sketch normal (reversed on request), in one direction or
    // both; merged into an existing body or a body of its own; starting on the sketch plane or at an
    // offset from it (start condition 3, flipped on request). Tapers and translated surfaces are not
    // made: asking for them gives no feature.
    virtual std::shared_ptr<IFeature> FeatureExtrusion2(bool singleDirection, bool flipSideToCut, bool reverse,
                                                        int endCondition1, int endCondition2, double depth1,
                                                        double depth2, bool draft1, bool draft2, bool draftOutward1,
                                                        bool draftOutward2, double draftAngle1, double draftAngle2,
                                                        bool offsetReverse1, bool offsetReverse2,
                                                        bool translateSurface1, bool translateSurface2, bool merge,
                                                        bool useFeatureScope, bool useAutoSelect, int startCondition,
                                                        double startOffset, bool flipStartOffset) = 0;
    // A cut into the part's body: against the sketch normal (along it when reversed), or both ways;
    // blind by the depths or through all.
    virtual std::shared_ptr<IFeature> FeatureCut(bool singleDirection, bool reverse, int endCondition1,
                                                 int endCondition2, double depth1, double depth2) = 0;
    // A revolution of the sketch about the line selected with mark 4 (one of the sketch's segments),
    // through the angle (radians), both ways unless singleDirection.
    virtual std::shared_ptr<IFeature> FeatureRevolve2(bool singleDirection, bool reverse, double angle1,
                                                      double angle2) = 0;
    // A new folder ("FtrFolder"); its members follow it in the feature walk.
    virtual std::shared_ptr<IFeature> InsertFeatureTreeFolder2(int type) = 0;
};

class IConfiguration : public virtual IDispatch {
public:
    virtual std::string GetName() = 0;
    // The assembly's root component in this configuration; empty for a part.
    virtual std::shared_ptr<IComponent2> GetRootComponent3(bool resolve) = 0;
    virtual std::string Comment() = 0;
    virtual std::string AlternateName() = 0;
    // The names of the configuration's display states (each configuration has one).
    virtual std::vector<std::string> GetDisplayStates() = 0;
    // The call the solder-mask configuration makes on "Default" once its features are suppressed, with
    // (0, 0); it changes nothing the system reads back.
    virtual void FinishEdits(int first, int second) = 0;
};

class IConfigurationManager : public virtual IDispatch {
public:
    virtual std::shared_ptr<IConfiguration> ActiveConfiguration() = 0;
};

class IModelDocExtension : public virtual IDispatch {
public:
    // Saves the document under `fileName`, which becomes its path; the bits as Save3 gives them.
    virtual bool SaveAs(const std::string& fileName, int version, int options, long& errors, long& warnings) = 0;

    // Selects by name and type, without regard to case: "BODYFEATURE" a solid feature, "SOLIDBODY" a
    // body, "COMPONENT" a component (its name, or name@assembly) or, in a part, the part itself (its file
    // name). The point and callout are not used.
    virtual bool SelectByID2(const std::string& name, const std::string& type, double x, double y, double z,
                             bool append, int mark, const std::shared_ptr<IDispatch>& callout, int selectOption) = 0;
    // Selects the objects that can be selected; the number selected.
    virtual int MultiSelect2(const std::vector<std::shared_ptr<IDispatch>>& objects, bool append,
                             const std::shared_ptr<ISelectData>& data) = 0;
    // Deletes the selected features, components and sketch segments (kSwDelete... options add more);
    // False when nothing was deleted.
    virtual bool DeleteSelection2(int options) = 0;
    // Moves a top-level feature into a folder, after a feature, or to the end. False when a feature
    // would come before what it is built on, or after what is built on it.
    virtual bool ReorderFeature(const std::string& feature, const std::string& target, int moveLocation) = 0;
    // The transform of the coordinate system of that name; empty when there is none.
    virtual std::shared_ptr<IMathTransform> GetCoordinateSystemTransformByName(const std::string& name) = 0;
    // The custom properties of the configuration of that name (without regard to case), or with '' of
    // the document itself; empty for a name that is no configuration of the document.
    virtual std::shared_ptr<ICustomPropertyManager> CustomPropertyManager(const std::string& configuration) = 0;

    // --- Appearances ---
    // A render material of the appearance file; empty when the file is not a readable appearance.
    virtual std::shared_ptr<IRenderMaterial> CreateRenderMaterial(const std::string& fileName) = 0;
    // Gives the material's entities its appearance in display states: those named (kSwSpecifyDisplayState),
    // all of them, or the active one. False when it has no entities or a name is no display state.
    virtual bool AddDisplayStateSpecificRenderMaterial(const std::shared_ptr<IRenderMaterial>& material, int option,
                                                       const std::vector<std::string>& displayStates, long& firstId,
                                                       long& lastId) = 0;
    // A setting that names entities and display states, for reading and changing their appearances.
    virtual std::shared_ptr<IDisplayStateSetting> GetDisplayStateSetting(int kind) = 0;
    // One appearance per entity of the setting that has one, in the setting's order.
    virtual std::vector<std::shared_ptr<IAppearanceSetting>> DisplayStateSpecMaterialPropertyValues(
        const std::shared_ptr<IDisplayStateSetting>& setting) = 0;
    virtual bool SetDisplayStateSpecMaterialPropertyValues(
        const std::shared_ptr<IDisplayStateSetting>& setting,
        const std::vector<std::shared_ptr<IAppearanceSetting>>& appearances) = 0;
};

class IModelDoc2 : public virtual IDispatch {
public:
    virtual int GetType() = 0;  // swDocPART or swDocASSEMBLY
    virtual std::string GetTitle() = 0;
    virtual bool SetTitle2(const std::string& title) = 0;
    // The file the document was opened from or last saved to; empty until it is saved.
    virtual std::string GetPathName() = 0;

    // Every feature in the order the model was defined (the sketches a feature absorbed before it, its
    // attributes after it): their count, and the first, from which GetNextFeature visits the rest.
    virtual int GetFeatureCount() = 0;
    virtual std::shared_ptr<IFeature> FirstFeature() = 0;

    virtual std::shared_ptr<IFeatureManager> FeatureManager() = 0;
    virtual std::shared_ptr<IConfigurationManager> ConfigurationManager() = 0;
    virtual std::shared_ptr<IModelDocExtension> Extension() = 0;

    // Saves to the document's path. False with error bits when it was not saved.
    virtual bool Save3(int options, long& errors, long& warnings) = 0;
    // True when the document holds changes not saved to its file (a document never saved holds them).
    virtual bool GetSaveFlag() = 0;

    virtual std::string SummaryInfo(int field) = 0;
    virtual void SetSummaryInfo(int field, const std::string& text) = 0;
    // The document's unit of the kind (kSwLengthUnit): a fresh object each time; empty for another kind.
    virtual std::shared_ptr<IUserUnit> GetUserUnit(int unitType) = 0;
    virtual bool GetUserPreferenceToggle(int preference) = 0;
    virtual bool SetUserPreferenceToggle(int preference, bool on) = 0;
    // The document's display lock, normally off: while on, the document's display stops updating.
    virtual bool DisplayLocked() = 0;
    virtual void SetDisplayLocked(bool locked) = 0;

    virtual bool Rebuild(int options) = 0;
    virtual bool ForceRebuild3(bool topOnly) = 0;
    virtual void GraphicsRedraw2() = 0;

    // --- Configurations ---
    virtual int GetConfigurationCount() = 0;
    virtual std::vector<std::string> GetConfigurationNames() = 0;
    // Empty when the document has no configuration of that name (without regard to case).
    virtual std::shared_ptr<IConfiguration> GetConfigurationByName(const std::string& name) = 0;
    // A new configuration, which becomes the active one; False when the name is empty or taken. It
    // starts with the suppression states of the configuration active before (features and components)
    // and its components' configurations; with kSwConfigOptionSuppressComponents every component is
    // suppressed in it.
    virtual bool AddConfiguration3(const std::string& name, const std::string& comment,
                                   const std::string& alternateName, int options) = 0;
    // Activates the configuration; False when there is none of that name.
    virtual bool ShowConfiguration2(const std::string& name) = 0;
    // Reached late-bound: as AddConfiguration3, with the flags the configuration keeps (suppress new
    // features, hide new components, minimal feature manager, inherit properties) and its options.
    virtual bool AddConfiguration2(const std::string& name, const std::string& comment, const std::string& alternateName,
                                   bool suppressNewFeatures, bool hideNewComponents, bool minimalFeatureManager,
                                   bool inheritProperties, int options) = 0;
    // Deletes the configuration with its suppressions and custom properties; False for the active one or
    // an unknown name.
    virtual bool DeleteConfiguration2(const std::string& name) = 0;

    // --- Custom properties (reached late-bound) ---
    // Per configuration, and the document's own with the configuration ''. Names are unique without
    // regard to case and kept in the order added; a configuration the document lacks has none.
    virtual std::vector<std::string> GetCustomInfoNames2(const std::string& configuration) = 0;
    virtual int GetCustomInfoCount2(const std::string& configuration) = 0;
    // False for an empty or taken name, or a configuration the document lacks.
    virtual bool AddCustomInfo3(const std::string& configuration, const std::string& name, int type,
                                const std::string& value) = 0;
    // False when the configuration has no property of that name.
    virtual bool DeleteCustomInfo2(const std::string& configuration, const std::string& name) = 0;

    // --- Sketches ---
    virtual std::shared_ptr<ISketchManager> SketchManager() = 0;
    // Closes the active sketch; with none active, opens a new one on the selected plane or planar face.
    virtual void InsertSketch2(bool updateEditRebuild) = 0;
    virtual std::shared_ptr<ISketch> GetActiveSketch2() = 0;
    // Opens the selected sketch for editing: it becomes the active sketch.
    virtual void EditSketch() = 0;

    // --- Selection ---
    virtual std::shared_ptr<ISelectionMgr> SelectionManager() = 0;
    virtual void ClearSelection2(bool all) = 0;
    // Delete the selection as DeleteSelection2 does without options.
    virtual void EditDelete() = 0;
    virtual bool DeleteSelection(bool confirm) = 0;
    // Suppress or unsuppress the selected features in the active configuration.
    virtual bool EditSuppress2() = 0;
    virtual bool EditUnsuppress2() = 0;

    // --- Reference geometry ---
    // A plane at the distance from the selected plane or planar face, along its normal (against it when
    // flipped); autoSize only concerns its display.
    virtual std::shared_ptr<IRefPlane> CreatePlaneAtOffset3(double distance, bool flip, bool autoSize) = 0;
    // Hides the selected reference planes.
    virtual void BlankRefGeom() = 0;

    // The model's colour and optical values (nine numbers, as IFeature::MaterialPropertyValues).
    virtual std::vector<double> MaterialPropertyValues() = 0;
    virtual void SetMaterialPropertyValues(const std::vector<double>& values) = 0;

    // --- Views ---
    // Shows the standard view of the name and number ("*Front" 1, "*Top" 5, "*Isometric" 7).
    virtual void ShowNamedView2(const std::string& viewName, int viewId) = 0;
    // Fits the whole model into the window.
    virtual void ViewZoomtofit2() = 0;
    // The call a part receives after its first body is built; it changes nothing the system reads back.
    virtual void EndBodies() = 0;
};

// What a part offers beyond any document; asking a document for it tells a part.
class IPartDoc : public virtual IDispatch {
public:
    // Moves the feature to right after another (into the folder of that other one, if any).
    virtual bool ReorderFeature(const std::string& feature, const std::string& moveAfter) = 0;
    // The part's bodies of the type (kSwSolidBody), in the order they were started.
    virtual std::vector<std::shared_ptr<IBody2>> GetBodies2(int type, bool visibleOnly) = 0;
};

class IAssemblyDoc : public virtual IDispatch {
public:
    // Adds the part or assembly file as a component at (x, y, z) metres in `configuration` ("" is
    // "Default"). The file must be open or loadable; otherwise empty.
    virtual std::shared_ptr<IComponent2> AddComponent4(const std::string& fileName, const std::string& configuration,
                                                       double x, double y, double z) = 0;
    // Fixes the selected components in place.
    virtual void FixComponent() = 0;
    // Adds one component per file in one call, the 16 numbers from 16i on as the i-th one's transform
    // (coordinate-system names: none, or one per file). The answer runs in input order; an element is
    // empty for a file that cannot be loaded, and the others are still added.
    virtual std::vector<std::shared_ptr<IComponent2>> AddComponents3(const std::vector<std::string>& names,
                                                                     const std::vector<double>& transforms,
                                                                     const std::vector<std::string>& coordinateSystemNames) = 0;
    // The assembly's closing call after its components are placed.
    virtual void EndPlacement(bool value) = 0;
    // How the selected component shows in the assembly's configurations: suppression (2 resolved),
    // solving (1 rigid), visibility, feature details, its document's configuration, kept out of bills of
    // materials. False without a selected component or with a configuration its document lacks; an
    // empty configuration leaves each component in its own.
    virtual bool CompConfigProperties4(int suppression, int solving, bool visible, bool featureDetails,
                                       const std::string& configuration, bool excludeFromBom) = 0;
};
