// The board's layer stack model and, for a rigid-flex board, its stacks per substack.
#include <exception>

#include "board_data/BoardDataEngine.h"

namespace {

constexpr const char* kMasterListFailedText = "Exception creating MasterStackList object list | ";
constexpr const char* kOneFlexStackText = "This version only suppports one Flex stack - contact Brenvault";
constexpr const char* kStackFailedText = "Exception creating MultiLayerObjectList | ";
constexpr const char* kMasterListFillFailedText = "Exception populating MasterStackList | ";

}  // namespace

void TCommonPcb3DFormAdV8::PopulateMultiLayerObjectList()
{
    // Objects of an earlier call are replaced.
    fStacks.reset();
    fMultiLayerObjectList.reset();
    fRigidFlexBoardStacks.clear();
    fLayerStackFailed = false;
    try {
        // If this throws, fStacks stays null. The code below tests for that and still builds the
        // plain stack, only without the rigid-flex part.
        fStacks = std::make_unique<TMasterLayerStackList>(FBoard);
    } catch (const std::exception& e) {
        FErrorReportList->Add(kMasterListFailedText + std::string(e.what()));
    }
    // Both are needed: a flex board for which no rigid-flex assembly is wanted is handled as one
    // stack.
    const bool rigidFlex = fStacks && fStacks->fIsFlexPcb && fCreateRigidFlexAssembly;

    try {
        auto stack = std::make_shared<TMultiLayerObjectList>();
        stack->fBoard = FBoard;
        // Set for every flex board, even when no assembly is made, and read by GetElementsFromPcb
        // to decide on free copper regions.
        stack->fIsFlex = fStacks && fStacks->fIsFlexPcb;
        // Stored before the steps that can throw, so after a failure the object is still there,
        // perhaps incomplete, and fLayerStackFailed tells the difference.
        fMultiLayerObjectList = stack;
        if (rigidFlex) {
            fStacks->GetFlexStacks();
            // More than one flex stack is only reported; the work goes on.
            if (fStacks->fFlexStacks.Count() > 1)
                FErrorReportList->Add(kOneFlexStackText);
        }
        stack->PostCreateActions();
    } catch (const std::exception& e) {
        fLayerStackFailed = true;
        FErrorReportList->Add(kStackFailedText + std::string(e.what()));
    }
    if (!fMultiLayerObjectList)
        return;

    FStatusReportList->Add("Layer Stack Name : " + fMultiLayerObjectList->fName);
    if (rigidFlex) {
        fIsRigidFlexPcb = true;
        fMultiLayerObjectList->fIsFlex = true;
        try {
            // The main stackup comes first, then the others, then offsets, then alignment with the
            // flex stack. An exception skips the remaining steps, but the board stays marked as
            // rigid-flex.
            fStacks->PopulateWithMainStackup(*fMultiLayerObjectList);
            fStacks->PopulateWithStackupsUsingAdMasterLayerStack();
            fStacks->AddOffsets();
            fStacks->AlignNonFlexStacksWithFlexStack();
        } catch (const std::exception& e) {
            FErrorReportList->Add(kMasterListFillFailedText + std::string(e.what()));
        }
    }
}
