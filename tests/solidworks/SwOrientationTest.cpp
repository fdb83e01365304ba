/*
 * Checks how sketches, faces and features are sorted into the two board orientations and the two
 * board sides. In front orientation the board lies on the Front plane with its normal along +Z; in
 * top orientation it lies on the Top plane with +Y as normal. The SwOrientation fixture draws and
 * extrudes features in one new part, and the tests read back sketch transforms, mirror signs, face
 * normals and depth ranges. Hand-written transforms are also fed in where a pattern or a message
 * text must match exactly.
 */
#include <gtest/gtest.h>

#include "SwDocumentFixture.h"
#include "solidworks/SwOrientation.h"

namespace {

class SwOrientation : public SwDocumentFixture {
protected:
    std::shared_ptr<IFeature> Plane(const std::string& name) { return test_support::FeatureNamed(part, name); }
    // A sketch on the plane or face with a small square, extruded.
    std::shared_ptr<IFeature> Square(const std::shared_ptr<IDispatch>& on, const test_support::ExtrudeOptions& o = {})
    {
        // The sketch must be open before the rectangle is drawn, and Extrude then works on that
        // sketch. The square runs from 0.01 to 0.02 m on both axes.
        test_support::OpenSketch(part, on);
        test_support::DrawRectangle(part, 0.01, 0.01, 0.02, 0.02);
        return test_support::Extrude(part, o);
    }
    // Returns the first sketch among the feature's sub-features, or null when it has none; the
    // mirror functions take the sketch itself, not the feature.
    std::shared_ptr<ISketch> SketchOf(const std::shared_ptr<IFeature>& feature)
    {
        for (auto sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature()) {
            if (auto sketch = std::dynamic_pointer_cast<ISketch>(sub->GetSpecificFeature2()))
                return sketch;
        }
        return nullptr;
    }

    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

}  // namespace

TEST_F(SwOrientation, SketchPatternsOfPlanesAndFacesInBothOrientations)
{
    // Front orientation: the board on the Front plane.
    auto frontBoard = Plate(part, Plane("Front Plane"));
    auto onFront = Square(Plane("Front Plane"));
    // The bottom face of the board looks along -Z, so a sketch on it is seen from behind and its X
    // axis runs backwards.
    auto onFrontBottom = Square(test_support::FaceWithNormal(frontBoard, 0, 0, -1));
    // Top orientation: the board on the Top plane.
    auto topBoard = Plate(part, Plane("Top Plane"));
    auto onTop = Square(Plane("Top Plane"));
    auto onTopBottom = Square(test_support::FaceWithNormal(topBoard, 0, -1, 0));
    auto onRight = Square(Plane("Right Plane"));

    // The expected side and signs are held once per orientation passed in, because the same sketch
    // can read differently: the front bottom face is mirrored with signs -1, 1 in front
    // orientation and unmirrored with 1, 1 in top orientation.
    struct Case {
        std::string Name;
        std::shared_ptr<IFeature> Feature;
        bool FrontOriented;
        bool TopSideFront;
        bool TopSideTop;
        int XSignFront, YSignFront;
        bool MirroredFront;
        int XSignTop, YSignTop;
        bool MirroredTop;
    };
    const std::vector<Case> cases = {
        {"front plane", onFront, true, true, true, 1, 1, false, 1, 1, false},
        {"front bottom face", onFrontBottom, true, false, true, -1, 1, true, 1, 1, false},
        {"top plane", onTop, false, true, true, 1, 1, false, 1, 1, false},
        {"top bottom face", onTopBottom, false, true, false, 1, 1, false, 1, 1, false},
        {"right plane", onRight, false, true, true, 1, 1, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Feature) << c.Name;
        EXPECT_EQ(IsFrontOrientedSketch(c.Feature), c.FrontOriented) << c.Name;
        EXPECT_EQ(IsSketchOnTopSide(c.Feature, true), c.TopSideFront) << c.Name;
        EXPECT_EQ(IsSketchOnTopSide(c.Feature, false), c.TopSideTop) << c.Name;
        // The 7s have to be replaced by the first call. The second call starts from the first
        // one's signs, so for the front bottom face it must write 1 over the -1.
        int x = 7, y = 7;
        EXPECT_EQ(SketchMirrorSignsExt(SketchOf(c.Feature), true, x, y), c.MirroredFront) << c.Name;
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.XSignFront, c.YSignFront)) << c.Name;
        EXPECT_EQ(SketchMirrorSignsExt(SketchOf(c.Feature), false, x, y), c.MirroredTop) << c.Name;
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.XSignTop, c.YSignTop)) << c.Name;
    }
    // The top orientation's turned and mirrored sketches, as transforms.
    std::vector<double> transform;
    GetFeatureSketchTransform(onTop, transform);
    EXPECT_EQ(std::vector<double>(transform.begin(), transform.begin() + 9),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, -1, 0}));

    // The top orientation's normal is +Y: its faces and box range.
    std::shared_ptr<IFace2> face;
    GetTopOrBottomFace(topBoard, false, false, face);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Normal(), (std::vector<double>{0, -1, 0}));
    // Both start at 1, so the 0 expected for low has to be written by the call. The board grows
    // from the Top plane along +Y, which gives 0 to 0.0016.
    double low = 1, high = 1;
    GetFeatureBoxDepthRange(topBoard, false, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, 0.0016);

    // A feature without a sketch counts as front-oriented and on top.
    auto bare = test_support::AddFeature(part, "Boss", "Bare");
    EXPECT_TRUE(IsFrontOrientedSketch(bare));
    EXPECT_TRUE(IsSketchOnTopSide(bare, true));
}

