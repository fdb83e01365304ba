// Components placed into a PCB assembly in the simulated SolidWorks: the placement transform in both
// orientations and on both sides, read back as the PCB placement; one-by-one and bulk placement of the
// sample board giving the same assembly; the edge cases of either method (shared part files, missing
// files, failing components, stops, configurations); and the alignment by a part's "Ecad" system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunSettingsChange.h"
#include "WorkerTestSupport.h"
#include "pcb/BoardContext.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "platform/sldworks/sim/SwGeometry.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Strings.h"
#include "solidworks/SwComponentLocation.h"
#include "solidworks/SwPlacedParts.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;
using testsupport::linesOf;
using Lines = std::vector<std::string>;

// Lengths are in metres, the unit of the SolidWorks API, so these are a board of 1.6 mm and copper
// of 35 µm.
constexpr double kBoard = 0.0016;
constexpr double kCopper = 0.000035;
constexpr double kPi = 3.14159265358979323846;
// weakly_canonical folds the two ".." steps away and accepts a path that does not exist, so an
// absent sample shows up when it is read and not while the constants are set up.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");
// A part's "Ecad" system: turned a quarter about Z and moved off its origin.
const sim::SwTransform kEcad = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.0005, 0.00025, 0, 1, 0, 0, 0};

// Sets the stop request at the n-th look at the message queue.
class StopAtCall : public IMessagePump {
public:
    // The worker is held by reference and must outlive the pump. n counts from 1, because the
    // counter is raised before it is compared.
    StopAtCall(TToSw& worker, int n) : worker_(worker), n_(n) {}
    void ProcessMessages() override
    {
        // The test is for equality, so the request is set once. A worker that clears it later does
        // not get it set again by further looks at the queue.
        if (++calls_ == n_)
            worker_.FStopRequest = true;
    }
    void PostMessage(TControl&, const TMessage&) override {}

private:
    TToSw& worker_;
    int n_;
    int calls_ = 0;
};

