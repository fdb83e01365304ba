#pragma once
// One outline run on a temporary PCB as its steps share it: the two boards, the caller's arguments and
// lists, and what the steps hand on (the texts to outline).
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "pcb/OutliningAction.h"
#include "platform/host/Client.h"
#include "platform/host/PcbBoard.h"
#include "rtl/StringList.h"

namespace pcb_detail {

struct TTempPcbOutlining {
    std::shared_ptr<IPCB_Board> Source;
    std::shared_ptr<IPCB_Board> Temp;
    TV7_Layer Layer = 0;
    TV7_Layer OutlineLayer = 0;
    TOutliningAction Action = olNONE;
    std::string Title;
    bool UseSketchText = false;
    bool KeepTempPcb = false;
    bool UseSolidPolygons = true;
    bool DoPadsWithTracks = false;
    rtl::TStringList& Status;
    TOutlineLists& ResultLists;
    TBoardOutlineObjectList& OutlineList;
    // The texts of the layer, outlined apart from the pour.
    TInterfaceList Texts;
    // --- What the border-track method and its finish read ---
    bool RetractTracesFromHoles = false;
    bool SketchOnly = false;
    bool Verify = false;
};

// The kinds whose presence on a layer means there is something to outline or keep.
inline TObjectSet OutlineObjectKinds()
{
    return TObjectSet{eArcObject, ePadObject, eViaObject, eTrackObject, eTextObject, eFillObject, eRegionObject};
}

// The host's third status-bar text.
inline void ShowStatusText3(const std::string& text)
{
    if (const auto client = HostClient())
        if (const auto gui = client->GUIManager())
            gui->StatusBar_SetState(eStatusBar_Text3, text);
}

// --- Steps (TempPcbPour.cpp, TempPcbSolidPour.cpp) ---
// The pour and read-back on the temporary board; true when the outline was made.
bool OutlineLayerWithHostPolygons(TTempPcbOutlining& run);
// The outline of a solid pour read back into the run's outline list; always true.
bool OutlineFromSolidPour(TTempPcbOutlining& run);

// --- The border-track method (TempPcbBorderTracks.cpp, TempPcbOutlineFinish.cpp) ---
// The outline from the border of a pour without hatching, its gaps closed by the ladder; the result
// is FinishOutlineLayer's.
bool OutlineFromBorderTracks(TTempPcbOutlining& run);
// With gaps left: the closure check selects the error objects, true only when it found none (with
// SketchOnly the outline is read back and true). Without: the texts copied, on the outer signal
// layers with RetractTracesFromHoles collinear tracks merged and arcs refitted to the source's
// holes, and the outline read back unless Verify; true.
bool FinishOutlineLayer(TTempPcbOutlining& run, bool gapsRemain);

}  // namespace pcb_detail
