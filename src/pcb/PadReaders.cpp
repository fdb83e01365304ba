/*
 * Reads the copper of pads on one layer as outline elements. A pad's own layer and its hole may
 * rule it out first; then its shape on the layer picks a builder, and the elements just added are
 * shifted by the pad's offset. The batch routine gives each pad a fresh list and keeps the lists
 * that received elements, while the small tests at the end settle the drilled-away and
 * square-corner cases.
 */
#include "pcb/PadReaders.h"

#include <cmath>

#include "pcb/OriginTags.h"
#include "pcb/detail/PrimitiveLayers.h"
#include "platform/host/Client.h"

namespace {

constexpr double kPi = 3.1415926535897932385;
// Corner radii this close to 0 draw square corners.
constexpr float kZeroCornerRadius = 10.0f;

}  // namespace

bool PadToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool top, TV7_Layer layer, TBoardOutlineObjectList& list)
{
    const int xSize = pad->GetState_XSizeOnLayer(layer);
    const int ySize = pad->GetState_YSizeOnLayer(layer);
    const TV7_Layer ownLayer = pad->GetState_V7Layer();
    // A multi-layer pad counts on whichever layer is asked for; another pad counts only on its
    // own.
    if (ownLayer != eV6_MultiLayer && ownLayer != layer)
        return false;
    // Remembered so that the steps after the switch can tell whether a builder added anything and
    // which elements belong to this pad.
    const int before = list.Count();
    switch (pad->GetState_ShapeOnLayer(layer)) {
    case eRounded:
        if (IsPadDrilledAway(pad, layer)) {
            // A bare hole has no copper to lose: the hole lists cut it, so there is nothing to report.
            if (!IsPadBareHole(pad))
                list.fLogstr =
                    kPadDrilledAwayText + pad->GetState_DescriptorString() + " | " + LayerDisplayName(ownLayer);
            return false;
        }
        // Equal sizes must not reach the oval builder, which would give two half circles about one
        // centre joined by lines of zero length.
        if (xSize == ySize)
            AddCircleByDiameter(pad->GetState_XLocation(), pad->GetState_YLocation(), xSize, list);
        else
            PadOvalToOutline(pad, false, false, xSize, ySize, list);
        break;
    case eRectangular:
        PadRectangleToOutline(pad, false, false, xSize, ySize, list);
        break;
    case eOctagonal:
        PadOctagonToOutline(pad, xSize, ySize, false, list);
        break;
    case eRoundedRectangular:
        // The side chosen by `top` decides between square and round corners, but the rounded
        // builder then reads its radius on `layer` itself. A radius of 10 units, a thousandth of a
        // mil, still counts as square.
        if (HasZeroCornerRadius(pad, top))
            PadRectangleToOutline(pad, false, false, xSize, ySize, list);
        else
            PadRoundedRectangleToOutline(pad, layer, false, list);
        break;
    default:
        return false;
    }
    // A builder may decline, as the rounded one does for a pad without the extended interface; the
    // offset and the attribute name are then left out too.
    if (list.Count() == before)
        return false;

    // The copper's offset is given in the pad's own frame; only the elements this call added move, so a
    // caller may gather several pads into one list.
    const TV6_Layer v6 = pcb_detail::V6LayerOf(layer);
    const double ox = pad->GetState_XPadOffsetOnLayer(v6);
    const double oy = pad->GetState_YPadOffsetOnLayer(v6);
    if (ox != 0 || oy != 0) {
        double dx = 0, dy = 0;
        // The rotation is in degrees and is converted to radians here. With the pad turned by 180,
        // an offset of (100, 0) moves the copper by (-100, 0).
        TOutlineObject::RotatePoint(ox, oy, 0, 0, pad->GetState_Rotation() * kPi / 180.0, false, dx, dy);
        for (int i = before; i < list.Count(); ++i)
            list.GetRecord(i)->OffsetObject(dx, dy);
    }
    list.fAttributeName = kPadAttributeName;
    return true;
}

void PadsToOutlineLists(const TInterfaceList& pads, bool top, TV7_Layer layer, TOutlineLists& lists)
{
    const auto client = HostClient();
    if (client)
        client->HostProgressBegin("Pads", static_cast<int>(pads.size()));
    for (const auto& entry : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(entry);
        if (!pad)
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = pad->GetState_Name();
        PadToOutline(pad, top, layer, *list);
        // The element count decides, so a pad that is off the layer, drilled away or of another
        // shape leaves no empty list behind.
        if (list->Count() > 0)
            lists.Add(list);
        if (client)
            client->HostProgressStep();
    }
    if (client)
        client->HostProgressEnd();
}

int AddCircleByDiameter(int centreX, int centreY, int diameter, TBoardOutlineObjectList& list)
{
    // Dividing by 2.0 keeps the half unit: a diameter of 5 gives a radius of 2.5.
    return list.AddCircle(centreX, centreY, diameter / 2.0);
}

bool HasZeroCornerRadius(const std::shared_ptr<IPCB_Pad>& pad, bool top)
{
    // A pad without this interface answers false and so goes on to the rounded builder, which adds
    // nothing for the same reason.
    const auto pad2 = std::dynamic_pointer_cast<IPCB_Pad2>(pad);
    if (!pad2)
        return false;
    const auto radius = static_cast<float>(pad2->GetState_CornerRadiusOnLayer(top ? TopLayerValue() : BottomLayerValue()));
    return std::fabs(radius) <= kZeroCornerRadius;
}

bool IsPadDrilledAway(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer)
{
    const TCoord hole = pad->GetState_HoleSize();
    // Equality counts, since a hole as wide as the copper leaves no ring: hole 300000 in size
    // 300000 is drilled away, in size 300001 it is not. A pad without a hole never is.
    return hole != 0 && pad->GetState_V7Layer() == eV6_MultiLayer && hole >= pad->GetState_XStackSizeOnLayer(layer);
}

bool IsPadBareHole(const std::shared_ptr<IPCB_Pad>& pad)
{
    const TCoord hole = pad->GetState_HoleSize();
    if (hole <= 0 || pad->GetState_Plated() || pad->GetState_V7Layer() != eV6_MultiLayer)
        return false;
    // One layer where the copper is larger than the hole in either direction is enough to make
    // this a real pad, so the loop stops at the first.
    for (int v6 = eV6_TopLayer; v6 <= eV6_BottomLayer; ++v6) {
        const TV7_Layer layer = LayerFromV6(static_cast<TV6_Layer>(v6));
        if (hole < pad->GetState_XStackSizeOnLayer(layer) || hole < pad->GetState_YStackSizeOnLayer(layer))
            return false;
    }
    return true;
}
