/*
 * Converts small STEP models into parts through TStepUtils and checks the resulting geometry, file
 * names, leftover files and log lines against a simulated SolidWorks and a simulated Linux. The
 * fixture points XDG_DATA_HOME at a folder of its own, so the temporary STEP folder lands inside
 * the test's folder. A conversion test calls Prepare first, which derives the paths from the
 * package name and writes the STEP file, then hands those paths to the conversion. Errors gather
 * in utils.fErrorLog until cleared, so a test with several failures empties it between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SwDocumentFixture.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwResultTexts.h"
#include "solidworks/SwStepUtils.h"
#include "stack_and_placement/PlacementRecord.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModels = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Models";
constexpr const char* kAppId = "Vantrel_Test";

// Pools the faces of all bodies before measuring, so a part with several bodies gives one
// enclosing box. The six values are the minimum x, y, z and then the maximum x, y, z, in metres.
std::vector<double> bodyBox(const std::shared_ptr<IModelDoc2>& model)
{
    std::vector<std::shared_ptr<sim::SimFace>> faces;
    for (const auto& body : sim::SimDocOf(model)->Bodies())
        faces.insert(faces.end(), body->Faces().begin(), body->Faces().end());
    return sim::CapBox(faces);
}

void expectBox(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    // A size mismatch leaves only this helper, which keeps the loop from indexing past the end of
    // actual; the calling test runs on with the failure recorded.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// The application-data folder in the test's folder, through the Linux rules.
class SwStepUtilsTest : public SwDocumentFixture {
protected:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive a change to the environment.
    void SetUp() override
    {
        const char* before = std::getenv("XDG_DATA_HOME");
        hadDataHome = before != nullptr;
        savedDataHome = before ? before : "";
        fs::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        utils.fSldWorks = app;
        fs::create_directories(partFolder);
    }
    // hadDataHome separates a variable that was unset from one that was set but empty, so each is
    // put back as it was.
    void TearDown() override
    {
        if (hadDataHome)
            setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // The trailing slash matters: the tests append file names directly and compare whole strings
    // with the utility's results.
    std::string TempFolder() const { return (dataHome / kAppId).string() + "/"; }
    // The record's STEP file, written from the sample's model (or the text given).
    void Prepare(const std::string& package, const std::string& model = "SOIC8.step", const std::string& text = "")
    {
        // The package name must be set before the file names are asked for, since they are built
        // from it. The same call also fills record.FActualPart. A non-empty text wins over the
        // model, whose file is then not read.
        record.FPackageName = package;
        utils.GetStepModelConversionFilenames(record, partFolder.string(), kAppId, stepFile, assemblyName);
        test_support::WriteBytes(stepFile, text.empty() ? test_support::ReadBytes(kModels / model) : text);
    }
    std::vector<std::string> Errors() const { return LinesOf(*utils.fErrorLog); }

    // Initialisation follows declaration order: folder comes from the base class and is ready
    // here, and os must stay above osScope, which takes it.
    fs::path dataHome = folder.Path() / "data";
    fs::path partFolder = folder.Path() / "parts";
    bool hadDataHome = false;
    std::string savedDataHome;
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    TStepUtils utils;
    TIdfPartPlacementObject record;
    std::string stepFile;
    std::string assemblyName;
};

TEST_F(SwStepUtilsTest, SampleModelBecomesAPartAndTheScratchFilesGo)
{
    Prepare("SOIC8");
    EXPECT_EQ(stepFile, TempFolder() + "SOIC8.step");
    EXPECT_EQ(assemblyName, TempFolder() + "SOIC8.sldasm");
    EXPECT_EQ(record.FActualPart, (partFolder / "SOIC8.sldprt").string());

    auto part = utils.SaveStepFileAsSwPart(stepFile, assemblyName, record.FActualPart);
    ASSERT_TRUE(part) << testing::PrintToString(Errors());
    EXPECT_EQ(part->GetPathName(), record.FActualPart);
    EXPECT_EQ(sim::SimDocOf(part)->Bodies().size(), 1u);
    // The sample block measures 4.9 by 3.9 by 1.6 mm and starts 0.15 mm above z = 0, so a unit
    // slip in the import would show as a factor of 1000.
    expectBox(bodyBox(part), {-0.00245, -0.00195, 0.00015, 0.00245, 0.00195, 0.00175}, 1e-12);
    EXPECT_FALSE(fs::exists(stepFile));
    EXPECT_FALSE(fs::exists(assemblyName));
    EXPECT_FALSE(fs::exists(TempFolder() + "SOIC8.sldprt"));  // the first component's file
    EXPECT_EQ(app->GetUserPreferenceIntegerValue(75), 214);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(utils.fStatusLog->Count(), 0);
    EXPECT_TRUE(Boxes().empty());

    // The caller's lists get the logs that hold lines.
    utils.fErrorLog->Add("a line");
    rtl::TStringList errors;
    rtl::TStringList status;
    utils.CopyLogsTo(errors, status);
    EXPECT_EQ(LinesOf(errors), std::vector<std::string>{"a line"});
    EXPECT_EQ(status.Count(), 0);
}

TEST_F(SwStepUtilsTest, AlignedPartHasTheFootprintsOriginAndAxes)
{
    Prepare("SOIC8");
    record.FXRot = 90;
    record.FZRot = 30;
    record.FXOffset = 0.0005;
    record.FZOffset = 0.001;
    auto part = utils.CreatePartAlignedWithEcadPart(stepFile, record.FActualPart, record);
    ASSERT_TRUE(part) << testing::PrintToString(Errors());
    EXPECT_EQ(part->GetPathName(), record.FActualPart);

    // The block's corners carried as the placed component carries them.
    std::vector<double> transform;
    // The angles go in with the opposite sign to the record's, 90 and 30 becoming -90 and -30,
    // while the offsets keep theirs.
    BuildTransformFromRotationsAndOffsets(transform, 0.0005, 0, 0.001, -90, 0, -30);
    const double block[6] = {-0.00245, -0.00195, 0.00015, 0.00245, 0.00195, 0.00175};
    std::vector<double> expected;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick minimum or maximum per axis. Corner 5, binary 101, takes
        // maximum x, minimum y and maximum z: (0.00245, -0.00195, 0.00175).
        const double p[3] = {block[(corner & 1) ? 3 : 0], block[(corner & 2) ? 4 : 1], block[(corner & 4) ? 5 : 2]};
        for (int axis = 0; axis < 3; ++axis) {
            // The point is a row vector: entries 0 to 8 hold the rotation, with each output axis
            // reading every third entry, and 9 to 11 hold the translation.
            const double value =
                p[0] * transform[axis] + p[1] * transform[3 + axis] + p[2] * transform[6 + axis] + transform[9 + axis];
            // The first corner seeds both ends of the range; starting from zeros would wrongly
            // stretch the box to the origin.
            if (corner == 0) {
                expected.resize(6);
                expected[axis] = expected[axis + 3] = value;
            }
            expected[axis] = std::min(expected[axis], value);
            expected[axis + 3] = std::max(expected[axis + 3], value);
        }
    }
    expectBox(bodyBox(part), expected, 1e-6);
    EXPECT_FALSE(fs::exists(TempFolder() + "tmpPart.sldprt"));
    EXPECT_FALSE(fs::exists(TempFolder() + "SOIC8_tmpAssy.sldasm"));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(SwStepUtilsTest, ModelWithoutAnyPartLeavesItsFiles)
{
    // The text has a product context but no product, so the import yields an assembly without
    // components. The failure comes after the assembly is saved, and both scratch files stay on
    // disk.
    Prepare("EMPTY", "", "ISO-10303-21;\nDATA;\n#1=PRODUCT_CONTEXT('',#2,'mechanical');\nENDSEC;\nEND-ISO-10303-21;\n");
    EXPECT_FALSE(utils.SaveStepFileAsSwPart(stepFile, assemblyName, record.FActualPart));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to find first part in Open Cascade Step assembly"});
    EXPECT_TRUE(fs::exists(stepFile));
    EXPECT_TRUE(fs::exists(assemblyName));
}

TEST_F(SwStepUtilsTest, ModelOfTwoProductsBecomesOnePart)
{
    const std::string two = test_support::ReadBytes(kModels / "SOIC8.step");
    // The 6 is the length of "DATA;" plus its newline. The header's own ENDSEC is followed by
    // DATA, so searching for ENDSEC with END on the next line finds the end of the data section.
    std::string text = test_support::ReadBytes(kModels / "TO220.step");
    // The second product's entities after the first's, renumbered out of the way.
    const std::string data = text.substr(text.find("DATA;\n") + 6, text.find("ENDSEC;\nEND") - text.find("DATA;\n") - 6);
    std::string shifted;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Putting 1000 after every # turns #12 into #100012, in definitions and references alike,
        // so links within the second product hold while its numbers move away from the first's.
        shifted += data[i];
        if (data[i] == '#')
            shifted += "1000";
    }
    Prepare("PAIR", "", two.substr(0, two.find("ENDSEC;\nEND")) + shifted + "ENDSEC;\nEND-ISO-10303-21;\n");
    auto part = utils.SaveStepFileAsSwPart(stepFile, assemblyName, record.FActualPart);
    ASSERT_TRUE(part) << testing::PrintToString(Errors());
    EXPECT_EQ(part->GetType(), swDocPART);
    // The SOIC8 block lies wholly within the TO220 extents, for instance 0.00245 against 0.005 in
    // x, so the joint box equals that of the TO220 alone.
    expectBox(bodyBox(part), {-0.005, -0.00225, 0, 0.005, 0.00225, 0.015}, 1e-12);
    EXPECT_FALSE(fs::exists(TempFolder() + "tmpPart.sldprt"));
    EXPECT_FALSE(fs::exists(TempFolder() + "PAIR_Asm.sldasm"));  // the first component, a sub-assembly
    EXPECT_FALSE(fs::exists(stepFile));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(SwStepUtilsTest, PackageNamesReachFileNamesSanitised)
{
    // Space, slash, colon and backslash each become one underscore, while dots stay. With no
    // separators left, "..\..\x" is a plain file name and cannot climb out of the folder.
    const struct {
        const char* Package;
        const char* Base;
    } cases[] = {{"SO 8/A:B", "SO_8_A_B"}, {"..\\..\\x", ".._.._x"}, {"a/b", "a_b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Package);
        Prepare(c.Package);
        EXPECT_EQ(stepFile, TempFolder() + c.Base + ".step");
        EXPECT_EQ(assemblyName, TempFolder() + c.Base + ".sldasm");
        // TempFolder ends in a slash, so its parent_path is the folder itself; equality means the
        // name added no directory level.
        EXPECT_EQ(fs::path(assemblyName).parent_path(), fs::path(TempFolder()).parent_path());
    }
}

TEST_F(SwStepUtilsTest, ConvertingAgainReplacesTheEarlierFiles)
{
    Prepare("PKG");
    auto first = utils.SaveStepFileAsSwPart(stepFile, assemblyName, record.FActualPart);
    ASSERT_TRUE(first);
    // Both conversions use package PKG and so save to the same part path; the first document is
    // closed before that file is replaced.
    app->CloseDoc(first->GetPathName());

    test_support::WriteBytes(stepFile, "left over");
    Prepare("PKG", "TO220.step");
    auto second = utils.SaveStepFileAsSwPart(stepFile, assemblyName, record.FActualPart);
    ASSERT_TRUE(second) << testing::PrintToString(Errors());
    // These are the TO220 extents, so the earlier SOIC8 geometry has not survived in the part.
    expectBox(bodyBox(second), {-0.005, -0.00225, 0, 0.005, 0.00225, 0.015}, 1e-12);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(SwStepUtilsTest, ActivePartSavedAsStepFile)
{
    // With no document active the result is an empty name, and that is not logged as an error.
    EXPECT_EQ(utils.SaveActivePartAsStepFile(app, ".step"), "");
    EXPECT_TRUE(Errors().empty());

    auto part = app->INewPart();
    Plate(part, test_support::FeatureNamed(part, "Front Plane"), 0.002);
    SaveAs(part, "Plate.SLDPRT");
    // The old content holds no product, so the reading below succeeds only if the export overwrote
    // it.
    test_support::WriteBytes(File("Plate.step"), "old");
    EXPECT_EQ(utils.SaveActivePartAsStepFile(app, ".step"), File("Plate.step"));
    const auto products = sim::ReadSwStepText(test_support::ReadBytes(File("Plate.step")), "x");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].Name, "Plate");
    std::vector<double> box(products[0].Box.begin(), products[0].Box.end());
    // The STEP text is in millimetres and the model in metres, hence the division before
    // comparing.
    for (double& value : box)
        value /= 1000;
    expectBox(box, bodyBox(part), 1e-12);
    // Exporting must not rename the open document: it keeps its own path and extension.
    EXPECT_EQ(part->GetPathName(), File("Plate.SLDPRT"));
}

TEST_F(SwStepUtilsTest, MissingDamagedAndUnsavableFiles)
{
    // A missing input gives a null part without a log line, unlike a damaged one, which is logged
    // with its path and the open error's text.
    EXPECT_FALSE(utils.SaveStepFileAsSwPart(File("Missing.step"), File("M.sldasm"), File("M.sldprt")));
    EXPECT_TRUE(Errors().empty());

    test_support::WriteBytes(File("Damaged.step"), "not step text");
    EXPECT_FALSE(utils.ImportStepFile(File("Damaged.step")));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Error opening Step file: " + File("Damaged.step") + " | Generic Error"});

    utils.fErrorLog->Clear();
    auto part = app->INewPart();
    // The forced result carries an error and the warning 32, so one failed save logs three lines:
    // the general problem, the error text and the warning text.
    app->ForceNextSaveResult(kSwSaveErrorReadOnly, 32);
    EXPECT_FALSE(utils.StepSaveAs(part, File("Locked.sldprt")));
    const std::string target = File("Locked.sldprt");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Problem saving " + target,
                                                  "Sw Save As Error : Read Only Save Error | " + target,
                                                  "Sw Save As Warning Return Edrwings Bad Selection | " + target}));
}

TEST(SwStepResultTexts, FiveSaveTextsDifferFromTheWorkers)
{
    // The value alone does not choose the text: 32 is a format problem as an error and a selection
    // problem as a warning. The first five rows differ between the two functions and the last two
    // agree. Spelling and the trailing space in the 128 row are compared exactly.
    const struct {
        long Value;
        bool IsError;
        const char* Step;
        const char* Worker;
    } cases[] = {
        {32, true, "File Save Format Not Available", "File Save - Format Not Available"},
        {64, true, "File Save With Rebuild Error", "File Save - With Rebuild Error"},
        {128, true, "FileSave As Do Not Overwrite ", "FileSave As - Do Not Overwrite "},
        {256, true, "File Save As Invalid File Extension", "File Save As - Invalid File Extension"},
        {32, false, "Edrwings Bad Selection", "Edrawings Bad Selection"},
        {2, true, "Read Only Save Error", "Read Only Save Error"},
        {512, true, "Unknown Error", "Unknown Error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TStepUtils::StepSaveErrorText(c.Value, c.IsError), c.Step);
        EXPECT_EQ(SwSaveResultText(c.Value, c.IsError, TSwSaveTextSpelling::Worker), c.Worker);
    }
    EXPECT_EQ(TStepUtils::StepOpenErrorText(65536), "File With Same Title Already Open");
    // An open error without a text gives an empty string, whereas the save texts fall back to
    // "Unknown Error".
    EXPECT_EQ(TStepUtils::StepOpenErrorText(3), "");
}

TEST_F(SwStepUtilsTest, TemporaryFolderIsMadeAndAFileInItsPlaceIsLogged)
{
    EXPECT_EQ(utils.GetTempStepModelFolder(kAppId), TempFolder());
    EXPECT_TRUE(fs::is_directory(TempFolder()));
    EXPECT_TRUE(Errors().empty());

    // A plain file under the folder's name makes creating the directory fail, which gives an empty
    // result and one log line.
    test_support::WriteBytes(dataHome / "Blocked", "a file");
    EXPECT_EQ(utils.GetTempStepModelFolder("Blocked"), "");
    const std::string blocked = (dataHome / "Blocked").string() + "/";
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to create temporary step file folder : " + blocked});
    utils.fErrorLog->Clear();
    record.FPackageName = "P";
    utils.GetStepModelConversionFilenames(record, partFolder.string(), "Blocked", stepFile, assemblyName);
    // The folder routine logs its own failure first and the file name routine then adds a second
    // line for the same path.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to create temporary step file folder : " + blocked,
                                                  "Failed to create temporary Step Part Folder : " + blocked}));

    // Without an application-data folder no name is given, rather than one in the current folder.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Both variables are emptied because an empty XDG_DATA_HOME alone falls back to a folder under
    // HOME. TearDown restores only XDG_DATA_HOME, so HOME is put back right after the call.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "", 1);
    utils.GetStepModelConversionFilenames(record, partFolder.string(), kAppId, stepFile, assemblyName);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(stepFile, "");
    EXPECT_EQ(assemblyName, "");
}

}  // namespace
