// Placement list files: the CSV file, STEP files, part copies named by designator and part searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlacementTestSupport.h"
#include "rtl/FormatSettings.h"
#include "rtl/TextFile.h"
#include "support/TempFolder.h"

namespace {

using placement_test::AddRecords;
using placement_test::Designators;
using placement_test::Lines;
using placement_test::Record;

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" in the test texts as written on every platform. The temporary
// stream is closed at the end of the statement, so the file is complete when the function returns.
void writeFile(const fs::path& aPath, const std::string& aText)
{
    std::ofstream(aPath, std::ios::binary) << aText;
}

std::string readFile(const fs::path& aPath)
{
    return rtl::ReadTextFile(aPath).text;
}

TEST(PlacementListFiles, CsvRoundTrip)
{
    rtl::ScopedFormatSettings keep;
    // With a comma as decimal separator, 1.5 written by the local format would become "1,5" and
    // split into two CSV columns. The expected line below still has a dot, so the file must not
    // depend on this setting.
    rtl::FormatSettings().DecimalSeparator = ',';
    test_support::TempFolder folder;
    const std::string file = (folder.Path() / "place.csv").string();

    TIdfPartPlacementObjectList list;
    // The texts hold a comma, spaces and quote marks, and the numbers include negative ones and
    // 1e-7, which are the values most easily damaged by quoting or by formatting.
    AddRecords(list, {{"R1", "0603", "10k, 1%", 1.5, -2.25, -90, true},
                      {"R 2", "0 6 0 3", "a \"quoted\" value", 1e-7, 0, 359.5, false},
                      {"U1", "QFP", "", 0, 3, 0, true}});
    list[0]->FRotation = -90;
    list[0]->FActualPart = "/parts/res 0603.SLDPRT";
    list[0]->FHeight = 0.6;
    list[0]->FPartName = "res";
    list[0]->FPartConfig = "Default";
    list.SavePlaceListToCsvFile(file);
    const std::string saved = readFile(file);
    // Columns are designator, package, comment, part path, X, Y, rotation, height, top side, part
    // name and configuration. The path holds no comma and is quoted all the same, so a space is
    // enough to need quotes.
    EXPECT_EQ(saved.substr(0, saved.find('\r')),
              "R1,0603,\"10k, 1%\",\"/parts/res 0603.SLDPRT\",1.5,-2.25,-90,0.6,True,res,Default");

    TIdfPartPlacementObjectList read;
    ASSERT_TRUE(read.PopulateFromCsvFile(file));
    ASSERT_EQ(read.Count(), 3);
    // Comparing the written lines covers every column at once. An error made by the writer would
    // cancel out here, so some fields are also checked directly below.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read[i]->ObjectToCsvLine(), list[i]->ObjectToCsvLine()) << i;
    EXPECT_EQ(read[1]->FComment, "a \"quoted\" value");
    EXPECT_EQ(read[1]->FX, 1e-7);
    EXPECT_FALSE(read[1]->FTop);
    EXPECT_EQ(read[2]->FComment, "");
    EXPECT_EQ(read[0]->FRotation, -90);

    // Saving what was read must give the same file byte for byte, so repeated loading and saving
    // does not drift.
    read.SavePlaceListToCsvFile(file);
    EXPECT_EQ(readFile(file), saved);
}

// Reading is all or nothing: a bad line raises an error that names it, and the list keeps its old
// contents, even when the lines before it were good.
TEST(PlacementListFiles, CsvLinesThatCannotBeReadLeaveTheListAlone)
{
    test_support::TempFolder folder;
    const fs::path file = folder.Path() / "place.csv";
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"R1,0603,10k,,1,2,0,0,True\r\nR2,0603,1k,,1,2\r\n", "line 2"},
        {"R1,0603,10k,,1,2,0,0,True\r\nR2,0603,1k,,1,2,x,0,True\r\n", "line 2"},
        {"R1,0603,10k,,1;5,2,0,0,True\r\n", "line 1"},
        {"R1,0603,10k,,1,2,0,0,Maybe\r\n", "line 1"},
    };
    for (const auto& c : cases) {
        writeFile(file, c.text);
        TIdfPartPlacementObjectList list;
        AddRecords(list, {{"C1", "0402"}});
        try {
            list.PopulateFromCsvFile(file.string());
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.text;
        } catch (const rtl::EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // Still only C1: no record from the file was added and the old one was not removed.
        EXPECT_EQ(Designators(list), (std::vector<std::string>{"C1"}));
    }

    Record record("X1", "P", "", 0, 0, 0, true);
    // The record method reports missing fields as EListError, while the file reader above reports
    // its short line as EConvertError with the line number. The designator stays X1, so the failed
    // call did not store "A".
    EXPECT_THROW(record.ObjectFromCsvLine("A,B,C"), rtl::EListError);
    EXPECT_EQ(record.Des(), "X1");
    // The return value is the number of fields read: 9 without part name and configuration, 11
    // with both. The side may also be a number, 0 for bottom and -1 for top.
    EXPECT_EQ(record.ObjectFromCsvLine("A,B,C,D,1,2,3,4,0"), 9);
    EXPECT_FALSE(record.FTop);
    EXPECT_EQ(record.ObjectFromCsvLine("A,B,C,D,1,2,3,4,-1,N,Cfg"), 11);
    EXPECT_TRUE(record.FTop);
    EXPECT_EQ(record.FPartConfig, "Cfg");
}

