/*
 * Works out which document or feature represents the board, starting from any open SolidWorks
 * model. Most lookups follow one path: attribute name, then attribute, then the component that
 * owns it, then that component's document. Null passes along this path, so a break at any step
 * ends as an empty result. The extrusion searches work on features instead, matching type and
 * attribute name in a part or in the documents of an assembly's children. GetBoardMdoc and
 * GetActiveBoardOutlineMdoc choose among these lookups by document type. The last two routines
 * change an assembly and use the same lookups to explain a name clash.
 */
#include "solidworks/SwBoardDocuments.h"

#include "platform/os/BusyCursor.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// Gives null for an empty attribute and also for one that sits on something other than a
// component, because the dynamic cast then fails.
std::shared_ptr<IComponent2> ownerComponent(const std::shared_ptr<IAttribute>& attribute)
{
    return attribute ? std::dynamic_pointer_cast<IComponent2>(attribute->GetEntity()) : nullptr;
}

std::shared_ptr<IModelDoc2> documentOf(const std::shared_ptr<IComponent2>& component)
{
    return component ? component->GetModelDoc2() : nullptr;
}

// The owner component of the first own attribute that passes the test and has one.
template <typename Test>
std::shared_ptr<IComponent2> firstTaggedComponent(const std::shared_ptr<IModelDoc2>& model, Test test)
{
    // Held by scope, so the busy cursor covers the listing and the loop and ends on each way out,
    // including an exception.
    ScopedBusyCursor busy;
    SwAttributeList attributes;
    GetModelAttributeList(model, attributes);
    for (const auto& attribute : attributes) {
        if (!test(attribute->GetName()))
            continue;
        if (auto component = ownerComponent(attribute))
            return component;
    }
    return nullptr;
}

}  // namespace

// --- Tagged components and their documents ---

void GetAttributeComponentMdoc(const std::shared_ptr<IAttribute>& attribute, std::shared_ptr<IModelDoc2>& model)
{
    model = documentOf(ownerComponent(attribute));
}

// The search goes by name alone; the definition plays no part in it.
void GetComponentByAttributeName(const std::shared_ptr<IModelDoc2>& model,
                                 const std::shared_ptr<IAttributeDef>& /*definition*/, const std::string& attributeName,
                                 std::shared_ptr<IComponent2>& component)
{
    component = firstTaggedComponent(model, [&](const std::string& name) { return rtl::SameText(name, attributeName); });
}

void GetComponentMdocByAttributeName(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& definition, const std::string& attributeName,
                                     std::shared_ptr<IModelDoc2>& model)
{
    std::shared_ptr<IComponent2> component;
    GetComponentByAttributeName(assembly, definition, attributeName, component);
    model = documentOf(component);
}

void GetBoardOutlinePartMdoc(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition,
                             std::shared_ptr<IModelDoc2>& model)
{
    GetComponentMdocByAttributeName(assembly, definition, kSwBoardOutlinePartAttribute, model);
}

void FindBoardOutlinePartMdoc(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition,
                              std::shared_ptr<IModelDoc2>& model)
{
    GetBoardOutlinePartMdoc(assembly, definition, model);
}

void GetPrimaryBoardOutlineSubPartMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                       const std::shared_ptr<IAttributeDef>& definition,
                                       std::shared_ptr<IModelDoc2>& model)
{
    GetComponentMdocByAttributeName(assembly, definition, kSwPrimaryBoardOutlineSubPartAttribute, model);
}

// True needs more than the tag: the tagged component must also give its document. A component
// whose GetModelDoc2 returns null counts as no board part here.
bool HasBoardOutlinePart(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition)
{
    std::shared_ptr<IModelDoc2> model;
    GetBoardOutlinePartMdoc(assembly, definition, model);
    return model != nullptr;
}

bool HasPrimaryBoardOutlineSubPart(const std::shared_ptr<IModelDoc2>& assembly,
                                   const std::shared_ptr<IAttributeDef>& definition)
{
    std::shared_ptr<IModelDoc2> model;
    GetPrimaryBoardOutlineSubPartMdoc(assembly, definition, model);
    return model != nullptr;
}

void GetBoardOutlineOrSubPartMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                  const std::shared_ptr<IAttributeDef>& /*definition*/, std::shared_ptr<IModelDoc2>& model)
{
    model = nullptr;
    SwAttributeList attributes;
    GetModelAttributeList(assembly, attributes);
    for (const auto& attribute : attributes) {
        const std::string name = attribute->GetName();
        // Either name will do, so feature order decides when an assembly carries both. The first
        // name match also ends the search when its owner is not a component, and model is then
        // empty; firstTaggedComponent would go on to the next attribute.
        if (rtl::SameText(name, kSwBoardOutlinePartAttribute) ||
            rtl::SameText(name, kSwPrimaryBoardOutlineSubPartAttribute)) {
            model = documentOf(ownerComponent(attribute));
            return;
        }
    }
}

