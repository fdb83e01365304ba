// The drilled holes of the board's pads, sorted by plating and by the mounting-hole prefix, and the
// five through-hole lists of the board part.
#include <exception>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/ComponentDesignator.h"
#include "board_data/detail/HoleGathering.h"
#include "geometry/ShapeBuilder.h"
#include "pcb/PadReaders.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/HostProgress.h"
#include "rtl/Strings.h"

using board_data_detail::kHoleShapeTolerance;
using board_data_detail::moveToBoardOrigin;

namespace {

constexpr const char* kDefaultMountingHolePrefix = "MH";

std::string padName(const IPCB_Pad& pad)
{
    try {
        return pad.GetState_Name();
    } catch (const std::exception&) {
        return {};
    }
}

// The pad's hole, in board coordinates; the first element added stands for the hole.
void addPadHoleElements(const std::shared_ptr<IPCB_Pad>& pad, TBoardOutlineObjectList& list)
{
    const auto size = pad->GetState_HoleSize();
    switch (pad->GetState_HoleType()) {
    case eSquareHole:
        PadRectangleToOutline(pad, true, false, static_cast<int>(size), static_cast<int>(pad->GetState_HoleWidth()),
                              list);
        break;
    case eSlotHole:
        PadOvalToOutline(pad, true, false, static_cast<int>(pad->GetState_HoleWidth()), static_cast<int>(size), list);
        break;
    default:
        list.AddHole(static_cast<double>(pad->GetState_XLocation()), static_cast<double>(pad->GetState_YLocation()),
                     size / 2.0, pad->GetState_Plated(), htIdfPin);
        break;
    }
}

}  // namespace

void TCommonPcb3DFormAdV8::NormaliseMountingHolePrefix()
{
    if (FMountingHolePrefix.empty() || rtl::UpperCase(FMountingHolePrefix) == "ERROR")
        FMountingHolePrefix = kDefaultMountingHolePrefix;
}

void TCommonPcb3DFormAdV8::GetPadHoleData(const std::shared_ptr<IPCB_Pad>& Pad, bool PadIsMh,
                                          TBoardOutlineObjectList& HoleList)
{
    if (!Pad)
        return;
    const int first = HoleList.Count();
    try {
        if (Pad->GetState_HoleSize() <= 0)
            return;
        addPadHoleElements(Pad, HoleList);
        if (HoleList.Count() == first)
            return;
        TOutlineObject& hole = *HoleList.GetRecord(first);
        const std::string designator = board_data_detail::designatorText(Pad->Component());
        hole.fPadDes = Pad->GetState_Name();
        hole.FComment = designator;
        hole.fComponentDes = designator;
        hole.FIsMountingHole = PadIsMh;
        hole.FIdfHoleType = PadIsMh ? htIdfMounting : htIdfPin;
        hole.FPlated = Pad->GetState_Plated();
    } catch (const std::exception& e) {
        // No half-read hole stays behind to be cut.
        while (HoleList.Count() > first)
            HoleList.Delete(HoleList.Count() - 1);
        FErrorReportList->Add("Exception reading Pad data : " + padName(*Pad) + " | " + e.what());
    }
}

namespace {

// Reads the pads' holes into the list, named and coloured for their kind; then the list is moved to
// board coordinates and, on a rigid-flex board, filtered. Pin holes are finished whenever the list
// holds anything, mounting holes only when a pad was gathered.
void readPadHoles(TCommonPcb3DFormAdV8& engine, const TInterfaceList& pads, bool padIsMh, const std::string& caption,
                  const std::string& name, rtl::TColor colour, TBoardOutlineObjectList& holes)
{
    holes.fListName = name;
    holes.fColour = colour;
    if (!pads.empty()) {
        HostProgressRun progress(caption, pads.size());
        for (const auto& item : pads) {
            progress.Step();
            const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
            if (pad && pad->GetState_HoleSize() > 0)
                engine.GetPadHoleData(pad, padIsMh, holes);
        }
    }
    if (padIsMh ? pads.empty() : holes.Count() == 0)
        return;
    moveToBoardOrigin(engine.FBoard, holes);
    if (engine.fIsRigidFlexPcb)
        engine.SendHolesToSpatialFilter(holes);
    holes.fListName = name;
}

}  // namespace

void TCommonPcb3DFormAdV8::GetPadHolesFromProtel(bool Plated, TBoardOutlineObjectList& HoleList)
{
    board_data_detail::setHostStatus(eStatusBar_Reset);
    NormaliseMountingHolePrefix();
    TInterfaceList pads;
    if (FBoard)
        CollectPadsWithoutPrefix(FBoard, pads, Plated, FMountingHolePrefix);
    readPadHoles(*this, pads, false, "ML Pad Holes", Plated ? "PlatedPinHoles" : "NonPlatedPinHoles",
                 Plated ? fCopperColour : fPcbColour, HoleList);
}

void TCommonPcb3DFormAdV8::GetMountingHolesFromProtel(bool Plated, TBoardOutlineObjectList& HoleList)
{
    // Normalised here as well: update and comparison runs read the mounting holes without the pin holes.
    NormaliseMountingHolePrefix();
    TInterfaceList pads;
    if (FBoard)
        CollectMountingHolePads(FBoard, pads, FMountingHolePrefix, Plated);
    readPadHoles(*this, pads, true, Plated ? "Plated Mounting Holes" : "Non-Plated Mounting Holes",
                 Plated ? "PlatedMountingHoles" : "NonPlatedMountingHoles", Plated ? fCopperColour : fPcbColour,
                 HoleList);
}

bool TCommonPcb3DFormAdV8::GetPadAndViaThroughHolesAndScale(double aScaleFactor, bool aUpdateMode,
                                                            bool aExcludeElements, int aElementIndex)
{
    if (!fMultiLayerObjectList)
        return false;
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    GetBoardOutlineExt(outline);
    TOutlineLists& lists = fMultiLayerObjectList->fThroughHoles;
    lists.Clear();

    // The five kinds in the order of the list, each with the element index that selects it in update mode.
    enum Kind { platedPins, nonPlatedPins, platedMounting, nonPlatedMounting, vias };
    constexpr int kElementIndexOfKind[] = {0, 0, 1, 1, 2};
    for (int kind = platedPins; kind <= vias; ++kind) {
        auto holes = std::make_shared<TBoardOutlineObjectList>();
        holes->SetOwnsObjects(true);
        if (!aUpdateMode || kElementIndexOfKind[kind] == aElementIndex) {
            switch (kind) {
            case platedPins: GetPadHolesFromProtel(true, *holes); break;
            case nonPlatedPins: GetPadHolesFromProtel(false, *holes); break;
            case platedMounting: GetMountingHolesFromProtel(true, *holes); break;
            case nonPlatedMounting: GetMountingHolesFromProtel(false, *holes); break;
            default: GetMultiLayerViaHolesFromProtel(*holes); break;
            }
        }
        if (holes->Count() > 0) {
            if (fMergeConductorFeatures)
                holes->ExpandHolesByCopperThickness(fCopperThickessInPcbUnits);
            // Without an outline there is nothing to trim to; trimming would drop every hole.
            if (aExcludeElements && outline.Count() > 0)
                ShapesFromListTrimmedToOutline(outline, *holes, kHoleShapeTolerance);
            holes->ReverseArcs();
        }
        lists.Add(holes);
    }
    if (lists.Count() != 5)
        return false;
    TBoardOutlineObjectList::ApplyFactorToObjectLists(lists, aScaleFactor);
    return true;
}
