// The assembly run and the board-part-only run on the sample with its preset settings, read back by a
// fresh simulated SolidWorks from the files they wrote; runs that cannot start, stops, failing steps and
// a lost SolidWorks; and the rigid-flex road with one sub-assembly per stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleTestSupport.h"
#include "board_data/RigidFlexRegionBoard.h"
#include "pcb/BoardIterators.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimProjectFile.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "solidworks/SwAttributeNames.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// Message class the run gives its error lines on the message panel; errorEntries() picks them out
// by exact comparison, so a class spelled otherwise would make every "no errors" check here pass
// unseen.
constexpr const char* kErrorLog = "Altium Vantrel for SolidWorks Error Log";

// Lets a condition of the test's choosing act at the next look at the message queue, once.
class ActWhen : public IMessagePump {
public:
    // Both callables are held until the pump dies and usually capture the worker or the simulated
    // server by reference, so those must outlive the scope the pump is installed in.
    ActWhen(std::function<bool()> when, std::function<void()> act) : when_(std::move(when)), act_(std::move(act)) {}
    void ProcessMessages() override
    {
        // The flag is set before the action runs, so an action that leads back into the message
        // queue or throws cannot fire a second time. Once it is set the condition is not evaluated
        // any more.
        if (!done_ && when_()) {
            done_ = true;
            act_();
        }
    }
    void PostMessage(TControl&, const TMessage&) override {}
    // Tests check this after the run: a condition that never came true would otherwise leave an
    // undisturbed run looking like a handled stop or failure.
    bool Done() const { return done_; }

private:
    std::function<bool()> when_;
    std::function<void()> act_;
    bool done_ = false;
};

// rfind with start position 0 can only match at the very beginning, so this does not search the
// rest of the text. An empty prefix matches everything.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool hasFileIn(const fs::path& folder)
{
    // The error code overloads turn a missing folder into false instead of an exception, which
    // matters because this is polled while the run has yet to create the folder.
    std::error_code ec;
    return fs::is_directory(folder, ec) && fs::directory_iterator(folder, ec) != fs::directory_iterator();
}

// Every SolidWorks document below the folder.
Lines solidWorksFilesIn(const fs::path& folder)
{
    Lines files;
    // A recursive iterator throws on a missing folder, so a folder that was never made counts as
    // one without documents.
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        // Only the all-lower and all-upper spellings count; a mixed one such as ".SldPrt" would be
        // passed over.
        if (ext == ".sldprt" || ext == ".sldasm" || ext == ".SLDPRT" || ext == ".SLDASM")
            files.push_back(entry.path().string());
    }
    // The file system gives entries in no fixed order; sorting lets callers compare the result
    // with a written list.
    std::sort(files.begin(), files.end());
    return files;
}

