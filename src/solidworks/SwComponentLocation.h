#pragma once
// A placed component read back as a PCB placement: position, rotation, side, height above or below the
// board and the footprint rectangle in the component's own unrotated frame, measured in the assembly or
// against an ECAD coordinate system; as name=value lines or one summary line in the document's length
// unit; and the inverse, a component aligned by its part's ECAD coordinate system. The transform
// operations here are the one place that composes transforms. Transforms are 16 numbers (rotation in
// 0-8 row by row, translation in 9-11, scale in 12). Front orientation: board in XY, normal +Z; top
// orientation: board in XZ, normal +Y, board y along -Z. Values are metres and degrees.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"

// --- Transform operations (SwTransformOperations.cpp) ---

void IdentityTransformArray(std::vector<double>& transform);
// The turn about the board normal in degrees, [0, 360): quadrants within a rounding tolerance, other
// angles from the arcsine; 0 when no case holds. A bottom part's mirrored frame reads 360 minus its
// board rotation.
double RotationAngleFromTransform(const std::vector<double>& transform, bool frontOrientation);
// x, the coordinate along the board normal (n) and the in-board y.
void TranslationFromTransform(const std::vector<double>& transform, bool frontOrientation, double& x, double& n,
                              double& y);
void SetTransformTranslation(std::vector<double>& transform, double x, double y, double z);
// True on the top side: entry 8 (front) or entry 4 (top) not negative.
bool SideFromTransform(const std::vector<double>& transform, bool frontOrientation);
// The turn by the angle about the Z axis through the origin; empty without a math utility.
void RotationAboutZTransform(const std::shared_ptr<IMathUtility>& math, std::vector<double>& transform,
                             double degrees);
void InverseTransformArray(const std::shared_ptr<IMathUtility>& math, const std::vector<double>& transform,
                           std::vector<double>& inverse);
// a, then b (a's Multiply with b) through the application's math utility; empty when it cannot be made.
void MultiplyTransforms(const std::shared_ptr<ISldWorks>& application, const std::vector<double>& a,
                        const std::vector<double>& b, std::vector<double>& product);

// --- Location of a component (SwComponentLocation.cpp) ---

// The box extent along the board normal; 0 without a box.
double GetComponentBoxHeight(const std::shared_ptr<IComponent2>& component, bool frontOrientation);
// n above the board; |n| - thickness below its bottom face; 0 inside it.
double HeightOutsideBoard(double boardThickness, double n);
// Position, rotation text, "TOP" or "BOTTOM", footprint rectangle and height of the component from its
// own transform and box. A box that cannot be read counts as 0.00001 high and low. A thickness of -1
// makes a bottom part's height its box's full extent.
void GetComponentLocation(const std::shared_ptr<IComponent2>& component, bool frontOrientation, double& x,
                          std::string& rotation, std::string& layer, double& yh, double& yl, double& xh, double& xl,
                          double& height, double& n, double& y, double boardThickness);
// The same measured against the ECAD coordinate system of the transform: "BOTTOM" on its far side.
// Nothing without a math utility.
void GetComponentLocationInEcadCoords(const std::shared_ptr<ISldWorks>& application,
                                      const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                                      std::string& rotation, std::string& layer, double& yh, double& yl, double& xh,
                                      double& xl, double& height, double& n, double& y, double& x,
                                      const std::vector<double>& ecadTransform, double boardThickness);

// --- Reports (SwComponentLocation.cpp) ---

// Lines "x=", "y=", "z=", "Rot=", "Layer=", "Hgt=", "xl=", "yl=", "xh=", "yh=", "UnitStr=": lengths in the
// document's length unit with 3 digits, the rotation in degrees, the unit's name. Nothing without the
// component's document or its unit.
void GetComponentPlacementReport(const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                                 rtl::TStringList& lines, double boardThickness);
// The report as one line; empty when the report has nothing.
void ComponentPlacementSummary(const std::shared_ptr<IComponent2>& component, bool frontOrientation, std::string& text,
                               double boardThickness);

// --- Alignment (SwComponentLocation.cpp) ---

// Gives the component the transform that puts its part's ECAD coordinate system at the component's
// position with its x axis along the component's rotation: on the top side, or (top clear) turned over
// onto the far side of a board offset thick. Nothing when the part has no ECAD coordinate system.
void AlignComponentToEcadCoordSys(const std::shared_ptr<ISldWorks>& application,
                                  const std::shared_ptr<IComponent2>& component, bool top, double offset);
