#pragma once
// A placed component as the board-data engine reads it for component data and location syncing, and
// the list of such records.
#include <string>

#include "geometry/OutlineListContainer.h"

class TPartObject {
public:
    std::string fName;  // designator
    std::string FFp;    // footprint
    std::string FComment;
    double FX = 0.0;
    double FY = 0.0;
    double FAngle = 0.0;  // rotation, degrees
    bool fTop = true;     // placed on the top side
    std::string FPdmKey;  // key of the part in the PDM vault; may be empty
    std::string fAttributeName;

    TPartObject(std::string aName, std::string aFp, std::string aComment, double aX1, double aY1, double aAngle,
                bool aTop, std::string aPdmKey, std::string aAttribute);
};

// Owns its records.
class TPartObjectList : public TSharedObjectList<TPartObject> {
public:
    TPartObjectList() : TSharedObjectList(true) {}

    // The record at index; a bad index raises rtl::EListError.
    const ItemPtr& GetPartRecord(int index) const { return Get(index); }
    // The first record whose designator equals Des exactly (case counts); -1 when none.
    int GetIndexOfObject(const std::string& Des) const;
    // Copies of the records, in designator order (case-insensitive text order, so R10 before R2),
    // replace the content of SortedPartObjectList. Designators that differ only in case count as
    // duplicates: then the result is false and SortedPartObjectList is left untouched.
    bool SortBydesignator(TPartObjectList& SortedPartObjectList) const;
};
