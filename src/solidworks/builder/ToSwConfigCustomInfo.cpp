// Custom properties of a configuration reached late-bound (the variant configurations' designators)
// and the selected document parameters of the host project written into the assembly.
#include <string>

#include "rtl/Strings.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwCustomProperties.h"
#include "solidworks/builder/ToSw.h"

// Writes text custom properties into configurations of SolidWorks documents, replacing a value
// that is already there. For a designator, the placed component is looked up first so that failure
// reports can zoom to it; the old property is then deleted, the configuration added if needed and
// the property added anew. For the assembly, the active configuration is chosen, the selected
// document parameters are collected, and each goes through the configuration's property manager as
// an add or a set, with the outcome written to the status or error list.
bool TToSw::SetConfigCustomInfoForDes(const std::shared_ptr<IDispatch>& aModel, const std::string& aConfiguration,
                                      const std::string& aName, const std::string& aValue, const std::string& aDes)
{
    // An unknown designator gives a negative index and so a null component; the method then
    // returns false without a report, as there is nothing to zoom to.
    const int index = FPartPlacementList->GetIndexOfDes(aDes);
    const auto component = index < 0 ? nullptr : FPartPlacementList->GetPartObject(index)->fComp;
    const auto model = std::dynamic_pointer_cast<IModelDoc2>(aModel);
    if (!component || !model)
        return false;
    const std::string title = model->GetTitle();
    if (ConfigCustomInfoExists(aModel, aName, aConfiguration) && !model->DeleteCustomInfo2(aConfiguration, aName)) {
        // The old value stays; adding the name again could only fail.
        ReportWithComponentZoom("Problem deleting custom info from " + aDes + " | " + title +
                                    " Config Name : " + aConfiguration + " - " + aName,
                                component);
        return false;
    }
    // An empty name means the document's own properties, and "Default" in any case is taken to
    // exist, so neither is added. A failed addition is only reported: the result depends on
    // AddCustomInfo3 below.
    if (!aConfiguration.empty() && rtl::UpperCase(aConfiguration) != "DEFAULT" &&
        !AddConfigurationIfMissingDisp(aModel, aConfiguration))
        ReportWithComponentZoom("Failed to add Configuration to  " + aDes + " | " + title + " : " + aConfiguration,
                                component);
    if (model->AddCustomInfo3(aConfiguration, aName, kSwCustomInfoText, aValue))
        return true;
    ReportWithComponentZoom("Failed to add Custom Info to " + aDes + " | " + title + " - " + aValue, component);
    return false;
}

void TToSw::AddDocParametersToAssembly(const std::shared_ptr<IModelDoc2>& aModel)
{
    std::string configuration = GetActiveConfigName(aModel);
    // Without an active configuration name the properties go to "Default"; an empty name would
    // address the document's general properties instead.
    if (configuration.empty())
        configuration = "Default";
    rtl::TStringList parameters;
    GetSelectedDocParameterValues(parameters);
    if (parameters.Empty())
        FStatusReportList->Add("No doc. parameters selected to be added");
    else
        AddOrUpdateConfigCustomInfo(aModel, configuration, parameters);
}

void TToSw::AddOrUpdateConfigCustomInfo(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aConfiguration,
                                        const rtl::TStringList& aList)
{
    const auto extension = aModel ? aModel->Extension() : nullptr;
    const auto manager = extension ? extension->CustomPropertyManager(aConfiguration) : nullptr;
    // A missing model, extension or manager ends here without an entry in either report list.
    if (!manager)
        return;
    const std::string title = aModel->GetTitle();
    rtl::TStringList present;  // compares without regard to case
    GetConfigCustomInfoNames(aModel, present, aConfiguration);
    for (int i = 0; i < aList.Count(); ++i) {
        const std::string name = aList.Names(i);
        const std::string value = aList.ValueFromIndex(i);
        const std::string what = title + " : " + name + " | " + value;
        // The name decides between adding and setting: with "REV" present, an entry "Rev" is
        // updated, not added as a second property. The two calls have different success codes, so
        // each is compared with its own.
        if (present.IndexOf(name) < 0) {
            if (manager->Add2(name, kSwCustomInfoText, value) == kSwCustomPropertyAdded)
                FStatusReportList->Add("Added Custom Info to " + what);
            else
                FErrorReportList->Add("Failed to add Custom Info to " + what);
        } else if (manager->Set(name, value) == kSwCustomPropertyDone) {
            FStatusReportList->Add("Updated Custom Info for " + what);
        } else {
            FErrorReportList->Add("Failed to update Custom Info for " + what);
        }
    }
}
