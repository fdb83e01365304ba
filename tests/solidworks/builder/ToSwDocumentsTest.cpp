// The worker's operations on whole SolidWorks documents: result texts, opening, finding and closing,
// new documents from templates, saving, the preferences around an assembly, the feature tree switches
// and the summary information, over files in a temporary folder and the simulated SolidWorks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sldworks/sim/SwDocumentListing.h"
#include "rtl/TextFile.h"
#include "shell_services/GetRegInfoExt.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"
#include "WorkerTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// Stands after the " | " in two different failures, no assembly template set and the named
// template missing. The tests compare whole lines, so the wording has to match the worker's
// exactly.
const std::string kTemplateHint =
    "In SolidWorks, invoke Tools>Options>Default Templates and assign the Assembly template";

// Connects a worker to a simulated SolidWorks and compares what the worker reports with what the
// simulation recorded. Errors and status lines go to two separate lists, and the simulation keeps
// a running log of calls. A typical check prepares files or faults, empties the reports, notes the
// length of the call log, runs one operation, and then compares both lists and the new part of the
// log. Forced results and faults are set on app, the application the worker is connected to, so
// they act on the worker's own calls.
class ToSwDocuments : public testsupport::WorkerTest {
protected:
    void SetUp() override
    {
        w = connected();
        app = server->Running();
        ASSERT_TRUE(app);
        // The tests compare complete lists of lines, so whatever connecting may have reported must
        // not be in them.
        clearReports();
    }
    void clearReports()
    {
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
    Lines errors() const { return linesOf(*w->FErrorReportList); }
    Lines statuses() const { return linesOf(*w->FStatusReportList); }
    // A document of the type saved in the test folder and closed again.
    std::string savedDocument(const std::string& name, int type = swDocPART)
    {
        // Anything other than swDocASSEMBLY gives a part. The file extension comes from name
        // alone, so the caller has to make the two agree.
        auto document = type == swDocASSEMBLY ? app->INewAssembly() : app->INewPart();
        long errorBits = 0;
        long warningBits = 0;
        const std::string path = inFolder(name);
        // The name may contain a subfolder, as in "picked/Board.SLDASM", which does not exist
        // before the save.
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(document->Extension()->SaveAs(path, 0, 1, errorBits, warningBits)) << path;
        // Left open, the document would make the worker's next open report "Already Open".
        app->CloseDoc(path);
        return path;
    }
    // Takes the write permission from owner, group and others. It has to come after the save,
    // since the file could not be written afterwards.
    static void makeReadOnly(const std::string& path)
    {
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // before is a length of the call log noted earlier, and the result is a copy of what was added
    // since. The log must not have become shorter in between.
    Lines callsSince(std::size_t before) const
    {
        const auto& calls = app->Runtime().Calls();
        return {calls.begin() + static_cast<long>(before), calls.end()};
    }
    bool called(const std::string& call) const
    {
        const auto& calls = app->Runtime().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::string defaultTemplate(int preference) { return app->GetUserPreferenceStringValue(preference); }

    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

// Checks the two static lookups without a connected worker. Both match a whole value and do not
// take combined bits apart: for 3 (1 + 2) the open text is empty, and for 5 (1 + 4) the save text
// is "Unknown Error".
TEST(ToSwResultTexts, OpenAndSaveTables)
{
    const std::vector<std::pair<long, std::string>> open = {
        {1, "Generic Error"},
        {2, "File Not Found Error"},
        {4, "Id Match Error"},
        {8, "Read Only Warn"},
        {16, "Sharing Violation Warn"},
        {32, "Drawing ANSI Update Warn"},
        {64, "Sheet Scale Update Warn"},
        {128, "Needs Regen Warn"},
        {256, "Base Part Not Loaded Warn"},
        {512, "File Already Open Warn"},
        {1024, "InvalidFileTypeError"},
        {2048, "DrawingsOnlyRapidDraftWarn"},
        {4096, "ViewOnlyRestrictions"},
        {8192, "Future Version"},
        {16384, "View Missing Referenced Config"},
        {32768, "Drawing SF Symbol Convert Warn"},
        {65536, "File With Same Title Already Open"},
        {0, ""},
        {3, ""},
        {131072, ""},
    };
    for (const auto& [value, text] : open)
        EXPECT_EQ(TToSw::OpenErrorText(value), text) << value;

    // The same number is looked up twice, because errors and warnings are numbered separately: 2
    // is "Read Only Save Error" as an error and "NeedsRebuild" as a warning.
    struct SaveCase {
        long value;
        const char* error;
        const char* warning;
    };
    // The blank at the end of "Do Not Overwrite " belongs to the text and shows up again in the
    // complete message of a failed save.
    for (const SaveCase& c : {SaveCase{1, "Generic Save Error", "Rebuild Error"},
                              SaveCase{2, "Read Only Save Error", "NeedsRebuild"},
                              SaveCase{4, "File Name Empty", "Rebuild Error"},
                              SaveCase{8, "FileName Contains At Sign", "Views Need Update"},
                              SaveCase{16, "File Lock Error", "Animator Feature Edits"},
                              SaveCase{32, "File Save - Format Not Available", "Edrawings Bad Selection"},
                              SaveCase{64, "File Save - With Rebuild Error", "Unknown Error"},
                              SaveCase{128, "FileSave As - Do Not Overwrite ", "Unknown Error"},
                              SaveCase{256, "File Save As - Invalid File Extension", "Unknown Error"},
                              SaveCase{0, "Unknown Error", "Unknown Error"},
                              SaveCase{5, "Unknown Error", "Unknown Error"},
                              SaveCase{512, "Unknown Error", "Unknown Error"}}) {
        // The second argument chooses the table: true for errors, false for warnings.
        EXPECT_EQ(TToSw::SaveErrorText(c.value, true), c.error) << c.value;
        EXPECT_EQ(TToSw::SaveErrorText(c.value, false), c.warning) << c.value;
    }
}

// Each case prepares a file, opens it through the worker and compares the errors, the status
// lines, the returned model and the logged calls. Errors go with a null model, while warnings
// leave the model usable and go to the status list.
TEST_F(ToSwDocuments, OpenReportsErrorsAndWarningsAndRebuildsADocumentThatNeedsIt)
{
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // the file to open
        int type;
        Lines errors;     // with <file> for the file
        Lines statuses;
        bool model;
        bool rebuilt;
    };
    const std::string damagedText = "not a document";
    const std::vector<Case> cases = {
        {"missing", [&] { return inFolder("Missing.SLDPRT"); }, swDocPART,
         {"Sw Open Error: File Not Found Error; Filename <file>"}, {}, false, false},
        {"damaged",
         [&] {
             rtl::WriteFileAtomic(inFolder("Damaged.SLDPRT"), damagedText);
             return inFolder("Damaged.SLDPRT");
         },
         swDocPART, {"Sw Open Error: Generic Error; Filename <file>"}, {}, false, false},
        {"an assembly opened as a part", [&] { return savedDocument("Board.SLDASM", swDocASSEMBLY); }, swDocPART,
         {"Sw Open Error: InvalidFileTypeError; Filename <file>"}, {}, false, false},
        {"read-only",
         [&] {
             const std::string path = savedDocument("ReadOnly.SLDPRT");
             makeReadOnly(path);
             return path;
         },
         swDocPART, {}, {"Sw Open Warning : Read Only; Filename <file>"}, true, false},
        {"open already",
         [&] {
             // Saved and closed first, then opened directly through the application, so the worker
             // meets a document that is already open without having opened it itself.
             const std::string path = savedDocument("Open.SLDPRT");
             long e = 0;
             long wn = 0;
             app->OpenDoc6(path, swDocPART, 1, "", e, wn);
             return path;
         },
         swDocPART, {}, {"Sw Open Warning : Already Open; Filename <file>"}, true, false},
        {"needs a rebuild",
         [&] {
             const std::string path = savedDocument("Regen.SLDPRT");
             // The second argument is the warning value, and it applies to the next open, so it is
             // set after savedDocument has finished. Warnings have texts of their own: 32 gives
             // "Needs Regen" here, while OpenErrorText(32) is "Drawing ANSI Update Warn".
             app->ForceNextOpenResult(0, 32);
             return path;
         },
         swDocPART, {}, {"Sw Open Warning : Needs Regen; Filename <file>", "Rebuild invoked"}, true, true},
        {"needs a rebuild and open already: two bits, no text",
         [&] {
             const std::string path = savedDocument("Both.SLDPRT");
             // 32 + 128 makes 160, which equals no single warning value. The text between the
             // colon and the semicolon is therefore empty, and no rebuild follows.
             app->ForceNextOpenResult(0, 32 + 128);
             return path;
         },
         swDocPART, {}, {"Sw Open Warning : ; Filename <file>"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.prepare();
        // Reports are emptied and the log length is taken after prepare, so that creating and
        // saving the test document does not count as part of the open.
        clearReports();
        const auto calls = app->Runtime().Calls().size();
        const auto model = w->SwOpen(file, c.type);
        auto withFile = [&](Lines lines) {
            for (auto& line : lines) {
                if (const auto at = line.find("<file>"); at != std::string::npos)
                    line.replace(at, 6, file);
            }
            return lines;
        };
        EXPECT_EQ(errors(), withFile(c.errors));
        EXPECT_EQ(statuses(), withFile(c.statuses));
        EXPECT_EQ(model != nullptr, c.model);
        // The title can be asked for only when there is a model. Where no rebuild is due the log
        // must gain nothing, so the open itself adds no entry.
        const Lines rebuild = model ? Lines{"Rebuild(1) " + model->GetTitle()} : Lines{};
        EXPECT_EQ(callsSince(calls), c.rebuilt ? rebuild : Lines{});
    }
    // The failed open must not have rewritten the damaged file.
    EXPECT_EQ(test_support::ReadFileBytes(inFolder("Damaged.SLDPRT")), damagedText);
}

TEST_F(ToSwDocuments, OpenByExtensionAndFromAPickedFile)
{
    // The extension is compared without regard to case, and a name counts as an assembly or a part
    // but not both.
    for (const char* name : {"a.sldasm", "A.SldAsm"}) {
        EXPECT_TRUE(w->DocIsAssembly(name));
        EXPECT_FALSE(w->DocIsPart(name));
    }
    EXPECT_TRUE(w->DocIsPart("a.SLDPRT"));
    EXPECT_FALSE(w->DocIsPart("a.step") || w->DocIsAssembly("a.step"));

    const std::string part = savedDocument("Ext.SLDPRT");
    // No type is passed here: the worker takes it from the extension.
    const auto opened = w->SwOpenExt(part);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetType(), swDocPART);

    // A part's content under a STEP name: asked with no document type, SolidWorks refuses the type.
    const std::string step = inFolder("Model.step");
    // The content is a valid part, so the refusal below comes from the extension and not from what
    // is in the file.
    fs::copy_file(part, step);
    EXPECT_FALSE(w->SwOpenExt(step));
    EXPECT_EQ(errors(), Lines{"Sw Open Error: InvalidFileTypeError; Filename " + step});
    clearReports();

    // A picked file: SolidWorks works in its folder, named without a trailing delimiter.
    const std::string assembly = savedDocument("picked/Board.SLDASM", swDocASSEMBLY);
    const auto picked = w->SwOpenFileInFolder(assembly);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->GetType(), swDocASSEMBLY);
    EXPECT_EQ(app->GetCurrentWorkingDirectory(), inFolder("picked"));
    EXPECT_TRUE(errors().empty());

    const std::string missing = inFolder("gone/Nothing.SLDPRT");
    // The file's existence is checked before SolidWorks is asked: the message is not a "Sw Open
    // Error" line, and the working folder is still the one of the last picked file.
    EXPECT_FALSE(w->SwOpenFileInFolder(missing));
    EXPECT_EQ(errors(), Lines{"Could not open " + missing + ", the file does not exist"});
    EXPECT_EQ(app->GetCurrentWorkingDirectory(), inFolder("picked"));
}

// Opens two documents and follows which one is active while they are activated and closed. first
// and second are shared pointers that outlive the close, so the application can still be asked
// about them afterwards.
TEST_F(ToSwDocuments, FindActivateSelectAndClose)
{
    const std::string firstFile = savedDocument("First.SLDPRT");
    const std::string secondFile = savedDocument("Second.SLDPRT");
    const auto first = w->SwOpen(firstFile, swDocPART);
    const auto second = w->SwOpen(secondFile, swDocPART);
    ASSERT_TRUE(first && second);
    // The document opened last is the active one.
    EXPECT_EQ(w->SwGetActiveDoc(), second);
    EXPECT_EQ(w->SwGetActiveDocName(), secondFile);

    // The title is matched without regard to case, and the call returns the document it has made
    // active.
    EXPECT_EQ(w->SwActivateDoc("first.sldprt"), first);
    EXPECT_EQ(w->SwGetActiveDoc(), first);
    EXPECT_FALSE(w->SwActivateDoc("Nothing.SLDPRT"));

    // Selected alone: a second selection replaces the first.
    const auto plane = first->FirstFeature();
    const auto next = plane->GetNextFeature();
    EXPECT_TRUE(TToSw::SelectFeature(plane));
    // Selecting next drops plane from the selection, so one entry with mark 0 is left below.
    EXPECT_TRUE(TToSw::SelectFeature(next));
    const auto& selection = sim::SimDocOf(first)->Selection();
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<IFeature>(selection[0].Object()), next);
    EXPECT_EQ(selection[0].Mark, 0);
    EXPECT_FALSE(TToSw::SelectFeature(nullptr));

    // A close that raises is reported and leaves the document open.
    app->Runtime().Faults().Set("ISldWorks.CloseDoc", sim::SwFault::Raise);
    // The exception does not leave SwCloseDoc. It becomes one error line, with the text of the
    // failed call after the bar.
    w->SwCloseDoc(firstFile);
    EXPECT_EQ(errors(), Lines{"Exception quiting PCB Part : " + firstFile + " | The call ISldWorks.CloseDoc failed"});
    EXPECT_TRUE(app->IsOpen(*sim::SimDocOf(first)));
    // The fault would otherwise make the second close of the same file fail too.
    app->Runtime().Faults().ClearAll();

    w->SwCloseDoc(firstFile);
    EXPECT_FALSE(app->IsOpen(*sim::SimDocOf(first)));
    // Closing a null model does nothing and reports nothing; the count at the end is still the one
    // line from the raised close.
    w->SwCloseModel(nullptr);
    w->SwCloseModel(second);
    EXPECT_FALSE(app->IsOpen(*sim::SimDocOf(second)));
    EXPECT_FALSE(w->SwGetActiveDoc());
    // With no document open the name is an empty string and not an error.
    EXPECT_EQ(w->SwGetActiveDocName(), "");
    EXPECT_EQ(errors().size(), 1u);
}

// Tries the template sources in turn: the setting, then the preference, then a plain part. A new
// part comes back in each case, without an error or a status line.
TEST_F(ToSwDocuments, NewPartFromTheSettingElseThePreferenceElsePlain)
{
    // A template of the test's own, told apart by a custom property.
    auto mine = app->INewPart();
    // The property travels with the file, so a part made from this template has one custom
    // property and a part from another source does not.
    mine->AddCustomInfo3("", "Template", kSwCustomInfoText, "Mine");
    long e = 0;
    long wn = 0;
    ASSERT_TRUE(mine->Extension()->SaveAs(inFolder("Mine.SLDPRT"), 0, 1, e, wn));
    app->CloseDoc(inFolder("Mine.SLDPRT"));
    const std::string myTemplate = inFolder("Mine.prtdot");
    fs::copy_file(inFolder("Mine.SLDPRT"), myTemplate);

    struct Case {
        const char* name;
        std::string setting;
        std::string preference;
        std::string templateUsed;  // empty: a plain part
    };
    // Read before the loop, because the loop overwrites the preference for each case.
    const std::string preference = defaultTemplate(kSwStringDefaultPartTemplate);
    // In the last case the setting names a file that does not exist. The worker does not fall back
    // to the preference then, but goes straight to a plain part, so no INewDocument2 call is
    // logged.
    for (const Case& c : {Case{"the setting wins", myTemplate, preference, myTemplate},
                          Case{"the preference", "", preference, preference},
                          Case{"neither", "", "", ""},
                          Case{"the named file missing", inFolder("Gone.prtdot"), preference, ""}}) {
        SCOPED_TRACE(c.name);
        store.SetStringInRegistry("PartTemplateFilename", c.setting);
        app->SetUserPreferenceStringValue(kSwStringDefaultPartTemplate, c.preference);
        // Noted after the setting and the preference are in place, so the comparison below sees
        // what the worker itself calls.
        const auto calls = app->Runtime().Calls().size();
        const auto part = w->SwNewPartFromTemplate();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetType(), swDocPART);
        EXPECT_EQ(part->FirstFeature()->Name(), "Front Plane");
        const Lines newDocument = c.templateUsed.empty() ? Lines{} : Lines{"INewDocument2(" + c.templateUsed + ")"};
        EXPECT_EQ(callsSince(calls), newDocument);
        EXPECT_EQ(part->GetCustomInfoCount2("") == 1, c.templateUsed == myTemplate);
        EXPECT_TRUE(errors().empty() && statuses().empty());
    }

    const std::string good = inFolder("New.SLDPRT");
    const auto saved = w->SwNewPart(good);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetPathName(), good);
    const std::string wrong = inFolder("New.sldasm");
    // The part is created, but the save refuses the .sldasm extension, and the caller gets null
    // with one error line.
    EXPECT_FALSE(w->SwNewPart(wrong));
    EXPECT_EQ(errors(), Lines{"Sw Save As Error : File Save As - Invalid File Extension | " + wrong});
}