double angleApart(double a, double b)
{
    // The difference is taken the short way round the circle. For 359.9 and 0.1 the plain
    // difference is 359.8, and min(359.8, 0.2) gives 0.2, so headings on both sides of 0 count as
    // close.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// What a placed component carries, for comparing two assemblies.
struct Placed {
    std::string File;
    // The array of the SolidWorks transform: elements 0 to 8 are the rotation and 9 to 11 the
    // translation in metres.
    std::vector<double> Transform;
    // Values by parameter name, with "(none)" where the component has no attribute or the
    // attribute lacks the parameter, so a missing value shows up in a comparison.
    std::map<std::string, std::string> Attribute;
    bool Fixed = false;
    // Kept so that GetComponentPlacementData can be asked about the component after the reader
    // that opened the assembly has been released.
    std::shared_ptr<IComponent2> Component;
};

// Fixture for runs on the sample project. A test lets a worker run, then judges it from three
// sides: the message panel, the files in the sample folder, and the assembly as a second simulated
// server reads it from disk. Messages and files pile up over the runs of one test, so a test with
// several runs clears the messages, and where needed the files, in between.
class AssemblyRun : public testsupport::SampleTest {
protected:
    std::string model(const std::string& name) const { return (sampleDir / "Demo.SOLIDWORKS_MODEL" / name).string(); }
    Lines panelTexts() const
    {
        Lines texts;
        for (const auto& item : client->Workspace()->Messages().Items())
            texts.push_back(item.Text);
        return texts;
    }
    // Compared as a whole list with Lines{}, this proves a run without errors and prints the
    // unexpected lines when there are some.
    Lines errorEntries() const
    {
        Lines texts;
        for (const auto& item : client->Workspace()->Messages().Items())
            if (item.MsgClass == kErrorLog)
                texts.push_back(item.Text);
        return texts;
    }
    bool panelHas(const std::string& text) const
    {
        const Lines texts = panelTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // For lines whose tail changes from run to run, such as the measured times.
    bool panelHasPrefix(const std::string& prefix) const
    {
        const Lines texts = panelTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return startsWith(t, prefix); });
    }
    // Hands the worker back after the run because its placement list, board thickness and modal
    // result are what the tests compare the files with.
    std::unique_ptr<TToSw> assemblyRun()
    {
        auto w = worker();
        w->FAction = sbEXPORTTOSW;
        w->CreateSwAssembly();
        return w;
    }
    // The components of an assembly file as a SolidWorks of its own reads them, by the designator of
    // their attribute.
    std::map<std::string, Placed> readAssembly(const std::string& file)
    {
        // A server of its own holds no document in memory, so what is read must come from the
        // file. The scope has to be in place before connected(), or the reader would join the
        // SolidWorks of the run.
        auto fresh = std::make_shared<sim::SimSldWorksServer>();
        const ScopedSldWorksServer scope(fresh);
        auto reader = connected();
        std::map<std::string, Placed> placed;
        const auto assembly = reader->SwOpen(file, swDocASSEMBLY);
        // EXPECT with an early return, since the ASSERT macros cannot be used in a function that
        // returns a value. The caller then gets an empty map.
        EXPECT_TRUE(assembly) << file;
        if (!assembly)
            return placed;
        for (const auto& component : sim::SimDocOf(assembly)->Components()) {
            Placed p{component->GetPathName(), component->Transform2()->ArrayData(), {}, component->Fixed(), component};
            // The attribute is looked up through the reader's own definition, the one it holds for
            // its own connection, not that of the worker that wrote the file.
            const auto attribute = component->FindAttribute(reader->FAttDef, 0);
            for (const char* parameter : {kSwElementNameParam, kSwDesignatorParam, kSwFootprintParam,
                                          kSwPackageNameParam, kSwPartNumberParam, kSwComponentTypeParam}) {
                const auto value = attribute ? attribute->GetParameter(parameter) : nullptr;
                p.Attribute[parameter] = value ? value->GetStringValue() : "(none)";
            }
            // The designator is the key, so two components with the same one, or several without
            // an attribute under "(none)", fall together. The size checks of the callers therefore
            // also catch duplicates and missing attributes.
            placed[p.Attribute[kSwDesignatorParam]] = p;
        }
        reader->ReleaseSolidWorks();
        return placed;
    }
    // Assemblies are left out because a second run writes its assembly again even when it re-uses
    // the parts.
    std::map<std::string, std::string> partFileBytes() const
    {
        std::map<std::string, std::string> bytes;
        for (const std::string& file : solidWorksFilesIn(sampleDir))
            if (fs::path(file).extension() == ".sldprt" || fs::path(file).extension() == ".SLDPRT")
                bytes[file] = test_support::ReadFileBytes(file);
        return bytes;
    }
    // Takes the first report file it meets and gives an empty text when there is none. The model
    // folder itself must exist, or the iterator throws.
    std::string reportFileText() const
    {
        for (const auto& entry : fs::directory_iterator(sampleDir / "Demo.SOLIDWORKS_MODEL"))
            if (startsWith(entry.path().filename().string(), "MsgPanel_"))
                return test_support::ReadFileBytes(entry.path());
        return {};
    }
};

