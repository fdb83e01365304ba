#pragma once
// Finding features, sketches and the system's attributes in a SolidWorks document again, and reading
// feature data. Commands keep no references between runs: they look everything up by feature type,
// feature name and attribute. Each finder has its own candidates, order and case rule, which are part
// of its contract. Lists are filled in the document's feature walk order and hold references; nil
// arguments give empty results (nil, an empty list, False, -1); nothing raises for a missing feature,
// attribute or parameter. Out arguments are cleared on entry; lists are appended to.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "rtl/Colors.h"
#include "rtl/StringList.h"

using SwFeatureList = std::vector<std::shared_ptr<IFeature>>;
using SwAttributeList = std::vector<std::shared_ptr<IAttribute>>;

// --- Walking features (SwFeatureLists.cpp) ---

// The walk: the model's count of features, its first feature and then each next one.
void GetModelFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
void GetSubFeatureList(const std::shared_ptr<IFeature>& feature, SwFeatureList& list);
// Type compared without regard to case.
void GetFeaturesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName, SwFeatureList& list);
void GetSketchFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
// Exactly "Extrusion", "Boss" or "Cut".
void GetExtrusionFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
void GetModelFeaturesWithAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
void GetFeaturesWithAttributes(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                               SwFeatureList& out);
void GetFeaturesWithoutAttributes(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                                  SwFeatureList& out);
void GetUnattributedExtrusions(const std::shared_ptr<IAttributeDef>& definition,
                               const std::shared_ptr<IModelDoc2>& model, SwFeatureList& out);
// From the documents of the root component's children (in child order), or from the model itself.
void GetAttributedFeatures(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                           SwFeatureList& out, bool fromChildren);
// Takes out of the list, from its end, every feature whose attribute's "SwElementName" equals
// elementName without regard to case; features without an attribute stay.
void RemoveFeaturesByElementName(const std::shared_ptr<IAttributeDef>& definition, const std::string& elementName,
                                 SwFeatureList& list);

// --- Finding one feature (SwFeatureFinders.cpp): the first match, nil when none ---

void FindFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& feature);
void LocateFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                         std::shared_ptr<IFeature>& feature);
// Type and attribute name both without regard to case.
void GetFeatureByTypeAndAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                      const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                      const std::string& attributeName, std::shared_ptr<IFeature>& feature);
// Among the features of the type, the first whose attribute's name contains text (case-sensitive).
void FindFeatureByTypeAndAttributeText(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                       const std::string& text, std::shared_ptr<IFeature>& feature);
void GetExtrusionByAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                 const std::shared_ptr<IModelDoc2>& model, const std::string& attributeName,
                                 std::shared_ptr<IFeature>& feature);
// Every "Extrusion" is tried before any "Boss", every "Boss" before any "Cut"; the value is compared
// without regard to case, and a parameter the attribute lacks reads ''.
void GetFeatureByAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IModelDoc2>& model, const std::string& parameterName,
                                     const std::string& value, std::shared_ptr<IFeature>& feature);
void GetFeatureByElementName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::string& elementName, std::shared_ptr<IFeature>& feature);
// "Extrusion" before "Boss"; an untagged feature reads '' and so matches an empty value.
void GetExtrusionByAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& parameterName,
                                       const std::string& value, std::shared_ptr<IFeature>& feature);
void GetBoardOutlineExtrudeFeature(const std::shared_ptr<IAttributeDef>& definition,
                                   const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IFeature>& feature);
void GetMountingHoleCutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                               bool plated, std::shared_ptr<IFeature>& feature);

// --- Lists of tagged features (SwFeatureFinders.cpp) ---

// "Boss" features whose non-empty "SwElementName" contains elementName, without regard to case.
void GetBossFeaturesByElementName(const std::shared_ptr<IModelDoc2>& model,
                                  const std::shared_ptr<IAttributeDef>& definition, const std::string& elementName,
                                  SwFeatureList& list);
// "Cut" features by their element name (case-sensitive): containing "SwCutOutCut" (cutOuts), else
// equal to "SwIdfDrilledHoleCut" (idf), else equal to "SwAdHoleCut".
void GetCutFeaturesByKind(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                          bool cutOuts, bool idf, SwFeatureList& out);

// --- Sketches of features (SwFeatureData.cpp) ---

// The first "ProfileFeature" sub-feature: the sketch under an extrusion or cut.
void GetProfileFeatureOfFeature(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IFeature>& profile);
void GetFeatureSketch(const std::shared_ptr<IFeature>& feature, std::shared_ptr<ISketch>& sketch);
void GetExtrusionSketchByAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& attributeName,
                                       std::shared_ptr<ISketch>& sketch);
