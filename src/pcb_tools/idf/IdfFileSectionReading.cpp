/*
 * Turns stored section records into outline element lists, and those into the board outline, its
 * cut-outs and named feature lists. SectionToOutlineList is the common converter: it walks the
 * records in pairs, each one drawing from the point before it. GetBoardOutlineorPanelData then
 * drops tiny lines and splits the elements into shapes, where the first new shape is taken as the
 * board and later ones as cut-outs. Other methods pick sections of one kind from FSectionList and
 * append to the caller's container, which is not emptied first.
 */
#include <memory>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"

namespace {

// Lines no longer than this are dropped from a board outline before it is split into shapes.
constexpr double kBoardOutlineTolerance = 0.00001;

void addHole(TBoardOutlineObjectList& aList, const TDataRec& aRec, double aFactor)
{
    const int i = aList.AddHole(aRec.X * aFactor, aRec.Y * aFactor, aRec.Radius * aFactor,
                                TIdfFile::TranslatePlatingStyleToBoolean(aRec.PlatingStyle),
                                TIdfFile::IdfHoleTypeFromHoleType(aRec.HoleType));
    aList.Get(i)->FLoopLabel = aRec.Loop;
}

// The element record r adds after p (same loop); next is the record after r, or null.
void addElement(TBoardOutlineObjectList& aList, const TDataRec& p, const TDataRec& r, const TDataRec* next,
                double f)
{
    int index = -1;
    switch (r.RecType) {
    case rtLINE:
        if (next == nullptr || next->RecType != rtCIRCLE)  // else r is the centre of the circle to come
            index = aList.AddLine(p.X * f, p.Y * f, r.X * f, r.Y * f);
        break;
    case rtARC:
        // Radius and angles follow from the centre and the end points.
        index = aList.Add(std::make_shared<TOutlineObject>(etArc, p.X * f, p.Y * f, r.X * f, r.Y * f, r.Xorig * f,
                                                           r.Yorig * f, 0.0, 0.0, 0.0, r.Direction < 0));
        break;
    // The centre comes from the record before: after a LINE to (10, 5), a CIRCLE with Radius 3
    // gives one circle at (10, 5), and the LINE itself has added nothing.
    case rtCIRCLE:
        index = aList.AddCircle(p.X * f, p.Y * f, r.Radius * f);
        break;
    case rtDRILLED_HOLE:
        addHole(aList, r, f);
        break;
    default:  // notes and placements have no geometry
        break;
    }
    // The index stays -1 when nothing was added here; a hole has already been labelled by addHole.
    if (index >= 0)
        aList.Get(index)->FLoopLabel = r.Loop;
}

// The mm, cm and metre values all stand for the same 0.1 mm, so a unit added here needs its own
// case to avoid the 1.0 fallback.
double defaultMiscHeight(TUnitsType aUnits)
{
    switch (aUnits) {
    case utMM:
        return 0.1;
    case utINCH:
    case utMETRE:
        return 0.0001;
    case utCM:
        return 0.01;
    default:
        return 1.0;
    }
}

}  // namespace

// Appends to List and overwrites its properties; a section without records leaves both untouched.
// The result tells whether List holds elements at all, including any it held before the call.
bool TIdfFile::SectionToOutlineList(const TSection& Section, TBoardOutlineObjectList& List, double Factor)
{
    const int n = Section.Count();
    if (n > 0) {
        // The loop below starts at the second record, so a hole in first place has to be added
        // here.
        if (Section.Items(0).RecType == rtDRILLED_HOLE) {
            addHole(List, Section.Items(0), Factor);
            List.Get(List.Count() - 1)->FLoopLabel = 0;
        }
        for (int i = 1; i < n; ++i) {
            const TDataRec& p = Section.Items(i - 1);
            const TDataRec& r = Section.Items(i);
            // A change of loop marks a new start point that must not be joined to the last one:
            // lines in loops 0, 0, 0, 1, 1 give two elements for loop 0 and one for loop 1.
            if (r.Loop == p.Loop)
                addElement(List, p, r, i + 1 < n ? &Section.Items(i + 1) : nullptr, Factor);
        }
        List.fBodyHeight = Factor * Section.FThickness;
        List.fOffSet = Factor * Section.FOffset;
        List.fNumLoops = Section.FNumLoops;
        List.fColour = static_cast<std::uint32_t>(Section.FBodyColour);
        List.fListName = Section.FName;
        List.fTop = TopOrBottomLayerToBoolean(Section.FLayerType);
        List.fOutlineType = SectionTypeToShapeType(Section.FType);
        List.fLayerName = LayerTypeStringFromLayerType(Section.FLayerType);
    }
    return List.Count() > 0;
}

bool TIdfFile::SectionToLists(const TSection& aSection, double aTol, TOutlineLists& Lists)
{
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    return SectionToOutlineList(aSection, list, 1.0) && list.CreateShapesWithErrorList(aTol, Lists);
}