// One run is checked from the panel down to the geometry, then repeated with re-use on. The second
// half needs the first run's files and its read-back as the reference, so the order of the blocks
// matters.
TEST_F(AssemblyRun, TheSampleBecomesAnAssemblyThatAFreshSolidWorksReadsBackAsThePcb)
{
    const auto w = assemblyRun();
    EXPECT_EQ(errorEntries(), Lines{});
    for (const char* line : {"Connected to Running Or New SolidWorks 2017", "Parts sorted by Designator",
                             "Using Fast Part Placement", "Layer Attribute Summary", "Source PCB Parameter added"})
        EXPECT_TRUE(panelHas(line)) << line;
    for (const char* prefix : {"Time for : Auto Part creation ", "Time for : Create Board Outline Part ",
                               "Time for : Part Placement ", "Time for : Assembly "})
        EXPECT_TRUE(panelHasPrefix(prefix)) << prefix;
    // The part list twice, before and after the auto parts, each with every record's part.
    ASSERT_EQ(w->FPartPlacementList->Count(), 31);
    const Lines texts = panelTexts();
    for (const auto& record : *w->FPartPlacementList)
        EXPECT_GE(std::count(texts.begin(), texts.end(), record->FActualPart), 1) << record->FActualPart;
    EXPECT_EQ(w->ModalResult(), mrOk);

    // SolidWorks is left running and visible, with the assembly saved.
    const auto app = server->Running();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->Visible());
    EXPECT_FALSE(app->CommandInProgress());
    ASSERT_TRUE(fs::exists(model("Demo.sldasm")));
    ASSERT_TRUE(fs::exists(model("DemoOutLine.sldprt")));
    EXPECT_TRUE(hasFileIn(sampleDir / "Demo.AUTO_PARTS"));
    EXPECT_TRUE(hasFileIn(sampleDir / "Demo.STEP_PARTS"));

    // The report file holds what the panel shows.
    const std::string report = reportFileText();
    ASSERT_FALSE(report.empty());
    // The panel texts were collected after the run, so this covers every line of it, each as a
    // substring of the report.
    for (const std::string& text : texts)
        EXPECT_NE(report.find(text), std::string::npos) << text;

    // Read back: the board at the origin, and each PCB component where the PCB has it.
    const double thickness = w->fMultiLayerObjectList->fBoardThickessForExtrusion;
    const double copper = w->FCopperThickness;
    // A thickness of 0 would let the position check of the bottom components pass with the board's
    // depth left out.
    ASSERT_GT(thickness, 0.0);
    const auto placed = readAssembly(model("Demo.sldasm"));
    // 31 components of the PCB plus the board part.
    ASSERT_EQ(placed.size(), 32u);
    const Placed& board = placed.at(kSwBoardOutlineDesignator);
    EXPECT_EQ(board.Attribute.at(kSwElementNameParam), kSwBoardOutlinePartElement);
    EXPECT_EQ(fs::path(board.File), fs::path(model("DemoOutLine.sldprt")));
    EXPECT_TRUE(board.Fixed);
    // Elements 9 to 11 are the translation; the board part has to sit exactly on the assembly
    // origin because the component positions below are measured from there.
    for (int k : {9, 10, 11})
        EXPECT_EQ(board.Transform.at(static_cast<std::size_t>(k)), 0.0);

    TInterfaceList components;
    // The expected values come from the PCB itself and not from the worker's placement list, so an
    // error in building that list shows here too.
    CollectBoardPrimitives(sample, components, TObjectSet{eComponentObject}, BodyLayerSet());
    ASSERT_EQ(components.size(), 31u);
    int bottom = 0;
    for (const auto& item : components) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
        const std::string des = comp->Name()->GetState_Text();
        SCOPED_TRACE(des);
        ASSERT_EQ(placed.count(des), 1u);
        const Placed& part = placed.at(des);
        EXPECT_EQ(part.Attribute.at(kSwElementNameParam), "PcbPart");
        EXPECT_TRUE(part.Fixed);
        double x = 0, y = 0, vertical = 0, rotation = 0, height = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool top = false;
        // The production routine reads the placement back out of the assembly component;
        // everything but the component, the flag and the thickness is an output.
        GetComponentPlacementData(part.Component, true, x, thickness, y, vertical, rotation, height, x1, y1, x2, y2, top);
        // PCB positions are absolute, those in the assembly relative to the board's origin, so the
        // origin is subtracted before the scaling to SolidWorks units.
        EXPECT_NEAR(x, (comp->GetState_XLocation() - sample->GetState_XOrigin()) * kSwFactor, 1e-9);
        EXPECT_NEAR(y, (comp->GetState_YLocation() - sample->GetState_YOrigin()) * kSwFactor, 1e-9);
        // Compared around the circle, since a component at 0 degrees may be read back as just
        // under 360.
        EXPECT_LT(angleApart(rotation, comp->GetState_Rotation()), 1e-6) << rotation;
        const bool pcbTop = comp->GetState_V7Layer() == TopLayerValue();
        EXPECT_EQ(top, pcbTop);
        if (pcbTop) {
            // A top component stands on the copper, so its height above the assembly origin is the
            // copper thickness alone.
            EXPECT_NEAR(part.Transform[11], copper, 1e-12);
        } else {
            ++bottom;
            // Turned over below the board and its copper.
            EXPECT_NEAR(part.Transform[8], -1.0, 1e-12);
            // The origin lies at the upper face of the board body, so the underside is one board
            // thickness down and the copper below it adds to that.
            EXPECT_NEAR(part.Transform[11], -(thickness + copper), 1e-12);
        }
    }
    // Makes sure the bottom branch above was really taken; the other 19 components are on top.
    EXPECT_EQ(bottom, 12);

    // The board part's outline is the board's, with its two cut-outs and four mounting holes.
    {
        // The part is opened by yet another server, so its geometry too is judged from the saved
        // file and not from a document left in memory.
        auto fresh = std::make_shared<sim::SimSldWorksServer>();
        const ScopedSldWorksServer scope(fresh);
        auto reader = initialised();
        const auto part = reader->SwOpen(model("DemoOutLine.sldprt"), swDocPART);
        ASSERT_TRUE(part);
        expectTheSampleBoard(*reader, part);
        reader->ReleaseSolidWorks();
    }

    // A second run with re-use on gives the same assembly and leaves every part file as it was.
    store.SetBooleanInRegistry("ReUsePcbPart", true);
    const auto partsBefore = partFileBytes();
    // Guards the comparison further down, which two empty maps would pass too. The sample gives 11
    // generated part files and the board part.
    ASSERT_GE(partsBefore.size(), 12u);
    // Without this the lines of the first run would still be on the panel and the checks below
    // could not tell the runs apart.
    client->Workspace()->Messages().ClearMessages();
    assemblyRun();
    EXPECT_EQ(errorEntries(), Lines{});
    EXPECT_TRUE(panelHas("Board Outline part was not created - Re-Use Board Outline is on and file exists : " +
                         model("DemoOutLine.sldprt")));
    // Compared byte for byte, so even a part that was opened and saved again without a change in
    // shape would be noticed if its file differs.
    EXPECT_EQ(partFileBytes(), partsBefore);
    const auto again = readAssembly(model("Demo.sldasm"));
    ASSERT_EQ(again.size(), placed.size());
    for (const auto& [des, first] : placed) {
        SCOPED_TRACE(des);
        ASSERT_EQ(again.count(des), 1u);
        const Placed& second = again.at(des);
        // The component objects themselves are not compared, as they belong to different servers;
        // file, attributes, fixing and transform stand for them.
        EXPECT_EQ(second.File, first.File);
        EXPECT_EQ(second.Attribute, first.Attribute);
        EXPECT_EQ(second.Fixed, first.Fixed);
        ASSERT_EQ(second.Transform.size(), first.Transform.size());
        for (std::size_t k = 0; k < first.Transform.size(); ++k)
            EXPECT_NEAR(second.Transform[k], first.Transform[k], 1e-12) << k;
    }
}