// rfind with start 0 can match at the beginning of the line alone. The tests use it for messages
// whose tail, such as a measured time, differs from run to run.
bool startsWithAny(const Lines& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

class AssemblyPlacement : public testsupport::WorkerTest {
protected:
    // Leaves a connected worker with fixed thicknesses, one-by-one placement and empty lists. A
    // fatal assertion here makes googletest skip the test body, so the bodies use w and app
    // without checking them.
    void SetUp() override
    {
        w = connected();
        app = server->Running();
        ASSERT_TRUE(app);
        if (!w->fMultiLayerObjectList)
            w->fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        // The bottom side is placed below the board, so its offset along the normal needs this
        // thickness. Both thicknesses are fixed here so that the expected coordinates can be
        // written out by hand.
        w->fMultiLayerObjectList->fBoardThickessForExtrusion = kBoard;
        w->FCopperThickness = kCopper;
        // One-by-one placement is the starting point; a test that wants the bulk method switches
        // it on itself.
        changeSettings(*w, [](TRunSettings& s) { s.FUseBulkPlacement = false; });
        // With the list emptied, the first record a test adds has index 0, which the transform
        // test relies on when it asks for a transform by index.
        w->FPartPlacementList->FreeObjectsInList();
        clearReports();
    }
    void clearReports()
    {
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
    Lines errors() const { return linesOf(*w->FErrorReportList); }
    Lines statuses() const { return linesOf(*w->FStatusReportList); }
    // A block part saved at the path (folders made) with the configurations, and an "Ecad" system when
    // asked, then closed.
    std::string savedPart(const fs::path& path, bool ecad = false, const Lines& configurations = {})
    {
        // Creating folders that already exist is not an error, so several parts can share one
        // folder.
        fs::create_directories(path.parent_path());
        auto part = app->INewPart();
        // The configurations and the coordinate system go in before the save, because the
        // placement sees just what the file holds.
        for (const std::string& configuration : configurations)
            EXPECT_TRUE(part->AddConfiguration3(configuration, "", "", 0));
        if (ecad) {
            EXPECT_TRUE(sim::SimDocOf(part)->AddCoordinateSystem("Ecad", kEcad));
        }
        long errorBits = 0, warningBits = 0;
        EXPECT_TRUE(part->Extension()->SaveAs(path.string(), 0, 1, errorBits, warningBits)) << path;
        // The part is closed again so that a placement starts from the file, as in a normal run,
        // and the tests can tell whether the placement itself left the document open.
        app->CloseDoc(path.string());
        return path.string();
    }
    // Adds a PCB record to the worker's list and returns the same shared object, so a test can
    // still change a field such as FPartConfig after the call. Positions are in metres, the
    // rotation in degrees.
    std::shared_ptr<TPartPlacementObject> record(const std::string& des, const std::string& file, double x, double y,
                                                 double rotation = 0, bool top = true)
    {
        auto entry = std::make_shared<TPartPlacementObject>(des, "PKG-" + des, "PN-" + des, x, y, rotation, top);
        // The space and the slash are deliberate test input: the footprint must come back from the
        // part attribute with both characters unchanged.
        entry->fFootprint = "SOT 23/5";
        entry->FActualPart = file;
        entry->FAttributeName = des + "_Attribute";
        entry->FPartConfig = "Default";
        w->FPartPlacementList->Add(entry);
        return entry;
    }
    // A test that builds two assemblies passes different names, so that they do not share a file.
    // The check is an EXPECT because googletest's ASSERT macros cannot be used in a function that
    // returns a value.
    std::shared_ptr<IModelDoc2> newAssembly(const std::string& name = "Main.sldasm")
    {
        auto assembly = w->SwNewAssembly(inFolder(name));
        EXPECT_TRUE(assembly);
        return assembly;
    }
    // The components of the assembly by the designator of their part attribute.
    std::map<std::string, std::shared_ptr<sim::SimSwComponent>> byDesignator(const std::shared_ptr<IModelDoc2>& assembly)
    {
        std::map<std::string, std::shared_ptr<sim::SimSwComponent>> found;
        // A component without the attribute is filed under its own name, so it still counts. Two
        // components with the same designator fall on one key, which makes the map smaller than
        // expected, and the size checks of the tests notice that.
        for (const auto& component : sim::SimDocOf(assembly)->Components()) {
            auto attribute = component->FindAttribute(w->FAttDef, 0);
            auto value = attribute ? attribute->GetParameter("SwDesignator") : nullptr;
            found[value ? value->GetStringValue() : component->Name2()] = component;
        }
        return found;
    }
    // The array holds 16 numbers: 0 to 8 are the rotation, 9 to 11 the translation in metres and
    // 12 the scale.
    std::vector<double> transformOf(const std::shared_ptr<IComponent2>& component)
    {
        return component->Transform2()->ArrayData();
    }
    // Compares the whole recorded text, arguments included, so a call made for another document
    // does not count.
    bool called(const std::string& call) const
    {
        const auto& calls = app->Runtime().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Opens the part afresh and asks whether it has a window. A placement that hid part documents
    // and did not switch that back would give false here, and so does a failed open. The part is
    // closed again at the end.
    bool shownWhenOpened(const std::string& file)
    {
        long errorBits = 0, warningBits = 0;
        auto document = app->OpenDoc6(file, swDocPART, 1, "", errorBits, warningBits);
        const bool shown = document && app->IsShown(*sim::SimDocOf(document));
        app->CloseDoc(file);
        return shown;
    }

    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
};

// --- The placement transform ---

TEST_F(AssemblyPlacement, TheTransformPlacesEverySideOrientationAndRotationAsThePcbReadsItBack)
{
    const std::string file = savedPart(folder.Path() / "Block.SLDPRT");
    auto assembly = newAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    const double x = 0.012;
    const double y = 0.034;
    // Two orientations, two sides and five rotations give 20 cases. The angles include 0, where
    // the mirrored reading has an exception, and 210, which lies beyond a half turn.
    for (bool front : {true, false}) {
        for (bool top : {true, false}) {
            for (double rotation : {0.0, 30.0, 45.0, 90.0, 210.0}) {
                SCOPED_TRACE(std::string(front ? "front " : "top ") + (top ? "top side " : "bottom side ") +
                             std::to_string(rotation));
                // BuildPlacementTransform takes the orientation from the settings, while the
                // functions that read the placement back get it as an argument, so the setting has
                // to be changed before the transform is built.
                changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
                std::vector<double> t;
                w->BuildPlacementTransform(top, t, x, y, kCopper, rotation);
                ASSERT_EQ(t.size(), 16u);
                // On top the part sits one copper thickness above the origin. Below, it has to
                // clear the board as well: -(0.0016 + 0.000035) = -0.001635.
                const double n = top ? kCopper : -(kBoard + kCopper);  // along the board normal
                const std::vector<double> translation{t[9], t[10], t[11]};
                // In the front orientation the board lies in the XY plane. In the other it lies in
                // XZ with Y as its normal, so PCB y runs along -Z: the top side case here gives
                // (0.012, 0.000035, -0.034).
                const std::vector<double> expected = front ? std::vector<double>{x, y, n} : std::vector<double>{x, n, -y};
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(translation[k], expected[k], 1e-15) << k;
                // The board normal's image: +Z (+Y) on top, turned over to -Z (-Y) below.
                EXPECT_NEAR(front ? t[8] : t[4], top ? 1 : -1, 1e-12);
                // The component's x axis points along the PCB rotation in both orientations, on both sides:
                // on the bottom the turn by 180 minus the rotation and the flip make it so.
                const double a = rotation * kPi / 180;
                // At 30 degrees the x axis points to (0.866, 0.5) on the board, so t[0] is 0.866
                // in both orientations.
                EXPECT_NEAR(t[0], std::cos(a), 1e-12);
                // The sine part lies along PCB y, which is +Y in the front orientation and -Z in
                // the other, hence the other index and the changed sign.
                EXPECT_NEAR(front ? t[1] : -t[2], std::sin(a), 1e-12);
                // An unturned part on the top side is not rotated in either orientation, so the
                // matrix is the identity; k % 4 == 0 picks the diagonal entries 0, 4 and 8.
                if (top && rotation == 0) {
                    for (int k = 0; k < 9; ++k)
                        EXPECT_NEAR(t[k], k % 4 == 0 ? 1 : 0, 1e-15) << k;
                }

                // The component is inserted at the origin, so the position read back below can
                // come from the transform alone.
                auto component = asAssembly->AddComponent4(file, "", 0, 0, 0);
                ASSERT_TRUE(component);
                ASSERT_TRUE(component->SetTransform2(app->GetMathUtility()->CreateTransform(t)));
                // The rotation starts at -1 and the side at the opposite of the right answer, so
                // an output that the function leaves untouched fails the checks.
                double rx = 0, ry = 0, vertical = 0, readRotation = -1, height = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                bool readTop = !top;
                GetComponentPlacementData(component, front, rx, kBoard, ry, vertical, readRotation, height, x1, y1, x2,
                                          y2, readTop);
                EXPECT_NEAR(rx, x, 1e-15);
                EXPECT_NEAR(ry, y, 1e-15);
                EXPECT_EQ(readTop, top);
                // The angle has been through sine and cosine and back, so its tolerance is wider
                // than that of the coordinates. This reading returns the PCB rotation itself, on
                // the bottom side too.
                EXPECT_NEAR(readRotation, rotation, 1e-9);

                double lx = 0, ly = 0, ln = 0, yh = 0, yl = 0, xh = 0, xl = 0, lh = 0;
                std::string rotationText, layer;
                GetComponentLocation(component, front, lx, rotationText, layer, yh, yl, xh, xl, lh, ln, ly, kBoard);
                EXPECT_NEAR(lx, x, 1e-15);
                EXPECT_NEAR(ly, y, 1e-15);
                EXPECT_EQ(layer, top ? "TOP" : "BOTTOM");
                // GetComponentLocation, unlike the reading above, gives the rotation of a bottom
                // part mirrored: 30 becomes 330 and 210 becomes 150. Zero stays 0 and does not
                // turn into 360.
                const double mirrored = top || rotation == 0 ? rotation : 360 - rotation;
                EXPECT_NEAR(std::stod(rotationText), mirrored, 1e-9) << rotationText;
            }
        }
    }
    // The transform of a record of the PCB list, its z from the record.
    changeSettings(*w, [](TRunSettings& s) { s.FOrientationIsFront = true; });
    auto entry = record("U1", file, 0.02, 0.01, 90, false);
    entry->FZOffset = 0.001;
    // Both vectors must be exactly equal, since the call by index has to pass on the record's
    // side, position, rotation and FZOffset. The offset of 0.001 differs from the copper
    // thickness, so using the wrong one would show.
    std::vector<double> byIndex, direct;
    w->BuildPlacementTransformForIndex(0, byIndex);
    w->BuildPlacementTransform(false, direct, 0.02, 0.01, 0.001, 90);
    EXPECT_EQ(byIndex, direct);
    std::vector<double> point;
    TToSw::MakePointArray(point, 1, 2, 3);
    EXPECT_EQ(point, (std::vector<double>{1, 2, 3}));
}

// --- The sample board, both ways ---

class SampleAssemblyPlacement : public AssemblyPlacement {
protected:
    // The board and the project are put in place first, because the preparation and the part list
    // are built from them. The base class then empties the list, so it has to run before the list
    // is filled.
    void SetUp() override
    {
        client->PcbServer()->SetCurrentBoard(sample);
        client->Workspace()->SetFocusedProject(sim::ReadProjectFile(kSample / "Demo.PrjPcb"));
        AssemblyPlacement::SetUp();
        ASSERT_TRUE(w->PrepareFor3dExport(false));
        // Set again after the preparation, so that the placements work with the known value
        // whatever the preparation has left there.
        w->FCopperThickness = kCopper;
        w->fAutoPartsFolder = inFolder("Demo.AUTO_PARTS") + "/";
        w->CreatePartPlacementListFromPcbExt();
        // The later tests compare against 31 parts; a changed sample is caught here before it
        // confuses their results.
        ASSERT_EQ(w->FPartPlacementList->Count(), 31);
        // The sample has its own thickness in PCB units. It is converted and replaces the value
        // set by the base class, so that placing and reading back agree on where the bottom side
        // lies.
        thickness = w->fBoardThicknessInPcbUnits * kSwFactor;
        w->fMultiLayerObjectList->fBoardThickessForExtrusion = thickness;
        // Each part file the list names, as a block part with the configurations the list asks of it.
        std::map<std::string, Lines> configurations;
        for (const auto& entry : *w->FPartPlacementList) {
            // Looking the file up also creates its entry, so a part with no special configuration
            // is still saved below. A file used by several records is saved once, with the
            // configurations of them all together.
            Lines& wanted = configurations[entry->FActualPart];
            // "Default" in any case and the empty name are left out because they ask for no extra
            // configuration, and a name already collected is not added twice.
            if (!rtl::SameText(entry->FPartConfig, "Default") && !entry->FPartConfig.empty() &&
                std::find(wanted.begin(), wanted.end(), entry->FPartConfig) == wanted.end())
                wanted.push_back(entry->FPartConfig);
        }
        for (const auto& [file, wanted] : configurations)
            savedPart(file, false, wanted);
        changeSettings(*w, [](TRunSettings& s) {
            s.FFixParts = true;
            s.FUsePartConfigs = true;
            s.FPartSelectionIndex = 0;
        });
        // Messages from the preparation would otherwise be mixed with those of the placement under
        // test.
        clearReports();
    }
    // What a component carries, for comparing two assemblies.
    struct Placed {
        std::string Name;
        std::vector<double> Transform;
        std::map<std::string, std::string> Attribute;
        bool Fixed = false;
        std::string Configuration;
    };
    // Places the list, saves, closes and opens the assembly again, so the result shows what the
    // file keeps and not just what was in memory. The reopened document is handed back for further
    // reading. If it does not open, the map is empty and the caller's size check fails.
    std::map<std::string, Placed> placeSaveAndReopen(bool bulk, TFeatureTreeDisplay display, const std::string& name,
                                                     std::shared_ptr<IModelDoc2>& reopened)
    {
        changeSettings(*w, [&](TRunSettings& s) {
            s.FUseBulkPlacement = bulk;
            s.FFeatureTreeDisplay = display;
        });
        auto assembly = newAssembly(name);
        w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
        EXPECT_TRUE(w->SwSaveAs(assembly, inFolder(name)));
        // The assembly has to be closed here; otherwise the open that follows could return the
        // document still in memory.
        app->CloseDoc(inFolder(name));
        reopened = w->SwOpen(inFolder(name), swDocASSEMBLY);
        std::map<std::string, Placed> placed;
        if (!reopened)
            return placed;
        for (const auto& [des, component] : byDesignator(reopened)) {
            Placed p{component->Name2(), component->Transform2()->ArrayData(), {}, component->Fixed(),
                     component->ReferencedConfiguration()};
            auto attribute = component->FindAttribute(w->FAttDef, 0);
            // An absent parameter is recorded as "(none)", so a value that one method writes and
            // the other leaves out appears as a difference.
            for (const char* parameter : {"SwElementName", "SwDesignator", "SwFootprint", "SwPackageName",
                                          "SwPartNumber", "SwComponentType"}) {
                auto value = attribute ? attribute->GetParameter(parameter) : nullptr;
                p.Attribute[parameter] = value ? value->GetStringValue() : "(none)";
            }
            placed[des] = p;
        }
        return placed;
    }

    // The member is initialised while the fixture is constructed, so the board is already parsed
    // when SetUp hands it to the server.
    std::shared_ptr<sim::SimBoard> sample =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
    double thickness = 0;
};

TEST_F(SampleAssemblyPlacement, OneByOneAndBulkGiveTheSameAssemblyForEveryNaming)
{
    // The run number goes into the file names, One0 and Bulk0 up to One2 and Bulk2, so no run
    // overwrites the assembly of another.
    int run = 0;
    for (TFeatureTreeDisplay display : {ftDes, ftFootprint, ftPart}) {
        SCOPED_TRACE(display);
        std::shared_ptr<IModelDoc2> oneByOneDoc, bulkDoc;
        clearReports();
        // One-by-one placement comes first in a run. In the first run this allows the check that
        // it leaves the SolidWorks list empty; in later runs that list still holds the records of
        // the previous bulk placement.
        const auto oneByOne = placeSaveAndReopen(false, display, "One" + std::to_string(run) + ".sldasm", oneByOneDoc);
        EXPECT_EQ(errors(), Lines{});
        EXPECT_TRUE(holds(*w->FStatusReportList, "Parts sorted by Designator"));
        EXPECT_FALSE(holds(*w->FStatusReportList, "Using Fast Part Placement"));
        // One-by-one placement leaves the SolidWorks placement list as it was (empty before any bulk run).
        if (run == 0) {
            EXPECT_EQ(w->fSwPartPlacementList->Count(), 0);
        }
        // Cleared between the two methods so that the status lines examined further down come from
        // the bulk placement alone.
        clearReports();
        const auto bulk = placeSaveAndReopen(true, display, "Bulk" + std::to_string(run) + ".sldasm", bulkDoc);
        EXPECT_EQ(errors(), Lines{});
        ++run;

        // The maps are keyed by designator, so 31 entries also mean that no two components carry
        // the same one.
        ASSERT_EQ(oneByOne.size(), 31u);
        ASSERT_EQ(bulk.size(), 31u);
        for (const auto& [des, one] : oneByOne) {
            SCOPED_TRACE(des);
            ASSERT_EQ(bulk.count(des), 1u);
            const Placed& other = bulk.at(des);
            EXPECT_EQ(one.Name, other.Name);
            ASSERT_EQ(one.Transform.size(), other.Transform.size());
            for (std::size_t k = 0; k < one.Transform.size(); ++k)
                EXPECT_NEAR(one.Transform[k], other.Transform[k], 1e-12) << k;
            EXPECT_EQ(one.Attribute, other.Attribute);
            EXPECT_TRUE(one.Fixed);
            EXPECT_TRUE(other.Fixed);
            EXPECT_EQ(one.Configuration, other.Configuration);

            const auto entry = w->FPartPlacementList->GetPartObject(w->FPartPlacementList->GetIndexOfDes(des));
            const std::string base = fs::path(entry->FActualPart).stem().string();
            // The expected start depends on the naming. Designators are unique, so their instance
            // number is fixed at 1; footprints and part files can be shared, so their number is
            // left open and just the stem is compared.
            const std::string expectedStart = display == ftDes         ? des + "-1"
                                              : display == ftFootprint ? SanitizePartName(entry->fFootprint) + "-"
                                                                       : base + "-";
            EXPECT_EQ(one.Name.rfind(expectedStart, 0), 0u) << one.Name;
            // The package name and the component kind, not the footprint and the unique id.
            EXPECT_EQ(one.Attribute.at("SwPackageName"), entry->FPackageName);
            EXPECT_EQ(one.Attribute.at("SwComponentType"), entry->IsElectricalAsString());
            EXPECT_EQ(one.Attribute.at("SwElementName"), "PcbPart");
        }
        // A name written out in full, which does not depend on the expectation computed above.
        if (display == ftDes) {
            EXPECT_EQ(oneByOne.at("U4").Name, "U4-1");
        }

        const Lines lines = statuses();
        // The order matters: the list is sorted before the bulk placement begins, so the two
        // messages must stand directly after one another.
        const auto sorted = std::find(lines.begin(), lines.end(), "Parts sorted by Designator");
        ASSERT_NE(sorted, lines.end());
        EXPECT_EQ(std::next(sorted) != lines.end() ? *std::next(sorted) : "", "Using Fast Part Placement");
        // Each bulk pass reports its time under its caption. The space after the caption ends the
        // compared text before the duration, which varies.
        for (const char* caption : {"Placement Set up", "Part Placement", "Adding Attributes",
                                    "Updating Feature Tree Names", "Fixing Parts", "Adding Configurations"})
            EXPECT_TRUE(startsWithAny(lines, std::string("Time for : ") + caption + " ")) << caption;
        // The SolidWorks list runs in the sorted PCB list's order, each record with its component.
        ASSERT_EQ(w->fSwPartPlacementList->Count(), 31);
        for (int i = 0; i < 31; ++i) {
            EXPECT_EQ(w->fSwPartPlacementList->SwRecord(i)->Des(), w->FPartPlacementList->GetPartObject(i)->Des());
            EXPECT_TRUE(w->fSwPartPlacementList->SwRecord(i)->fSwComp);
        }
        // The sort treats the digits as a number: R2 comes before R10, where a plain text
        // comparison would put R10 first.
        EXPECT_LT(w->FPartPlacementList->GetIndexOfDes("R2"), w->FPartPlacementList->GetIndexOfDes("R10"));

        // Read back from the reopened assembly, every part is electrical with its package.
        TSwPartPlacementObjectList readBack;
        LoadPlaceListFromPartAttributes(bulkDoc, w->FAttDef, true, thickness, readBack);
        ASSERT_EQ(readBack.Count(), 31);
        for (const auto& entry : readBack) {
            // The matching record is looked up by designator, so the check does not depend on the
            // order in which the assembly lists its components.
            const auto pcb = w->FPartPlacementList->GetPartObject(w->FPartPlacementList->GetIndexOfDes(entry->Des()));
            EXPECT_EQ(entry->FIsElectrical, pcb->FIsElectrical) << entry->Des();
            EXPECT_EQ(entry->FPackageName, pcb->FPackageName) << entry->Des();
        }
    }
    // Each of the six placements was closed by the assembly's call.
    const auto& calls = app->Runtime().Calls();
    // Three namings times two methods make six placements. Only the start of the call is compared,
    // because the assembly title after it differs.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("EndPlacement(true) ", 0) == 0; }),
              6);
}

TEST_F(SampleAssemblyPlacement, ShowModelShowsBottomComponentsAsBottomWithTheirPcbRotation)
{
    std::shared_ptr<IModelDoc2> reopened;
    placeSaveAndReopen(true, ftDes, "Shown.sldasm", reopened);
    ASSERT_TRUE(reopened);
    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(reopened), listing);
    const std::string text = listing.str();
    int bottom = 0;
    for (const auto& entry : *w->FPartPlacementList) {
        SCOPED_TRACE(entry->Des());
        // The line break and the indent tie the name to the start of a line, so the text cannot
        // match in the middle of a longer name.
        const std::string start = "\n  " + entry->Des() + "-1: ";
        const auto at = text.find(start);
        ASSERT_NE(at, std::string::npos);
        // Cuts out one line without its line breaks. With the leading break at 10 and the next at
        // 50, it takes 39 characters from position 11.
        const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        // A stream writes 90 as "90", whereas std::to_string would give "90.000000" and not match
        // the listing.
        std::ostringstream rotation;
        rotation << entry->FRotation;
        EXPECT_NE(line.find(", rotation " + rotation.str() + (entry->FTop ? ", top" : ", bottom") + ", fixed"),
                  std::string::npos)
            << line;
        bottom += entry->FTop ? 0 : 1;
    }
    // Confirms that the sample really has bottom parts, so the "bottom" wording above has been
    // tested.
    EXPECT_EQ(bottom, 12);
}

// --- Edge cases of either method ---

TEST_F(AssemblyPlacement, APartFileSharedByTwoRecordsIsOpenedOnceAndClosedAfterItsFirstComponent)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    record("R1", file, 0.01, 0.01);
    record("R2", file, 0.02, 0.01);
    auto assembly = newAssembly();
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    EXPECT_EQ(errors(), Lines{});
    const auto placed = byDesignator(assembly);
    ASSERT_EQ(placed.size(), 2u);
    // Both components share one model, and it stays usable through them after its document has
    // been closed.
    EXPECT_EQ(placed.at("R1")->Model(), placed.at("R2")->Model());
    EXPECT_FALSE(app->IsOpen(*placed.at("R1")->Model()));
    // Part documents opened later are shown again.
    EXPECT_TRUE(shownWhenOpened(file));
    // The tree display is switched off during a placement for speed and must be on again
    // afterwards, or the user would see a dead feature tree.
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());
    EXPECT_TRUE(called("EndPlacement(true) " + assembly->GetTitle()));
}

