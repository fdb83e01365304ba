// Generated parts of auto parts: records made by hand for the edge cases of bodies, outlines, offset
// planes, saving and stopping; the sample board with its preset settings for the whole road from STEP
// models, bodies and outlines, re-use of made parts, a model that cannot be written out and the
// library road.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "support/FileBytes.h"
#include "support/FileSearchTestSupport.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The sample is found from the test data folder, two levels up; weakly_canonical takes the ".."
// steps out of the path and does not need the folder to exist.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// The features of a part that the auto-part builder adds: planes beyond the default ones and solids.
Lines madeFeatures(IModelDoc2& model)
{
    // The features every new part has; they are known by name because a default plane has the same
    // type as a plane the builder adds.
    static const Lines kDefaults = {"Front Plane", "Top Plane", "Right Plane", "Origin"};
    Lines names;
    auto feature = model.FirstFeature();
    // Bounded by the feature count as well as by a null link, so the walk ends whichever comes
    // first.
    for (int i = 0; i < model.GetFeatureCount() && feature; ++i, feature = feature->GetNextFeature()) {
        const std::string type = feature->GetTypeName2();
        // Sketches and attributes belong to the solids they were made for and would only clutter
        // the expected lists.
        if (type == "ProfileFeature" || type == "Attribute" ||
            std::find(kDefaults.begin(), kDefaults.end(), feature->Name()) != kDefaults.end())
            continue;
        // Name and type together, as in "PinA [Extrusion]", so that a solid of the wrong kind
        // under the right name is noticed.
        names.push_back(feature->Name() + " [" + type + "]");
    }
    return names;
}

