/*
 * Finds the board's cut-out regions and turns them into outline lists, one per region.
 * CollectBoardCutOuts is the main path: it gathers the regions, blanks repeated names, gives
 * unnamed regions a generated name and only then converts, so that each list takes over a final
 * name. The renaming is done on the host's own regions, not on copies. Rigid-flex regions are left
 * out at the collecting step, which the removal shares, so they are neither renamed, converted nor
 * removed.
 */
#include <string>
#include <unordered_set>

#include "pcb/BoardModify.h"
#include "pcb/BoardRegions.h"
#include "pcb/PrimitiveReaders.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell_services/RestoreFeatureNameClass.h"

namespace {

std::shared_ptr<IPCB_Region> asRegion(const std::shared_ptr<IPCB_Primitive>& item)
{
    return std::dynamic_pointer_cast<IPCB_Region>(item);
}

}  // namespace

void CollectBoardCutOutRegions(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& regions)
{
    TInterfaceList cutOuts;
    CollectRegionsOfKind(board, eRegionKind_BoardCutout, cutOuts);
    for (const auto& item : cutOuts)
        if (!IsRigidFlexRegionName(asRegion(item)->GetState_Name()))
            regions.push_back(item);
}

// The first region with a name keeps it and adds it to `names`; later ones are blanked, as is a
// region whose name was in `names` on entry. With a case-insensitive list, regions "Slot" and
// "slot" end up as "Slot" and unnamed.
void ClearDuplicateRegionNames(const TInterfaceList& regions, rtl::TStringList& names)
{
    // A hashed copy of the names, compared as the list compares them, keeps the pass linear.
    const auto key = [&names](const std::string& name) { return names.CaseSensitive() ? name : rtl::UpperCase(name); };
    std::unordered_set<std::string> seen;
    for (int i = 0; i < names.Count(); ++i)
        seen.insert(key(names[i]));
    PcbBatch batch;
    for (const auto& item : regions) {
        const auto region = asRegion(item);
        if (!region)
            continue;
        const std::string name = region->GetState_Name();
        if (name.empty())
            continue;
        // The insertion reports whether the key was new, so one call both tests the name and
        // records it.
        if (seen.insert(key(name)).second) {
            names.Add(name);
            continue;
        }
        BeginPrimitiveModify(region);
        region->SetState_Name("");
        EndPrimitiveModify(region);
    }
}

void RegionsToOutlineLists(const TInterfaceList& regions, TOutlineLists& lists)
{
    for (const auto& item : regions) {
        const auto region = asRegion(item);
        if (!region)
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        RegionToOutline(region, *list);
        list->fListName = region->GetState_Name();
        list->fSolderMaskExpansion = static_cast<double>(region->GetState_SolderMaskExpansion());
        lists.Add(list);
    }
}

void CollectBoardCutOuts(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists)
{
    TInterfaceList regions;
    CollectBoardCutOutRegions(board, regions);
    TRestoreFeatureName names;
    names.fPrefix = "CutOut_";
    rtl::TStringList existing;
    // Must come before PopulatePreExistingNamesList: it fills `existing` with the names that stay
    // in use, which the name generator is then told about.
    ClearDuplicateRegionNames(regions, existing);
    names.PopulatePreExistingNamesList(existing);
    // The host takes these names without a modify bracket.
    for (const auto& item : regions) {
        const auto region = asRegion(item);
        if (region && region->GetState_Name().empty())
            region->SetState_Name(names.GetNextRestoredFeatureName());
    }
    RegionsToOutlineLists(regions, lists);
}

void RemoveBoardCutOutRegions(const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList regions;
    CollectBoardCutOutRegions(board, regions);
    if (!regions.empty())
        RemovePrimitivesFromBoard(board, regions);
}
