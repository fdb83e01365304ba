/*
 * Checks how a component's 16-number transform is built, combined and read back as board position,
 * rotation, side, height and footprint, and how these become a report in the units of the
 * component's document. Small block parts of known size are placed in an assembly, reopened and
 * moved by transforms from BuildComponentTransform, so expected values follow from the block's
 * dimensions. Both orientations are covered: the board lying in the front plane or in the top
 * plane. Injected faults then show what remains when boxes, units or documents cannot be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SwDocumentFixture.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "solidworks/SwComponentLocation.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwPlacedParts.h"

namespace {

// Lengths are in metres, as in the SolidWorks API, so the board is 1.6 mm thick.
constexpr double kThickness = 0.0016;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMicron = 1e-6;

double Degrees(double radians)
{
    return radians * 180 / kPi;
}

class SwComponentLocation : public SwDocumentFixture {
protected:
    // A block part: 4 mm along its board x, 2 mm along its board y, centred on its origin, standing 0.5 mm
    // to 1.5 mm off its board plane (the front plane, or in the top orientation the top plane).
    void BlockPart(const std::string& file, const std::string& unit = "mm", bool front = true)
    {
        auto part = app->INewPart();
        test_support::OpenSketch(part, test_support::FeatureNamed(part, front ? "Front Plane" : "Top Plane"));
        test_support::DrawRectangle(part, -0.002, -0.001, 0.002, 0.001);
        test_support::ExtrudeOptions o;
        o.Depth = 0.001;
        // The body runs from 0.5 mm to 0.5 + 1.0 = 1.5 mm off the plane. The gap tells the height
        // above the board, 0.0015, apart from the body's own extent, 0.001.
        o.StartOffset = 0.0005;
        test_support::Extrude(part, o);
        // The unit must be set before saving, because the tests read it from the part after the
        // assembly has been reopened.
        ASSERT_TRUE(sim::SimDocOf(part)->SetLengthUnit(unit));
        SaveAs(part, file);
        app->CloseDoc(part->GetTitle());
    }
    std::shared_ptr<IComponent2> Place(const std::shared_ptr<IModelDoc2>& assembly, const std::string& file)
    {
        auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File(file), "", 0, 0, 0);
        EXPECT_TRUE(component) << file;
        return component;
    }
    void SetTransform(const std::shared_ptr<IComponent2>& component, const std::vector<double>& transform)
    {
        // Entries 0 to 8 are the rotation, 9 to 11 the translation and 12 the scale. A failed
        // ASSERT leaves just this helper, so the calling test carries on with the old placement.
        ASSERT_EQ(transform.size(), 16u);
        ASSERT_TRUE(component->SetTransform2(app->GetMathUtility()->CreateTransform(transform)));
    }
    // The angle is in degrees and is the turn made before a bottom part is flipped, not its board
    // rotation: for 30 on the bottom, callers pass 180 - 30 = 150.
    std::vector<double> Built(bool top, bool front, double x, double y, double angle)
    {
        std::vector<double> transform;
        BuildComponentTransform(app, top, front, x, y, 0, angle, kThickness, transform);
        return transform;
    }
    // The components of a saved and reopened assembly holding one component of each file.
    std::vector<std::shared_ptr<IComponent2>> Reopened(const std::vector<std::string>& files)
    {
        auto assembly = app->INewAssembly();
        for (const std::string& file : files)
            Place(assembly, file);
        // Kept in a member so that the document stays referenced while the test works on its
        // components. Tests index the returned children in the order of files.
        assembly_ = Reopen(assembly, "Board.SLDASM");
        EXPECT_TRUE(assembly_);
        std::vector<std::shared_ptr<IComponent2>> children;
        int count = 0;
        GetRootChildrenArray(assembly_, children, count);
        EXPECT_EQ(children.size(), files.size());
        return children;
    }

    std::shared_ptr<IModelDoc2> assembly_;
};

// Gathers the outputs of one GetComponentLocation call. Lengths are in metres, N is the offset
// along the board normal, and the rotation comes back as text.
struct Location {
    double X = 0, Y = 0, N = 0, Height = 0, Xl = 0, Yl = 0, Xh = 0, Yh = 0;
    std::string Rotation, Layer;
};

Location Locate(const std::shared_ptr<IComponent2>& component, bool front, double thickness)
{
    Location l;
    // The outputs run high before low and Y comes last. They are mostly doubles, so two swapped
    // arguments would still compile.
    GetComponentLocation(component, front, l.X, l.Rotation, l.Layer, l.Yh, l.Yl, l.Xh, l.Xl, l.Height, l.N, l.Y,
                         thickness);
    return l;
}

}  // namespace

TEST_F(SwComponentLocation, RotationAngleReadsEveryAngleBothOrientationsAndTheMendedRows)
{
    std::vector<double> angles;
    for (int a = 0; a < 360; a += 15)
        angles.push_back(a);
    for (double a : {30.0, 45.0, 210.0, 37.0})
        angles.push_back(a);
    for (bool front : {true, false}) {
        for (double angle : angles) {
            EXPECT_NEAR(RotationAngleFromTransform(Built(true, front, 0.01, 0.02, angle), front), angle, 1e-9)
                << angle << (front ? " front" : " top");
        }
        // A bottom part at board rotation 30 is turned by 150 and then flipped: its mirrored frame reads
        // 330, which the placement decoder turns back into 30 (360 - 330).
        const auto bottom = Built(false, front, 0.01, 0.02, 150);
        EXPECT_NEAR(RotationAngleFromTransform(bottom, front), 330, 1e-9);
        // The start values differ from the expected ones, so an output the decoder left unwritten
        // would fail the checks.
        double x = 0, y = 0, vertical = 0, decoded = -1;
        bool top = true;
        DecodeComponentTransform(bottom, front, x, y, vertical, decoded, top);
        EXPECT_FALSE(top);
        EXPECT_NEAR(360 - decoded, 30, 1e-9);
    }

    struct Row {
        double C, S;
        bool Front;
        double Expected;
    };
    // Each row holds a rounded cosine and sine, so the angle is expected from the sine. In the
    // front orientation a negative S gives the angle itself, -0.527 giving about 31.8, and a
    // positive S gives 360 less it, about 328.2.
    const Row rows[] = {
        {0.7, -0.714, true, Degrees(std::asin(0.714))},     // about 45.6
        {0.85, -0.527, true, Degrees(std::asin(0.527))},    // about 31.8, not the quadrant 0
        {0.85, 0.527, false, Degrees(std::asin(0.527))},    // the top orientation: s's sign reversed
        {0.85, 0.527, true, 360 - Degrees(std::asin(0.527))},
        {0.5, 0.0, true, 0},                                // no case holds: 0
    };
    for (const Row& row : rows) {
        std::vector<double> t(16, 0.0);
        t[0] = row.C;
        // The sine sits at index 3 in the front orientation and at index 6 in the top orientation,
        // where its sign is also reversed.
        t[row.Front ? 3 : 6] = row.S;
        EXPECT_NEAR(RotationAngleFromTransform(t, row.Front), row.Expected, 1e-9) << row.C << " " << row.S;
    }
    EXPECT_NEAR(RotationAngleFromTransform({0.7, 0, 0, -0.714, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, true), 45.6, 0.05);
}

// Composition order matters. Shifting by 0.01 along x and then turning by 90 carries the origin to
// (0, 0.01); turning first would leave it at (0.01, 0).
TEST_F(SwComponentLocation, TransformOperationsComposeFirstThenSecond)
{
    std::vector<double> identity;
    IdentityTransformArray(identity);
    EXPECT_EQ(identity, std::vector<double>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));

    auto math = app->GetMathUtility();
    std::vector<double> shift = identity, turn, product, inverse, back;
    SetTransformTranslation(shift, 0.01, 0, 0);
    RotationAboutZTransform(math, turn, 90);
    // Moved first, then turned: the origin ends on +y.
    MultiplyTransforms(app, shift, turn, product);
    ASSERT_EQ(product.size(), 16u);
    EXPECT_NEAR(product[9], 0, 1e-15);
    EXPECT_NEAR(product[10], 0.01, 1e-15);
    InverseTransformArray(math, product, inverse);
    MultiplyTransforms(app, product, inverse, back);
    // Compares rotation, translation and scale, which are entries 0 to 12; the last three carry no
    // part of the transform.
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_NEAR(back[i], identity[i], 1e-15) << i;

    double x = 0, n = 0, y = 0;
    // In the top orientation the board normal is the model's y and the board y is its reversed z:
    // entry 10 gives n = 0.002 and entry 11, -0.03, gives y = 0.03. The outputs come in the order
    // x, n, y.
    TranslationFromTransform({1, 0, 0, 0, 1, 0, 0, 0, 1, 0.01, 0.002, -0.03, 1, 0, 0, 0}, false, x, n, y);
    EXPECT_EQ(std::vector<double>({x, n, y}), std::vector<double>({0.01, 0.002, 0.03}));
    EXPECT_TRUE(SideFromTransform(identity, true));
    EXPECT_FALSE(SideFromTransform(Built(false, true, 0, 0, 0), true));
    EXPECT_FALSE(SideFromTransform(Built(false, false, 0, 0, 0), false));

    // Nothing to compose with: empty results.
    MultiplyTransforms(nullptr, shift, turn, product);
    RotationAboutZTransform(nullptr, turn, 90);
    InverseTransformArray(math, {1, 2}, inverse);
    // All three arrays held values from the steps above, so being empty shows that a missing
    // application, missing math utility or two-number input clears the output.
    EXPECT_TRUE(product.empty() && turn.empty() && inverse.empty());
}

TEST_F(SwComponentLocation, LocationOnBothSidesInBothOrientationsWithTheUnrotatedFootprint)
{
    BlockPart("Block.SLDPRT");
    BlockPart("BlockTop.SLDPRT", "mm", false);
    const auto components = Reopened({"Block.SLDPRT", "BlockTop.SLDPRT"});
    ASSERT_EQ(components.size(), 2u);
    for (bool front : {true, false}) {
        const auto& component = components[front ? 0 : 1];
        for (bool top : {true, false}) {
            for (double r : {0.0, 90.0, 45.0, 30.0, 180.0, 270.0}) {
                // A bottom part is flipped after its turn, so r is passed as 180 - r: 30 becomes
                // 150 and 270 becomes -90.
                SetTransform(component, Built(top, front, 0.03, -0.02, top ? r : 180 - r));
                const std::string where = rtl::FloatToStr(r) + (top ? " top" : " bottom") + (front ? " front" : " top-o");
                const Location l = Locate(component, front, kThickness);
                EXPECT_NEAR(l.X, 0.03, 1e-12) << where;
                EXPECT_NEAR(l.Y, -0.02, 1e-12) << where;
                // A top part sits at offset 0, while a bottom part sits on the far face of the
                // board, one thickness below.
                EXPECT_NEAR(l.N, top ? 0 : -kThickness, 1e-12) << where;
                EXPECT_EQ(l.Layer, top ? "TOP" : "BOTTOM") << where;
                double rotation = -1;
                // Parsed with the invariant format, so the check does not depend on the decimal
                // separator in force.
                ASSERT_TRUE(rtl::TryStrToFloat(l.Rotation, rotation, rtl::InvariantFormat())) << l.Rotation;
                // Seen from the mirrored side the rotation runs backwards: 30 on the bottom reads
                // 330. Zero is kept apart because it must read 0 and not 360.
                const double expected = top || r == 0 ? r : 360 - r;
                EXPECT_NEAR(rotation, expected, 1e-9) << where;
                // The footprint is the part's own 4 by 2 mm, also turned off the quadrants.
                EXPECT_NEAR(l.Xl, -0.002, kMicron) << where;
                EXPECT_NEAR(l.Xh, 0.002, kMicron) << where;
                EXPECT_NEAR(l.Yl, -0.001, kMicron) << where;
                EXPECT_NEAR(l.Yh, 0.001, kMicron) << where;
                // Above the board the height is the body's top; below, its far end past the board.
                EXPECT_NEAR(l.Height, 0.0015, 1e-12) << where;
            }
        }
    }
}

TEST_F(SwComponentLocation, HeightRowsAndTheUnreadableBox)
{
    BlockPart("Block.SLDPRT");
    const auto components = Reopened({"Block.SLDPRT"});
    ASSERT_EQ(components.size(), 1u);
    const auto& component = components[0];
    // On the bottom the block spans from -0.0016 - 0.0005 = -0.0021 to -0.0016 - 0.0015 = -0.0031,
    // and the heights below are worked from that far end.
    SetTransform(component, Built(false, true, 0, 0, 0));
    // Below the board: the far end less the thickness, or with thickness -1 the box's full extent.
    EXPECT_NEAR(Locate(component, true, kThickness).Height, 0.0015, 1e-12);
    EXPECT_NEAR(Locate(component, true, -1).Height, 0.001, 1e-12);
    // With a thickness of 0.001 the result is 0.0031 - 0.001 = 0.0021: the subtraction uses the
    // argument, not the thickness the transform was built with.
    EXPECT_NEAR(Locate(component, true, 0.001).Height, 0.0021, 1e-12);
    EXPECT_NEAR(GetComponentBoxHeight(component, true), 0.001, 1e-12);

    // Each row is the end's position, the board thickness and the expected height. An end above
    // the board counts in full, one inside the board at -0.001 gives 0, and one at -0.003 gives
    // 0.003 - 0.0016 = 0.0014.
    const double rows[][3] = {{0.002, 0.0016, 0.002}, {-0.001, 0.0016, 0}, {-0.003, 0.0016, 0.0014}};
    for (const auto& row : rows)
        EXPECT_NEAR(HeightOutsideBoard(row[1], row[0]), row[2], 1e-12) << row[0];

    SetTransform(component, Built(true, true, 0.01, 0.02, 90));
    // The part's own box unreadable: the footprint comes from the component's box, turned back.
    sw.Runtime().Faults().Set("IFeature.GetBox", sim::SwFault::Raise);
    // At 90 degrees the component's box measures 2 by 4 mm in the assembly, so getting 4 by 2
    // shows that it was turned back. The extents are compared here, not the edges.
    const Location fromComponent = Locate(component, true, kThickness);
    EXPECT_NEAR(fromComponent.Xh - fromComponent.Xl, 0.004, 1e-12);
    EXPECT_NEAR(fromComponent.Yh - fromComponent.Yl, 0.002, 1e-12);
    EXPECT_NEAR(fromComponent.Height, 0.0015, 1e-12);
    // Cleared so that the next fault acts alone and the part's own box can be read again.
    sw.Runtime().Faults().ClearAll();

    sw.Runtime().Faults().Set("IComponent2.GetBox", sim::SwFault::Raise);
    const Location l = Locate(component, true, kThickness);
    EXPECT_EQ(l.Height, 0.00001);
    EXPECT_NEAR(l.X, 0.01, 1e-12);
    // A bottom part over an unreadable box: neither end is past the other.
    SetTransform(component, Built(false, true, 0.01, 0.02, 0));
    EXPECT_EQ(Locate(component, true, kThickness).Height, -1);
}

TEST_F(SwComponentLocation, ReportAndSummaryInTheDocumentsUnit)
{
    BlockPart("Block.SLDPRT");
    // Same geometry with another document unit. Both parts share one assembly, so differing
    // reports show that the unit comes from the component's own document.
    BlockPart("BlockInch.SLDPRT", "in");
    auto assembly = app->INewAssembly();
    Place(assembly, "Block.SLDPRT");
    Place(assembly, "BlockInch.SLDPRT");
    assembly = Reopen(assembly, "Board.SLDASM");
    std::vector<std::shared_ptr<IComponent2>> components;
    int count = 0;
    GetRootChildrenArray(assembly, components, count);
    ASSERT_EQ(count, 2);

    rtl::ScopedFormatSettings keep;
    // The report must print points even when the program's decimal separator is a comma. The
    // scoped object above restores the settings when the test ends.
    rtl::FormatSettings().DecimalSeparator = ',';
    struct Case {
        std::shared_ptr<IComponent2> Component;
        std::vector<std::string> Lines;
        std::string Summary;
    };
    // Values are converted from metres and rounded to three decimals: x of 0.005 m is 5.000 mm or
    // 0.197 in, and the height of 0.0015 m is 1.500 mm or 0.059 in. The rotation is not scaled and
    // reads 30 in both.
    const Case cases[] = {
        {components[0],
         {"x=5.000", "y=12.500", "z=0.000", "Rot=30", "Layer=TOP", "Hgt=1.500", "xl=-2.000", "yl=-1.000", "xh=2.000",
          "yh=1.000", "UnitStr=millimeters"},
         "xyz : 5.000, 12.500, 0.000 | Rot : 30 | TOP |  Height : 1.500 | xl = -2.000, yl = -1.000; xh = 2.000 yh = "
         "1.000 | Units : millimeters"},
        {components[1],
         {"x=0.197", "y=0.492", "z=0.000", "Rot=30", "Layer=TOP", "Hgt=0.059", "xl=-0.079", "yl=-0.039", "xh=0.079",
          "yh=0.039", "UnitStr=inches"},
         "xyz : 0.197, 0.492, 0.000 | Rot : 30 | TOP |  Height : 0.059 | xl = -0.079, yl = -0.039; xh = 0.079 yh = "
         "0.039 | Units : inches"},
    };
    for (const Case& c : cases) {
        SetTransform(c.Component, Built(true, true, 0.005, 0.0125, 30));
        rtl::TStringList lines;
        GetComponentPlacementReport(c.Component, true, lines, kThickness);
        EXPECT_EQ(LinesOf(lines), c.Lines);
        std::string summary;
        ComponentPlacementSummary(c.Component, true, summary, kThickness);
        EXPECT_EQ(summary, c.Summary);
    }

    // Without a unit object, and for a component whose document is not loaded: nothing.
    sw.Runtime().Faults().Set("IModelDoc2.GetUserUnit", sim::SwFault::Refuse);
    rtl::TStringList none;
    GetComponentPlacementReport(components[0], true, none, kThickness);
    EXPECT_EQ(none.Count(), 0);
    sw.Runtime().Faults().ClearAll();

    const std::string title = assembly->GetTitle();
    app->CloseDoc(title);
    app->CloseDoc("Block.SLDPRT");
    // The assembly and the part are closed before the file is removed, so reopening cannot pick
    // the part up from memory and has to go on without its document.
    std::filesystem::remove(File("Block.SLDPRT"));
    long errors = 0, warnings = 0;
    assembly = app->OpenDoc6(File("Board.SLDASM"), swDocASSEMBLY, kSwOpenSilent, "", errors, warnings);
    ASSERT_TRUE(assembly);
    components.clear();
    GetRootChildrenArray(assembly, components, count);
    // The missing file does not remove its component from the tree: both are still listed, and the
    // first one has no model behind it.
    ASSERT_EQ(count, 2);
    ASSERT_FALSE(components[0]->GetModelDoc2());
    GetComponentPlacementReport(components[0], true, none, kThickness);
    EXPECT_EQ(none.Count(), 0);
    // Filled beforehand to show that the summary is emptied and not just left untouched.
    std::string summary = "old";
    ComponentPlacementSummary(components[0], true, summary, kThickness);
    EXPECT_EQ(summary, "");
}
