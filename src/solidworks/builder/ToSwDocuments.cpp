// Opening, finding, activating and closing SolidWorks documents, and the texts of SolidWorks' open and
// save result bits. Open errors are decoded with the open-result table; open warnings with the warning
// table of the document services, whose bits are the ones SolidWorks reports as warnings.
#include <exception>
#include <string>
#include <utility>

#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwResultTexts.h"
#include "solidworks/builder/ToSw.h"

namespace {

// The rebuild argument of a document opened needing one.
constexpr int kRebuildAfterOpen = 1;
// The mark passed to Select2. Together with false for appending, the feature replaces the current
// selection.
constexpr int kSelectAlone = 0;

}  // namespace

std::string TToSw::OpenErrorText(long aValue)
{
    return SwOpenResultText(aValue);
}

std::string TToSw::SaveErrorText(long aValue, bool aIsError)
{
    return SwSaveResultText(aValue, aIsError, TSwSaveTextSpelling::Worker);
}

// Opens silently and turns the result bits into report lines, errors to the error report and
// warnings to the status report. The model is returned whatever the bits say, so callers have to
// test the pointer for null.
std::shared_ptr<IModelDoc2> TToSw::SwOpen(const std::string& FileName, int SwDocType)
{
    if (!FSwApp)
        return nullptr;
    long errors = 0;
    long warnings = 0;
    auto model = FSwApp->OpenDoc6(FileName, SwDocType, kSwOpenSilent, "", errors, warnings);
    if (errors != 0)
        FErrorReportList->Add("Sw Open Error: " + OpenErrorText(errors) + "; Filename " + FileName);
    if (warnings != 0) {
        std::string warningText;
        SwOpenWarningsText(warnings, warningText);
        FStatusReportList->Add("Sw Open Warning : " + warningText + "; Filename " + FileName);
        // The rebuild hangs on the wording of the decoded warning, compared in upper case, and not
        // on a bit. Changing that text in the warning table would stop the rebuild.
        if (rtl::UpperCase(warningText).find("NEEDS REGEN") != std::string::npos && model) {
            model->Rebuild(kRebuildAfterOpen);
            FStatusReportList->Add("Rebuild invoked");
        }
    }
    return model;
}

bool TToSw::DocIsAssembly(const std::string& aFileName) const
{
    return rtl::SameText(rtl::ExtractFileExt(aFileName), FAssemblyExt);
}

bool TToSw::DocIsPart(const std::string& aFileName) const
{
    return rtl::SameText(rtl::ExtractFileExt(aFileName), FLibPartExt);
}

std::shared_ptr<IModelDoc2> TToSw::SwOpenExt(const std::string& aFileName)
{
    // An extension that is neither the assembly nor the part extension is passed on as swDocNONE.
    const int type = DocIsAssembly(aFileName) ? swDocASSEMBLY : DocIsPart(aFileName) ? swDocPART : swDocNONE;
    return SwOpen(aFileName, type);
}

// Stricter than SwOpenExt about the file, which must exist, but looser about its type: whatever
// does not have the assembly extension is opened as a part.
std::shared_ptr<IModelDoc2> TToSw::SwOpenFileInFolder(const std::string& aFileName)
{
    if (!rtl::FileExists(aFileName)) {
        FErrorReportList->Add("Could not open " + aFileName + ", the file does not exist");
        return nullptr;
    }
    if (!FSwApp)
        return nullptr;
    // Set before opening, so that the file's own folder is already the working directory while the
    // document loads.
    FSwApp->SetCurrentWorkingDirectory(rtl::ExtractFileDir(aFileName));
    const bool assembly = rtl::UpperCase(rtl::ExtractFileExt(aFileName)) == rtl::UpperCase(FAssemblyExt);
    return SwOpen(aFileName, assembly ? swDocASSEMBLY : swDocPART);
}

std::shared_ptr<IModelDoc2> TToSw::SwActivateDoc(const std::string& aName)
{
    if (!FSwApp)
        return nullptr;
    // The error bits are dropped, so a null result is the caller's only sign of failure.
    long ignoredErrors = 0;
    return FSwApp->IActivateDoc3(aName, true, ignoredErrors);
}

std::shared_ptr<IModelDoc2> TToSw::SwGetActiveDoc()
{
    return FSwApp ? FSwApp->ActiveDoc() : nullptr;
}

std::string TToSw::SwGetActiveDocName()
{
    const auto model = SwGetActiveDoc();
    // Empty without an active document, but also for a document that has not been saved yet, since
    // SolidWorks gives it no path.
    return model ? model->GetPathName() : std::string();
}

void TToSw::SwCloseDoc(const std::string& aFileName)
{
    if (!FSwApp)
        return;
    try {
        // Closes by file name without the folder, while SwCloseModel passes the model's full path.
        // An exception is reported here and does not stop the caller.
        FSwApp->CloseDoc(rtl::ExtractFileName(aFileName));
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception quiting PCB Part : " + aFileName + " | " + e.what());
    }
}

void TToSw::SwCloseModel(const std::shared_ptr<IModelDoc2>& model)
{
    if (model && FSwApp)
        FSwApp->CloseDoc(model->GetPathName());
}

bool TToSw::SelectFeature(const std::shared_ptr<IFeature>& feature)
{
    // A null feature gives false and leaves the current selection as it was.
    return feature && feature->Select2(false, kSelectAlone);
}
