// The simulated host's project file and the project as an open document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimProjectFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The path still contains ".." steps, so a test that compares full paths has to normalise it
// first.
const fs::path kSample = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PrjPcb";

// Binary mode keeps line ends as given, which the byte comparisons depend on. The stream is a
// temporary and closes at the end of the statement, so the file is complete when the caller reads
// it.
void writeFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The first argument goes inside the documents array. The second follows the array within the
// outer object and so has to begin with a comma, as in ', "variants": [...]'.
std::string projectText(const std::string& documents, const std::string& rest = "")
{
    return R"({"format": "vantrel project", "version": 1, "documents": [)" + documents + "]" + rest + "}";
}

TEST(ProjectFile, TheSampleReadsWithItsDocumentsPartsAndVariantsAndWritesBackToTheSameBytes)
{
    const auto project = sim::ReadProjectFile(kSample);
    // The reader reports absolute paths without ".." steps, so the expected folder is brought into
    // the same form.
    const fs::path folder = fs::absolute(kSample).lexically_normal().parent_path();
    ASSERT_EQ(project->DM_LogicalDocumentCount(), 3);
    EXPECT_EQ(project->DM_LogicalDocuments(0)->DM_FullPath(), (folder / "Demo.PcbDoc").string());
    EXPECT_EQ(project->DM_LogicalDocuments(1)->DM_DocumentKind(), "PCBLIB");
    const auto schematic = project->DM_LogicalDocuments(2);
    EXPECT_EQ(schematic->DM_DocumentKind(), "SCH");
    EXPECT_EQ(schematic->DM_Project(), project);
    EXPECT_EQ(schematic->DM_PartCount(), 31);
    ASSERT_EQ(schematic->DM_ParameterCount(), 2);
    EXPECT_EQ(schematic->DM_Parameters(0)->DM_Name(), "Revision");
    EXPECT_EQ(schematic->DM_Parameters(1)->DM_Name(), "Title");
    EXPECT_EQ(schematic->DM_Parts(0)->DM_UniqueIdName().size(), 8u);
    ASSERT_EQ(project->DM_ProjectVariantCount(), 2);
    const auto lite = project->DM_ProjectVariants(0);
    EXPECT_EQ(lite->DM_Description(), "Lite");
    ASSERT_EQ(lite->DM_VariationCount(), 2);
    EXPECT_EQ(lite->DM_Variations(0)->DM_PhysicalDesignator(), "R5");
    EXPECT_EQ(lite->DM_Variations(1)->DM_PhysicalDesignator(), "D2");
    EXPECT_EQ(lite->DM_Variations(1)->DM_VariationKind(), eVariation_NotFitted);
    EXPECT_EQ(project->DM_ProjectVariants(1)->DM_VariationCount(), 0);
    // With two variants the valid indices are 0 and 1. Index 2 throws instead of giving null.
    EXPECT_THROW(project->DM_ProjectVariants(2), rtl::EListError);
    EXPECT_FALSE(project->Modified());

    // Holds because the sample is already in the writer's layout; a change to that layout requires
    // the sample to be written anew.
    EXPECT_EQ(sim::ProjectFileText(*project), test_support::ReadFileBytes(kSample));
}