// The first run has no board part to find and must build it; the second finds that file with
// re-use on and must leave it alone.
TEST_F(AssemblyRun, TheBoardPartOnlyRunBuildsThePartAloneAndReusesAPresentOne)
{
    auto w = worker();
    w->FAction = sbBOARDPARTONLY;
    w->CreateOutlinePartOnly();
    EXPECT_EQ(errorEntries(), Lines{});
    EXPECT_TRUE(panelHasPrefix("Time for : Board Outline Part "));
    EXPECT_FALSE(panelHasPrefix("Assembly : "));
    // The whole sample tree is searched, so a stray assembly or generated part anywhere below it
    // fails the test.
    EXPECT_EQ(solidWorksFilesIn(sampleDir), Lines{model("DemoOutLine.sldprt")});
    EXPECT_FALSE(fs::exists(sampleDir / "Demo.AUTO_PARTS"));
    ASSERT_TRUE(server->Running());
    EXPECT_TRUE(server->Running()->Visible());

    // Present and re-used: nothing to do, a normal end, the file untouched.
    store.SetBooleanInRegistry("ReUsePcbPart", true);
    const std::string before = test_support::ReadFileBytes(model("DemoOutLine.sldprt"));
    client->Workspace()->Messages().ClearMessages();
    // A new worker for the second run, made after the setting was changed in the store.
    w = worker();
    w->CreateOutlinePartOnly();
    EXPECT_EQ(errorEntries(), Lines{});
    EXPECT_TRUE(panelHas("Nothing to do - Re-Use Board Outline part is on, Board Only Mode is on and file exists : " +
                         model("DemoOutLine.sldprt")));
    EXPECT_TRUE(panelHasPrefix("Time for : Board Outline Part "));
    // The unchanged bytes prove the re-use; the panel line alone would also appear if the part had
    // been rebuilt.
    EXPECT_EQ(test_support::ReadFileBytes(model("DemoOutLine.sldprt")), before);
    EXPECT_EQ(w->ModalResult(), mrOk);
}

