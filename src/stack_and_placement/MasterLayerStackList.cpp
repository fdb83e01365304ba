// Rigid-flex master stacks: construction, lookups, the flex stacks, offsets, alignment and reports.
#include "stack_and_placement/MasterLayerStackList.h"

#include <cmath>

#include "rtl/Strings.h"
#include "shell_services/Utilities.h"

namespace {

// Holds the stacks of a rigid-flex board and brings them to a common depth. The constructor reads
// the board's own layer stack into fAdRawPcbStack, which later supplies the copper data for a flex
// stack that reaches the bottom layer. GetFlexStacks turns the host's flex substacks into
// fFlexStacks, a list separate from the stacks held by the object itself. Offsets are calculated
// per stack, then shifted to line up on shared copper names; the alignment compares these offsets,
// so it needs them in place first.
constexpr const char* kBottomLayerName = "Bottom Layer";
// Offsets this close (inclusive) are one depth: 0.1 mil.
constexpr double kAlignmentTolerance = 1000.0;

bool hasCopperNamed(const TMultiLayerObjectList& aStack, const std::string& aName)
{
    return aStack.GetIndexFromLayerNameTopOrBottom(aName) >= 0;
}

}  // namespace

TMasterLayerStackList::TMasterLayerStackList(const std::shared_ptr<IPCB_Board>& aBoard)
    : fBoard(aBoard),
      fMainPcbLayerStack(std::make_shared<TMultiLayerObjectList>()),
      fAdRawPcbStack(std::make_shared<TMultiLayerObjectList>())
{
    // Without a board the two stacks are empty objects, not null, and fMasterAdLayerStack stays
    // unset, which makes the methods that test it return early.
    if (!fBoard)
        return;
    fMasterAdLayerStack = fBoard->MasterLayerStack();
    fAdRawPcbStack->PopulateFromAdLayerStack(fBoard->LayerStack());
    if (fMasterAdLayerStack)
        fIsFlexPcb = DetectFlexSubstack();
}

const TMultiLayerObjectListPtr& TMasterLayerStackList::GetStackRecord(int index) const { return Get(index); }

// Returns null when no stack has the name. Names are compared ignoring case and the first match
// counts.
TMultiLayerObjectListPtr TMasterLayerStackList::GetStackByName(const std::string& aName) const
{
    const int index = GetIndexOfStackByName(aName);
    return index < 0 ? nullptr : Get(index);
}

int TMasterLayerStackList::GetIndexOfStackByName(const std::string& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (rtl::SameText(Get(i)->fName, aName))
            return i;
    return -1;
}

// An unknown name gives 0.0, the same as a stack whose thickness is zero.
double TMasterLayerStackList::GetStackThicknessByName(const std::string& aName) const
{
    const auto stack = GetStackByName(aName);
    return stack ? stack->fBoardThickessForExtrusion : 0.0;
}

// One flex substack is enough. Null substacks are passed over.
bool TMasterLayerStackList::DetectFlexSubstack() const
{
    if (!fMasterAdLayerStack)
        return false;
    for (int i = 0; i < fMasterAdLayerStack->SubstackCount(); ++i) {
        const auto substack = fMasterAdLayerStack->Substacks(i);
        if (substack && substack->GetState_IsFlex())
            return true;
    }
    return false;
}

// --- Flex stacks ---

void TMasterLayerStackList::GetFlexStacks()
{
    if (!fMasterAdLayerStack)
        return;
    for (int i = 0; i < fMasterAdLayerStack->SubstackCount(); ++i) {
        const auto substack = fMasterAdLayerStack->Substacks(i);
        if (!substack || !substack->GetState_IsFlex())
            continue;
        // Each flex substack is read from the host, reshaped, and then given its board, name and
        // flex mark. The result is appended to fFlexStacks, which is not cleared here.
        auto stack = std::make_shared<TMultiLayerObjectList>();
        stack->PopulateFromAdLayerStack(substack);
        ConfigureFlexStackFromRawAdStack(*stack);
        stack->fBoard = fBoard;
        stack->fStackName = substack->GetState_Name();
        stack->fIsFlex = true;
        fFlexStacks.Add(stack);
    }
}