// The missing part stands between two good ones, so the test shows that work goes on after the
// failure and not just up to it.
TEST_F(AssemblyPlacement, AMissingPartFileIsReportedAndTheOthersArePlacedBothWays)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    const std::string missing = (folder.Path() / "Gone.SLDPRT").string();
    record("R1", file, 0.01, 0.01);
    record("R2", missing, 0.02, 0.01);
    record("R3", file, 0.03, 0.01);
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk);
        clearReports();
        changeSettings(*w, [&](TRunSettings& s) { s.FUseBulkPlacement = bulk; });
        auto assembly = newAssembly(bulk ? "Bulk.sldasm" : "One.sldasm");
        w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
        const auto placed = byDesignator(assembly);
        EXPECT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed.count("R1") + placed.count("R3"), 2u);
        // The attribute holds the package and the kind; read back, the part is electrical.
        TSwPartPlacementObjectList readBack;
        LoadPlaceListFromPartAttributes(assembly, w->FAttDef, true, kBoard, readBack);
        ASSERT_EQ(readBack.Count(), 2);
        const auto r1 = readBack.SwRecord(readBack.GetIndexOfDes("R1"));
        EXPECT_EQ(r1->FPackageName, "PKG-R1");
        EXPECT_EQ(r1->fFootprint, "SOT 23/5");
        // The part number of the PCB record comes back as the comment of the record that was read.
        EXPECT_EQ(r1->FComment, "PN-R1");
        EXPECT_TRUE(r1->FIsElectrical);
        EXPECT_EQ(r1->FAttributeName, "R1_Attribute");
        const Lines lines = errors();
        if (bulk) {
            // The bulk method checks that the file exists before it uses it and then reports the
            // component that was not placed, so the missing part gives two lines and no open
            // error.
            EXPECT_EQ(lines, (Lines{"Part does not exist : " + missing, "Failed to place part : " + missing}));
        } else {
            // The open of the missing file fails first, as any open does.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].rfind("Sw Open Error: ", 0), 0u) << lines[0];
            EXPECT_EQ(lines[1], "Failed to place Part " + missing + " : file does not exist");
        }
    }
}