TEST_F(SwOrientation, ExactPatternsOnlyAndTheTopOrientationMessage)
{
    // 0.9999 matches none of the patterns: not the bottom side.
    EXPECT_FALSE(IsTopSideTransform({-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, true));
    // Missing the exact bottom pattern by 0.0001 is enough to fall to the top side.
    EXPECT_TRUE(IsTopSideTransform({-0.9999, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, true));
    EXPECT_FALSE(IsTopSideTransform({-1, 0, 0, 0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, false));
    EXPECT_TRUE(IsTopSideTransform({-1, 0, 0, 0, 0, -0.9999, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, false));

    auto board = Plate(part, Plane("Front Plane"));
    auto bottom = Square(test_support::FaceWithNormal(board, 0, 0, -1));
    int x = 7, y = 7;
    EXPECT_TRUE(SketchMirrorSigns(SketchOf(bottom), true, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, 1));
    x = y = 7;
    // For the top orientation this function shows a message and leaves the signs alone;
    // SketchMirrorSignsExt is the one that answers for it.
    EXPECT_FALSE(SketchMirrorSigns(SketchOf(bottom), false, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 7));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Top Orienttion not yet supported"}));
    EXPECT_FALSE(SketchMirrorSigns(nullptr, true, x, y));
    EXPECT_FALSE(SketchMirrorSignsExt(nullptr, false, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 7));
}

TEST_F(SwOrientation, FacesBoxesAndBossesAlongTheBoardNormal)
{
    // The board's top face at 0, the board below it; a boss on the top face, another under the board.
    test_support::OpenSketch(part, Plane("Front Plane"));
    test_support::DrawRectangle(part, 0, 0, 0.05, 0.03);
    auto lowered = test_support::Extrude(part, {0.0016, true});
    ASSERT_TRUE(lowered);
    std::shared_ptr<IFace2> top;
    GetTopOrBottomFace(lowered, true, true, top);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Normal(), (std::vector<double>{0, 0, 1}));
    // This boss fills z 0 to 0.002 and touches the board's top; the one made further down starts
    // at -0.0016 and reaches -0.0026.
    auto boss = Square(top, {0.002});
    std::shared_ptr<IFace2> bottomFace;
    GetTopOrBottomFace(lowered, false, true, bottomFace);
    auto under = Square(bottomFace, {0.001});

    double low = 1, high = 1;
    GetFeatureBoxDepthRange(lowered, true, low, high);
    EXPECT_DOUBLE_EQ(low, -0.0016);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(HasBossOnTopOfFeature(part, lowered, true));
    EXPECT_FALSE(HasBossOnTopOfFeature(part, boss, true));
    EXPECT_TRUE(IsFeatureOnTopSide(boss));
    EXPECT_FALSE(IsFeatureOnTopSide(under));
    EXPECT_TRUE(IsFeatureOnTopSide(nullptr));

    // A feature ending 0.00004 below the board's top counts as ending at 0.
    auto thin = Square(Plane("Front Plane"), {0.001, true, true, true, 0, 0.00004, true});
    ASSERT_TRUE(thin);
    // Element 5 of the box is its upper z. Checking the raw value first shows that the 0 below
    // comes from GetFeatureBoxDepthRange and not from the geometry.
    ASSERT_NEAR(thin->GetBox()[5], -0.00004, 1e-12);
    GetFeatureBoxDepthRange(thin, true, low, high);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(IsFeatureOnTopSide(thin));

    SwBodyList bodies;
    GetFeatureBodies(lowered, bodies);
    EXPECT_EQ(bodies.size(), 1u);
    SwFaceList faces;
    GetFeatureFaces(lowered, faces);
    // Four sides, top and bottom; the features built on the board add no faces to its list.
    EXPECT_EQ(faces.size(), 6u);
}

TEST_F(SwOrientation, TransformTextUsesLineFeedThenCarriageReturn)
{
    ShowTransformText("Board", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.01, 0.02, -0.0016, 1, 0, 0, 0});
    ASSERT_EQ(Boxes().size(), 1u);
    // Calling rfind with position 0 tests for a prefix, so text after the scale is not checked. In
    // the transform, values 0 to 8 are the rotation rows, 9 to 11 the translation and 12 the
    // scale.
    EXPECT_EQ(Boxes()[0].rfind("Board\n\rRotation\n\r1 0 0\n\r0 1 0\n\r0 0 1\n\rTranslation : x=0.01 y=0.02 "
                               "z=-0.0016\n\rScale : 1",
                               0),
              0u)
        << Boxes()[0];
    ShowTransformText("Empty", {});
    // An empty transform shows nothing, so the count stays at one.
    EXPECT_EQ(Boxes().size(), 1u);
}
