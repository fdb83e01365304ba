#pragma once
// A simulated SolidWorks of a test's own, and small helpers to build documents in it.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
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
inline std::shared_ptr<IAttributeDef> RegisterDefinition(ISldWorks& app, const std::string& name,
                                                         std::initializer_list<const char*> parameters)
{
    auto definition = app.IDefineAttribute(name);
    for (const char* parameter : parameters)
        definition->AddParameter(parameter, kSwParamTypeString, 0, 0);
    definition->Register();
    return definition;
}

// A feature of any type in a document of the simulation (features are made this way until the
// simulation builds them from sketches).
inline std::shared_ptr<sim::SimFeature> AddFeature(const std::shared_ptr<IModelDoc2>& document, const std::string& type,
                                                   const std::string& name,
                                                   const std::shared_ptr<sim::SimFeature>& parent = {})
{
    return sim::SimDocOf(document)->AddFeature(type, name, parent);
}

}  // namespace test_support
