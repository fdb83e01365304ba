/*
 * Works out which way a feature's sketch faces and which side of the board it lies on, from the
 * sketch transform, the face normals and the bounding box. In front orientation the board normal
 * is Z, otherwise Y, and most functions take that choice as a flag. Transforms are compared with
 * fixed patterns of 1 and -1, while box positions are compared with small tolerances. When data is
 * missing, the side tests answer top and the front test answers front.
 */
#include "solidworks/SwOrientation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

constexpr double kNearZero = 0.00005;
// The largest gap, 0.01 mm, at which two features still count as touching.
constexpr double kTouching = 0.00001;

// Entries (index, value) that must all hold exactly.
using Pattern = std::array<std::array<int, 2>, 3>;

// The index check makes a short or empty transform fail the match instead of reading past its end.
// Entries outside the pattern are not looked at.
bool matches(const std::vector<double>& t, const Pattern& pattern)
{
    return std::all_of(pattern.begin(), pattern.end(), [&](const std::array<int, 2>& entry) {
        const auto index = static_cast<std::size_t>(entry[0]);
        return index < t.size() && t[index] == entry[1];
    });
}

// Indexes 0 to 8 hold the rotation row by row, so this is its diagonal: no rotation at all.
constexpr Pattern kFrontTop{{{0, 1}, {4, 1}, {8, 1}}};
// X and Z are reversed: the sketch is seen from behind, a half turn about Y.
constexpr Pattern kFrontBottom{{{0, -1}, {4, 1}, {8, -1}}};
constexpr Pattern kTopTop{{{0, 1}, {5, 1}, {7, -1}}};
// In the top orientation patterns Y and Z trade places, which is why indexes 5 and 7 are tested
// instead of 4 and 8.
constexpr Pattern kTopBottom{{{0, -1}, {5, -1}, {7, -1}}};
constexpr Pattern kTopTurned{{{0, -1}, {5, 1}, {7, 1}}};
constexpr Pattern kTopMirrored{{{0, 1}, {5, -1}, {7, 1}}};

// An empty result stands for no sketch or no transform, and the callers here rely on that.
std::vector<double> sketchTransform(const std::shared_ptr<ISketch>& sketch)
{
    auto transform = sketch ? sketch->ModelToSketchTransform() : nullptr;
    return transform ? transform->ArrayData() : std::vector<double>{};
}

// Writes both signs whether mirrored or not; seen from behind, X alone changes its sign.
bool frontMirrorSigns(const std::vector<double>& t, int& xSign, int& ySign)
{
    const bool mirrored = matches(t, kFrontBottom);
    xSign = mirrored ? -1 : 1;
    ySign = 1;
    return mirrored;
}

// The feature's box along the normal; False without one.
bool depthRange(const std::shared_ptr<IFeature>& feature, bool frontOrientation, double& low, double& high)
{
    const std::vector<double> box = feature ? feature->GetBox() : std::vector<double>{};
    if (box.size() < 6)
        return false;
    // The box holds the low x, y, z and then the high x, y, z, so the normal is at 2 and 5 for Z,
    // or 1 and 4 for Y.
    low = frontOrientation ? box[2] : box[1];
    high = frontOrientation ? box[5] : box[4];
    // Removes rounding noise: -0.00003 becomes 0 and so passes a test for zero or above.
    if (std::fabs(low) < kNearZero)
        low = 0;
    if (std::fabs(high) < kNearZero)
        high = 0;
    return true;
}

std::string transformText(const std::string& title, const std::vector<double>& t)
{
    // Nine rotation values, three of translation and the scale at index 12 are read below, so 13
    // entries are needed.
    if (t.size() < 13)
        return {};
    const std::string lineEnd = "\n\r";
    auto number = [&](std::size_t i) { return rtl::FloatToStr(t[i]); };
    auto row = [&](std::size_t i) { return number(i) + " " + number(i + 1) + " " + number(i + 2); };
    return title + lineEnd + "Rotation" + lineEnd + row(0) + lineEnd + row(3) + lineEnd + row(6) + lineEnd +
           "Translation : " + "x=" + number(9) + " y=" + number(10) + " z=" + number(11) + lineEnd + "Scale : " +
           number(12);
}

}  // namespace

void GetFeatureSketchTransform(const std::shared_ptr<IFeature>& feature, std::vector<double>& transform)
{
    transform.clear();
    std::shared_ptr<IFeature> profile;
    GetProfileFeatureOfFeature(feature, profile);
    if (profile)
        transform = sketchTransform(std::dynamic_pointer_cast<ISketch>(profile->GetSpecificFeature2()));
}

// A feature without a sketch transform counts as front oriented.
bool IsFrontOrientedSketch(const std::shared_ptr<IFeature>& extrusion)
{
    std::vector<double> t;
    GetFeatureSketchTransform(extrusion, t);
    return t.empty() || matches(t, kFrontTop) || matches(t, kFrontBottom);
}

