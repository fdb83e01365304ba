/*
 * Declares the objects through which callers build features, handle configurations, save, select,
 * set appearances and sketch in a simulated document. Each manager implements one interface of the
 * platform and holds nothing but a shared pointer to its document. Two managers of the same kind
 * made for one document are therefore interchangeable, and what must last between calls has to be
 * kept outside them. Holding a manager also keeps its document alive.
 */
#pragma once
// The managers a simulated document hands out; each works on its document (SimModelManagers.cpp).
#include <memory>

#include "platform/sldworks/SldWorks.h"

namespace sim {

// A forward declaration is enough, since the managers only hold shared pointers to the document.
// Code that reaches into the document needs its full definition.
class SimModelDoc;

// Its methods override the interface, so a changed signature has to change there as well or the
// class no longer compiles.
class SimFeatureManager : public IFeatureManager {
public:
    // The manager shares ownership of the document and does not check the pointer for null. A
    // document that kept its manager in a shared pointer would form a cycle, and neither would
    // ever be freed.
    explicit SimFeatureManager(std::shared_ptr<SimModelDoc> document) : document_(std::move(document)) {}
    bool IsNameUsed(const std::string& name) override;
    // The document's tree switches (SimDisplaySwitches.cpp). Faults (Raise):
    // "IFeatureManager.SetFeatureTreeDisplay", "IFeatureManager.SetFeatureTreeWindow".
    bool FeatureTreeDisplay() override;
    void SetFeatureTreeDisplay(bool on) override;
    bool FeatureTreeWindow() override;
    void SetFeatureTreeWindow(bool on) override;
    // Bool, int and double convert into one another without an error, so a call with two arguments
    // swapped still compiles. Count the positions when calling this or changing the list: a run of
    // flags stands on each side of the depths and the draft angles.
    std::shared_ptr<IFeature> FeatureExtrusion2(bool singleDirection, bool flipSideToCut, bool reverse,
                                                int endCondition1, int endCondition2, double depth1, double depth2,
                                                bool draft1, bool draft2, bool draftOutward1, bool draftOutward2,
                                                double draftAngle1, double draftAngle2, bool offsetReverse1,
                                                bool offsetReverse2, bool translateSurface1, bool translateSurface2,
                                                bool merge, bool useFeatureScope, bool useAutoSelect,
                                                int startCondition, double startOffset, bool flipStartOffset) override;
    // Takes both end conditions before both depths, as FeatureExtrusion2 does, but has only two
    // flags in front of them, so an argument list cannot be carried over from one to the other.
    std::shared_ptr<IFeature> FeatureCut(bool singleDirection, bool reverse, int endCondition1, int endCondition2,
                                         double depth1, double depth2) override;
    std::shared_ptr<IFeature> FeatureRevolve2(bool singleDirection, bool reverse, double angle1, double angle2) override;
    std::shared_ptr<IFeature> InsertFeatureTreeFolder2(int type) override;

private:
    std::shared_ptr<SimModelDoc> document_;
};

// The configuration of that name (the document's spelling) of the document.
std::shared_ptr<IConfiguration> MakeSimConfiguration(std::shared_ptr<SimModelDoc> document, std::string name);

// Gives out configurations as interface pointers, so callers do not depend on the class behind
// them.
class SimConfigurationManager : public IConfigurationManager {
public:
    explicit SimConfigurationManager(std::shared_ptr<SimModelDoc> document) : document_(std::move(document)) {}
    std::shared_ptr<IConfiguration> ActiveConfiguration() override;

private:
    std::shared_ptr<SimModelDoc> document_;
};

// Gathers the calls on the document as a whole. The definitions are spread over several source
// files, which the notes below name, so a change to shared behaviour may touch more than one of
// them.
class SimModelDocExtension : public IModelDocExtension {
public:
    explicit SimModelDocExtension(std::shared_ptr<SimModelDoc> document) : document_(std::move(document)) {}
    // errors and warnings are references to long, so the caller has to pass variables of exactly
    // that type; an int variable does not bind.
    bool SaveAs(const std::string& fileName, int version, int options, long& errors, long& warnings) override;
    bool SelectByID2(const std::string& name, const std::string& type, double x, double y, double z, bool append,
                     int mark, const std::shared_ptr<IDispatch>& callout, int selectOption) override;
    // Gives an int where SelectByID2 gives a bool, so testing it as a condition only tells zero
    // from any other number.
    int MultiSelect2(const std::vector<std::shared_ptr<IDispatch>>& objects, bool append,
                     const std::shared_ptr<ISelectData>& data) override;
    bool DeleteSelection2(int options) override;
    bool ReorderFeature(const std::string& feature, const std::string& target, int moveLocation) override;
    std::shared_ptr<IMathTransform> GetCoordinateSystemTransformByName(const std::string& name) override;
    // SimCustomPropertyManager.cpp. Faults: "IModelDocExtension.CustomPropertyManager", narrowed by the
    // configuration name. The names asked for are recorded in the runtime's calls.
    std::shared_ptr<ICustomPropertyManager> CustomPropertyManager(const std::string& configuration) override;

