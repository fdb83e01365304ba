#pragma once
// The simulated host's polygon pour, run when a polygon's pour-change message reaches its board.
//
// The copper is the polygon's outline less the union of the objects on its layer that belong to
// another net (an object without a net counts as another net; a polygon without one keeps clear of
// everything), each grown by the gap of the clearance rule that applies. A solid pour gives one
// copper region per piece, with its holes; a pour without hatching gives the border of every piece
// as tracks of the polygon's track size and, where the border follows a circle, arcs. Pieces of less
// copper than the island threshold are dropped. The pieces of an earlier pour leave the board first.
// docs/board-format.md ("The simulated pour") lists what the pour leaves out.
#include <memory>

namespace sim {

class SimBoard;
class SimPolygon;

void PourPolygon(SimBoard& board, const std::shared_ptr<SimPolygon>& polygon);

}  // namespace sim
