/*
 * Stores the data of placed parts in attributes on assembly components and finds it again. A
 * placement record is written through the attribute it holds, so that attribute must be created or
 * assigned first. The lookups go the other way: they collect the assembly's attributes, step from
 * each to its owning component and match that by name or by object. Failures while tagging a
 * record go into its fBoardRegion, those for the board outline part into a message box.
 */
#include "solidworks/SwPlacedParts.h"

#include <array>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

constexpr const char* kBoxLineEnd = "\n\r";
constexpr const char* kNotAssigned = "NotAssigned";

// The cast also gives null for an attribute that sits on something other than a component, so
// callers need just one null check.
std::shared_ptr<IComponent2> ownerComponent(const std::shared_ptr<IAttribute>& attribute)
{
    return attribute ? std::dynamic_pointer_cast<IComponent2>(attribute->GetEntity()) : nullptr;
}

// The first placed-part attribute whose owner passes the test.
template <typename Test>
std::shared_ptr<IAttribute> firstPartAttribute(const SwAttributeList& attributes, Test test)
{
    for (const auto& attribute : attributes) {
        // The owner is checked before the test runs, so the tests may use it without a null check
        // of their own.
        if (auto owner = ownerComponent(attribute); owner && test(owner))
            return attribute;
    }
    return nullptr;
}

}  // namespace

void TSwPartPlacementObjectList::AddFromPlaceListExt(const TIdfPartPlacementObjectList& aList)
{
    for (const auto& record : aList) {
        // The blank arguments only satisfy the constructor; the next line fills the record from
        // its source. Since each entry is a new object, the two lists share no records.
        auto placement = std::make_shared<TSwPartPlacementObject>("", "", "", 0, 0, 0, false);
        placement->UpdateFromObject(*record);
        Add(placement);
    }
}

TSwPartPlacementObjectPtr TSwPartPlacementObjectList::SwRecord(int index) const
{
    // A record of another type in the list comes back as null.
    return std::dynamic_pointer_cast<TSwPartPlacementObject>(GetPartRecord(index));
}

bool WritePlacementToAttribute(TSwPartPlacementObject& placement)
{
    const auto& attribute = placement.fAttribute;
    if (!attribute)
        return false;
    std::string elementName;
    // The element name marks what kind of part the attribute describes. Only the "not set" value
    // is replaced, so a name given earlier survives, and the outcome of this write does not count
    // in the result.
    GetAttributeParamValue(attribute, kSwElementNameParam, elementName);
    if (elementName == kSwElementNameNotSet)
        SetAttributeParamValue(attribute, kSwElementNameParam, kSwPcbPartElement);
    // Each pair is a parameter name and its value; the part number parameter is filled from
    // FComment.
    const std::array<std::array<std::string, 2>, 5> values = {{{kSwDesignatorParam, placement.Des()},
                                                               {kSwFootprintParam, placement.fFootprint},
                                                               {kSwPackageNameParam, placement.FPackageName},
                                                               {kSwPartNumberParam, placement.FComment},
                                                               {kSwComponentTypeParam, placement.IsElectricalAsString()}}};
    bool written = true;
    // The call stands to the left of &&, so the remaining values are still written after one
    // fails. With the operands swapped, the first failure would skip all later writes.
    for (const auto& value : values)
        written = SetAttributeParamValue(attribute, value[0], value[1]) && written;
    return written;
}

bool AddPartAttributeToComponent(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                 TSwPartPlacementObject& placement)
{
    // The name has to be assigned first, because the creation below passes FAttributeName on.
    placement.AssignPartAttributeName();
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    CreatePartAttributeChecked(definition, model, placement.fSwComp, placement.FAttributeName, kSwPcbPartElement,
                               message, attribute);
    if (!attribute) {
        // On failure the region text is replaced by the error message, so the caller reads the
        // reason from the record itself.
        placement.fBoardRegion = message;
        return false;
    }
    // WritePlacementToAttribute works through this field, so it is set before the call. If a value
    // then fails, the record still holds the new attribute.
    placement.fAttribute = attribute;
    if (WritePlacementToAttribute(placement))
        return true;
    placement.fBoardRegion = "Failed to add parameter value";
    return false;
}

// Works solely through the attribute stored in the record; a record without one gives false, and
// fBoardRegion is not touched.
bool UpdatePartAttributeValues(const std::shared_ptr<IModelDoc2>& /*model*/,
                               const std::shared_ptr<IAttributeDef>& /*definition*/, TSwPartPlacementObject& placement)
{
    return WritePlacementToAttribute(placement);
}

