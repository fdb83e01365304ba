#pragma once
// Uniting the shapes of a whole layer without one clipping run over all of them, whose cost grows
// much faster than the number of shapes. Shapes whose bounding boxes touch form a group (shapes of
// different groups share no point); each group is united in a run of its own, and a group larger
// than a batch is united in spatial batches first and their results in one final run. The result is
// the geometry of ShapesUnion on the same lists; only the order of the result lists differs (groups
// in the order of their first list), and inside a batched group a vertex may lie one unit of the
// integer grid away.
#include "geometry/OutlineList.h"

namespace clipper_detail {

// The number of shapes a single run takes; larger sets are grouped, larger groups batched.
inline constexpr int kUnionBatchSize = 1000;

// ShapesUnion's contract: the first list is the clip polygon, the others are turned to one
// direction and added up; on success Lists holds one closed line list per result polygon, each with
// the first list's properties. False, Lists unchanged, for an empty set, a set holding anything but
// lines, or a run or a conversion that fails.
bool UniteLayerShapes(TOutlineLists& Lists, int aBatchSize = kUnionBatchSize);

}  // namespace clipper_detail
