#pragma once
// The board's shape read from the top face of its board outline extrusion: what all cuts and bosses
// left of the board. The face's edges become outline elements (lines, arcs, circles, and B-curves as
// lines), chained into closed shapes and split into the board outline, its cut-outs and the holes of
// each tagged hole cut. Everything is in metres; the callers scale.
//
// Orientation: front (board in XY, read as (x, y)) or top (board in XZ, read as (x, z)); the third
// coordinate of an element is kept in its fWidthOrHeight. Features suppressed for a read get back the
// suppression they had before it, on every path.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "platform/sldworks/SldWorks.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwOrientation.h"

inline constexpr const char* kSwBoardOutlineListName = "BoardOutline";
inline constexpr const char* kSwCutOutListPrefix = "CutOut_";
inline constexpr const char* kSwHolesListName = "Holes";

// Every face of the body that owns the feature's first face; what was collected when a call fails.
void GetFeatureBodyFaces(const std::shared_ptr<IFeature>& feature, SwFaceList& faces);
// The face's normal is exactly the board normal (top) or its opposite: (0, 0, +-1) in front
// orientation, (0, +-1, 0) in top orientation.
bool IsTopFace(const std::shared_ptr<IFace2>& face, bool top, bool frontOrientation);
// The first face of the feature's body that passes IsTopFace; nil when none. A test that raises shows
// "Exception in CheckForTopFace : " with the message, and that face does not match.
void GetFeatureTopFace(const std::shared_ptr<IFeature>& feature, bool top, bool frontOrientation,
                       std::shared_ptr<IFace2>& face);
// Appends the face's edges in the face's order. Ellipses and the other curve kinds it cannot read are
// listed ("Un-supported element in the Face : ELLIPSE_TYPE", one line per edge) and shown with the
// offer to copy them; an edge whose reading raises ends the reading.
void FaceEdgesToOutlineList(const std::shared_ptr<IFace2>& face, bool frontOrientation, TBoardOutlineObjectList& list);
// The extrusion's top face as closed shapes, the outer one first. False without a top face or when
// its edges form no shapes.
bool GetTopFaceOutlineLists(const std::shared_ptr<IFeature>& extrusion, TOutlineLists& lists);
// The absolute depth of the extrusion (found as the "Extrusion" tagged "SwBoardOutlineExtrudeAttribute"
// when nil); 0.001 when it has no extrude definition; 0 when there is none.
double GetBoardOutlineThickness(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                const std::shared_ptr<IFeature>& extrusion);
// Fills outline (named "BoardOutline", body height the board thickness) with the outer shape of the
// top face. False when the face cannot be read, outline is nil or the shape does not close.
bool GetBoardOutlineFromExtrusion(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IFeature>& extrusion, TBoardOutlineObjectList* outline);
// Appends the top face's shapes: the outer one unnamed, the others "CutOut_0", "CutOut_1", ...
void GetCutOutListsFromExtrusion(const std::shared_ptr<IFeature>& extrusion, TOutlineLists& lists);
// One "Holes" list (attribute name: the cut's attribute's name) per tagged hole cut ("SwAdHoleCut",
// or "SwIdfDrilledHoleCut" with idf) that leaves loops on the top face, each cut read alone; a cut
// suppressed before the read gives none.
void GetHoleListsFromCutFeatures(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                 bool idf, TOutlineLists& lists, const std::shared_ptr<IFeature>& extrusion);
// The features tagged with the definition, without the extrusion and without the cut-out cuts.
void GetTaggedFeaturesExceptCutOuts(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                                    SwFeatureList& list);
// Appends "BoardOutline", the top face's shapes (outer unnamed, then the cut-outs) and the "Holes"
// lists. False when the part has no board outline extrusion or its outline cannot be read. The
// clipboard is left alone.
bool GetBoardShapeListsFromPart(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                bool idf, TOutlineLists& lists);
// The first list named exactly "BoardOutline" gives outline its body height and its elements and
// leaves lists; True when outline then holds elements.
bool ExtractBoardOutlineList(TOutlineLists& lists, TBoardOutlineObjectList& outline);
// Every list whose name contains "CutOut_" gives outline its elements and leaves lists; True when any did.
bool MergeCutOutLists(TOutlineLists& lists, TBoardOutlineObjectList& outline);
// A failure shows the exception report "Suppress feature : <name>" and the next feature follows.
void SuppressFeatureList(const SwFeatureList& list);
void UnsuppressFeatureList(const SwFeatureList& list);
// The forward depth of the feature's extrude definition; -1 without one.
double GetFeatureExtrudeDepth(const std::shared_ptr<IFeature>& feature);
// The IDF drilled holes of a cut from its sketch: the first list named after the feature with the
// attribute's name, every list's first element given the hole type and plating of the attribute's
// name. False without an attribute, without a sketch, or when no list results.
bool GetDrilledHoleListsFromCutFeature(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IFeature>& cut, bool frontOrientation, TOutlineLists& lists);
