/*
 * Builds a small board in memory, ready for a test as soon as the constructor returns, and then
 * grows it one object at a time. An adder creates a simulated object, fills in its data and, in
 * the usual case, passes it through one private helper that sets the layer and registers the
 * handle with the board. Components and height rules register themselves instead. The board is the
 * only state the adders share, so objects join it in the order of the calls. Grouping is a second
 * step: an object is placed first and made a member afterwards.
 */
#pragma once
// A simulated four-layer board (Top Layer, Mid-Layer 1, Internal Plane 1 named "GND", Bottom Layer)
// with a rectangular outline, two enabled mechanical layers and an adder for every kind of object.
// Adders place the object on the board and hand back its simulated class; AddTo then makes a placed
// object a member of a component or footprint, as the host's own code does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"

namespace testsupport {

// Coordinates are internal units, 10000 to the mil, and absolute: the adders do not add the
// origin. A track from (0, 0) therefore starts 100 mil left of and below the outline; positions on
// the board begin at (1000000, 1000000).
class PcbBoardFixture {
public:
    // 4000 by 3000 mil, its lower left corner at the origin (100 mil, 100 mil).
    static constexpr TCoord kOriginX = 1000000;
    static constexpr TCoord kOriginY = 1000000;
    static constexpr TCoord kWidth = 40000000;
    // With the origin added, the upper right corner is at (41000000, 31000000).
    static constexpr TCoord kHeight = 30000000;

    explicit PcbBoardFixture(const std::string& fileName = "C:\\Boards\\Fixture.PcbDoc", TUnit unit = eImperial)
        : board(std::make_shared<sim::SimBoard>(fileName, unit))
    {
        board->SetOrigin(kOriginX, kOriginY);
        // Layers run from top to bottom, each with the dielectric between it and the next one; the
        // last has nothing beneath it, hence nullopt.
        board->Stack()->SetCopperLayers({
            {TopLayerValue(), "Top Layer", 14000, sim::SimDielectricData{"Dielectric 1", ePrePreg, "FR-4", 50000, 4.1}},
            {MidLayerValue(1), "Mid-Layer 1", 7000, sim::SimDielectricData{"Dielectric 2", eCore, "FR-4", 400000, 4.8}},
            {PlaneLayerValue(1), "GND", 7000, sim::SimDielectricData{"Dielectric 3", ePrePreg, "FR-4", 50000, 4.1}},
            {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt},
        });
        // std::pair deduces const char* for both names, so names of different length fit in one
        // list. Boards derived from this one draw on mechanical layer 1 and count on it being
        // enabled here.
        for (const auto& [number, name] : {std::pair{1, "Assembly Top"}, std::pair{13, "3D Bodies"}}) {
            const auto layer = board->Stack()->Others()->Mechanical(number);
            layer->SetState_LayerName(name);
            layer->SetEnabled(true);
        }
        // A derived board may call SetOutline again for another size; the origin and the layers
        // set above stay.
        board->Outline()->SetOutline({line(kOriginX, kOriginY), line(kOriginX + kWidth, kOriginY),
                                      line(kOriginX + kWidth, kOriginY + kHeight), line(kOriginX, kOriginY + kHeight)});
    }

    // One corner of an outline, not a whole side: only the vertex is set. A rectangle takes four
    // of these, and the side back to the first corner is not listed.
    static TPolySegment line(TCoord x, TCoord y)
    {
        TPolySegment s;
        s.vx = x;
        s.vy = y;
        return s;
    }
    // The corners as plain points, for regions and bodies; polygons, rooms and the board outline
    // take segments from line() instead. With x1 < x2 and y1 < y2 they run counterclockwise from
    // the lower left.
    static std::vector<sim::SimPoint> rectangle(TCoord x1, TCoord y1, TCoord x2, TCoord y2)
    {
        return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    }

    std::shared_ptr<sim::SimTrack> AddTrack(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord width = 100000,
                                            TV7_Layer layer = TopLayerValue())
    {
        auto track = sim::SimTrack::Create();
        track->SetData(sim::SimTrackData{x1, y1, x2, y2, width, false});
        return place(track, layer);
    }

