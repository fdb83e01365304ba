#pragma once
// Attribute definitions, their instances on features and components, and the instances' parameters.
#include <memory>
#include <string>

#include "platform/sldworks/SwDispatch.h"

class IAttribute;
class IModelDoc2;

// One parameter of an attribute instance.
class IParameter : public virtual IDispatch {
public:
    virtual std::string GetStringValue() = 0;
    // False when the value was not taken.
    virtual bool SetStringValue2(const std::string& value, int configurationOption, const std::string& configuration) = 0;
};

// An attribute definition: a name and typed parameters, registered once with the application before
// instances can be made of it.
class IAttributeDef : public virtual IDispatch {
public:
    virtual std::string GetName() = 0;
    // Only before Register; False when the name is empty or already a parameter of the definition.
    virtual bool AddParameter(const std::string& name, int type, double defaultValue, int options) = 0;
    // True when registered now, or when the application already holds a definition of this name with
    // the same parameters (the definition is then that one).
    virtual bool Register() = 0;
    // An instance named `name` on `ownerEntity` (a feature or component of `model`); an empty handle
    // when the definition is not registered, the owner is not of the model, or a feature of the model
    // already has the name.
    virtual std::shared_ptr<IAttribute> CreateInstance5(const std::shared_ptr<IModelDoc2>& model,
                                                        const std::shared_ptr<IDispatch>& ownerEntity,
                                                        const std::string& name, int options,
                                                        int configurationOption) = 0;
};

class IAttribute : public virtual IDispatch {
public:
    virtual std::string GetName() = 0;
    virtual std::shared_ptr<IAttributeDef> GetDefinition() = 0;
    // The owner feature or component; empty once the owner was deleted.
    virtual std::shared_ptr<IDispatch> GetEntity() = 0;
    virtual bool GetEntityState(int state) = 0;
    // Empty when the definition has no parameter of that name.
    virtual std::shared_ptr<IParameter> GetParameter(const std::string& name) = 0;
    // Removes the instance and its feature from the document.
    virtual bool Delete(bool withUndo) = 0;
};