// A refusal is a result the worker reports; a raised error passes through to the caller. Both have
// to leave the assembly in a usable state.
TEST_F(AssemblyPlacement, ARefusedBulkCallReportsEveryRecordAndARaisingOneLeavesTheTreeOn)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    record("R1", file, 0.01, 0.01);
    record("R2", file, 0.02, 0.01);
    changeSettings(*w, [](TRunSettings& s) { s.FUseBulkPlacement = true; });
    swFaults(*app).Set("IAssemblyDoc.AddComponents3", sim::SwFault::Refuse);
    auto assembly = newAssembly();
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    // The two records share a file, yet the failure is reported once per record, which gives the
    // same line twice.
    EXPECT_EQ(errors(), (Lines{"Failed to place part : " + file, "Failed to place part : " + file}));
    EXPECT_TRUE(sim::SimDocOf(assembly)->Components().empty());

    swFaults(*app).Set("IAssemblyDoc.AddComponents3", sim::SwFault::Raise);
    // The exception leaves the placement early, so the tree display and the display lock must be
    // restored on that path as well.
    EXPECT_THROW(w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList), std::exception);
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());
    EXPECT_FALSE(assembly->DisplayLocked());
}

TEST_F(AssemblyPlacement, AComponentThatRaisesIsReportedWithDesignatorAndFileAndTheNextIsPlaced)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    record("R1", file, 0.01, 0.01);
    record("R2", file, 0.02, 0.01);
    record("R3", file, 0.03, 0.01);
    // The fault is tied to the name R2, so naming fails for that one component and succeeds for
    // the others.
    swFaults(*app).Set("IComponent2.SetName2:R2", sim::SwFault::Raise);
    auto assembly = newAssembly();
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("Exception placing part R2 [R0603.SLDPRT] | ", 0), 0u) << errors()[0];
    // R2 raised while being named, when it had already been inserted. The test therefore looks at
    // R3 and does not fix the number of components.
    const auto placed = byDesignator(assembly);
    ASSERT_EQ(placed.count("R3"), 1u);
    EXPECT_EQ(placed.at("R3")->Name2(), "R3-1");
    EXPECT_NEAR(placed.at("R3")->Transform()[9], 0.03, 1e-15);
}