// The log keeps the text of each call with its arguments, hence the match by prefix. It grows for
// as long as the simulated SolidWorks runs, so take the difference of two counts to judge a single
// step.
int callsStartingWith(sim::SimSldWorks& app, const std::string& prefix)
{
    const auto& calls = app.Runtime().Calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Fixture for records made by hand. A test adds records, hangs body lists on them, calls
// CreateAutoParts() and opens the files it wrote. Lengths are in metres, and a record's package
// decides the file it is written to.
class AutoParts : public testsupport::FeatureTest {
protected:
    // An auto part with a 4 mm square outline, in metres as the scaled list holds it.
    TPartPlacementObjectPtr addRecord(const std::string& des, const std::string& package, double height = 0.002)
    {
        auto record = std::make_shared<TPartPlacementObject>(des, package, "", 0.0, 0.0, 0.0, true);
        record->FAutoPart = true;
        record->fFootprint = package;
        record->FPartName = package;
        record->FAttributeName = des + "_" + package;
        // The file is named after the package, so records with the same package share one part
        // file whatever their designators.
        record->FActualPart = inFolder("Auto/" + package + ".SLDPRT");
        record->FHeight = height;
        record->FOutlineList = std::make_shared<TBoardOutlineObjectList>();
        record->FOutlineList->SetOwnsObjects(true);
        // From -0.002 with side 0.004 the square reaches +0.002, so it is centred on the part's
        // origin.
        addSquare(*record->FOutlineList, -0.002, -0.002, 0.004);
        // The list and the caller share the record, so bodies or another path set on it afterwards
        // are seen by the builder.
        w->FPartPlacementList->Add(record);
        return record;
    }
    // A list without elements; the helpers below add the shape. A height of 0 is allowed and
    // serves as the case of a body that cannot be extruded.
    static TBoardOutlineObjectList bodyList(const std::string& name, double offset, double height)
    {
        TBoardOutlineObjectList list;
        list.SetOwnsObjects(true);
        list.fListName = name;
        list.fOffSet = offset;
        list.fBodyHeight = height;
        list.fColour = rtl::clRed;
        return list;
    }
    static TBoardOutlineObjectList block(const std::string& name, double offset, double height)
    {
        auto list = bodyList(name, offset, height);
        // 2 mm square and centred, half the size of the outline addRecord() gives.
        addSquare(list, -0.001, -0.001, 0.002);
        return list;
    }
    // A cylinder standing on the board plane; with a plain circle after it when not all elements are.
    static TBoardOutlineObjectList cylinder(const std::string& name, double x, double offset, bool onlyCylinders = true)
    {
        auto list = bodyList(name, offset, 0.003);
        list.AddCircle(x, 0, 0.0003);
        // A cylinder is an ordinary circle whose record is marked as one afterwards, with its own
        // height beside that of the body.
        list.GetRecord(0)->FElement = etCylinder;
        list.GetRecord(0)->fWidthOrHeight = 0.003;
        list.fBodyBasePlaneId = "xy";
        // The extra circle keeps its plain element type, which makes the body a mixture of
        // cylinder and non-cylinder.
        if (!onlyCylinders)
            list.AddCircle(x + 0.001, 0, 0.0003);
        return list;
    }
    static TBoardOutlineObjectList sphere(const std::string& name, double offset)
    {
        auto list = bodyList(name, offset, 0.001);
        list.AddCircle(0, 0, 0.0005);
        list.GetRecord(0)->FElement = etSphere;
        return list;
    }
    // Opens the saved file, so what is checked is what was written. Gives null if it cannot be
    // opened, which callers check before use.
    std::shared_ptr<IModelDoc2> open(const std::string& file)
    {
        long errors = 0, warnings = 0;
        return app->OpenDoc6(file, swDocPART, 0, "", errors, warnings);
    }
};

struct EdgeCase {
    std::string Case;
    double OutlineHeight;
    // Functions instead of finished lists, so that each case builds its bodies when it runs. The
    // lambdas below capture nothing and therefore convert to plain function pointers.
    std::vector<TBoardOutlineObjectList (*)()> Bodies;
    // Expected in the order of the feature tree, just as madeFeatures() reports them, so a changed
    // order of creation fails too.
    Lines Features;
    Lines Errors;
};

TEST_F(AutoParts, EdgeCasesOfBodiesAndOutlines)
{
    using Self = AutoParts;
    // The first solid of a part is an Extrusion and a further one a Boss. Plane names carry the
    // offset in metres with five decimals: two pins at 0.0005 share the one plane
    // "CylinderPlaneAtOffset_0.00050", made before either of them.
    const std::vector<EdgeCase> cases = {
        {"a body not all cylinders makes nothing and says nothing", 0.002,
         {[] { return Self::cylinder("Mixed", 0, 0, false); }},
         {"PcbCompOutlineFeature [Extrusion]"},
         {}},
        {"an outline of height 0", 0.0, {}, {}, {"Extrude failed in Auto Part : PKG | U1 : PKG Height = 0"}},
        {"bodies that all fail fall back to the outline", 0.002,
         {[] { return Self::block("Flat", 0, 0); }},
         {"PcbCompOutlineFeature [Extrusion]"},
         {"Extrude failed in Auto Part : PKG | U1 : PKG Height = 0",
          "Failed to extrude body element in footprint : PKG | Flat"}},
        {"extrusions are named by their bodies", 0.002,
         {[] { return Self::block("Case", 0.0002, 0.001); }, [] { return Self::block("Lead", 0, 0.0005); }},
         {"Case [Extrusion]", "Lead [Boss]"},
         {}},
        {"cylinders share the plane at their offset", 0.002,
         {[] { return Self::cylinder("PinA", 0, 0.0005); }, [] { return Self::cylinder("PinB", 0.002, 0.0005); }},
         {"CylinderPlaneAtOffset_0.00050 [RefPlane]", "PinA [Extrusion]", "PinB [Boss]"},
         {}},
        {"a sphere is a revolution on its own plane", 0.002,
         {[] { return Self::sphere("Ball", 0.001); }},
         {"SpherePlaneAtOffset_0.00100 [RefPlane]", "Ball [Revolution]"},
         {}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Case);
        while (w->FPartPlacementList->Count() > 0)
            w->FPartPlacementList->Delete(0);
        w->FErrorReportList->Clear();
        // All cases write the same PKG file. Left in place, the part of the case before could be
        // taken for the result of this one.
        fs::remove_all(inFolder("Auto"));
        const auto record = addRecord("U1", "PKG", c.OutlineHeight);
        for (const auto make : c.Bodies)
            record->fBodyOutlines.AddSingleList(make());
        w->CreateAutoParts();
        // The whole list in its order, so a case that expects none also proves that nothing was
        // reported.
        EXPECT_EQ(errors(), c.Errors);
        part = open(record->FActualPart);
        ASSERT_TRUE(part);
        EXPECT_EQ(madeFeatures(*part), c.Features);
        // The outline feature exists only where no body was given or no body gave a solid; where
        // it does, it must carry the attribute that marks it as made from the component outline.
        if (const auto outline = test_support::FeatureNamed(part, "PcbCompOutlineFeature")) {
            EXPECT_EQ(tagOf(outline), std::make_pair(std::string("SwPcbPartExtrudeAttribute"),
                                                     std::string("PcbCompOutlineFeature")));
        }
        // Closed because the next case deletes this file and makes a document under the same path.
        app->CloseDoc(record->FActualPart);
    }
}

// Three records with two packages: R1 and R2 lead to the same file, so two new documents are
// expected and not three.
TEST_F(AutoParts, OneFilePerRunWhateverTheNumberOfRecords)
{
    const auto first = addRecord("R1", "R0603");
    addRecord("R2", "R0603");
    addRecord("C1", "C0603");
    // The fixture may already have made documents of its own, so only the calls added by
    // CreateAutoParts() are counted.
    const int before = callsStartingWith(*app, "INewDocument2(");
    w->CreateAutoParts();
    EXPECT_EQ(callsStartingWith(*app, "INewDocument2(") - before, 2);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
    part = open(first->FActualPart);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->SummaryInfo(0), "R0603");
    // A clear save flag means that the title was set before the part was saved; set afterwards, it
    // would leave an unsaved change.
    EXPECT_FALSE(part->GetSaveFlag());
}