    std::shared_ptr<sim::SimArc> AddArc(TCoord cx, TCoord cy, TCoord radius, double start, double end,
                                        TCoord width = 100000, TV7_Layer layer = TopLayerValue())
    {
        // Angles are in degrees, so 270 to 360 is the lower right quarter. The data takes the
        // width before the angles, unlike the parameters here.
        auto arc = sim::SimArc::Create();
        arc->SetData(sim::SimArcData{cx, cy, radius, width, start, end, false});
        return place(arc, layer);
    }

    std::shared_ptr<sim::SimVia> AddVia(TCoord x, TCoord y, TCoord size, TCoord hole, TV7_Layer start = TopLayerValue(),
                                        TV7_Layer stop = BottomLayerValue())
    {
        auto via = sim::SimVia::Create();
        via->SetData(sim::SimViaData{x, y, size, hole, start, stop, 0});
        // The via sits on the multi-layer whatever it spans; start and stop in its data tell how
        // deep it goes. A blind via passes MidLayerValue(1) as stop.
        return place(via, eV6_MultiLayer);
    }

    // A pad whose copper is the same on every layer it is on.
    std::shared_ptr<sim::SimPad> AddPad(TCoord x, TCoord y, TCoord xSize, TCoord ySize, TShape shape, TCoord hole = 0,
                                        double rotation = 0, TV7_Layer layer = eV6_MultiLayer, const std::string& name = "")
    {
        auto pad = sim::SimPad::Create();
        sim::SimPadData data;
        data.X = x;
        data.Y = y;
        data.Name = name;
        data.Rotation = rotation;
        data.Top = sim::SimPadShape{xSize, ySize, shape, 0, 0, 0};
        data.HoleSize = hole;
        // A hole of 0 makes an unplated surface pad, and a larger one is plated. For an unplated
        // hole, a corner radius or a slot, change a copy of the pad's Data() and hand it back with
        // SetData.
        data.Plated = hole > 0;
        pad->SetData(data);
        return place(pad, layer);
    }

    std::shared_ptr<sim::SimFill> AddFill(TCoord x1, TCoord y1, TCoord x2, TCoord y2, double rotation = 0,
                                          TV7_Layer layer = TopLayerValue())
    {
        auto fill = sim::SimFill::Create();
        fill->SetData(sim::SimFillData{x1, y1, x2, y2, rotation});
        return place(fill, layer);
    }

    // A stroke text 10 mil wide.
    std::shared_ptr<sim::SimText> AddText(TCoord x, TCoord y, const std::string& text, TCoord size = 600000,
                                          double rotation = 0, TV7_Layer layer = eV6_TopOverlay)
    {
        auto object = sim::SimText::Create();
        sim::SimTextData data;
        data.X = x;
        data.Y = y;
        data.Text = text;
        data.Size = size;
        data.Width = 100000;
        data.Rotation = rotation;
        object->SetData(data);
        return place(object, layer);
    }

    std::shared_ptr<sim::SimRegion> AddRegion(std::vector<sim::SimPoint> outer,
                                              const std::vector<std::vector<sim::SimPoint>>& holes = {},
                                              TV7_Layer layer = TopLayerValue(), TRegionKind kind = eRegionKind_Copper)
    {
        auto region = sim::SimRegion::Create();
        region->SetShape(std::move(outer), holes);
        region->SetState_Kind(kind);
        return place(region, layer);
    }

    // A board region of a rigid-flex board, made of the substack.
    std::shared_ptr<sim::SimBoardRegion> AddBoardRegion(std::vector<sim::SimPoint> outer, const std::string& name,
                                                        const std::shared_ptr<sim::SimLayerStack>& substack)
    {
        auto region = sim::SimBoardRegion::Create();
        region->SetShape(std::move(outer), {});
        region->SetState_Name(name);
        region->SetLayerStack(substack);
        return place(region, eV6_MultiLayer);
    }

    // A solid polygon over the rectangle, poured as one region of the same shape.
    std::shared_ptr<sim::SimPolygon> AddPolygon(TCoord x1, TCoord y1, TCoord x2, TCoord y2,
                                                const std::string& net = "", TV7_Layer layer = TopLayerValue())
    {
        auto polygon = sim::SimPolygon::Create();
        polygon->SetOutline({line(x1, y1), line(x2, y1), line(x2, y2), line(x1, y2)});
        // An empty name leaves the polygon without a net.
        if (!net.empty())
            polygon->SetState_Net(board->AddNet(net));
        place(polygon, layer);
        // The pour is placed on the board as well, so one call adds two objects, the polygon
        // before its region. Tests that count or list objects see both.
        polygon->AddPiece(AddRegion(rectangle(x1, y1, x2, y2), {}, layer));
        return polygon;
    }

