#pragma once
// Boards of any size for property tests and benchmarks, made of what real boards hold: small closed
// outlines of tracks and arcs on copper, overlay and mechanical layers, circles, vias (through and
// blind), fills (some turned), regions with holes, polygons with their pour, pads of every shape with
// round, square and slot holes, tear-drops, and components with pads, an overlay outline, a body and
// their designator. Objects are spread evenly over a board that grows with their number (about 800
// square mil each), so a window of a fixed share of the board holds about that share of them. The same
// count and seed give the same board.
//
// ScanBoard is the plain answer to an area query: every object in board order, tested one by one.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/PcbBoardFixture.h"

namespace testsupport {

class SyntheticBoard : public PcbBoardFixture {
public:
    static constexpr TCoord kMil = 10000;

    // At least `primitives` objects on the board (a feature is never split, so a few more).
    explicit SyntheticBoard(std::size_t primitives, std::uint32_t seed = 1)
        : PcbBoardFixture("C:\\Boards\\Synthetic.PcbDoc"), random_(seed)
    {
        const double width = std::sqrt(static_cast<double>(std::max<std::size_t>(primitives, 1)) * 800.0 * 1.25);
        area_ = TCoordRect{kOriginX, kOriginY, kOriginX + static_cast<TCoord>(width * kMil),
                           kOriginY + static_cast<TCoord>(width * 0.8 * kMil)};
        board->Outline()->SetOutline({line(area_.left, area_.bottom), line(area_.right, area_.bottom),
                                      line(area_.right, area_.top), line(area_.left, area_.top)});
        while (board->ObjectCount() < primitives)
            addFeature();
    }

    // The board's rectangle, in internal units.
    const TCoordRect& Area() const { return area_; }
    const std::vector<std::shared_ptr<sim::SimComponent>>& Components() const { return components_; }

    // Components of the board's kind (two rows of 2, 4, 6 or 8 pads, an overlay outline and a body)
    // until the board holds `count` of them.
    void AddComponentsUpTo(std::size_t count)
    {
        while (components_.size() < count)
            addComponent();
    }

    // A square window holding the share of the board's area, anywhere on the board.
    TCoordRect RandomWindow(std::mt19937& random, double share) const
    {
        const double w = static_cast<double>(area_.right) - area_.left;
        const double h = static_cast<double>(area_.top) - area_.bottom;
        const auto side = static_cast<TCoord>(std::sqrt(w * h * share));
        const TCoord x = uniform(random, area_.left, std::max(area_.left, area_.right - side));
        const TCoord y = uniform(random, area_.bottom, std::max(area_.bottom, area_.top - side));
        return TCoordRect{x, y, x + side, y + side};
    }

