/*
 * Copies primitives from a source board to one layer of a target board, so that the target holds
 * plain objects for outlining. Arcs, tracks, fills and regions are rebuilt from their properties,
 * pads and vias both become pads sized as on the layer being outlined, and texts are either drawn
 * as tracks or gathered in a list for later. The sources are only read. New objects are registered
 * with the target board before they are returned, and a null result means that there is no single
 * copy to hand back.
 */
#include "pcb/BoardModify.h"
#include "pcb/PadReaders.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbLayerCopy.h"
#include "pcb/detail/PlacerSupport.h"
#include "platform/host/PcbComponents.h"
#include "rtl/Strings.h"

using pcb_detail::NewPrimitive;

namespace {

// Compared with upper-cased text, so it has to stay in upper case itself.
constexpr const char* kDesignatorSpecialString = ".DESIGNATOR";

// Lets a failed creation pass through as null, so callers can wrap a create call and return the
// result directly.
template <class T>
std::shared_ptr<T> registered(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<T>& primitive)
{
    if (primitive)
        BoardRegisterPrimitive(board, primitive);
    return primitive;
}

// The points of one contour onto another.
void copyContour(const std::shared_ptr<IPCB_Contour>& from, const std::shared_ptr<IPCB_Contour>& to)
{
    if (!from || !to)
        return;
    const int count = from->GetState_Count();
    // The count is set before the points, so that indexes 0 to count - 1 exist when they are
    // written.
    to->SetState_Count(count);
    for (int i = 0; i < count; ++i) {
        to->SetState_PointX(i, from->GetState_PointX(i));
        to->SetState_PointY(i, from->GetState_PointY(i));
    }
}

}  // namespace

// Picks the copy by the primitive's actual type and gives null for kinds it does not handle, pads
// and vias among them; those have their own functions, which also need the source layer.
std::shared_ptr<IPCB_Primitive> CopyPrimitiveToBoard(const std::shared_ptr<IPCB_Board>& target,
                                                     const std::shared_ptr<IPCB_Primitive>& primitive,
                                                     TV7_Layer targetLayer)
{
    if (!target || !primitive)
        return nullptr;
    if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive))
        return registered(target, CreateBoardArc(target, arc->GetState_CenterX(), arc->GetState_CenterY(),
                                                 arc->GetState_Radius(), arc->GetState_LineWidth(),
                                                 arc->GetState_StartAngle(), arc->GetState_EndAngle(), targetLayer,
                                                 nullptr));
    if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive))
        return registered(target, CreateBoardTrack(target, track->GetState_X1(), track->GetState_Y1(),
                                                   track->GetState_X2(), track->GetState_Y2(),
                                                   track->GetState_Width(), targetLayer, nullptr));
    if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(primitive)) {
        PlaceTextAsTracks(target, text->GetState_XLocation(), text->GetState_YLocation(), text->GetState_Size(),
                          text->GetState_Width(), text->GetState_Rotation(), text->GetState_FontID(), targetLayer,
                          text->GetState_Mirror(), text->GetState_Moveable(), text->GetState_Text());
        // A text turns into any number of tracks, so there is no one copy to return. Null here
        // does not mean that nothing was placed.
        return nullptr;
    }
    if (const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(primitive))
        return registered(target, CreateBoardFill(target, fill->GetState_X1Location(), fill->GetState_Y1Location(),
                                                  fill->GetState_X2Location(), fill->GetState_Y2Location(),
                                                  fill->GetState_Rotation(), targetLayer, nullptr,
                                                  fill->GetState_Moveable()));
    if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(primitive))
        return CopyRegionToBoard(target, region, targetLayer);
    return nullptr;
}

std::shared_ptr<IPCB_Region> CopyRegionToBoard(const std::shared_ptr<IPCB_Board>& target,
                                               const std::shared_ptr<IPCB_Region>& source, TV7_Layer targetLayer)
{
    if (!target || !source)
        return nullptr;
    const auto region = NewPrimitive<IPCB_Region>(eRegionObject);
    if (!region)
        return nullptr;
    region->SetState_Kind(eRegionKind_Copper);
    region->SetState_V7Layer(targetLayer);
    copyContour(source->MainContour(), region->MainContour());
    // The region takes over its main contour before the holes are added to its geometric polygon
    // below.
    region->UpdateFromMainContour();
    const auto server = GetPcbServerInterface();
    const auto polygon = region->GeometricPolygon();
    // Holes need both the server, which makes the contours, and the region's polygon, which
    // receives them. Without either, the copy consists of its main contour alone.
    for (int i = 0; server && polygon && i < source->GetHoleCount(); ++i) {
        const auto hole = server->PCBContourFactory();
        if (!hole)
            continue;
        copyContour(source->Holes(i), hole);
        polygon->AddContourIsHole(hole, true);
    }
    // NewPrimitive leaves the region on no board, so it is added here before it is registered.
    target->AddPCBObject(region);
    return registered(target, region);
}

