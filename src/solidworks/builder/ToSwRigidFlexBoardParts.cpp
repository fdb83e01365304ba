// The board parts of a rigid-flex board, one per stack, and the top assembly that joins the stacks'
// sub-assemblies.
#include <memory>
#include <string>

#include "rtl/Paths.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Builds one board part per rigid-flex stack, then joins the stacks' sub-assemblies in a top
// assembly. Building re-reads fRigidFlexBoardStacks and copies one stack at a time into the shared
// fMultiLayerObjectList, which the part builder works from. The assembly step reads the same stack
// list but does not fill it, so the stacks must be populated beforehand. Both loops ask StopCheck
// after each stack and end early on a stop.
constexpr const char* kNotRigidFlexText = "Not a Rigid/Flex PCB or no Rigid/Flex PCBs found";

}  // namespace

void TToSw::BuildRigidFlexBoardParts()
{
    PopulateRigidFlexBoardStacks();
    if (fRigidFlexBoardStacks.empty()) {
        FErrorReportList->Add(kNotRigidFlexText);
        return;
    }
    // Must follow the populating above, because the part names to close are taken from the stacks.
    CloseRigidFlexDocuments();
    if (!fMultiLayerObjectList)
        fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    for (const auto& stack : fRigidFlexBoardStacks) {
        // The stacks were read again above, so each is brought to model units exactly once.
        stack->ApplyFactorToLayerObjects(FSwFactor, suSolidWorksUnits);
        fMultiLayerObjectList->Clear();
        fMultiLayerObjectList->PopulateFromMlObjectList(stack.get());
        std::string stackFile;
        if (FMultiLayerMode)
            stackFile = stack->fMultiLayerPartAssemblyName;
        else if (stack->Count() > 0)
            stackFile = stack->Get(0)->fLayerPartName;
        // An existing file is kept only when reuse is on; otherwise the part is built again.
        if (FReUsePcbPart && rtl::FileExists(stackFile))
            continue;
        BuildBoardOutlinePart(false);
        if (StopCheck())
            break;
    }
}

void TToSw::CloseRigidFlexDocuments()
{
    for (const auto& stack : fRigidFlexBoardStacks) {
        const std::string& partFile = stack->fPcbProfile.fRigidFlexPartName;
        if (rtl::FileExists(partFile) && IsSwDocumentOpen(FSwApp, partFile)) {
            SwActivateDoc(partFile);
            SwCloseDoc(partFile);
        }
    }
    SwCloseDoc(FPcbAssemblyFileName);
}

void TToSw::CreateRigidFlexStackAssembly(const std::string& aAssemblyFile)
{
    const auto assembly = SwNewAssembly(aAssemblyFile);
    if (!assembly)
        return;
    for (const auto& stack : fRigidFlexBoardStacks) {
        const std::string subAssemblyFile = RigidFlexSubAssemblyFile(*stack);
        // A sub-assembly file named Flex1.SLDASM gives "Flex1", hence "Flex1_SubAssembly" and
        // "Flex1_Attribute" below.
        const std::string displayName = rtl::ChangeFileExt(rtl::ExtractFileName(subAssemblyFile), "");
        std::shared_ptr<IComponent2> component;
        InsertBoardOutlinePart(assembly, subAssemblyFile, component, true, 0.0);
        if (component) {
            SwCloseDoc(subAssemblyFile);
            FinishBoardPartComponent(assembly, component, subAssemblyFile, displayName + "_" + "SubAssembly",
                                     displayName + "_" + "Attribute", stack->fPcbProfile.fParameterValue);
        }
        // A stop leaves here before the configurations are set and before the assembly is saved.
        if (StopCheck())
            return;
    }
    SetMultiLayerConfigurations(assembly);
    SwSave(assembly);
}
