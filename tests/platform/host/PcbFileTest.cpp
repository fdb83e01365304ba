/*
 * Checks that simulated boards and footprint libraries survive being turned into text and read
 * back. The tests build an object in memory, write it with `BoardFileText` or `LibraryFileText`,
 * and most then load the text and compare the two with a difference function that returns an empty
 * string for equal input. Many also write the loaded copy again and expect identical text, which
 * catches losses the comparison itself might not see. Builder helpers at the top move values away
 * from their defaults, so a value dropped on the way shows up as a difference. A table of builders
 * drives the first test, and the later ones cover mixed boards, model paths, footprint order,
 * omitted defaults and the documented units.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/PcbCoords.h"
#include "platform/host/sim/SimDiffPairRule.h"
#include "platform/host/sim/SimPcbEquality.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/PcbBoardFixture.h"
#include "support/SyntheticBoard.h"

namespace {

using testsupport::PcbBoardFixture;
using ::testing::StartsWith;

// Passed to the writer as the folder that model file names are made relative to. The document
// itself travels as a string.
const std::filesystem::path kFolder = "/boards";

// The first object of the class on the board, in board order.
template <class T>
std::shared_ptr<T> first(const sim::SimBoard& board)
{
    // The cast also matches classes derived from T. The result is null when the board has none,
    // and the `Change` callbacks use it unchecked, so a row's builder must add an object of the
    // class its change asks for.
    for (const auto& object : board.Objects())
        if (auto found = std::dynamic_pointer_cast<T>(object))
            return found;
    return nullptr;
}

// Every common value away from its default.
template <class T>
std::shared_ptr<T> marked(PcbBoardFixture& f, std::shared_ptr<T> object)
{
    // The net is made on the fixture's board, so an object can be marked before it is added there,
    // as the polygon rows do. The same pointer is returned so that calls can be chained.
    object->SetState_Net(f.board->AddNet("GND"));
    object->SetState_Selected(true);
    object->SetState_IsKeepout(true);
    object->SetState_Moveable(false);
    return object;
}

// The point x, y is where the arc stands at angle a1. For example, centre (1500000, 1000000) with
// radius 500000 and a1 = 0 goes with the point (2000000, 1000000).
TPolySegment arcSegment(TCoord x, TCoord y, TCoord cx, TCoord cy, TCoord radius, double a1, double a2)
{
    return TPolySegment{ePolySegmentArc, x, y, cx, cy, radius, a1, a2};
}

// Direct connection in general with no connection on plane 1, so both the general style and the
// per-plane exception have to be kept. The first four numbers differ from one another, so swapping
// two of them would be noticed.
sim::SimPlaneConnection unusualConnection()
{
    return sim::SimPlaneConnection{ePlaneDirectConnect, {{PlaneLayerValue(1), ePlaneNoConnect}}, 1, 2, 3, 4, 2};
}

std::shared_ptr<sim::SimPad> fullPad(PcbBoardFixture& f, TCoord x, TCoord y, const std::string& name)
{
    auto pad = f.AddPad(x, y, 100, 100, eRounded);
    // `d` starts from the struct's defaults and then goes to the pad as a whole, so the location
    // is filled in again although `AddPad` was already given it. The 100 by 100 size passed there
    // is just a placeholder.
    sim::SimPadData d;
    d.X = x;
    d.Y = y;
    d.Name = name;
    d.Rotation = 45;
    // With a local stack the top, middle and bottom shapes are separate values. All three differ
    // here, so a reader that copied one of them to the others would fail.
    d.LocalStack = true;
    d.Top = sim::SimPadShape{600000, 400000, eRoundedRectangular, 10000, -20000, 50000};
    d.Mid = sim::SimPadShape{500000, 500000, eOctagonal, 0, 0, 0};
    d.Bottom = sim::SimPadShape{700000, 300000, eRectangular, -5000, 0, 0};
    d.HoleSize = 250000;
    d.HoleType = eSlotHole;
    d.HoleWidth = 400000;
    d.HoleRotation = 90;
    d.Plated = false;
    d.SolderMaskExpansion = -10000;
    d.TentBottom = true;
    pad->SetData(d);
    pad->SetPlaneConnection(unusualConnection());
    return pad;
}

// The identifier is built from x, so x = 2000000 gives "Body-2000000", and two bodies made at the
// same x share one identifier. Each call makes its own model, so changing one body's model leaves
// the others alone.
std::shared_ptr<sim::SimComponentBody> fullBody(PcbBoardFixture& f, TCoord x, TCoord y, T3DModelType type)
{
    auto body = f.AddBody(PcbBoardFixture::rectangle(x, y, x + 1000000, y + 500000), 1200000, 20000);
    sim::SimBodyData data;
    data.OverallHeight = 1200000;
    data.StandoffHeight = 20000;
    data.Color = rtl::clNavy;
    data.Opacity = 0.5;
    data.Identifier = "Body-" + std::to_string(x);
    body->SetData(data);
    // The model's path lies under `kFolder`, so writing with that folder shortens it and reading
    // has to restore it.
    body->SetModel(std::make_shared<sim::SimModel>(
        sim::SimModelData{type, "/boards/Models/Block.step", 90, 0, 45, 30000, 1, 2, 3, 4, rtl::clRed}));
    return body;
}

// One row of the round-trip table. `Build` gets a fresh fixture, while `Change` gets the loaded
// copy and runs after the two boards have been found equal.
struct KindCase {
    const char* Name;
    // Adds objects of the kind with every value away from its default.
    std::function<void(PcbBoardFixture&)> Build;
    // Changes one value of the loaded board, which the comparison then finds at `Place`.
    std::function<void(sim::SimBoard&)> Change;
    // Matched as a prefix, so the reported difference may go on with more detail. The index counts
    // within one kind of object, from zero.
    const char* Place;
};

std::vector<KindCase> kindCases()
{
    return {
        {"track",
         [](PcbBoardFixture& f) {
             // `SetData` takes the whole struct, so the geometry is repeated to keep it, and the
             // last value is one that `AddTrack` was not given.
             marked(f, f.AddTrack(1000000, 2000000, 3000000, 2500000, 120000, MidLayerValue(1)))
                 ->SetData(sim::SimTrackData{1000000, 2000000, 3000000, 2500000, 120000, true});
         },
         [](sim::SimBoard& b) { first<sim::SimTrack>(b)->SetState_Width(1); }, "tracks[0]"},
        {"arc",
         [](PcbBoardFixture& f) {
             // The angles 30.5 and 275.25 replace the 0 and 90 given first, so a format that kept
             // whole degrees would fail this row.
             marked(f, f.AddArc(5000000, 5000000, 700000, 0, 90, 80000, BottomLayerValue()))
                 ->SetData(sim::SimArcData{5000000, 5000000, 700000, 80000, 30.5, 275.25, true});
         },
         [](sim::SimBoard& b) { first<sim::SimArc>(b)->SetState_EndAngle(90); }, "arcs[0]"},
        {"blind via with its own plane connection",
         [](PcbBoardFixture& f) {
             // The via runs from the top layer to the first middle layer, not through the whole
             // board, so both ends of its span must be stored.
             const auto via = marked(f, f.AddVia(6000000, 7000000, 500000, 250000, TopLayerValue(), MidLayerValue(1)));
             via->SetData(
                 sim::SimViaData{6000000, 7000000, 500000, 250000, TopLayerValue(), MidLayerValue(1), 25000, true, false});
             via->SetPlaneConnection(unusualConnection());
         },
         [](sim::SimBoard& b) { first<sim::SimVia>(b)->SetPlaneConnection({}); }, "vias[0]"},
        {"pad with a local stack",
         [](PcbBoardFixture& f) { marked(f, fullPad(f, 8000000, 9000000, "A1")); },
         [](sim::SimBoard& b) { first<sim::SimPad>(b)->SetState_Name("B2"); }, "pads[0]"},
        {"turned fill",
         [](PcbBoardFixture& f) { marked(f, f.AddFill(1000000, 1000000, 2000000, 1500000, 30, eV6_KeepOutLayer)); },
         [](sim::SimBoard& b) { first<sim::SimFill>(b)->SetState_Rotation(0); }, "fills[0]"},
        {"TrueType text",
         [](PcbBoardFixture& f) {
             // The letters outside ASCII and the double quotes make the writer encode and escape
             // the string, and the reader undo exactly that.
             sim::SimTextData d{3000000, 4000000, "Ünïcode \"quoted\"", 800000, 90000, 270, true, 3, true,
                                "Consolas", true, true, true, 50000, sim::SimPlainText};
             marked(f, f.AddText(1, 1, "x", 1, 0, eV6_BottomOverlay))->SetData(d);
         },
         [](sim::SimBoard& b) { first<sim::SimText>(b)->SetState_Text("other"); }, "texts[0]"},
        {"region with holes",
         [](PcbBoardFixture& f) {
             // Two holes of equal size at different places, so losing one, merging them or
             // swapping their order changes the result.
             const auto region = marked(f, f.AddRegion(PcbBoardFixture::rectangle(0, 0, 3000000, 2000000),
                                                       {PcbBoardFixture::rectangle(100000, 100000, 200000, 200000),
                                                        PcbBoardFixture::rectangle(300000, 300000, 400000, 400000)},
                                                       BottomLayerValue(), eRegionKind_Cutout));
             // The kind is part of `SimRegionData` as well, so it is given again to keep the
             // cutout set by `AddRegion`.
             region->SetData(sim::SimRegionData{eRegionKind_Cutout, "Slot", 30000});
         },
         [](sim::SimBoard& b) { first<sim::SimRegion>(b)->MainContour()->SetState_PointX(0, 5); }, "regions[0]"},
        {"region whose outline was edited after its shape",
         [](PcbBoardFixture& f) {
             const auto region = f.AddRegion(PcbBoardFixture::rectangle(0, 0, 3000000, 2000000),
                                             {PcbBoardFixture::rectangle(100000, 100000, 200000, 200000)});
             // Moves one outline point, then gives the geometric polygon a second outer contour
             // (`false` means not a hole). The single outline can no longer describe the polygon,
             // so both have to be stored for the region to come back the same.
             region->MainContour()->SetState_PointX(1, 3500000);
             region->GeometricPolygon()->AddContourIsHole(
                 std::make_shared<sim::SimContour>(PcbBoardFixture::rectangle(5000000, 0, 6000000, 100000)), false);
         },
         [](sim::SimBoard& b) {
             // Changes the geometric polygon and leaves the outline alone, so the comparison must
             // look at both. The cast is needed to reach `AddHole` on the simulated class.
             std::static_pointer_cast<sim::SimGeometricPolygon>(first<sim::SimRegion>(b)->GeometricPolygon())
                 ->AddHole(PcbBoardFixture::rectangle(10, 10, 20, 20));
         },
         "regions[0]"},
        {"board region of a flex substack",
         [](PcbBoardFixture& f) {
             auto flex = std::make_shared<sim::SimLayerStack>("Flex", f.board->Stack()->Others());
             flex->SetCopperLayers({{TopLayerValue(), "Top Layer", 7000, std::nullopt}});
             flex->SetFlex(true);
             // One mask is absent and the other is the default one. The two cases must stay
             // distinct, so a missing mask may not be read back as a default mask.
             flex->SetSolderMasks(std::nullopt, sim::DefaultSolderMask(false));
             // The flex stack joins the board's own stack in the master before a region refers to
             // it, so the region's stack can be found again among the substacks.
             f.board->Master()->SetSubstacks({f.board->Stack(), flex});
             f.AddBoardRegion(PcbBoardFixture::rectangle(0, 0, 1000000, 1000000), "FLEX", flex);
         },
         [](sim::SimBoard& b) { first<sim::SimBoardRegion>(b)->SetLayerStack(b.Stack()); }, "boardRegions[0]"},
        {"body with a model",
         [](PcbBoardFixture& f) { marked(f, fullBody(f, 2000000, 2000000, e3DModelType_Generic)); },
         [](sim::SimBoard& b) { first<sim::SimComponentBody>(b)->Model()->SetState(0, 0, 0, 0); }, "bodies[0]"},
        {"hatched polygon poured as tracks and arcs",
         [](PcbBoardFixture& f) {
             const auto polygon = marked(f, sim::SimPolygon::Create());
             polygon->SetData(sim::SimPolygonData{eSignalLayerPolygon, ePolyHatch45, true, true});
             polygon->SetOutline({PcbBoardFixture::line(0, 0), PcbBoardFixture::line(2000000, 0),
                                  arcSegment(2000000, 1000000, 1500000, 1000000, 500000, 0, 90)});
             // The three outline points have indices 0 to 2, so this sets the entry just after
             // them, to a place other than the first point's (0, 0).
             polygon->SetState_Segments(3, PcbBoardFixture::line(1, 2));
             f.board->AddPCBObject(polygon->Handle());
             // `AddTrack` and `AddArc` put the primitives on the board and `AddPiece` then ties
             // them to the polygon. The file has to keep that tie as well as the primitives.
             polygon->AddPiece(f.AddTrack(0, 0, 2000000, 0)->Handle());
             polygon->AddPiece(f.AddArc(1500000, 1000000, 500000, 0, 90)->Handle());
         },
         [](sim::SimBoard& b) { first<sim::SimPolygon>(b)->SetState_PolyHatchStyle(ePolySolid); }, "polygons[0]"},
        {"polygon with its pour settings",
         [](PcbBoardFixture& f) {
             const auto polygon = marked(f, sim::SimPolygon::Create());
             // The area threshold has a fraction, and the row's change sets it to 1000. The
             // difference is just 0.5, so neither the format nor the comparison may round it.
             polygon->SetData(sim::SimPolygonData{eSignalLayerPolygon, ePolyNoHatch, false, false,
                                                  ePolygonPourOver_SameNet, 100000, 1, 2, true, 1000.5, 3000, 5000});
             polygon->SetOutline({PcbBoardFixture::line(0, 0), PcbBoardFixture::line(2000000, 0),
                                  PcbBoardFixture::line(2000000, 2000000)});
             f.board->AddPCBObject(polygon->Handle());
         },
         [](sim::SimBoard& b) { first<sim::SimPolygon>(b)->SetState_IslandAreaThreshold(1000); }, "polygons[0]"},
        {"split plane",
         [](PcbBoardFixture& f) {
             const auto plane = sim::SimSplitPlane::Create();
             plane->SetState_Net(f.board->AddNet("VCC"));
             plane->SetOutline({PcbBoardFixture::line(0, 0), PcbBoardFixture::line(900000, 0),
                                PcbBoardFixture::line(900000, 900000)});
             f.board->AddPCBObject(plane->Handle());
             // The poured piece is a region on the first plane layer that belongs to the split
             // plane. The row's change then cuts the plane's three outline points to one.
             plane->AddPiece(f.AddRegion(PcbBoardFixture::rectangle(0, 0, 900000, 900000), {}, PlaneLayerValue(1))->Handle());
         },
         [](sim::SimBoard& b) { first<sim::SimSplitPlane>(b)->SetState_PointCount(1); }, "splitPlanes[0]"},
        {"dimension with its lines and text",
         [](PcbBoardFixture& f) {
             const auto dimension = sim::SimDimension::Create();
             f.board->AddPCBObject(dimension->Handle());
             // The track is both on the board and a member of the dimension. The row's change
             // finds it through the board's objects, yet the difference is expected under the
             // dimension, not under the board's own tracks.
             dimension->AddMember(f.AddTrack(0, 0, 5000000, 0, 10000, MechanicalLayerValue(1))->Handle());
             dimension->AddMember(f.AddText(2000000, 100000, "500mil", 300000, 0, MechanicalLayerValue(1))->Handle());
         },
         [](sim::SimBoard& b) { first<sim::SimTrack>(b)->SetState_Width(1); }, "dimensions[0].tracks[0]"},
        {"component turned on the bottom side",
         [](PcbBoardFixture& f) {
             // The component's parts cover pads, a body and overlay lines. They are added before
             // the component is turned, so the board is written with the turn already made.
             const auto c = f.AddComponent("U1", "SOIC8", 10000000, 20000000, BottomLayerValue());
             f.AddTo(c, f.AddPad(10300000, 20000000, 600000, 400000, eRectangular, 0, 0, BottomLayerValue(), "1"));
             f.AddTo(c, fullPad(f, 10000000, 20300000, "2"));
             f.AddTo(c, fullBody(f, 9800000, 19800000, e3DModelType_Cylinder));
             f.AddTo(c, f.AddTrack(9800000, 19800000, 10400000, 19800000, 50000, eV6_BottomOverlay));
             c->SetState_Rotation(30);
             // X and Y are read from the component and the rotation of 30 is repeated, because the
             // whole struct is replaced and a value left out would fall back to its default.
             c->SetData(sim::SimComponentData{c->Data().X, c->Data().Y, 30, "SOIC8", "Dual op-amp",
                                              eComponentKind_Mechanical, false, true});
             c->Comment()->SetState_Text("LM358");
             marked(f, c);
         },
         [](sim::SimBoard& b) { first<sim::SimComponent>(b)->Name()->SetState_Text("U9"); },
         "components[0].designator"},
        {"rules and a room",
         [](PcbBoardFixture& f) {
             // The room counts as a rule and is added first, so it is `rules[0]` and the height
             // rule after it is `rules[1]`, the place this row expects.
             const auto room = f.AddRoom("RoomA", 1000000, 1000000, 4000000, 3000000, BottomLayerValue());
             room->SetState_Kind(eConfineOut);
             room->SetData(sim::SimRuleData{"RoomA", "a note", "InComponentClass('A')", "All",
                                            eNetScope_DifferentNetsOnly, eRuleLayerKind_AdjacentLayer});
             // The three heights are different, with 100000 as minimum, 2000000 as preferred and
             // 3000000 passed at creation, so mixing up two of them would show.
             const auto height = f.AddHeightRule("Tall", "InRoom('RoomA')", 3000000);
             height->SetState_MinHeight(100000);
             height->SetState_PreferredHeight(2000000);
             const auto clearance = sim::SimClearanceRule::Create();
             clearance->SetState_Name("Clearance");
             clearance->SetState_Gap(100000);
             f.board->AddPCBObject(clearance->Handle());
             const auto pairs = sim::SimDiffPairRule::Create();
             pairs->SetState_Name("Pairs");
             pairs->SetState_PreferredGap(TopLayerValue(), 65000);
             f.board->AddPCBObject(pairs->Handle());
             // A plain rule known by its kind number alone, unlike the typed rules above. It must
             // come back too, although it has no values of a typed class.
             f.board->AddPCBObject(sim::SimRule::Create(static_cast<TRuleKind>(7))->Handle());
         },
         [](sim::SimBoard& b) { first<sim::SimHeightRule>(b)->SetState_MinHeight(0); }, "rules[1]"},
        {"board settings",
         [](PcbBoardFixture& f) {
             f.board->SetCursor(2000000, 3000000);
             f.board->SetDisplayUnit(eMetric);
             // Colours are set for two layers and the row's change touches a third, so the
             // comparison has to cover layers the builder left alone as well.
             f.board->SetLayerColor(eV6_Mechanical13, rtl::clAqua);
             f.board->SetLayerColor(eV6_TopOverlay, 0x123456);
             f.board->SetState_LayerIsDisplayed(MechanicalLayerValue(13), false);
             f.board->SetState_LayerIsDisplayed(eV6_BottomPaste, false);
             f.board->SetViewConfiguration("Default 3D", "RECORD=BOARD|CFG3D.SHOWBOARDCORE=TRUE");
             f.board->SetViewConfigIs3D(true);
             f.board->Stack()->Others()->Layer(eV6_TopOverlay)->SetState_LayerName("Silk Top");
             f.board->Stack()->Others()->Mechanical(20)->SetEnabled(true);
             f.board->Stack()->SetSolderMasks(sim::SimDielectricData{"Mask", eSurfaceMaterial, "Resist", 4000, 3.5},
                                              std::nullopt);
             // No object uses this net, so the writer must take nets from the board and cannot
             // gather them from the objects.
             f.board->AddNet("SPARE");
             // The arc starts at 270 and ends at 90, passing through 0, which makes a half circle
             // from (9000000, 5000000) to (9000000, 7000000). The angles must be kept in this
             // order, as sorting them would describe the other half.
             f.board->Outline()->SetOutline({PcbBoardFixture::line(1000000, 1000000), PcbBoardFixture::line(9000000, 1000000),
                                             arcSegment(9000000, 5000000, 9000000, 6000000, 1000000, 270, 90)});
             f.board->Outline()->SetState_TrackSize(20000);
             f.board->Outline()->SetSolderMaskExpansion(40000);
         },
         [](sim::SimBoard& b) { b.SetLayerColor(eV6_TopLayer, rtl::clWhite); }, "colors"},
    };
}

TEST(PcbFile, EveryKindOfObjectReadsBackAsItWasWritten)
{
    for (const KindCase& row : kindCases()) {
        // A new fixture for each row keeps earlier objects off the board, so the indices in
        // `Place` start from zero every time.
        PcbBoardFixture f;
        row.Build(f);
        const std::string text = sim::BoardFileText(*f.board, kFolder);
        const auto loaded = sim::BoardFromText(text, kFolder / "Board.PcbDoc");
        // The text is printed on failure, so a lost value can be looked for in the output itself
        // to tell a writing fault from a reading one.
        EXPECT_EQ(sim::BoardDifference(*f.board, *loaded), "") << row.Name << "\n" << text;
        EXPECT_EQ(sim::BoardFileText(*loaded, kFolder), text) << row.Name;
        // The comparison sees a change of any one value.
        row.Change(*loaded);
        // Guards the equality check above: a comparison that overlooked this value would return an
        // empty string and fail here. It comes last because the loaded board is no longer equal
        // afterwards.
        EXPECT_THAT(sim::BoardDifference(*f.board, *loaded), StartsWith(row.Place)) << row.Name;
    }
}

TEST(PcbFile, MixedBoardsReadBackEqualAndWriteTheSameBytes)
{
    // Fixed seeds keep a failure repeatable, and the seed is printed to say which board it was.
    // The count is compared first, as it tells missing objects apart from changed ones.
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        const testsupport::SyntheticBoard s(1500, seed);
        const std::string text = sim::BoardFileText(*s.board, kFolder);
        const auto loaded = sim::BoardFromText(text, kFolder / "Board.PcbDoc");
        EXPECT_EQ(loaded->ObjectCount(), s.board->ObjectCount()) << seed;
        EXPECT_EQ(sim::BoardDifference(*s.board, *loaded), "") << seed;
        EXPECT_EQ(sim::BoardFileText(*loaded, kFolder), text) << seed;
    }
}

TEST(PcbFile, ModelFilesInTheDocumentsFolderAreNamedRelativeToIt)
{
    PcbBoardFixture f;
    fullBody(f, 0, 0, e3DModelType_Generic);
    // The second body swaps its model for one with a Windows path, so one board holds a name
    // inside the folder and a name that cannot be made relative to it.
    fullBody(f, 0, 0, e3DModelType_Generic)
        ->SetModel(std::make_shared<sim::SimModel>(sim::SimModelData{e3DModelType_Generic, "C:\\Models\\Part.step"}));
    const std::string text = sim::BoardFileText(*f.board, kFolder);
    // "/boards/Models/Block.step" without the folder "/boards" leaves "Models/Block.step", with no
    // leading slash.
    EXPECT_NE(text.find("\"file\": \"Models/Block.step\""), std::string::npos);
    // Read from another folder, the model is the one beside the document there; a stored Windows path
    // stays as it is.
    const auto moved = sim::BoardFromText(text, "/elsewhere/Board.PcbDoc");
    const auto bodies = moved->Objects();
    EXPECT_EQ(first<sim::SimComponentBody>(*moved)->Model()->GetFileName(), "/elsewhere/Models/Block.step");
    // The board holds just the two bodies, in the order they were added, so the last object is the
    // second body and the unchecked cast is valid.
    EXPECT_EQ(std::static_pointer_cast<sim::SimComponentBody>(bodies.back())->Model()->GetFileName(),
              "C:\\Models\\Part.step");
    // Outside the folder a name stays as it is.
    EXPECT_NE(sim::BoardFileText(*f.board, "/other").find("\"file\": \"/boards/Models/Block.step\""), std::string::npos);
}

TEST(PcbFile, ALibraryKeepsItsFootprintsInOrderAndTheFirstIsCurrent)
{
    auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("/boards/Parts.PcbLib"));
    PcbBoardFixture f;
    // The footprints' primitives are made on the fixture's board and taken off it.
    const auto offBoard = [&](const std::shared_ptr<IPCB_Primitive>& primitive) {
        // Taken off the board first, so that the primitive ends up in the footprint alone. The
        // shared pointer keeps it alive between the two owners.
        f.board->RemovePCBObject(primitive);
        return primitive;
    };
    // "SOIC8" comes before "DIP8", which is not alphabetical, so a writer or reader that sorted
    // footprints by name would fail. Both share the same location, so they can be told apart by
    // pattern but not by place.
    for (const auto& [pattern, x] : {std::pair{"SOIC8", 500000000}, std::pair{"DIP8", 500000000}}) {
        const auto footprint = sim::SimLibComponent::Create();
        footprint->SetData(sim::SimLibComponentData{pattern, x, x});
        footprint->AddPCBObject(offBoard(fullPad(f, x + 100000, x, "1")->Handle()));
        footprint->AddPCBObject(offBoard(fullBody(f, x, x, e3DModelType_Extruded)->Handle()));
        footprint->AddPCBObject(offBoard(f.AddTrack(x, x, x + 500000, x, 10000, eV6_TopOverlay)->Handle()));
        library->RegisterComponent(footprint);
    }
    const std::string text = sim::LibraryFileText(*library, kFolder);
    const auto loaded = sim::LibraryFromText(text, kFolder / "Parts.PcbLib");
    EXPECT_EQ(sim::LibraryDifference(*library, *loaded), "");
    EXPECT_EQ(sim::LibraryFileText(*loaded, kFolder), text);
    ASSERT_EQ(loaded->Footprints().size(), 2u);
    // No footprint was chosen in the text's source here, so the loaded library is expected to make
    // the first one current by itself.
    EXPECT_EQ(loaded->CurrentComponent(), loaded->Footprints()[0]);
    // The library board shows the current footprint's primitives only.
    const auto padOf = [](const sim::SimLibComponent& footprint) {
        for (const auto& member : footprint.Members())
            if (auto pad = std::dynamic_pointer_cast<sim::SimPad>(member))
                return pad;
        // An explicitly typed empty pointer, because the lambda's return type is deduced and
        // `nullptr` would not match the type of the other return.
        return std::shared_ptr<sim::SimPad>();
    };
    EXPECT_EQ(padOf(*loaded->Footprints()[0])->Board(), loaded->LibraryBoard());
    // The second footprint is not current, so its pad belongs to no board even though the
    // footprint holds it.
    EXPECT_EQ(padOf(*loaded->Footprints()[1])->Board(), nullptr);

    // Changes a pad that is not on the library board, so the comparison must go through every
    // footprint's members and not just through what the board shows.
    padOf(*loaded->Footprints()[1])->SetState_XLocation(1);
    EXPECT_THAT(sim::LibraryDifference(*library, *loaded), StartsWith("footprints[1].pads[0]"));
}

// The stack-up style and the master stack's name are written when they are not a new board's and read
// back; a file without them (as older files are) reads a new board's.
TEST(PcbFile, TheStackUpStyleAndTheMasterStacksNameReadBack)
{
    PcbBoardFixture plain;
    const std::string plainText = sim::BoardFileText(*plain.board, kFolder);
    // A new board's style and master name are left out of the text, so reading this text also
    // stands for reading a file that lacks those keys.
    EXPECT_EQ(plainText.find("\"style\""), std::string::npos);
    EXPECT_EQ(plainText.find("\"masterStack\""), std::string::npos);
    const auto old = sim::BoardFromText(plainText, kFolder / "Board.PcbDoc");
    EXPECT_EQ(old->Stack()->GetState_LayerStackStyle(), eLayerStack_Pairs);
    EXPECT_EQ(old->MasterLayerStack()->GetState_Name(), "Master Stack");

    // `eLayerStack_Pairs` is not in the list because it is the new board's style, covered by the
    // plain board above.
    for (const TLayerStackStyle style : {eLayerStacks_InsidePairs, eLayerStackBuildup, eLayerStackCustom}) {
        SCOPED_TRACE(style);
        PcbBoardFixture f;
        f.board->Stack()->SetLayerStackStyle(style);
        f.board->Master()->SetName("Rigid Master");
        const std::string text = sim::BoardFileText(*f.board, kFolder);
        // The failure message is cut to the first 400 characters to keep it readable.
        EXPECT_NE(text.find("\"masterStack\": \"Rigid Master\""), std::string::npos) << text.substr(0, 400);
        const auto loaded = sim::BoardFromText(text, kFolder / "Board.PcbDoc");
        EXPECT_EQ(loaded->Stack()->GetState_LayerStackStyle(), style);
        EXPECT_EQ(loaded->MasterLayerStack()->GetState_Name(), "Rigid Master");
        EXPECT_EQ(sim::BoardDifference(*f.board, *loaded), "");
        EXPECT_EQ(sim::BoardFileText(*loaded, kFolder), text);
        // Changed after the equality checks, to show that the comparison covers the master stack's
        // name and names it as the place.
        loaded->Master()->SetName("Other");
        EXPECT_THAT(sim::BoardDifference(*f.board, *loaded), StartsWith("masterStack"));
    }
}

// The units the board-format page states are the ones the host converts with: a board written from the
// page's numbers has the sizes it was meant to have.
TEST(PcbFile, ThePagesUnitsAreTheHosts)
{
    // The page is found from the test data folder, two levels up and then into `docs`. A missing
    // page stops the test at the next line instead of passing unnoticed.
    std::ifstream page(std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." / "docs" / "board-format.md");
    ASSERT_TRUE(page);
    std::stringstream whole;
    whole << page.rdbuf();
    // Each run of white space becomes one space, so the phrase still matches when the page wraps
    // it over two lines.
    const std::string text = std::regex_replace(whole.str(), std::regex("\\s+"), " ");
    std::smatch units;
    // The matches point into `text`, which therefore has to outlive `units`. The first group is
    // the number for the mil and the second the one for the millimetre.
    ASSERT_TRUE(std::regex_search(text, units, std::regex(R"(([0-9.]+) to the mil \(([0-9.]+) to the millimetre\))")));
    EXPECT_DOUBLE_EQ(CoordToMils(std::stod(units[1].str())), 1.0);
    // A millimetre is 1 / 0.0254, about 39.3701 mils, a decimal that does not end. The page's
    // number for it can therefore be a rounded one, hence the tolerance, while the number for the
    // mil is held to double precision.
    EXPECT_NEAR(CoordToMMs(std::stod(units[2].str())), 1.0, 1e-5);
}

}  // namespace
