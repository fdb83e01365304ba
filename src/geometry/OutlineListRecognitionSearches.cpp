// Circles made of lines, oval sides and the index searches of the outline list.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/detail/Recognition.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

using recognition::Within;

namespace {

constexpr double kElementVerticalGradient = 999999;  // the element's own marker for a vertical line
// About 84.3 degrees, so a line this steep leans less than 6 degrees from the vertical.
constexpr double kSteepGradient = 10;

double chordLength(const TOutlineObject& e)
{
    return std::hypot(e.FX2 - e.FX1, e.FY2 - e.FY1);
}

// The bisector intersection of two lines, or nothing when the bisectors are parallel.
bool bisectorIntersection(const TBoardOutlineObjectList& list, int i1, int i2, double& x, double& y)
{
    // NaN marks x as not yet written, and a call that leaves it so is read as no crossing. A start
    // of 0 could not be told from a true crossing at 0.
    x = std::numeric_limits<double>::quiet_NaN();
    y = x;
    list.GetIntersectionOfLineBiSectorsByIndex(i1, i2, x, y);
    return !std::isnan(x);
}

// The index whose key is best by `better` among the elements `counts` accepts; the earliest wins ties.
template <typename Counts, typename Key, typename Better>
int bestIndex(const TBoardOutlineObjectList& list, Counts counts, Key key, Better better)
{
    // One element of another kind ends the whole search with -1, even if others would be accepted.
    if (!list.ContainsLinesAndArcsOnly())
        return -1;
    int best = -1;
    double bestKey = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TOutlineObject& e = *list.GetRecord(i);
        if (!counts(e))
            continue;
        const double k = key(e);
        // The first accepted element wins whatever its key, so the initial bestKey of 0 is never
        // compared. Otherwise a search for the lowest X with keys 5 and 3 would find nothing below
        // 0.
        if (best < 0 || better(k, bestKey)) {
            best = i;
            bestKey = k;
        }
    }
    return best;
}

double lowestX(const TOutlineObject& e) { return std::min(e.FX1, e.FX2); }
double highestX(const TOutlineObject& e) { return std::max(e.FX1, e.FX2); }
bool exactlyVertical(const TOutlineObject& e) { return e.CalcGradient() == kElementVerticalGradient; }

}  // namespace

bool TBoardOutlineObjectList::ContainsCirclesOnly() const
{
    return ContainsElementOnlyTest(etCircle);
}

bool TBoardOutlineObjectList::IsGapErrorList() const
{
    // A partial match, so the longer names that GetGapElements builds from GapErrorListName count
    // too.
    return fListName.find(GapErrorListName) != std::string::npos;
}

void TBoardOutlineObjectList::CalcCentroidByAverage(double& xc, double& yc) const
{
    if (Count() == 0)
        return;
    double sx = 0;
    double sy = 0;
    for (const TOutlineObjectPtr& e : *this) {
        sx += e->FX1;
        sy += e->FY1;
    }
    xc = sx / Count();
    yc = sy / Count();
}

bool TBoardOutlineObjectList::IsCircleTestUsingAverageCenterPoint(double aTol) const
{
    if (Count() <= 11)
        return false;
    // Picks a second pair about half way round: 12 elements give k = 6, so sides 6 and 7 are
    // tested as well as 0 and 1. The minimum count also keeps k + 1 inside the list.
    const int k = static_cast<int>(rtl::Round(Count() / 2.0));
    double ax = 0;
    double ay = 0;
    CalcCentroidByAverage(ax, ay);
    double x1, y1, x2, y2;
    return bisectorIntersection(*this, 0, 1, x1, y1) && bisectorIntersection(*this, k, k + 1, x2, y2) &&
           outline_detail::PointsWithin(x1, y1, ax, ay, aTol) && outline_detail::PointsWithin(x2, y2, ax, ay, aTol);
}

void TBoardOutlineObjectList::LinesToCircle()
{
    // The centre needs the bisectors of two chords.
    if (Count() < 2)
        return;
    double xc = 0;
    double yc = 0;
    if (!bisectorIntersection(*this, 0, 1, xc, yc))
        return;
    const TOutlineObject& first = *GetRecord(0);
    // Must be computed before Clear, after which first may refer to nothing. The return above also
    // comes before Clear, so a list without a centre stays as it was.
    const double radius = std::hypot(first.FX1 - xc, first.FY1 - yc);
    Clear();
    AddCircle(xc, yc, radius);
}

bool TBoardOutlineObjectList::IsCircleTestUsingCircumference(double aTolerance) const
{
    if (!ContainsLinesOnly())
        return false;
    double xl, yl, xh, yh;
    GetBoundingRectangle(xl, yl, xh, yh);
    const double H = yh - yl;
    const double W = xh - xl;
    if (std::fabs(H - W) > 10 * aTolerance)
        return false;
    double perimeter = 0;
    for (const TOutlineObjectPtr& e : *this) {
        perimeter += chordLength(*e);
    }
    // Compares pi times the mean box side with the summed chords, which fall short of a true
    // circle. Twelve equal chords on a radius of 10, with corners on the axes, sum to about 62.12
    // against 62.83, so aTolerance must cover about 0.72.
    return Within(std::numbers::pi * (H + W) / 2, perimeter, aTolerance);
}

