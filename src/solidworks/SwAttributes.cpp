/*
 * Attaches named attributes to features and components of a SolidWorks model and reads their
 * string parameters back. Writing goes through CreateAttributeInstance; the checking and part-data
 * variants call it first and go on only when it hands back an attribute. Reading finds the
 * attribute on its owner, then fetches a parameter by name, and the combined readers chain the two
 * steps. An empty attribute pointer carries failure from one routine to the next. No state is kept
 * here: results live in the model and in the caller's out arguments.
 */
#include "solidworks/SwAttributes.h"

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"

namespace {

void clearAll(std::initializer_list<std::string*> texts)
{
    for (std::string* text : texts)
        text->clear();
}

}  // namespace

// --- Creating and writing ---

void CreateAttributeInstance(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IDispatch>& entity, const std::string& attributeName,
                             const std::string& elementName, std::string& message,
                             std::shared_ptr<IAttribute>& attribute)
{
    // message is filled only for a name already in use. Other failures leave both message and
    // attribute empty, so success is read from attribute, not from message.
    message.clear();
    attribute.reset();
    if (!definition || !model)
        return;
    // Checked before the instance is made, so a taken name leaves the model untouched. Without a
    // feature manager the check is skipped. CreatePartAttributeChecked searches this text for the
    // word "unique", so new wording must keep it.
    if (auto manager = model->FeatureManager(); manager && manager->IsNameUsed(attributeName)) {
        message = "Attribute name is used in the Feature manager: " + attributeName + " (may not be unique)";
        return;
    }
    auto instance = definition->CreateInstance5(model, entity, attributeName, kSwAttributeInstanceOptions,
                                                kSwAttributeConfigurationOption);
    if (!instance)
        return;
    auto parameter = instance->GetParameter(kSwElementNameParam);
    if (!parameter)
        return;
    // An instance whose element name did not take is of no use and would keep its name taken in the
    // document for good: it goes again.
    bool written = false;
    try {
        written = parameter->SetStringValue2(elementName, kSwAttributeConfigurationOption, {});
    } catch (...) {
        // A write that throws gets the same clean-up as one that returns false. The caller's
        // attribute is still empty then, because it is assigned only after a successful write.
        instance->Delete(false);
        throw;
    }
    if (written)
        attribute = instance;
    else
        instance->Delete(false);
}

void AssignAttributeToEntity(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IDispatch>& entity, const std::string& attributeName,
                             const std::string& elementName, std::string& message,
                             std::shared_ptr<IAttribute>& attribute)
{
    CreateAttributeInstance(definition, model, entity, attributeName, elementName, message, attribute);
    if (!attribute)
        return;
    std::string readBack;
    // Compares what the attribute now holds, not what the write reported. For elementName "Hole1"
    // a stored "HOLE1" passes and a stored "Hole2" does not.
    GetAttributeParamValue(attribute, kSwElementNameParam, readBack);
    if (!rtl::SameText(readBack, elementName))
        attribute.reset();
}

void CreatePartDataAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                             const std::string& elementName, const std::string& designator,
                             const std::string& footprint, const std::string& packageName,
                             const std::string& partNumber, const std::string& componentType, std::string& message,
                             std::shared_ptr<IAttribute>& attribute)
{
    message.clear();
    attribute.reset();
    try {
        CreateAttributeInstance(definition, model, component, attributeName, elementName, message, attribute);
    } catch (const std::exception& e) {
        // The run goes on to the test below and ends there, since an exception from
        // CreateAttributeInstance leaves attribute empty.
        MessageDlg("Exception creating attribute  : " + attributeName + " | " + e.what(), mtError, MsgButton(mbOK));
    }
    if (!attribute)
        return;
    try {
        // One try covers all these writes, so the first that throws skips the rest. If the part
        // number throws, designator, footprint and package name are already stored, and the caller
        // still gets the attribute.
        SetAttributeParamValue(attribute, kSwDesignatorParam, designator);
        SetAttributeParamValue(attribute, kSwFootprintParam, footprint);
        SetAttributeParamValue(attribute, kSwPackageNameParam, packageName);
        SetAttributeParamValue(attribute, kSwPartNumberParam, partNumber);
        SetAttributeParamValue(attribute, kSwComponentTypeParam, componentType);
    } catch (const std::exception& e) {
        MessageDlg(std::string("Exception assigning attribute values : ") + e.what(), mtError, MsgButton(mbOK));
    }
}

