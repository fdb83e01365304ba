#pragma once
// An engine on the fixture board with an in-memory settings store, and placement entries made from the
// board's components, for tests of component outlines, bodies and STEP models.
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/RunSettingsChange.h"

namespace testsupport {

class AutoPartTest : public BoardDataTest {
protected:
    AutoPartTest()
    {
        store.SetKey(kApplicationRegistryKey);
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        changeSettings(*engine, [&](TRunSettings& s) { s.FReg = &store; });
    }

    // An auto part for the component, its place relative to the board origin as the list holds it.
    TPartPlacementObjectPtr AddEntry(const std::shared_ptr<IPCB_Component>& comp, const std::string& actualPart = "")
    {
        auto entry = std::make_shared<TPartPlacementObject>(
            comp->Name()->GetState_Text(), comp->GetState_Pattern(), "",
            static_cast<double>(comp->GetState_XLocation() - pcb.board->GetState_XOrigin()),
            static_cast<double>(comp->GetState_YLocation() - pcb.board->GetState_YOrigin()), comp->GetState_Rotation(),
            comp->GetState_V7Layer() == TopLayerValue());
        entry->fFootprint = comp->GetState_Pattern();
        entry->fComp = comp;
        entry->FAutoPart = true;
        entry->FActualPart = actualPart;
        engine->FPartPlacementList->Add(entry);
        return entry;
    }

    // A component whose members are drawn unturned about its location on the top side, then turned
    // and put on the side asked for, as the host places a footprint.
    template <class Draw>
    std::shared_ptr<sim::SimComponent> Place(const std::string& des, const std::string& pattern, TCoord x, TCoord y,
                                             double rotation, bool top, Draw draw)
    {
        auto comp = pcb.AddComponent(des, pattern, x, y);
        draw(comp, x, y);
        if (rotation != 0)
            comp->SetState_Rotation(rotation);
        if (!top)
            comp->SetState_V7Layer(BottomLayerValue());
        return comp;
    }

    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

// The list's bounding rectangle as {xl, yl, xh, yh}.
inline std::vector<double> BoundsOf(const TBoardOutlineObjectList& list)
{
    double xl = 0, yl = 0, xh = 0, yh = 0;
    list.GetBoundingRectangle(xl, yl, xh, yh);
    return {xl, yl, xh, yh};
}

}  // namespace testsupport
