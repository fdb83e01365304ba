// Layer stack: sub-part names, the one-part board, the panel's layer list, lengths in the board's
// unit, and the blind and buried vias of each element.
#include "platform/host/PcbBoard.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/MultiLayerObjectList.h"

// Derives names and texts from the stack: part file names for the elements, the list for the
// panel, formatted lengths, and via hole attributes. It can also reduce the stack to a single
// board part. Unit formatting is borrowed from the top solder mask element, which must exist even
// when the element list is empty. The via test numbers the faces from the top down, two per
// element, so that a via's span can be checked by comparing integers.
void TMultiLayerObjectList::AssignLayerPartNames(const std::string& aBoardOutlineFileName, const std::string& aPartExt)
{
    const std::string base = rtl::ExtractFilePath(aBoardOutlineFileName) +
                             RemoveFileExtension(rtl::ExtractFileName(aBoardOutlineFileName));
    // With outline C:\Jobs\Board.prt, feature name Core1 and extension .prt the result is
    // C:\Jobs\BoardCore1SubPart.prt. The extension must bring its own dot, as none is added.
    for (const TMultiLayerObjectPtr& element : *this)
        element->fLayerPartName = base + SanitizeFileName(element->fLayerObjectFeatureName, false) + "SubPart" + aPartExt;
}

void TMultiLayerObjectList::SetupMlObjectListFileNames(const std::string& aBoardName,
                                                       const std::string& aBoardPartFileName, const std::string& aPartExt)
{
    AssignLayerPartNames(aBoardPartFileName, aPartExt);
    fMultiLayerPartAssemblyName = aBoardPartFileName;
    fBoardName = aBoardName;
}

// Merges the stack into its first element, which gets the lower face of the last one and the
// thickness of the whole substrate. A flex stack takes only the lower face and keeps its elements;
// an empty stack is left alone.
void TMultiLayerObjectList::SetUpForTopAndBottomMode(const std::string& aBoardOutlinePartName)
{
    if (Count() == 0)
        return;
    double substrate = 0.0;
    double total = 0.0;
    // Must run before the deletions, since the thickness is worked out from the full stack.
    CalcBoardThickness(substrate, total);
    TMultiLayerObject& first = *Get(0);
    first.AssignLowerElementProperties(*Get(Count() - 1));
    if (fIsFlex)
        return;
    // Deleting from the end keeps index 0 in place, so the reference to the first element stays
    // valid.
    while (Count() > 1)
        Delete(Count() - 1);
    first.fLayerObjectThickness = substrate;
    first.fLayerObjectFeatureName = "BoardOutline";
    first.fLayerObjectFolderName = first.fLayerObjectFeatureName + "_" + "Folder";
    first.fLayerPartName = aBoardOutlinePartName;
}

// Writes name=value lines, where -1 marks an element with an internal plane on either face and 0
// one without.
void TMultiLayerObjectList::GetLayerListforPanel(rtl::TStringList& List) const
{
    for (const TMultiLayerObjectPtr& element : *this) {
        const bool plane = element->fUpperLayerIsInternalPlane || element->fLowerLayerIsInternalPlane;
        List.Add(element->fLayerObjectName + "=" + (plane ? "-1" : "0"));
    }
}

std::string TMultiLayerObjectList::GetCurrentPcbUnitsStr() const
{
    return fBoard ? fTopSolderMaskLayer->GetCurrentPcbUnitsStr(fBoard) : std::string();
}

std::string TMultiLayerObjectList::FormatValueInCurrentPcbUnits(double aVal) const
{
    return fTopSolderMaskLayer->FormatValueForReport(fBoard, aVal);
}

// Builds a separate list from the host's present stack, so the result follows the board even when
// this list was made earlier or from another source. This list is not changed.
std::string TMultiLayerObjectList::CalcBoardThicknessInCurrentPcbUnits() const
{
    TMultiLayerObjectList fresh;
    fresh.fBoard = fBoard;
    fresh.PopulateFromLsm();
    double substrate = 0.0;
    double total = 0.0;
    fresh.CalcBoardThickness(substrate, total);
    return FormatValueInCurrentPcbUnits(total);
}

std::string TMultiLayerObjectList::FloatToStrWithFormat(double aVal) const
{
    switch (fUnitsFlag) {
    case suMil:
    case suUM: return rtl::FormatFloat("0.00", aVal);
    case suMM: return rtl::FormatFloat("0.000", aVal);
    case suAltiumPcbUnits:
    case suSolidWorksUnits: break;
    }
    return rtl::FloatToStr(aVal);
}

// --- Blind and buried vias ---

void TMultiLayerObjectList::AssignBlindOrBuriedViaHoleAttribueNames()
{
    for (int i = 0; i < Count(); ++i) {
        TMultiLayerObject& element = *Get(i);
        // The first and last elements touch the outside of the board, so their holes are named
        // blind and the rest buried. A single element counts as outer.
        const bool outer = i == 0 || i == Count() - 1;
        element.fBlindOrBuriedViaHoles.fAttributeName =
            element.fLayerObjectName + (outer ? "_BlindViaHoles" : "_BuriedViaHoles");
    }
}

int TMultiLayerObjectList::LayerPositionIndexFromLayer(TV6_Layer aLayer) const
{
    const int index = GetIndexFromLayerV6(aLayer);
    if (index < 0)
        return -1;
    // A layer that is not the upper face of the element found is taken to be its lower face.
    return CalcLayerPositionIndex(index, LayerToV6(Get(index)->fUpperLayer) == aLayer);
}

// Element 0 has positions 0 and 1, element 1 has 2 and 3, so a larger number always lies deeper in
// the board.
int TMultiLayerObjectList::CalcLayerPositionIndex(int aIndex, bool aUpper) { return aUpper ? 2 * aIndex : 2 * aIndex + 1; }

// True when the via passes through the whole element, from its upper to its lower position. A via
// from position 1 to 4 passes element 1 (positions 2 and 3) but neither element 0 nor element 2.
// The start layer must be the higher one on the board; with the two exchanged the test fails.
bool TMultiLayerObjectList::AddBlindOrBuriedViaHoleTest(TV6_Layer aStartLayer, TV6_Layer aStopLayer, int aMlIndex) const
{
    const int start = LayerPositionIndexFromLayer(aStartLayer);
    const int stop = LayerPositionIndexFromLayer(aStopLayer);
    return 2 * aMlIndex >= start && stop >= 2 * aMlIndex + 1;
}