// Uses the first section of the wanted kind and ignores later ones. True means the section exists,
// even when it has no geometry.
bool TIdfFile::IdfBoardOutlineToList(TBoardOutlineObjectList& aList, bool aIsPanelFile)
{
    const TSectionType kind = aIsPanelFile ? stPANEL_OUTLINE : stBOARD_OUTLINE;
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType == kind) {
            SectionToOutlineList(*s, aList, 1.0);
            return true;
        }
    }
    return false;
}

void TIdfFile::GetBoardOutlineOrPanelToList(TBoardOutlineObjectList& aList)
{
    IdfBoardOutlineToList(aList, FIsPanelFile);
}

bool TIdfFile::GetBoardOutlineorPanelData(TOutlineLists& aLists)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    GetBoardOutlineOrPanelToList(outline);
    outline.DeleteZeroLengthLines(kBoardOutlineTolerance);
    // aLists may already hold shapes, so the count before the split tells where the new ones begin
    // and whether there are any.
    const int before = aLists.Count();
    if (!outline.CreateShapesWithErrorList(kBoardOutlineTolerance, aLists) || aLists.Count() == before)
        return false;
    TBoardOutlineObjectList& first = *aLists.GetRecord(before);
    first.fListName.clear();
    first.fBodyHeight = outline.fBodyHeight;
    first.SetLoopLabelsToZero();
    return true;
}

bool TIdfFile::BoardOutlineOrPanelToList(TBoardOutlineObjectList& aList)
{
    TOutlineLists shapes;
    if (!GetBoardOutlineorPanelData(shapes))
        return false;
    // shapes is local and started empty, so record 0 is the board outline; cut-outs are left out.
    for (const TOutlineObjectPtr& e : *shapes.GetRecord(0))
        aList.Add(e);
    return true;
}

void TIdfFile::CutOutsToLists(TOutlineLists& Lists)
{
    TOutlineLists shapes;
    if (!GetBoardOutlineorPanelData(shapes) || shapes.Count() <= 1)
        return;
    FVerifyLog.Add("Cut Outs from IdfFile");
    // Record 0 is the board itself. The name uses the position in Lists, not the loop number: if
    // Lists already holds two entries, loop 1 becomes CutOut_2.
    for (int i = 1; i < shapes.Count(); ++i) {
        TBoardOutlineObjectListPtr copy = NewOwningList();
        copy->AddListProperties(*shapes.GetRecord(i));
        copy->AddFromList(*shapes.GetRecord(i));
        if (copy->Count() == 0)
            continue;
        const int k = Lists.Add(copy);
        copy->fListName = "CutOut_" + rtl::IntToStr(k);
        copy->SetLoopLabelsToZero();
        FVerifyLog.Add("Loop " + rtl::IntToStr(i) + " | Index : " + rtl::IntToStr(k));
        OutlineListToVerifyLog(*copy);
    }
}

void TIdfFile::CutOutsToList(TBoardOutlineObjectList& List)
{
    TOutlineLists cutOuts;
    CutOutsToLists(cutOuts);
    for (int k = 0; k < cutOuts.Count(); ++k) {
        // CutOutsToLists has set the loop labels to zero, so each cut-out is renumbered before the
        // merge; otherwise all would share loop 0 in List.
        cutOuts.GetRecord(k)->AssignLoopLabelForList(k);
        List.MoveObjectsFromList(*cutOuts.GetRecord(k));
    }
}

void TIdfFile::OutlineListToVerifyLog(const TBoardOutlineObjectList& aList)
{
    rtl::TStringList dump;
    aList.ShowOutlineObjectsToList(dump);
    FVerifyLog.AddStrings(dump);
}

void TIdfFile::MiscOutlinesToOutlineList(TOutlineLists& Lists, TSectionType aTargetSectionType,
                                         const std::string& aName)
{
    int count = 0;
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != aTargetSectionType ||
            (aTargetSectionType == stOTHER_OUTLINE && IsPcbFeatureOtherOutlineSection(*s)))
            continue;
        TBoardOutlineObjectListPtr list = NewOwningList();
        SectionToOutlineList(*s, *list, 1.0);
        // Place regions keep the name of their section. For the rest only sections that pass the
        // filter are counted, so numbering runs from _1 without gaps.
        if (aTargetSectionType != stPLACE_REGION)
            list->fListName = aName + "_" + rtl::IntToStr(++count);
        Lists.Add(list);
    }
}

void TIdfFile::PcbFeatureOtherOutlinesToOutlineList(TOutlineLists& Lists)
{
    for (const TSectionPtr& s : FSectionList) {
        // The complement of the filter in MiscOutlinesToOutlineList, so no other outline is
        // reported by both.
        if (s->FType != stOTHER_OUTLINE || !IsPcbFeatureOtherOutlineSection(*s))
            continue;
        TBoardOutlineObjectListPtr list = NewOwningList();
        SectionToOutlineList(*s, *list, 1.0);
        list->fListName = s->FName;
        Lists.Add(list);
    }
    for (const bool top : {true, false}) {
        TBoardOutlineObjectListPtr texts = NewOwningList();
        GetRefDesTextFromNotes(top, *texts);
        texts->fListName = std::string(top ? "Top" : "Bottom") + "NotesText";
        if (texts->Count() > 0)
            Lists.Add(texts);
    }
}

