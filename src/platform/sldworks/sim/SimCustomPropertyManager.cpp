// The custom-property manager of one configuration (or of the document itself): a view of the
// document's store, so it sees what other calls change and finds nothing once the configuration is
// deleted.
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SimManagers.h"

namespace sim {

namespace {

// Faults: "ICustomPropertyManager.Count", ".GetNames", ".GetAll", ".Add2", ".Set", ".Delete" (Refuse:
// the property is not added, set or deleted), narrowed by the property name where there is one.
class SimCustomPropertyManager : public ICustomPropertyManager {
public:
    SimCustomPropertyManager(std::shared_ptr<SimModelDoc> document, std::string configuration)
        : document_(std::move(document)), configuration_(std::move(configuration))
    {
    }

    int Count() override
    {
        Check("Count");
        return static_cast<int>(document_->CustomPropertiesOf(configuration_).Items().size());
    }
    std::vector<std::string> GetNames() override
    {
        Check("GetNames");
        return document_->CustomPropertiesOf(configuration_).Names();
    }
    int GetAll(std::vector<std::string>& names, std::vector<int>& types, std::vector<std::string>& values) override
    {
        Check("GetAll");
        names.clear();
        types.clear();
        values.clear();
        for (const SwCustomProperty& property : document_->CustomPropertiesOf(configuration_).Items()) {
            names.push_back(property.Name);
            types.push_back(property.Type);
            values.push_back(property.Value);
        }
        return static_cast<int>(names.size());
    }
    int Add2(const std::string& name, int type, const std::string& value) override
    {
        SwCustomProperties* properties = Store("Add2", name);
        return properties && properties->Add({name, type, value}) ? kSwCustomPropertyAdded : kSwCustomPropertyNotAdded;
    }
    int Set(const std::string& name, const std::string& value) override
    {
        SwCustomProperties* properties = Store("Set", name);
        SwCustomProperty* property = properties ? properties->Find(name) : nullptr;
        if (!property)
            return kSwCustomPropertyMissing;
        property->Value = value;
        return kSwCustomPropertyDone;
    }
    int Delete(const std::string& name) override
    {
        SwCustomProperties* properties = Store("Delete", name);
        return properties && properties->Delete(name) ? kSwCustomPropertyDone : kSwCustomPropertyMissing;
    }

private:
    SwFault Check(const std::string& call, const std::string& argument = {}) const
    {
        return document_->Runtime()->Faults().Check("ICustomPropertyManager." + call, argument);
    }
    // The store to change; empty when the call is refused or the configuration is gone.
    SwCustomProperties* Store(const std::string& call, const std::string& name)
    {
        if (Check(call, name) == SwFault::Refuse)
            return nullptr;
        return document_->CustomProperties(configuration_);
    }

    std::shared_ptr<SimModelDoc> document_;
    std::string configuration_;  // the document's spelling; '' the document's own
};

}  // namespace

std::shared_ptr<ICustomPropertyManager> SimModelDocExtension::CustomPropertyManager(const std::string& configuration)
{
    document_->Runtime()->Call("CustomPropertyManager(" + configuration + ")@" + document_->Title());
    if (document_->Runtime()->Faults().Check("IModelDocExtension.CustomPropertyManager", configuration) ==
        SwFault::Refuse)
        return nullptr;
    if (configuration.empty())
        return std::make_shared<SimCustomPropertyManager>(document_, std::string{});
    const std::string known = document_->ConfigurationNamed(configuration);
    return known.empty() ? nullptr : std::make_shared<SimCustomPropertyManager>(document_, known);
}

}  // namespace sim