TEST_F(AssemblyPlacement, DefaultInAnyCaseIsNotAppliedByTheConfigurationPass)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT", false, {"Tall"});
    record("R1", file, 0.01, 0.01)->FPartConfig = "dEfAuLt";
    record("R2", file, 0.02, 0.01)->FPartConfig = "Tall";
    record("R3", file, 0.03, 0.01)->FPartConfig = "DEFAULT";
    changeSettings(*w, [](TRunSettings& s) {
        s.FUseBulkPlacement = true;
        s.FUsePartConfigs = true;
        s.FPartSelectionIndex = 5;
    });
    // A "Default" of any case handed to the component would raise.
    swFaults(*app).Set("IComponent2.SetReferencedConfiguration:dEfAuLt", sim::SwFault::Raise);
    swFaults(*app).Set("IComponent2.SetReferencedConfiguration:DEFAULT", sim::SwFault::Raise);
    auto assembly = newAssembly();
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    EXPECT_EQ(errors(), Lines{});
    const auto placed = byDesignator(assembly);
    EXPECT_EQ(placed.at("R2")->ReferencedConfiguration(), "Tall");
    EXPECT_EQ(placed.at("R1")->ReferencedConfiguration(), "Default");
    EXPECT_EQ(placed.at("R3")->ReferencedConfiguration(), "Default");
    // The pass did run, so R1 and R3 kept "Default" because it passed over them and not because it
    // was left out.
    EXPECT_TRUE(startsWithAny(statuses(), "Time for : Adding Configurations "));
}

