// Variant configurations: one assembly configuration per PCB variant with the components not fitted in
// it suppressed, the variants' designator lists on the parts, and the configurations of a rigid-flex
// set, whose top assembly selects each variant in its board assemblies.
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/host/HostProgress.h"
#include "platform/host/ProjectDocuments.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "shell_services/HostProjects.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwDesignatorLists.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

constexpr const char* kDefaultConfiguration = "Default";
// The component with this designator is never suppressed, even when a variation lists it as not
// fitted.
constexpr const char* kBoardDesignator = "PCB";
// The top assembly's configuration for a variant "Proto" is "Assembly_Proto", while the board
// assemblies' configurations carry the bare name "Proto".
constexpr const char* kRigidFlexConfigurationPrefix = "Assembly_";

// The attribute's "SwDesignator"; empty without the parameter.
std::string designatorOf(const std::shared_ptr<IAttribute>& attribute)
{
    const auto parameter = attribute ? attribute->GetParameter(kSwDesignatorParam) : nullptr;
    return parameter ? parameter->GetStringValue() : std::string();
}

// The not-fitted designators, exactly as the variations give them: the same test as
// DesIsNotFittedInVariant, once per designator rather than once per variation.
std::unordered_set<std::string> notFittedDesignators(const TComponentVariationList& notFitted)
{
    // Null variations are skipped and repeated designators collapse into one entry. Lookups are
    // case-sensitive.
    std::unordered_set<std::string> designators;
    for (const auto& variation : notFitted) {
        if (variation)
            designators.insert(variation->DM_PhysicalDesignator());
    }
    return designators;
}

}  // namespace

// Once the settings are initialised, ReleaseSolidWorks runs on the normal path and before an
// exception passes on.
void TToSw::AddConfigurationsForVariants()
{
    if (!InitialiseSettings(true, false)) {
        DisplayReportsInMessagesPanel(FProductName);
        return;
    }
    try {
        if (fIsRigidFlexPcb) {
            HandleVariantConfigurationsForRigidFlex();
        } else {
            std::shared_ptr<IModelDoc2> assembly;
            GetActiveTopLevelAssembly(assembly);
            // With an assembly, the callee's clean-up displays the reports, so only the branch
            // without one displays them here.
            if (assembly)
                AddVariantConfigurationsForAssembly(assembly);
            else
                DisplayReportsInMessagesPanel(FProductName);
        }
    } catch (...) {
        ReleaseSolidWorks();
        throw;
    }
    ReleaseSolidWorks();
}