TEST_F(AutoParts, OffsetPlaneNamesReadTheSameInAnyLocaleAndAreReused)
{
    // Puts the global format settings back at the end, so that the comma does not leak into other
    // tests.
    const rtl::ScopedFormatSettings scope;
    rtl::FormatSettings().DecimalSeparator = ',';
    const auto record = addRecord("U1", "PKG");
    std::shared_ptr<IFeature> base = test_support::FeatureNamed(part, "Front Plane");
    std::shared_ptr<IFeature> plane;
    // The offset is negative but the name shows its size only, and with a point in spite of the
    // comma set above.
    w->GetOrCreateOffsetPlane(*record, part, base, false, -0.0005, plane);
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->Name(), "PlaneAtOffset_0.00050");
    // Flipped: against the base plane's normal.
    const auto transform = std::dynamic_pointer_cast<IRefPlane>(plane->GetSpecificFeature2())->Transform()->ArrayData();
    // Element 11 is the plane's position along the normal of the Front Plane; here the sign of the
    // offset is kept.
    EXPECT_NEAR(transform[11], -0.0005, 1e-12);
    std::shared_ptr<IFeature> again;
    w->GetOrCreateOffsetPlane(*record, part, base, false, 0.0005, again);
    // The name holds no sign, so an offset of +0.0005 leads to the same name and gets the plane
    // made for -0.0005.
    EXPECT_EQ(again, plane);
    EXPECT_EQ(madeFeatures(*part), (Lines{"PlaneAtOffset_0.00050 [RefPlane]"}));

    swFaults(*app).Set("IModelDoc2.CreatePlaneAtOffset3", sim::SwFault::Refuse);
    // The variable still holds the plane from above, so the null that follows shows that a failure
    // clears the output and does not leave the old plane in it. The flag selects the name prefix
    // for cylinders.
    w->GetOrCreateOffsetPlane(*record, part, base, true, 0.002, plane);
    EXPECT_FALSE(plane);
    EXPECT_EQ(errors(), (Lines{"Failed to create offset plane for body in: PKG | Plane name : CylinderPlaneAtOffset_0.00200"}));
}