// The request stays set once it is made. Each later pass therefore handles its first record, sees
// the request and ends, so R1 is named and fixed while R2 is neither.
TEST_F(AssemblyPlacement, AStopEndsEachRemainingBulkPassAfterItsRecordAndSkipsTheClosingCall)
{
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    record("R1", file, 0.01, 0.01);
    record("R2", file, 0.02, 0.01);
    record("R3", file, 0.03, 0.01);
    changeSettings(*w, [](TRunSettings& s) {
        s.FUseBulkPlacement = true;
        s.FFixParts = true;
    });
    w->FAllowStop = true;
    // Pass 0 looks three times; the stop comes with the first record of pass 1.
    ScopedMessagePump pump{std::make_shared<StopAtCall>(*w, 4)};
    auto assembly = newAssembly();
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    const auto placed = byDesignator(assembly);
    ASSERT_EQ(placed.size(), 3u);  // every component has its attribute
    EXPECT_EQ(placed.at("R1")->Name2(), "R1-1");
    // The naming pass ended after R1, so R2 keeps the name it got on insertion: the stem of its
    // file and instance number 2.
    EXPECT_EQ(placed.at("R2")->Name2(), "R0603-2");
    EXPECT_TRUE(placed.at("R1")->Fixed());
    EXPECT_FALSE(placed.at("R2")->Fixed());
    // A pass cut short still reports its time.
    EXPECT_TRUE(startsWithAny(statuses(), "Time for : Updating Feature Tree Names "));
    EXPECT_TRUE(startsWithAny(statuses(), "Time for : Fixing Parts "));
    EXPECT_FALSE(called("EndPlacement(true) " + assembly->GetTitle()));
}

