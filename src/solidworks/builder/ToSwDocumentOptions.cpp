// The SolidWorks preferences the worker changes around an assembly, the feature tree switched off
// while many components are placed, and the summary information of the documents it makes.
#include <exception>
#include <string>

#include "solidworks/builder/ToSw.h"

namespace {

// Summary information fields.
constexpr int kSummaryTitle = 0;
constexpr int kSummaryAuthor = 1;
constexpr int kSummaryComment = 4;
constexpr const char* kSummaryAuthorText = "Brenvault";
constexpr const char* kSummaryCommentText = "Automatically created by the Altium Vantrel for SolidWorks";

}  // namespace

// Each preference is set in its own try block, so one that fails is reported and the next ones are
// still attempted. Without a document the two display toggles are skipped.
void TToSw::SetSwOptionsSettings(const std::shared_ptr<IModelDoc2>& aMdoc)
{
    if (!FSwApp)
        return;
    try {
        FSwApp->SetUserPreferenceToggle(kSwToggleUpdateComponentNames, false);
    } catch (const std::exception& e) {
        FErrorReportList->Add(
            std::string("Exception turning off Update Component Names in System Options - External References | ") +
            e.what());
    }
    if (aMdoc) {
        try {
            aMdoc->SetUserPreferenceToggle(kSwDocToggleDisplayOrigins, false);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception setting System Options setting for Display Origins: ") +
                                  e.what());
        }
        try {
            aMdoc->SetUserPreferenceToggle(kSwDocToggleDisplayPlanes, false);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception setting System Options setting for Display Planes: ") +
                                  e.what());
        }
    }
    // Reads the preference back instead of relying on the call above, which may have thrown. The
    // warning is limited to the two tree display modes it matters for.
    if (FSwApp->GetUserPreferenceToggle(kSwToggleUpdateComponentNames) &&
        (FFeatureTreeDisplay == ftDes || FFeatureTreeDisplay == ftFootprint))
        FStatusReportList->Add("Warning - System Options>External References>Update Component Names when Documents are "
                               "Replaced is checked - Parts will not be renamed in the Feature Manager");
    // The preference is changed and remembered only if it was found off, so that
    // RestoreSwOptionsSettings does not switch off one that was already on before the run.
    if (!FSwApp->GetUserPreferenceToggle(kSwToggleUseDefaultTemplates)) {
        FSwApp->SetUserPreferenceToggle(kSwToggleUseDefaultTemplates, true);
        fTurnOffUseDefaultTemplate = true;
    }
}

void TToSw::RestoreSwOptionsSettings()
{
    // The flag stays set: a second restore in the same run switches the preference off again.
    if (fTurnOffUseDefaultTemplate && FSwApp)
        FSwApp->SetUserPreferenceToggle(kSwToggleUseDefaultTemplates, false);
}

// Meant to be called in pairs around a long placement: true before it, false after it. Without a
// feature manager neither the tree nor the display lock is touched.
void TToSw::SetFeatureTreeDisabled(const std::shared_ptr<IModelDoc2>& aAssembly,
                                   const std::shared_ptr<IFeatureManager>& aFeatureManager, bool aDisable)
{
    if (!aFeatureManager)
        return;
    if (aDisable) {
        try {
            aFeatureManager->SetFeatureTreeDisplay(false);
            aFeatureManager->SetFeatureTreeWindow(false);
            // The lock comes last, so an exception from the tree calls leaves the assembly's
            // display unlocked.
            if (aAssembly)
                aAssembly->SetDisplayLocked(true);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception disabling Feature Tree : ") + e.what());
        }
        return;
    }
    try {
        // Each state is read first and written only if it is still switched off, so enabling
        // without an earlier disable changes nothing.
        if (!aFeatureManager->FeatureTreeDisplay())
            aFeatureManager->SetFeatureTreeDisplay(true);
        if (!aFeatureManager->FeatureTreeWindow())
            aFeatureManager->SetFeatureTreeWindow(true);
        if (aAssembly && aAssembly->DisplayLocked())
            aAssembly->SetDisplayLocked(false);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception enabling Feature Tree : ") + e.what());
    }
}

// Overwrites the title, author and comment of the document. Exceptions are not caught here and
// reach the caller.
void TToSw::SetSummaryInformation(const std::string& aTitle, const std::shared_ptr<IModelDoc2>& aDocument)
{
    if (!aDocument)
        return;
    aDocument->SetSummaryInfo(kSummaryTitle, aTitle);
    aDocument->SetSummaryInfo(kSummaryAuthor, kSummaryAuthorText);
    aDocument->SetSummaryInfo(kSummaryComment, kSummaryCommentText);
}