    // Closed outlines drawn with tracks and arcs on one layer, anywhere on the board, until the layer
    // holds at least `count` more of them: rounded rectangles (four tracks joined by quarter arcs) and
    // triangles. Every gapEvery-th shape (0: none) has one track stopping the gap short of the next
    // element's start, along the track.
    void AddOutlineShapes(std::size_t count, TV7_Layer layer, std::size_t gapEvery, TCoord gap)
    {
        for (std::size_t added = 0, shape = 1; added < count; ++shape) {
            const TCoord shortBy = gapEvery != 0 && shape % gapEvery == 0 ? gap : 0;
            const TCoord width = mils(4, 10);
            if (uniform(random_, 0, 2) == 0) {
                const TCoord s = mils(10, 60);
                const auto c = somewhere(s + width);
                AddTrack(c.X - s, c.Y - s, c.X + s, c.Y - s, width, layer);
                AddTrack(c.X + s, c.Y - s, c.X, c.Y + s, width, layer);
                // The side back to the first corner runs along (-1, -2).
                const double back = static_cast<double>(shortBy) / std::sqrt(5.0);
                AddTrack(c.X, c.Y + s, c.X - s + static_cast<TCoord>(back), c.Y - s + static_cast<TCoord>(2.0 * back),
                         width, layer);
                added += 3;
                continue;
            }
            const TCoord hw = mils(10, 40), hh = mils(10, 40), r = mils(2, 8);
            const auto c = somewhere(std::max(hw, hh) + r + width);
            AddTrack(c.X - hw, c.Y - hh - r, c.X + hw - shortBy, c.Y - hh - r, width, layer);
            AddArc(c.X + hw, c.Y - hh, r, 270, 360, width, layer);
            AddTrack(c.X + hw + r, c.Y - hh, c.X + hw + r, c.Y + hh, width, layer);
            AddArc(c.X + hw, c.Y + hh, r, 0, 90, width, layer);
            AddTrack(c.X + hw, c.Y + hh + r, c.X - hw, c.Y + hh + r, width, layer);
            AddArc(c.X - hw, c.Y + hh, r, 90, 180, width, layer);
            AddTrack(c.X - hw - r, c.Y + hh, c.X - hw - r, c.Y - hh, width, layer);
            AddArc(c.X - hw, c.Y - hh, r, 180, 270, width, layer);
            added += 8;
        }
    }

private:
    static TCoord uniform(std::mt19937& random, TCoord low, TCoord high)
    {
        return std::uniform_int_distribution<TCoord>(low, high)(random);
    }
    TCoord mils(int low, int high) { return uniform(random_, low, high) * kMil; }
    // A point with room around it for a feature of the size.
    sim::SimPoint somewhere(TCoord margin)
    {
        return {uniform(random_, area_.left + margin, std::max(area_.left + margin, area_.right - margin)),
                uniform(random_, area_.bottom + margin, std::max(area_.bottom + margin, area_.top - margin))};
    }
    template <class T>
    T pick(const std::vector<T>& choices)
    {
        return choices[static_cast<size_t>(uniform(random_, 0, static_cast<TCoord>(choices.size()) - 1))];
    }
    TV7_Layer outlineLayer()
    {
        return pick(std::vector<TV7_Layer>{TopLayerValue(), BottomLayerValue(), MidLayerValue(1), eV6_TopOverlay,
                                           eV6_BottomOverlay, MechanicalLayerValue(1), eV6_KeepOutLayer});
    }
    TV7_Layer copperLayer() { return pick(std::vector<TV7_Layer>{TopLayerValue(), BottomLayerValue(), MidLayerValue(1)}); }

    void addFeature()
    {
        switch (uniform(random_, 0, 11)) {
        case 0: case 1: case 2: addRoundedRectangle(); break;
        case 3: addTriangle(); break;
        case 4: addCircle(); break;
        case 5: addVias(); break;
        case 6: addFill(); break;
        case 7: addRegionWithHole(); break;
        case 8: addPads(); break;
        case 9: case 10: addComponent(); break;
        default: addPolygonOrTearDrop(); break;
        }
    }

    // Four tracks joined by four quarter arcs.
    void addRoundedRectangle()
    {
        const TCoord hw = mils(10, 40), hh = mils(10, 40), r = mils(2, 8), width = mils(4, 10);
        const auto c = somewhere(std::max(hw, hh) + r + width);
        const TV7_Layer layer = outlineLayer();
        AddTrack(c.X - hw, c.Y - hh - r, c.X + hw, c.Y - hh - r, width, layer);
        AddTrack(c.X + hw + r, c.Y - hh, c.X + hw + r, c.Y + hh, width, layer);
        AddTrack(c.X + hw, c.Y + hh + r, c.X - hw, c.Y + hh + r, width, layer);
        AddTrack(c.X - hw - r, c.Y + hh, c.X - hw - r, c.Y - hh, width, layer);
        AddArc(c.X + hw, c.Y - hh, r, 270, 360, width, layer);
        AddArc(c.X + hw, c.Y + hh, r, 0, 90, width, layer);
        AddArc(c.X - hw, c.Y + hh, r, 90, 180, width, layer);
        AddArc(c.X - hw, c.Y - hh, r, 180, 270, width, layer);
    }

    void addTriangle()
    {
        const TCoord s = mils(10, 60), width = mils(4, 10);
        const auto c = somewhere(s + width);
        const TV7_Layer layer = outlineLayer();
        AddTrack(c.X - s, c.Y - s, c.X + s, c.Y - s, width, layer);
        AddTrack(c.X + s, c.Y - s, c.X, c.Y + s, width, layer);
        AddTrack(c.X, c.Y + s, c.X - s, c.Y - s, width, layer);
    }

    // A whole circle, or two half circles.
    void addCircle()
    {
        const TCoord r = mils(5, 40), width = mils(4, 10);
        const auto c = somewhere(r + width);
        const TV7_Layer layer = outlineLayer();
        if (uniform(random_, 0, 1) == 0) {
            AddArc(c.X, c.Y, r, 0, 360, width, layer);
        } else {
            AddArc(c.X, c.Y, r, 0, 180, width, layer);
            AddArc(c.X, c.Y, r, 180, 360, width, layer);
        }
    }