bool TBoardOutlineObjectList::IsCircleTestUsingLength(double aTolerance)
{
    if (Count() < 12)
        return false;
    double sum = 0;
    for (const TOutlineObjectPtr& e : *this) {
        // Overwrites fWidthOrHeight of each element with its chord length, and the values remain
        // after the test.
        e->fWidthOrHeight = chordLength(*e);
        sum += e->fWidthOrHeight;
    }
    const double average = sum / Count();
    return std::all_of(begin(), end(), [&](const TOutlineObjectPtr& e) {
        return Within(e->fWidthOrHeight, average, aTolerance);
    });
}

bool TBoardOutlineObjectList::IsCircleMadeFromLines(double aTolerance) const
{
    if (Count() != 12 || !ContainsLinesOnly())
        return false;
    double x0, y0;
    if (!bisectorIntersection(*this, 0, 1, x0, y0))
        return false;
    // The five later pairs are compared with the first crossing, not with the pair before, so
    // small shifts cannot add up round the circle.
    for (int i = 2; i < 12; i += 2) {
        double x, y;
        if (!bisectorIntersection(*this, i, i + 1, x, y) || !outline_detail::PointsWithin(x, y, x0, y0, aTolerance))
            return false;
    }
    return true;
}

double TBoardOutlineObjectList::CalcRadiusOfLinesMakingCircle(double x0, double y0) const
{
    if (Count() == 0)
        return 0;
    double sum = 0;
    for (const TOutlineObjectPtr& e : *this) {
        sum += std::hypot(e->FX2 - x0, e->FY2 - y0);
    }
    return sum / Count();
}

int TBoardOutlineObjectList::CenterCoordExists(double NewXc, double NewYc) const
{
    for (int i = 0; i < Count(); ++i) {
        if (outline_detail::PointsWithin(GetRecord(i)->FXC, GetRecord(i)->FYC, NewXc, NewYc, 0))
            return i;
    }
    return -1;
}

int TBoardOutlineObjectList::GetIndexOfComment(const std::string& aComment) const
{
    for (int i = 0; i < Count(); ++i) {
        if (rtl::SameText(GetRecord(i)->FComment, aComment))
            return i;
    }
    return -1;
}

int TBoardOutlineObjectList::GetIndexOfListByName(const std::string& aListName, const TOutlineLists& aLists)
{
    for (int i = 0; i < aLists.Count(); ++i) {
        if (rtl::SameText(aLists.GetRecord(i)->fListName, aListName))
            return i;
    }
    return -1;
}

int TBoardOutlineObjectList::GetIndexOfElementWithHighestX() const
{
    int best = -1;
    double bestX = 0;
    for (int i = 0; i < Count(); ++i) {
        const double x = highestX(*GetRecord(i));
        // Seeding from the first element lets negative X values win: -5 and -3 give index 1, where
        // a start of 0 would give -1.
        if (best < 0 || x > bestX) {
            best = i;
            bestX = x;
        }
    }
    return best;
}

int TBoardOutlineObjectList::GetIndexOfVerticalLineWithLowestXVal() const
{
    // Nearly vertical lines count as well: from (0, 0) to (1, 20) the gradient is 20.
    return bestIndex(
        *this,
        [](const TOutlineObject& e) { return e.FElement == etLine && std::fabs(e.CalcGradient()) >= kSteepGradient; },
        lowestX, std::less<double>());
}

int TBoardOutlineObjectList::GetIndexOfVerticalLineWithHighestXVal() const
{
    // Here the gradient must equal the marker, so a line of gradient 20, which the lowest X search
    // takes, is passed over.
    return bestIndex(
        *this, [](const TOutlineObject& e) { return e.FElement == etLine && exactlyVertical(e); }, highestX,
        std::greater<double>());
}

int TBoardOutlineObjectList::GetIndexOfVerticalArcWithLowestXVal() const
{
    return bestIndex(*this, exactlyVertical, lowestX, std::less<double>());
}

int TBoardOutlineObjectList::GetIndexOfVerticalArcWithHighestXVal() const
{
    return bestIndex(*this, exactlyVertical, highestX, std::greater<double>());
}

bool TBoardOutlineObjectList::IsOvalShapeTest(int& aLineIndex1, int& aLineIndex2, double aTol,
                                              int aElementCount) const
{
    if (Count() != aElementCount)
        return false;
    // An arc's bisector is its chord's.
    std::vector<std::pair<double, double>> bisectors;
    for (const TOutlineObjectPtr& e : *this) {
        // A copy, so that changing the kind to a line leaves the element in the list as it is.
        TOutlineObject chord(*e);
        chord.FElement = etLine;
        double m = 0;
        double c = 0;
        chord.CalcEquationOfBisector(m, c);
        bisectors.emplace_back(m, c);
    }
    for (int i = 0; i < Count(); ++i) {
        for (int j = i + 1; j < Count(); ++j) {
            // Two sides share a bisector when they are parallel and face each other squarely:
            // verticals at x = 0 and x = 6, both from y = 0 to 4, have the bisector y = 2, so m =
            // 0 and c = 2 for each. The first such pair is returned; with none, both indexes stay
            // unwritten.
            if (Within(bisectors[i].first, bisectors[j].first, aTol) &&
                Within(bisectors[i].second, bisectors[j].second, aTol)) {
                aLineIndex1 = i;
                aLineIndex2 = j;
                return true;
            }
        }
    }
    return false;
}
