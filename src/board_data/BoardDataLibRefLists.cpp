// The board's designators grouped by library reference, for the designator lists of parts chosen by
// library reference.
#include <memory>
#include <unordered_map>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "rtl/Strings.h"

void TCommonPcb3DFormAdV8::GetLibRefVersesDesList(rtl::TStringList& List)
{
    if (!FBoard)
        return;
    TInterfaceList found;
    CollectBoardPrimitives(FBoard, found, TObjectSet{eComponentObject},
                           TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
    // The line of each reference, found by its upper-cased name rather than a walk of the list per
    // component; lines already in List are found too.
    std::unordered_map<std::string, int> lineOf;
    for (int i = 0; i < List.Count(); ++i)
        lineOf.emplace(rtl::UpperCase(List.Names(i)), i);
    for (const auto& primitive : found) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(primitive);
        if (!component || (!FExportAllComponents && !IsSelectedPrimitive(component)))
            continue;
        const std::string key = component->GetState_SourceLibReference();
        const auto name = component->Name();
        const std::string designator = name ? name->GetState_Text() : std::string();
        const auto [at, added] = lineOf.emplace(rtl::UpperCase(key), List.Count());
        if (added)
            List.Add(key + "=" + designator);
        else
            List.Put(at->second, List[at->second] + "," + designator);
    }
}