TEST_F(AssemblyPlacement, AStopInOneByOnePlacementSkipsTheAlignmentButShowsPartDocumentsAgain)
{
    const std::string ecadFile = savedPart(folder.Path() / "Ecad.SLDPRT", true);
    const std::string file = savedPart(folder.Path() / "R0603.SLDPRT");
    // This part is not in the placement list. Opening it afterwards tests the visibility setting
    // of the application and not the state of a document that the placement had used.
    const std::string other = savedPart(folder.Path() / "Other.SLDPRT");
    record("R1", file, 0.01, 0.01);
    record("R2", file, 0.02, 0.01);
    // A SolidWorks record of an earlier reading, whose part would be aligned.
    auto assembly = newAssembly();
    auto aligned = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(ecadFile, "", 0, 0, 0);
    // The designator matches the PCB record R1 at (0.01, 0.01), while the component sits at the
    // origin. If the alignment ran, the component would move, so an unchanged transform proves
    // that it was skipped.
    auto earlier = std::make_shared<TSwPartPlacementObject>("R1", "", "", 0, 0, 0, true);
    earlier->fSwComp = aligned;
    w->fSwPartPlacementList->Add(earlier);
    const std::vector<double> before = transformOf(aligned);

    w->FAllowStop = true;
    // The stop comes at the first look at the queue, after R1, so R2 is not placed.
    ScopedMessagePump pump{std::make_shared<StopAtCall>(*w, 1)};
    w->PlaceComponentsInAssembly(assembly, *w->FPartPlacementList);
    EXPECT_EQ(byDesignator(assembly).count("R2"), 0u);
    EXPECT_EQ(transformOf(aligned), before);
    EXPECT_TRUE(shownWhenOpened(other));
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());
    EXPECT_FALSE(called("EndPlacement(true) " + assembly->GetTitle()));
}

