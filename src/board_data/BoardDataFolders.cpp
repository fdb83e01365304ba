// Folder names of the settings, the selected-components check and the component locations of the
// board.
#include <memory>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "rtl/Paths.h"

namespace {

// Every layer a component may be placed on.
TV6_LayerSet allLayers() { return TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer); }

// Only an exact full turn becomes 0; other angles pass unchanged, so 450 stays 450 and -90 stays
// -90.
double withoutFullTurn(double rotation) { return rotation == 360 || rotation == -360 ? 0 : rotation; }

std::string textOf(const std::shared_ptr<IPCB_Text>& text) { return text ? text->GetState_Text() : std::string(); }

}  // namespace

void TCommonPcb3DFormAdV8::PutBackslashOnDirectoryName(std::string& Dir)
{
    // An empty name stays empty; a delimiter added to it would make it name the root folder.
    if (!Dir.empty())
        Dir = rtl::IncludeTrailingPathDelimiter(Dir);
}

// Sets the flag that later component walks read: with no component selected, all are exported. It
// reflects the selection at this moment, so it must run again after the selection changes.
void TCommonPcb3DFormAdV8::CheckForSelectedComps()
{
    FExportAllComponents = !BoardHasSelectedPrimitives(FBoard, TObjectSet{eComponentObject}, allLayers());
}

void TCommonPcb3DFormAdV8::GetComponentLocationsForSynchFromProtel(TPartObjectList& aList)
{
    CheckForSelectedComps();
    if (!FBoard)
        return;
    TInterfaceList found;
    CollectBoardPrimitives(FBoard, found, TObjectSet{eComponentObject}, allLayers());
    const TCoord xOrigin = FBoard->GetState_XOrigin();
    const TCoord yOrigin = FBoard->GetState_YOrigin();
    for (const auto& primitive : found) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(primitive);
        // Once the flag is false, only selected components are listed.
        if (!component || (!FExportAllComponents && !IsSelectedPrimitive(component)))
            continue;
        // Locations are stored relative to the board origin: a component at 1500000 with the
        // origin at 1000000 is listed at 500000.
        aList.Add(std::make_shared<TPartObject>(
            textOf(component->Name()), component->GetState_Pattern(), textOf(component->Comment()),
            static_cast<double>(component->GetState_XLocation()) - xOrigin,
            static_cast<double>(component->GetState_YLocation()) - yOrigin, withoutFullTurn(component->GetState_Rotation()),
            component->GetState_V7Layer() == TopLayerValue(), std::string(), std::string()));
    }
}

// Takes the rotations afresh from the components the entries refer to. An entry without a
// component keeps the rotation it has.
void TCommonPcb3DFormAdV8::UpdatePlaceListRotationsForIdf()
{
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const TPartPlacementObjectPtr entry = FPartPlacementList->GetPartObject(i);
        if (entry->fComp)
            entry->FRotation = withoutFullTurn(entry->fComp->GetState_Rotation());
    }
}