TEST_F(AutoParts, APartThatCannotBeSavedShowsTheBoxAndEndsItsRecord)
{
    // A plain file takes the place of the folder, so the folder cannot be made and the part in it
    // cannot be saved.
    rtl::WriteFileAtomic(inFolder("Blocked"), "a file where the folder should be");
    const auto blocked = addRecord("U1", "PKG");
    blocked->FActualPart = inFolder("Blocked/PKG.SLDPRT");
    const auto next = addRecord("U2", "NEXT");
    w->CreateAutoParts();
    // One box in all: the blocked record shows it and the next one, which succeeds, adds none.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text,
              "Problem creating " + blocked->FActualPart +
                  "\r\nCheck that Default Templates are assigned in SolidWorks menu: Tools>Options (See Readme file)");
    EXPECT_TRUE(holdsError("Problem saving auto part " + blocked->FActualPart));
    // As the last entry it also shows that the second record brought no error of its own.
    EXPECT_EQ(errors().back(), "Problem creating " + blocked->FActualPart);
    EXPECT_TRUE(fs::exists(next->FActualPart));
    // Nothing is left open of the part that could not be saved.
    auto documents = app->EnumDocuments2();
    std::shared_ptr<IModelDoc2> doc;
    int open = 0;
    // The fixture's own part is open throughout and is not counted. The part of the second record
    // must be closed as well, or it would appear here.
    while (documents->Next(doc))
        open += doc != part ? 1 : 0;
    EXPECT_EQ(open, 0);
}

// The sphere needs an offset plane, and so meets the raising call; the second record has only its
// outline, is drawn without such a plane and is not touched by the fault.
TEST_F(AutoParts, ARecordWhoseSolidWorksCallRaisesIsOneLineAndTheNextIsMade)
{
    const auto raising = addRecord("U1", "BALL");
    raising->fBodyOutlines.AddSingleList(sphere("Ball", 0.001));
    const auto next = addRecord("U2", "NEXT");
    swFaults(*app).Set("IModelDoc2.CreatePlaneAtOffset3", sim::SwFault::Raise);
    w->CreateAutoParts();
    // The exception is caught for each record: its text follows the file name in a single line,
    // and the loop goes on.
    EXPECT_EQ(errors(), (Lines{"Exception creating Auto Part : " + raising->FActualPart +
                               " | The call IModelDoc2.CreatePlaneAtOffset3 failed"}));
    EXPECT_TRUE(fs::exists(next->FActualPart));
}

TEST_F(AutoParts, AStopRequestEndsTheLoopAndTheTimeIsStillReported)
{
    const auto first = addRecord("U1", "FIRST");
    const auto second = addRecord("U2", "SECOND");
    // Set before the loop starts, and still the first part is made: the request takes effect
    // between records and does not cut one off.
    w->FStopRequest = true;
    w->CreateAutoParts();
    EXPECT_TRUE(fs::exists(first->FActualPart));
    EXPECT_FALSE(fs::exists(second->FActualPart));
    EXPECT_TRUE(hasTimeLineFor("Auto Part creation"));
}

