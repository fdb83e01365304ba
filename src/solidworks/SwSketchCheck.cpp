/*
 * Asks a sketch whether it can carry a given kind of feature and turns the numeric answer into a
 * message. CheckSketchForFeature gets the code from the sketch, lets 0 and the zero-length code
 * pass, and takes the wording for other codes from SketchCheckResultText, which searches a fixed
 * table.
 */
#include "solidworks/SwSketchCheck.h"

#include <utility>

namespace {

constexpr long kZeroLengthEntity = 8;

constexpr std::pair<long, const char*> kCheckTexts[] = {
    {1, "The sketch contains a self-intersecting contour"},
    {3, "The sketch contains an entity with unsuitable geometry"},
    {4, "The sketch cannot be used for a feature because an endpoint is wrongly shared by multiple entities"},
    {5, "The sketch has no contour geometry"},
    {6, "The sketch contains an open contour"},
    {7, "The sketch has more than one contour"},
    {8, "The sketch contains a zero-length entity"},
    {9, "The sketch has more than one open contour"},
    {10, "The sketch has no more open contours"},
    {11, "The sketch has both open and closed contours"},
    {12, "The sketch has intersecting contours"},
    {13, "The sketch contains disjoint contours"},
    {14, "The contour is open"},
    {15, "The contour is closed"},
    {16, "The sketch contains a doubly nested contour"},
    {17, "The sketch contains more than one contour"},
    {18, "The sketch should contain a single open contour"},
    {19, "The sketch should contain a single closed contour"},
    {20, "The sketch should contain either one open contour or multiple closed disjoint contours"},
    {21, "The sketch should contain a centerline"},
    {22, "The selected contour(s) is/are open or ambiguous"},
    {23, "The revolution contour cannot cross the centerline or touch it in an isolated point"},
};

}  // namespace

void SketchCheckResultText(long code, std::string& text)
{
    // Set before the search so that a code with no entry, such as 2, still replaces whatever text
    // held.
    text = "Unknown Failure";
    for (const auto& [known, words] : kCheckTexts) {
        if (known == code) {
            text = words;
            return;
        }
    }
}

bool CheckSketchForFeature(const std::shared_ptr<ISketch>& sketch, int featureKind, std::string& message)
{
    // Stays 0 for a null sketch, which therefore passes as usable.
    long code = 0;
    if (sketch) {
        long openContours = 0;
        long closedContours = 0;
        // The contour counts are only outputs the call needs; the returned code alone decides.
        code = sketch->CheckFeatureUse(featureKind, openContours, closedContours);
    }
    if (code == 0)
        return true;
    // For code 8 this text is cleared again below, so an older message is lost although the result
    // is True.
    SketchCheckResultText(code, message);
    if (code == kZeroLengthEntity) {
        message.clear();  // a zero-length entity does not stop the feature
        return true;
    }
    return false;
}
