/*
 * Checks how components of an assembly are placed on a board and how their part data travels in
 * attributes. Built makes a transform from side, orientation, position and angle, and
 * GetComponentPlacementData turns a component's transform and box back into placement values, so
 * the two are tested against each other. Attributes written from a placement record are read,
 * updated, found by component and, after a save and reopen, turned into a complete placement list.
 * Error cases use injected faults and compare the text of the message boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SwDocumentFixture.h"
#include "rtl/Paths.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwPlacedParts.h"

namespace {

constexpr double kThickness = 0.0016;

double Turned(double degrees)
{
    // Brings an angle from -360 upwards into the range 0 to 360: -90 gives 270. A tiny negative
    // such as -1e-12 would come out just under 360, so values that close are taken as 0.
    const double value = std::fmod(degrees + 360.0, 360.0);
    return value > 360 - 1e-9 ? 0 : value;
}

class SwPlacedParts : public SwDocumentFixture {
protected:
    // A component part whose body lies between z low and z high (metres) of its own origin.
    void Part(const std::string& file, double low, double high)
    {
        auto part = app->INewPart();
        test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
        test_support::DrawRectangle(part, -0.002, -0.001, 0.002, 0.001);
        test_support::ExtrudeOptions o;
        // A body above the origin starts at the plane and so needs low to be 0. A body below it is
        // extruded downwards from high: with low -0.003 and high -0.0006 it starts 0.6 mm under
        // the plane and is 2.4 mm deep.
        o.Depth = high - low;
        if (high <= 0) {
            o.Reverse = true;
            o.StartOffset = -high;
            o.FlipStartOffset = true;
        }
        test_support::Extrude(part, o);
        SaveAs(part, file);
    }
    std::shared_ptr<IComponent2> Place(const std::shared_ptr<IModelDoc2>& assembly, const std::string& file,
                                       const std::vector<double>& transform)
    {
        auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File(file), "", 0, 0, 0);
        EXPECT_TRUE(component) << file;
        // An empty transform keeps the position that AddComponent4 gave. A null component has
        // already been recorded as a failure, but the test runs on, hence the check.
        if (component && !transform.empty()) {
            EXPECT_TRUE(component->SetTransform2(app->GetMathUtility()->CreateTransform(transform)));
        }
        return component;
    }
    std::vector<double> Built(bool top, bool front, double x, double y, double angle, double z = 0)
    {
        std::vector<double> transform;
        // BuildComponentTransform takes z before the angle, while Built has z last so that it can
        // be left out.
        BuildComponentTransform(app, top, front, x, y, z, angle, kThickness, transform);
        return transform;
    }
    std::shared_ptr<IAttribute> Attribute(const std::shared_ptr<IModelDoc2>& assembly,
                                          const std::shared_ptr<IComponent2>& component, const std::string& name,
                                          const std::string& element)
    {
        std::string message;
        std::shared_ptr<IAttribute> attribute;
        CreateAttributeInstance(definition, assembly, component, name, element, message, attribute);
        EXPECT_TRUE(attribute) << message;
        return attribute;
    }

    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
};

// Rotation rows of a turn by the angle about the board normal (top side).
std::vector<double> Turn(double degrees, bool front)
{
    // In front orientation the turn is about Z and the translation is (x, y, vertical). In top
    // orientation it is about Y and the translation is (x, vertical, -y). Both therefore stand for
    // the same placement: x 0.01, y 0.02, vertical 0.003.
    const double a = degrees * 3.14159265358979323846 / 180;
    const double c = std::cos(a), s = std::sin(a);
    if (front)
        return {c, s, 0, -s, c, 0, 0, 0, 1, 0.01, 0.02, 0.003, 1, 0, 0, 0};
    return {c, 0, -s, 0, 1, 0, s, 0, c, 0.01, 0.003, -0.02, 1, 0, 0, 0};
}

}  // namespace

TEST(SwComponentTransform, DecodesRealRotationsAndQuadrantsInBothOrientations)
{
    for (bool front : {true, false}) {
        for (double angle : {0.0, 15.0, 30.0, 37.0, 45.0, 60.0, 90.0, 120.0, 180.0, 210.0, 270.0, 300.0, 345.0}) {
            // The starting values differ from the expected ones, -1 for the angle and false for
            // the side, so results left unwritten are caught.
            double x = 0, planarY = 0, vertical = 0, decoded = -1;
            bool top = false;
            DecodeComponentTransform(Turn(angle, front), front, x, planarY, vertical, decoded, top);
            // A turn of 30 degrees reads 30, not the quadrant whose cosine lies within 0.2.
            EXPECT_NEAR(decoded, angle, 1e-9) << angle << " front " << front;
            EXPECT_TRUE(top);
            EXPECT_DOUBLE_EQ(x, 0.01);
            EXPECT_DOUBLE_EQ(planarY, 0.02);
            EXPECT_DOUBLE_EQ(vertical, 0.003);
        }
    }
    // No case holds: the angle stays as the caller set it.
    double x = 0, planarY = 0, vertical = 0, angle = 123;
    bool top = false;
    // The first row begins with 0.5 but has no matching sine, so this is not a rotation by any
    // angle.
    DecodeComponentTransform({0.5, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, true, x, planarY, vertical, angle, top);
    EXPECT_EQ(angle, 123);
}

TEST_F(SwPlacedParts, BuiltTransformsReadBackAsTheirPlacementOnBothSidesInBothOrientations)
{
    Part("R0603.SLDPRT", 0, 0.001);
    auto assembly = app->INewAssembly();
    auto component = Place(assembly, "R0603.SLDPRT", {});
    for (bool front : {true, false}) {
        for (bool top : {true, false}) {
            for (int r = 0; r < 360; r += 15) {
                // The bottom side takes 180 - r as the angle: r = 30 is built with 150 and must
                // read back as 30.
                const auto transform = Built(top, front, 0.03, -0.02, top ? r : 180 - r);
                ASSERT_TRUE(component->SetTransform2(app->GetMathUtility()->CreateTransform(transform)));
                double x = 0, y = 0, vertical = 0, rotation = -1, height = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                bool readTop = !top;
                GetComponentPlacementData(component, front, x, kThickness, y, vertical, rotation, height, x1, y1, x2,
                                          y2, readTop);
                const std::string where = std::to_string(r) + (top ? " top" : " bottom") + (front ? " front" : " top-o");
                EXPECT_NEAR(x, 0.03, 1e-12) << where;
                EXPECT_NEAR(y, -0.02, 1e-12) << where;
                EXPECT_EQ(readTop, top) << where;
                // The rotation may come back as a full turn or with a small rounding error, which
                // Turned brings into the range of r.
                EXPECT_NEAR(Turned(rotation), r, 1e-9) << where;
                // The transforms are built with z 0, so a top part rests at 0 and a bottom part at
                // -0.0016, the underside of the board.
                EXPECT_NEAR(vertical, top ? 0 : -kThickness, 1e-12) << where;
            }
        }
    }
}

TEST_F(SwPlacedParts, BottomSideAtTheOriginTurnsThePartUpsideDownBelowTheBoard)
{
    // An angle of 0 on the bottom is a half turn about the Y axis: X and Z change sign, Y stays.
    const auto t = Built(false, true, 0, 0, 0);
    ASSERT_EQ(t.size(), 16u);
    const std::vector<double> expected = {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, -kThickness, 1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(t[i], expected[i], 1e-15) << i;
    // Top orientation: the board normal +Y turns to -Y, translation (x, -(T + z), -y).
    const auto o = Built(false, false, 0.01, 0.02, 0, 0.001);
    // The vertical position checked below is -(0.0016 + 0.001) = -0.0026: z counts away from the
    // board on the bottom side too.
    EXPECT_NEAR(o[4], -1, 1e-15);
    EXPECT_NEAR(o[9], 0.01, 1e-15);
    EXPECT_NEAR(o[10], -(kThickness + 0.001), 1e-15);
    EXPECT_NEAR(o[11], -0.02, 1e-15);
    // Filled beforehand to show that without an application the output is emptied and not left as
    // it was.
    std::vector<double> none{1};
    BuildComponentTransform(nullptr, true, true, 0, 0, 0, 0, kThickness, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SwPlacedParts, BottomRotationsAndHeights)
{
    Part("Below.SLDPRT", -0.003, -0.0006);
    Part("R0603.SLDPRT", 0, 0.001);
    auto assembly = app->INewAssembly();
    struct Case {
        std::string Name;
        std::string File;
        std::vector<double> Transform;
        double Rotation;
        bool Top;
        double Height;
    };
    // The heights follow from the box. Below.SLDPRT spans -0.003 to -0.0006; moved by -0.001 it
    // spans -0.004 to -0.0016, and 0.004 - 0.0016 gives 0.0024. Moved up by 0.004 it spans 0.001
    // to 0.0034, and its upper end is the height. The side depends on how the part is turned: in
    // the third case it hangs below the board and still counts as top.
    const std::vector<Case> cases = {
        // Decoded 0 on the bottom is 360, which becomes 0; the part hangs below the board.
        {"bottom 0", "R0603.SLDPRT", {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, -kThickness, 1, 0, 0, 0}, 0, false, 0.001},
        {"bottom 90", "R0603.SLDPRT", {0, -1, 0, -1, 0, 0, 0, 0, -1, 0, 0, -kThickness, 1, 0, 0, 0}, 270, false, 0.001},
        // Below the board plane: the deeper end of the box, less the board.
        {"below the board", "Below.SLDPRT", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -0.001, 1, 0, 0, 0}, 0, true, 0.0024},
        {"above the board", "Below.SLDPRT", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0.004, 1, 0, 0, 0}, 0, true, 0.0034},
    };
    for (const Case& c : cases) {
        auto component = Place(assembly, c.File, c.Transform);
        double x = 0, y = 0, vertical = 0, rotation = -1, height = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool top = !c.Top;
        GetComponentPlacementData(component, true, x, kThickness, y, vertical, rotation, height, x1, y1, x2, y2, top);
        EXPECT_EQ(rotation, c.Rotation) << c.Name;
        EXPECT_EQ(top, c.Top) << c.Name;
        EXPECT_NEAR(height, c.Height, 1e-12) << c.Name;
    }

    // A box that cannot be read: heights from 0.00001, corners as they were.
    auto component = Place(assembly, "Below.SLDPRT", cases[3].Transform);
    sw.Runtime().Faults().Set("IComponent2.GetBox", sim::SwFault::Raise);
    // The corners go in with the larger values first and come out in ascending order, 1, 2 and 5,
    // 6, even though no box was read.
    double x = 0, y = 0, vertical = 0, rotation = 0, height = 0, x1 = 5, y1 = 6, x2 = 1, y2 = 2;
    bool top = true;
    GetComponentPlacementData(component, true, x, kThickness, y, vertical, rotation, height, x1, y1, x2, y2, top);
    EXPECT_EQ(height, 0.00001);
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({1, 2, 5, 6}));
}

TEST_F(SwPlacedParts, PartAttributesAreWrittenReadAndFoundByComponent)
{
    Part("R0603.SLDPRT", 0, 0.001);
    auto assembly = app->INewAssembly();
    auto r1 = Place(assembly, "R0603.SLDPRT", {});
    auto board = Place(assembly, "R0603.SLDPRT", {});

    TSwPartPlacementObject placement("R1", "0603", "RC0603-10K", 0, 0, 0, true);
    placement.fFootprint = "RES0603";
    // The record must carry its component before the call, as that is what the attribute is
    // attached to.
    placement.fSwComp = r1;
    ASSERT_TRUE(AddPartAttributeToComponent(assembly, definition, placement)) << placement.fBoardRegion;
    // The attribute name is the designator and the package joined by an underscore.
    EXPECT_EQ(placement.FAttributeName, "R1_0603");
    // A second attribute on the same component: lookups by the component's name take the first.
    TSwPartPlacementObject second("R9", "0603", "", 0, 0, 0, true);
    second.fSwComp = r1;
    ASSERT_TRUE(AddPartAttributeToComponent(assembly, definition, second));
    std::string element, designator, footprint, package, number, type;
    std::shared_ptr<IAttribute> attribute;
    GetPartDataAttributeOfComponent(definition, assembly, r1, element, designator, footprint, package, number, type,
                                    attribute);
    EXPECT_EQ(attribute, placement.fAttribute);
    EXPECT_EQ(element + "|" + designator + "|" + footprint + "|" + package + "|" + number + "|" + type,
              "PcbPart|R1|RES0603|0603|RC0603-10K|Electrical");
    FindComponentPartAttribute(assembly, r1, definition, attribute);
    EXPECT_EQ(attribute, placement.fAttribute);
    // The variable still points to R1's attribute from the call before, so the null also proves
    // that the output is cleared.
    GetComponentPcbPartAttribute(definition, assembly, board, attribute);
    EXPECT_FALSE(attribute);

    // The same name again fails with the reason in the record.
    TSwPartPlacementObject again("R1", "0603", "", 0, 0, 0, true);
    again.fSwComp = board;
    // Attribute names are shared across the assembly: R1_0603 is refused on board because r1
    // already has it. The reason comes back in fBoardRegion.
    EXPECT_FALSE(AddPartAttributeToComponent(assembly, definition, again));
    EXPECT_NE(again.fBoardRegion.find(r1->Name2() + " has this attribute assigned"), std::string::npos);

    // The board outline part's element name is kept; an unset one becomes "PcbPart".
    TSwPartPlacementObject outline("PCB", "", "", 0, 0, 0, true);
    outline.fAttribute = Attribute(assembly, board, "Outline_Attr", kSwBoardOutlinePartElement);
    EXPECT_TRUE(WritePlacementToAttribute(outline));
    std::string value;
    GetAttributeParamValue(outline.fAttribute, kSwElementNameParam, value);
    EXPECT_EQ(value, "BoardOutlinePart");
    // Created straight from the definition, this attribute still has the default element name,
    // which is the text SwElementName.
    outline.fAttribute = definition->CreateInstance5(assembly, board, "Unset_Attr", kSwAttributeInstanceOptions,
                                                     kSwAttributeConfigurationOption);
    GetAttributeParamValue(outline.fAttribute, kSwElementNameParam, value);
    ASSERT_EQ(value, "SwElementName");
    EXPECT_TRUE(WritePlacementToAttribute(outline));
    GetAttributeParamValue(outline.fAttribute, kSwElementNameParam, value);
    EXPECT_EQ(value, "PcbPart");
    outline.fAttribute = nullptr;
    EXPECT_FALSE(WritePlacementToAttribute(outline));

    // FComment is what gets written as the part number.
    placement.FComment = "RC0603-22K";
    EXPECT_TRUE(UpdatePartAttributeValues(assembly, definition, placement));
    rtl::TStringList lines;
    GetPartDataLines(definition, assembly, lines);
    // One line per attribute, in order of creation. r1 has two, R1 and R9, and board has two that
    // were both written from the outline record; the refused attempt left no line.
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{r1->Name2() + "=R1,0603,RC0603-22K,Electrical",
                                                         r1->Name2() + "=R9,0603,,Electrical",
                                                         board->Name2() + "=PCB,,,Electrical",
                                                         board->Name2() + "=PCB,,,Electrical"}));
}

TEST_F(SwPlacedParts, LoadPlaceListFromAReopenedAssembly)
{
    Part("R0603.SLDPRT", 0, 0.001);
    auto assembly = app->INewAssembly();
    struct Placed {
        std::string Des;
        bool Top;
        double X, Y, Rotation;
    };
    const std::vector<Placed> placed = {{"R1", true, 0.01, 0.02, 45}, {"R2", false, 0.03, 0.01, 90},
                                        {"R3", true, 0.005, 0.005, 30}};
    for (const Placed& p : placed) {
        TSwPartPlacementObject placement(p.Des, "0603", "RC0603", 0, 0, 0, p.Top);
        placement.fSwComp = Place(assembly, "R0603.SLDPRT", Built(p.Top, true, p.X, p.Y, p.Top ? p.Rotation : 180 - p.Rotation));
        ASSERT_TRUE(AddPartAttributeToComponent(assembly, definition, placement));
    }
    // From here on the data comes from the saved file, not from the records used for writing.
    auto reopened = Reopen(assembly, "Board.SLDASM");
    ASSERT_TRUE(reopened);

    TSwPartPlacementObjectList list;
    LoadPlaceListFromPartAttributes(reopened, definition, true, kThickness, list);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto record = list.SwRecord(i);
        // Records come in the order in which the attributes were created, so they line up with
        // placed by index.
        const Placed& p = placed[static_cast<std::size_t>(i)];
        EXPECT_EQ(record->Des(), p.Des);
        EXPECT_EQ(record->FAttributeName, p.Des + "_0603");
        EXPECT_NEAR(record->FX, p.X, 1e-12) << p.Des;
        EXPECT_NEAR(record->FY, p.Y, 1e-12) << p.Des;
        EXPECT_NEAR(record->FRotation, p.Rotation, 1e-9) << p.Des;
        EXPECT_EQ(record->FTop, p.Top) << p.Des;
        // R2 reaches from -0.0016 down to -0.0026; less the board that is 0.001, the same as on
        // top.
        EXPECT_NEAR(record->FHeight, p.Top ? 0.001 : 0.0026 - kThickness, 1e-12) << p.Des;
        EXPECT_EQ(record->FPartName + record->FPartExt, "R0603.SLDPRT");
        EXPECT_EQ(record->FPartFolder, rtl::ExtractFileDir(File("R0603.SLDPRT")));
        EXPECT_EQ(record->FPartConfig, "Default");
        EXPECT_EQ(record->FDisplayName, record->fSwComp->Name2());
        EXPECT_EQ(record->fUniqueId, "Electrical");
        ASSERT_TRUE(record->FOutlineList);
        EXPECT_EQ(record->FOutlineList->Count(), 4);
        EXPECT_NEAR(record->FOutlineList->fBodyHeight, record->FHeight, 1e-15);
    }
    // The outline is the box about the part's own origin, turned back by the rotation.
    const auto& r1 = *list.SwRecord(1);
    // The start values lie far beyond the part on the opposite side, so the first edge replaces
    // them. Record 1 is R2, turned by 90 degrees: without turning back, the outline would be 2 mm
    // by 4 mm instead of 4 mm by 2 mm.
    double x1 = 1, y1 = 1, x2 = -1, y2 = -1;
    for (int i = 0; i < r1.FOutlineList->Count(); ++i) {
        const auto& e = (*r1.FOutlineList)[i];
        x1 = std::min({x1, e->FX1, e->FX2});
        x2 = std::max({x2, e->FX1, e->FX2});
        y1 = std::min({y1, e->FY1, e->FY2});
        y2 = std::max({y2, e->FY1, e->FY2});
    }
    EXPECT_NEAR(x1, -0.002, 1e-12);
    EXPECT_NEAR(x2, 0.002, 1e-12);
    EXPECT_NEAR(y1, -0.001, 1e-12);
    EXPECT_NEAR(y2, 0.001, 1e-12);

    std::vector<std::shared_ptr<IComponent2>> components;
    GetPcbPartComponents(reopened, definition, components);
    EXPECT_EQ(components.size(), 3u);

    // An attribute whose component cannot be read is reported and left out; the loop goes on.
    sw.Runtime().Faults().Set("IAttribute.GetEntity:R2_0603", sim::SwFault::Raise);
    TSwPartPlacementObjectList partial;
    LoadPlaceListFromPartAttributes(reopened, definition, true, kThickness, partial);
    ASSERT_EQ(partial.Count(), 2);
    EXPECT_EQ(partial.SwRecord(1)->Des(), "R3");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Exception getting component from attribute : R2_0603"}));
    // Without an assembly the list is left as it is, with the two records from before.
    LoadPlaceListFromPartAttributes(nullptr, definition, true, kThickness, partial);
    EXPECT_EQ(partial.Count(), 2);
}

TEST_F(SwPlacedParts, BoardOutlinePartAttributeErrorBoxes)
{
    Part("Board.SLDPRT", -kThickness, 0);
    auto assembly = app->INewAssembly();
    auto board = Place(assembly, "Board.SLDPRT", {});
    ASSERT_TRUE(AssignBoardOutlinePartAttribute(assembly, definition, board));
    std::string element, designator, footprint, package, number, type;
    std::shared_ptr<IAttribute> attribute;
    GetOwnAttributeByName(assembly, kSwBoardOutlinePartAttribute, attribute);
    ASSERT_TRUE(attribute);
    std::string type2, name;
    ReadPartDataAttribute(attribute, element, designator, footprint, package, number, type, type2, name);
    // The element name and the designator PCB are filled in; the other four fields hold
    // NotAssigned.
    EXPECT_EQ(element + "|" + designator + "|" + footprint + "|" + package + "|" + number + "|" + type,
              "BoardOutlinePart|PCB|NotAssigned|NotAssigned|NotAssigned|NotAssigned");

    const std::string text = "Failed to assign attribute to Board Outline Part : " + board->Name2();
    const std::string used =
        "Attribute name is used in the Feature manager: SwBoardOutlinePartAttribute (may not be unique)";
    // The same component again: the attribute's name is fixed, so the second call runs into the
    // first attribute. The box names the component, the reason and the feature that holds the
    // name.
    EXPECT_FALSE(AssignBoardOutlinePartAttribute(assembly, definition, board));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], text + "\n\r" + used + "\n\rFeature Info: \n\rSwBoardOutlinePartAttribute | Attribute | "
                                                 "\n\rThis feature is selected - use the delete key to delete it");

    // Empties the recorded boxes so that the next count starts from zero.
    responder.ClearRequests();
    sw.Runtime().Faults().Set("IAttributeDef.CreateInstance5", sim::SwFault::Refuse);
    auto other = Place(assembly, "Board.SLDPRT", {});
    EXPECT_FALSE(AssignBoardOutlinePartAttribute(assembly, definition, other));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Failed to assign attribute to Board Outline Part : " + other->Name2() + "\n\r", 0), 0u)
        << Boxes()[0];
}

TEST_F(SwPlacedParts, AddFromPlaceListExtCopiesEachRecordInOrder)
{
    TIdfPartPlacementObjectList source;
    source.Add(std::make_shared<TIdfPartPlacementObject>("U1", "SOIC8", "LM358", 0.01, 0.02, 90, true));
    source.Add(std::make_shared<TIdfPartPlacementObject>("C1", "0402", "100n", 0.03, 0.04, 180, false));
    TSwPartPlacementObjectList list;
    list.AddFromPlaceListExt(source);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SwRecord(0)->Des(), "U1");
    EXPECT_EQ(list.SwRecord(1)->FPackageName, "0402");
    EXPECT_EQ(list.SwRecord(1)->FRotation, 180);
    EXPECT_FALSE(list.SwRecord(1)->FTop);
    // The copies carry the placement data but no component.
    EXPECT_FALSE(list.SwRecord(0)->fSwComp);
}