// Reshapes a raw flex stack in place. A single element is either filled from the board's bottom
// layers or replaced by a copy of itself; from n raw elements, n - 1 shaped ones are made. Returns
// false for an empty stack.
bool TMasterLayerStackList::ConfigureFlexStackFromRawAdStack(TMultiLayerObjectList& LayerStack)
{
    const int count = LayerStack.Count();
    if (count == 1) {
        if (rtl::SameText(LayerStack.Get(0)->fLayerObjectName, LayerStack.fBottomLayerName)) {
            AssignBottomLayerInFlexStack(0, LayerStack);
        } else {
            TMultiLayerObjectList single;
            single.Add(TMultiLayerObject::CreateFromMlObject(*LayerStack.Get(0)));
            LayerStack.PopulateFromMlObjectList(&single);
        }
        return LayerStack.Count() > 0;
    }
    if (count > 1) {
        // One element per dielectric: the last raw element only gives its copper to the one above.
        TMultiLayerObjectList shaped;
        // This and raw refer to elements inside LayerStack, so the new elements are collected in
        // shaped and LayerStack is not reloaded until the loop is done.
        const TMultiLayerObject& last = *LayerStack.Get(count - 1);
        for (int index = 0; index <= count - 2; ++index) {
            const TMultiLayerObject& raw = *LayerStack.Get(index);
            auto copy = TMultiLayerObject::CreateFromMlObject(raw);
            shaped.Add(copy);
            // With four raw elements the loop runs over 0 to 2, and index 2 is the one that
            // receives the copper of element 3.
            const bool secondToLast = index == count - 2;
            if (raw.fLayerObjectType == ltCore && secondToLast) {
                // The last raw element's upper copper becomes the lower copper of this core, which
                // now ends the stack and so takes the bottom layer name. That name also triggers
                // the bottom layer step after the loop.
                copy->AssignLowerElementPropertiesFromUpperElements(last);
                copy->fLayerObjectName = LayerStack.fBottomLayerName;
            } else if (raw.fLayerObjectType == ltPrePreg && secondToLast) {
                copy->AssignLowerElementPropertiesFromUpperElements(last);
            } else if (raw.fLayerObjectType == ltPrePreg && index > 0) {
                // Copper on top of an inner prepreg belongs to the element above, as its lower
                // copper. It has to be handed over before the next line resets it on this element.
                // Each pass adds one element, so index - 1 in shaped is the element directly
                // above.
                shaped.Get(index - 1)->AssignLowerElementPropertiesFromUpperElements(*copy);
                copy->InitUpperElementProperties();
            }
        }
        LayerStack.PopulateFromMlObjectList(&shaped);
        const int lastIndex = LayerStack.Count() - 1;
        if (rtl::SameText(LayerStack.Get(lastIndex)->fLayerObjectName, LayerStack.fBottomLayerName))
            AssignBottomLayerInFlexStack(lastIndex, LayerStack);
    }
    return LayerStack.Count() > 0;
}

// Fills a flex element from the lowest part of the board's own stack, which must have at least one
// element. Both the stack and this object are then marked as having a flex bottom layer.
bool TMasterLayerStackList::AssignBottomLayerInFlexStack(int aFlexLayerIndex, TMultiLayerObjectList& LayerStack)
{
    if (LayerStack.Count() == 0)
        return false;
    const TMultiLayerObjectList& raw = *fAdRawPcbStack;
    // Picks the element just above the last one: 3 for five raw elements. With one or two raw
    // elements it is 0.
    const int k = raw.Count() < 3 ? 0 : raw.Count() - 2;
    const TMultiLayerObject& pair = *raw.Get(k);
    TMultiLayerObject& element = *LayerStack.Get(aFlexLayerIndex);
    element.AssignPropertiesFromLayerObject(pair);
    element.AssignLowerElementPropertiesFromUpperElements(*raw.Get(raw.Count() - 1));
    // When the element above the last has copper or a plane on its lower side, that copper becomes
    // the upper side here, replacing what the first assignment brought.
    if (pair.fLowerLayerHasConductor || pair.fLowerLayerIsInternalPlane)
        element.AssignUpperElementPropertiesFromLowerElements(pair);
    // Set after the copies, so the bottom layer name holds whatever they assigned.
    element.fLayerObjectName = LayerStack.fBottomLayerName;
    LayerStack.fBottomLayerPairIsFlex = true;
    fBottomLayerStackIsFlexLayer = true;
    return true;
}

// Works on fFlexStacks, so GetFlexStacks has to run first. The marks are set only when there is
// exactly one flex stack and it has bottom copper; otherwise they keep their values.
void TMasterLayerStackList::CheckIfBottomLayerPairIsFlex()
{
    if (fFlexStacks.Count() != 1 || !hasCopperNamed(*fFlexStacks.Get(0), kBottomLayerName))
        return;
    fBottomLayerStackIsFlexLayer = true;
    fFlexStacks.Get(0)->fBottomLayerPairIsFlex = true;
}

void TMasterLayerStackList::AssignLayerThicknessForBottomFlexLayer()
{
    TMultiLayerObjectPtr source;
    // Looks for the bottom layer in the non-flex stacks. There is no early exit, so if several
    // stacks have one, the last supplies the values.
    for (const TMultiLayerObjectListPtr& stack : *this) {
        const int index = stack->fIsFlex ? -1 : stack->GetIndexFromObjectName(kBottomLayerName);
        if (index >= 0)
            source = stack->Get(index);
    }
    if (!source)
        return;
    // Each flex element named as the bottom layer takes the properties of that source, in all flex
    // stacks.
    for (const TMultiLayerObjectListPtr& flex : fFlexStacks)
        for (const TMultiLayerObjectPtr& element : *flex)
            if (rtl::SameText(element->fLayerObjectName, kBottomLayerName))
                element->AssignPropertiesFromLayerObject(*source);
}

