// Placements between placement lists and IDF files: library entries built from a placement list, and
// placements, package names and component outlines read back. Name lookups go through hashed sets and
// maps built once per call, so that a board's cost grows with its size, not with its size squared;
// they give what a walk over the earlier names would give.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

namespace {

// Positions and rotations of two placement records agree within this.
constexpr double kPlacementTolerance = 0.0000001;

const TSection* firstSection(const TSectionList& aSections, TSectionType aType)
{
    for (const TSectionPtr& s : aSections)
        if (s->FType == aType)
            return s.get();
    return nullptr;
}

TLayerType sideLayer(bool aTop)
{
    return aTop ? ltTOP : ltBOTTOM;
}

// Names compared ignoring case: the first of each folded name is "new".
class FoldedNames {
public:
    bool Contains(const std::string& aName) const { return fNames.count(rtl::UpperCase(aName)) > 0; }
    // True when the name was not there yet.
    bool Insert(const std::string& aName) { return fNames.insert(rtl::UpperCase(aName)).second; }

private:
    std::unordered_set<std::string> fNames;
};

// 360 becomes 0; a negative angle gains 360 once, one above 360 loses 360 once.
double rotationInTurn(double aAngle)
{
    if (aAngle == 360.0)
        return 0.0;
    if (aAngle < 0.0)
        return aAngle + 360.0;
    if (aAngle > 360.0)
        return aAngle - 360.0;
    return aAngle;
}

bool within(double a, double b)
{
    return std::fabs(a - b) <= kPlacementTolerance;
}

}  // namespace

void TIdfFile::CreateLibraryFileDataFromPartPlacementList(TIdfPartPlacementObjectList& aPlaceList, TUnitsType aUnits)
{
    FoldedNames packages;
    for (const TIdfPartPlacementObjectPtr& part : aPlaceList) {
        if (!packages.Insert(part->FPackageName))
            continue;  // a later placement of a package makes nothing, even when the first made nothing
        if (part->fBodies && part->fBodies->Count() > 0)
            CreateLibEntriesForBodies(*part, aUnits);
        else if (part->FOutlineList && part->FOutlineList->Count() > 0)
            CreateElecOrMechSectionFromPlacementObject(*part, aUnits);
    }
}

void TIdfFile::CreateElecOrMechSectionFromPlacementObject(const TIdfPartPlacementObject& aObj, TUnitsType aUnits)
{
    const TBoardOutlineObjectList none;
    const int index = AddOutlineSectionFromOutlineObjectList(
        aObj.FPackageName, aObj.FIsElectrical ? stELECTRICAL : stMECHANICAL, sideLayer(aObj.FTop),
        aObj.FOutlineList ? *aObj.FOutlineList : none, aObj.FHeight, aUnits);
    if (index >= 0)
        FSectionList[static_cast<size_t>(index)]->FPartNumber = aObj.FComment;
}

void TIdfFile::CreateLibEntriesForBodies(TIdfPartPlacementObject& aObj, TUnitsType aUnits)
{
    if (!aObj.fBodies)
        return;
    for (const TBoardOutlineObjectListPtr& body : *aObj.fBodies) {
        bool cylinder = false;
        bool sphere = false;
        if (body->Count() > 0) {
            TOutlineObject& first = *body->Get(0);
            cylinder = first.FElement == etCylinder;
            sphere = first.FElement == etSphere;
            if (cylinder || sphere)
                first.FElement = etCircle;
        }
        const int index = AddOutlineSectionFromOutlineObjectList(aObj.FPackageName, stALTIUMBODYELEMENT,
                                                                 sideLayer(aObj.FTop), *body, body->fBodyHeight, aUnits);
        if (index < 0)
            continue;
        TSection& section = *FSectionList[static_cast<size_t>(index)];
        section.FThickness = body->fBodyHeight;
        section.FOffset = body->fOffSet;
        section.FBodyColour = static_cast<int>(body->fColour);
        // Machine-read text: "." whatever the user's separator.
        if (cylinder)
            section.FCylOrSphereData = idf_text::General(body->fCylRx) + "|" + idf_text::General(body->fCylRy) + "|" +
                                       body->fBodyBasePlaneId;
        else if (sphere)
            section.FCylOrSphereData = "Sphere";
    }
}

