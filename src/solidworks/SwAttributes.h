#pragma once
// Attributes of the system's definitions on SolidWorks features and components: creating them, writing
// and reading their parameters, testing and decoding their names, and finding the system's definition
// in an open document. Nothing is kept between calls: the definition and the documents are arguments.
// Out arguments are cleared on entry unless a routine says otherwise; no routine raises for an empty
// attribute or entity (readers give '', tests False).
#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfEnums.h"
#include "platform/sldworks/SldWorks.h"

// --- Creating and writing (SwAttributes.cpp) ---

// An instance named attributeName on entity with its "SwElementName" set to elementName. A name that a
// feature of the model already has gives no attribute and the message "Attribute name is used in the
// Feature manager: " + name + " (may not be unique)". When the element name cannot be written the new
// instance is deleted again, so that its name stays free, and no attribute is returned.
void CreateAttributeInstance(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IDispatch>& entity, const std::string& attributeName,
                             const std::string& elementName, std::string& message,
                             std::shared_ptr<IAttribute>& attribute);
// CreateAttributeInstance, keeping the attribute only when its element name reads back as elementName
// (without regard to case).
void AssignAttributeToEntity(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IDispatch>& entity, const std::string& attributeName,
                             const std::string& elementName, std::string& message,
                             std::shared_ptr<IAttribute>& attribute);
// A placed part's attribute on a component: CreateAttributeInstance, then designator, footprint, package
// name, part number and component type. Exceptions are shown in error boxes and the run goes on.
void CreatePartDataAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                             const std::string& elementName, const std::string& designator,
                             const std::string& footprint, const std::string& packageName,
                             const std::string& partNumber, const std::string& componentType, std::string& message,
                             std::shared_ptr<IAttribute>& attribute);
// False when the attribute is empty, lacks the parameter, or the write fails.
bool SetAttributeParamValue(const std::shared_ptr<IAttribute>& attribute, const std::string& parameterName,
                            const std::string& value);

// --- Reading (SwAttributes.cpp) ---

// The entity's first attribute of the definition; empty for an object that cannot own attributes, and
// when the lookup raises.
void GetEntityAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IDispatch>& entity,
                        std::shared_ptr<IAttribute>& attribute);
bool FeatureHasAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature);
void GetEntityAttributeByName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IDispatch>& entity,
                              const std::string& attributeName, std::shared_ptr<IAttribute>& attribute);
void GetAttributeParamValue(const std::shared_ptr<IAttribute>& attribute, const std::string& parameterName,
                            std::string& value);
void GetFeatureAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                   const std::shared_ptr<IFeature>& feature, const std::string& parameterName,
                                   std::string& value);
// componentType2 receives "SwComponentType" a second time.
void ReadPartDataAttribute(const std::shared_ptr<IAttribute>& attribute, std::string& elementName,
                           std::string& designator, std::string& footprint, std::string& packageName,
                           std::string& partNumber, std::string& componentType, std::string& componentType2,
                           std::string& attributeName);
bool GetComponentPartData(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IComponent2>& component,
                          std::string& elementName, std::string& designator, std::string& footprint,
                          std::string& packageName, std::string& partNumber, std::string& componentType,
                          std::string& componentType2, std::string& attributeName);

// --- Tests and name decoders (SwAttributeChecks.cpp) ---

// True when the attribute has a "SwElementName" parameter: it is one of the system's. An exception is
// shown in a message box and gives False.
bool AttributeHasElementName(const std::shared_ptr<IAttribute>& attribute);
bool IsOwnAttribute(const std::shared_ptr<IAttribute>& attribute);
bool IsAttributeEntityDeleted(const std::shared_ptr<IAttribute>& attribute);
bool HasSwAttributeName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature);
bool IsDrilledHoleCutName(const std::string& elementName);
bool IsAdHoleOrCutOutName(const std::string& elementName);
bool IsDrilledHoleCutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature);
bool IsAdHoleOrCutOutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature);
bool IsRigidFlexName(const std::string& text);
void HoleTypeFromAttributeName(const std::string& name, THoleType& holeType, TPlatingStyle& plating);
// An empty name leaves layer as it is.
void LayerNameFromAttributeName(const std::string& name, std::string& layer);
void GetLayerNameFromAttribute(const std::shared_ptr<IAttribute>& attribute, std::string& layer);

// --- Finding the system's definition in a document (SwAttributeDefinitionLookup.cpp) ---

void GetSubFeatureOfType(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                         const std::string& typeName, std::shared_ptr<IFeature>& subFeature);
// Appends the children of the active configuration's root component; an exception ends the listing.
void ListRootChildComponents(const std::shared_ptr<IModelDoc2>& assembly, std::vector<std::shared_ptr<IComponent2>>& list);
bool GetAttributeDefFromModel(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttributeDef>& definition);
bool GetAttributeDefFromComponents(const std::shared_ptr<IModelDoc2>& assembly,
                                   std::shared_ptr<IAttributeDef>& definition);
bool GetAttributeDefFromDoc(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttributeDef>& definition);
bool GetAttributeDefFromActiveDoc(const std::shared_ptr<ISldWorks>& application,
                                  std::shared_ptr<IAttributeDef>& definition);
bool GetAttributeDefFromActiveSwDoc(const std::shared_ptr<ISldWorks>& application,
                                    std::shared_ptr<IAttributeDef>& definition);
