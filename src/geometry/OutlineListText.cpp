// Outline list: the diagnostic listing and the other text forms (name=value listing, IDF loop
// points, test-data code lines), and the loop builder for host ASCII data.
#include <exception>
#include <string>

#include "geometry/IdfStrUtils.h"
#include "geometry/MathUtils.h"
#include "geometry/Notices.h"
#include "geometry/OutlineList.h"
#include "rtl/Colors.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// The angle an element gives the IDF point that ends it: an arc its signed included angle, a circle
// 360, anything else 0.
double idfAngle(const TOutlineObject& e)
{
    if (e.FElement == etArc) {
        return ArcIncludedAngle({e.FX1, e.FY1}, {e.FXC, e.FYC}, {e.FX2, e.FY2}, e.FIsCw ? -1 : 1);
    }
    // The exact value 360 doubles as the circle marker: openIdfLoop and closeIdfLoop compare
    // against it to choose between centre and end points, so it must stay the same in all three
    // places.
    return e.FElement == etCircle ? 360.0 : 0.0;
}

// Only the coordinates are divided by the factor; the angle is written as given. With factor 25.4,
// an x of 50.8 comes out as 2.00000. The invariant format keeps the decimal separator independent
// of the user's regional settings.
void addIdfPoint(rtl::TStringList& list, int label, double x, double y, double angle, double factor, char sep)
{
    const auto f5 = [](double v) { return rtl::FormatFloat("0.00000", v, rtl::InvariantFormat()); };
    list.Add(rtl::IntToStr(label) + sep + f5(x / factor) + sep + f5(y / factor) + sep + f5(angle));
}

// The point that opens a loop: a circle's centre, else the start point; angle 0 either way.
void openIdfLoop(rtl::TStringList& list, const TOutlineObject& e, double angle, double factor, char sep)
{
    // The angle passed in only selects the point; the value written is 0 because no segment ends
    // at the opening point.
    if (angle == 360.0) {
        addIdfPoint(list, e.FLoopLabel, e.FXC, e.FYC, 0, factor, sep);
    } else {
        addIdfPoint(list, e.FLoopLabel, e.FX1, e.FY1, 0, factor, sep);
    }
}

// The point that closes a loop with its last element: a circle's rightmost point, else the end point.
void closeIdfLoop(rtl::TStringList& list, int label, const TOutlineObject& e, double angle, double factor, char sep)
{
    // Together with openIdfLoop this writes a circle as two points. Label 0, centre (2, 3), radius
    // 1, factor 1 and a space as separator give "0 2.00000 3.00000 0.00000" and then "0 3.00000
    // 3.00000 360.00000".
    if (angle == 360.0) {
        addIdfPoint(list, label, e.FXC + e.FRad, e.FYC, 360, factor, sep);
    } else {
        addIdfPoint(list, label, e.FX2, e.FY2, angle, factor, sep);
    }
}

}  // namespace

void TBoardOutlineObjectList::ShowOutlineObjects() const
{
    rtl::TStringList lines;
    ShowOutlineObjectsToList(lines);
    NoticeLinesOfferClipboard(lines);
}

void TBoardOutlineObjectList::ShowLists(const TOutlineLists& aLists) const
{
    // With no lists to show, the notice falls back on this list itself, so the user gets either
    // its own listing or a message that names it as empty.
    if (aLists.Count() == 0) {
        if (Count() == 0) {
            ShowInformationNotice("No Objects in List for : " + fListName);
        } else {
            ShowOutlineObjects();
        }
        return;
    }
    rtl::TStringList lines;
    for (int i = 0; i < aLists.Count(); ++i) {
        // Caught per list, so one failing list costs a single line and the rest are still shown.
        // Lines it added before the exception stay in the listing.
        try {
            aLists.GetRecord(i)->ShowOutlineObjectsToList(lines);
        } catch (const std::exception&) {
            lines.Add("Exception for index : " + rtl::IntToStr(i));
        }
    }
    NoticeLinesOfferClipboard(lines);
}

void TBoardOutlineObjectList::FormattedOutputToList(rtl::TStringList& List) const
{
    List.Add("Name=" + fListName);
    // Loops prints the stored fNumLoops, not a fresh count. CountLoops updates that field, but it
    // is not const and so cannot be called from here; call it beforehand if labels have changed.
    List.Add("Attribute=" + fAttributeName + ">" + fParameterValue + "|" + "Height=" + rtl::FloatToStr(fBodyHeight) +
             "|" + "Offset=" + rtl::FloatToStr(fOffSet) + "|" + "Loops=" + rtl::IntToStr(fNumLoops) + "|" +
             "Colour=" + rtl::ColorToString(fColour) + "|" + "Layer=" + GetLayerStr() + "|" + "Layer Name=" +
             fLayerName + "|" + "Net Name=" + fListNetName + "|" + "Comment=" + fListComment + "|" +
             "ReversDir=" + BooleanText(fReverseExtrudeDir));
    for (int i = 0; i < Count(); ++i) {
        List.Add(rtl::IntToStr(i) + GetRecord(i)->FormattedOutput());
    }
}

