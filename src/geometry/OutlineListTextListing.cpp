// Outline list: the diagnostic listing of a list with its properties, elements and measures.
#include <string>

#include "geometry/IdfStrUtils.h"
#include "geometry/OutlineList.h"
#include "rtl/Colors.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

std::string n9(double v) { return rtl::FormatFloat("0.000000000", v); }

}  // namespace

// Writes two header lines, then one line for each element, then the measures. An empty list ends
// after its header, because the measures below read individual elements.
void TBoardOutlineObjectList::ShowOutlineObjectsToList(rtl::TStringList& List) const
{
    List.Add("Name : " + fListName + " | " + "Net : " + fListNetName + " | " + "Comment : " + fListComment);
    List.Add("Attribute : " + fAttributeName + " > " + fParameterValue + " | " + "Height : " +
             rtl::FloatToStr(fBodyHeight) + " | " + "Offset : " + rtl::FloatToStr(fOffSet) + " | " + "Loops : " +
             rtl::IntToStr(fNumLoops) + " | " + "Colour : " + rtl::ColorToString(fColour) + " | " + "Layer : " +
             GetLayerStr() + " | " + "Layer Name : " + fLayerName + " | " + "Reverse Dir : " +
             BooleanText(fReverseExtrudeDir) + " | " + "OutlineType : " + rtl::IntToStr(fOutlineType));
    for (int i = 0; i < Count(); ++i) {
        List.Add(rtl::IntToStr(i) + GetRecord(i)->GetInfo());
    }
    if (Count() == 0) {
        return;
    }
    double minLength = 0.0;
    int minIndex = 0;  // stays 0 when the list has no line or arc
    // Both arguments are filled by reference, so their starting values are what gets printed when
    // nothing is found.
    GetMinLengthLine(minLength, minIndex);
    List.Add("Min Length : " + n9(minLength) + " | " + " Index : " + rtl::IntToStr(minIndex));

    int maxIndex = GetIndexOfLongestLine(0);
    // A negative index means no longest line was found. Element 0 then stands in, which keeps the
    // GetRecord call below within range; the list is known to have at least one element by now.
    if (maxIndex < 0) {
        maxIndex = 0;
    }
    List.Add("Max Length : " + n9(GetRecord(maxIndex)->CalcLineLength()) + " | " + " Index : " +
             rtl::IntToStr(maxIndex));

    // The gap index is deliberately not forced to 0 like the one above: it is only printed and
    // never used to fetch an element.
    double gap = 0.0;
    int gapIndex = -1;  // stays -1 when no gap exceeds 0
    GetMaxGap(gap, gapIndex);
    List.Add("MaxGap : " + n9(gap) + " | " + " Index : " + rtl::IntToStr(gapIndex));
    List.Add("Average Length : " + n9(GetAverageLength()));

    double xc = 0.0;
    double yc = 0.0;
    GetCentroid(xc, yc);
    List.Add("Centroid : " + n9(xc) + " | " + n9(yc));

    double xl = 0.0;
    double yl = 0.0;
    double xh = 0.0;
    double yh = 0.0;
    GetBoundingRectangle(xl, yl, xh, yh);
    List.Add("Bounding Rect : " + n9(xl) + " | " + n9(yl) + " ; " + n9(xh) + " | " + n9(yh));
    // Derived from the rectangle's corners: (1, 2) and (4, 6) give sizes 3 and 4.
    List.Add("x, y size : " + n9(xh - xl) + " | " + n9(yh - yl));
}
