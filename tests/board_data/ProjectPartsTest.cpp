// Part files copied into the project for PDM support, and the operations of part naming that nothing
// calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "shell_services/HostDocuments.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;
using testsupport::PartNamingTest;

// Copying is tested across runs: a new engine made by Engine starts with its entries on the
// library file again, while the copies of an earlier run remain on disk.
class ProjectPartCopies : public PartNamingTest {
protected:
    // An engine with ten entries on the library's R0603 and one on a missing part file.
    std::unique_ptr<TCommonPcb3DFormAdV8> Engine(const std::string& assemblyFolder)
    {
        auto engine = NewEngine();
        // The folder is joined to file names without a separator, so callers must pass it with its
        // trailing slash.
        engine->FPcbAssemblyPath = assemblyFolder;
        // The base name of the assembly becomes the prefix of the copies: Board1 and R0603.sldprt
        // give Board1_R0603.sldprt.
        engine->FPcbAssemblyFileName = assemblyFolder + "Board1.sldasm";
        for (int i = 0; i < 10; ++i) {
            auto entry = std::make_shared<TPartPlacementObject>("R" + std::to_string(i + 1), "R0603", "", 0, 0, 0, true);
            entry->FActualPart = library;
            engine->FPartPlacementList->Add(entry);
        }
        missing = std::make_shared<TPartPlacementObject>("C1", "C0603", "", 0, 0, 0, true);
        // Only the folder is made, not the file, so this entry names a part that cannot be copied.
        missing->FActualPart = dir("Library") + "/C0603.sldprt";
        engine->FPartPlacementList->Add(missing);
        return engine;
    }

    // The content marks the version of the library file, so a copy can later be traced to the run
    // that made it.
    std::string library = file("Library/R0603.sldprt", "first");
    TPartPlacementObjectPtr missing;
};

TEST_F(ProjectPartCopies, OneCopyPerPartFileReusedByEveryEntryAndEveryRun)
{
    const std::string assembly = dir("Assembly") + "/";
    file("Assembly/Board1.sldasm");
    const std::string folder = assembly + "ProjectParts/";
    const std::string copy = folder + "Board1_R0603.sldprt";

    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        auto engine = Engine(assembly);
        engine->CopyPartsForPdmSupport();
        // The entries are redirected to the copy, including in the second run, where the file was
        // already there.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(engine->FPartPlacementList->Records(i)->FActualPart, copy);
        // An entry whose part file is missing keeps its path, and the error list below stays
        // empty.
        EXPECT_EQ(missing->FActualPart, dir("Library") + "/C0603.sldprt");
        // The report has a line for each entry, not for each file copied: ten equal lines and then
        // the closing one, in the second run too.
        std::vector<std::string> expected(10, "R0603.sldprt copied to " + copy);
        expected.push_back("Copied Parts to the Project Parts folder : " + folder);
        EXPECT_EQ(linesOf(*engine->FStatusReportList), expected);
        EXPECT_TRUE(engine->FErrorReportList->Empty());
        // The second run finds the copy and leaves it as the first made it.
        EXPECT_EQ(test_support::ReadBytes(copy), "first");
        // Changed after the check of the first run, so the second run would show changed in the
        // copy if it copied again.
        file("Library/R0603.sldprt", "changed");
    }
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    // Ten entries and two runs leave a single file in the folder.
    EXPECT_EQ(names, std::vector<std::string>{"Board1_R0603.sldprt"});
}

