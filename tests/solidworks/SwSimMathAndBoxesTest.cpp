// The simulation's math utility and boxes, which the placement and orientation routines rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "SwDocumentFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> Apply(const std::vector<double>& t, double x, double y, double z)
{
    return {x * t[0] + y * t[3] + z * t[6] + t[9], x * t[1] + y * t[4] + z * t[7] + t[10],
            x * t[2] + y * t[5] + z * t[8] + t[11]};
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

class SwSimMath : public SwDocumentFixture {
protected:
    std::shared_ptr<IMathTransform> Rotation(std::vector<double> point, std::vector<double> axis, double degrees)
    {
        auto math = app->GetMathUtility();
        return math->CreateTransformRotateAxis(math->CreatePoint(point), math->CreateVector(axis), degrees * kPi / 180);
    }
};

}  // namespace

TEST_F(SwSimMath, RotationAboutAnAxisThroughAPointMultipliesInTheOrderApplied)
{
    // A quarter turn about +Z through (1, 0, 0): the origin goes to (1, -1, 0), the point stays.
    auto quarter = Rotation({1, 0, 0}, {0, 0, 1}, 90);
    ASSERT_TRUE(quarter);
    ExpectNear(Apply(quarter->ArrayData(), 0, 0, 0), {1, -1, 0});
    ExpectNear(Apply(quarter->ArrayData(), 1, 0, 0), {1, 0, 0});
    ExpectNear(Apply(quarter->ArrayData(), 1, 1, 0), {0, 0, 0});

    // a.Multiply(b) applies a, then b: the quarter turn, then a move along x.
    auto math = app->GetMathUtility();
    auto move = math->CreateTransform({1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0, 1, 0, 0, 0});
    ExpectNear(Apply(quarter->Multiply(move)->ArrayData(), 0, 0, 0), {6, -1, 0});
    ExpectNear(Apply(move->Multiply(quarter)->ArrayData(), 0, 0, 0), {1, 4, 0});

    // The inverse undoes it.
    auto turned = Rotation({0.01, 0.02, 0.03}, {1, 2, 3}, 37);
    ExpectNear(Apply(turned->Multiply(turned->Inverse())->ArrayData(), 0.4, -0.2, 0.7), {0.4, -0.2, 0.7});

    EXPECT_FALSE(math->CreateTransformRotateAxis(math->CreatePoint({0, 0, 0}), math->CreateVector({0, 0, 0}), 1));
    EXPECT_FALSE(math->CreatePoint({1, 2}));
}

TEST_F(SwSimMath, FeatureBoxesComeFromTheirOwnPrismsAndComponentBoxesThroughTheirTransform)
{
    auto part = app->INewPart();
    auto plate = Plate(part, test_support::FeatureNamed(part, "Front Plane"), 0.0016);
    EXPECT_EQ(plate->GetBox(), (std::vector<double>{0, 0, 0, 0.05, 0.03, 0.0016}));
    // A boss on the plate's top face: its own box only.
    test_support::OpenSketch(part, test_support::FaceWithNormal(plate, 0, 0, 1));
    test_support::DrawRectangle(part, 0.01, 0.01, 0.02, 0.02);
    auto boss = test_support::Extrude(part, {0.002});
    ASSERT_TRUE(boss);
    ExpectNear(boss->GetBox(), {0.01, 0.01, 0.0016, 0.02, 0.02, 0.0036});
    EXPECT_TRUE(test_support::FeatureNamed(part, "Front Plane")->GetBox().empty());
    SaveAs(part, "Plate.SLDPRT");

    auto empty = app->INewPart();
    SaveAs(empty, "Empty.SLDPRT");
    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    auto component = asAssembly->AddComponent4(File("Plate.SLDPRT"), "", 0, 0, 0);
    ASSERT_TRUE(component);
    // Upside down about y, moved to (1, 2, 3); the boss is part of the plate's body.
    component->SetTransform2(app->GetMathUtility()->CreateTransform({-1, 0, 0, 0, 1, 0, 0, 0, -1, 1, 2, 3, 1, 0, 0, 0}));
    ExpectNear(component->GetBox(false, false), {0.95, 2, 2.9964, 1, 2.03, 3});
    EXPECT_TRUE(asAssembly->AddComponent4(File("Empty.SLDPRT"), "", 0, 0, 0)->GetBox(false, false).empty());
}
