// PCB parameters and designator lists written into the part documents of the active PCB assembly as
// configuration custom properties, and the command that runs it on its own.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/host/HostProgress.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwCustomProperties.h"
#include "solidworks/builder/ToSw.h"

namespace {

// The Messages-panel class and image of an entry that zooms to its component.
constexpr const char* kXprobeClass = "Xprobe";
constexpr int kXprobeImageIndex = 175;

// fSchParams split at "|": the first item names the configuration, the others are parameters.
std::vector<std::string> schParamItems(const std::string& text)
{
    // "Cfg|A=1|B=2" gives "Cfg", "A=1" and "B=2". Empty text is answered separately, since the
    // loop would turn it into one empty item.
    std::vector<std::string> items;
    if (text.empty())
        return items;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return items;
        // After a trailing bar start equals the text's length, which find and substr both accept,
        // so "Cfg|" ends with an empty item.
        start = bar + 1;
    }
}

// The comparison ignores case, so "Default" and an empty name both mean that the part has no
// configuration of its own to be written to.
bool isNamedConfiguration(const std::string& configuration)
{
    return !configuration.empty() && rtl::UpperCase(configuration) != "DEFAULT";
}

}  // namespace

// The zoom entry needs both a component and the message panel; lacking either, the text goes to
// the error report so that it is not lost.
void TToSw::ReportWithComponentZoom(const std::string& aText, const std::shared_ptr<IPCB_Component>& aComponent)
{
    if (aComponent && fMessagePanelMgr)
        fMessagePanelMgr->AddWithPcbObjectZoom(kXprobeClass, "", aText, kXprobeImageIndex, aComponent, -1);
    else
        FErrorReportList->Add(aText);
}

// With ExtCall set, the method prepares the settings and placement lists if SolidWorks is not yet
// connected, and shows the reports at the end. Otherwise it relies on the caller for both.
void TToSw::LoadParametersIntoSwParts(bool ExtCall)
{
    if (ExtCall && !FSwApp) {
        if (!InitialiseSettings(true, true)) {
            DisplayReportsInMessagesPanel(FProductName);
            return;
        }
        PopulatePcbAndSwPlacementLists();
    }
    AddCustomInfoToSwParts();
    if (ExtCall)
        DisplayReportsInMessagesPanel(FProductName);
}

// Replaces a property by deleting the old one and adding it anew. True means that the value was
// added, which the caller uses to decide whether the part needs saving; each failure is reported
// with its component.
bool TToSw::SetCustomPropertyForDes(const std::shared_ptr<IModelDoc2>& aModel,
                                    const std::shared_ptr<ICustomPropertyManager>& aManager,
                                    const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aConfiguration,
                                    const std::string& aDes, const std::string& aValue, const std::string& aName)
{
    const std::string title = aModel ? aModel->GetTitle() : std::string();
    if (CustomPropertyExists(aManager, aName) && !DeleteCustomProperty(aManager, aName)) {
        ReportWithComponentZoom("Problem deleting custom info from " + aDes + " | " + title +
                                    " Config Name : " + aConfiguration + " - " + aName,
                                aComponent);
        return false;
    }
    // An empty configuration name skips the check, as there is then no configuration to make sure
    // of.
    if (aConfiguration.empty() || AddConfigurationIfMissing(aModel, aConfiguration)) {
        if (AddCustomProperty(aManager, aName, aValue))
            return true;
        ReportWithComponentZoom("Failed to add Custom Info to " + aDes + " | " + title + " - " + aName, aComponent);
        return false;
    }
    ReportWithComponentZoom("Failed to add Configuration to  " + aDes + " | " + title + " : " + aConfiguration,
                            aComponent);
    return false;
}