// Unlike a new part, an assembly has no plain form to fall back on: without a usable template the
// result is null and an error line gives the reason.
TEST_F(ToSwDocuments, NewAssemblyFromATemplateOrTheReasonWhyNot)
{
    const std::string preference = defaultTemplate(kSwStringDefaultAssemblyTemplate);
    const std::string missing = inFolder("Gone.asmdot");
    // fault names the call that is to raise, or is null for none. An empty newDocumentCall means
    // that no INewDocument2 call may appear in the log.
    struct Case {
        const char* name;
        std::string setting;
        std::string preference;
        const char* fault;
        Lines errors;
        Lines statuses;
        std::string newDocumentCall;
        bool model;
    };
    // With no template the worker still calls INewDocument2 with an empty name and reports the
    // null it gets. When reading the preference raises, the same empty call follows, but the
    // exception is the one error reported. The template's status line appears only where a name
    // was found.
    const std::vector<Case> cases = {
        {"the preference", "", preference, nullptr, {}, {"Assembly template : " + preference},
         "INewDocument2(" + preference + ")", true},
        {"no template anywhere", "", "", nullptr, {"Failed to get Assembly Template | " + kTemplateHint}, {},
         "INewDocument2()", false},
        {"the named template missing", missing, preference, nullptr,
         {"The assigned assembly template does not exist | " + kTemplateHint}, {"Assembly template : " + missing},
         "INewDocument2(" + missing + ")", false},
        {"the preference raises", "", preference, "ISldWorks.GetUserPreferenceStringValue:9",
         {"Exception getting Assembly default template | The call ISldWorks.GetUserPreferenceStringValue failed"}, {},
         "INewDocument2()", false},
        {"the new document raises", "", preference, "ISldWorks.INewDocument2",
         {"Exception creating new assembly | The call ISldWorks.INewDocument2 failed"},
         {"Assembly template : " + preference}, "", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReports();
        // A fault stays set until it is cleared, so the one of the previous case has to go before
        // this case sets its own.
        app->Runtime().Faults().ClearAll();
        if (c.fault)
            app->Runtime().Faults().Set(c.fault, sim::SwFault::Raise);
        store.SetStringInRegistry("AssemblyTemplateFilename", c.setting);
        app->SetUserPreferenceStringValue(kSwStringDefaultAssemblyTemplate, c.preference);
        // Each case gets its own file, Board1.SLDASM onwards, so a save cannot run into the result
        // of an earlier case.
        const std::string file = inFolder("Board" + std::to_string(++number) + ".SLDASM");
        const auto calls = app->Runtime().Calls().size();
        const auto assembly = w->SwNewAssembly(file);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(statuses(), c.statuses);
        EXPECT_EQ(callsSince(calls), c.newDocumentCall.empty() ? Lines{} : Lines{c.newDocumentCall});
        ASSERT_EQ(assembly != nullptr, c.model);
        if (assembly) {
            EXPECT_EQ(assembly->GetType(), swDocASSEMBLY);
            EXPECT_EQ(assembly->GetPathName(), file);
        }
    }

    // A save that fails gives nil; the new document stays open, unsaved.
    app->Runtime().Faults().ClearAll();
    clearReports();
    const std::string wrong = inFolder("Board.igs");
    // Counted before the call: the new assembly is created first and saved second, so the failed
    // save leaves one more document behind.
    const auto documents = app->Documents().size();
    EXPECT_FALSE(w->SwNewAssembly(wrong));
    EXPECT_EQ(errors(), Lines{"Sw Save As Error : File Save As - Invalid File Extension | " + wrong});
    ASSERT_EQ(app->Documents().size(), documents + 1);
    EXPECT_TRUE(app->Documents().back()->GetSaveFlag());
}

// SetSwOptionsSettings changes preferences before an assembly is built and
// RestoreSwOptionsSettings puts back the default templates toggle. fTurnOffUseDefaultTemplate
// links the two: it is set when the worker had to switch the toggle on, and the restore switches
// it off only then.
TEST_F(ToSwDocuments, OptionsAroundAnAssembly)
{
    // A reference to the installation's own preferences, so the lines below see each change the
    // worker makes and can also set a starting state.
    auto& toggles = server->Installation().Preferences->Toggles;
    const auto assembly = app->INewAssembly();
    const auto document = sim::SimDocOf(assembly);
    w->SetSwOptionsSettings(assembly);
    EXPECT_FALSE(toggles[kSwToggleUpdateComponentNames]);
    EXPECT_FALSE(document->Toggles().at(kSwDocToggleDisplayOrigins));
    EXPECT_FALSE(document->Toggles().at(kSwDocToggleDisplayPlanes));
    // Default templates already on: left on, also by the restore.
    EXPECT_FALSE(w->fTurnOffUseDefaultTemplate);
    // The toggle was on from the start and the flag is false, so the restore has nothing to undo.
    w->RestoreSwOptionsSettings();
    EXPECT_TRUE(toggles[kSwToggleUseDefaultTemplates]);
    EXPECT_TRUE(errors().empty() && statuses().empty());

    // Off at the start: on for the assembly, off again after it; the flag stays.
    toggles[kSwToggleUseDefaultTemplates] = false;
    // Null is accepted: the system preferences are handled and there are no document toggles to
    // change.
    w->SetSwOptionsSettings(nullptr);
    EXPECT_TRUE(toggles[kSwToggleUseDefaultTemplates]);
    EXPECT_TRUE(w->fTurnOffUseDefaultTemplate);
    w->RestoreSwOptionsSettings();
    EXPECT_FALSE(toggles[kSwToggleUseDefaultTemplates]);
    EXPECT_TRUE(w->fTurnOffUseDefaultTemplate);

    const std::string renameWarning =
        "Warning - System Options>External References>Update Component Names when Documents are Replaced is checked - "
        "Parts will not be renamed in the Feature Manager";
    const std::string renameException = "Exception turning off Update Component Names in System Options - External "
                                        "References | The call ISldWorks.SetUserPreferenceToggle failed";
    // A refused change leaves the toggle on without raising, while a raised one also gives an
    // error line. The warning is a status line and depends on display.
    struct Case {
        sim::SwFault fault;
        TFeatureTreeDisplay display;
        Lines errors;
        Lines statuses;
    };
    // The rename warning appears for ftDes and ftFootprint but not for ftPart, even though the
    // toggle stays on in all three. With Raise, the exception line and the warning both come.
    for (const Case& c : {Case{sim::SwFault::Refuse, ftDes, {}, {renameWarning}},
                          Case{sim::SwFault::Refuse, ftFootprint, {}, {renameWarning}},
                          Case{sim::SwFault::Refuse, ftPart, {}, {}},
                          Case{sim::SwFault::Raise, ftDes, {renameException}, {renameWarning}}}) {
        SCOPED_TRACE(static_cast<int>(c.display));
        clearReports();
        // Set before each case so that there is something to switch off; otherwise the refused
        // change would not matter.
        toggles[kSwToggleUpdateComponentNames] = true;
        app->Runtime().Faults().Set("ISldWorks.SetUserPreferenceToggle:18", c.fault);
        changeSettings(*w, [&](TRunSettings& s) { s.FFeatureTreeDisplay = c.display; });
        w->SetSwOptionsSettings(nullptr);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(statuses(), c.statuses);
    }
    app->Runtime().Faults().ClearAll();

    // A document toggle that raises: its line, and the other toggle is still switched off.
    for (const auto& [toggle, other, line] :
         {std::tuple{kSwDocToggleDisplayOrigins, kSwDocToggleDisplayPlanes,
                     "Exception setting System Options setting for Display Origins: "},
          std::tuple{kSwDocToggleDisplayPlanes, kSwDocToggleDisplayOrigins,
                     "Exception setting System Options setting for Display Planes: "}}) {
        // The first round raises on the origins and the second on the planes. Reports and faults
        // are cleared and a new part is taken each time, so the toggle of the earlier round has no
        // part in the result.
        clearReports();
        const auto part = app->INewPart();
        app->Runtime().Faults().ClearAll();
        // The number after the colon limits the fault to one toggle; the call for the other one
        // goes through.
        app->Runtime().Faults().Set("IModelDoc2.SetUserPreferenceToggle:" + std::to_string(toggle),
                                    sim::SwFault::Raise);
        w->SetSwOptionsSettings(part);
        EXPECT_EQ(errors(), Lines{std::string(line) + "The call IModelDoc2.SetUserPreferenceToggle failed"});
        EXPECT_TRUE(part->GetUserPreferenceToggle(toggle));
        EXPECT_FALSE(part->GetUserPreferenceToggle(other));
    }
}

// Checks through the call log that disabling makes three changes, and that enabling touches only
// the ones that are not already in their normal state.
TEST_F(ToSwDocuments, FeatureTreeSwitchedOffAndOnlyWhatIsNotNormalPutBack)
{
    const auto assembly = app->INewAssembly();
    const auto manager = assembly->FeatureManager();
    const std::string title = assembly->GetTitle();

    // No feature manager: nothing.
    auto calls = app->Runtime().Calls().size();
    // Without a manager the display lock is left alone too, although the assembly itself was
    // passed.
    w->SetFeatureTreeDisabled(assembly, nullptr, true);
    EXPECT_EQ(callsSince(calls), Lines{});
    EXPECT_FALSE(assembly->DisplayLocked());

    w->SetFeatureTreeDisabled(assembly, manager, true);
    EXPECT_FALSE(manager->FeatureTreeDisplay());
    EXPECT_FALSE(manager->FeatureTreeWindow());
    EXPECT_TRUE(assembly->DisplayLocked());
    EXPECT_EQ(callsSince(calls), (Lines{"SetFeatureTreeDisplay(false) " + title, "SetFeatureTreeWindow(false) " + title,
                                        "SetDisplayLocked(true) " + title}));

    // The tree display back already: only the other two are put back.
    manager->SetFeatureTreeDisplay(true);
    // The log length is taken again after the direct SetFeatureTreeDisplay call, so that call is
    // not counted as the worker's.
    calls = app->Runtime().Calls().size();
    w->SetFeatureTreeDisabled(assembly, manager, false);
    EXPECT_EQ(callsSince(calls), (Lines{"SetFeatureTreeWindow(true) " + title, "SetDisplayLocked(false) " + title}));
    EXPECT_TRUE(manager->FeatureTreeDisplay() && manager->FeatureTreeWindow());
    EXPECT_FALSE(assembly->DisplayLocked());
    calls = app->Runtime().Calls().size();
    // Everything is back to normal by now, so the second enabling makes no call.
    w->SetFeatureTreeDisabled(assembly, manager, false);
    EXPECT_EQ(callsSince(calls), Lines{});
    EXPECT_TRUE(errors().empty());

    const char* windowFault = "IFeatureManager.SetFeatureTreeWindow";
    app->Runtime().Faults().Set(windowFault, sim::SwFault::Raise);
    w->SetFeatureTreeDisabled(assembly, manager, true);
    app->Runtime().Faults().ClearAll();
    // The tree has to be fully disabled, without the fault, before enabling can be made to raise.
    // Enabling skips a window that is already shown, so the faulty call would not be reached.
    w->SetFeatureTreeDisabled(assembly, manager, true);
    app->Runtime().Faults().Set(windowFault, sim::SwFault::Raise);
    w->SetFeatureTreeDisabled(assembly, manager, false);
    const std::string raised = "The call IFeatureManager.SetFeatureTreeWindow failed";
    EXPECT_EQ(errors(),
              (Lines{"Exception disabling Feature Tree : " + raised, "Exception enabling Feature Tree : " + raised}));
}

// Success is judged by the save's own result: warnings of a save that worked are dropped, while a
// failed save reports its error as an error line and its warning as a status line.
TEST_F(ToSwDocuments, SaveReportsItsBitsOnlyWhenItFailed)
{
    // Never saved: no file name.
    EXPECT_FALSE(w->SwSave(app->INewPart()));
    // The file name follows the bar, and an unsaved document has none, so the line ends in a
    // blank.
    EXPECT_EQ(errors(), Lines{"File Name Empty | "});
    EXPECT_FALSE(w->SwSave(nullptr));
    EXPECT_FALSE(w->SwSaveAs(nullptr, inFolder("X.SLDPRT")));
    clearReports();

    const std::string readOnly = savedDocument("ReadOnly.SLDPRT");
    makeReadOnly(readOnly);
    EXPECT_FALSE(w->SwSave(w->SwOpen(readOnly, swDocPART)));
    EXPECT_EQ(errors(), Lines{"Read Only Save Error | " + readOnly});
    // Also removes the status line that opening the read-only file wrote, which would upset the
    // check for empty lists below.
    clearReports();

    const std::string file = savedDocument("Saved.SLDPRT");
    const auto model = w->SwOpen(file, swDocPART);
    // Forces the error value and the warning value of the next save, in that order. A zero error
    // lets the save succeed, and the 4 must not show up anywhere.
    app->ForceNextSaveResult(0, 4);
    EXPECT_TRUE(w->SwSave(model));
    app->ForceNextSaveResult(0, 2);
    EXPECT_TRUE(w->SwSaveAs(model, file));
    EXPECT_TRUE(errors().empty() && statuses().empty());

    app->ForceNextSaveResult(1, 4);
    EXPECT_FALSE(w->SwSave(model));
    // Error 128 with warning 2. The error text ends in a blank of its own, so two blanks stand
    // before the bar in the expected line.
    app->ForceNextSaveResult(128, 2);
    EXPECT_FALSE(w->SwSaveAs(model, file));
    EXPECT_EQ(errors(),
              (Lines{"Generic Save Error | " + file, "Sw Save As Error : FileSave As - Do Not Overwrite  | " + file}));
    EXPECT_EQ(statuses(), (Lines{"Rebuild Error | " + file, "Sw Save As Warning Return NeedsRebuild | " + file}));

    // The status bar names the file during the save and is reset after it.
    const auto& bar = client->StatusBar();
    // Three calls are expected per save: a reset, the text with the bare file name, and a reset
    // again. Both kinds of save run on a document that has its name already.
    for (const bool saveAs : {true, false}) {
        const auto before = bar.Calls().size();
        EXPECT_TRUE(saveAs ? w->SwSaveAs(model, file) : w->SwSave(model));
        ASSERT_EQ(bar.Calls().size(), before + 3);
        EXPECT_EQ(bar.Calls()[before].State, eStatusBar_Reset);
        EXPECT_EQ(bar.Calls()[before + 1].State, eStatusBar_Text1);
        EXPECT_EQ(bar.Calls()[before + 1].Text, saveAs ? "Save as : Saved.SLDPRT" : "Save : Saved.SLDPRT");
        EXPECT_EQ(bar.Calls()[before + 2].State, eStatusBar_Reset);
        EXPECT_EQ(bar.Text(1), "");
    }
}

// Takes one file through the worker's operations in the order a real run would use, then reads it
// back. The summary is set on the reopened model and reaches the file only through the save that
// follows.
TEST_F(ToSwDocuments, ANewPartSavedClosedOpenedAndSummarisedReadsBackInAFreshApplication)
{
    const std::string file = inFolder("Flow.SLDPRT");
    const auto part = w->SwNewPartFromTemplate();
    ASSERT_TRUE(part);
    ASSERT_TRUE(w->SwSaveAs(part, file));
    w->SwCloseDoc(file);
    EXPECT_FALSE(app->IsOpen(*sim::SimDocOf(part)));
    const auto model = w->SwOpen(file, swDocPART);
    ASSERT_TRUE(model);
    TToSw::SetSummaryInformation("PCB Assembly", model);
    ASSERT_TRUE(w->SwSave(model));
    EXPECT_TRUE(errors().empty() && statuses().empty());

    // A second application on the same installation has none of the first one's documents in
    // memory, so what it shows must have come from the file.
    auto fresh = std::make_shared<sim::SimSldWorks>(server->Installation());
    long e = 0;
    long wn = 0;
    const auto reread = sim::SimDocOf(fresh->OpenDoc6(file, swDocPART, 1, "", e, wn));
    ASSERT_TRUE(reread);
    // The whole map is compared, so a further summary field with a value would fail the test as
    // well.
    const std::map<int, std::string> summary = {
        {0, "PCB Assembly"}, {1, "Brenvault"}, {4, "Automatically created by the Altium Vantrel for SolidWorks"}};
    EXPECT_EQ(reread->Summary(), summary);
    std::ostringstream listing;
    sim::WriteSwDocumentListing(*reread, listing);
    EXPECT_NE(listing.str().find("Summary:\n  0: PCB Assembly\n  1: Brenvault\n"
                                 "  4: Automatically created by the Altium Vantrel for SolidWorks\n"),
              std::string::npos)
        << listing.str();

    // Read before the save below, which writes to the same path. Equal bytes show that reading a
    // document and saving it unchanged loses or reorders nothing.
    const std::string bytes = test_support::ReadFileBytes(file);
    EXPECT_TRUE(reread->Save3(1, e, wn));
    EXPECT_EQ(test_support::ReadFileBytes(file), bytes);
}

}  // namespace