bool SetAttributeParamValue(const std::shared_ptr<IAttribute>& attribute, const std::string& parameterName,
                            const std::string& value)
{
    if (!attribute)
        return false;
    auto parameter = attribute->GetParameter(parameterName);
    return parameter && parameter->SetStringValue2(value, kSwAttributeConfigurationOption, {});
}

// --- Reading ---

void GetEntityAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IDispatch>& entity,
                        std::shared_ptr<IAttribute>& attribute)
{
    attribute.reset();
    try {
        // The IDispatch argument lets features and components share this lookup. The cast gives
        // null for an empty pointer or an object without IEntity, and attribute then stays empty.
        if (auto owner = std::dynamic_pointer_cast<IEntity>(entity))
            attribute = owner->FindAttribute(definition, 0);
    } catch (const std::exception&) {
        attribute.reset();
    }
}

bool FeatureHasAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(definition, feature, attribute);
    return attribute != nullptr;
}

void GetEntityAttributeByName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IDispatch>& entity,
                              const std::string& attributeName, std::shared_ptr<IAttribute>& attribute)
{
    GetEntityAttribute(definition, entity, attribute);
    // Only the first attribute of the definition is compared: on an entity with "A" and then "B",
    // asking for "a" gives "A" and asking for "B" gives nothing.
    if (attribute && !rtl::SameText(attribute->GetName(), attributeName))
        attribute.reset();
}

void GetAttributeParamValue(const std::shared_ptr<IAttribute>& attribute, const std::string& parameterName,
                            std::string& value)
{
    // Cleared first, so a missing attribute, a missing parameter and a parameter without text look
    // alike to the caller.
    value.clear();
    if (!attribute)
        return;
    if (auto parameter = attribute->GetParameter(parameterName))
        value = parameter->GetStringValue();
}

void GetFeatureAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                   const std::shared_ptr<IFeature>& feature, const std::string& parameterName,
                                   std::string& value)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(definition, feature, attribute);
    GetAttributeParamValue(attribute, parameterName, value);
}

void ReadPartDataAttribute(const std::shared_ptr<IAttribute>& attribute, std::string& elementName,
                           std::string& designator, std::string& footprint, std::string& packageName,
                           std::string& partNumber, std::string& componentType, std::string& componentType2,
                           std::string& attributeName)
{
    // Clearing before the test keeps the values of a previously read part out of the result when
    // attribute is empty.
    clearAll({&elementName, &designator, &footprint, &packageName, &partNumber, &componentType, &componentType2,
              &attributeName});
    if (!attribute)
        return;
    GetAttributeParamValue(attribute, kSwElementNameParam, elementName);
    GetAttributeParamValue(attribute, kSwDesignatorParam, designator);
    GetAttributeParamValue(attribute, kSwFootprintParam, footprint);
    GetAttributeParamValue(attribute, kSwPackageNameParam, packageName);
    GetAttributeParamValue(attribute, kSwPartNumberParam, partNumber);
    GetAttributeParamValue(attribute, kSwComponentTypeParam, componentType);
    GetAttributeParamValue(attribute, kSwComponentTypeParam, componentType2);
    attributeName = attribute->GetName();
}

bool GetComponentPartData(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IComponent2>& component,
                          std::string& elementName, std::string& designator, std::string& footprint,
                          std::string& packageName, std::string& partNumber, std::string& componentType,
                          std::string& componentType2, std::string& attributeName)
{
    // Cleared here too, because the early returns below do not reach ReadPartDataAttribute.
    clearAll({&elementName, &designator, &footprint, &packageName, &partNumber, &componentType, &componentType2,
              &attributeName});
    if (!component)
        return false;
    // Asks the component directly, not through GetEntityAttribute, so an exception from
    // FindAttribute reaches the caller instead of counting as not found.
    auto attribute = component->FindAttribute(definition, 0);
    if (!attribute)
        return false;
    ReadPartDataAttribute(attribute, elementName, designator, footprint, packageName, partNumber, componentType,
                          componentType2, attributeName);
    // True means that the attribute was found; single fields may still be empty.
    return true;
}