void TIdfFile::CreateLibEntryForStepModels(const TIdfPartPlacementObject& aObj, TUnitsType aUnits)
{
    const rtl::TStringList none;
    const int index = AddStepModelSection(aObj.FPackageName, sideLayer(aObj.FTop),
                                          aObj.fStepModel ? *aObj.fStepModel : none, aObj.FHeight, aUnits);
    TSection& section = *FSectionList[static_cast<size_t>(index)];
    section.FPartNumber = aObj.FComment;
    section.FXoffset = aObj.FXOffset;
    section.FYoffset = aObj.FYOffset;
    section.FZOffset = aObj.FZOffset;
    section.FXRot = aObj.FXRot;
    section.FYRot = aObj.FYRot;
    section.FZRot = aObj.FZRot;
}

void TIdfFile::LoadPlacementList(TIdfPartPlacementObjectList& PlaceList) const
{
    const TSection* placement = firstSection(FSectionList, stPLACEMENT);
    if (placement == nullptr)
        return;
    for (int i = 0; i < placement->Count(); ++i) {
        auto part = std::make_shared<TIdfPartPlacementObject>();
        UpdatePlaceObjectFromDataRec(placement->Items(i), *part);
        PlaceList.Add(part);
    }
}

void TIdfFile::UpdatePlaceObjectFromDataRec(const TDataRec& aDataRec, TIdfPartPlacementObject& aPlaceObj)
{
    aPlaceObj.SetDes(aDataRec.Designator);
    aPlaceObj.FPackageName = aDataRec.PackageName;
    aPlaceObj.FComment = aDataRec.PartNo;
    aPlaceObj.FX = aDataRec.X;
    aPlaceObj.FY = aDataRec.Y;
    aPlaceObj.FRotation = aDataRec.Rotation;
    aPlaceObj.FTop = aDataRec.Side != ltBOTTOM;
    aPlaceObj.FIdfOffset = aDataRec.Offset;
}

void TIdfFile::AddOutlinesToPlacementList(TIdfPartPlacementObjectList& PlaceList) const
{
    // A library may hold several entries of one geometry name, one per part number (as IDF keys its
    // entries). Appending every one of them would trace all their outlines as one loop, so a
    // placement takes one entry: the first of its package name and part number, else the first of
    // its package name; electrical entries before mechanical ones.
    struct Entries {
        const TSection* first = nullptr;
        std::unordered_map<std::string, const TSection*> byPartNumber;
    };
    std::unordered_map<std::string, Entries> byName;
    for (const TSectionType kind : {stELECTRICAL, stMECHANICAL}) {
        for (const TSectionPtr& s : FSectionList) {
            if (s->FType != kind)
                continue;
            Entries& entries = byName[s->FName];
            if (entries.first == nullptr)
                entries.first = s.get();
            entries.byPartNumber.try_emplace(s->FPartNumber, s.get());
        }
    }
    for (const TIdfPartPlacementObjectPtr& part : PlaceList) {
        const auto named = byName.find(part->FPackageName);
        if (named == byName.end())
            continue;
        const auto own = named->second.byPartNumber.find(part->FComment);
        const TSection& entry = own != named->second.byPartNumber.end() ? *own->second : *named->second.first;
        part->FHeight = entry.FThickness;
        if (!part->FOutlineList) {
            part->FOutlineList = std::make_shared<TBoardOutlineObjectList>();
            part->FOutlineList->SetOwnsObjects(true);
        }
        SectionToOutlineList(entry, *part->FOutlineList, 1.0);
    }
}

void TIdfFile::AddOutlinesToPlacementListExt(TIdfPartPlacementObjectList& PlaceList)
{
    TOutlineLists outlines;
    GetElecAndMechOutlines(outlines);
    std::unordered_map<std::string, int> first;
    for (int k = 0; k < outlines.Count(); ++k)
        first.try_emplace(outlines.GetRecord(k)->fListName, k);
    for (const TIdfPartPlacementObjectPtr& part : PlaceList) {
        const auto found = first.find(part->FPackageName);
        if (found == first.end())
            continue;
        const TBoardOutlineObjectList& outline = *outlines.GetRecord(found->second);
        part->FHeight = outline.fBodyHeight;
        if (!part->FOutlineList) {
            part->FOutlineList = std::make_shared<TBoardOutlineObjectList>();
            part->FOutlineList->SetOwnsObjects(true);
        }
        part->FOutlineList->AddListProperties(outline);
        part->FOutlineList->AddFromList(outline);  // copies: no two placements share an element
    }
}