    // A short row of through vias, or blind vias from the top to the mid layer.
    void addVias()
    {
        const bool blind = uniform(random_, 0, 3) == 0;
        const int count = static_cast<int>(uniform(random_, 1, 4));
        const auto c = somewhere(60 * kMil);
        for (int i = 0; i < count; ++i)
            AddVia(c.X + i * 30 * kMil, c.Y, mils(16, 24), mils(8, 12), TopLayerValue(),
                   blind ? MidLayerValue(1) : BottomLayerValue());
    }

    void addFill()
    {
        const TCoord hw = mils(5, 50), hh = mils(5, 50);
        const auto c = somewhere(std::max(hw, hh) * 2);
        AddFill(c.X - hw, c.Y - hh, c.X + hw, c.Y + hh, pick(std::vector<double>{0, 0, 30, 45}), copperLayer());
    }

    void addRegionWithHole()
    {
        const TCoord h = mils(20, 60), hole = h / 3;
        const auto c = somewhere(h);
        AddRegion(rectangle(c.X - h, c.Y - h, c.X + h, c.Y + h), {rectangle(c.X - hole, c.Y - hole, c.X + hole, c.Y + hole)},
                  copperLayer());
    }

    // A pad of every shape, on the multi-layer with a hole or on one side without.
    std::shared_ptr<sim::SimPad> addPad(TCoord x, TCoord y, TV7_Layer layer, const std::string& name)
    {
        const TShape shape = pick(std::vector<TShape>{eRounded, eRectangular, eOctagonal, eRoundedRectangular});
        const TCoord xSize = mils(20, 80), ySize = mils(20, 80);
        const bool through = layer == eV6_MultiLayer;
        auto pad = AddPad(x, y, xSize, ySize, shape, through ? std::min(xSize, ySize) / 2 : 0,
                          pick(std::vector<double>{0, 0, 45, 90}), layer, name);
        auto data = pad->Data();
        data.Top.CornerRadius = shape == eRoundedRectangular ? std::min(xSize, ySize) / 4 : 0;
        if (through) {
            data.HoleType = pick(std::vector<TExtendedHoleType>{eRoundHole, eRoundHole, eSquareHole, eSlotHole});
            data.HoleWidth = data.HoleType == eSlotHole ? data.HoleSize * 2 : 0;
        }
        pad->SetData(data);
        return pad;
    }

    void addPads()
    {
        const auto c = somewhere(120 * kMil);
        const TV7_Layer layer = pick(std::vector<TV7_Layer>{eV6_MultiLayer, TopLayerValue(), BottomLayerValue()});
        const int count = static_cast<int>(uniform(random_, 1, 3));
        for (int i = 0; i < count; ++i)
            addPad(c.X + i * 100 * kMil, c.Y, layer, "MH" + std::to_string(++padNumber_));
    }

    // Two rows of pads inside an overlay outline, with an extruded body, on either side.
    void addComponent()
    {
        const int pins = static_cast<int>(uniform(random_, 1, 4)) * 2;
        const TCoord pitch = 50 * kMil, span = 150 * kMil;
        const TCoord halfLength = pins / 2 * pitch / 2 + 40 * kMil, halfSpan = span / 2 + 50 * kMil;
        const auto c = somewhere(std::max(halfLength, halfSpan) + 10 * kMil);
        auto component = AddComponent("U" + std::to_string(components_.size() + 1), "SOIC" + std::to_string(pins),
                                      c.X, c.Y);
        const bool through = uniform(random_, 0, 2) == 0;
        for (int i = 0; i < pins; ++i) {
            const TCoord x = c.X - halfLength + 40 * kMil + (i % (pins / 2)) * pitch;
            const TCoord y = c.Y + (i < pins / 2 ? -span / 2 : span / 2);
            AddTo(component, addPad(x, y, through ? eV6_MultiLayer : TopLayerValue(), std::to_string(i + 1)));
        }
        const auto o = rectangle(c.X - halfLength, c.Y - halfSpan, c.X + halfLength, c.Y + halfSpan);
        for (size_t i = 0; i < o.size(); ++i) {
            const auto& a = o[i];
            const auto& b = o[(i + 1) % o.size()];
            AddTo(component, AddTrack(a.X, a.Y, b.X, b.Y, 5 * kMil, eV6_TopOverlay));
        }
        AddTo(component, AddBody(rectangle(c.X - halfLength + 10 * kMil, c.Y - span / 2, c.X + halfLength - 10 * kMil,
                                           c.Y + span / 2),
                                 600000));
        if (uniform(random_, 0, 3) == 0)
            component->SetState_V7Layer(BottomLayerValue());
        if (uniform(random_, 0, 2) == 0)
            component->SetState_Rotation(90);
        components_.push_back(component);
    }

