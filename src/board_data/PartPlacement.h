#pragma once
// The board data engine's placement entry and list: the placement record with what only the PCB side
// knows, the host component of the entry, the outlines of its 3D bodies and its designator lists per
// assembly variant.
//
// Ownership. An entry owns its body outline lists. Its variant lines each carry a designator list
// (std::shared_ptr<rtl::TStringList>) that several entries may share: an entry holds only its own
// references, so a list lives as long as any entry or its keeper still refers to it. The list owns its
// entries; every entry of the engine's list is a TPartPlacementObject.
#include <memory>
#include <string>

#include "geometry/ListOfOutlines.h"
#include "platform/host/PcbComponents.h"
#include "rtl/StringList.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

// The schematic parameter whose equal values group entries into one designator list.
inline constexpr const char* kDesListParameterName = "PN";

class TPartPlacementObject : public TIdfPartPlacementObject {
public:
    // --- Fields, in their declared order ---
    std::shared_ptr<IPCB_Component> fComp;  // empty for entries not made from the board
    TListOfOutlines fBodyOutlines;          // one outline list per 3D body
    // One line per assembly variant, named for it; its object the variant's designator list
    // (std::shared_ptr<rtl::TStringList>).
    rtl::TStringList fVariantDesLists;

    // --- Entry (PartPlacement.cpp) ---
    TPartPlacementObject(std::string aDes, std::string aPackageName, std::string aComment, double aX, double aY,
                         double aRot, bool aTop);

    // Scales the body outlines of an auto part; other entries keep theirs.
    void ApplyFactorToObjectBodyOutlines(double aFactor);
    // Appends footprint + "(" + designator + ")", then per variant line its name + " : " + its
    // designators as comma text.
    void ShowDesLists(rtl::TStringList& aList) const;
    // The designator list of a variant line; empty when the line carries none.
    std::shared_ptr<rtl::TStringList> VariantDesList(int aIndex) const;
    // "Sphere" or "Cylinder" when the body's list holds exactly one element of that kind, else
    // "Extrude". A bad index raises rtl::EListError.
    std::string GetBodyTypeStrFromListIndex(int aIndex) const;
};

using TPartPlacementObjectPtr = std::shared_ptr<TPartPlacementObject>;

class TPartPlacementObjectList : public TIdfPartPlacementObjectList {
public:
    // --- Entries (PartPlacement.cpp) ---
    // The entry at index as the engine's entry; a bad index raises rtl::EListError, a record of another
    // kind rtl::Exception.
    TPartPlacementObjectPtr GetPartObject(int index) const;
    void ApplyScaleFactorToBodyOutlines(double aFactor);
    // Every entry's ShowDesLists, in list order.
    void DesListsForAllPartObjectsToList(rtl::TStringList& aList) const;
    // The text of DesListsForAllPartObjectsToList in a message box.
    void ShowDesListsForAllPartObjects() const;

    // --- Designator lists by part number (PartPlacementDesLists.cpp) ---
    // Every entry's list by parameter is rebuilt (so a second call gives the same lists): an entry with
    // a "PN" value ends with the designators, in list order, of every entry whose value equals the
    // value of its group's first entry ignoring case, when its own value equals that first value
    // exactly; an entry whose value differs from its group's first only in case contributes its
    // designator there and keeps an empty list. Entries without a value keep an empty list.
    void PopulateDesListsByParameter();
};