void TToSw::AddCustomInfoToSwParts()
{
    std::shared_ptr<IModelDoc2> assembly;
    GetActiveTopLevelAssembly(assembly);
    if (!assembly)
        return;
    // One-by-one placement leaves the list empty: read it from the assembly's part attributes then.
    if (fSwPartPlacementList->Count() == 0)
        BuildSwPlacementList(assembly);

    rtl::TStringList desLists;
    if (FAddDesList)
        PopulateDesLists(FUseConfigs, desLists);

    HostProgressRun progress("Adding Custom Info to SW Parts", static_cast<std::size_t>(fSwPartPlacementList->Count()));
    // Several components can share one part document. If R1 and R2 both use "Res" with
    // configuration "1k", both give the key "RES=1K", and only the first one writes.
    std::unordered_set<std::string> handledKeys;
    // Parts that received a property, in the order met; each is saved once, after the loop, so a part
    // whose several configurations are written is not saved per configuration.
    std::vector<std::shared_ptr<IModelDoc2>> changedParts;
    std::unordered_set<std::string> changedTitles;
    const auto saveChanged = [&] {
        for (const auto& part : changedParts)
            SwSave(part);
    };

    for (int i = 0; i < fSwPartPlacementList->Count(); ++i) {
        const auto record = fSwPartPlacementList->SwRecord(i);
        bool changed = false;
        std::shared_ptr<IModelDoc2> model;
        // A placed part whose designator is not on the board keeps a null model and is passed
        // over.
        const int pcbIndex = FPartPlacementList->GetIndexOfDes(record->Des());
        if (pcbIndex >= 0)
            model = record->fSwComp ? record->fSwComp->GetModelDoc2() : nullptr;
        if (model) {
            const auto pcb = FPartPlacementList->GetPartObject(pcbIndex);
            const std::string& cfg = pcb->FPartConfig;
            const bool named = isNamedConfiguration(cfg);
            const std::vector<std::string> items = schParamItems(pcb->fSchParams);
            const std::string first = items.empty() ? std::string() : items.front();
            // With FUseConfigs, "10k|Tol=1%" selects configuration "10k"; without it the part's
            // own configuration counts, and the first item goes unused.
            const std::string configuration = FUseConfigs ? first : cfg;
            const std::string title = model->GetTitle();
            const std::string key = rtl::UpperCase(title + "=" + configuration);
            // The configuration is made sure of before its manager is asked for: a missing one has none.
            bool configurationExists = true;
            std::shared_ptr<ICustomPropertyManager> manager;
            if (!handledKeys.count(key)) {
                if (FUseConfigs || named)
                    configurationExists = AddConfigurationIfMissing(model, configuration);
                manager = GetConfigCustomPropertyManager(model, configuration);
            }
            if (manager) {
                // Marked only once a manager was obtained, so after a failure the next component
                // with the same key tries again.
                handledKeys.insert(key);
                // Clearing first keeps properties of an earlier run from surviving when their
                // parameter is gone. A failure is reported, and writing continues.
                if (FUseConfigs && configurationExists && !DeleteAllCustomProperties(manager))
                    ReportWithComponentZoom("Problem deleting all custom info from " + assembly->GetTitle() +
                                                " Config Name : " + first,
                                            pcb->fComp);
                if (!FUseConfigs || configurationExists) {
                    // A default configuration is passed on as an empty name, which makes
                    // SetCustomPropertyForDes leave out its configuration check.
                    const std::string target = FUseConfigs ? first : (named ? cfg : std::string());
                    for (std::size_t k = 1; k < items.size(); ++k) {
                        const std::string& item = items[k];
                        // Only the first "=" splits: "Note=a=b" gives the name "Note" and the
                        // value "a=b". Without one, the whole item is the name and the value is
                        // empty.
                        const auto equals = item.find('=');
                        const std::string name = item.substr(0, equals);
                        const std::string value = equals == std::string::npos ? std::string() : item.substr(equals + 1);
                        if (SetCustomPropertyForDes(model, manager, pcb->fComp, target, record->Des(), value, name))
                            changed = true;
                    }
                }
                if (FAddDesList) {
                    const std::string partName = FUseConfigs ? std::string() : FileNameWithoutExtension(model->GetPathName());
                    // The order decides: FUseConfigs goes before a named configuration, and the
                    // selection index counts only when neither applies.
                    if (FUseConfigs) {
                        // The |= operator calls its right side even when changed is already true;
                        // a short-circuiting || would skip the list for parts that had just
                        // received a parameter.
                        changed |= AddConfigDesList(model, manager, pcb->fComp, first, record->Des(), desLists);
                    } else if (named) {
                        changed |= AddDesListForFootprintAndConfig(model, manager, pcb->fComp, cfg, record->Des());
                    } else if (FPartSelectionIndex == 2) {
                        changed |= AddDesListForPart(model, manager, pcb->fComp, record->Des(), partName, desLists);
                    } else if (FPartSelectionIndex == 4) {
                        changed |= AddDesListByComment(model, manager, pcb->fComp, partName, record->Des());
                    } else {
                        changed |= AddDesListByFootprint(model, manager, pcb->fComp, partName, record->Des());
                    }
                    if (FPdmSupport)
                        changed |= AddDesListByParameter(model, manager, pcb->fComp, partName, record->Des());
                }
            }
            // insert reports whether the title is new, so a part changed under two configurations
            // joins the save list once.
            if (changed && changedTitles.insert(rtl::UpperCase(title)).second)
                changedParts.push_back(model);
        }
        StopCheck();
        // Tested after the record is done, so a stop does not cut off a part halfway through its
        // properties.
        if (FStopRequest) {
            // What was written so far is kept.
            saveChanged();
            return;
        }
        progress.Step();
    }
    saveChanged();
    // Counts documents, not configurations or components; a stopped run returns earlier and does
    // not report it.
    if (!changedParts.empty())
        FStatusReportList->Add("Custom Properties added to " + std::to_string(changedParts.size()) + " parts");
    if (FUseConfigs)
        assembly->ForceRebuild3(false);
}