    void addPolygonOrTearDrop()
    {
        if (uniform(random_, 0, 1) == 0) {
            const TCoord h = mils(40, 120);
            const auto c = somewhere(h);
            AddPolygon(c.X - h, c.Y - h, c.X + h, c.Y + h, "GND", copperLayer());
            return;
        }
        const auto c = somewhere(40 * kMil);
        const TV7_Layer layer = copperLayer();
        auto arc = AddArc(c.X, c.Y, 20 * kMil, 200, 340, 6 * kMil, layer);
        auto data = arc->Data();
        data.TearDrop = true;
        arc->SetData(data);
        AddTrack(c.X, c.Y, c.X, c.Y - 30 * kMil, 8 * kMil, layer);
    }

    std::mt19937 random_;
    TCoordRect area_;
    std::vector<std::shared_ptr<sim::SimComponent>> components_;
    int padNumber_ = 0;
};

// Every object of the board in board order that is of one of the kinds, on one of the layers, and whose
// bounding rectangle touches the window (edges count); each tested on its own, without the board's index.
inline std::vector<std::shared_ptr<IPCB_Primitive>> ScanBoard(const sim::SimBoard& board, const TObjectSet& objects,
                                                              const TV6_LayerSet& layers, const TCoordRect& window)
{
    std::vector<std::shared_ptr<IPCB_Primitive>> found;
    for (const auto& object : board.Objects()) {
        const auto handle = object->Handle();
        if (!objects.Contains(handle->GetState_ObjectID()))
            continue;
        const TCoordRect b = handle->BoundingRectangle();
        if (b.right < window.left || b.left > window.right || b.top < window.bottom || b.bottom > window.top)
            continue;
        for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v)
            if (layers.Contains(static_cast<TV6_Layer>(v)) && object->IsOnLayer(static_cast<TV6_Layer>(v))) {
                found.push_back(handle);
                break;
            }
    }
    return found;
}

// Components in rows of sixty, each drawn with a square of four overlay tracks; every openEvery-th one
// (the first included) is left open by 0.3 mil.
inline void AddBoxComponents(PcbBoardFixture& f, std::int64_t count, std::int64_t openEvery)
{
    const TV7_Layer overlay = LayerFromV6(eV6_TopOverlay);
    constexpr TCoord kPitch = 600000, kSide = 400000;
    const std::int64_t perRow = 60;
    for (std::int64_t i = 0; i < count; ++i) {
        const TCoord x = 2000000 + static_cast<TCoord>(i % perRow) * kPitch;
        const TCoord y = 2000000 + static_cast<TCoord>(i / perRow) * kPitch;
        const TCoord gap = i % openEvery == 0 ? 3000 : 0;
        const auto c = f.AddComponent("U" + std::to_string(i + 1), "BOX", x, y);
        f.AddTo(c, f.AddTrack(x, y, x + kSide, y, 100000, overlay));
        f.AddTo(c, f.AddTrack(x + kSide, y, x + kSide, y + kSide, 100000, overlay));
        f.AddTo(c, f.AddTrack(x + kSide, y + kSide, x, y + kSide, 100000, overlay));
        f.AddTo(c, f.AddTrack(x, y + kSide, x, y + gap, 100000, overlay));
    }
    f.board->Index();
}

// One board of each size for a benchmark program, made on first use and kept for the program's life.
inline const SyntheticBoard& CachedSyntheticBoard(std::size_t primitives)
{
    static std::map<std::size_t, std::unique_ptr<SyntheticBoard>> boards;
    auto& board = boards[primitives];
    if (!board)
        board = std::make_unique<SyntheticBoard>(primitives);
    return *board;
}

}  // namespace testsupport
