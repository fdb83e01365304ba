/*
 * Turns outline lists into diagnostic text on the clipboard, optionally as if their coordinates
 * had been entered in another unit. Each public call picks a conversion factor and passes it to
 * one of two helpers, which build a temporary list, scale it and hand it to CopyToClipboard. That
 * function collects the listing lines and passes them on for the clipboard. Scaling touches only
 * the temporary list, so the order is fill, scale, then list.
 */
#include "geometry/OutlineListClipboard.h"

#include "geometry/Notices.h"
#include "rtl/StringList.h"

namespace {

// Host internal units per unit of input: 10000 to the thou, and a millimetre as 0.03937007874015748
// thou x 1000. A centimetre is ten millimetres.
constexpr double kThouToHost = 10000;
// One millimetre comes to about 393700.79 host units, so a 2 mm coordinate is listed as about
// 787401.57.
constexpr double kMillimetresToHost = 0.03937007874015748 * 1000 * kThouToHost;
constexpr double kCentimetresToHost = 10 * kMillimetresToHost;
constexpr double kMetresToHost = 1000 * kMillimetresToHost;

void copyScaled(const TBoardOutlineObjectList& aList, double aFactor)
{
    TBoardOutlineObjectList copy;
    copy.SetOwnsObjects(true);
    copy.AddFromList(aList);
    copy.ApplyFactor(aFactor);
    CopyToClipboard(copy);
}

void copyListsScaled(const TOutlineLists& aLists, double aFactor)
{
    TBoardOutlineObjectList all;
    all.SetOwnsObjects(true);
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        all.AddDataFromList(*list);
    }
    all.ApplyFactor(aFactor);
    CopyToClipboard(all);
}

}  // namespace

void CopyToClipboard(const TBoardOutlineObjectList& aList)
{
    rtl::TStringList lines;
    aList.ShowOutlineObjectsToList(lines);
    NoticeLinesToClipboard(lines);
}

void CopyToClipboardInputInThou(const TBoardOutlineObjectList& aList) { copyScaled(aList, kThouToHost); }

void CopyToClipboardInputInMillimeters(const TBoardOutlineObjectList& aList) { copyScaled(aList, kMillimetresToHost); }

void CopyToClipboardInputInCm(const TBoardOutlineObjectList& aList) { copyScaled(aList, kCentimetresToHost); }

void CopyToClipboardInputInMeters(const TBoardOutlineObjectList& aList) { copyScaled(aList, kMetresToHost); }

// Factor 1 leaves the coordinates as they are; the call still merges the lists into one listing.
void CopyListsToClipboard(const TOutlineLists& aLists) { copyListsScaled(aLists, 1); }

void CopyListsToClipboardInputInThou(const TOutlineLists& aLists) { copyListsScaled(aLists, kThouToHost); }

void CopyListsToClipboardInputInMillimeters(const TOutlineLists& aLists)
{
    copyListsScaled(aLists, kMillimetresToHost);
}

void CopyListsToClipboardInputInMeters(const TOutlineLists& aLists) { copyListsScaled(aLists, kMetresToHost); }
