#pragma once
// A simulated SolidWorks of a test's own, and small helpers to build documents in it.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "support/TempFolder.h"  // ReadBytes, WriteBytes

namespace test_support {

// A server without a model folder, installed for the test's scope, with its application running.
class SimSolidWorks {
public:
    explicit SimSolidWorks(const std::filesystem::path& modelFolder = {})
        : server_(std::make_shared<sim::SimSldWorksServer>(modelFolder)), scoped_(server_),
          app_(server_->Running() ? server_->Running() : server_->Start())
    {
    }

    sim::SimSldWorksServer& Server() { return *server_; }
    const std::shared_ptr<sim::SimSldWorks>& App() { return app_; }
    sim::SwRuntime& Runtime() { return app_->Runtime(); }

private:
    std::shared_ptr<sim::SimSldWorksServer> server_;
    ScopedSldWorksServer scoped_;
    std::shared_ptr<sim::SimSldWorks> app_;
};

// A registered definition of text parameters.
template <typename Names>
std::shared_ptr<IAttributeDef> RegisterDefinition(ISldWorks& app, const std::string& name, const Names& parameters)
{
    auto definition = app.IDefineAttribute(name);
    for (const char* parameter : parameters)
        definition->AddParameter(parameter, kSwParamTypeString, 0, 0);
    definition->Register();
    return definition;
}

inline std::shared_ptr<IAttributeDef> RegisterDefinition(ISldWorks& app, const std::string& name,
                                                         std::initializer_list<const char*> parameters)
{
    return RegisterDefinition<std::initializer_list<const char*>>(app, name, parameters);
}

// A feature of any type, without the data the feature manager gives it (no sketch, no definition).
inline std::shared_ptr<sim::SimFeature> AddFeature(const std::shared_ptr<IModelDoc2>& document, const std::string& type,
                                                   const std::string& name,
                                                   const std::shared_ptr<sim::SimFeature>& parent = {})
{
    return sim::SimDocOf(document)->AddFeature(type, name, parent);
}

// Opens a sketch on a plane feature or face (selected first) and makes it the active sketch.
inline std::shared_ptr<ISketch> OpenSketch(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& on)
{
    if (auto feature = std::dynamic_pointer_cast<IFeature>(on))
        feature->Select2(false, 0);
    else if (auto face = std::dynamic_pointer_cast<IFace2>(on))
        face->Select4(false, nullptr);
    model->InsertSketch2(true);
    return model->GetActiveSketch2();
}

// The names of the model's feature walk; the walk ends after as many features as the model counts.
inline std::vector<std::string> WalkNames(IModelDoc2& model)
{
    std::vector<std::string> names;
    auto feature = model.FirstFeature();
    for (int i = 0; i < model.GetFeatureCount() && feature; ++i, feature = feature->GetNextFeature())
        names.push_back(feature->Name());
    return names;
}

inline std::shared_ptr<IFeature> FeatureNamed(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    return sim::SimDocOf(model)->FindFeature(name);
}

// A rectangle in the active sketch.
inline void DrawRectangle(const std::shared_ptr<IModelDoc2>& model, double x1, double y1, double x2, double y2)
{
    model->SketchManager()->CreateCornerRectangle(x1, y1, 0, x2, y2, 0);
}

struct ExtrudeOptions {
    double Depth = 0.0016;
    bool Reverse = false;
    bool Merge = true;
    bool SingleDirection = true;
    double Depth2 = 0;
    double StartOffset = 0;
    bool FlipStartOffset = false;
};

// Extrudes the active (else the selected) sketch with the options, as the system's worker calls it.
inline std::shared_ptr<IFeature> Extrude(const std::shared_ptr<IModelDoc2>& model, const ExtrudeOptions& o = {})
{
    return model->FeatureManager()->FeatureExtrusion2(
        o.SingleDirection, false, o.Reverse, 0, 0, o.Depth, o.Depth2, false, false, false, false, 0.0, 0.0, false,
        false, false, false, o.Merge, true, true, o.StartOffset != 0 ? kSwStartOffset : kSwStartSketchPlane,
        o.StartOffset, o.FlipStartOffset);
}

// The first of the feature's faces with exactly this normal; empty when none has it.
inline std::shared_ptr<IFace2> FaceWithNormal(const std::shared_ptr<IFeature>& feature, double x, double y, double z)
{
    for (const auto& face : feature->GetFaces()) {
        if (face->Normal() == std::vector<double>{x, y, z})
            return face;
    }
    return nullptr;
}

}  // namespace test_support
