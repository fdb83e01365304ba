/*
 * Reports outlining errors that are marked by selection: the selected tracks and arcs of the
 * outline layer are counted in one status line, and their bounding rectangles become message panel
 * entries that zoom to the spot. Whatever detects the errors must therefore select the primitives
 * on the temporary board before the call. The source board supplies nothing but the display unit.
 */
#include <memory>

#include "pcb/BoardIterators.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/PcbCoords.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/MessagePanelClass.h"

void ReportOutliningErrors(const std::shared_ptr<IPCB_Board>& tempBoard,
                           const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer outlineLayer,
                           rtl::TStringList& status)
{
    if (!tempBoard)
        return;
    TMessagePanelList messages(kOutliningZoomBorder);
    TInterfaceList selected;
    CollectSelectedPrimitives(tempBoard, selected, TObjectSet{eTrackObject, eArcObject},
                              TV6_LayerSet{LayerToV6(outlineLayer)});
    if (!selected.empty())
        status.Add(kErrorObjectsText + rtl::IntToStr(static_cast<int64_t>(selected.size())) + kErrorObjectsHintText);

    const std::string text = kGapErrorForText + rtl::ChangeFileExt(rtl::ExtractFileName(tempBoard->GetState_FileName()), "");
    // The zoom is in the unit the user works in on the source board, from the origin both boards share.
    const TUnit unit = (sourceBoard ? sourceBoard : tempBoard)->GetState_DisplayUnit();
    // Rectangles are absolute, so the origin is taken off before the unit is converted: with an x
    // origin of 1000 and a left edge of 1500, 500 is converted. Holding the origin as double makes
    // the subtraction floating point.
    const double xo = static_cast<double>(tempBoard->GetState_XOrigin());
    const double yo = static_cast<double>(tempBoard->GetState_YOrigin());
    const auto shown = [unit](double coord) { return CoordToDisplayUnit(coord, unit); };
    for (const auto& primitive : selected) {
        if (!primitive)
            continue;
        TMessagePanelObject& entry =
            messages.GetObject(messages.AddEntry(kOutliningErrorClass, "", kOutliningErrorImage, text));
        const TCoordRect r = primitive->BoundingRectangle();
        entry.fProcess = kPcbZoomProcess;
        entry.UpdateObjectWithZoom(shown(r.left - xo), shown(r.bottom - yo), shown(r.right - xo), shown(r.top - yo),
                                   shown(messages.CommonZoomBorder()));
    }
    messages.WriteToPanel();
}