void GetBoardOutlineSubAssemblyMdoc(const std::shared_ptr<IModelDoc2>& assembly,
                                    const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IModelDoc2>& model)
{
    model = nullptr;
    std::shared_ptr<IModelDoc2> board;
    GetBoardOutlinePartMdoc(assembly, definition, board);
    // The second search runs inside the board document, one level below the assembly. An ordinary
    // board part without the primary sub part tag therefore gives nothing here, though
    // GetBoardOutlinePartMdoc finds it.
    if (board && HasPrimaryBoardOutlineSubPart(board, definition))
        model = board;
}

bool IsPcbAssembly(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model)
{
    std::shared_ptr<IModelDoc2> board;
    GetBoardOutlineSubAssemblyMdoc(model, definition, board);
    if (!board)
        GetBoardOutlinePartMdoc(model, definition, board);
    return board != nullptr;
}

void GetBoardOutlinePartComponent(const std::shared_ptr<IModelDoc2>& assembly, std::shared_ptr<IComponent2>& component)
{
    std::shared_ptr<IAttribute> attribute;
    GetBoardOutlinePartAttribute(assembly, attribute);
    component = ownerComponent(attribute);
}

void GetBoardOrPanelPartMdoc(const std::shared_ptr<IModelDoc2>& assembly, bool& isPanel,
                             std::shared_ptr<IModelDoc2>& model)
{
    model = nullptr;
    if (!assembly)
        return;
    std::shared_ptr<IAttribute> attribute;
    GetBoardOutlinePartAttribute(assembly, attribute);
    // The board attribute decides as soon as it exists. If its owner gives no document, model
    // stays empty and the panel is not tried.
    if (attribute) {
        isPanel = false;
        model = documentOf(ownerComponent(attribute));
        return;
    }
    GetPanelPartAttribute(assembly, attribute);
    if (attribute) {
        // isPanel is written only once one of the two attributes is found, so a caller should set
        // it beforehand, as GetBoardMdoc does.
        isPanel = true;
        model = documentOf(ownerComponent(attribute));
    }
}

void GetRigidFlexComponent(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& /*definition*/,
                           std::shared_ptr<IComponent2>& component)
{
    component = firstTaggedComponent(model, [](const std::string& name) { return IsRigidFlexName(name); });
}

bool HasRigidFlexComponent(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model)
{
    std::shared_ptr<IComponent2> component;
    GetRigidFlexComponent(model, definition, component);
    return component != nullptr;
}

// --- Board outline extrusions ---

bool IsBoardOutlinePart(const std::shared_ptr<IModelDoc2>& part, const std::shared_ptr<IAttributeDef>& definition)
{
    std::shared_ptr<IFeature> feature;
    // Accepts the extrusion type with the board outline tag only. This is narrower than
    // GetPartBoardOutlineExtrusion, which also takes a boss or a panel feature.
    GetFeatureByTypeAndAttributeName(definition, part, kSwExtrusionFeatureTypeName, kSwBoardOutlineExtrudeAttribute,
                                     feature);
    return feature != nullptr;
}

void GetPartBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& part, const std::shared_ptr<IAttributeDef>& definition,
                                  bool& isPanel, std::shared_ptr<IFeature>& feature)
{
    feature = nullptr;
    struct Candidate {
        const char* Type;
        const char* Attribute;
        bool Panel;
    };
    // Order is priority: board outline rows stand before the panel row. In a part with a tagged
    // boss and a panel extrusion, the first row finds nothing, the second gives the boss with
    // isPanel false, and the third is not tried.
    static constexpr Candidate kCandidates[] = {
        {kSwExtrusionFeatureTypeName, kSwBoardOutlineExtrudeAttribute, false},
        {kSwBossFeatureTypeName, kSwBoardOutlineExtrudeAttribute, false},
        {kSwExtrusionFeatureTypeName, kSwPanelFeatureAttribute, true},
    };
    for (const Candidate& candidate : kCandidates) {
        GetFeatureByTypeAndAttributeName(definition, part, candidate.Type, candidate.Attribute, feature);
        if (feature) {
            // Written only on a match; when no row matches, isPanel keeps the caller's value and
            // feature is empty.
            isPanel = candidate.Panel;
            return;
        }
    }
}

void GetAssemblyBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& assembly,
                                      const std::shared_ptr<IAttributeDef>& definition,
                                      std::shared_ptr<IFeature>& feature)
{
    feature = nullptr;
    std::vector<std::shared_ptr<IModelDoc2>> documents;
    GetRootComponentChildDocs(assembly, documents);
    // Needed for the call but not passed on, so the caller cannot tell a panel from a board.
    // Document order comes before kind: if the first child holds a panel extrusion and the second
    // a board outline, the panel's is returned.
    bool isPanel = false;
    for (const auto& document : documents) {
        GetPartBoardOutlineExtrusion(document, definition, isPanel, feature);
        if (feature)
            return;
    }
}

