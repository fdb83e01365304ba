// Part records and their list.
#include "geometry/PartObject.h"

#include <memory>
#include <utility>

#include "rtl/StringList.h"

TPartObject::TPartObject(std::string aName, std::string aFp, std::string aComment, double aX1, double aY1,
                         double aAngle, bool aTop, std::string aPdmKey, std::string aAttribute)
    : fName(std::move(aName)),
      FFp(std::move(aFp)),
      FComment(std::move(aComment)),
      FX(aX1),
      FY(aY1),
      FAngle(aAngle),
      fTop(aTop),
      FPdmKey(std::move(aPdmKey)),
      fAttributeName(std::move(aAttribute))
{
}

int TPartObjectList::GetIndexOfObject(const std::string& Des) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Get(i)->fName == Des) {
            return i;
        }
    }
    return -1;
}

bool TPartObjectList::SortBydesignator(TPartObjectList& SortedPartObjectList) const
{
    // Holds the designators seen so far for the duplicate check, then gives the order of the
    // copies.
    rtl::TStringList designators;
    designators.SetCaseSensitive(false);
    designators.SetSorted(true);
    for (const ItemPtr& part : *this) {
        int at = 0;
        // Case is ignored, so r1 after R1 ends the sort here, before the target is changed.
        if (designators.Find(part->fName, at)) {
            return false;
        }
        designators.Add(part->fName);
    }
    // The target must not be this same list, or the source would be emptied before it is copied.
    SortedPartObjectList.Clear();
    for (const std::string& designator : designators) {
        // The exact-case lookup cannot give -1, as each designator came from a record here. It
        // scans from the front every time, so cost grows with the square of the count.
        SortedPartObjectList.Add(std::make_shared<TPartObject>(*Get(GetIndexOfObject(designator))));
    }
    return true;
}