void GetFeatureSketchByTypeAndAttributeName(const std::shared_ptr<IModelDoc2>& model,
                                            const std::shared_ptr<IAttributeDef>& definition,
                                            const std::string& typeName, const std::string& attributeName,
                                            std::shared_ptr<ISketch>& sketch);
// The face the feature's sketch was drawn on: entity receives each parent sketch's reference entity;
// True (and the walk ends) at the first that is a face.
bool GetSketchPlaneFace(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                        std::shared_ptr<IDispatch>& entity);

// --- Feature data (SwFeatureData.cpp) ---

// The forward depth in metres; -1 without an extrude definition.
double GetExtrusionDepth(const std::shared_ptr<IFeature>& feature);
// 0 for a start on the sketch plane, a surface or a vertex; the offset for start condition 3 (negated
// when reversed); -1 for any other start or without an extrude definition.
double GetExtrusionStartOffset(const std::shared_ptr<IFeature>& feature);
// "Extrusion", "Boss", "Cut" or "BossThin" without regard to case: what PCB Tools may delete.
bool IsExtrudeOrCutFeature(const std::shared_ptr<IFeature>& feature);
bool IsExtrusionTypeName(const std::string& typeName);
// The red, green and blue of the entity's material values; black when it has none.
rtl::TColor GetEntityColour(const std::shared_ptr<IDispatch>& entity);
// 1 minus the transparency; 1 when it has no values.
double GetEntityOpacity(const std::shared_ptr<IDispatch>& entity);

// --- Name lists (SwFeatureLists.cpp) ---

void FeatureNamesToList(const SwFeatureList& features, rtl::TStringList& strings);
void GetFeatureNamesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                           rtl::TStringList& strings);
// "name=attribute name" for a tagged feature, the bare name for an untagged one.
void FeatureAttributeNamesToList(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                                 rtl::TStringList& strings);
// "name=element name", or "name=" for a feature without an attribute.
void GetFeatureElementNamesOfType(const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                  rtl::TStringList& strings);

// --- Sketch lists (SwFeatureData.cpp) ---

// No child feature of type "Extrusion", "Boss", "Cut", "BossThin" or "Revolution" (case-sensitive).
bool IsUnusedSketch(const std::shared_ptr<IFeature>& sketchFeature);
void GetUnusedSketchList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
// The sketch's name names an IDF section (keepouts, outlines drawn by the user).
bool IsIdfSectionSketch(const std::shared_ptr<IFeature>& sketchFeature);
void GetIdfOutlineSketchList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);

// --- The system's attributes in a document (SwDocumentAttributes.cpp) ---

// The specific object of a feature of type exactly "Attribute", when it is one of the system's.
void GetAttributeFromFeature(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IAttribute>& attribute);
void GetModelAttributeList(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list);
// The first own attribute whose instance name equals name without regard to case.
void GetAttributeByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                        std::shared_ptr<IAttribute>& attribute);
void GetOwnAttributeByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                           std::shared_ptr<IAttribute>& attribute);
// Own attributes whose "SwElementName" is "PcbPart" or still "SwElementName": the placed parts.
void GetPcbPartAttributes(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list);
// GetModelAttributeList without the first attribute named "SwBoardOutlinePartAttribute".
void GetComponentPartAttributes(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list);
bool HasBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& model);
void GetPanelPartAttribute(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttribute>& attribute);
// "SwBoardOutlinePartAttribute", else "SwPrimaryBoardOutlineSubPartAttribute".
void GetBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttribute>& attribute);

// --- Children of an assembly's root component (SwDocumentAttributes.cpp) ---

// The children and their number; a failure shows the error box "Problem getting Children from Root
// Component" and leaves count 0.
void GetRootComponentChildren(const std::shared_ptr<IModelDoc2>& assembly,
                              std::vector<std::shared_ptr<IComponent2>>& children, int& count);
// Each child's document; children without one are skipped.
void GetRootComponentChildDocs(const std::shared_ptr<IModelDoc2>& assembly,
                               std::vector<std::shared_ptr<IModelDoc2>>& list);
void GetFirstRootChildComponent(const std::shared_ptr<IModelDoc2>& assembly, std::shared_ptr<IComponent2>& component);
// The first child's file when it exists, else ''.
void GetFirstComponentPath(const std::shared_ptr<IModelDoc2>& assembly, std::string& fileName);