TEST(ProjectFile, ADamagedOrForeignFileIsRefusedNamingTheFileAndThePlace)
{
    test_support::TempFolder folder{"vantrel-project"};
    const fs::path file = folder.Path() / "Bad.PrjPcb";
    struct Case {
        std::string text;
        const char* fault;
    };
    // Opens a schematic document and its parts array without closing either. Each case that uses
    // it adds one part and then the closing "]}".
    const std::string sch = R"({"path": "A.SchDoc", "kind": "SCH", "parts": [)";
    // Each fault is part of the expected message, mostly the place and then the reason. In the
    // first case the second line starts with a space, which puts the surplus comma at column 15.
    // Paths are judged alike on any host: a backslash separates folders, a drive letter makes a
    // path absolute, and names differing in case are the same document. "Sub/../../A.PcbDoc" goes
    // down one folder and up two, so it leaves the project.
    const Case cases[] = {
        {"{\"format\": \"vantrel project\",\n \"version\": 1,,}", "line 2, column 15: it is not valid JSON"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest", "binary compound document"},
        {R"({"format": "vantrel pcb board", "version": 1})", "format: it is not a vantrel project"},
        {R"({"version": 1})", "it is not a vantrel project (no \"format\""},
        {R"({"format": "vantrel project", "version": 2})", "version: the file was written by a newer vantrel"},
        {projectText(R"({"path": "/etc/passwd", "kind": "PCB"})"), "documents[0].path: \"/etc/passwd\" is an absolute path"},
        {projectText(R"({"path": "C:\\Boards\\A.PcbDoc", "kind": "PCB"})"), "documents[0].path: \"C:\\Boards\\A.PcbDoc\" is an absolute"},
        {projectText(R"({"path": "Sub/../../A.PcbDoc", "kind": "PCB"})"), "documents[0].path: \"Sub/../../A.PcbDoc\" leaves the project's folder"},
        {projectText(R"({"path": "..\\A.PcbDoc", "kind": "PCB"})"), "documents[0].path: \"..\\A.PcbDoc\" leaves"},
        {projectText(R"({"path": "A.PcbDoc", "kind": "PCB"}, {"path": "a.pcbdoc", "kind": "PCB"})"),
         "documents[1].path: the project names this document already (documents[0])"},
        {projectText(R"({"path": "A.PcbDoc", "kind": "PCB", "parts": []})"), "documents[0].parts: only a schematic document"},
        {projectText(R"({"path": "A.PcbDoc"})"), "documents[0]: the member \"kind\" is missing"},
        {projectText(sch + R"({"uniqueId": "", "designator": "R1"}]})"), "documents[0].parts[0].uniqueId: the text is empty"},
        {projectText(sch + R"({"uniqueId": "AAAAAAAA", "designator": "R1", "parameters": [{"name": "PN"}]}]})"),
         "documents[0].parts[0].parameters[0]: the member \"value\" is missing"},
        {projectText(sch + R"({"uniqueId": "AAAAAAAA", "designator": "R1", "colour": 3}]})"),
         "documents[0].parts[0].colour: this member is not known here"},
        {projectText("", R"(, "variants": [{"description": "Lite", "variations": [{"designator": "R5", "kind": "gone"}]}])"),
         "variants[0].variations[0].kind: expected \"not fitted\" or \"alternate\", found \"gone\""},
        {projectText("", R"(, "generated": [{"path": "../Out.SLDASM"}])"), "generated[0].path: \"../Out.SLDASM\" leaves"},
    };
    // The same file is overwritten for each case. A try block is used instead of EXPECT_THROW
    // because the message is examined as well; an exception of another type would escape and fail
    // the test.
    for (const Case& c : cases) {
        writeFile(file, c.text);
        try {
            sim::ReadProjectFile(file);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const sim::EProjectFileError& e) {
            const std::string message = e.what();
            // A reverse search limited to position 0 finds the text only at the very start, so the
            // message must begin with the file's path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
    EXPECT_THROW(sim::ReadProjectFile(folder.Path() / "Missing.PrjPcb"), sim::EProjectFileError);
}

TEST(ProjectFile, SavingWritesChangesAtomicallyKeepsUnchangedBytesAndCanBeRefused)
{
    test_support::TempFolder folder{"vantrel-project"};
    const fs::path file = folder.Path() / "P.PrjPcb";
    // A hand-written file (not in the writer's layout) naming a document that does not exist.
    const std::string written =
        projectText(R"({"path": "./Boards\\Missing.PcbDoc", "kind": "PCB"})", R"(, "generated": [{"path": "Out/A.SLDASM"}])");
    // The path mixes "./" with a backslash, and the document it names is not there. Reading must
    // still resolve it to a plain path in the project's folder without looking for the file.
    writeFile(file, written);
    const auto document = sim::SimProjectFileDocument::Open(file);
    const auto& project = document->Project();
    EXPECT_EQ(project->SourceDocuments(), std::vector<std::string>{(folder.Path() / "Boards" / "Missing.PcbDoc").string()});
    EXPECT_EQ(document->GetKind(), "PCBPROJECT");
    // With nothing changed, both ways of saving report success and leave the hand-written layout
    // alone. An empty kind is accepted as the document's own.
    EXPECT_TRUE(document->DoSafeFileSave(file.string()) && document->DoFileSave(""));
    EXPECT_EQ(test_support::ReadFileBytes(file), written);

    // Adding a listed document again changes nothing; a new one is listed relative to the folder.
    project->DM_AddGeneratedDocument((folder.Path() / "out" / "a.sldasm").string());
    // "out/a.sldasm", given as a full path, is the listed "Out/A.SLDASM": entries are compared
    // after resolving them against the folder and without regard to case.
    EXPECT_FALSE(project->Modified());
    project->DM_AddGeneratedDocument("Out/B.SLDPRT");
    EXPECT_TRUE(project->Modified());
    // A refused save must leave the file as it was and the change pending, so that the save
    // further down can still write it.
    document->RefuseSaves(true);
    EXPECT_FALSE(document->DoSafeFileSave(file.string()));
    EXPECT_EQ(test_support::ReadFileBytes(file), written);
    document->RefuseSaves(false);
    // The document saves under its own path and kind only; another file name or the kind "PCB" is
    // turned down even while saves are allowed.
    EXPECT_FALSE(document->DoSafeFileSave((folder.Path() / "Other.PrjPcb").string()));
    EXPECT_FALSE(document->DoFileSave("PCB"));
    EXPECT_TRUE(document->DoSafeFileSave(file.string()));
    EXPECT_FALSE(project->Modified());
    // Reading the file anew shows that the change reached the disk. The relative "Out/B.SLDPRT"
    // comes back as a full path in the folder, and the missing board is still listed.
    const auto again = sim::ReadProjectFile(file);
    ASSERT_EQ(again->DM_GeneratedDocumentCount(), 2);
    EXPECT_EQ(again->DM_GeneratedDocuments(1)->DM_FullPath(), (folder.Path() / "Out" / "B.SLDPRT").string());
    EXPECT_EQ(again->SourceDocuments(), project->SourceDocuments());
    // A changed project is written out whole in the writer's layout, so the hand-written form is
    // gone and the text made from the project equals the file.
    EXPECT_EQ(sim::ProjectFileText(*again), test_support::ReadFileBytes(file));

    // A document outside the folder cannot be named by the file: the save fails and says so.
    project->DM_AddGeneratedDocument((folder.Path().parent_path() / "Elsewhere.SLDASM").string());
    // Taken after the successful save, so the comparison at the end shows that the failed one left
    // no partial file behind.
    const std::string before = test_support::ReadFileBytes(file);
    EXPECT_FALSE(document->DoSafeFileSave(file.string()));
    EXPECT_NE(document->LastSaveFailure().find("lies outside the project's folder"), std::string::npos);
    EXPECT_EQ(test_support::ReadFileBytes(file), before);
}

TEST(ProjectFile, CompilingIsCountedAndCanFail)
{
    // The project is built straight from a name and a path; compiling it here needs no file on
    // disk.
    auto project = std::make_shared<sim::SimProject>("P.PrjPcb", "/p/P.PrjPcb");
    EXPECT_TRUE(project->DM_Compile());
    project->SetCompileFails(true);
    EXPECT_FALSE(project->DM_Compile());
    // The failed attempt counts too, so the count tells how often compiling was asked for and not
    // how often it worked.
    EXPECT_EQ(project->CompileCount(), 2);
}

TEST(ProjectFile, TheClientOpensBoardsAndLibrariesOnlyAndTheProjectIsFocusedWithItsDocuments)
{
    test_support::TempFolder folder{"vantrel-project"};
    const auto sampleFolder = kSample.parent_path();
    // The test works on copies in its own folder, which keeps the sample untouched and lets the
    // paths below be built from that folder.
    for (const char* name : {"Demo.PrjPcb", "Demo.PcbDoc", "Demo.PcbLib"})
        fs::copy_file(sampleFolder / name, folder.Path() / name);
    sim::SimClient client;
    // Opening the project also makes it the focused one and registers it with the client, where it
    // is found by its path like any other document.
    const auto project = sim::OpenProject(client, folder.Path() / "Demo.PrjPcb");
    EXPECT_EQ(client.Workspace()->DM_FocusedProject(), project->Project());
    EXPECT_EQ(client.GetDocumentByPath((folder.Path() / "Demo.PrjPcb").string()), project);
    EXPECT_EQ(project->Summary(), "Demo.PrjPcb (PCBPROJECT): 3 documents, 31 schematic parts, 2 variants, 0 generated documents");

    const std::string board = (folder.Path() / "Demo.PcbDoc").string();
    // The kind is matched without regard to case: "pcb" opens the board, which then reports "PCB".
    const auto opened = client.OpenDocument("pcb", board);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetKind(), "PCB");
    // Opening a path that is open already gives back the same document object, not a second one.
    EXPECT_EQ(client.OpenDocument("PCB", board), opened);
    // A library is no board; once open it is the document of its path, whatever kind is asked.
    EXPECT_FALSE(client.OpenDocument("PCB", (folder.Path() / "Demo.PcbLib").string()));
    // This has to follow the refused attempt above. Once the library is open, its path alone
    // decides, and asking for a board would no longer be refused.
    const auto library = client.OpenDocument("PCBLIB", (folder.Path() / "Demo.PcbLib").string());
    ASSERT_TRUE(library);
    EXPECT_EQ(client.OpenDocument("PCB", (folder.Path() / "Demo.PcbLib").string()), library);
    EXPECT_FALSE(client.OpenDocument("SCH", (folder.Path() / "Demo.SchDoc").string()));
    EXPECT_FALSE(client.OpenDocument("PCB", (folder.Path() / "Missing.PcbDoc").string()));
    // A failed open returns nothing and leaves its reason here for the caller to show.
    EXPECT_FALSE(client.LastOpenFailure().empty());

    // The focused document is the project's own document of the shown file.
    client.ShowDocument(opened);
    // The client holds the opened board and the project holds its own entry for the same file.
    // Showing the first must focus the second, which is the first document listed in the project.
    EXPECT_EQ(client.Workspace()->DM_FocusedDocument(), project->Project()->DM_LogicalDocuments(0));
}

}  // namespace