// Makes a full-width copy first and then takes kTearDropNarrowing off its width between the modify
// messages. The source keeps its width.
std::shared_ptr<IPCB_Primitive> CopyTearDropNarrowed(const std::shared_ptr<IPCB_Board>& target,
                                                     const std::shared_ptr<IPCB_Primitive>& primitive,
                                                     TV7_Layer targetLayer)
{
    const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive);
    const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive);
    const TCoord width = arc ? arc->GetState_LineWidth() : track ? track->GetState_Width() : 0;
    // The narrowed width must stay above zero: a track exactly as wide as the narrowing would end
    // at 0 and is left out. Kinds other than arcs and tracks have width 0 here and drop out the
    // same way.
    if (width <= kTearDropNarrowing)
        return nullptr;
    const auto copy = CopyPrimitiveToBoard(target, primitive, targetLayer);
    BeginPrimitiveModify(copy);
    if (const auto arcCopy = std::dynamic_pointer_cast<IPCB_Arc>(copy))
        arcCopy->SetState_LineWidth(width - kTearDropNarrowing);
    else if (const auto trackCopy = std::dynamic_pointer_cast<IPCB_Track>(copy))
        trackCopy->SetState_Width(width - kTearDropNarrowing);
    EndPrimitiveModify(copy);
    return copy;
}

// Size and shape are read on layer, but the copy is placed on targetLayer, since a pad may differ
// from layer to layer. A round 60 by 60 pad turned by 45 degrees is copied with rotation 0, while
// a 60 by 100 one keeps its 45. A pad that the hole leaves nothing of on that layer gives null.
std::shared_ptr<IPCB_Pad> CopyPadToBoard(const std::shared_ptr<IPCB_Board>& target, const std::shared_ptr<IPCB_Pad>& pad,
                                         TV7_Layer layer, TV7_Layer targetLayer)
{
    if (!target || !pad || IsPadDrilledAway(pad, layer))
        return nullptr;
    const TCoord xSize = pad->GetState_XStackSizeOnLayer(layer);
    const TCoord ySize = pad->GetState_YStackSizeOnLayer(layer);
    const TShape shape = pad->GetState_ShapeOnLayer(layer);
    // A round pad looks the same at any rotation; the pour is simpler without one.
    const double rotation = xSize == ySize && shape == eRounded ? 0.0 : pad->GetState_Rotation();
    return registered(target, CreateBoardPad(target, pad->GetState_XLocation(), pad->GetState_YLocation(), xSize,
                                             ySize, pad->GetState_HoleSize(), rotation, targetLayer, nullptr, shape,
                                             pad->GetState_Plated(), pad->GetState_Moveable(), pad->GetState_Name()));
}

// The via becomes a round, plated, unnamed pad whose two sizes are both the via's size on layer. A
// via drilled away on that layer gives null, as with pads.
std::shared_ptr<IPCB_Pad> CopyViaAsPad(const std::shared_ptr<IPCB_Board>& target, const std::shared_ptr<IPCB_Via>& via,
                                       TV7_Layer layer, TV7_Layer targetLayer)
{
    if (!target || !via || IsViaDrilledAway(via, LayerToV6(layer)))
        return nullptr;
    const TCoord size = via->GetState_SizeOnLayer(layer);
    return registered(target, CreateBoardPad(target, via->GetState_XLocation(), via->GetState_YLocation(), size, size,
                                             via->GetState_HoleSize(), 0.0, targetLayer, nullptr, eRounded, true,
                                             true, std::string()));
}

// Puts one entry in the list for each text that is not null. For a component named U7, a text
// reading ".Designator" is replaced by a copy reading "U7"; other texts go in as they are. If the
// copy cannot be made, the original is listed with its special string unresolved.
void AddTextForOutlining(const std::shared_ptr<IPCB_Text>& text, TInterfaceList& textList)
{
    if (!text)
        return;
    if (text->Component() && rtl::UpperCase(text->GetState_Text()) == kDesignatorSpecialString) {
        // A copy on no board carries the designator, so the source board's text stays as it was.
        const auto copy = CreateTextObject(
            text->GetState_XLocation(), text->GetState_YLocation(), text->GetState_Size(), text->GetState_Width(),
            text->GetState_InvertedTTTextBorder(), text->GetState_Rotation(), text->GetState_FontID(),
            text->GetState_V7Layer(), text->GetState_Mirror(), text->GetState_Moveable(), text->GetState_UseTTFonts(),
            text->GetState_Bold(), text->GetState_Italic(), text->GetState_Inverted(), GetComponentDesignatorText(text),
            text->GetState_FontName());
        if (copy) {
            textList.push_back(copy);
            return;
        }
    }
    textList.push_back(text);
}

// A text without a component, or a component without a name text, gives an empty string, so
// callers need no null checks.
std::string GetComponentDesignatorText(const std::shared_ptr<IPCB_Text>& text)
{
    const auto component = text ? text->Component() : nullptr;
    const auto name = component ? component->Name() : nullptr;
    return name ? name->GetState_Text() : std::string();
}
