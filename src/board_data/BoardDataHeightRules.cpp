// Height rules scoped to rooms: read as outline lists for the model, and created or updated with their
// room from an outline coming back from it.
#include <memory>
#include <string>
#include <unordered_map>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardModify.h"
#include "pcb/DesignRules.h"
#include "platform/host/PcbLayers.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

constexpr const char* kKeepinComment = "PlaceOutline";
constexpr const char* kKeepoutComment = "PlaceKeepout";
constexpr const char* kAddedHeightRuleText = "Added Height Rule : ";
constexpr const char* kHeightsUpdatedText = " : Max and Preferrred height values updated";
constexpr const char* kRoomUpdatedText = " : room updated : ";

// The board's rooms by name, compared without regard to case; the first of a name wins, as a lookup
// by name finds it. One walk over the rules instead of one per height rule.
class RoomIndex {
public:
    explicit RoomIndex(const std::shared_ptr<IPCB_Board>& board)
    {
        TInterfaceList rooms;
        CollectRulesOfKind(board, eRule_ConfinementConstraint, rooms);
        for (const auto& object : rooms) {
            auto room = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(object);
            // The name is read before the pointer is given up: std::move is only a cast here, and
            // emplace takes the pointer once both arguments have been evaluated.
            if (room)
                byName_.emplace(rtl::UpperCase(room->GetState_Name()), std::move(room));
        }
    }
    // The room a scope's room name (quotes allowed) names; empty when none.
    std::shared_ptr<IPCB_ConfinementConstraint> Find(const std::string& name) const
    {
        const auto found = byName_.find(rtl::UpperCase(StripSingleQuotes(name)));
        return found == byName_.end() ? nullptr : found->second;
    }

private:
    // The keys are upper-case, so a name has to be converted in the same way before it is looked
    // up.
    std::unordered_map<std::string, std::shared_ptr<IPCB_ConfinementConstraint>> byName_;
};

// Sets the room's layer, announced to its board as a change.
void moveRoomToLayer(const std::shared_ptr<IPCB_Rule>& room, TV7_Layer layer)
{
    // The batch lasts until the function returns and so encloses the whole change, from the begin
    // to the end notice.
    const PcbBatch batch;
    BeginPrimitiveModify(room);
    room->SetState_V7Layer(layer);
    EndPrimitiveModify(room);
}

}  // namespace

// Adds one list per height rule whose scope names a room on the wanted side. Rules without a room
// name, with a room the board does not have, or with a room that gives no outline are passed over.
void TCommonPcb3DFormAdV8::HeightRulesToObjectList(bool aTop, TOutlineLists& Lists)
{
    if (!FBoard)
        return;
    TInterfaceList heightRules;
    CollectRoomHeightRules(FBoard, heightRules);
    if (heightRules.empty())
        return;
    // The index is built only once there are height rules, so a board without any is spared the
    // walk over its rooms.
    const RoomIndex rooms(FBoard);
    for (const auto& object : heightRules) {
        const auto rule = std::dynamic_pointer_cast<IPCB_Rule>(object);
        const std::string roomName = RoomNameFromScope(rule->GetState_Scope1Expression());
        if (roomName.empty())
            continue;
        const auto room = rooms.Find(roomName);
        if (!room)
            continue;
        const TV7_Layer layer = room->GetState_V7Layer();
        const bool bottom = layer == BottomLayerValue();
        // Only rooms on the opposite outer layer are left out. A room on neither the top nor the
        // bottom layer is returned for both sides and is treated as a top one below.
        if ((aTop && bottom) || (!aTop && layer == TopLayerValue()))
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        RoomToOutlineList(FBoard, room, *list);
        if (list->Count() == 0)
            continue;
        const auto heightRule = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(rule);
        list->fListName = rule->GetState_Name();
        // A rule that is not a height constraint still gives its outline, with a height of 0.
        list->fBodyHeight = heightRule ? static_cast<double>(heightRule->GetState_MaxHeight()) : 0.0;
        // Bottom rooms are offset by the board thickness, all others by 0.
        list->fOffSet = bottom ? fBoardThicknessInPcbUnits : 0.0;
        list->fTop = !bottom;
        list->fListComment = room->GetState_Kind() == eConfineOut ? kKeepoutComment : kKeepinComment;
        list->fColour = fHeightRuleColour;
        list->fExtrudeSingleDir = true;
        list->fReverseExtrudeDir = false;
        Lists.Add(list);
    }
}

// Creates the room from the outline first, because the height rule is then scoped to it. An empty
// outline creates neither.
void TCommonPcb3DFormAdV8::CreateHeightRule(TBoardOutlineObjectList& PlaceOutlineList,
                                            const std::string& HeightRuleName, const std::string& RemDefRuleName,
                                            bool Keepin, TV7_Layer Layer, double HeightInPcbUnits)
{
    if (PlaceOutlineList.Count() == 0)
        return;
    std::shared_ptr<IPCB_Rule> room;
    CreateRoomRule(FBoard, PlaceOutlineList, Layer, Keepin, RemDefRuleName, room);
    // The new room may sit on another layer than the one asked for. This is corrected for the
    // bottom layer only.
    if (room && Layer == BottomLayerValue() && room->GetState_V7Layer() != Layer)
        moveRoomToLayer(room, Layer);
    std::shared_ptr<IPCB_Rule> rule;
    // The height is rounded to a whole unit: 1234.6 becomes 1235.
    CreateHeightRuleForRoom(FBoard, HeightRuleName, room, static_cast<TCoord>(rtl::Round(HeightInPcbUnits)), rule);
    if (rule)
        FStatusReportList->Add(kAddedHeightRuleText + rule->GetState_Name());
}

// Updates the height value first and the room second. If the rule has no room, the new height
// stays and the rest is skipped.
void TCommonPcb3DFormAdV8::UpdateHeightRule(const std::shared_ptr<IPCB_Rule>& HeightRule,
                                            TBoardOutlineObjectList& OutlineList, bool Keepin, TV7_Layer Layer,
                                            double HeightInPcbUnits)
{
    if (!HeightRule)
        return;
    if (SetHeightRuleValue(HeightRule, HeightInPcbUnits))
        FStatusReportList->Add(HeightRule->GetState_Name() + kHeightsUpdatedText);
    std::shared_ptr<IPCB_Rule> found;
    RoomRuleOfHeightRule(FBoard, HeightRule, found);
    const auto room = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(found);
    if (!room)
        return;
    bool outlineSet = false;
    {
        // The inner block ends the batch before the report is written. Kind, layer and outline
        // change between one begin and one end notice, so the board sees a single modification.
        const PcbBatch batch;
        BeginPrimitiveModify(room);
        room->SetState_Kind(Keepin ? eConfineIn : eConfineOut);
        room->SetState_V7Layer(Layer);
        // The result decides only whether an update is reported; kind and layer have been set by
        // then, even if the outline is refused.
        outlineSet = SetRoomOutline(room, OutlineList);
        EndPrimitiveModify(room);
    }
    if (outlineSet)
        FStatusReportList->Add(room->GetState_Name() + kRoomUpdatedText +
                               RoomNameFromScope(HeightRule->GetState_Scope1Expression()));
}
