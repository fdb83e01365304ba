// The board shape, cut-outs and mounting holes of the PCB compared with those of the model, line by
// line in the Messages panel.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardShape.h"
#include "rtl/Strings.h"

namespace {

constexpr double kMetresToPcbUnits = 1 / 0.0000000254;
constexpr double kCompareTolerance = 1000;  // 0.1 mil
constexpr int kReportImageIndex = 3;

// Model cut-outs by name, built once: an exact match (case ignored) is found by hash; the scan for a
// name that merely contains the PCB's runs only when there is none.
class CutOutNameIndex {
public:
    // Positions in names_ are positions in the given lists, so a result of Find is good only as
    // long as those lists keep their order.
    explicit CutOutNameIndex(const TOutlineLists& lists)
    {
        names_.reserve(lists.Count());
        for (int i = 0; i < lists.Count(); ++i) {
            names_.push_back(rtl::UpperCase(lists.GetRecord(i)->fListName));
            exact_.emplace(names_.back(), i);  // the first of equal names stays
        }
    }

    // Returns the position or -1. Looking for Slot1 among Slot10 and slot1 gives 1, the exact
    // match, although Slot10 comes first; without slot1 the scan gives 0, as SLOT10 contains
    // SLOT1. The scan works one way: a model name that is merely part of the PCB's name is not
    // found.
    int Find(const std::string& name) const
    {
        const std::string upper = rtl::UpperCase(name);
        if (const auto it = exact_.find(upper); it != exact_.end())
            return it->second;
        for (int i = 0; i < static_cast<int>(names_.size()); ++i)
            if (names_[i].find(upper) != std::string::npos)
                return i;
        return -1;
    }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> exact_;
};

}  // namespace

// The result tells whether the comparison was made, and Changed holds its outcome. Without a
// clipper Changed is not written, so callers must set it beforehand.
bool TCommonPcb3DFormAdV8::CompareListsInPcbUnits(const TBoardOutlineObjectList& aList1,
                                                  const TBoardOutlineObjectList& aList2, bool& Changed)
{
    if (!fClipper)
        return false;
    // The clipper strokes what it is given.
    const auto shape1 = OwningCopy(aList1);
    const auto shape2 = OwningCopy(aList2);
    return fClipper->CompareAreasAndCentroids(*shape1, *shape2, Changed);
}

bool TCommonPcb3DFormAdV8::CompareListsInMeters(const TBoardOutlineObjectList& aList1InMeters,
                                                const TBoardOutlineObjectList& aList2InMeters, bool& Changed)
{
    // Scaling changes a list in place, so it is done on copies and the caller's lists keep their
    // values.
    const auto list1 = OwningCopy(aList1InMeters);
    const auto list2 = OwningCopy(aList2InMeters);
    list1->ApplyFactorExtended(kMetresToPcbUnits);
    list2->ApplyFactorExtended(kMetresToPcbUnits);
    return CompareListsInPcbUnits(*list1, *list2, Changed);
}

// True means the shapes could be compared, not that they are equal; the difference is told only in
// the Messages panel. As a side effect the stored fPcbProfile is read anew from the board, in a
// list object made here if there was none.
bool TCommonPcb3DFormAdV8::CompareBoardShape(const TBoardOutlineObjectList& aBoardShapeFrom3D)
{
    if (!fMultiLayerObjectList)
        fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    TBoardOutlineObjectList& profile = fMultiLayerObjectList->fPcbProfile;
    profile.Clear();
    // A factor of 1 keeps the profile in PCB units, which the comparison below expects.
    GetBoardOutlineOnlyAndScale(1);

    const double ox = FBoard ? FBoard->GetState_XOrigin() : 0;
    const double oy = FBoard ? FBoard->GetState_YOrigin() : 0;
    const auto model = OwningCopy(aBoardShapeFrom3D);
    const auto pcb = OwningCopy(profile);
    // Both copies are moved by the same origin, so their position to each other is kept. Moving
    // just one would make equal shapes look different.
    model->AddOffsetToList(ox, oy);
    pcb->AddOffsetToList(ox, oy);

    rtl::TStringList report;
    bool changed = false;
    const bool compared = CompareListsInPcbUnits(*model, *pcb, changed);
    if (compared)
        report.Add(changed ? "Board Shapes are different" : "Board Shapes are the same");
    // FreeListObjects has to run before the new lines go in, so that they are not among the
    // entries it frees. The comparison lines come last, after the general reports.
    if (fMessagePanelMgr)
        fMessagePanelMgr->FreeListObjects();
    DisplayReportsInMessagesPanel(FProductName);
    ReportCompare(report);
    return compared;
}

