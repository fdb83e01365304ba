// The connection to SolidWorks: the application reached through the automation wrapper (or by program
// identifier for the connection test), its release, the attribute definition and the one preference
// that would disturb the creation of parts.
#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Whom a failed registration names.
constexpr const char* kAttributeOwnerText = "AD Vantrel for SolidWorks";

// Whether a SolidWorks application is registered as running; a failed look-up counts as none.
bool solidWorksIsRunning()
{
    // The look-up throws when no such object is registered, so the exception is an ordinary answer
    // here and becomes false.
    try {
        return GetActiveOleObject(kSldWorksProgId) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool TToSw::ConnectToSolidWorks()
{
    // Cleared before connecting, so a failed attempt leaves no reference or version from an
    // earlier run.
    FSwApp.reset();
    FSwVersion.clear();
    // A running or new instance is tried first and an explicitly new one only if that gives
    // nothing. The warning appears when both attempts fail.
    FSwApp = ConnectToSolidWorksUsingTSldWorks(true);
    if (!FSwApp)
        FSwApp = ConnectToSolidWorksUsingTSldWorks(false);
    if (!FSwApp) {
        ShowNoSolidWorksWarning();
        return false;
    }
    FSwApp->SetCommandInProgress(true);
    // An instance started through automation stays hidden until it is told to show itself.
    if (!FSwApp->Visible())
        FSwApp->SetVisible(true);

    // The revision also decides the result: an empty one makes the method return false at the end
    // although the application is connected. A revision that cannot be decoded is only reported.
    FSwVersion = FSwApp->RevisionNumber();
    if (!FSwVersion.empty()) {
        // The release stays the targeted one when the revision cannot be decoded.
        std::string year;
        std::string servicePack;
        if (SolidWorksYearAndServicePack(FSwVersion, year, servicePack)) {
            FSwRelease = year;
            FSwServicePack = servicePack;
            const std::string text = "SolidWorks " + FSwRelease + " | " + "Service Pack : " + FSwServicePack;
            builder_detail::setHostStatusBar(eStatusBar_Text3, text);
            FStatusReportList->Add(text);
        } else {
            FErrorReportList->Add("Failed to get SolidWorks release and service pack info");
        }
    }
    // Needs the application reference, so it follows the connection. A definition that cannot be
    // created does not fail the connection.
    RegisterAttributeDefinition();

    try {
        // With this preference on, a new part opens with a sketch already active, and
        // InsertSketch2 would close that sketch instead of opening one. The flag records that the
        // preference was on, and reading it back shows whether the change took effect.
        if (FSwApp->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart)) {
            FSwApp->SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, false);
            FCreateSketchOnNewPartWasOn = true;
            if (!FSwApp->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart))
                FStatusReportList->Add("Create Sketch On New Part is On - temporarily turned off");
            else
                FErrorReportList->Add("Failed to turn off Create Sketch On New Part");
        }
    } catch (const std::exception&) {
        // The preference only disturbs; the connection stands without it.
    }
    builder_detail::setHostStatusBar(eStatusBar_Text2, {});
    return !FSwVersion.empty();
}

std::shared_ptr<ISldWorks> TToSw::ConnectToSolidWorksUsingTSldWorks(bool aRunningOrNewInstance)
{
    std::shared_ptr<ISldWorks> result;
    TSldWorks wrapper;  // only for the moment of connecting; the reference outlives it
    const TSwConnectKind kind = aRunningOrNewInstance ? ckRunningOrNew : ckNewInstance;
    // A failure to set the kind is shown to the user and ends this attempt with null, which lets
    // ConnectToSolidWorks go on to its next one.
    try {
        wrapper.SetConnectKind(kind);
    } catch (const std::exception& e) {
        ShowMessage("Exception connecting to " + ConnectKindText(kind) + " | " + e.what());
        return nullptr;
    }
    // Has to be asked before the interface is fetched, since afterwards an application is running
    // in either case. If one was already open, ckRunningOrNew leaves fSwStartedByRun false;
    // ckNewInstance skips the look-up and sets it to true.
    const bool wasRunning = kind == ckRunningOrNew && solidWorksIsRunning();
    try {
        result = GetSwAppDefaultInterface(wrapper);
        if (result) {
            fSwStartedByRun = !wasRunning;
            FStatusReportList->Add("Connected to " + ConnectKindText(kind) + " " + FTarget3DProduct + " " +
                                   FTarget3DProductVersion);
        }
    } catch (const std::exception& e) {
        ShowMessage("Exception geting interface from " + ConnectKindText(kind) + " | " + e.what());
        result.reset();
    }
    return result;
}

