/*
 * Turns lists of outline elements into sections of IDF records and appends them to FSectionList.
 * Elements with the same loop label form one loop: gatherLoops groups them and addElementRecords
 * writes their points. Two builders serve the other methods:
 * AddOutlineSectionFromOutlineObjectList catches exceptions and returns -1, while
 * CreateSectionFromOutlineList lets them pass, sets the loop count and also builds NOTES sections.
 * Several methods shift, scale or extend the caller's list in place, so passing the same list
 * twice can give two different sections.
 */
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"

namespace {

// The element indexes of each loop label present, labels ascending, each loop in list order. Dense
// labels are bucketed in one pass; sparse ones (a label far beyond the element count) are sorted, so
// a huge label costs no huge table.
std::vector<std::pair<int, std::vector<int>>> gatherLoops(const TBoardOutlineObjectList& aList)
{
    const int count = aList.Count();
    // Stays -1 for an empty list or one with nothing but negative labels. Elements with a negative
    // label belong to no loop and are left out of the result.
    int highest = -1;
    for (const TOutlineObjectPtr& e : aList)
        highest = std::max(highest, e->FLoopLabel);
    std::vector<std::pair<int, std::vector<int>>> loops;
    if (highest < 0)
        return loops;
    // Labels 0, 2, 0 on three elements come this way and give loop 0 with indexes 0 and 2, and
    // loop 2 with index 1. The table has at most count + 1 rows. Labels 0 and 1000 on two elements
    // go to the sort below.
    if (highest <= count) {
        std::vector<std::vector<int>> buckets(static_cast<size_t>(highest) + 1);
        for (int i = 0; i < count; ++i) {
            const int label = aList.Get(i)->FLoopLabel;
            if (label >= 0)
                buckets[static_cast<size_t>(label)].push_back(i);
        }
        for (size_t label = 0; label < buckets.size(); ++label)
            if (!buckets[label].empty())
                loops.emplace_back(static_cast<int>(label), std::move(buckets[label]));
        return loops;
    }
    std::vector<std::pair<int, int>> labelled;
    for (int i = 0; i < count; ++i)
        if (aList.Get(i)->FLoopLabel >= 0)
            labelled.emplace_back(aList.Get(i)->FLoopLabel, i);
    // Stability keeps a loop's elements in list order, on which the path they describe depends.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal labels are adjacent after the sort, so a change of label starts a new loop.
    for (const auto& [label, index] : labelled) {
        if (loops.empty() || loops.back().first != label)
            loops.emplace_back(label, std::vector<int>());
        loops.back().second.push_back(index);
    }
    return loops;
}

// These types are written as a centre and a rim point, so a loop that begins with one gets no
// start point.
bool isCircleLike(TElementType aElement)
{
    return aElement == etCircle || aElement == etCircularPad || aElement == etCylinder || aElement == etSphere;
}

// The section takes over the record; callers use the returned reference to fill in the fields that
// depend on the record type.
TDataRec& addRecord(TSection& aSection, int aLoop, TRecordType aType, double aX, double aY)
{
    auto r = std::make_unique<TDataRec>();
    r->Loop = aLoop;
    r->RecType = aType;
    r->X = aX;
    r->Y = aY;
    return aSection.Items(aSection.Add(std::move(r)));
}

// Writes an element without its start point, which the loop's opening record or the element before
// it has supplied.
void addElementRecords(TSection& aSection, int aLoop, const TOutlineObject& e)
{
    switch (e.FElement) {
    case etLine:
        // Lines (0,0)-(10,0) and (10,0)-(10,5) become the points (0,0), (10,0) and (10,5), the
        // first of them from the loop's opening record.
        addRecord(aSection, aLoop, rtLINE, e.FX2, e.FY2);
        break;
    case etArc: {
        TDataRec& arc = addRecord(aSection, aLoop, rtARC, e.FX2, e.FY2);
        // The sign gives the sense of rotation: -1 is clockwise, 1 counter-clockwise.
        arc.Direction = e.FIsCw ? -1 : 1;
        arc.Xorig = e.FXC;
        arc.Yorig = e.FYC;
        break;
    }
    case etCircle:
    case etCircularPad:
    case etCylinder:
    case etSphere:
        // The centre comes first, then a point on the rim: centre (5,5) with radius 2 gives LINE
        // (5,5) and CIRCLE (7,5).
        addRecord(aSection, aLoop, rtLINE, e.FXC, e.FYC);
        addRecord(aSection, aLoop, rtCIRCLE, e.FXC + e.FRad, e.FYC).Radius = e.FRad;
        break;
    case etRectangle:
        // The loop opens at (X1,Y1), so a rectangle from (0,0) to (4,3) goes on to (4,0), (4,3)
        // and (0,3) and closes at (0,0).
        addRecord(aSection, aLoop, rtLINE, e.FX2, e.FY1);
        addRecord(aSection, aLoop, rtLINE, e.FX2, e.FY2);
        addRecord(aSection, aLoop, rtLINE, e.FX1, e.FY2);
        addRecord(aSection, aLoop, rtLINE, e.FX1, e.FY1);
        break;
    case etText: {
        TDataRec& note = addRecord(aSection, aLoop, rtNOTE, e.FX1, e.FY1);
        note.Designator = e.FComment;
        note.TextHeight = e.fTextHeight;
        break;
    }
    case etHole: {
        TDataRec& hole = addRecord(aSection, aLoop, rtDRILLED_HOLE, e.FXC, e.FYC);
        hole.Radius = e.FRad;
        hole.Designator = e.FComment;
        hole.HoleType = TIdfFile::HoleTypeFromIdfHoleType(e.FIdfHoleType);
        hole.PlatingStyle = e.FPlated ? psPTH : psNPTH;
        // A hole without a comment is assigned to the board; otherwise the comment, already stored
        // in Designator, says what it belongs to.
        hole.AssocPart = e.FComment.empty() ? apBOARD : apDESIGNATOR;
        // Pin and via holes are owned by ECAD, other hole types by MCAD.
        hole.HoleOwner = hole.HoleType == htPIN || hole.HoleType == htVIA ? otECAD : otMCAD;
        break;
    }
    default:  // pads, ovals, slots and shaped rectangles have no IDF form
        break;
    }
}

// Other outlines that are no PCB feature and place regions are named by the text before the first "_".
std::string sectionName(const std::string& aName, TSectionType aType)
{
    const bool cut = aType == stPLACE_REGION ||
                     (aType == stOTHER_OUTLINE && !TIdfFile::IsPcbFeatureOtherOutlineSectionName(aName));
    // Without a "_" find returns npos and substr keeps the whole name: REGION_2 becomes REGION,
    // and REGION stays.
    return cut ? aName.substr(0, aName.find('_')) : aName;
}

// One list per loop label, each a copy of the loop's elements labelled 0, with the list's body height.
std::vector<TBoardOutlineObjectList> splitIntoLoops(const TBoardOutlineObjectList& aList)
{
    std::vector<TBoardOutlineObjectList> parts;
    for (const auto& [label, indexes] : gatherLoops(aList)) {
        TBoardOutlineObjectList& part = parts.emplace_back();
        part.fBodyHeight = aList.fBodyHeight;
        // The label is reset on the copy, so aList keeps its loops while each part becomes an
        // outline with the single loop 0.
        for (const int i : indexes)
            part.Get(part.AddFromRecord(*aList.Get(i)))->FLoopLabel = 0;
    }
    return parts;
}

// The highest label plus one, not the number of labels in use: labels 0 and 2 give 3, though
// gatherLoops returns two loops. An empty list gives 0.
int loopCount(const TBoardOutlineObjectList& aList)
{
    int highest = -1;
    for (const TOutlineObjectPtr& e : aList)
        highest = std::max(highest, e->FLoopLabel);
    return highest + 1;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: é is stored
// as C3 A9 and counts once.
size_t characterCount(const std::string& aText)
{
    return static_cast<size_t>(
        std::count_if(aText.begin(), aText.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void TIdfFile::OutlineObjectListToSection(TSection& Section, const TBoardOutlineObjectList& OutlineList)
{
    for (const auto& [label, indexes] : gatherLoops(OutlineList)) {
        const TOutlineObject& first = *OutlineList.Get(indexes.front());
        // A loop opens with the start point of its first element. Circles write their own centre
        // instead, and a drilled-hole section takes no start points.
        if (Section.FType != stDRILLED_HOLES && !isCircleLike(first.FElement))
            addRecord(Section, label, rtLINE, first.FX1, first.FY1);
        for (const int i : indexes)
            addElementRecords(Section, label, *OutlineList.Get(i));
    }
}

// The section joins FSectionList after it has been filled, so an exception while building it
// leaves no partial section there; it is logged and -1 returned. Otherwise the result is the
// section's index.
int TIdfFile::AddOutlineSectionFromOutlineObjectList(const std::string& SectionName, TSectionType SectionType,
                                                     TLayerType LayerType, const TBoardOutlineObjectList& List,
                                                     double Thickness, TUnitsType Units)
{
    try {
        TSectionPtr section = TSection::CreateNew();
        section->FType = SectionType;
        section->FName = sectionName(SectionName, SectionType);
        section->FUnits = Units;
        section->FLayerType = LayerType;
        section->FThickness = Thickness;
        section->FPartNumber.clear();
        OutlineObjectListToSection(*section, List);
        FSectionList.push_back(section);
        return static_cast<int>(FSectionList.size()) - 1;
    } catch (const std::exception& e) {
        FErrorLog.Add("Exception adding section : " + SectionName + " | " + e.what());
        return -1;
    }
}

// Moves the caller's own list by the negated offset, so a second call with the same list shifts it
// again. The list's body height serves as the thickness.
int TIdfFile::AddSectionWithOffsetFromOutlineObjectList(const std::string& aSectionName, TSectionType aSectionType,
                                                        TLayerType aLayerType, TBoardOutlineObjectList& aList,
                                                        TUnitsType aUnits)
{
    aList.AddOffsetToList(-FXoffset, -FYoffset);
    return AddOutlineSectionFromOutlineObjectList(aSectionName, aSectionType, aLayerType, aList, aList.fBodyHeight,
                                                  aUnits);
}

// Carries on after a failure, so false means that at least one list gave no section while the
// others were still added.
bool TIdfFile::AddMultipleSectionsWithOffsetFromOutlineObjectLists(const std::string& aSectionName,
                                                                    TSectionType aSectionType, TLayerType aLayerType,
                                                                    const TOutlineLists& aLists, TUnitsType aUnits)
{
    bool all = true;
    for (const TBoardOutlineObjectListPtr& list : aLists)
        if (AddSectionWithOffsetFromOutlineObjectList(aSectionName, aSectionType, aLayerType, *list, aUnits) < 0)
            all = false;
    return all;
}

namespace {

// The result still passes through sectionName, so a list comment of AREA_2 ends up as AREA.
std::string placeRegionName(const TBoardOutlineObjectList& aList)
{
    return aList.fListComment.empty() ? std::string("PlaceRegion") : aList.fListComment;
}

}  // namespace

// The lists are merged into one, so a single section comes out.
void TIdfFile::AddMultipleSectionsWithOffsetFromLists(TOutlineLists& aLists, TUnitsType aUnits, int aIdfVersion)
{
    TBoardOutlineObjectList::MakeShapeForLists(0.00001, aLists);
    TBoardOutlineObjectList joined;
    // Has to precede the lookups below, because type, layer and name are read from joined.
    joined.MoveObjectsFromLists(aLists);
    const TSectionType kind = ShapeTypeToSectionType(joined.fOutlineType);
    const TLayerType layer = LayerTypeFromLayerStr(joined.fLayerName, aIdfVersion);
    const std::string name = kind == stPLACE_REGION ? placeRegionName(joined) : std::string();
    AddSectionWithOffsetFromOutlineObjectList(name, kind, layer, joined, aUnits);
}

void TIdfFile::AddMiscSectionToIdf(TBoardOutlineObjectList& aList, int aIdfVersion)
{
    const TSectionType kind = ShapeTypeToSectionType(aList.fOutlineType);
    const TLayerType layer = LayerTypeFromLayerStr(aList.fLayerName, aIdfVersion);
    // Relies on the order of TSectionType: a value inserted between these two ends would be
    // accepted here as well. Kinds outside the range add nothing, apart from a place region.
    if (kind >= stROUTE_OUTLINE && kind <= stPLACE_KEEPOUT) {
        // The offset is applied to the per-loop copies, so aList stays where it is; a place region
        // goes in whole and has aList itself moved.
        for (TBoardOutlineObjectList& part : splitIntoLoops(aList))
            AddSectionWithOffsetFromOutlineObjectList(std::string(), kind, layer, part, utMETRE);
    } else if (kind == stPLACE_REGION) {
        AddSectionWithOffsetFromOutlineObjectList(placeRegionName(aList), kind, layer, aList, utMETRE);
    }
}

// Makes a section per loop label and returns the index of the last one. The result is -1 when no
// element has a label of 0 or more, or when the last section failed, even if earlier ones were
// added.
int TIdfFile::AddMultipleOutlineSectionsFromOutlineObjectList(const std::string& SectionName,
                                                              TSectionType SectionType, TLayerType LayerType,
                                                              const TBoardOutlineObjectList& List, double Thickness,
                                                              TUnitsType Units)
{
    int last = -1;
    for (const TBoardOutlineObjectList& part : splitIntoLoops(List))
        last = AddOutlineSectionFromOutlineObjectList(SectionName, SectionType, LayerType, part, Thickness, Units);
    return last;
}

int TIdfFile::PcbFeatureListToIdf(TBoardOutlineObjectList& aList)
{
    // Done on the caller's list and before the records are written, because addElementRecords
    // takes an arc's direction from its element.
    if (!aList.fTop)
        aList.ReverseArcs();
    return AddOutlineSectionFromOutlineObjectList(aList.fListName, stOTHER_OUTLINE, aList.fTop ? ltTOP : ltBOTTOM,
                                                  aList, aList.fBodyHeight, utMETRE);
}

// Stores GeometryName uncut and puts Comment in FPartNumber. For a NOTES section the name is also
// the block's identifier, and Outline comes back with a title element at its front.
int TIdfFile::CreateSectionFromOutlineList(TSectionType SectionType, const std::string& GeometryName,
                                           TUnitsType Units, TBoardOutlineObjectList& Outline, double Thickness,
                                           TLayerType Layer, const std::string& Comment)
{
    TSectionPtr section = TSection::CreateNew();
    section->FType = SectionType;
    section->FName = GeometryName;
    section->FUnits = Units;
    section->FLayerType = Layer;
    section->FThickness = Thickness;
    section->FPartNumber = Comment;
    // Taken before the NOTES branch adds the title element to Outline.
    section->FNumLoops = loopCount(Outline);
    if (SectionType == stNOTES)
        AddTextToNotesSectionFromList(*section, Outline);
    else
        OutlineObjectListToSection(*section, Outline);
    FSectionList.push_back(section);
    return static_cast<int>(FSectionList.size()) - 1;
}

int TIdfFile::CreateSectionFromOutlineListExt(TSectionType aSectionType, TUnitsType aUnits, TLayerType aLayer,
                                              TBoardOutlineObjectList& aList)
{
    return CreateSectionFromOutlineList(aSectionType, aList.fListName, aUnits, aList, aList.fBodyHeight, aLayer,
                                        std::string());
}

// Converts by way of metres: thou to mm is 0.0000254 * 1000 = 0.0254, and inch to thou is 0.0254 *
// 1000000 / 25.4 = 1000. A Units value without a case is read as metres.
double TIdfFile::GeometryUnitFactor(TUnitsType Units, TUnitsType aOutputUnits)
{
    double metres = 1.0;
    switch (Units) {
    case utMM:
        metres = 0.001;
        break;
    case utTHOU:
        metres = 0.0000254;
        break;
    case utTNM:
        metres = 1e-9;
        break;
    case utINCH:
        metres = 0.0254;
        break;
    case utCM:
        metres = 0.01;
        break;
    default:
        break;
    }
    switch (aOutputUnits) {
    case utMM:
        return metres * 1000.0;
    case utTHOU:
        return metres * 1000000.0 / 25.4;
    case utINCH:
        return metres * 1000.0 / 25.4;
    case utCM:
        return metres * 100.0;
    default:
        return metres;
    }
}

int TIdfFile::AddGeometrySection(TSectionPtr& Section, TSectionType SectionType, const std::string& GeometryName,
                                 TUnitsType Units, TBoardOutlineObjectList& Outline, double Thickness,
                                 TLayerType Layer, const std::string& Comment)
{
    const double factor = GeometryUnitFactor(Units, FOutputUnits);
    // Scales the caller's Outline in place, so a second call with it would scale it again. The
    // thickness takes the same factor below, to stay in proportion.
    Outline.ApplyFactor(factor);
    const int index = CreateSectionFromOutlineList(SectionType, sectionName(GeometryName, SectionType), Units,
                                                   Outline, Thickness * factor, Layer, Comment);
    // Hands the caller the pointer stored in FSectionList, to reach the new section without its
    // index.
    Section = FSectionList[static_cast<size_t>(index)];
    return index;
}

void TIdfFile::AddTextToNotesSectionFromList(TSection& aSection, TBoardOutlineObjectList& aList)
{
    if (aSection.FType != stNOTES)
        return;
    // The title has to become record 0, where GetIdFromNotesSection looks, but AddText appends. So
    // the element is held in titleElement while it is deleted from the end and inserted at index
    // 0. It remains in aList afterwards.
    const int title = aList.AddText(0.0, 0.0, 0.0, 0.0, std::string(), aSection.FName, false, false, false);
    const TOutlineObjectPtr titleElement = aList.Get(title);
    aList.Delete(title);
    aList.Insert(0, titleElement);
    for (const TOutlineObjectPtr& e : aList) {
        auto note = std::make_unique<TDataRec>();
        note->RecType = rtNOTE;
        note->X = e->FXC;
        note->Y = e->FYC;
        note->TextHeight = e->fTextHeight;
        // Treats fWidthOrHeight as the width of one character: 1.2 and five characters give 6.0.
        // Counting bytes would make text outside ASCII too long.
        note->TextLength = e->fWidthOrHeight * static_cast<double>(characterCount(e->FComment));
        note->Designator = e->FComment;
        aSection.Add(std::move(note));
    }
}