TEST_F(AssemblyRun, ARunThatCannotStartSaysSoBuildsNothingAndReleasesSolidWorks)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string error;
        // Whether a warning box is expected: only the failed connection brings one, the failed
        // initialisation shows just its error line.
        bool warned;
    };
    const Case cases[] = {
        {"SolidWorks cannot be reached", [&] { server->Faults().Set("DefaultInterface", sim::SwFault::Refuse); },
         "Not connected to SolidWorks - nothing was built", true},
        {"SolidWorks gives no revision",
         [&] {
             // The SolidWorks is started beforehand so that the run meets a running one that can
             // be reached but reports an empty revision.
             auto app = server->Start();
             app->SetVisible(true);
             app->SetRevisionNumber("");
         },
         "Initialisation failed - nothing was built", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. The refused connection of the first case would
        // otherwise stop the second one before it got as far as the revision.
        server->Faults().ClearAll();
        responder->ClearRequests();
        client->Workspace()->Messages().ClearMessages();
        c.arrange();
        assemblyRun();
        // The whole list is compared: exactly one line, with no follow-up errors from steps that
        // had nothing to work with.
        EXPECT_EQ(errorEntries(), Lines{c.error});
        EXPECT_TRUE(panelHasPrefix("Time for : Assembly "));
        // The time of the whole run is still reported, but no time of a step, which shows that the
        // steps were not entered.
        EXPECT_FALSE(panelHasPrefix("Time for : Create Board Outline Part "));
        EXPECT_EQ(solidWorksFilesIn(sampleDir), Lines{});
        const auto& boxes = responder->Requests();
        EXPECT_EQ(std::any_of(boxes.begin(), boxes.end(), [](const auto& r) { return r.Type == mtWarning; }), c.warned);
        // A SolidWorks the run reached is released: its command ended, itself still running.
        if (const auto app = server->Running()) {
            // Applies to the second case, where a SolidWorks was there before the run and must be
            // usable by its owner afterwards.
            EXPECT_FALSE(app->CommandInProgress());
            EXPECT_FALSE(app->Exited());
        }
    }
}

// Two stops at different depths: one while parts are being made, where later files must not
// appear, and one with the assembly already open, where the document must survive. The first runs
// in its own block so that its pump and its worker, whose stop request stays set, are gone before
// the second.
TEST_F(AssemblyRun, AStopEndsTheRunAtItsPlaceAndNeverLosesTheOpenAssembly)
{
    // During the auto parts: no board part and no assembly.
    {
        auto w = worker();
        // The message queue is only looked at in a run that may be stopped, so without this the
        // pump would never be called.
        w->FAllowStop = true;
        const auto stop = std::make_shared<ActWhen>(
            [&] { return hasFileIn(sampleDir / "Demo.STEP_PARTS") || hasFileIn(sampleDir / "Demo.AUTO_PARTS"); },
            [&] { w->FStopRequest = true; });
        const ScopedMessagePump pump{stop};
        w->CreateSwAssembly();
        // Without this check a run in which the condition never came true would not be recognised
        // as such.
        EXPECT_TRUE(stop->Done());
        EXPECT_EQ(errorEntries(), Lines{});
        EXPECT_TRUE(panelHasPrefix("User Requested Stop : "));
        EXPECT_TRUE(panelHasPrefix("Time for : Assembly "));
        EXPECT_FALSE(fs::exists(model("DemoOutLine.sldprt")));
        EXPECT_FALSE(fs::exists(model("Demo.sldasm")));
    }

    // Inside the assembly step, with SolidWorks hidden meanwhile and the preference to restore: the
    // assembly stays open and unsaved in a SolidWorks that keeps running, shown again.
    client->Workspace()->Messages().ClearMessages();
    // Switched on beforehand because the run has to put the preference back; the line about
    // restoring it to On is checked below.
    server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart] = true;
    auto w = worker();
    w->FAllowStop = true;
    // The first run ended without an assembly file, as checked above, so its appearance can only
    // mean that this run has reached the assembly step.
    const auto stop = std::make_shared<ActWhen>([&] { return fs::exists(model("Demo.sldasm")); },
                                                [&] {
                                                    w->FStopRequest = true;
                                                    server->Running()->SetVisible(false);
                                                });
    const ScopedMessagePump pump{stop};
    w->CreateSwAssembly();
    ASSERT_TRUE(stop->Done());
    EXPECT_TRUE(panelHasPrefix("User Requested Stop : "));
    EXPECT_TRUE(panelHas("Create Sketch On New Part restored to On"));
    const auto app = server->Running();
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->Exited());
    EXPECT_TRUE(app->Visible());
    // Looks in the memory of the running SolidWorks, as opposed to the read from disk at the end.
    const auto assembly = app->LoadedDocument(model("Demo.sldasm"));
    ASSERT_TRUE(assembly);
    EXPECT_TRUE(app->IsOpen(*assembly));
    // The save flag marks changes not yet written, and the missing title shows that the finishing
    // steps were not reached. Both together tell a stopped assembly from a completed one.
    EXPECT_TRUE(assembly->GetSaveFlag());
    EXPECT_NE(assembly->SummaryInfo(0), "PCB Assembly");
    // On disk it is the new, empty assembly.
    EXPECT_TRUE(readAssembly(model("Demo.sldasm")).empty());
}

