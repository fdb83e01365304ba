#include "pcb/DesignRules.h"

#include "pcb/BoardModify.h"
#include "pcb/detail/RuleSupport.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

using rules_detail::AddRuleToBoard;
using rules_detail::NewRule;

namespace {

constexpr double kRoomShapeTolerance = 1000;
constexpr double kRoomArcStrokeDegrees = 10;

TPolySegment lineTo(double x, double y)
{
    TPolySegment segment;
    segment.Kind = ePolySegmentLine;
    segment.vx = static_cast<TCoord>(rtl::Round(x));
    segment.vy = static_cast<TCoord>(rtl::Round(y));
    return segment;
}

}  // namespace

void CreateRoomRule(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, TV7_Layer layer,
                    bool keepIn, const std::string& name, std::shared_ptr<IPCB_Rule>& rule)
{
    rule.reset();
    if (!board)
        return;
    const PcbBatch batch;
    const auto room = NewRule<IPCB_ConfinementConstraint>(batch, eRule_ConfinementConstraint);
    if (!room)
        return;
    room->SetState_Name(name);
    room->SetState_Kind(keepIn ? eConfineIn : eConfineOut);
    room->SetState_V7Layer(layer);
    room->SetState_Scope1Expression("TouchesRoom(" + room->GetState_Name() + ")");
    list.AddOffsetToList(board->GetState_XOrigin(), board->GetState_YOrigin());
    // A room without its polygon would be reported as added while it confines nothing.
    if (!SetRoomOutline(room, list))
        return;
    AddRuleToBoard(board, room);
    rule = room;
}

bool SetRoomOutline(const std::shared_ptr<IPCB_ConfinementConstraint>& room, TBoardOutlineObjectList& list)
{
    if (!room || !list.MakeShapeExt(kRoomShapeTolerance))
        return false;
    if (list.ContainsArcs())
        list.StrokeArcsWithSweepAngle(kRoomShapeTolerance, kRoomArcStrokeDegrees);
    const int count = list.Count();
    room->SetState_PointCount(count);
    for (int i = 0; i < count; ++i) {
        const auto& element = *list.GetRecord(i);
        room->SetState_Segments(i, lineTo(element.FX2, element.FY2));
    }
    room->SetState_Segments(count, room->GetState_Segments(0));
    return true;
}

void CreateHeightRuleForRoom(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                             const std::shared_ptr<IPCB_Rule>& room, TCoord height, std::shared_ptr<IPCB_Rule>& rule)
{
    rule.reset();
    if (!board || !room)
        return;
    const PcbBatch batch;
    const auto heightRule = NewRule<IPCB_MaxMinHeightConstraint>(batch, eRule_MaxMinHeight);
    if (!heightRule)
        return;
    heightRule->SetState_Name(name);
    heightRule->SetState_MaxHeight(height);
    heightRule->SetState_PreferredHeight(height);
    heightRule->SetState_MinHeight(0);
    const std::string layerText = room->GetState_V7Layer() == BottomLayerValue() ? "Bottom Layer" : "Top Layer";
    heightRule->SetState_Scope1Expression("OnLayer('" + layerText + "'" + ")" + " and " + "TouchesRoom(" +
                                          room->GetState_Name() + ")");
    AddRuleToBoard(board, heightRule);
    rule = heightRule;
}

bool SetHeightRuleValue(const std::shared_ptr<IPCB_Rule>& rule, double height)
{
    const PcbBatch batch;
    const auto heightRule = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(rule);
    BeginPrimitiveModify(rule);
    if (heightRule) {
        heightRule->SetState_MaxHeight(static_cast<TCoord>(rtl::Round(height)));
        heightRule->SetState_PreferredHeight(heightRule->GetState_MaxHeight());
    }
    EndPrimitiveModify(rule);
    return heightRule != nullptr;
}

void RoomToOutlineList(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Rule>& room,
                       TBoardOutlineObjectList& list)
{
    const auto confinement = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(room);
    if (!board || !confinement)
        return;
    list.fListName = confinement->GetState_Name();
    const int count = confinement->GetState_PointCount();
    for (int i = 0; i < count; ++i) {
        const TPolySegment from = confinement->GetState_Segments(i);
        const TPolySegment to = confinement->GetState_Segments(i + 1 < count ? i + 1 : 0);
        list.AddLine(from.vx, from.vy, to.vx, to.vy);
    }
    list.AddOffsetToList(-static_cast<double>(board->GetState_XOrigin()), -static_cast<double>(board->GetState_YOrigin()));
}

bool GetHeightRuleMax(const std::shared_ptr<IPCB_Rule>& rule, double& maximum, std::string& scope)
{
    maximum = -1;
    scope.clear();
    if (rule) {
        scope = rule->GetState_Scope1Expression();
        if (const auto heightRule = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(rule))
            maximum = heightRule->GetState_MaxHeight();
    }
    return maximum > 0;
}

void ListHeightRuleMaxima(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& lines)
{
    TInterfaceList heightRules;
    CollectHeightRules(board, heightRules);
    for (const auto& object : heightRules) {
        double maximum = 0;
        std::string scope;
        if (GetHeightRuleMax(std::dynamic_pointer_cast<IPCB_Rule>(object), maximum, scope))
            lines.Add(scope + "=" + rtl::FloatToStr(maximum, rtl::InvariantFormat()));
    }
}

bool HasAllScopeHeightRule(const std::shared_ptr<IPCB_Board>& board)
{
    rtl::TStringList lines;
    ListHeightRuleMaxima(board, lines);
    for (int i = 0; i < lines.Count(); ++i)
        if (rtl::SameText(lines[i].substr(0, lines[i].find('=')), "ALL"))
            return true;
    return false;
}

// --- differential pairs ---

void CollectDiffPairRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list)
{
    CollectRulesOfKind(board, eRule_DifferentialPairsRouting, list);
}

void CreateDiffPairRule(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                        std::shared_ptr<IPCB_Rule>& rule)
{
    rule.reset();
    if (!board)
        return;
    const PcbBatch batch;
    const auto pairRule = NewRule<IPCB_Rule>(batch, eRule_DifferentialPairsRouting);
    if (!pairRule)
        return;
    pairRule->SetState_Name(name);
    AddRuleToBoard(board, pairRule);
    rule = pairRule;
}
