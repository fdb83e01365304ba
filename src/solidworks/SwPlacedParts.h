#pragma once
// Placed parts of a PCB assembly: the SolidWorks-aware placement record, the part-data attributes on
// assembly components (writing, reading, listing), the decoding of a component's transform into a PCB
// placement, and the transform that places a component on either side in either orientation.
// Orientation: front, board in XY (PCB x = X, y = Y, up = Z); top, board in XZ (PCB x = X, y = -Z,
// up = Y). Values are SolidWorks units (metres, degrees for rotations).
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

// A placement record that knows its component in the assembly and the part-data attribute on it.
class TSwPartPlacementObject : public TIdfPartPlacementObject {
public:
    std::shared_ptr<IComponent2> fSwComp;
    std::shared_ptr<IAttribute> fAttribute;

    TSwPartPlacementObject(std::string aDes, std::string aPackageName, std::string aComment, double aX, double aY,
                           double aRot, bool aTop)
        : TIdfPartPlacementObject(std::move(aDes), std::move(aPackageName), std::move(aComment), aX, aY, aRot, aTop)
    {
    }
};

using TSwPartPlacementObjectPtr = std::shared_ptr<TSwPartPlacementObject>;

// Owns its records, all of them TSwPartPlacementObject.
class TSwPartPlacementObjectList : public TIdfPartPlacementObjectList {
public:
    // Appends a new record per record of aList, in order, filled from it (UpdateFromObject).
    void AddFromPlaceListExt(const TIdfPartPlacementObjectList& aList);
    // The record at index as the SolidWorks record; a bad index raises rtl::EListError.
    TSwPartPlacementObjectPtr SwRecord(int index) const;
};

// --- Part-data attributes (SwPlacedParts.cpp) ---

// Writes the record's part data into its attribute ("SwElementName" only while it is unset); True when
// all five values were written, False without an attribute.
bool WritePlacementToAttribute(TSwPartPlacementObject& placement);
// A new part-data attribute on the record's component; on failure fBoardRegion says why.
bool AddPartAttributeToComponent(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                 TSwPartPlacementObject& placement);
bool UpdatePartAttributeValues(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                               TSwPartPlacementObject& placement);
// Tags the board outline part's component; on failure an error box tells why (and selects a feature
// that holds the name, so the user can delete it).
bool AssignBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IComponent2>& component);
// The part data of the first placed-part attribute whose owner's name equals the component's name.
void GetPartDataAttributeOfComponent(const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IComponent2>& component, std::string& elementName,
                                     std::string& designator, std::string& footprint, std::string& packageName,
                                     std::string& partNumber, std::string& componentType,
                                     std::shared_ptr<IAttribute>& attribute);
void GetComponentPcbPartAttribute(const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IModelDoc2>& assembly,
                                  const std::shared_ptr<IComponent2>& component, std::shared_ptr<IAttribute>& attribute);
// The first part attribute owned by this very component.
void FindComponentPartAttribute(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IComponent2>& component,
                                const std::shared_ptr<IAttributeDef>& definition, std::shared_ptr<IAttribute>& attribute);
// The owners of the placed-part attributes, in order.
void GetPcbPartComponents(const std::shared_ptr<IModelDoc2>& assembly, const std::shared_ptr<IAttributeDef>& definition,
                          std::vector<std::shared_ptr<IComponent2>>& list);
// "component=designator,package,part number,type" per part attribute with an owner.
void GetPartDataLines(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& assembly,
                      rtl::TStringList& strings);

// --- Placement from the assembly (SwComponentPlacement.cpp) ---

// A record per placed-part attribute that fills; a failing attribute is reported and left out.
void LoadPlaceListFromPartAttributes(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& definition, bool frontOrientation,
                                     double boardThickness, TSwPartPlacementObjectList& list);
bool FillPlacementFromAttribute(TSwPartPlacementObject& placement, const std::shared_ptr<IAttribute>& attribute,
                                bool frontOrientation, double boardThickness);
// Position, side, rotation (bottom parts read from the top: 360 - decoded), height above the board
// and the sorted box corners of the component.
void GetComponentPlacementData(const std::shared_ptr<IComponent2>& component, bool frontOrientation, double& x,
                               double boardThickness, double& planarY, double& vertical, double& rotation,
                               double& height, double& x1, double& y1, double& x2, double& y2, bool& top);
// Position, side and the angle about the board normal of a transform array. Quadrant angles are taken
// within a rounding tolerance; other angles from the arcsine. angle is left as set when no case holds.
void DecodeComponentTransform(const std::vector<double>& transform, bool frontOrientation, double& x, double& planarY,
                              double& vertical, double& angle, bool& top);
// The transform placing a component at (x, y) on the side, turned by the angle about the board normal
// and, on the bottom, turned upside down below the board (thickness + z). Empty without a math utility.
void BuildComponentTransform(const std::shared_ptr<ISldWorks>& application, bool top, bool frontOrientation, double x,
                             double y, double z, double angleDegrees, double boardThickness,
                             std::vector<double>& transform);