// Two failures of different weight share the test: a refused insertion, after which the run goes
// on, and a SolidWorks that exits, after which only the reports can be finished.
TEST_F(AssemblyRun, AFailingStepIsReportedAndTheRunGoesOnOrEndsWithItsReports)
{
    // The board part cannot be inserted (armed once the auto parts are made, some of which are aligned in
    // an assembly): the components are placed all the same and the assembly saved.
    auto app = server->Start();
    app->SetVisible(true);
    {
        auto w = worker();
        w->FAllowStop = true;  // the queue runs only when a run may be stopped
        // The board part's file marks the moment: it is written after the auto parts and before it
        // is inserted into the assembly. A fault set earlier would also hit the auto parts that
        // are aligned in an assembly.
        const auto arm = std::make_shared<ActWhen>(
            [&] { return fs::exists(model("DemoOutLine.sldprt")); },
            [&] { app->Runtime().Faults().Set("IAssemblyDoc.AddComponent4", sim::SwFault::Raise); });
        const ScopedMessagePump pump{arm};
        w->CreateSwAssembly();
        ASSERT_TRUE(arm->Done());
    }
    EXPECT_FALSE(errorEntries().empty());
    auto placed = readAssembly(model("Demo.sldasm"));
    // All 31 components and no board, which would make 32.
    EXPECT_EQ(placed.size(), 31u);
    EXPECT_EQ(placed.count(kSwBoardOutlineDesignator), 0u);
    // The fault would otherwise still be in force in the second run on the same instance.
    app->Runtime().Faults().ClearAll();

    // SolidWorks goes away inside the assembly step: the end still reports, and says what happened.
    client->Workspace()->Messages().ClearMessages();
    // The trigger below is the existence of this file. Left over from the first run it would fire
    // at the first look at the queue, long before the assembly step.
    fs::remove(model("Demo.sldasm"));
    auto w = worker();
    w->FAllowStop = true;
    const auto quit =
        std::make_shared<ActWhen>([&] { return fs::exists(model("Demo.sldasm")); }, [&] { server->Running()->ExitApp(); });
    const ScopedMessagePump pump{quit};
    try {
        w->CreateSwAssembly();
    } catch (const std::exception&) {
        // An exception of a step passes on once the reports are out.
    }
    ASSERT_TRUE(quit->Done());
    EXPECT_TRUE(panelHasPrefix("Time for : Assembly "));
    const Lines errors = errorEntries();
    // Searched for among the entries, because steps cut off by the exit may add errors of their
    // own.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return startsWith(e, "Lost connection to SolidWorks | "); }));
    // The worker must have let go of its reference to the SolidWorks that is gone.
    EXPECT_FALSE(w->FSwApp);
    EXPECT_FALSE(reportFileText().empty());
}