TEST(PlacementListFiles, StepModelsPerPackageInTheGivenFolder)
{
    test_support::TempFolder folder;
    TIdfPartPlacementObjectList list;
    // U1 and U2 have the same package apart from letter case, and "/" and ".." would act as path
    // parts if they were used in a file name unchanged.
    AddRecords(list, {{"U1", "SO/8"}, {"U2", "so/8"}, {"U3", "QFN"}, {"U4", ".."}});
    // U3 is left out, so no QFN file may appear.
    for (int i : {0, 1, 3}) {
        list[i]->fStepModel->Add("MODEL " + list[i]->Des());
        list[i]->fHasStepModel = true;
    }
    list.SaveStepModelsToFiles(folder.Path().string(), "");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator returns entries in no specified order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    // Two files for three models: "SO/8" has its slash replaced, and ".." simply becomes the start
    // of the name "...stp", inside the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"...stp", "SO_8.stp"}));
    // U2's model would go to the same file, and the content shows that the first record's model is
    // the one kept.
    EXPECT_EQ(readFile(folder.Path() / "SO_8.stp"), "MODEL U1\r\n");
    list.SaveStepModelsToFiles(folder.Path().string(), ".step");
    EXPECT_TRUE(fs::exists(folder.Path() / "SO_8.step"));
}

TEST(PlacementListFiles, StepDataWithTheModelFromAFile)
{
    test_support::TempFolder folder;
    const fs::path model = folder.Path() / "SO8.step";
    writeFile(model, "ISO-10303-21;\r\nEND-ISO-10303-21;\r\n");
    Record record("U1", "SO8", "", 0, 0, 0, true);
    // A missing model file makes the call return false, but the offset and the source from the
    // data line are still stored.
    EXPECT_FALSE(record.AddStepData("TOP,1,0,0,0,0,0,EWDRAW", (folder.Path() / "none.step").string()));
    EXPECT_EQ(record.FXOffset, 1);
    EXPECT_EQ(record.fStepModelSource, ssEWDRAW);
    // The second line replaces the values of the first. Its rotations and offsets are all 0, so
    // the flag for them is off, and the model holds the two lines of the file.
    EXPECT_TRUE(record.AddStepData("TOP,0,0,0,0,0,0,ALTIUM", model.string()));
    EXPECT_EQ(record.fStepModel->Count(), 2);
    EXPECT_FALSE(record.fHasRotationsOrOffsets);
}

