#pragma once
// Linear patterns of extruded features read as outlines (SwPatternUtils): the seed feature's sketch as
// closed loops, repeated at every instance of the pattern, in one outline list with the seed's depth,
// base height and appearance. Lengths stay in metres. Nothing is reported; calls that raise pass to the
// caller.
#include <memory>

#include "platform/sldworks/SldWorks.h"
#include "solidworks/SwFeatureLookups.h"

class TBoardOutlineObjectList;
class TOutlineLists;

// Appends one list (the seed's loops at every instance: the row of direction 1 along Y, then the
// further rows or seed copies of direction 2 along X) to outlines and the seed feature to features.
// False, and nothing appended, for a feature that is no linear pattern, a seed not found by name, a
// seed without loops, or instances that do not close into loops.
bool LinearPatternToOutlineLists(const std::shared_ptr<IModelDoc2>& document, const std::shared_ptr<IFeature>& pattern,
                                 TOutlineLists& outlines, SwFeatureList& features);
// The sketch of the feature's first profile sub-feature as closed loops (joined within 0.00001), with
// fBodyHeight, fOffSet, fColour and fOpacity of the feature. False without a sketch, with nothing read
// from it, or when the segments do not close.
bool ReadFeatureOutlineList(const std::shared_ptr<IFeature>& feature, TBoardOutlineObjectList& list);
// The low z of the feature's box (exactly 0 within 0.00001 of it); -1 when the feature has no box.
double GetFeatureBaseOffset(const std::shared_ptr<IFeature>& feature);
// The sign of each direction set along a straight reference: +1 when reversed, -1 when not. A direction
// of another kind keeps its sign (callers start from 0, so it adds no instances).
void GetPatternDirectionSigns(const std::shared_ptr<ILinearPatternFeatureData>& pattern, int& sign1, int& sign2);