TEST_F(AssemblyRun, DocumentNamesFromTheProjectWithBothFilesPresentChangeNothingInTheProject)
{
    // This run only produces the two files, since the test needs them to exist both on disk and in
    // the project.
    assemblyRun();
    ASSERT_EQ(errorEntries(), Lines{});
    const fs::path projectFile = sampleDir / "Demo.PrjPcb";
    auto project = sim::OpenProject(*client, projectFile);
    for (const std::string& file : {model("Demo.sldasm"), model("DemoOutLine.sldprt")})
        project->Project()->DM_AddGeneratedDocument(file);
    // The project is saved before its bytes are taken, so the reference already holds the two
    // generated documents.
    ASSERT_TRUE(project->DoSafeFileSave(projectFile.string()));
    const std::string before = test_support::ReadFileBytes(projectFile);
    store.SetBooleanInRegistry("DocNamesFromAltiumProject", true);

    client->Workspace()->Messages().ClearMessages();
    assemblyRun();
    EXPECT_EQ(errorEntries(), Lines{});
    EXPECT_TRUE(panelHas("Assembly file name from project : " + model("Demo.sldasm")));
    EXPECT_FALSE(panelHasPrefix("SolidWorks document added to project : "));
    EXPECT_FALSE(panelHas("Saved current PCB project"));
    EXPECT_EQ(test_support::ReadFileBytes(projectFile), before);
    // Still the two entries registered above: a file already in the project must not be added a
    // second time.
    EXPECT_EQ(project->Project()->DM_GeneratedDocumentCount(), 2);
    // The names came from the project, yet the assembly is complete: 31 components and the board
    // part.
    EXPECT_EQ(readAssembly(model("Demo.sldasm")).size(), 32u);
}

// --- The rigid-flex road ---

