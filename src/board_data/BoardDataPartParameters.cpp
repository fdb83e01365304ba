// The schematic parameter data that PDM support attaches to the placement entries.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/PartFiles.h"
#include "platform/host/HostProgress.h"
#include "platform/host/ProjectDocuments.h"
#include "rtl/Paths.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/HostSchematic.h"

namespace {

using board_data_detail::foldedKey;

constexpr const char* kXprobeClass = "Xprobe";
constexpr int kXprobeImageIndex = 175;
// Selecting a name from this table does not by itself make GetParameterData read the schematic;
// HasNonBuiltInParameters checks against it.
constexpr const char* kBuiltInParameterNames[] = {"Comment", "Description", "LibraryReference", "Footprint", "DesList"};

std::string textOf(const std::shared_ptr<IPCB_Text>& text) { return text ? text->GetState_Text() : std::string(); }

// Items separated by "|", an item with a blank, control character, double quote or "|" quoted.
rtl::TStringList delimitedList()
{
    // The same settings read the stored selection and write fSchParams, so both follow one quoting
    // rule.
    rtl::TStringList list;
    list.SetDelimiter('|');
    list.SetQuoteChar('"');
    list.SetStrictDelimiter(false);
    return list;
}

}  // namespace

void TCommonPcb3DFormAdV8::GetBuiltInParameterNames(rtl::TStringList& aNames)
{
    for (const char* name : kBuiltInParameterNames)
        aNames.Add(name);
}

// Stops at the first name outside the built-in table; an empty selection gives false.
bool TCommonPcb3DFormAdV8::HasNonBuiltInParameters(const rtl::TStringList& aSelection)
{
    rtl::TStringList builtIn;
    GetBuiltInParameterNames(builtIn);
    for (const std::string& name : aSelection)
        if (builtIn.IndexOf(name) < 0)
            return true;
    return false;
}

// Fills fSchParams of the placement entries with the selected parameters. One of two sources
// serves the whole run: the parameters of the matching schematic parts, or the four texts the
// board component holds itself.
void TCommonPcb3DFormAdV8::GetParameterData()
{
    rtl::TStringList selection = delimitedList();
    // Without a registry object the selection stays empty, and the method ends below with a status
    // line and the entries untouched.
    if (FReg)
        selection.SetDelimitedText(FReg->GetStringFromRegistry("SelectedSchParameters"));
    if (selection.Empty()) {
        FStatusReportList->Add("PDM Support on but no Sch. Component Parameters selected");
        return;
    }
    std::unordered_set<std::string> selected;
    for (const std::string& name : selection)
        selected.insert(foldedKey(name));
    // One name outside the built-in table switches the run to the schematic: for
    // "Comment|Tolerance" both names are looked up among the part's parameters, not just
    // "Tolerance".
    const bool otherNames = HasNonBuiltInParameters(selection);

    std::vector<std::shared_ptr<IPart>> parts;
    // The first part of each unique id, so that each entry finds its part without a walk.
    std::unordered_map<std::string, std::shared_ptr<IPart>> partsById;
    if (otherNames) {
        CollectSchematicParts(parts);
        if (parts.empty())
            FStatusReportList->Add("No schematic components found in project");
        for (const auto& part : parts)
            if (part)
                partsById.try_emplace(foldedKey(part->DM_UniqueIdName()), part);
    }

    auto& list = *FPartPlacementList;
    HostProgressRun progress("Loading Parameter Data", static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const TPartPlacementObjectPtr entry = list.GetPartObject(i);
        // Counted before the early exits below, so that skipped entries also move the progress on.
        progress.Step();
        const auto& comp = entry->fComp;
        if (!comp)
            continue;
        rtl::TStringList items = delimitedList();
        // When the project yields no schematic parts, the built-in texts are used even though
        // other names were selected.
        if (otherNames && !parts.empty()) {
            // The component's id may be a path, of which only the last element is compared:
            // "\SHEET\ABCD" is looked up as "ABCD".
            const auto found = partsById.find(foldedKey(rtl::ExtractFileName(comp->GetState_SourceUniqueId())));
            if (found == partsById.end()) {
                if (fMessagePanelMgr)
                    fMessagePanelMgr->AddWithPcbObjectZoom(kXprobeClass, "",
                                                           "Failed to find a schematic component to match : " +
                                                               entry->Des() +
                                                               " (using Unique ID) | Custom properties will not be added",
                                                           kXprobeImageIndex, comp, -1);
                // The entry keeps the fSchParams it had; the built-in texts are not used in its
                // place.
                continue;
            }
            const auto& part = found->second;
            const int count = part->DM_ParameterCount();
            for (int k = 0; k < count; ++k) {
                const auto parameter = part->DM_Parameters(k);
                if (parameter && selected.count(foldedKey(parameter->DM_Name())))
                    items.Add(parameter->DM_Name() + "=" + parameter->DM_Value());
            }
            if (items.Empty()) {
                if (fMessagePanelMgr)
                    fMessagePanelMgr->AddWithPcbObjectZoom(
                        kXprobeClass, "", "No Parameter info to add to custom properties for : " + part->DM_PhysicalDesignator(),
                        kXprobeImageIndex, comp, -1);
            } else {
                // The library reference goes in front as a bare value without "name=", so readers
                // of the text must treat the first item apart. It is added only when there are
                // parameters to follow it.
                items.Insert(0, comp->GetState_SourceLibReference());
            }
        } else {
            const std::pair<const char*, std::string> builtIn[] = {
                {"Comment", textOf(comp->Comment())},
                {"Description", comp->GetState_SourceDescription()},
                {"LibraryReference", comp->GetState_SourceLibReference()},
                {"Footprint", comp->GetState_Pattern()},
            };
            // Items come in the order of the table above, whatever the order of the selection.
            for (const auto& [name, value] : builtIn)
                if (selected.count(foldedKey(name)))
                    items.Add(std::string(name) + "=" + value);
            if (!items.Empty())
                items.Insert(0, comp->GetState_SourceLibReference());
        }
        // A reference "RES" with the comment "10k" gives RES|Comment=10k, while the comment "10k
        // 1%" makes its item quoted because of the blank. With nothing to add the text is empty
        // and replaces any earlier one.
        entry->fSchParams = items.DelimitedText();
    }
}