    // --- Appearances (SimAppearance.cpp) ---
    // Faults: "IModelDocExtension.CreateRenderMaterial", ".AddDisplayStateSpecificRenderMaterial",
    // ".SetDisplayStateSpecMaterialPropertyValues" (Ignore: reports success, changes nothing).
    std::shared_ptr<IRenderMaterial> CreateRenderMaterial(const std::string& fileName) override;
    // Takes the kind of object CreateRenderMaterial gives, so that call comes first. The two ids
    // come back through references beside the bool result.
    bool AddDisplayStateSpecificRenderMaterial(const std::shared_ptr<IRenderMaterial>& material, int option,
                                               const std::vector<std::string>& displayStates, long& firstId,
                                               long& lastId) override;
    // The setting made here is what the next two methods take, so it has to be obtained before
    // appearances are read or written.
    std::shared_ptr<IDisplayStateSetting> GetDisplayStateSetting(int kind) override;
    std::vector<std::shared_ptr<IAppearanceSetting>> DisplayStateSpecMaterialPropertyValues(
        const std::shared_ptr<IDisplayStateSetting>& setting) override;
    // Takes the same list type that DisplayStateSpecMaterialPropertyValues returns, so a caller
    // can read the appearances, alter them and hand them back with the same setting.
    bool SetDisplayStateSpecMaterialPropertyValues(
        const std::shared_ptr<IDisplayStateSetting>& setting,
        const std::vector<std::shared_ptr<IAppearanceSetting>>& appearances) override;

private:
    // The display states an appearance call names: the option's, each known to the document; False for
    // a name that is none of its display states.
    bool DisplayStatesFor(int option, const std::vector<std::string>& names, std::vector<std::string>& out) const;

    // In a const method such as DisplayStatesFor only the pointer is const, not the document, so
    // the compiler does not stop such a method from changing the document.
    std::shared_ptr<SimModelDoc> document_;
};

// The two switches have a getter and a setter each. As the manager has no field for them, their
// values cannot live in this object.
class SimSketchManager : public ISketchManager {
public:
    explicit SimSketchManager(std::shared_ptr<SimModelDoc> document) : document_(std::move(document)) {}
    bool AddToDB() override;
    void SetAddToDB(bool on) override;
    bool DisplayWhenAdded() override;
    void SetDisplayWhenAdded(bool on) override;
    std::shared_ptr<ISketchSegment> CreateLine(double x1, double y1, double z1, double x2, double y2,
                                               double z2) override;
    std::shared_ptr<ISketchSegment> CreateArc(double xc, double yc, double zc, double xs, double ys, double zs,
                                              double xe, double ye, double ze, int direction) override;
    std::shared_ptr<ISketchSegment> CreateCircle(double xc, double yc, double zc, double xp, double yp,
                                                 double zp) override;
    // Gives a list of segments, unlike CreateLine, CreateArc and CreateCircle, which give a single
    // pointer; a caller has to check its size before taking an element.
    std::vector<std::shared_ptr<ISketchSegment>> CreateCornerRectangle(double x1, double y1, double z1, double x2,
                                                                       double y2, double z2) override;
    std::vector<std::shared_ptr<ISketchSegment>> Create3PointCornerRectangle(double x1, double y1, double z1,
                                                                             double x2, double y2, double z2,
                                                                             double x3, double y3, double z3) override;
    std::shared_ptr<ISketchText> InsertSketchText(double x, double y, double z, const std::string& text, int alignment,
                                                  bool flipDirection, bool horizontalMirror, int widthFactor,
                                                  int spaceBetweenChars) override;

private:
    std::shared_ptr<SimModelDoc> document_;
};

}  // namespace sim