// --- Alignment by the part's "Ecad" system ---

TEST_F(AssemblyPlacement, AnEcadSystemMovesItsComponentOnlyByTheRecordOfItsDesignatorWithoutAWindow)
{
    const std::string ecadFile = savedPart(folder.Path() / "Ecad.SLDPRT", true);
    const std::string plainFile = savedPart(folder.Path() / "Plain.SLDPRT");
    // U1 is the first PCB record but the second SolidWorks record. Matching by index would give U1
    // the position of R1, so the test fails unless the records are matched by designator.
    record("U1", ecadFile, 0.01, 0.02, 30, true);
    record("R1", plainFile, 0.03, 0.04, 90, false);
    auto assembly = newAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    // The assembly's list in the other order, its components where the assembly had them.
    const std::vector<std::pair<std::string, std::string>> swOrder = {{"R1", plainFile}, {"U1", ecadFile}};
    for (const auto& [des, file] : swOrder) {
        // The SolidWorks records carry zero positions, so a correct result can come from the PCB
        // records alone.
        auto entry = std::make_shared<TSwPartPlacementObject>(des, "", "", 0, 0, 0, true);
        entry->fSwComp = asAssembly->AddComponent4(file, "", 0.005, 0.005, 0);
        w->fSwPartPlacementList->Add(entry);
    }
    const auto plainBefore = transformOf(w->fSwPartPlacementList->SwRecord(0)->fSwComp);

    // The responder records dialog requests in place of showing them, which lets the test prove
    // that the alignment opened none.
    auto responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    w->AlignPartsWithEcadCoordSys();
    EXPECT_TRUE(responder->Requests().empty());
    // R1 has a PCB record at another position, but its part has no "Ecad" system, so it must stay
    // exactly where it was.
    EXPECT_EQ(transformOf(w->fSwPartPlacementList->SwRecord(0)->fSwComp), plainBefore);
    std::vector<double> placement, expected;
    w->BuildPlacementTransform(true, placement, 0.01, 0.02, 0, 30);
    // The order of the factors matters, since the "Ecad" system both turns and shifts: the
    // placement comes first and the part's system second. Swapped, the product would put U1
    // elsewhere.
    MultiplyTransforms(app, placement, std::vector<double>(kEcad.begin(), kEcad.end()), expected);
    const auto moved = transformOf(w->fSwPartPlacementList->SwRecord(1)->fSwComp);
    ASSERT_EQ(moved.size(), expected.size());
    for (std::size_t k = 0; k < moved.size(); ++k)
        EXPECT_NEAR(moved[k], expected[k], 1e-15) << k;
}

}  // namespace
