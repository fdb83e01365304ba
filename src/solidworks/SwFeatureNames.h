#pragma once
// The names the board part's features carry per PCB feature list, the feature and attribute text an
// update action looks for, feature-name prefixes by type, and tagging an existing extrusion as the board
// outline or a component outline. The builder and the update commands must agree on these names.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "solidworks/SwUpdateAction.h"

// The sketch's (sketch set) or the boss's attribute and feature name for a list name; compared exactly.
void PcbFeatureNamesFromListName(const std::string& listName, bool sketch, std::string& attributeName,
                                 std::string& featureName);
// The feature type and attribute text of the update action; actions without a feature of their own
// leave both as the caller set them.
void FeatureTypeAndAttributeForUpdateAction(TUpdateAction updateAction, std::string& featureType,
                                            std::string& attributeText);
// The prefix a renumbered feature name of that type starts with; "Feature" for other types.
void FeatureNamePrefixForType(const std::shared_ptr<IFeature>& feature, std::string& prefix);

// Tags the extrusion, renames it to featureName (with the description "Extrude for " + its name) and its
// sketch to that name + "Sketch". False, with the reason in message, when the attribute was not made;
// nothing is undone. The sketch attribute and sketch names are accepted and not used.
bool AssignExtrusionAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                              const std::shared_ptr<IFeature>& extrusion, const std::string& featureName,
                              const std::string& attributeName, const std::string& elementName,
                              const std::string& sketchAttributeName, const std::string& sketchName,
                              std::string& message);
// Tags the board outline. When the attribute name is already used, the stale attribute features of the
// board outline and its sketch are renamed with "_UnknownAttribute" so that the next attempt succeeds;
// this attempt stays False.
bool AssignBoardOutlineAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                                  const std::string& featureName, std::string& message);
bool AssignPcbPartOutlineAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model,
                                    const std::shared_ptr<IFeature>& extrusion, std::string& message);