// Each element writes its start point, and each loop gets one more point when it closes, so a loop
// of four lines gives five points. Elements with the same label must stand together, as
// AppendSortedShapes leaves them: a label that returns after another one would open a second loop.
void TBoardOutlineObjectList::FormatForIDF(rtl::TStringList& IdfList, double IDFFactor, char sep) const
{
    if (Count() == 0) {
        return;
    }
    // Taken from the first element and not assumed to be 0, so a list that holds only later loops
    // is written with its own labels.
    int loop = GetRecord(0)->FLoopLabel;
    for (int i = 0; i < Count(); ++i) {
        const TOutlineObject& e = *GetRecord(i);
        const double angle = idfAngle(e);
        if (e.FLoopLabel == loop) {
            if (i == 0) {
                openIdfLoop(IdfList, e, angle, IDFFactor, sep);
            } else {
                // The start point carries the angle of the segment that ends there.
                addIdfPoint(IdfList, e.FLoopLabel, e.FX1, e.FY1, idfAngle(*GetRecord(i - 1)), IDFFactor, sep);
            }
        } else {
            // Index i - 1 is valid here because the first element always matches the starting
            // label. The previous loop must be closed under its old label before the variable
            // moves on to the new one.
            const TOutlineObject& previous = *GetRecord(i - 1);
            closeIdfLoop(IdfList, loop, previous, idfAngle(previous), IDFFactor, sep);
            loop = e.FLoopLabel;
            openIdfLoop(IdfList, e, angle, IDFFactor, sep);
        }
    }
    // The loop above closes a chain only when the label changes, which never happens after the
    // last element, so the final loop is closed here.
    const TOutlineObject& last = *GetRecord(Count() - 1);
    closeIdfLoop(IdfList, loop, last, idfAngle(last), IDFFactor, sep);
}

// The separator argument is ignored: keepout points are written with a space whatever the caller
// passes.
void TBoardOutlineObjectList::FormatForIdfKeepout(rtl::TStringList& IdfList, double IDFFactor, char /*sep*/) const
{
    FormatForIDF(IdfList, IDFFactor, ' ');
}

// Builds chains greedily: takes the first remaining element, then keeps adding whichever element
// touches the chain's free end, until the chain closes or nothing fits. theList is emptied on the
// way. Chains that stay open are appended too; the result counts those that a join brought back to
// their start.
int TBoardOutlineObjectList::MakeListForProtelAscii(TBoardOutlineObjectList& theList, double tolerance)
{
    TOutlineLists chains;
    int closed = 0;
    while (theList.Count() > 0) {
        auto chain = std::make_shared<TBoardOutlineObjectList>();
        chains.Add(chain);
        TOutlineObjectPtr end = theList.GetRecord(0);
        theList.Delete(0);
        chain->Add(end);
        // Chains grow only at their far end, so the start is read once and stays valid for the
        // closing test.
        const double startX = end->FX1;
        const double startY = end->FY1;
        bool searching = true;
        while (searching) {
            searching = false;
            for (int j = 0; j < theList.Count(); ++j) {
                const TOutlineObjectPtr candidate = theList.GetRecord(j);
                if (PointsCoincide(candidate->FX1, candidate->FY1, end->FX2, end->FY2, tolerance)) {
                    // joins as it stands
                } else if (PointsCoincide(candidate->FX2, candidate->FY2, end->FX2, end->FY2, tolerance)) {
                    // Turned round so that the chain's end can always be read from FX2 and FY2.
                    // With the end at (10, 0), a candidate from (20, 0) to (10, 0) is swapped, and
                    // (20, 0) becomes the new end.
                    candidate->SwapPoints();
                } else {
                    continue;
                }
                theList.Delete(j);
                chain->Add(candidate);
                end = candidate;
                if (PointsCoincide(end->FX2, end->FY2, startX, startY, tolerance)) {
                    ++closed;
                } else {
                    searching = true;  // restart from the front with the new chain end
                }
                // Deleting entry j has shifted the indices, so this scan must not go on. The outer
                // loop starts a new one only if the chain is still open.
                break;
            }
        }
    }
    // Puts the outer loop first, sets directions and labels, and appends to whatever this list
    // already holds, since nothing is cleared here.
    AppendSortedShapes(chains);
    return closed;
}

void TBoardOutlineObjectList::TestDataToStringList(bool aSimple, int aListIndex, rtl::TStringList& Slist) const
{
    Slist.Add("// List Name : " + fListName);
    if (Count() == 0) {
        return;
    }
    // The width shown is that of the first element alone; the empty-list return above makes index
    // 0 valid.
    Slist.Add("// Width : " + rtl::FloatToStr(GetRecord(0)->fWidthOrHeight, rtl::InvariantFormat()));
    for (const TOutlineObjectPtr& e : *this) {
        // Kinds that no add call re-creates give no line.
        std::string line;
        e->FormatAsAddCall(aSimple, aListIndex, line);
        if (!line.empty()) {
            Slist.Add(line);
        }
    }
}

void TBoardOutlineObjectList::CreateTestDataSimple(bool aShow, bool aSimple) const
{
    rtl::TStringList lines;
    TestDataToStringList(aSimple, -1, lines);
    if (aShow) {
        NoticeLinesOfferClipboard(lines);
    }
}

void TBoardOutlineObjectList::CreateTestDataFromLists(const TOutlineLists& aLists)
{
    rtl::TStringList lines;
    for (int i = 0; i < aLists.Count(); ++i) {
        aLists.GetRecord(i)->TestDataToStringList(false, i, lines);
    }
    NoticeLinesOfferClipboard(lines);
}