// Tests for the bottom pattern and negates it, so a transform that fits no pattern, such as one
// turned by 45 degrees, counts as top.
bool IsTopSideTransform(const std::vector<double>& transform, bool frontOrientation)
{
    return !matches(transform, frontOrientation ? kFrontBottom : kTopBottom);
}

bool IsSketchOnTopSide(const std::shared_ptr<IFeature>& feature, bool frontOrientation)
{
    std::vector<double> t;
    GetFeatureSketchTransform(feature, t);
    return t.empty() || IsTopSideTransform(t, frontOrientation);
}

// True means mirrored, not success. A null sketch or top orientation returns false with the signs
// untouched, so the caller must set them beforehand.
bool SketchMirrorSigns(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign, int& ySign)
{
    if (!sketch)
        return false;
    if (!frontOrientation) {
        ShowMessage("Top Orienttion not yet supported");
        return false;
    }
    return frontMirrorSigns(sketchTransform(sketch), xSign, ySign);
}

bool SketchMirrorSignsExt(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign, int& ySign)
{
    if (!sketch)
        return false;
    const std::vector<double> t = sketchTransform(sketch);
    if (frontOrientation)
        return frontMirrorSigns(t, xSign, ySign);
    xSign = 1;
    ySign = 1;
    // Both signs change but the result stays false: flipping X and Y together is a half turn,
    // which does not mirror the outline.
    if (matches(t, kTopTurned)) {
        xSign = -1;
        ySign = -1;
    } else if (matches(t, kTopMirrored)) {
        ySign = -1;
        return true;
    }
    return false;
}

void GetTopOrBottomFace(const std::shared_ptr<IFeature>& feature, bool top, bool frontOrientation,
                        std::shared_ptr<IFace2>& face)
{
    face = nullptr;
    if (!feature)
        return;
    const double sign = top ? 1 : -1;
    // The normal must equal this vector exactly, so a slightly tilted face is passed over. The
    // first match is taken.
    const std::vector<double> wanted = frontOrientation ? std::vector<double>{0, 0, sign} : std::vector<double>{0, sign, 0};
    for (const auto& candidate : feature->GetFaces()) {
        if (candidate && candidate->Normal() == wanted) {
            face = candidate;
            return;
        }
    }
}

void GetFeatureFaces(const std::shared_ptr<IFeature>& feature, SwFaceList& list)
{
    if (!feature)
        return;
    // Added behind the list's present entries, null faces included; GetFeatureBodies checks for
    // those.
    for (const auto& face : feature->GetFaces())
        list.push_back(face);
}

void GetFeatureBodies(const std::shared_ptr<IFeature>& feature, SwBodyList& list)
{
    SwFaceList faces;
    GetFeatureFaces(feature, faces);
    for (const auto& face : faces) {
        auto body = face ? face->GetBody() : nullptr;
        // Faces of one body return it again and again, so a body already in the list is skipped,
        // also one the caller had put there.
        if (body && std::find(list.begin(), list.end(), body) == list.end())
            list.push_back(body);
    }
}

void GetFeatureBoxDepthRange(const std::shared_ptr<IFeature>& feature, bool frontOrientation, double& low,
                             double& high)
{
    // Without a box the caller's low and high stay as they were.
    depthRange(feature, frontOrientation, low, high);
}

bool HasBossOnTopOfFeature(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                           bool frontOrientation)
{
    double low = 0;
    double high = 0;
    if (!depthRange(feature, frontOrientation, low, high))
        return false;
    SwFeatureList bosses;
    CollectFeaturesOfType(model, kSwBossFeatureTypeName, bosses);
    for (const auto& boss : bosses) {
        double bossLow = 0;
        double bossHigh = 0;
        // A boss sits on top when its low end meets the feature's high end: with high at 0.0016, a
        // boss starting at 0.001605 counts and one at 0.0017 does not. The overlap in the other
        // two directions is not tested.
        if (depthRange(boss, frontOrientation, bossLow, bossHigh) && std::fabs(bossLow - high) <= kTouching)
            return true;
    }
    return false;
}

bool IsFeatureOnTopSide(const std::shared_ptr<IFeature>& feature)
{
    if (!feature)
        return true;
    double low = 0;
    double high = 0;
    // Any standard exception from the model calls gives the same answer as a missing box.
    try {
        if (!depthRange(feature, IsFrontOrientedSketch(feature), low, high))
            return true;
    } catch (const std::exception&) {
        return true;
    }
    // Reaching zero is enough: -0.0016 to 0 counts as top, while -0.002 to -0.0016 does not.
    return low >= 0 || high >= 0;
}

void ShowTransformText(const std::string& title, const std::vector<double>& transform)
{
    if (transform.empty())
        return;
    ShowTextOfferClipboard(transformText(title, transform));
}