bool AssignBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IComponent2>& component)
{
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    // The part has a fixed designator and no real part data, so the four remaining values get the
    // "NotAssigned" text.
    CreatePartDataAttribute(definition, assembly, component, kSwBoardOutlinePartAttribute, kSwBoardOutlinePartElement,
                            kSwBoardOutlineDesignator, kNotAssigned, kNotAssigned, kNotAssigned, kNotAssigned, message,
                            attribute);
    if (attribute)
        return true;
    const std::string text =
        "Failed to assign attribute to Board Outline Part : " + (component ? component->Name2() : std::string());
    const std::string br = kBoxLineEnd;
    // Only a name clash is worth a search for the feature that holds the name; any other failure
    // is shown as it is and ends here.
    if (!rtl::ContainsText(rtl::UpperCase(message), "ATTRIBUTE NAME IS USED")) {
        MessageDlg(text + br + message, mtError, MsgButton(mbOK));
        return false;
    }
    std::shared_ptr<IFeature> feature;
    LocateFeatureByName(assembly, kSwBoardOutlinePartAttribute, feature);
    if (!feature)
        return false;
    const std::string info = feature->Name() + " | " + feature->GetTypeName2() + " | ";
    // The selection is replaced, not extended, so the delete key offered in the message acts on
    // this feature alone.
    if (feature->Select2(false, 0))
        MessageDlg(text + br + message + br + "Feature Info: " + br + info + br +
                       "This feature is selected - use the delete key to delete it",
                   mtError, MsgButton(mbOK));
    else
        MessageDlg(text + br + message + br + info + "Contact Brenvault if you cannot identify the feature", mtError,
                   MsgButton(mbOK));
    return false;
}

void GetPartDataAttributeOfComponent(const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IComponent2>& component, std::string& elementName,
                                     std::string& designator, std::string& footprint, std::string& packageName,
                                     std::string& partNumber, std::string& componentType,
                                     std::shared_ptr<IAttribute>& attribute)
{
    GetComponentPcbPartAttribute(definition, assembly, component, attribute);
    // ReadPartDataAttribute also returns these two values; they are read here and dropped, as this
    // method has no output for them.
    std::string componentType2;
    std::string attributeName;
    ReadPartDataAttribute(attribute, elementName, designator, footprint, packageName, partNumber, componentType,
                          componentType2, attributeName);
}

void GetComponentPcbPartAttribute(const std::shared_ptr<IAttributeDef>& /*definition*/,
                                  const std::shared_ptr<IModelDoc2>& assembly,
                                  const std::shared_ptr<IComponent2>& component, std::shared_ptr<IAttribute>& attribute)
{
    // Cleared first, so null afterwards means that there was no component or no match, never a
    // leftover from an earlier call.
    attribute = nullptr;
    if (!component)
        return;
    SwAttributeList attributes;
    GetPcbPartAttributes(assembly, attributes);
    const std::string name = component->Name2();
    // Matching by name accepts any object that stands for the component, even if it is not the
    // same pointer.
    attribute = firstPartAttribute(attributes, [&](const std::shared_ptr<IComponent2>& owner) {
        return owner->Name2() == name;
    });
}

void FindComponentPartAttribute(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IComponent2>& component,
                                const std::shared_ptr<IAttributeDef>& /*definition*/,
                                std::shared_ptr<IAttribute>& attribute)
{
    attribute = nullptr;
    if (!component)
        return;
    SwAttributeList attributes;
    GetComponentPartAttributes(assembly, attributes);
    // Here the owner must be the same object, an equal name is not enough. The attributes also
    // come from a different collector than in GetComponentPcbPartAttribute.
    attribute = firstPartAttribute(attributes,
                                   [&](const std::shared_ptr<IComponent2>& owner) { return owner == component; });
}

void GetPcbPartComponents(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& /*definition*/,
                          std::vector<std::shared_ptr<IComponent2>>& list)
{
    SwAttributeList attributes;
    GetPcbPartAttributes(assembly, attributes);
    for (const auto& attribute : attributes) {
        // Owners are appended without clearing the list or removing duplicates, so a component
        // with two such attributes appears twice.
        if (auto owner = ownerComponent(attribute))
            list.push_back(owner);
    }
}

void GetPartDataLines(const std::shared_ptr<IAttributeDef>& /*definition*/, const std::shared_ptr<IModelDoc2>& assembly,
                      rtl::TStringList& strings)
{
    SwAttributeList attributes;
    GetComponentPartAttributes(assembly, attributes);
    for (const auto& attribute : attributes) {
        auto owner = ownerComponent(attribute);
        if (!owner)
            continue;
        std::string elementName, designator, footprint, packageName, partNumber, componentType, componentType2, name;
        ReadPartDataAttribute(attribute, elementName, designator, footprint, packageName, partNumber, componentType,
                              componentType2, name);
        // For owner "R0805-3" with designator "R5", package "R0805" and part number "10K" the line
        // begins "R0805-3=R5,R0805,10K," and ends with the component type. The footprint is read
        // but not listed.
        strings.Add(owner->Name2() + "=" + designator + "," + packageName + "," + partNumber + "," + componentType);
    }
}