// The sample project copied into the test's folder with its models, its preset settings in the store.
class AutoPartSample : public testsupport::WorkerTest {
protected:
    // Works on a copy, because the runs write part folders beside the project and one test deletes
    // a model. Settings, current board and focused project are all in place before a worker is
    // made.
    AutoPartSample()
    {
        fs::create_directories(sampleDir / "Models");
        for (const char* name : {"Demo.PcbDoc", "Demo.PrjPcb", "Demo.PcbLib"})
            fs::copy_file(kSample / name, sampleDir / name);
        for (const char* name : {"SOIC8.step", "HDR1X4.step", "TO220.step"})
            fs::copy_file(kSample / "Models" / name, sampleDir / "Models" / name);
        registry.Store().LoadJsonText(test_support::ReadFileBytes(kSample / "Demo.registry.json"));
        sample = sim::ReadBoardFile(sampleDir / "Demo.PcbDoc");
        client->PcbServer()->SetCurrentBoard(sample);
        client->Workspace()->SetFocusedProject(sim::ReadProjectFile(sampleDir / "Demo.PrjPcb"));
    }
    // A prepared, connected worker with the placement list of the sample.
    std::unique_ptr<TToSw> prepared(bool stepModels = true, bool reuse = true)
    {
        auto w = worker();
        // The preset must have STEP models on; otherwise the cases that switch them off would not
        // be testing a change.
        EXPECT_TRUE(w->fCreatePartsFromEmbeddedStepModels);
        changeSettings(*w, [&](TRunSettings& s) {
            s.fCreatePartsFromEmbeddedStepModels = stepModels;
            s.FReUseCreatedParts = reuse;
        });
        // The order is needed: the export is prepared from the board and the connection made
        // before the placement list is filled, which CreateAutoParts() then works through.
        EXPECT_TRUE(w->PrepareFor3dExport(false));
        EXPECT_TRUE(w->ConnectToSolidWorks());
        w->CreatePartPlacementListFromPcbExt();
        return w;
    }
    // The part files of the folder, upper-cased, in order.
    Lines partFiles(const std::string& folder) const
    {
        Lines files;
        if (fs::is_directory(sampleDir / folder))
            for (const auto& entry : fs::directory_iterator(sampleDir / folder))
                if (rtl::UpperCase(entry.path().extension().string()) == ".SLDPRT")
                    files.push_back(rtl::UpperCase(entry.path().filename().string()));
        std::sort(files.begin(), files.end());
        return files;
    }
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> bytes;
        // Both folders must exist, as the iterator throws otherwise. The key is the file name
        // alone, so a part of the same name in both folders would count once, and the callers'
        // check for 11 would notice.
        for (const char* folder : {"Demo.AUTO_PARTS", "Demo.STEP_PARTS"})
            for (const auto& entry : fs::directory_iterator(sampleDir / folder))
                bytes[entry.path().filename().string()] = test_support::ReadFileBytes(entry.path());
        return bytes;
    }
    // The first record of each part file.
    static std::vector<TPartPlacementObjectPtr> firstOfEachFile(const TToSw& w)
    {
        // Several records share a part file; checking the first of each avoids opening the same
        // file again for every component.
        std::vector<TPartPlacementObjectPtr> records;
        Lines seen;
        for (int i = 0; i < w.FPartPlacementList->Count(); ++i) {
            const auto record = w.FPartPlacementList->GetPartObject(i);
            if (std::find(seen.begin(), seen.end(), record->FActualPart) == seen.end()) {
                seen.push_back(record->FActualPart);
                records.push_back(record);
            }
        }
        return records;
    }
    // Each body of the record is a feature of its part named after it whose box spans the body's height.
    void expectBodiesOf(sim::SimSldWorks& app, const TPartPlacementObject& record)
    {
        SCOPED_TRACE(record.FActualPart);
        long errors = 0, warnings = 0;
        const auto model = app.OpenDoc6(record.FActualPart, swDocPART, 0, "", errors, warnings);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->SummaryInfo(0), record.FPartName);
        // Without bodies the loop would check nothing and the test would pass for the wrong
        // reason.
        ASSERT_GT(record.fBodyOutlines.Count(), 0);
        for (int i = 0; i < record.fBodyOutlines.Count(); ++i) {
            const TBoardOutlineObjectList& body = *record.fBodyOutlines.GetRecord(i);
            const auto feature = test_support::FeatureNamed(model, body.fListName);
            ASSERT_TRUE(feature) << body.fListName;
            const auto box = feature->GetBox();
            ASSERT_EQ(box.size(), 6u);
            // The box gives the lower corner and then the upper one, so elements 2 and 5 are the
            // limits in height and their difference is the height of the body.
            EXPECT_NEAR(box[5] - box[2], body.fBodyHeight, 1e-6) << body.fListName;
        }
        app.CloseDoc(record.FActualPart);
    }

    fs::path sampleDir = folder.Path() / "Demo";
    std::shared_ptr<sim::SimBoard> sample;
    // The STEP conversions' scratch folder lies in the application-data folder: one of the test's own,
    // so that test programs running side by side do not share it.
    std::string dataHome = (folder.Path() / "data").string();
    // Has to stay below dataHome: members are set up in the order of their declaration, and this
    // one uses the other's text. It is in place before the constructor body and any worker.
    testsupport::ScopedEnv xdg{"XDG_DATA_HOME", dataHome.c_str()};
};

