// New parts and assemblies from templates, and saving. A save reports its bits only when it failed;
// the host's status bar names the file while it is written and is reset on every path.
#include <exception>
#include <string>

#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "shell_services/GetRegInfoExt.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

constexpr const char* kPartTemplateSetting = "PartTemplateFilename";
constexpr const char* kAssemblyTemplateSetting = "AssemblyTemplateFilename";
constexpr const char* kAssignAssemblyTemplateHint =
    "In SolidWorks, invoke Tools>Options>Default Templates and assign the Assembly template";

// The paper size and sheet of a new document; parts and assemblies have no sheet.
constexpr int kNoPaperSize = 0;
constexpr double kSheetWidth = 100.0;
constexpr double kSheetHeight = 100.0;

void resetStatusBar() { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); }

// Resets the host's status bar texts now and when the scope ends, so a failed save leaves no stale text.
auto statusBarResetForScope()
{
    resetStatusBar();
    return rtl::ScopeGuard(resetStatusBar);
}

}  // namespace

std::shared_ptr<IModelDoc2> TToSw::SwNewPartFromTemplate()
{
    if (!FSwApp)
        return nullptr;
    std::string templateName = FReg ? FReg->GetStringFromRegistryExt(kPartTemplateSetting, "") : std::string();
    if (templateName.empty())
        templateName = FSwApp->GetUserPreferenceStringValue(kSwStringDefaultPartTemplate);
    if (rtl::FileExists(templateName))
        return FSwApp->INewDocument2(templateName, kNoPaperSize, kSheetWidth, kSheetHeight);
    return FSwApp->INewPart();
}

std::shared_ptr<IModelDoc2> TToSw::SwNewPart(const std::string& aFileName)
{
    const auto model = SwNewPartFromTemplate();
    if (!model || !SwSaveAs(model, aFileName))
        return nullptr;
    return model;
}

std::shared_ptr<IModelDoc2> TToSw::SwNewAssembly(const std::string& aAssemblyName)
{
    if (!FSwApp)
        return nullptr;
    std::string templateName;
    try {
        templateName = FReg ? FReg->GetStringFromRegistryExt(kAssemblyTemplateSetting, "") : std::string();
        if (templateName.empty())
            templateName = FSwApp->GetUserPreferenceStringValue(kSwStringDefaultAssemblyTemplate);
        if (!templateName.empty())
            FStatusReportList->Add("Assembly template : " + templateName);
        else
            FErrorReportList->Add(std::string("Failed to get Assembly Template | ") + kAssignAssemblyTemplateHint);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception getting Assembly default template | ") + e.what());
    }
    // There is no plain assembly to fall back on: the call is made whatever was found.
    std::shared_ptr<IModelDoc2> model;
    try {
        model = FSwApp->INewDocument2(templateName, kNoPaperSize, kSheetWidth, kSheetHeight);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception creating new assembly | ") + e.what());
    }
    if (!model) {
        if (!templateName.empty() && !rtl::FileExists(templateName))
            FErrorReportList->Add(std::string("The assigned assembly template does not exist | ") +
                                  kAssignAssemblyTemplateHint);
        return nullptr;
    }
    // A document that cannot be saved stays open, unsaved, in SolidWorks.
    return SwSaveAs(model, aAssemblyName) ? model : nullptr;
}

bool TToSw::SwSaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& aFileName)
{
    const auto reset = statusBarResetForScope();
    if (!model)
        return false;
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Save as : " + rtl::ExtractFileName(aFileName));
    long errors = 0;
    long warnings = 0;
    if (model->Extension()->SaveAs(aFileName, kSwSaveAsCurrentVersion, kSwSaveSilent, errors, warnings))
        return true;
    if (errors != 0)
        FErrorReportList->Add("Sw Save As Error : " + SaveErrorText(errors, true) + " | " + aFileName);
    if (warnings != 0)
        FStatusReportList->Add("Sw Save As Warning Return " + SaveErrorText(warnings, false) + " | " + aFileName);
    return false;
}

bool TToSw::SwSave(const std::shared_ptr<IModelDoc2>& model)
{
    const auto reset = statusBarResetForScope();
    if (!model)
        return false;
    const std::string path = model->GetPathName();
    builder_detail::setHostStatusBar(eStatusBar_Text1, "Save : " + rtl::ExtractFileName(path));
    long errors = 0;
    long warnings = 0;
    if (model->Save3(kSwSaveSilent, errors, warnings))
        return true;
    if (errors != 0)
        FErrorReportList->Add(SaveErrorText(errors, true) + " | " + path);
    if (warnings != 0)
        FStatusReportList->Add(SaveErrorText(warnings, false) + " | " + path);
    return false;
}
