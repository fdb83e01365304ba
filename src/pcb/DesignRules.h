#pragma once
// Design rules on a board: rooms (confinement rules with a polygon) and the height rules scoped to
// them, which carry component height limits to and from the mechanical model; and the rule work of the
// outlining temporary PCB, which names its source board in a text and can jump back to it.
//
// Outline lists handed in and out are relative to the board origin; the host keeps rooms in absolute
// coordinates. Rules that the host does not give (a refusing factory) leave the out handle empty, and
// callers test it. Every change runs in one PCB server batch that is closed on every path.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbRules.h"
#include "rtl/StringList.h"

inline constexpr const char* kWithinRoomKeyword = "WITHINROOM";
inline constexpr const char* kTouchesRoomKeyword = "TOUCHESROOM";
inline constexpr const char* kOutliningZeroClearanceName = "Outlining Zero Clearance";
inline constexpr const char* kOutliningZeroClearanceComment = "Auto Generated For Outlining";
inline constexpr TCoord kOutliningZeroClearanceGap = 100;
// Where an outlining temporary PCB keeps the path of its source board: a bottom-layer text at this place.
inline constexpr TCoord kSourcePcbNameTextX = 0;
inline constexpr TCoord kSourcePcbNameTextY = 2000000;
inline constexpr const char* kNotAnOutliningPcbText = "The is not an Outlining temp. PCB";
inline constexpr const char* kSourcePcbUnknownText = "Source PCB document unknown";
inline constexpr const char* kOpenSourcePcbText = "Open ";

// --- Finding rules (DesignRules.cpp) ---
// Appends every rule of the board of that kind, in board order.
void CollectRulesOfKind(const std::shared_ptr<IPCB_Board>& board, TRuleKind kind, TInterfaceList& list);
// Without its first character when that is "'", then without its last when that is "'".
std::string StripSingleQuotes(const std::string& text);
// The first rule of the kind whose name equals the name (quotes stripped) without regard to case;
// empty when none.
void FindRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name, TRuleKind kind,
                    std::shared_ptr<IPCB_Rule>& rule);
void FindHeightRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                          std::shared_ptr<IPCB_Rule>& rule);
void FindRoomRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                        std::shared_ptr<IPCB_Rule>& rule);
void CollectHeightRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list);
// The height rules whose first scope names a room.
void CollectRoomHeightRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list);

// --- Room names in scopes (DesignRules.cpp) ---
// The text inside the parentheses that follow the keyword (found without regard to case), up to the
// ")" that closes them, quotes kept; empty when the scope lacks the keyword. Without a closing ")"
// the rest of the scope.
std::string ExtractRoomNameFromScope(const std::string& scope, const std::string& keyword);
// With WITHINROOM when the scope holds it, else with TOUCHESROOM.
std::string RoomNameFromScope(const std::string& scope);
// The room named in the height rule's first scope; empty when it names none or the room is missing.
void RoomRuleOfHeightRule(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Rule>& heightRule,
                          std::shared_ptr<IPCB_Rule>& room);

// --- Rooms and height rules (RoomRules.cpp) ---
// A keep-in (or keep-out) room named Name on the layer, scoped to itself, with the list as its outline.
// The list is moved by the board origin first, so the caller's list comes back in absolute
// coordinates. When the host gives no rule or the outline cannot be set, nothing is added and Rule
// stays empty.
void CreateRoomRule(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, TV7_Layer layer,
                    bool keepIn, const std::string& name, std::shared_ptr<IPCB_Rule>& rule);
// Closes the list into one shape (arcs stroked at 10 degrees) and sets it as the room's polygon, taken
// as it is (absolute coordinates). False, and the room unchanged, when there is no room or the list
// does not close; the list may be reordered either way.
bool SetRoomOutline(const std::shared_ptr<IPCB_ConfinementConstraint>& room, TBoardOutlineObjectList& list);
// A height rule with maximum and preferred height Height and minimum 0, on the room's side and
// touching it.
void CreateHeightRuleForRoom(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                             const std::shared_ptr<IPCB_Rule>& room, TCoord height, std::shared_ptr<IPCB_Rule>& rule);
// Maximum and preferred height := Height to the nearest unit; false without a height rule.
bool SetHeightRuleValue(const std::shared_ptr<IPCB_Rule>& rule, double height);
// The room's polygon as lines relative to the board origin, the list named after the room.
void RoomToOutlineList(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Rule>& room,
                       TBoardOutlineObjectList& list);
// maximum := the rule's maximum height (-1 without a rule), scope := its first scope; true when the
// maximum is above 0.
bool GetHeightRuleMax(const std::shared_ptr<IPCB_Rule>& rule, double& maximum, std::string& scope);
// "scope=maximum" for every height rule with a maximum above 0.
void ListHeightRuleMaxima(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& lines);
// A height rule with a maximum above 0 applies to all objects.
bool HasAllScopeHeightRule(const std::shared_ptr<IPCB_Board>& board);

// --- The outlining temporary PCB (OutliningRules.cpp) ---
// Removes every rule of the board; true when none is left.
bool DeleteAllRules(const std::shared_ptr<IPCB_Board>& board);
// The clearance rule "Outlining Zero Clearance": gap 100 between different nets on the same layer.
void CreateOutliningZeroClearanceRule(const std::shared_ptr<IPCB_Board>& board, std::shared_ptr<IPCB_Rule>& rule);
// The file names, in upper case, of the "PCB" documents every server module of the host holds open.
void ListOpenPcbDocumentNames(rtl::TStringList& names);
bool IsSourcePcbNameText(const std::shared_ptr<IPCB_Text>& text);
bool HasSourcePcbNameText(const std::shared_ptr<IPCB_Board>& board);
// The board's file name holds "OUTLINE" and it has the source-name text.
bool IsOutliningTempPcb(const std::shared_ptr<IPCB_Board>& board);
// From an outlining temporary PCB to the same cursor place on its source board, when that is open.
// The source path is only compared with the open documents' names, never opened.
void JumpFromOutliningPcbToSource(const std::shared_ptr<IPCB_Board>& board);

// --- Differential-pair rules, reached by no command (RoomRules.cpp) ---
void CollectDiffPairRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list);
void CreateDiffPairRule(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                        std::shared_ptr<IPCB_Rule>& rule);
