#pragma once
// The layer stacks of a rigid-flex board: one stack per substack of the host's master stack, each
// element at its true depth in the board, so that every board region can be built with its layers.
// One flex substack is supported; every flex substack is built from the first.
//
// Ownership. The list owns its stacks, the copy of the main stack, the flex stacks and the board's
// raw stack, and holds the board and its master stack for as long as it lives.
#include <memory>
#include <string>

#include "geometry/OutlineListContainer.h"
#include "platform/host/PcbBoard.h"
#include "rtl/StringList.h"
#include "stack_and_placement/MultiLayerObjectList.h"

// An owning list of stacks.
class TMultiLayerObjectLists : public TSharedObjectList<TMultiLayerObjectList> {
public:
    TMultiLayerObjectLists() : TSharedObjectList(true) {}
};

class TMasterLayerStackList : public TMultiLayerObjectLists {
public:
    // --- Fields, in their declared order ---
    std::shared_ptr<IPCB_Board> fBoard;
    std::shared_ptr<IPCB_MasterLayerStack> fMasterAdLayerStack;  // empty when the board has none
    bool fIsFlexPcb = false;                                     // some substack is flex
    TMultiLayerObjectListPtr fMainPcbLayerStack;                 // a copy of the main stack
    TMultiLayerObjectLists fFlexStacks;  // one per flex substack, shaped into dielectric elements
    bool fBottomLayerStackIsFlexLayer = false;
    int fFlexStackIndex = -1;               // the first flex stack of this list; -1 until found
    TMultiLayerObjectListPtr fAdRawPcbStack;  // the board's stack read raw

    // --- Construction and lookups (MasterLayerStackList.cpp) ---
    // Takes the board's master stack and reads its stack raw; nothing for an empty board.
    explicit TMasterLayerStackList(const std::shared_ptr<IPCB_Board>& aBoard);
    TMasterLayerStackList(const TMasterLayerStackList&) = delete;
    TMasterLayerStackList& operator=(const TMasterLayerStackList&) = delete;
    // rtl::EListError outside 0 .. Count() - 1.
    const TMultiLayerObjectListPtr& GetStackRecord(int index) const;
    // By fName without regard to case; empty (or -1, or 0) when none.
    TMultiLayerObjectListPtr GetStackByName(const std::string& aName) const;
    int GetIndexOfStackByName(const std::string& aName) const;
    double GetStackThicknessByName(const std::string& aName) const;
    bool DetectFlexSubstack() const;

    // --- Flex stacks (MasterLayerStackList.cpp) ---
    // One shaped stack per flex substack, named after it.
    void GetFlexStacks();
    // The raw per-layer stack becomes one element per dielectric with upper and lower copper; true
    // when it has elements afterwards.
    bool ConfigureFlexStackFromRawAdStack(TMultiLayerObjectList& LayerStack);
    // Element aFlexLayerIndex becomes the board's bottom layer pair; false for an empty stack.
    bool AssignBottomLayerInFlexStack(int aFlexLayerIndex, TMultiLayerObjectList& LayerStack);
    // With exactly one flex stack holding a copper layer named "Bottom Layer": its bottom pair is flex.
    void CheckIfBottomLayerPairIsFlex();
    // The rigid stacks' "Bottom Layer" element (the last rigid stack's that has one) over every flex
    // element of that name.
    void AssignLayerThicknessForBottomFlexLayer();

    // --- Stacks per substack (MasterLayerStackRigid.cpp) ---
    void PopulateWithMainStackup(const TMultiLayerObjectList& aMainList);
    // A stack per existing substack, in order: flex ones copy the first flex stack, rigid ones are
    // built around it; both empty while there is no flex stack.
    void PopulateWithStackupsUsingAdMasterLayerStack();
    // NewStack := the rigid layers above the flex part, the flex stack, the rigid layers below it.
    void PopulateRigidStackInRigidFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack,
                                          const TMultiLayerObjectList& aFlexStack, TMultiLayerObjectList& NewStack);
    // Marks the elements of aStack that have a counterpart in the flex stack with its index.
    void MatchRigidLayersToFlexStack(TMultiLayerObjectList& aStack, const TMultiLayerObjectList& aFlexStack) const;

    // --- Offsets and alignment (MasterLayerStackList.cpp) ---
    // Offsets from each stack's top, then the flex stacks moved to their depth in the board.
    void AddOffsets();
    void OffsetFlexStacks();
    // Depth of stack aIndex's top copper in the first other stack: 0 when it lies in none, -1 without
    // an answer (an empty stack, no top copper, no other stack).
    double GetFlexStackOffset(int aIndex) const;
    bool FindFlexStackIndex();
    // The first element of another stack lying within 1000 units of a flex element takes its index.
    bool AlignNonFlexStacksWithFlexStack();
    // Each stack's elements take the main stack's offsets by copper layer name.
    void AddOffsetsToStacks();
    void CopyOffsetsFromMainStack(TMultiLayerObjectList& aStack) const;

    // --- Reports (MasterLayerStackList.cpp) ---
    void ReportMasterLayerStack(rtl::TStringList& List) const;
    void ShowList() const;
};