// Both lists are in sorted upper case, the form partFiles() returns, so they can be compared
// directly.
const Lines kStepParts = {"HDR1X4.SLDPRT", "SOIC8.SLDPRT", "TO220.SLDPRT"};
const Lines kBodyParts = {"C0603.SLDPRT", "C0805.SLDPRT",  "CAPRAD.SLDPRT", "DIP8.SLDPRT",
                          "HC49.SLDPRT",  "LED0805.SLDPRT", "R0603.SLDPRT", "SOT23.SLDPRT"};

// Three passes over the same folders: parts made for the first time, re-used, and made again. The
// later passes rely on the files of the earlier ones.
TEST_F(AutoPartSample, ElevenPartsFromStepModelsAndBodiesReusedOrMadeAgain)
{
    auto w = prepared();
    const auto app = server->Running();
    const int newBefore = callsStartingWith(*app, "INewDocument2(");
    w->CreateAutoParts();
    EXPECT_EQ(partFiles("Demo.STEP_PARTS"), kStepParts);
    EXPECT_EQ(partFiles("Demo.AUTO_PARTS"), kBodyParts);
    // One new document for each of the 8 parts from bodies; the 3 from STEP models come about
    // without this call.
    EXPECT_EQ(callsStartingWith(*app, "INewDocument2(") - newBefore, 8);
    EXPECT_EQ(callsStartingWith(*app, "EndBodies "), 8);
    const Lines errors(w->FErrorReportList->begin(), w->FErrorReportList->end());
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto& record : firstOfEachFile(*w)) {
        // A part in the STEP folder has no features named after bodies to look for. It has to be
        // reported as matching its footprint, unless the record carries rotations or offsets.
        if (rtl::ExtractFilePath(record->FActualPart) == w->fStepFileFolder) {
            EXPECT_TRUE(testsupport::holds(*w->FStatusReportList,
                                           "Step model origin and orientation matches footprint : " + record->FActualPart) ||
                        record->fHasRotationsOrOffsets)
                << record->FActualPart;
            continue;
        }
        expectBodiesOf(*app, *record);
    }
    // The radial capacitor stands as a cylinder: its feature's sketch holds one circle.
    {
        long e = 0, warn = 0;
        const auto caprad = app->OpenDoc6(sampleDir.string() + "/Demo.AUTO_PARTS/CAPRAD.sldprt", swDocPART, 0, "", e, warn);
        ASSERT_TRUE(caprad);
        const auto feature = test_support::FeatureNamed(caprad, "CAPRAD_Body");
        ASSERT_TRUE(feature);
        const auto sketch = std::dynamic_pointer_cast<ISketch>(feature->GetFirstSubFeature());
        ASSERT_TRUE(sketch);
        // A full circle counts as an arc in a sketch. A capacitor drawn as its bounding outline
        // would have lines instead.
        EXPECT_EQ(sketch->GetLineCount(), 0);
        EXPECT_EQ(sketch->GetArcCount(), 1);
        app->CloseDoc(caprad->GetPathName());
    }

    // Re-used: every file stays as it was.
    const auto made = snapshot();
    // 3 parts from STEP models and 8 from bodies.
    ASSERT_EQ(made.size(), 11u);
    prepared(true, true)->CreateAutoParts();
    EXPECT_EQ(snapshot(), made);

    // Not re-used: every file is deleted and made again.
    for (const auto& [file, bytes] : made)
        for (const char* folder : {"Demo.AUTO_PARTS", "Demo.STEP_PARTS"})
            if (fs::exists(sampleDir / folder / file))
                rtl::WriteFileAtomic((sampleDir / folder / file).string(), "stale");
    prepared(true, false)->CreateAutoParts();
    const auto again = snapshot();
    ASSERT_EQ(again.size(), 11u);
    // Only the replaced content matters here. The new bytes are not compared with the first ones,
    // so the test does not demand identical files from two separate creations.
    for (const auto& [file, bytes] : again)
        EXPECT_NE(bytes, "stale") << file;
}

