// The board data engine's placement entry and list: body outlines, variant designator lists and their
// display.
#include "board_data/PartPlacement.h"

#include <any>
#include <utility>

#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"

// --- entry ---

TPartPlacementObject::TPartPlacementObject(std::string aDes, std::string aPackageName, std::string aComment, double aX,
                                           double aY, double aRot, bool aTop)
    : TIdfPartPlacementObject(std::move(aDes), std::move(aPackageName), std::move(aComment), aX, aY, aRot, aTop)
{
}

void TPartPlacementObject::ApplyFactorToObjectBodyOutlines(double aFactor)
{
    // Nothing records that a factor was applied, so a repeated call hands it to the same outlines
    // again.
    if (FAutoPart && fBodyOutlines.Count() > 0)
        fBodyOutlines.ApplyScaleFactor(aFactor);
}

std::shared_ptr<rtl::TStringList> TPartPlacementObject::VariantDesList(int aIndex) const
{
    // The pointer form of any_cast gives null instead of throwing when the line's object is empty
    // or of another type, so both cases come back as an empty pointer.
    const auto* list = std::any_cast<std::shared_ptr<rtl::TStringList>>(&fVariantDesLists.Objects(aIndex));
    return list ? *list : nullptr;
}

void TPartPlacementObject::ShowDesLists(rtl::TStringList& aList) const
{
    aList.Add(fFootprint + "(" + Des() + ")");
    for (int i = 0; i < fVariantDesLists.Count(); ++i) {
        const auto designators = VariantDesList(i);
        // A variant without a list still gets its line, with nothing after the separator, as in
        // "Var1 : ".
        aList.Add(fVariantDesLists[i] + " : " + (designators ? designators->CommaText() : std::string()));
    }
}

std::string TPartPlacementObject::GetBodyTypeStrFromListIndex(int aIndex) const
{
    const TBoardOutlineObjectList& body = *fBodyOutlines.GetRecord(aIndex);
    // The element kind counts only for a body of exactly one element; an empty list, or a sphere
    // beside a second element, falls through to "Extrude".
    if (body.Count() == 1) {
        if (body[0]->FElement == etSphere)
            return "Sphere";
        if (body[0]->FElement == etCylinder)
            return "Cylinder";
    }
    return "Extrude";
}

// --- list ---

TPartPlacementObjectPtr TPartPlacementObjectList::GetPartObject(int index) const
{
    auto entry = std::dynamic_pointer_cast<TPartPlacementObject>(GetPartRecord(index));
    if (!entry)
        throw rtl::Exception("Invalid class typecast: placement record " + GetPartRecord(index)->Des() +
                             " is no entry of the board data engine");
    return entry;
}

void TPartPlacementObjectList::ApplyScaleFactorToBodyOutlines(double aFactor)
{
    // A record of another kind ends the loop by exception, with the entries before it already
    // scaled.
    for (int i = 0; i < Count(); ++i)
        GetPartObject(i)->ApplyFactorToObjectBodyOutlines(aFactor);
}

void TPartPlacementObjectList::DesListsForAllPartObjectsToList(rtl::TStringList& aList) const
{
    // Appends without clearing: an entry with two variant lines adds three lines after whatever
    // aList already holds.
    for (int i = 0; i < Count(); ++i)
        GetPartObject(i)->ShowDesLists(aList);
}

void TPartPlacementObjectList::ShowDesListsForAllPartObjects() const
{
    rtl::TStringList lines;
    DesListsForAllPartObjectsToList(lines);
    ShowMessage(lines.Text());
}
