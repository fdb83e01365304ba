#include "solidworks/SwPatterns.h"

#include <cmath>
#include <string>

#include "geometry/OutlineList.h"
#include "solidworks/SwSketchReading.h"

namespace {

// Joining and closing tolerance of the loops (metres), and the base height taken as 0.
constexpr double kLoopTolerance = 0.00001;
constexpr double kZeroBase = 0.00001;

int directionSign(bool reverse)
{
    return reverse ? 1 : -1;
}

// The name of the first patterned feature; '' when the pattern repeats nothing.
std::string seedName(const std::shared_ptr<ILinearPatternFeatureData>& data)
{
    const auto patterned = data->PatternFeatureArray();
    if (patterned.empty())
        return {};
    const auto feature = std::dynamic_pointer_cast<IFeature>(patterned.front());
    return feature ? feature->Name() : std::string{};
}

}  // namespace

double GetFeatureBaseOffset(const std::shared_ptr<IFeature>& feature)
{
    const std::vector<double> box = feature ? feature->GetBox() : std::vector<double>{};
    if (box.size() < 3)
        return -1;
    return std::fabs(box[2]) < kZeroBase ? 0.0 : box[2];
}

bool ReadFeatureOutlineList(const std::shared_ptr<IFeature>& feature, TBoardOutlineObjectList& list)
{
    std::shared_ptr<ISketch> sketch;
    GetFeatureSketch(feature, sketch);
    if (!sketch)
        return false;
    SketchSegmentsToObjectList(sketch, true, list);
    if (list.Count() == 0)
        return false;
    list.fBodyHeight = GetExtrusionDepth(feature);
    list.fOffSet = GetFeatureBaseOffset(feature);
    list.fColour = GetEntityColour(feature);
    list.fOpacity = GetEntityOpacity(feature);
    return list.MakeListWithTolerance(list, kLoopTolerance, kLoopTolerance);
}

void GetPatternDirectionSigns(const std::shared_ptr<ILinearPatternFeatureData>& pattern, int& sign1, int& sign2)
{
    if (!pattern)
        return;
    // Each direction is read on its own: a first direction that cannot be placed does not hide the
    // second.
    if (pattern->D1ReferenceType() == kSwPatternLinearReference)
        sign1 = directionSign(pattern->D1ReverseDirection());
    if (pattern->D2ReferenceType() == kSwPatternLinearReference)
        sign2 = directionSign(pattern->D2ReverseDirection());
}

bool LinearPatternToOutlineLists(const std::shared_ptr<IModelDoc2>& document, const std::shared_ptr<IFeature>& pattern,
                                 TOutlineLists& outlines, SwFeatureList& features)
{
    if (!pattern)
        return false;
    const auto data = std::dynamic_pointer_cast<ILinearPatternFeatureData>(pattern->GetDefinition());
    if (!data)
        return false;
    std::shared_ptr<IFeature> seed;
    LocateFeatureByName(document, seedName(data), seed);
    if (!seed)
        return false;
    TBoardOutlineObjectList seedList;
    if (!ReadFeatureOutlineList(seed, seedList) || seedList.Count() == 0)
        return false;

    int sign1 = 0;
    int sign2 = 0;
    GetPatternDirectionSigns(data, sign1, sign2);
    const double step1 = sign1 * data->D1Spacing();
    const double step2 = -(sign2 * data->D2Spacing());
    // A direction without a sign cannot be placed: it adds no instances.
    const int count1 = sign1 != 0 ? data->D1TotalInstances() : 1;
    const int count2 = sign2 != 0 ? data->D2TotalInstances() : 1;

    auto result = std::make_shared<TBoardOutlineObjectList>();
    TBoardOutlineObjectList work;
    work.AddFromList(seedList);
    for (int k = 0; k < count1; ++k) {
        if (k > 0)
            work.AddOffsetToList(0, step1);
        result->AddFromList(work);
    }
    work.Clear();
    if (data->D2PatternSeedOnly()) {
        // Direction 2 repeats the seed alone: one copy per further instance, the seed itself not again.
        work.AddFromList(seedList);
    } else {
        work.AddFromList(*result);
    }
    for (int k = 1; k < count2; ++k) {
        work.AddOffsetToList(step2, 0);
        result->AddDataFromList(work);
    }

    if (!result->MakeListWithTolerance(*result, kLoopTolerance, kLoopTolerance))
        return false;
    outlines.Add(result);
    features.push_back(seed);
    return true;
}