// Two ways to end up at the bodies: STEP models switched off by the setting, and a model that is
// missing when it is needed.
TEST_F(AutoPartSample, WithoutStepModelsOrWhenAModelCannotBeWrittenThePartComesFromItsBodies)
{
    {
        auto w = prepared(false);
        w->CreateAutoParts();
        EXPECT_EQ(partFiles("Demo.STEP_PARTS"), Lines{});
        // The same 11 parts as with STEP models on, now all in one folder: the 8 from before and
        // the 3 that had a model.
        EXPECT_EQ(partFiles("Demo.AUTO_PARTS").size(), 11u);
        for (const auto& record : firstOfEachFile(*w))
            if (record->fFootprint == "SOIC8")
                expectBodiesOf(*server->Running(), *record);
    }
    // The TO220 model is gone by the time its part is made: its line, then a part from its bodies.
    auto w = prepared(true, false);
    // Removed only after the worker was prepared, so the placement list still expects a part from
    // this model. Re-use is off, so no present part can stand in for it.
    fs::remove(sampleDir / "Models" / "TO220.step");
    w->CreateAutoParts();
    EXPECT_TRUE(testsupport::holds(*w->FErrorReportList, "Failed to write STEP model for : TO220"));
    // The file keeps the place it was planned for, since the path was fixed in the record before
    // the model failed; only its content comes from the bodies.
    EXPECT_EQ(partFiles("Demo.STEP_PARTS"), (Lines{"HDR1X4.SLDPRT", "SOIC8.SLDPRT", "TO220.SLDPRT"}));
    for (const auto& record : firstOfEachFile(*w))
        if (record->fFootprint == "TO220")
            expectBodiesOf(*server->Running(), *record);
}

// Here the current footprint of a library takes the place of a board with its placement list. The
// selected component decides whether a part is made.
TEST_F(AutoPartSample, TheLibraryRoadMakesOnePartInTheStepPartFolder)
{
    const auto library = sim::ReadLibraryFile(sampleDir / "Demo.PcbLib");
    ASSERT_TRUE(library);
    for (const auto& footprint : library->Footprints())
        if (footprint->GetState_Pattern() == "SOIC8")
            library->SetCurrentComponent(footprint);
    // The library's own board replaces the sample as the current one, and the library is made
    // current as well, before the worker is created.
    client->PcbServer()->SetCurrentBoard(library->Board());
    client->PcbServer()->SetCurrentLibrary(library);
    auto w = worker();
    // The folder ends with a slash, as file names are appended to it directly.
    w->fStepFileFolder = (sampleDir / "Lib.STEP_PARTS").string() + "/";
    // The return value is false here and in the second call, although only this one makes a part,
    // so the folder and the error list are what tell the two apart.
    EXPECT_FALSE(w->CreatePartFromStepModelInPcbLib(nullptr, 0));
    EXPECT_EQ(partFiles("Lib.STEP_PARTS"), Lines{"SOIC8.SLDPRT"});
    const Lines errors(w->FErrorReportList->begin(), w->FErrorReportList->end());
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A footprint without a STEP body makes nothing.
    for (const auto& footprint : library->Footprints())
        if (footprint->GetState_Pattern() == "R0603")
            library->SetCurrentComponent(footprint);
    auto other = worker();
    other->fStepFileFolder = (sampleDir / "Lib.STEP_PARTS").string() + "/";
    EXPECT_FALSE(other->CreatePartFromStepModelInPcbLib(nullptr, 0));
    // Still the one file of the first call: the footprint without a model neither added a part nor
    // removed the present one.
    EXPECT_EQ(partFiles("Lib.STEP_PARTS"), Lines{"SOIC8.SLDPRT"});
}

}  // namespace
