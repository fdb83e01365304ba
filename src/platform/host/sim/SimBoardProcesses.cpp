/*
 * Carries out board processes on a simulated board and turns loose tracks and arcs into a board
 * outline. ApplyBoardProcess finds the current board, matches the process name with its parameter
 * and acts on the first branch that fits. A new shape can come from the selection or, through
 * RebuildBoardOutline, from a layer; both gather tracks and arcs and pass them on to
 * ChainIntoOutline. The chaining reduces them to pairs of end points and walks from end to end.
 * The outline is set after the whole loop has closed, so a failed walk leaves no half-made shape.
 */
#include "platform/host/sim/SimBoardProcesses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "platform/host/ParameterList.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimShapes.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Used both as the distance test in near and as the cell size of EndGrid. The two must stay tied:
// with cells smaller than the tolerance, the search of neighbouring cells would miss ends that
// near accepts.
constexpr double kJoinTolerance = 100.0;

struct Point {
    double x = 0;
    double y = 0;
};

// One track or arc as the host's outline sees it: its two ends, and how to make its segment when the
// loop runs through it forwards or backwards.
struct Piece {
    Point a;
    Point b;
    bool arc = false;
    TCoord cx = 0, cy = 0, radius = 0;
    double angle1 = 0, angle2 = 0;

    TPolySegment Segment(bool forwards) const
    {
        // The direction changes just the start vertex. An arc keeps its centre, radius and angles
        // as drawn even when the loop runs through it from b to a, and the far end is not stored,
        // as the next segment's vertex supplies it.
        const Point& from = forwards ? a : b;
        TPolySegment s;
        s.Kind = arc ? ePolySegmentArc : ePolySegmentLine;
        s.vx = static_cast<TCoord>(std::llround(from.x));
        s.vy = static_cast<TCoord>(std::llround(from.y));
        if (arc) {
            s.cx = cx;
            s.cy = cy;
            s.Radius = radius;
            s.Angle1 = angle1;
            s.Angle2 = angle2;
        }
        return s;
    }
};

Point onCircle(TCoord cx, TCoord cy, TCoord r, double degrees)
{
    const double rad = degrees * std::numbers::pi / 180.0;
    return {cx + r * std::cos(rad), cy + r * std::sin(rad)};
}

std::optional<Piece> pieceOf(const SimObject& object)
{
    if (const auto* track = dynamic_cast<const SimTrack*>(&object)) {
        const auto& d = track->Data();
        return Piece{{double(d.X1), double(d.Y1)}, {double(d.X2), double(d.Y2)}};
    }
    if (const auto* arc = dynamic_cast<const SimArc*>(&object)) {
        const auto& d = arc->Data();
        Piece p{onCircle(d.CenterX, d.CenterY, d.Radius, d.StartAngle), onCircle(d.CenterX, d.CenterY, d.Radius, d.EndAngle),
                true, d.CenterX, d.CenterY, d.Radius, d.StartAngle, d.EndAngle};
        return p;
    }
    return std::nullopt;
}

// The limit itself counts: ends exactly 100 units apart still join.
bool near(const Point& p, const Point& q) { return std::hypot(p.x - q.x, p.y - q.y) <= kJoinTolerance; }

// The ends of the pieces in cells of the join tolerance, so that a loop of many pieces chains in
// linear time.
class EndGrid {
public:
    void Add(const Point& p, int end) { cells_[key(cell(p.x), cell(p.y))].push_back(end); }
    template <class Visit>
    void Near(const Point& p, Visit visit) const
    {
        // A cell is as wide as the tolerance, so an end within reach of p lies in p's own cell or
        // one of the eight around it. The cells also hold ends that are too far away, so the
        // visitor has to test the distance itself; it returns true to stop the search.
        const std::int64_t cx = cell(p.x);
        const std::int64_t cy = cell(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                if (const auto found = cells_.find(key(cx + dx, cy + dy)); found != cells_.end())
                    for (const int end : found->second)
                        if (visit(end))
                            return;
    }

private:
    // Floor rather than a plain cast, which would round towards zero and make the cell around zero
    // twice as wide: -50 goes to cell -1 and 50 to cell 0.
    static std::int64_t cell(double v) { return static_cast<std::int64_t>(std::floor(v / kJoinTolerance)); }
    static std::uint64_t key(std::int64_t x, std::int64_t y)
    {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xffffffffu);
    }
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

void setBoardShape(SimBoard& board, const std::vector<std::shared_ptr<SimObject>>& objects)
{
    if (!board.Outline())
        return;
    if (const auto segments = ChainIntoOutline(objects))
        board.Outline()->SetOutline(*segments);
}

}  // namespace