// The default configuration is shown first, then each variant is added and the default shown
// again, so the document is saved with "Default" active unless a switch failed. A variant that
// fails is reported and the loop goes on; an exception ends the run after the clean-up.
void TToSw::AddVariantConfigurationsForAssembly(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    if (!aAssembly)
        return;
    const rtl::TDateTime start = rtl::Now();
    const auto featureManager = aAssembly->FeatureManager();
    rtl::TStringList variants;  // each variant's not-fitted variations as its object
    // Called by hand on both ways out. It may run before the feature tree or the cursor was
    // changed, so each step has to tolerate having nothing to undo. In a rigid-flex set it runs
    // once per board assembly.
    const auto cleanUp = [&] {
        AddElapsedTimeToStatusReportExt("Variant Configurations", start, rtl::Now());
        SetFeatureTreeDisabled(aAssembly, featureManager, false);
        DisplayReportsInMessagesPanel(FProductName);
        variants.Clear();
        SetBusyCursor(false);
        builder_detail::setHostStatusBar(eStatusBar_Reset, {});
    };
    try {
        // The placement lists come before the variant work: the suppression loop walks
        // fSwPartPlacementList, and the PDM step reads that list and FPartPlacementList.
        CreatePartPlacementListFromPcbExt();
        BuildSwPlacementList(aAssembly);
        SetFeatureTreeDisabled(aAssembly, featureManager, true);
        SetBusyCursor(true);
        if (!ShowDefaultConfiguration(aAssembly))
            FErrorReportList->Add("Failed to set active configuration to Default");
        GetVariantDataInterfaceLists(variants);
        {
            // The enclosing block ends this progress run before the PDM step starts one of its
            // own.
            HostProgressRun progress("Adding Variant Configurations", static_cast<std::size_t>(variants.Count()));
            for (int i = 0; i < variants.Count(); ++i) {
                const std::string& name = variants[i];
                // The pointer form of any_cast gives null instead of throwing when the object
                // holds another type or nothing. Such a variant still gets its configuration, with
                // no component suppressed.
                const auto* notFitted = std::any_cast<std::shared_ptr<TComponentVariationList>>(&variants.Objects(i));
                const TComponentVariationList none;
                if (SetVariantConfigsUsingInterfaceList(aAssembly, name, notFitted && *notFitted ? **notFitted : none))
                    FStatusReportList->Add("Configuration added for : " + name);
                else
                    FErrorReportList->Add("Failed to add configuration for : " + name);
                progress.Step();
            }
        }
        if (FPdmSupport) {
            FPartPlacementList->DesListsForAllPartObjectsToList(*FStatusReportList);
            FStatusReportList->Add("Adding DesList customer property to Parts for each variant");
            if (AddDesListCustomPropertiesForVariantsByParameter())
                FStatusReportList->Add("DesList custom properties for Variants added to Parts (by Parameters)");
        }
        // The name is checked again because SetVariantConfigsUsingInterfaceList ignores the answer
        // of its own switch back to the default.
        std::string active;
        GetActiveConfigurationName(aAssembly, active);
        if (active != kDefaultConfiguration) {
            builder_detail::setHostStatusBar(eStatusBar_Text1, "Restoring default configuration");
            if (!aAssembly->ShowConfiguration2(kDefaultConfiguration))
                FErrorReportList->Add("Failed to restore default Configuration");
        }
        SwSave(aAssembly);
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

// False means only that the configuration could not be made. A component that cannot be suppressed
// is reported and the result stays True, so a variant with one bad component out of ten still
// counts as added.
bool TToSw::SetVariantConfigsUsingInterfaceList(const std::shared_ptr<IModelDoc2>& aAssembly,
                                                const std::string& aVariant, const TComponentVariationList& aNotFitted)
{
    // An earlier configuration of the same name goes first, so a repeated run starts the variant
    // afresh. The answer is not needed here, since a missing configuration is caught below.
    DeleteConfigurationByName(aAssembly, aVariant);
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Adding configuration : " + aVariant);
    std::shared_ptr<IConfiguration> configuration;
    ReplaceConfiguration(aAssembly, aVariant, configuration);
    if (!configuration) {
        FErrorReportList->Add("Failed to add configuration : " + aVariant);
        return false;
    }
    // Holds only the components whose suppression answered "changed"; these are the ones restore
    // resolves again.
    std::vector<std::shared_ptr<IComponent2>> suppressed;
    const auto restore = [&] {
        // The switch to the default must precede the loop. Suppression belongs to the
        // configuration being shown, so resolving the components while the variant is active would
        // undo what the variant is meant to hold.
        aAssembly->ShowConfiguration2(kDefaultConfiguration);
        for (const auto& component : suppressed) {
            if (component->SetSuppression2(kSwComponentFullyResolved) == kSwSuppressionChanged)
                FStatusReportList->Add("Un-Suppressed : " + component->Name2() + " | " + aAssembly->GetTitle());
        }
        builder_detail::setHostStatusBar(eStatusBar_Reset, {});
    };
    try {
        const auto notFitted = notFittedDesignators(aNotFitted);
        const int count = fSwPartPlacementList->Count();
        HostProgressRun progress("Suppressing Not Fitted components for " + aVariant, static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto record = fSwPartPlacementList->SwRecord(i);
            const std::string des = record ? designatorOf(record->fAttribute) : std::string();
            // With "R5" and "PCB" not fitted, the component "R5" is suppressed, "PCB" stays, and
            // so does "r5", since the match is exact. A non-empty designator also proves that the
            // record and its attribute exist, which the next line relies on.
            if (!des.empty() && des != kBoardDesignator && notFitted.count(des) != 0) {
                // An attribute on something other than a component casts to null and is reported
                // as a bad component.
                auto component = std::dynamic_pointer_cast<IComponent2>(record->fAttribute->GetEntity());
                const int answer = component ? component->SetSuppression2(kSwComponentSuppressed)
                                             : kSwSuppressionBadComponent;
                const std::string failed = "Failed to suppress : " + des + " for configuration : " + aVariant;
                switch (answer) {
                    case kSwSuppressionChanged: suppressed.push_back(component); break;
                    case kSwSuppressionBadComponent: FErrorReportList->Add(failed + " | Bad Component"); break;
                    case kSwSuppressionBadState: FErrorReportList->Add(failed + " | Bad State"); break;
                    default: FErrorReportList->Add(failed + " | Changed Failed"); break;
                }
            }
            progress.Step();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

// Works once per part file, not per component: if C1 and C2 share a file, the first one in the
// list supplies the designator lists and the other is passed over. False means that at least one
// write was refused; a missing key parameter or designator is no failure.
bool TToSw::AddDesListCustomPropertiesForVariantsByParameter()
{
    const std::string key = kDesListParameterName;
    bool written = true;
    std::unordered_set<std::string> handled;  // part paths, upper-cased
    const int count = fSwPartPlacementList->Count();
    HostProgressRun progress("Adding DesList for Variants", static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto record = fSwPartPlacementList->SwRecord(i);
        const auto model = record && record->fSwComp ? record->fSwComp->GetModelDoc2() : nullptr;
        // Paths are compared in upper case, so two spellings of one file count as the same part.
        if (model && !handled.count(rtl::UpperCase(model->GetPathName()))) {
            const std::string des = record->Des();
            const int index = FPartPlacementList->GetIndexOfDes(des);
            if (index >= 0) {
                const auto pcb = FPartPlacementList->GetPartObject(index);
                // The value only decides whether the lists are written and appears in the report;
                // the text written is the compressed designator list.
                const std::string value = pcb->GetParamValue(key);
                if (value.empty()) {
                    FStatusReportList->Add("Key Parameter not found for : " + des + " | Key Param. name :" + key);
                } else {
                    for (int l = 0; l < pcb->fVariantDesLists.Count(); ++l) {
                        const std::string& name = pcb->fVariantDesLists[l];
                        const auto list = pcb->VariantDesList(l);
                        // The list is compressed from a copy. A variant without a list is still
                        // written, from an empty set of designators.
                        rtl::TStringList designators;
                        if (list)
                            designators.AddStrings(*list);
                        const std::string text = CompressDesignatorList(designators, " ");
                        if (SetConfigCustomInfoForDes(model, kDefaultConfiguration, name, text, des))
                            FStatusReportList->Add("Added data to Deslist : " + value + " | " + des + " | " + name +
                                                   " | " + text);
                        else
                            written = false;
                    }
                }
            }
            // Saved and marked as handled even when nothing was written, so later components of
            // the same file do not try again.
            SwSave(model);
            handled.insert(rtl::UpperCase(model->GetPathName()));
        }
        progress.Step();
    }
    return written;
}

// The board assemblies get their variant configurations before the top assembly refers to them by
// name.
void TToSw::HandleVariantConfigurationsForRigidFlex()
{
    // Taken before the loop, because activating each board assembly changes the active document.
    const auto active = SwGetActiveDoc();
    if (!active) {
        FErrorReportList->Add("Failed to get Active Document");
        return;
    }
    PopulateRigidFlexBoardStacks();
    for (const auto& stack : fRigidFlexBoardStacks) {
        const std::string name = stack ? stack->fRigidFlexAssemblyName : std::string();
        if (name.empty())
            continue;
        try {
            if (const auto assembly = SwActivateDoc(name))
                AddVariantConfigurationsForAssembly(assembly);
        } catch (...) {
            SwCloseDoc(name);
            throw;
        }
        // Closing relies on AddVariantConfigurationsForAssembly having saved the board assembly.
        SwCloseDoc(name);
    }
    AddVariantCongurationsToRigidFlexAssembly(active);
}

void TToSw::AddVariantCongurationsToRigidFlexAssembly(const std::shared_ptr<IModelDoc2>& aTopAssembly)
{
    if (!aTopAssembly || !SwActivateDoc(aTopAssembly->GetTitle()))
        return;
    rtl::TStringList variants;
    // These descriptions must equal the names under which the board assemblies' configurations
    // were added, as they are used to refer to them.
    ListProjectVariantDescriptions(variants);
    for (const std::string& variant : variants)
        SetReferencedConfigurationsForRigidFlexVariant(aTopAssembly, variant);
}

void TToSw::SetReferencedConfigurationsForRigidFlexVariant(const std::shared_ptr<IModelDoc2>& aTopAssembly,
                                                           const std::string& aVariant)
{
    const std::string name = kRigidFlexConfigurationPrefix + aVariant;
    // The conditions run in order: the top assembly is activated before its old configuration is
    // deleted, and a refused deletion leaves the variant untouched.
    if (!aTopAssembly || !SwActivateDoc(aTopAssembly->GetTitle()) || !DeleteConfigurationByName(aTopAssembly, name))
        return;
    const auto featureManager = aTopAssembly->FeatureManager();
    SetFeatureTreeDisabled(aTopAssembly, featureManager, true);
    try {
        std::shared_ptr<IConfiguration> configuration;
        ReplaceConfiguration(aTopAssembly, name, configuration);
        if (!configuration)
            FErrorReportList->Add("Failed to create assembly configuration for : " + name);
        std::vector<std::shared_ptr<IComponent2>> children;
        GetRootChildComponents(aTopAssembly, children);
        for (const auto& child : children) {
            // A standard exception from one child is shown and the next child follows; anything
            // else reaches the outer handler, which enables the feature tree again before passing
            // it on.
            try {
                // The first argument replaces the current selection, so one child is selected at a
                // time. A child that cannot be selected keeps its referenced configuration.
                if (child->Select4(false, nullptr, false)) {
                    child->SetReferencedConfiguration(aVariant);
                    FStatusReportList->Add("Referenced configuration added to : " + child->Name2() +
                                           " | Configuration name : " + aVariant);
                }
            } catch (const std::exception& e) {
                ShowMessage(e.what());
            }
        }
    } catch (...) {
        SetFeatureTreeDisabled(aTopAssembly, featureManager, false);
        throw;
    }
    SetFeatureTreeDisabled(aTopAssembly, featureManager, false);
}