// True needs cut-outs on both sides and says that they were gone through, not that they match. The
// findings are in the report lines.
bool TCommonPcb3DFormAdV8::CompareCutOutShapes(const TOutlineLists& aCutOutsFrom3D)
{
    rtl::TStringList report;
    // Run on both ways out, so that lines gathered before an exception still reach the panel
    // before it is passed on.
    const auto finish = [&] {
        if (fMessagePanelMgr)
            fMessagePanelMgr->FreeListObjects();
        DisplayReportsInMessagesPanel(FProductName);
        ReportCompare(report);
    };
    bool result = false;
    try {
        FStatusReportList->Clear();
        TOutlineLists pcbCutOuts;
        if (FBoard)
            GetBoardCutOutShapes(FBoard, true, kCompareTolerance, pcbCutOuts);
        TOutlineLists modelCutOuts;
        // Copies, because the lists are moved below and CompareListsOfCutOuts takes matched
        // entries out of the list it is given.
        for (const auto& cutOut : aCutOutsFrom3D)
            modelCutOuts.Add(OwningCopy(*cutOut));
        // The model's cut-outs are relative to the board origin and are moved to board
        // coordinates, where the PCB's are: with the origin at X 1000000, 250000 becomes 1250000.
        if (FBoard)
            TBoardOutlineObjectList::AddOffsetToListsInObjectList(FBoard->GetState_XOrigin(),
                                                                  FBoard->GetState_YOrigin(), modelCutOuts);
        const bool inPcb = pcbCutOuts.Count() > 0;
        const bool inModel = modelCutOuts.Count() > 0;
        if (!inPcb && !inModel)
            report.Add("There are no Cut-Outs");
        else if (!inModel)
            report.Add("There are no Cut-Outs in the Assembly");
        else if (!inPcb)
            report.Add("There are no Cut-Outs in the PCB");
        else
            result = CompareListsOfCutOuts(pcbCutOuts, modelCutOuts, kCompareTolerance, report);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// Pairs cut-outs by name, then compares the shapes of each pair. PCB cut-outs Slot1 and Slot2
// against slot1 and Vent report a pair for Slot1, no 3D cut-out for Slot2, and Vent as unmatched.
// On return a3dCutOuts holds only the unmatched ones, here Vent.
bool TCommonPcb3DFormAdV8::CompareListsOfCutOuts(const TOutlineLists& aPcbCutOuts, TOutlineLists& a3dCutOuts,
                                                 double /*aTol*/, rtl::TStringList& Report)
{
    const CutOutNameIndex index(a3dCutOuts);
    std::vector<bool> matched(a3dCutOuts.Count(), false);
    for (const auto& pcbCutOut : aPcbCutOuts) {
        const int m = index.Find(pcbCutOut->fListName);
        if (m < 0) {
            Report.Add("No cut-out in 3D : " + pcbCutOut->fListName);
            continue;
        }
        // Matches are only marked here. Removing them within the loop would shift the positions
        // the index was built on. A model cut-out stays available, so two PCB names can lead to
        // the same one.
        matched[m] = true;
        bool changed = false;
        CompareListsInPcbUnits(*pcbCutOut, *a3dCutOuts.GetRecord(m), changed);
        Report.Add(pcbCutOut->fListName + " : " + "Names match" + " | " + (changed ? "Shapes different" : "Shapes match"));
    }
    // Holds the unmatched lists while a3dCutOuts is emptied and refilled, which keeps their order.
    TOutlineLists unmatched;
    for (int i = 0; i < a3dCutOuts.Count(); ++i)
        if (!matched[i])
            unmatched.Add(a3dCutOuts.GetRecord(i));
    a3dCutOuts.Clear();
    for (const auto& cutOut : unmatched)
        a3dCutOuts.Add(cutOut);
    if (a3dCutOuts.Count() > 0) {
        Report.Add("Cut outs in 3D with no matching Cut out in the PCB : ");
        for (const auto& cutOut : a3dCutOuts)
            Report.Add(cutOut->fListName);
    }
    // Says that the PCB had cut-outs to look for; missing or changed ones do not make it false.
    return aPcbCutOuts.Count() > 0;
}

bool TCommonPcb3DFormAdV8::CompareMountingHoles(const TBoardOutlineObjectList& aPlatedMountingHolesFrom3D,
                                                const TBoardOutlineObjectList& aNonPlatedMountingHolesFrom3D)
{
    rtl::TStringList report;
    const auto finish = [&] {
        DisplayReportsInMessagesPanel(FProductName);
        ReportCompare(report);
    };
    bool result = false;
    try {
        FStatusReportList->Clear();
        // Both kinds are compared before the results are joined. Put directly into one &&
        // expression, a difference in the plated holes would leave the non-plated ones out of the
        // report.
        const bool plated = CompareMountingHoleShapes(true, aPlatedMountingHolesFrom3D, report);
        const bool nonPlated = CompareMountingHoleShapes(false, aNonPlatedMountingHolesFrom3D, report);
        result = plated && nonPlated;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// True only if both sides have holes of this kind and they agree within the tolerance. The other
// cases return false early, as there is nothing to compare.
bool TCommonPcb3DFormAdV8::CompareMountingHoleShapes(bool aPlated, const TBoardOutlineObjectList& aHolesFrom3D,
                                                     rtl::TStringList& Report)
{
    const std::string kind = aPlated ? "Plated" : "Non-Plated";
    TBoardOutlineObjectList pcbHoles;
    pcbHoles.SetOwnsObjects(true);
    GetMountingHolesFromProtel(aPlated, pcbHoles);
    // The caller's list is const and the offset works in place, hence the copy. Both sides are
    // moved by the same origin, so the comparison itself is not affected.
    const auto modelHoles = OwningCopy(aHolesFrom3D);
    if (FBoard) {
        pcbHoles.AddOffsetToList(FBoard->GetState_XOrigin(), FBoard->GetState_YOrigin());
        modelHoles->AddOffsetToList(FBoard->GetState_XOrigin(), FBoard->GetState_YOrigin());
    }
    const bool inPcb = pcbHoles.Count() > 0;
    const bool inModel = modelHoles->Count() > 0;
    if (!inPcb && !inModel) {
        Report.Add("There are no " + kind + " " + "Mounting Holes" + " in the PCB" + " or" + " in the Assembly");
        return false;
    }
    if (!inModel) {
        Report.Add("There are no " + kind + " Mounting Holes" + " in the Assembly");
        return false;
    }
    if (!inPcb) {
        FStatusReportList->Add("There are no " + kind + " Mounting Holes" + " in the PCB");
        return false;
    }
    // Both ways: a hole added in the model is a change as much as one removed.
    const bool same = TBoardOutlineObjectList::CompareListsOfHoles(pcbHoles, *modelHoles, kCompareTolerance) &&
                      TBoardOutlineObjectList::CompareListsOfHoles(*modelHoles, pcbHoles, kCompareTolerance);
    Report.Add(kind + " Mounting Holes" + (same ? " have not changed" : " have changed"));
    return same;
}

// Without a message panel the lines are dropped; the return values of the comparisons do not
// depend on it.
void TCommonPcb3DFormAdV8::ReportCompare(const rtl::TStringList& aReportList)
{
    if (!fMessagePanelMgr)
        return;
    for (const std::string& line : aReportList)
        fMessagePanelMgr->AddEntry("Report", "", kReportImageIndex, line);
}

// Builds a whole index for a single lookup. For many names against the same lists, keep one index,
// as CompareListsOfCutOuts does.
int TCommonPcb3DFormAdV8::GetIndexOfCutOutByName(const TBoardOutlineObjectList& aList, const TOutlineLists& aLists)
{
    return CutOutNameIndex(aLists).Find(aList.fListName);
}