std::shared_ptr<ISldWorks> TToSw::GetSwAppDefaultInterface(TSldWorks& aWrapper)
{
    try {
        // An object without the ISldWorks interface gives null from the cast, and so does an
        // exception, which is noted in the status list.
        return std::dynamic_pointer_cast<ISldWorks>(aWrapper.DefaultInterface());
    } catch (const std::exception& e) {
        FStatusReportList->Add(std::string("Exception returning Sw App. Default Interface (ISldWorks) : ") + e.what() +
                               " | " + "Connect Kind : " + ConnectKindText(aWrapper.ConnectKind()));
        return nullptr;
    }
}

std::shared_ptr<ISldWorks> TToSw::ConnectToSolidWorksUsingOle(const std::string& aConnectStr)
{
    std::shared_ptr<IDispatch> object;
    // A running application is preferred, and a new one is created only when the look-up throws.
    // An exception from the creation itself is not caught here and reaches the caller.
    try {
        object = GetActiveOleObject(aConnectStr);
    } catch (const std::exception& e) {
        FStatusReportList->Add("Create OLE Object connection to running Sw Failed : " + FTarget3DProduct + " " +
                               FTarget3DProductVersion + " | " + e.what() + " | " + aConnectStr);
        object = CreateOleObject(aConnectStr);
    }
    auto application = std::dynamic_pointer_cast<ISldWorks>(object);
    // Here a wrong object raises an exception, unlike the wrapper route, which returns null; a
    // caller that gets a result can use it without a check.
    if (!application)
        throw rtl::EIntfCastError("Interface not supported: " + aConnectStr + " gave no SolidWorks application");
    return application;
}

std::string TToSw::ConnectKindText(int aKind)
{
    switch (aKind) {
    case ckRunningOrNew: return "Running Or New";
    case ckNewInstance: return "New Instance";
    case ckRunningInstance: return "Running Instance";
    case ckRemote: return "Remote";
    case ckAttachToInterface: return "Attach To Interface";
    default: return {};
    }
}

void TToSw::ShowNoSolidWorksWarning()
{
    MessageDlg("No running SolidWorks instance detected. Please launch SolidWorks " + FTarget3DProductVersion +
                   "\n\r" + "If SolidWorks is running, is it the correct release?" + "\n\r" +
                   "Is SolidWorks installed on this computer?",
               mtWarning, MsgButton(mbOK));
}

void TToSw::RegisterAttributeDefinition()
{
    // Cleared first, so FAttDef stays null when no definition can be made; CreateCutFromList tests
    // for that before it tags a cut.
    FAttDef.reset();
    if (!FSwApp)
        return;
    // A definition found in the active document is used as it is, so existing tags and new ones
    // belong to the same definition. Nothing is registered in that case.
    if (const auto document = FSwApp->IActiveDoc2()) {
        std::shared_ptr<IAttributeDef> existing;
        if (GetAttributeDefFromDoc(document, existing) && existing) {
            FAttDef = existing;
            FStatusReportList->Add("Using existing Attribute Definition");
            return;
        }
    }
    FAttDef = FSwApp->IDefineAttribute(kSwAttributeDefinitionName);
    if (!FAttDef)
        return;
    // Parameters have to be added before Register, which fixes the definition. One that fails is
    // reported and the remaining ones are still tried.
    for (const char* parameter : kSwAttributeParameters) {
        if (!FAttDef->AddParameter(parameter, kSwParamTypeString, 0, 0))
            FErrorReportList->Add(std::string("Failed to add parameter : ") + parameter);
    }
    if (FAttDef->Register())
        FStatusReportList->Add(std::string("Attribute Definition Registered : ") + kSwAttributeDefinitionName);
    else
        FErrorReportList->Add(std::string("Failed to Register Attribute Definition for ") + kAttributeOwnerText);
}