void GetBoardOutlineExtrusion(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                              bool& isAssembly, std::shared_ptr<IFeature>& feature)
{
    feature = nullptr;
    if (!model)
        return;
    // isAssembly tells the document type, not success: it is set even when no extrusion is found.
    // For other types, such as a drawing, it keeps the caller's value and feature stays empty.
    if (model->GetType() == swDocPART) {
        isAssembly = false;
        bool isPanel = false;
        GetPartBoardOutlineExtrusion(model, definition, isPanel, feature);
    } else if (model->GetType() == swDocASSEMBLY) {
        isAssembly = true;
        GetAssemblyBoardOutlineExtrusion(model, definition, feature);
    }
}

// --- The board document ---

void GetBoardMdoc(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                  std::shared_ptr<IModelDoc2>& board)
{
    board = nullptr;
    if (!model)
        return;
    if (model->GetType() == swDocPART) {
        // A part is taken as it is, without a look at its attributes, so a result here does not
        // prove that the part is a board. IsBoardOutlinePart makes that test.
        board = model;
    } else if (model->GetType() == swDocASSEMBLY) {
        // Tested before the board tags, so an assembly with a rigid-flex component is its own
        // board even when it also holds a tagged board part.
        if (HasRigidFlexComponent(definition, model)) {
            board = model;
        } else if (IsPcbAssembly(definition, model)) {
            bool isPanel = false;
            GetBoardOrPanelPartMdoc(model, isPanel, board);
        } else {
            GetBoardOutlinePartMdoc(model, definition, board);
        }
    }
}

void GetActiveBoardOutlineMdoc(const std::shared_ptr<ISldWorks>& application,
                               const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IModelDoc2>& model)
{
    model = nullptr;
    if (!application || !definition)
        return;
    auto active = application->IActiveDoc2();
    if (!active) {
        ShowMessage("No active document in SolidWorks");
        return;
    }
    // An assembly qualifies only when it holds the primary sub part itself, yet the document
    // returned may be the board outline part's if that attribute comes first. An open part must
    // carry the tagged extrusion. Anything else leaves model empty, and no document is activated.
    if (active->GetType() == swDocASSEMBLY && HasPrimaryBoardOutlineSubPart(active, definition))
        GetBoardOutlineOrSubPartMdoc(active, definition, model);
    else if (active->GetType() == swDocPART && IsBoardOutlinePart(active, definition))
        model = active;
    if (model)
        application->ActivateDoc(model->GetTitle());
}

// --- Changing an assembly ---

bool DeleteComponents(const std::shared_ptr<IModelDoc2>& assembly,
                      const std::vector<std::shared_ptr<IComponent2>>& components)
{
    auto extension = assembly ? assembly->Extension() : nullptr;
    if (!extension)
        return false;
    auto selection = assembly->SelectionManager();
    auto data = selection ? selection->CreateSelectData() : nullptr;
    if (data)
        data->SetMark(0);
    for (const auto& component : components) {
        // The first argument adds to the selection instead of replacing it, so the components
        // collect for a single delete. A failure on the third of five returns before anything is
        // deleted, but the first two stay selected.
        if (!component || !component->Select4(true, data, false))
            return false;
    }
    return extension->DeleteSelection2(kSwDeleteAbsorbed);
}

void CreatePartAttributeChecked(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                                const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                                const std::string& elementName, std::string& message,
                                std::shared_ptr<IAttribute>& attribute)
{
    attribute = nullptr;
    message.clear();
    try {
        CreateAttributeInstance(definition, model, component, attributeName, elementName, message, attribute);
    } catch (const std::exception& e) {
        // The exception becomes message text here, where CreatePartDataAttribute shows a box, so
        // the caller decides how to report it.
        message = "Exception creating attribute  : " + attributeName + " | " + e.what();
    }
    // The name clash is recognised by its wording, since CreateAttributeInstance has no separate
    // code for it. "(may not be unique)" matches after upper-casing; an exception text that
    // contains the word takes the same path.
    if (!rtl::ContainsText(rtl::UpperCase(message), "UNIQUE"))
        return;
    std::shared_ptr<IComponent2> holder;
    // A living owner is looked for first, because its name tells the user where the attribute
    // sits. Only when no component is found is the attribute itself fetched, to see whether its
    // owner was deleted. If neither holds, the message stays as it was.
    GetComponentByAttributeName(model, definition, attributeName, holder);
    if (holder) {
        message += " | " + holder->Name2() + " has this attribute assigned";
        return;
    }
    std::shared_ptr<IAttribute> existing;
    GetAttributeByName(model, attributeName, existing);
    if (existing && IsAttributeEntityDeleted(existing))
        message += " | Attribute has been deleted, run Assign Part Data again";
}
