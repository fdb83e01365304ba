/*
 * Checks how a part's ECAD coordinate system is found, read and used to place its component in an
 * assembly. Parts are built with known systems, placed, and moved by the helpers; the resulting
 * transform is then read from the component and compared number by number. The alignment test also
 * feeds the placed component to the location reader, so that placing and reading have to agree.
 * Transforms are arrays of sixteen numbers: three axes, the origin, the scale and three unused
 * entries. Lengths are in metres and angles in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SwDocumentFixture.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "solidworks/SwComponentLocation.h"
#include "solidworks/SwCoordinateSystems.h"
#include "solidworks/SwPlacedParts.h"

namespace {

// The board offset of 1.6 mm, passed both when aligning and when reading a location. A component
// on the far side ends up at minus this height.
constexpr double kThickness = 0.0016;

// A system at (2 mm, 1 mm) turned 90 degrees about Z: its x axis along the part's +y.
const sim::SwTransform kEcad = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.002, 0.001, 0, 1, 0, 0, 0};

class SwCoordinateSystems : public SwDocumentFixture {
protected:
    // A block part with coordinate systems of the names, in this order, all at kEcad.
    std::shared_ptr<IModelDoc2> Part(const std::string& file, const std::vector<std::string>& systems)
    {
        // The block is 4 mm by 2 mm and 1 mm high. The location test expects these sizes back as
        // its extents and height.
        auto part = app->INewPart();
        test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
        test_support::DrawRectangle(part, -0.002, -0.001, 0.002, 0.001);
        test_support::Extrude(part, {0.001});
        for (const std::string& name : systems)
            EXPECT_TRUE(sim::SimDocOf(part)->AddCoordinateSystem(name, kEcad)) << name;
        // Saved after the systems are added, because Place refers to the part by its file.
        SaveAs(part, file);
        return part;
    }
    std::shared_ptr<IComponent2> Place(const std::shared_ptr<IModelDoc2>& assembly, const std::string& file)
    {
        return std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File(file), "", 0, 0, 0);
    }
    std::string NameOf(const std::shared_ptr<IFeature>& feature) { return feature ? feature->Name() : "(none)"; }
    std::vector<double> Transform(const std::shared_ptr<IComponent2>& component)
    {
        return component->Transform2()->ArrayData();
    }
    // Where the ECAD system of the component lands in the assembly: its own transform, then the
    // component's.
    std::vector<double> EcadInAssembly(const std::shared_ptr<IComponent2>& component)
    {
        std::vector<double> placed;
        // The order matters: the system is given in part coordinates, so the component's transform
        // has to be applied second.
        MultiplyTransforms(app, std::vector<double>(kEcad.begin(), kEcad.end()), Transform(component), placed);
        return placed;
    }
    void SetTransform(const std::shared_ptr<IComponent2>& component, const std::vector<double>& transform)
    {
        // A failed assertion leaves this helper but not the calling test, which then goes on with
        // the old transform.
        ASSERT_TRUE(component->SetTransform2(app->GetMathUtility()->CreateTransform(transform)));
    }
};

// Compares as many entries as are expected. A list of thirteen covers axes, origin and scale and
// leaves out the unused three; it must not be longer than sixteen.
void ExpectTransform(const std::vector<double>& t, const std::vector<double>& expected, const std::string& where)
{
    ASSERT_EQ(t.size(), 16u) << where;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(t[i], expected[i], 1e-12) << where << " entry " << i;
}

}  // namespace

TEST_F(SwCoordinateSystems, FindsByNameInTreeOrderWithoutRegardToCase)
{
    // "EcadOrigin" comes first in the tree, so a search by the beginning of a name would stop at
    // it instead of "ecad".
    auto part = Part("Cwx.SLDPRT", {"EcadOrigin", "ecad", "CWX"});
    SwFeatureList systems;
    GetCoordSysFeatureList(part, systems);
    ASSERT_EQ(systems.size(), 3u);

    struct Row {
        std::string Name, Found;
    };
    // The whole name has to match, with case ignored. "Front Plane" exists in the part but is no
    // coordinate system, so it is not found.
    const Row rows[] = {{"Ecad", "ecad"}, {"ECAD", "ecad"}, {"cwx", "CWX"}, {"EcadOrigin", "EcadOrigin"},
                        {"EcadCoordSys", "(none)"}, {"Front Plane", "(none)"}};
    for (const Row& row : rows) {
        std::shared_ptr<IFeature> feature;
        GetCoordSysByName(part, row.Name, feature);
        EXPECT_EQ(NameOf(feature), row.Found) << row.Name;
    }
    // "EcadOrigin" is no ECAD system name; "ecad" comes before "CWX".
    auto assembly = app->INewAssembly();
    std::shared_ptr<IFeature> feature;
    GetPartEcadCoordSys(Place(assembly, "Cwx.SLDPRT"), feature);
    EXPECT_EQ(NameOf(feature), "ecad");

    auto only = Part("Origin.SLDPRT", {"EcadOrigin"});
    // The feature still holds "ecad" from the call above, so null here shows that a failed search
    // clears the output.
    GetCoordSysByName(only, "Ecad", feature);
    EXPECT_FALSE(feature);
    GetPartEcadCoordSys(Place(assembly, "Origin.SLDPRT"), feature);
    EXPECT_FALSE(feature);
    GetPartEcadCoordSys(nullptr, feature);
    EXPECT_FALSE(feature);
}

TEST_F(SwCoordinateSystems, DefinitionTransformAndOrigin)
{
    auto part = Part("Ecad.SLDPRT", {"Ecad"});
    std::shared_ptr<IFeature> ecad;
    GetCoordSysByName(part, "Ecad", ecad);
    ASSERT_TRUE(ecad);

    std::vector<double> array;
    GetCoordSysTransformArray(ecad, array);
    // Compared exactly, since the stored numbers are handed through without arithmetic.
    EXPECT_EQ(array, std::vector<double>(kEcad.begin(), kEcad.end()));
    std::shared_ptr<IMathTransform> transform;
    GetCoordSysTransform(part, ecad, transform);
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->ArrayData(), array);

    double x = -1, y = -1;
    EXPECT_TRUE(GetCoordSysOrigin(part, ecad, x, y));
    EXPECT_EQ(x, 0.002);
    EXPECT_EQ(y, 0.001);
    // Reading the origin opens the definition, and both calls that close it again must appear in
    // the log.
    EXPECT_TRUE(Called("IFeature.ModifyDefinition Ecad"));
    EXPECT_TRUE(Called("ICoordinateSystemFeatureData.ReleaseSelectionAccess Ecad"));

    // No definition (a plane has none): False, and the caller's origin stays.
    x = y = 7;
    // A plane and a null feature give the same answer, and neither counts as an error worth a
    // message.
    EXPECT_FALSE(GetCoordSysOrigin(part, test_support::FeatureNamed(part, "Front Plane"), x, y));
    EXPECT_FALSE(GetCoordSysOrigin(part, nullptr, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SwCoordinateSystems, FailuresShowTheirMessageAndStillReleaseTheSelections)
{
    auto part = Part("Ecad.SLDPRT", {"Ecad"});
    std::shared_ptr<IFeature> ecad;
    GetCoordSysByName(part, "Ecad", ecad);
    ASSERT_TRUE(ecad);
    auto& faults = sw.Runtime().Faults();

    // Raised for this one feature. The helper turns the exception into a message and a null
    // definition instead of passing it on.
    faults.Set("IFeature.GetDefinition:Ecad", sim::SwFault::Raise);
    std::shared_ptr<ICoordinateSystemFeatureData> definition;
    GetCoordSysFeatureData(ecad, definition);
    EXPECT_FALSE(definition);
    ASSERT_EQ(Boxes().size(), 1u);
    // The text after the bar comes from the exception, so only the beginning is compared; rfind
    // with position 0 tests for a prefix.
    EXPECT_EQ(Boxes()[0].rfind("Exception returning Co-ord System Feature data for : Ecad | ", 0), 0u) << Boxes()[0];
    double x = 7, y = 7;
    EXPECT_FALSE(GetCoordSysOrigin(part, ecad, x, y));
    EXPECT_EQ(x, 7);
    faults.ClearAll();

    for (const char* call : {"IFeatureData.AccessSelections", "IFeature.ModifyDefinition"}) {
        // Remembers the length of the call log, so that the comparison sees the calls of this
        // round alone.
        const auto before = app->Runtime().Calls().size();
        faults.Set(call, sim::SwFault::Raise);
        // Unlike a failed GetDefinition, these failures reach the caller, but not before the
        // selections have been released.
        EXPECT_THROW(GetCoordSysOrigin(part, ecad, x, y), std::exception) << call;
        faults.ClearAll();
        const std::vector<std::string> after(app->Runtime().Calls().begin() + static_cast<long>(before),
                                             app->Runtime().Calls().end());
        // The same two calls in the same order are expected whether opening the selections or
        // modifying the definition fails, so the closing steps may not depend on the earlier ones
        // succeeding.
        EXPECT_EQ(after, std::vector<std::string>({"IFeature.ModifyDefinition Ecad",
                                                   "ICoordinateSystemFeatureData.ReleaseSelectionAccess Ecad"}))
            << call;
    }
}

TEST_F(SwCoordinateSystems, ComponentPositionOnEitherSideKeepsTheUnusedEntries)
{
    Part("Ecad.SLDPRT", {});
    auto component = Place(app->INewAssembly(), "Ecad.SLDPRT");
    ASSERT_TRUE(component);
    // Every group of entries starts with telling values: a turned frame, an origin of 5, 6, 7, a
    // scale of 2 and odd numbers in the unused places.
    SetTransform(component, {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7, 2, 0.25, 0.5, 0.75});
    struct Row {
        bool Bottom;
        std::vector<double> Expected;
    };
    // Axes and origin are replaced, while scale and unused entries stay. Bottom is a half turn
    // about X, which reverses y and z, with the first height, -0.0016; top is the unturned frame
    // with the second, 0.003.
    const Row rows[] = {{true, {1, 0, 0, 0, -1, 0, 0, 0, -1, 0.01, 0.02, -0.0016, 2, 0.25, 0.5, 0.75}},
                        {false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.01, 0.02, 0.003, 2, 0.25, 0.5, 0.75}}};
    for (const Row& row : rows) {
        SetComponentPosition(component, row.Bottom, 0.01, 0.02, -0.0016, 0.003);
        ExpectTransform(Transform(component), row.Expected, row.Bottom ? "bottom" : "top");
    }
}

TEST_F(SwCoordinateSystems, AlignmentPutsTheEcadSystemOnTheComponentOnBothSides)
{
    Part("Ecad.SLDPRT", {"Ecad"});
    auto assembly = app->INewAssembly();
    auto component = Place(assembly, "Ecad.SLDPRT");
    ASSERT_TRUE(component);
    // Cosine and sine of 30 degrees, from which both expected frames are made up.
    const double c = std::cos(30 * 3.14159265358979323846 / 180), s = 0.5;

    // Top: the system's origin at the component's place, its x axis along the component's turn.
    std::vector<double> built;
    BuildComponentTransform(app, true, true, 0.03, 0.02, 0, 30, kThickness, built);
    SetTransform(component, built);
    AlignComponentToEcadCoordSys(app, component, true, kThickness);
    // The system is turned and shifted within the part, so it would not land here if the
    // component's own origin were placed instead. Its x axis (c, s) points at 30 degrees.
    ExpectTransform(EcadInAssembly(component), {c, s, 0, -s, c, 0, 0, 0, 1, 0.03, 0.02, 0, 1}, "top");

    std::string rotation, layer;
    // The normal offset starts at -1, so that the expected 0 has to come from the call.
    double yh = 0, yl = 0, xh = 0, xl = 0, height = 0, n = -1, y = 0, x = 0;
    GetComponentLocationInEcadCoords(app, component, true, rotation, layer, yh, yl, xh, xl, height, n, y, x,
                                     std::vector<double>(kEcad.begin(), kEcad.end()), kThickness);
    EXPECT_EQ(layer, "TOP");
    EXPECT_EQ(rotation, "30");
    EXPECT_NEAR(x, 0.03, 1e-12);
    EXPECT_NEAR(y, 0.02, 1e-12);
    EXPECT_NEAR(n, 0, 1e-12);

    // Far side (top flag clear): turned over below a board of the offset; the component read 330 (a
    // bottom part at 30), and the system's x axis keeps that reading.
    BuildComponentTransform(app, false, true, 0.03, 0.02, 0, 150, kThickness, built);
    SetTransform(component, built);
    AlignComponentToEcadCoordSys(app, component, false, kThickness);
    // The x axis (c, -s) points at 330 degrees, z points down, and the origin lies one board
    // thickness below the top side.
    ExpectTransform(EcadInAssembly(component), {c, -s, 0, -s, -c, 0, 0, 0, -1, 0.03, 0.02, -kThickness, 1}, "bottom");

    GetComponentLocationInEcadCoords(app, component, true, rotation, layer, yh, yl, xh, xl, height, n, y, x,
                                     std::vector<double>(kEcad.begin(), kEcad.end()), kThickness);
    // Read as a bottom part is read (360 minus the turn of its mirrored frame), at the system's origin.
    EXPECT_EQ(layer, "BOTTOM");
    // 360 minus the 330 degrees of the x axis gives 30, the angle the part had on the top side.
    EXPECT_EQ(rotation, "30");
    EXPECT_NEAR(x, 0.03, 1e-12);
    EXPECT_NEAR(y, 0.02, 1e-12);
    EXPECT_NEAR(n, -kThickness, 1e-12);
    EXPECT_NEAR(height, 0.001, 1e-12);
    // The extents are measured along the block's own sides, 4 mm by 2 mm, unaffected by its turn
    // in the assembly.
    EXPECT_NEAR(xh - xl, 0.004, 1e-9);
    EXPECT_NEAR(yh - yl, 0.002, 1e-9);
    // Without a math utility nothing is read.
    layer = "unchanged";
    GetComponentLocationInEcadCoords(nullptr, component, true, rotation, layer, yh, yl, xh, xl, height, n, y, x,
                                     std::vector<double>(kEcad.begin(), kEcad.end()), kThickness);
    EXPECT_EQ(layer, "unchanged");

    // No ECAD system: the component stays.
    Part("Plain.SLDPRT", {"EcadOrigin"});
    // "EcadOrigin" is not accepted as an ECAD system, so there is nothing to align to and the
    // transform set below must come back unchanged.
    auto plain = Place(assembly, "Plain.SLDPRT");
    SetTransform(plain, built);
    AlignComponentToEcadCoordSys(app, plain, true, kThickness);
    ExpectTransform(Transform(plain), built, "no system");
}
