/*
 * Carries out a room's outline edits and picks the class for a new rule. Each edit runs inside
 * Change, while Bounds only reads the outline.
 */
#include "platform/host/sim/SimRules.h"

#include "platform/host/sim/SimDiffPairRule.h"

namespace sim {

void SimRoom::SetState_PointCount(int count)
{
    Change([&] { outline_.SetCount(count); });
}

// Get runs before Change, so an index it refuses ends the call before a change has begun.
void SimRoom::SetState_Segments(int index, const TPolySegment& segment)
{
    outline_.Get(index);
    Change([&] { outline_.Set(index, segment); });
}

TCoordRect SimRoom::Bounds() const
{
    detail::Extent extent;
    outline_.AddTo(extent);
    return extent.Rect();
}

void SimRoom::Translate(TCoord dx, TCoord dy)
{
    Change([&] { outline_.Translate(dx, dy); });
}

void SimRoom::Rotate(double cx, double cy, double degrees)
{
    Change([&] { outline_.Rotate(detail::Point{cx, cy}, degrees); });
}

// The outline and the side switch share one Change and so count as a single edit.
void SimRoom::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        outline_.Reflect(detail::Point{cx, cy}, axisDegrees);
        MoveToOtherSide();
    });
}

void SimRoom::SetOutline(const std::vector<TPolySegment>& segments)
{
    Change([&] { outline_.SetOutline(segments); });
}

// Kinds without their own class become a SimRule that remembers the kind.
std::shared_ptr<SimObject> NewRule(TRuleKind kind)
{
    switch (kind) {
    case eRule_ConfinementConstraint: return SimRoom::Create();
    case eRule_MaxMinHeight: return SimHeightRule::Create();
    case eRule_Clearance: return SimClearanceRule::Create();
    case eRule_DifferentialPairsRouting: return SimDiffPairRule::Create();
    default: return SimRule::Create(kind);
    }
}

}  // namespace sim