    std::shared_ptr<sim::SimComponent> AddComponent(const std::string& designator, const std::string& pattern,
                                                    TCoord x, TCoord y, TV7_Layer layer = TopLayerValue())
    {
        auto component = sim::SimComponent::Create();
        component->SetData(sim::SimComponentData{x, y, 0, pattern, "", eComponentKind_Standard, true, false});
        component->Name()->SetState_Text(designator);
        // Both texts are moved to the component's position; otherwise they would stay where they
        // were created, away from the component.
        for (const auto& text : {component->Name(), component->Comment()}) {
            text->SetState_XLocation(x);
            text->SetState_YLocation(y);
        }
        // The component joins the board before its layer is set, the reverse of the order in
        // place().
        board->AddPCBObject(component->Handle());
        component->SetState_V7Layer(layer);
        return component;
    }

    // An extruded body over the outline.
    std::shared_ptr<sim::SimComponentBody> AddBody(std::vector<sim::SimPoint> outline, TCoord overallHeight,
                                                   TCoord standoffHeight = 0, TV7_Layer layer = TopLayerValue())
    {
        auto body = sim::SimComponentBody::Create();
        body->SetOutline(std::move(outline));
        body->SetOverallHeight(overallHeight);
        body->SetStandoffHeight(standoffHeight);
        // The heights are held twice, by the body and by its model, and must agree: an overall
        // height of 600000 with no standoff is a body from 0 to 60 mil.
        body->SetModel(std::make_shared<sim::SimModel>(
            sim::SimModelData{e3DModelType_Extruded, "", 0, 0, 0, standoffHeight, 0, overallHeight, 0, 0, 0}));
        return place(body, layer);
    }

    std::shared_ptr<sim::SimRoom> AddRoom(const std::string& name, TCoord x1, TCoord y1, TCoord x2, TCoord y2,
                                          TV7_Layer layer = TopLayerValue())
    {
        auto room = sim::SimRoom::Create();
        room->SetState_Name(name);
        // The scope is derived from the name, so a room "R1" gets "TouchesRoom(R1)". Renaming the
        // room later does not change this text.
        room->SetState_Scope1Expression("TouchesRoom(" + name + ")");
        room->SetOutline({line(x1, y1), line(x2, y1), line(x2, y2), line(x1, y2)});
        return place(room, layer);
    }

    std::shared_ptr<sim::SimHeightRule> AddHeightRule(const std::string& name, const std::string& scope, TCoord maximum)
    {
        auto rule = sim::SimHeightRule::Create();
        rule->SetState_Name(name);
        rule->SetState_Scope1Expression(scope);
        rule->SetState_MaxHeight(maximum);
        // Preferred and maximum height start out equal; a test that needs them apart sets one on
        // the returned rule.
        rule->SetState_PreferredHeight(maximum);
        board->AddPCBObject(rule->Handle());
        return rule;
    }

    // Makes a placed object a member of the group; it stays one object on the board.
    template <class T>
    std::shared_ptr<T> AddTo(const std::shared_ptr<IPCB_Group>& group, std::shared_ptr<T> object)
    {
        // The group receives the same handle the board holds, not a copy. The object is returned
        // so that an adder can be nested in the call, as in AddTo(c, AddTrack(...)).
        group->AddPCBObject(object->Handle());
        return object;
    }

    std::shared_ptr<sim::SimBoard> board;

private:
    // Shared last step of most adders. The layer is set first, so the board never receives an
    // object still on its default layer. The template keeps the simulated type for the caller
    // while the board gets the handle.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> object, TV7_Layer layer)
    {
        object->SetState_V7Layer(layer);
        board->AddPCBObject(object->Handle());
        return object;
    }
};

// The fixture board's origin, for tests that write positions relative to it.
inline constexpr TCoord kOx = PcbBoardFixture::kOriginX;
// For example, kOy + 500000 is 50 mil above the lower edge of the outline.
inline constexpr TCoord kOy = PcbBoardFixture::kOriginY;

}  // namespace testsupport