class RigidFlexAssemblyRun : public testsupport::WorkerTest {
protected:
    // Goes through the worker's steps by hand up to the point where the rigid-flex assembly can be
    // made. Each step feeds the next: the layer objects tell that the board is rigid-flex, the
    // board part gives the stacks, and the placement list then gets one record for each component.
    void SetUp() override
    {
        rigidFlex.addSecondRigidPiece();
        rigidFlex.addComponent("U1", 500, 500, 200, 200);       // Rigid1
        rigidFlex.addComponent("U2", 2500, 500, 200, 200);      // Flex1
        rigidFlex.addComponent("U3", 3500, 500, 200, 200, 90);  // Rigid2
        rigidFlex.addComponent("U4", 3600, 300, 100, 100, 0, true);
        rigidFlex.addComponent("U9", 6000, 500, 200, 200);  // on no piece
        w = connected();
        app = server->Running();
        changeSettings(*w, [](TRunSettings& s) {
            s.FUseBulkPlacement = true;
            s.fCreateRigidFlexAssembly = true;
        });
        w->FPcbAssemblyPath = inFolder("");
        w->FPcbAssemblyFileName = inFolder("Stack.sldasm");
        w->FBoardPartFileName = inFolder("StackOutLine.sldprt");
        w->fAutoPartsFolder = inFolder("Parts/");
        w->PopulateMultiLayerObjectList();
        ASSERT_TRUE(w->fIsRigidFlexPcb);
        w->BuildBoardPart(false);
        // One stack for each piece: Rigid1, Flex1 and Rigid2. An ASSERT here ends SetUp, and the
        // test body does not run on a half-built state.
        ASSERT_EQ(w->fRigidFlexBoardStacks.size(), 3u);
        w->CheckForSelectedComps();
        w->CreatePartPlacementListFromPcbExt();
        // U9 is in the list although it lies on no piece; it is left out later, when the stacks
        // are filled.
        ASSERT_EQ(w->FPartPlacementList->Count(), 5);
        // Each record's part, a block.
        for (const auto& record : *w->FPartPlacementList) {
            record->FActualPart = inFolder("Parts/" + record->Des() + ".sldprt");
            fs::create_directories(fs::path(record->FActualPart).parent_path());
            // A saved, empty part per record is enough, as these tests look at which components
            // land where and not at their shape.
            auto part = app->INewPart();
            long errorBits = 0, warningBits = 0;
            EXPECT_TRUE(part->Extension()->SaveAs(record->FActualPart, 0, 1, errorBits, warningBits));
            // Closed again so that each part is taken from its file when it is placed.
            app->CloseDoc(record->FActualPart);
        }
        // The preparation leaves lines of its own; emptied lists let a test compare with exactly
        // what its call reports.
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
    std::string subAssembly(const std::string& stack) const { return inFolder(stack + "_Assembly.sldasm"); }
    // The designators of the components an assembly file holds, the board part's by its element.
    Lines contentOf(const std::string& file)
    {
        // Closes a copy still open after the run, so that the following open reads the file.
        app->CloseDoc(file);
        const auto assembly = w->SwOpen(file, swDocASSEMBLY);
        Lines content;
        if (!assembly)
            return content;
        for (const auto& component : sim::SimDocOf(assembly)->Components()) {
            const auto attribute = component->FindAttribute(w->FAttDef, 0);
            const auto des = attribute ? attribute->GetParameter(kSwDesignatorParam) : nullptr;
            // A component without a designator is listed by its component name, so it still counts
            // in the size of the list.
            content.push_back(des ? des->GetStringValue() : component->Name2());
        }
        std::sort(content.begin(), content.end());
        app->CloseDoc(file);
        return content;
    }

    testsupport::RigidFlexRegionBoard rigidFlex;
    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

// The same stacks are built twice, with and without parts. The second call works on the files of
// the first, so a component left over from it would show in the contents.
TEST_F(RigidFlexAssemblyRun, EachStackHoldsItsBoardAndTheComponentsOfItsRegionAndTheTopHoldsTheStacks)
{
    w->CreateRigidFlexAssembly(true);
    // The component on no piece is no error, so this list stays empty even with U9 on the board.
    EXPECT_EQ(linesOf(*w->FErrorReportList), Lines{});
    EXPECT_EQ(contentOf(subAssembly("Rigid1")), (Lines{"Rigid1", "U1"}));
    EXPECT_EQ(contentOf(subAssembly("Flex1")), (Lines{"Flex1", "U2"}));
    EXPECT_EQ(contentOf(subAssembly("Rigid2")), (Lines{"Rigid2", "U3", "U4"}));
    // U9 lies on no piece and is in no sub-assembly.
    EXPECT_EQ(w->FPartPlacementList->GetPartObject(w->FPartPlacementList->GetIndexOfDes("U9"))->fBoardRegion, "");
    // Only the number is checked, one component per stack: the top assembly takes in the
    // sub-assemblies and not their parts.
    EXPECT_EQ(contentOf(inFolder("Stack.sldasm")).size(), 3u);

    // Without parts: the boards alone, each stack saying it has nothing to place.
    w->FStatusReportList->Clear();
    w->CreateRigidFlexAssembly(false);
    // U3 and U4 were in this file after the first call and must be gone.
    EXPECT_EQ(contentOf(subAssembly("Rigid2")), Lines{"Rigid2"});
    EXPECT_FALSE(testsupport::holds(*w->FStatusReportList, "No parts to place for Board : Rigid2"));
}

TEST_F(RigidFlexAssemblyRun, ASubAssemblyThatCannotBeMadeEndsTheStacksWithoutATopAssembly)
{
    // New documents fail once the first sub-assembly is on disk.
    w->FAllowStop = true;
    // The stacks are made in the order Rigid1, Flex1, Rigid2. With the fault set once the first
    // file exists, Flex1 is the one that fails, and Rigid2 shows whether the loop went on.
    const auto fail = std::make_shared<ActWhen>(
        [&] { return fs::exists(subAssembly("Rigid1")); },
        [&] { app->Runtime().Faults().Set("ISldWorks.INewDocument2", sim::SwFault::Raise); });
    const ScopedMessagePump pump{fail};
    w->CreateRigidFlexAssembly(true);
    ASSERT_TRUE(fail->Done());
    const Lines errors = linesOf(*w->FErrorReportList);
    // The line names the sub-assembly at fault by its full path.
    EXPECT_TRUE(std::find(errors.begin(), errors.end(),
                          "Failed to create new Rigid/Flex Sub-Assembly : " + subAssembly("Flex1")) != errors.end());
    app->Runtime().Faults().ClearAll();
    // What was finished before the failure stays on disk with its board and component. The fault
    // is cleared first so that it cannot disturb this read.
    EXPECT_EQ(contentOf(subAssembly("Rigid1")), (Lines{"Rigid1", "U1"}));
    EXPECT_FALSE(fs::exists(subAssembly("Flex1")));
    EXPECT_FALSE(fs::exists(subAssembly("Rigid2")));
    EXPECT_FALSE(fs::exists(inFolder("Stack.sldasm")));
}

}  // namespace