TEST(PlacementListFiles, PartCopiesNamedByDesignatorStayInTheFolder)
{
    test_support::TempFolder folder;
    const fs::path parts = folder.Path() / "parts";
    const fs::path copies = folder.Path() / "copies";
    fs::create_directories(parts);
    fs::create_directories(copies);
    writeFile(parts / "res.SLDPRT", "res");
    writeFile(parts / "cap.SLDPRT", "cap");
    // Occupies the name that the copy for C1 would get.
    writeFile(copies / "C1.SLDPRT", "already there");

    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603"}, {"../R2", "0603"}, {"C1", "0402"}, {"U1", "QFP"}});
    list[0]->FActualPart = (parts / "res.SLDPRT").string();
    list[1]->FActualPart = (parts / "res.SLDPRT").string();
    list[2]->FActualPart = (parts / "cap.SLDPRT").string();
    // This file is never created, so U1 has nothing to copy.
    list[3]->FActualPart = (parts / "missing.SLDPRT").string();
    std::string log;
    // False because not every part could be copied; R1 and R2 are copied regardless.
    EXPECT_FALSE(list.CopyPartsAndReNameWithDes(copies.string(), log));
    EXPECT_EQ(list[0]->FActualPart, (copies / "R1.SLDPRT").string());
    // Each of the three characters in "../" becomes an underscore, so the copy stays in the target
    // folder.
    EXPECT_EQ(list[1]->FActualPart, (copies / "___R2.SLDPRT").string());
    // The name was taken, so C1 keeps its original path, the existing file is not overwritten and
    // the log names it.
    EXPECT_EQ(list[2]->FActualPart, (parts / "cap.SLDPRT").string());
    EXPECT_EQ(readFile(copies / "C1.SLDPRT"), "already there");
    EXPECT_NE(log.find("C1.SLDPRT"), std::string::npos);
    // The place where "../R2" would have landed if it had been joined to the folder as it stands.
    EXPECT_FALSE(fs::exists(folder.Path() / "R2.SLDPRT"));

    rtl::TStringList removed;
    // Works with the paths left by the copying above. U1 goes because its file does not exist, C1
    // stays because its original does. The removed entries are listed by path, not by designator.
    EXPECT_TRUE(list.RemoveObjectsWithNoActualPart(removed));
    EXPECT_EQ(Lines(removed), (std::vector<std::string>{(parts / "missing.SLDPRT").string()}));
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"R1", "../R2", "C1"}));
}

TEST(PlacementListFiles, PartSearches)
{
    test_support::TempFolder folder;
    const fs::path lib = folder.Path() / "lib";
    fs::create_directories(lib / "sub");
    writeFile(lib / "sub" / "res.SLDPRT", "");
    writeFile(lib / "conn.SLDASM", "");
    rtl::TStringList folders;
    folders.Add(lib.string());

    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603"}, {"J1", "CONN"}, {"U1", "QFP"}});
    list[0]->FPartName = "res";
    list[1]->FPartName = "conn";
    list[2]->FPartName = "res";
    list[2]->FPartFolder = (lib / "sub").string();
    list[2]->FPartExt = ".SLDPRT";
    std::string dir;
    std::string ext;
    // The part lies in lib/sub while only lib is listed. The first search does not find it; the
    // second differs only in the last switch, which extends the search to subfolders. The folder
    // found is returned with a trailing separator.
    EXPECT_FALSE(list.PartExistsCheck(0, folders, ".SLDPRT", ".SLDASM", false, false, dir, ext));
    EXPECT_TRUE(list.PartExistsCheck(0, folders, ".SLDPRT", ".SLDASM", false, true, dir, ext));
    EXPECT_EQ(fs::path(dir), lib / "sub" / "");
    EXPECT_EQ(ext, ".SLDPRT");
    // With the fifth argument set, the record's own folder and extension are used: neither ".X"
    // nor ".Y" exists, and ".SLDPRT" comes back.
    EXPECT_TRUE(list.PartExistsCheck(2, folders, ".X", ".Y", true, false, dir, ext));
    EXPECT_EQ(ext, ".SLDPRT");

    // The conn file exists only as an assembly, so the second extension is the one found and
    // returned.
    EXPECT_TRUE(list.PartExistsCheckAlt(1, folders, ".SLDPRT", ".SLDASM", false, dir, ext));
    EXPECT_EQ(ext, ".SLDASM");
    // Same record, but now its own folder is asked for. None was set for it, so the search fails
    // even though the file is in the listed folder.
    EXPECT_FALSE(list.PartExistsCheckAlt(1, folders, ".SLDPRT", ".SLDASM", true, dir, ext));
    EXPECT_TRUE(list.PartExistsCheckAlt(2, folders, ".X", ".Y", true, dir, ext));
}

}  // namespace
