#pragma once
// Finding the board in whatever document is open: the tagged components of an assembly and their
// documents, the board outline extrusion of a part or an assembly, the board document of any model,
// the active board outline document, and deleting a set of components. Searches walk the document's
// own attributes in feature order and take the first match, names without regard to case; they never
// look inside sub-assemblies except where a routine says so. Missing things give nil or False; out
// arguments are cleared on entry.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"

// --- Tagged components and their documents ---

// The document of the attribute's owner component.
void GetAttributeComponentMdoc(const std::shared_ptr<IAttribute>& attribute, std::shared_ptr<IModelDoc2>& model);
// The owner component of the first attribute of that name that has one; the busy cursor shows meanwhile.
void GetComponentByAttributeName(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                 const std::string& attributeName, std::shared_ptr<IComponent2>& component);
void GetComponentMdocByAttributeName(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& definition, const std::string& attributeName,
                                     std::shared_ptr<IModelDoc2>& model);
// The document of the component tagged "SwBoardOutlinePartAttribute".
void GetBoardOutlinePartMdoc(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition,
                             std::shared_ptr<IModelDoc2>& model);
void FindBoardOutlinePartMdoc(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition,
                              std::shared_ptr<IModelDoc2>& model);
// The document of the component tagged "SwPrimaryBoardOutlineSubPartAttribute".
void GetPrimaryBoardOutlineSubPartMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                       const std::shared_ptr<IAttributeDef>& definition,
                                       std::shared_ptr<IModelDoc2>& model);
bool HasBoardOutlinePart(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition);
bool HasPrimaryBoardOutlineSubPart(const std::shared_ptr<IModelDoc2>& assembly,
                                   const std::shared_ptr<IAttributeDef>& definition);
// The component document of the first own attribute named either board attribute.
void GetBoardOutlineOrSubPartMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                  const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IModelDoc2>& model);
// The board component's document, only when it is a sub-assembly that holds the primary board part.
void GetBoardOutlineSubAssemblyMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                    const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IModelDoc2>& model);
bool IsPcbAssembly(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model);
void GetBoardOutlinePartComponent(const std::shared_ptr<IModelDoc2>& assembly, std::shared_ptr<IComponent2>& component);
// The board part's document (isPanel False), else the panel part's (isPanel True).
void GetBoardOrPanelPartMdoc(const std::shared_ptr<IModelDoc2>& assembly, bool& isPanel,
                             std::shared_ptr<IModelDoc2>& model);
// The owner component of the first own attribute with a rigid-flex name that has one; busy cursor meanwhile.
void GetRigidFlexComponent(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                           std::shared_ptr<IComponent2>& component);
bool HasRigidFlexComponent(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model);

// --- Board outline extrusions ---

bool IsBoardOutlinePart(const std::shared_ptr<IModelDoc2>& part, const std::shared_ptr<IAttributeDef>& definition);
// A tagged "Extrusion", else a tagged "Boss" (board outline), else the panel's "Extrusion" (isPanel).
void GetPartBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& part, const std::shared_ptr<IAttributeDef>& definition,
                                  bool& isPanel, std::shared_ptr<IFeature>& feature);
// The first found among the documents of the root's children.
void GetAssemblyBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& assembly,
                                      const std::shared_ptr<IAttributeDef>& definition,
                                      std::shared_ptr<IFeature>& feature);
void GetBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                              bool& isAssembly, std::shared_ptr<IFeature>& feature);

// --- The board document ---

// A part itself; a rigid-flex assembly itself; a PCB assembly's board or panel part; another
// assembly's board outline part; nil otherwise.
void GetBoardMdoc(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                  std::shared_ptr<IModelDoc2>& board);
// The board document of the active document, activated by its title; "No active document in
// SolidWorks" when none is active.
void GetActiveBoardOutlineMdoc(const std::shared_ptr<ISldWorks>& application,
                               const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IModelDoc2>& model);

// --- Changing an assembly ---

// Selects all the components, then deletes them; nothing is deleted when one cannot be selected.
bool DeleteComponents(const std::shared_ptr<IModelDoc2>& assembly,
                      const std::vector<std::shared_ptr<IComponent2>>& components);
// A placed part's attribute; when its name is not unique the message says which component already has
// it, or that its owner was deleted.
void CreatePartAttributeChecked(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                                const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                                const std::string& elementName, std::string& message,
                                std::shared_ptr<IAttribute>& attribute);
