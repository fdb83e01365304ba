#pragma once
// The pairs of shapes that may overlap, found by their bounding boxes before any clip is run: two
// shapes whose boxes do not touch share no point, so only the pairs found here need the exact test.
#include <utility>
#include <vector>

#include "geometry/OutlineList.h"

namespace idf_overlap {

// Metres to the clipper's integer units (1/10000 mil), and back.
inline constexpr double kMetresToClipUnits = 393700787.4015748;
inline constexpr double kClipUnitsToMetres = 0.00000000254;
// Shapes are closed with this tolerance, in metres.
inline constexpr double kShapeTolerance = 0.00001;

struct Box {
    double xl = 0.0;
    double yl = 0.0;
    double xh = 0.0;
    double yh = 0.0;
};

// The box of a list of lines (start and end points); an empty list gives an empty box at the origin.
Box LinesBox(const TBoardOutlineObjectList& aLines);
bool IsFinite(const Box& aBox);

// Every pair (i, j), i < j, of boxes that touch (closed boxes: a shared edge or corner counts), sorted
// by i, then j. The boxes are swept in order of their left edge, so boxes spread over a board cost
// about n log n; the pairs themselves cost one entry each. The boxes must be finite (IsFinite).
std::vector<std::pair<int, int>> TouchingBoxPairs(const std::vector<Box>& aBoxes);

}  // namespace idf_overlap