// --- Offsets and alignment ---

void TMasterLayerStackList::AddOffsets()
{
    // Offsets must be calculated for all stacks before any is shifted, because the shift of one
    // stack is read from the offsets of another.
    for (const TMultiLayerObjectListPtr& stack : *this)
        stack->CalcLayerOffsets();
    OffsetFlexStacks();
}

void TMasterLayerStackList::OffsetFlexStacks()
{
    // Runs in order, so stack 0 is shifted first and the later stacks are measured against its
    // shifted offsets. A result of -1 or 0 leaves the stack where it is.
    for (int i = 0; i < Count(); ++i) {
        const double offset = GetFlexStackOffset(i);
        if (offset > 0)
            Get(i)->ApplyOffset(offset);
    }
}

// Finds how deep a stack's top copper lies in a reference stack: stack 1 for stack 0, and stack 0
// for the others. If the top copper is "Mid 1" and the reference has it on element 2 at offset
// 30000, the result is 30000. -1 means an empty stack, an unnamed top copper or no other stack.
double TMasterLayerStackList::GetFlexStackOffset(int aIndex) const
{
    const TMultiLayerObjectList& stack = *Get(aIndex);
    if (stack.Count() == 0 || stack.Get(0)->fUpperLayerName.empty())
        return -1;
    const int other = aIndex == 0 ? 1 : 0;
    if (other >= Count())
        return -1;
    const std::string& topCopper = stack.Get(0)->fUpperLayerName;
    double offset = 0.0;
    const TMultiLayerObjectList& reference = *Get(other);
    // Starts at 1 because a match at the reference's top needs no shift. No match also gives 0.
    for (int i = 1; i < reference.Count(); ++i)
        if (rtl::SameText(reference.Get(i)->fUpperLayerName, topCopper))
            offset = reference.Get(i)->fLayerObjectOffset;
    return offset;
}

// Stores the first flex stack's position in fFlexStackIndex, or -1 when there is none, so an old
// position is not kept.
bool TMasterLayerStackList::FindFlexStackIndex()
{
    fFlexStackIndex = -1;
    for (int i = 0; i < Count(); ++i) {
        if (Get(i)->fIsFlex) {
            fFlexStackIndex = i;
            return true;
        }
    }
    return false;
}

bool TMasterLayerStackList::AlignNonFlexStacksWithFlexStack()
{
    if (!FindFlexStackIndex())
        return false;
    const TMultiLayerObjectList& flex = *Get(fFlexStackIndex);
    for (int s = 0; s < Count(); ++s) {
        if (s == fFlexStackIndex)
            continue;
        for (const TMultiLayerObjectPtr& element : *Get(s)) {
            for (int f = 0; f < flex.Count(); ++f) {
                // Offsets 5000 and 6000 differ by exactly 1000 and match; 5000 and 6001 do not.
                if (std::abs(element->fLayerObjectOffset - flex.Get(f)->fLayerObjectOffset) <= kAlignmentTolerance) {
                    element->fMatchingFlexStackLayerIndex = f;
                    return true;
                }
            }
        }
    }
    return false;
}

void TMasterLayerStackList::AddOffsetsToStacks()
{
    for (const TMultiLayerObjectListPtr& stack : *this)
        CopyOffsetsFromMainStack(*stack);
}

// An element takes the offset of a main stack element whose object name equals its upper or lower
// layer name. If both names are found, the one later in the main stack wins. Elements without a
// match keep their offset, and an empty main stack changes nothing.
void TMasterLayerStackList::CopyOffsetsFromMainStack(TMultiLayerObjectList& aStack) const
{
    for (const TMultiLayerObjectPtr& main : *fMainPcbLayerStack)
        for (const TMultiLayerObjectPtr& element : aStack)
            if (rtl::SameText(main->fLayerObjectName, element->fUpperLayerName) ||
                rtl::SameText(main->fLayerObjectName, element->fLowerLayerName))
                element->fLayerObjectOffset = main->fLayerObjectOffset;
}

// --- Reports ---

void TMasterLayerStackList::ReportMasterLayerStack(rtl::TStringList& List) const
{
    if (!fMasterAdLayerStack)
        return;
    List.Add("Master Stack : " + fMasterAdLayerStack->GetState_Name());
    List.Add("");
    // This is the host's substack count; the stacks reported below are those held here, so the
    // numbers can differ.
    List.Add("# Sub-Stacks: " + rtl::IntToStr(fMasterAdLayerStack->SubstackCount()));
    for (const TMultiLayerObjectListPtr& stack : *this)
        stack->ReportObjectListWithScaling(List);
}

// Without a master stack the report adds no lines, and the window is called with an empty list.
void TMasterLayerStackList::ShowList() const
{
    rtl::TStringList lines;
    ReportMasterLayerStack(lines);
    ShowDataOfferClipboard("Master Stack List", lines);
}
