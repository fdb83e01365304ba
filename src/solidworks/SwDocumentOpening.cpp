/*
 * Opens SolidWorks documents with readable result texts, tells whether a file is already open, and
 * lists a model's configurations and an assembly's top-level components. An open clears its
 * outputs, calls SolidWorks once and then turns the two returned codes into texts through a shared
 * table lookup. The component functions build on each other: one fetches the root's children and
 * reports failure in a message box, the other filters that result. Nothing is kept between calls;
 * results travel through the reference parameters.
 */
#include <utility>

#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/detail/SwRootComponent.h"

namespace {

// Options of a silent open that loads the model: the 33 of configuration-aware opens.
constexpr int kOpenInConfigurationOptions = kSwOpenSilent | kSwOpenLoadModel;

// Each key is a single bit, but the lookup compares whole values, so the order of the entries does
// not matter while the keys stay distinct.
constexpr std::pair<long, const char*> kOpenWarnings[] = {
    {1, "ID Mismatch"},
    {2, "Read Only"},
    {4, "Sharing Violation"},
    {8, "Drawing ANSI Update"},
    {16, "Sheet Scale Update"},
    {32, "Needs Regen"},
    {64, "Base Part Not Loaded"},
    {128, "Already Open"},
    {256, "Drawings Only Rapid Draft"},
    {512, "View Only Restrictions"},
    {1024, "View Missing Referenced Config"},
    {2048, "Drawing SF Symbol Convert"},
    {4096, "Revolve Dim Tolerance"},
    {8192, "Model Out Of Date"},
};

constexpr std::pair<long, const char*> kOpenErrors[] = {
    {1, "Generic Error"},
    {2, "File Not Found"},
    {65536, "File With Same Title Already Open"},
};

// Matches by equality and not by mask: 2 gives "Read Only", while 3 (bits 1 and 2 together)
// matches no entry and leaves the text empty. Clearing first keeps an earlier text from surviving
// a miss.
template <std::size_t N>
void tableText(const std::pair<long, const char*> (&table)[N], long value, std::string& text)
{
    text.clear();
    for (const auto& [bit, words] : table) {
        if (bit == value) {
            text = words;
            return;
        }
    }
}

}  // namespace

// --- Opening documents ---

void OpenSwDocumentInConfig(const std::shared_ptr<ISldWorks>& application, const std::string& fileName,
                            const std::string& configuration, std::shared_ptr<IModelDoc2>& model,
                            std::string& warningText, std::string& errorText, int documentType)
{
    // The outputs are cleared before the application is tested, so a call without an application
    // returns a nil model and empty texts instead of the caller's old values.
    model.reset();
    warningText.clear();
    errorText.clear();
    if (!application)
        return;
    long errors = 0;
    long warnings = 0;
    model = application->OpenDoc6(fileName, documentType, kOpenInConfigurationOptions,
                                  configuration.empty() ? kSwDefaultConfigurationName : configuration, errors,
                                  warnings);
    SwOpenErrorsText(errors, errorText);
    SwOpenWarningsText(warnings, warningText);
}

void SwOpenWarningsText(long warnings, std::string& text)
{
    tableText(kOpenWarnings, warnings, text);
}

void SwOpenErrorsText(long errors, std::string& text)
{
    tableText(kOpenErrors, errors, text);
}

int SwDocTypeFromExtension(const std::string& extension)
{
    const std::string upper = rtl::UpperCase(extension);
    if (upper == "SLDASM" || upper == "ASM" || upper == "SLDDRW" || upper == "DRW")
        return swDocASSEMBLY;
    return swDocPART;
}

bool IsSwDocumentOpen(const std::shared_ptr<ISldWorks>& application, const std::string& fileName)
{
    auto documents = application ? application->EnumDocuments2() : nullptr;
    if (!documents)
        return false;
    // Both sides are cut to the bare file name and upper-cased, so "C:\a\board.sldprt" finds
    // "D:\b\BOARD.SLDPRT": the folder plays no part in the match.
    const std::string wanted = rtl::UpperCase(rtl::ExtractFileName(fileName));
    std::shared_ptr<IModelDoc2> document;
    while (documents->Next(document)) {
        if (document && rtl::UpperCase(rtl::ExtractFileName(document->GetPathName())).find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

void GetMultipleConfigurationNames(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names)
{
    // With one configuration or none, names keeps exactly what it held, so an unchanged list means
    // there is nothing to choose from.
    if (!model || model->GetConfigurationCount() <= 1)
        return;
    for (const std::string& name : model->GetConfigurationNames())
        names.Add(name);
}

// --- An assembly's top-level components ---

void GetRootChildrenArray(const std::shared_ptr<IModelDoc2>& assembly,
                          std::vector<std::shared_ptr<IComponent2>>& components, int& count)
{
    try {
        auto root = ActiveRootComponent(assembly);
        if (!root)
            throw rtl::Exception("the assembly has no root component");
        // The children go into a local first. If GetChildren raises, neither count nor components
        // has been touched, and the handler below reports it just like a missing root.
        auto children = root->GetChildren();
        count = static_cast<int>(children.size());
        components = std::move(children);
    } catch (const std::exception&) {
        MessageDlg("Problem getting Children from Root Component", mtError, MsgButton(mbOK));
    }
}

void GetRootChildComponents(const std::shared_ptr<IModelDoc2>& assembly,
                            std::vector<std::shared_ptr<IComponent2>>& list)
{
    std::vector<std::shared_ptr<IComponent2>> children;
    int count = 0;
    GetRootChildrenArray(assembly, children, count);
    for (const auto& child : children) {
        // Nil entries are dropped, so fewer components may be appended than count reported. After
        // a failure children is still empty and list is unchanged.
        if (child)
            list.push_back(child);
    }
}