TEST_F(ProjectPartCopies, AFolderThatCannotBeMadeCopiesNothing)
{
    // A plain file stands where the folder should be, so no folder can be made below it.
    const std::string assembly = file("NotAFolder") + "/";
    auto engine = Engine(assembly);
    engine->CopyPartsForPdmSupport();
    EXPECT_EQ(linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Failed to create project parts folder : " + assembly + "ProjectParts/"});
    EXPECT_TRUE(engine->FStatusReportList->Empty());
    // The entries keep the library path, so they do not point to copies that were not made.
    EXPECT_EQ(engine->FPartPlacementList->Records(0)->FActualPart, library);
}

class UncalledPartNaming : public PartNamingTest {};

TEST_F(UncalledPartNaming, NamesFromTheCrossReferenceAndTheBoard)
{
    const std::string parts = dir("Parts");
    file("Parts/Res.sldprt");
    // A line maps a footprint to a part file, with a configuration after the bar. C0603 is listed
    // with nothing after the equals sign, to test an entry without a value.
    const std::string xref = file("Parts.xrf", "R0805=" + parts + "/Res.sldprt|Small\nC0603=\n");
    store.SetIntegerInRegistry("PartSelectionIndex", 1);
    store.SetStringInRegistry("FootprintXrefFile", xref);
    auto engine = NewEngine();
    engine->GetFpXrefList();

    struct Case {
        const char* what;
        bool vault, xref;
        std::string footprint, folder, name, ext, config, partName;
    };
    // In the first case r0805 finds R0805 regardless of case, and the value splits into folder,
    // Res, .sldprt and Small. With the vault the folder comes back empty, though the joined name
    // still holds the full value. With no usable mapping the footprint itself is the name, without
    // extension, and its space becomes an underscore: SOT 23 gives SOT_23.
    const std::vector<Case> cases = {
        {"xref", false, true, "r0805", parts + "/", "Res", ".sldprt", "Small", parts + "/Res.sldprt|Small"},
        {"vault: no folder", true, false, "R0805", "", "Res", ".sldprt", "Small", parts + "/Res.sldprt|Small"},
        {"empty value", false, true, "C0603", "", "C0603", "", "Default", "C0603"},
        {"neither", false, false, "R0805", "", "R0805", "", "Default", "R0805"},
        {"not listed", false, true, "SOT 23", "", "SOT_23", "", "Default", "SOT_23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->FUsePdmVault = c.vault;
        engine->FUseFootprintXref = c.xref;
        // New strings for each case, so a value that is not written cannot be mistaken for one
        // left by the case before.
        std::string folder, name, ext, config;
        engine->ConstructPartNameData(c.footprint, folder, name, ext, config);
        EXPECT_EQ((std::vector<std::string>{folder, name, ext, config}),
                  (std::vector<std::string>{c.folder, c.name, c.ext, c.config}));
        EXPECT_EQ(engine->ConstructPartName(c.footprint), c.partName);
    }

    // The full part file of a footprint: the cross-reference's folder only once.
    engine->FUsePdmVault = false;
    engine->FUseFootprintXref = true;
    // This returns a file, so the configuration Small after the bar is dropped.
    EXPECT_EQ(engine->GetPartNameForFootprint("R0805"), parts + "/Res.sldprt");
    // C0805 is neither listed nor on disk yet, so the answer is empty. After the file is created
    // the same call finds it, which shows that an assembly file is accepted as well as a part and
    // that the earlier miss is not remembered.
    EXPECT_EQ(engine->GetPartNameForFootprint("C0805"), "");
    file("Parts/C0805.sldasm");
    EXPECT_EQ(engine->GetPartNameForFootprint("C0805"), parts + "/C0805.sldasm");

    // Board components: placeable ones with a footprint, the selected ones when some are.
    const auto r1 = AddComponent("R1", "R 0805", "10k", "", "\\SHEET\\ABCD");
    const auto c1 = AddComponent("C1", "C0603", "1u");
    AddComponent("X1", "");
    rtl::TStringList names;
    engine->GetPartNames(names);
    // The cleaned part name stands before the equals sign and the designator after it. X1 has no
    // footprint and is left out.
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"R_0805=R1", "C0603=C1"}));
    EXPECT_EQ(TCommonPcb3DFormAdV8::BuildFeatureTreeNameForComponents(r1), "R1");
    EXPECT_EQ(TCommonPcb3DFormAdV8::GetComponentUniqueName(r1), "\\SHEET\\ABCD");
    // With no unique id, the designator takes its place and is appended as well, the same rule
    // that the placement list follows.
    EXPECT_EQ(TCommonPcb3DFormAdV8::GetComponentUniqueName(c1), "C1_C1");

    TPartObjectList objects;
    engine->GetComponentDataFromProtelExt(objects, ".sldprt");
    ASSERT_EQ(objects.Count(), 2);
    const auto& first = *objects.GetPartRecord(0);
    EXPECT_EQ(first.fName, "R1");
    EXPECT_EQ(first.fAttributeName, "\\SHEET\\ABCD");
    // The footprint is kept as the board has it, space included, unlike in the part names above.
    EXPECT_EQ(first.FFp, "R 0805");
    EXPECT_EQ(first.FComment, "10k");
    // Positions are relative to the board origin.
    EXPECT_DOUBLE_EQ(first.FX, r1->GetState_XLocation() - testsupport::PcbBoardFixture::kOriginX);
    EXPECT_TRUE(first.fTop);
    // Once something is selected, the selection decides: R1 drops out although it has a footprint.
    c1->SetState_Selected(true);
    TPartObjectList selected;
    engine->GetComponentDataFromProtelExt(selected, ".sldprt");
    ASSERT_EQ(selected.Count(), 1);
    EXPECT_EQ(selected.GetPartRecord(0)->fAttributeName, "C1_C1");
}

TEST_F(UncalledPartNaming, SavePcbAsStepFileCopiesTheBoardFileWithItsDocumentClosed)
{
    const auto document = host.OpenBoard(pcb.board, "Main.PcbDoc");
    auto engine = NewEngine();
    engine->FBoard = pcb.board;
    engine->FPcbAssemblyPath = dir("Assembly") + "/";
    // The result is false here as well as in the failing case below, so the two are told apart by
    // the folder, the copied file and the error list.
    EXPECT_FALSE(engine->SavePcbAsStepFile());
    EXPECT_TRUE(fs::is_directory(engine->FPcbAssemblyPath + "StepAssembly"));
    EXPECT_EQ(test_support::ReadBytes(host.PathOf("Main.Step")), test_support::ReadBytes(host.PathOf("Main.PcbDoc")));
    // The document is closed for the copying, so it must be open again afterwards.
    EXPECT_TRUE(host.client->GetDocumentByPath(host.PathOf("Main.PcbDoc")) != nullptr);
    EXPECT_TRUE(engine->FErrorReportList->Empty());

    // The path now leads through a plain file, so the folder cannot be made and an error line
    // names it.
    engine->FPcbAssemblyPath = file("Blocker") + "/";
    EXPECT_FALSE(engine->SavePcbAsStepFile());
    EXPECT_EQ(linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Failed to create Folder : " + engine->FPcbAssemblyPath + "StepAssembly"});
}

}  // namespace