void TIdfFile::GetElecAndMechOutlines(TOutlineLists& List)
{
    for (const TSectionType kind : {stELECTRICAL, stMECHANICAL}) {
        for (const TSectionPtr& s : FSectionList) {
            if (s->FType != kind)
                continue;
            TBoardOutlineObjectListPtr list = NewOwningList();
            if (!SectionToOutlineList(*s, *list, 1.0))
                continue;  // an entry without geometry gives no list
            list->fListName = s->FName;
            list->fBodyHeight = s->FThickness;
            List.Add(list);
        }
    }
}

void TIdfFile::RoutOutlinesToList(TSectionList& List)
{
    // The section pointers are shared, so changes made through List reach this file's sections.
    for (const TSectionPtr& s : FSectionList)
        if (s->FType == stROUTE_OUTLINE)
            List.push_back(s);
}

void TIdfFile::RoutKeepoutsToList(TSectionList& List)
{
    for (const TSectionPtr& s : FSectionList)
        if (s->FType == stROUTE_KEEPOUT)
            List.push_back(s);
}

void TIdfFile::OtherOutlineSectionToList(const std::string& aGeometryName, TUnitsType aUnits,
                                         rtl::TStringList& List)
{
    // The writer works in the board text, so whatever board text the file held (a loaded file's
    // own lines among it) is gone afterwards.
    FBoardStrings.Clear();
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType == stOTHER_OUTLINE && rtl::SameText(s->FName, aGeometryName)) {
            WriteOutlines(*s, 3, 2, aUnits);
            List.AddStrings(FBoardStrings);
            break;
        }
    }
    FBoardStrings.Clear();
}

void TIdfFile::GetMiscFeatureOutlineLists(TOutlineLists& OutlineLists)
{
    // Starts at stROUTE_OUTLINE, which leaves out stOTHER_OUTLINE, and restarts the numbering for
    // each kind.
    for (int kind = stROUTE_OUTLINE; kind <= stPLACE_REGION; ++kind) {
        int count = 0;
        for (const TSectionPtr& s : FSectionList) {
            if (s->FType != kind)
                continue;
            ++count;
            TBoardOutlineObjectListPtr list = NewOwningList();
            SectionToOutlineList(*s, *list, 1.0);
            const bool region = kind == stPLACE_REGION;
            std::string name = BuildIdfMiscOutlineSectionFeatureNameWithIndex(*s, count);
            // Other kinds lose the last character of the built name; the test is needed because
            // pop_back on an empty string is undefined.
            if (region)
                name = s->FName;
            else if (!name.empty())
                name.pop_back();
            list->fListName = name;
            list->fAttributeName = BuildGenericIdfSectionAttributeNameWithIndex(*s, count) + (region ? name : "");
            // Replaces the height set by SectionToOutlineList: a route keepout in mm gets 0.1,
            // while a place keepout keeps its own thickness.
            list->fBodyHeight = kind == stPLACE_OUTLINE || kind == stPLACE_KEEPOUT ? s->FThickness
                                                                                     : defaultMiscHeight(s->FUnits);
            list->fTop = s->FLayerType != ltBOTTOM;
            list->fExtrudeSingleDir = s->FLayerType != ltBOTH && s->FLayerType != ltALL;
            OutlineLists.Add(list);
        }
    }
}

void TIdfFile::GetMiscOutlinesFromListByType(TSectionType aSectionType, TOutlineLists& aLists,
                                             TOutlineLists& TargetLists)
{
    for (int i = 0; i < aLists.Count();) {
        if (MiscSectionTypeFromName(aLists.GetRecord(i)->fListName) == aSectionType) {
            TargetLists.Add(aLists.GetRecord(i));
            // Delete moves the next record to position i, so i advances only when nothing was
            // removed; otherwise the second of two matches in a row would be skipped.
            aLists.Delete(i);
        } else {
            ++i;
        }
    }
}

// Copies names and leaves the source list as it is; stNONE collects the names that contain none of
// the keys.
void TIdfFile::PopulateMiscOutlineTreeViewStringListsByType(TSectionType aIdfSectionType,
                                                            const rtl::TStringList& aAllMiscOutlineNames,
                                                            rtl::TStringList& TargetList)
{
    for (int i = 0; i < aAllMiscOutlineNames.Count(); ++i)
        if (MiscSectionTypeFromName(aAllMiscOutlineNames[i]) == aIdfSectionType)
            TargetList.Add(aAllMiscOutlineNames[i]);
}