bool TIdfFile::LibrarySectionExists(const std::string& PackageName) const
{
    for (const TSectionPtr& s : FSectionList)
        if ((s->FType == stELECTRICAL || s->FType == stMECHANICAL || s->FType == stSTEPMODEL) &&
            rtl::SameText(s->FName, PackageName))
            return true;
    return false;
}

void TIdfFile::GetPackageNameListFromIdfPlacementSection(rtl::TStringList& List) const
{
    const TSection* placement = firstSection(FSectionList, stPLACEMENT);
    if (placement == nullptr)
        return;
    FoldedNames names;
    for (const std::string& line : List)
        names.Insert(line);
    for (int i = 0; i < placement->Count(); ++i) {
        const std::string& package = placement->Items(i).PackageName;
        if (names.Insert(package))
            List.Add(package);
    }
}

void TIdfFile::GetPackageNameListFromIdfLibraryFile(rtl::TStringList& List) const
{
    for (const TSectionType kind : {stELECTRICAL, stMECHANICAL})
        for (const TSectionPtr& s : FSectionList)
            if (s->FType == kind)
                List.Add(s->FName);
}

void TIdfFile::GetDesVsPackageName(rtl::TStringList& List) const
{
    const TSection* placement = firstSection(FSectionList, stPLACEMENT);
    if (placement == nullptr)
        return;
    // The names of name=value lines: a line without "=" has none, and a name ends at the first "=".
    const auto nameOf = [&List](const std::string& line, std::string& name) {
        const size_t at = line.find(List.NameValueSeparator());
        if (at == std::string::npos)
            return false;
        name = line.substr(0, at);
        return true;
    };
    FoldedNames names;
    std::string name;
    for (const std::string& line : List)
        if (nameOf(line, name))
            names.Insert(name);
    for (int i = 0; i < placement->Count(); ++i) {
        const TDataRec& r = placement->Items(i);
        const std::string package = r.PackageName;
        if (names.Contains(package))
            continue;
        const std::string line = package + List.NameValueSeparator() + r.Designator;
        List.Add(line);
        nameOf(line, name);
        names.Insert(name);
    }
}

void TIdfFile::GetDesVsPackageNameExt()
{
    GetDesVsPackageName(FPackageNameVDesList);
}

void TIdfFile::FindPartFromIDFPlacement(TSection& IdfPlaceSection, TSection& MCadPlaceSection,
                                        int MCadPlaceSectionIndex)
{
    TDataRec& m = MCadPlaceSection.Items(MCadPlaceSectionIndex);
    // Set before the walk too, so that an empty IDF section does not leave a missing part unchanged.
    m.UpdatePlacementAction = upDELETE;
    for (int i = 0; i < IdfPlaceSection.Count(); ++i) {
        m.UpdatePlacementAction = upDELETE;
        TDataRec& e = IdfPlaceSection.Items(i);
        if (e.Designator != m.Designator)
            continue;
        const bool same = within(m.X, e.X) && within(m.Y, e.Y) &&
                          within(rotationInTurn(m.Rotation), rotationInTurn(e.Rotation)) && m.Side == e.Side;
        if (same) {
            m.UpdatePlacementAction = upNONE;
        } else {
            m.X = e.X;
            m.Y = e.Y;
            m.Offset = e.Offset;
            m.Rotation = e.Rotation;
            m.Side = e.Side;
            m.PackageName = e.PackageName;
            m.UpdatePlacementAction = upMOVE;
        }
        e.Tag = true;
        return;
    }
}

void TIdfFile::ShowPlacementSection() const
{
    rtl::TStringList lines;
    if (const TSection* placement = firstSection(FSectionList, stPLACEMENT))
        for (int i = 0; i < placement->Count(); ++i) {
            const TDataRec& r = placement->Items(i);
            lines.Add(r.Designator + " | " + r.PackageName.str() + " | " + r.PartNo.str());
        }
    ShowLinesOfferClipboard(lines);
}
