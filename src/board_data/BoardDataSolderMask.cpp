// Solder-mask openings of pads and vias.
#include "board_data/BoardDataSolderMask.h"

#include <algorithm>

#include "pcb/PadReaders.h"

namespace {

// The other helpers and both routines below rely on this test: once it has passed, a layer that is
// not the top is the bottom.
bool isSide(TV7_Layer layer) { return layer == TopLayerValue() || layer == BottomLayerValue(); }

bool tentedOn(const IPCB_Pad& pad, TV7_Layer side)
{
    return side == TopLayerValue() ? pad.GetState_IsTenting_Top() : pad.GetState_IsTenting_Bottom();
}

bool tentedOn(const IPCB_Via& via, TV7_Layer side)
{
    return side == TopLayerValue() ? via.GetState_IsTenting_Top() : via.GetState_IsTenting_Bottom();
}

}  // namespace

void AddPadMaskOpening(const std::shared_ptr<IPCB_Pad>& aPad, TV7_Layer aLayer, TBoardOutlineObjectList& aList)
{
    // The null test has to come first, since tentedOn takes the pad by reference.
    if (!aPad || !isSide(aLayer) || tentedOn(*aPad, aLayer))
        return;
    const TV7_Layer padLayer = aPad->GetState_V7Layer();
    // A multi-layer pad opens the mask on either side, a single-layer pad only on its own.
    if (padLayer != eV6_MultiLayer && padLayer != aLayer)
        return;
    const int xSize = aPad->GetState_XStackSizeOnLayer(aLayer);
    const int ySize = aPad->GetState_YStackSizeOnLayer(aLayer);
    switch (aPad->GetState_ShapeOnLayer(aLayer)) {
    case eRounded:
        // Equal sizes make a true circle; otherwise the pad is an oval. The expansion counts twice
        // because it widens both ends of the diameter: a 600000 pad with a 700000 hole and an
        // expansion of 40000 gives 700000 + 80000 = 780000.
        if (xSize == ySize) {
            // The opening clears the hole too when the hole is wider than the copper.
            const int diameter = std::max(xSize, aPad->GetState_HoleSize()) + 2 * aPad->GetState_SolderMaskExpansion();
            AddCircleByDiameter(aPad->GetState_XLocation(), aPad->GetState_YLocation(), diameter, aList);
        } else {
            PadOvalToOutline(aPad, false, true, xSize, ySize, aList);
        }
        break;
    case eRectangular:
        PadRectangleToOutline(aPad, false, true, xSize, ySize, aList);
        break;
    case eOctagonal:
        PadOctagonToOutline(aPad, xSize, ySize, true, aList);
        break;
    case eRoundRectShape:
    case eRoundedRectangular:
        PadRoundedRectangleToOutline(aPad, aLayer, true, aList);
        break;
    case eNoShape:
        break;
    }
}

void AddViaMaskOpening(const std::shared_ptr<IPCB_Via>& aVia, TV7_Layer aLayer, TBoardOutlineObjectList& aList)
{
    if (!aVia || !isSide(aLayer) || tentedOn(*aVia, aLayer))
        return;
    const double diameter = aVia->GetState_StackSizeOnLayer(aLayer);
    const double expansion = aVia->GetState_SolderMaskExpansion();
    // Catches a shrink of the whole diameter or more. A via of 200000 with -120000 passes here,
    // but its radius of 100000 - 120000 = -20000 is stopped by the next test.
    if (expansion < 0 && -expansion >= diameter)
        return;
    // A shrinking expansion of more than the via's radius leaves no opening either.
    const double radius = diameter / 2.0 + expansion;
    if (radius <= 0)
        return;
    // Set only once an opening is certain, so a via that adds nothing leaves the list's attribute
    // as it was.
    aList.fAttributeName = kViaMaskOpeningAttributeName;
    aList.AddCircle(aVia->GetState_XLocation(), aVia->GetState_YLocation(), radius);
}