std::optional<std::vector<TPolySegment>> ChainIntoOutline(const std::vector<std::shared_ptr<SimObject>>& objects)
{
    std::vector<Piece> pieces;
    for (const auto& object : objects)
        if (object)
            if (auto piece = pieceOf(*object))
                pieces.push_back(*piece);
    if (pieces.empty())
        return std::nullopt;
    // End 2i is piece i's first end, 2i+1 its second.
    EndGrid grid;
    // Both ends go in, since a piece may be drawn in either direction. Piece 2 gives ends 4 and 5,
    // and end / 2 leads back to the piece.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        grid.Add(pieces[static_cast<std::size_t>(i)].a, 2 * i);
        grid.Add(pieces[static_cast<std::size_t>(i)].b, 2 * i + 1);
    }
    std::vector<bool> used(pieces.size(), false);
    // The first piece is fixed as running forwards, which sets the direction of the whole loop;
    // the others are turned to follow it.
    std::vector<TPolySegment> segments{pieces.front().Segment(true)};
    used.front() = true;
    const Point start = pieces.front().a;
    Point at = pieces.front().b;
    // Each round must use up one more piece, so a piece that lies off the loop ends in failure
    // rather than being left out. The first unused end that fits is taken and the choice is not
    // revisited.
    for (std::size_t n = 1; n < pieces.size(); ++n) {
        int next = -1;
        grid.Near(at, [&](int end) {
            const auto& piece = pieces[static_cast<std::size_t>(end / 2)];
            if (used[static_cast<std::size_t>(end / 2)] || !near(at, end % 2 == 0 ? piece.a : piece.b))
                return false;
            next = end;
            return true;
        });
        if (next < 0)
            return std::nullopt;
        const auto index = static_cast<std::size_t>(next / 2);
        // An even end is the piece's first, so the loop enters there and leaves at b. For next = 5
        // the piece is number 2, entered at its second end, so it runs backwards and the walk goes
        // on from its a.
        const bool forwards = next % 2 == 0;
        used[index] = true;
        segments.push_back(pieces[index].Segment(forwards));
        at = forwards ? pieces[index].b : pieces[index].a;
    }
    // The chain must also come back to where it began. This lets a single full-circle arc pass as
    // a loop of one piece, as its two ends coincide.
    if (!near(at, start))
        return std::nullopt;
    return segments;
}

void SimBoard::RebuildBoardOutline(TV6_Layer definingLayer)
{
    std::vector<std::shared_ptr<SimObject>> onLayer;
    for (const auto& object : Objects())
        if ((object->Kind() == eTrackObject || object->Kind() == eArcObject) &&
            LayerToV6(object->State().Layer) == definingLayer)
            onLayer.push_back(object);
    setBoardShape(*this, onLayer);
}

void SimBoard::NextCurrentLayer()
{
    std::vector<TV7_Layer> tabs;
    for (const auto& copper : stack_->CopperLayers())
        tabs.push_back(copper->V7_LayerID());
    for (int n = 1; n <= 16; ++n)
        tabs.push_back(MechanicalLayerValue(n));
    for (const TV6_Layer other : {eV6_TopOverlay, eV6_BottomOverlay, eV6_TopPaste, eV6_BottomPaste, eV6_TopSolder,
                                  eV6_BottomSolder, eV6_DrillGuide, eV6_KeepOutLayer, eV6_DrillDrawing, eV6_MultiLayer})
        tabs.push_back(LayerFromV6(other));
    // Hidden layers go before the current one is looked up, so a current layer that is itself
    // hidden is not found and the step lands on the first shown tab. From the last tab it wraps
    // round: with tabs A, B, C and C current, A comes next.
    std::erase_if(tabs, [this](TV7_Layer layer) { return !GetState_LayerIsDisplayed(layer); });
    if (tabs.empty())
        return;
    const auto at = std::find(tabs.begin(), tabs.end(), currentLayer_);
    currentLayer_ = at == tabs.end() || at + 1 == tabs.end() ? tabs.front() : *(at + 1);
}

void ApplyBoardProcess(const std::shared_ptr<SimPcbServer>& server, const std::string& processName,
                       const std::string& parameters)
{
    const auto board = server ? std::dynamic_pointer_cast<SimBoard>(server->GetCurrentPCBBoard()) : nullptr;
    if (!board)
        return;
    TParameterList list;
    list.SetState_FromString(parameters);
    // A parameter that is missing counts as no match, so a process named without its expected
    // parameter does nothing.
    const auto parameterIs = [&](const char* name, const char* expected) {
        std::string value;
        return list.GetState_ParameterAsString(name, value) && rtl::SameText(value, expected);
    };
    if (rtl::SameText(processName, "PCB:DeSelect") && parameterIs("Scope", "All")) {
        for (const auto& object : board->Objects())
            if (const auto primitive = std::dynamic_pointer_cast<IPCB_Primitive>(object))
                primitive->SetState_Selected(false);
    } else if (rtl::SameText(processName, "PCB:PlaceBoardOutline") && parameterIs("Mode", "BOARDOUTLINE_FROM_SEL_PRIMS")) {
        std::vector<std::shared_ptr<SimObject>> selected;
        for (const auto& object : board->Objects())
            if ((object->Kind() == eTrackObject || object->Kind() == eArcObject) && object->State().Selected)
                selected.push_back(object);
        setBoardShape(*board, selected);
    } else if (rtl::SameText(processName, "PCB:SetCurrentLayer") && parameterIs("LayerName", "Next")) {
        board->NextCurrentLayer();
    } else if (rtl::SameText(processName, "PCB:SwitchTo2D")) {
        board->SetViewConfigIs3D(false);
    } else if (rtl::SameText(processName, "PCB:SwitchTo3D")) {
        board->SetViewConfigIs3D(true);
    }
}

}  // namespace sim
