// The assembly run on a rigid-flex board: one sub-assembly per board stack with its board part and the
// components of its region, then the top assembly of the sub-assemblies.
#include <memory>
#include <string>

#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"

// Builds a rigid-flex board as one saved sub-assembly per board stack, then a top assembly over
// them. CreateRigidFlexAssembly loops over the stacks, loading each one's thicknesses into shared
// members before PlaceSubBoardParts inserts the board part and, if asked, the components of that
// region. The top assembly comes last and is skipped when a sub-assembly cannot be created or the
// user stops.
std::string TToSw::RigidFlexSubAssemblyFile(const TMultiLayerObjectList& aStack) const
{
    // The stacks name their sub-assemblies without a folder; they live in the assembly folder.
    const std::string& name = aStack.fRigidFlexAssemblyName;
    // The folder is joined as is, so it must end in a separator: "C:\Out\" and "Flex1.sldasm" give
    // "C:\Out\Flex1.sldasm". A name with its own folder is returned unchanged.
    return rtl::ExtractFilePath(name).empty() ? FPcbAssemblyPath + name : name;
}

void TToSw::CreateRigidFlexAssembly(bool aPlaceParts)
{
    // Must precede the loop, where parts are picked by their board region.
    if (aPlaceParts)
        AssignComponentsToRigidFlexBoards(1.0 / FSwFactor);
    if (!fMultiLayerObjectList)
        fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    for (int i = 0; i < static_cast<int>(fRigidFlexBoardStacks.size()); ++i) {
        const TMultiLayerObjectList& stack = *fRigidFlexBoardStacks[i];
        const std::string file = RigidFlexSubAssemblyFile(stack);
        // PlaceOnePart reads this member for its transform, so it has to hold this stack's value
        // before placing begins.
        FCopperThickness = stack.fCommonCopperThickness;
        double substrate = 0.0;
        double total = 0.0;
        stack.CalcBoardThickness(substrate, total);
        FBoardThickness = substrate;
        const auto subAssembly = SwNewAssembly(file);
        if (!subAssembly) {
            FErrorReportList->Add("Failed to create new Rigid/Flex Sub-Assembly : " + file);
            return;
        }
        fMultiLayerObjectList->PopulateFromMlObjectList(&stack);
        SetSwOptionsSettings(subAssembly);
        {
            // The block restores the options before the stop check, and so before the next stack
            // sets them again.
            const rtl::QuietScopeGuard restore([this] { RestoreSwOptionsSettings(); });
            PlaceSubBoardParts(subAssembly, i, aPlaceParts);
        }
        if (StopCheck())
            return;
    }
    CreateRigidFlexStackAssembly(FPcbAssemblyFileName);
}

void TToSw::PlaceSubBoardParts(const std::shared_ptr<IModelDoc2>& aSubAssembly, int aStackIndex, bool aPlaceParts)
{
    const TMultiLayerObjectList& stack = *fRigidFlexBoardStacks.at(static_cast<std::size_t>(aStackIndex));
    std::string partFile;
    if (FMultiLayerMode)
        partFile = stack.fMultiLayerPartAssemblyName;
    else if (stack.Count() > 0)
        partFile = stack.Get(0)->fLayerPartName;
    const std::string boardName = stack.fPcbProfile.fListName;
    // Without its board part the sub-assembly gets no components and is not saved here, but the
    // caller goes on with the next stack.
    if (!PlaceBoardOutlinePartInAssembly(aSubAssembly, partFile, boardName, boardName + "Attribute",
                                         kSwBoardOutlinePartElement)) {
        FErrorReportList->Add("Board Outline part not placed : " + partFile);
        return;
    }
    if (aPlaceParts) {
        // A local list, so that sorting during placement leaves the order of FPartPlacementList
        // alone.
        TPartPlacementObjectList parts;
        for (const auto& record : *FPartPlacementList)
            if (record->fBoardRegion == boardName)
                parts.Add(record);
        if (parts.Count() == 0)
            FStatusReportList->Add("No parts to place for Board : " + boardName);
        else
            PlaceComponentsInAssembly(aSubAssembly, parts);
    }
    // Reached after a stop during placement as well, so a partly filled sub-assembly is still
    // saved.
    SwSave(aSubAssembly);
}
