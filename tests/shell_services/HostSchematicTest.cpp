// Schematic parts and parameters of the focused project.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimProject.h"
#include "shell_services/HostSchematic.h"
#include "support/DocumentHost.h"

namespace {

using testsupport::DocumentHost;

std::vector<std::string> linesOf(const rtl::TStringList& lines) { return {lines.begin(), lines.end()}; }

// Builds the data of a simulated part from its designator. R1 becomes the id IDR1 followed by R1
// twice, and the parameters keep their order, which the tests on first values and repeats rely on.
sim::SimPartData part(const std::string& designator, std::vector<sim::SimNamedValue> parameters)
{
    return {"ID" + designator, designator, designator, std::move(parameters)};
}

// Holds one project with two schematic documents and a PCB document between their contents. The
// parameters overlap in names that differ by case, so the order of documents and parameters
// decides which value is kept.
class HostSchematic : public ::testing::Test {
protected:
    // The member initializers have already made the project and both schematic documents when this
    // body runs, so it only fills them and puts the project in focus.
    HostSchematic()
    {
        h.client->Workspace()->SetFocusedProject(project);
        // A document of another kind, which the schematic routines have to pass over.
        project->AddSourceDocument("/p/A.PcbDoc", "PCB");
        first->AddParameter({"Rev", "B"});
        first->AddParameter({"Title", "Demo"});
        first->AddPart(part("R1", {{"Comment", "10k"}, {"Footprint", "R0603"}, {"PN", "RC-10K"}, {"Value", "10k"}}));
        // PN comes twice in different case to test that the first one counts. The other name is a
        // special one only in exactly this spelling.
        first->AddPart(part("C1", {{"PN", "CL-100N"}, {"pn", "second"}, {"Signal Intergrity", "x"}}));
        second->AddParameter({"REV", "C"});
        second->AddParameter({"Sheet", "2"});
        second->AddPart(part("U1", {{"PN", "ATTINY"}, {"Solid_Model", "Chip"}}));
    }

    DocumentHost h;
    // Must be declared before the two documents, because members are initialized in the order of
    // declaration and both initializers use the project.
    std::shared_ptr<sim::SimProject> project = std::make_shared<sim::SimProject>("P.PrjPcb", "/p/P.PrjPcb");
    std::shared_ptr<sim::SimProjectDocument> first = project->AddSourceDocument("/p/A.SchDoc", "SCH");
    // The kind is in lower case here, so this document is read only if kinds are compared without
    // case.
    std::shared_ptr<sim::SimProjectDocument> second = project->AddSourceDocument("/p/B.SchDoc", "sch");
};

TEST_F(HostSchematic, PartsOfEverySchematicDocumentAfterOneCompile)
{
    std::vector<std::shared_ptr<IPart>> parts;
    CollectSchematicParts(parts);
    // Two parts from the first schematic and one from the second, in document order, so the last
    // is U1.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2]->DM_PhysicalDesignator(), "U1");
    EXPECT_EQ(project->CompileCount(), 1);

    // A failing compile is ignored: the documents are read as they are.
    project->SetCompileFails(true);
    parts.clear();
    CollectSchematicParts(parts);
    EXPECT_EQ(parts.size(), 3u);
    // The failed attempt is counted too, which shows that each call compiles again and does not
    // rely on an earlier result.
    EXPECT_EQ(project->CompileCount(), 2);
}

TEST_F(HostSchematic, DocumentParametersKeepTheFirstValueAndNamesOnce)
{
    rtl::TStringList values;
    CollectSchematicDocumentParameters(true, values);
    // REV=C from the second document is dropped because Rev=B came first and the names are equal
    // without case. Sheet is new and is added at the end.
    EXPECT_EQ(linesOf(values), (std::vector<std::string>{"Rev=B", "Title=Demo", "Sheet=2"}));
    rtl::TStringList names;
    names.Add("title");
    CollectSchematicDocumentParameters(false, names);
    // The title put in beforehand keeps its spelling and blocks Title, so names already in the
    // caller's list count as repeats.
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"title", "Rev", "Sheet"}));
    // One compile for each of the two calls, not one for each document.
    EXPECT_EQ(project->CompileCount(), 2);
}

TEST_F(HostSchematic, PartParameterNamesLeaveOutSpecialNamesAndRepeats)
{
    rtl::TStringList names;
    CollectPartParameterNames(names);
    // R1 gives PN and Value, its other two names being special. C1 adds nothing, as both spellings
    // of PN repeat and its last name is special. U1 adds just Solid_Model.
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"PN", "Value", "Solid_Model"}));

    rtl::TStringList all;
    // With all three switches on, special names are included, names are turned to upper case and
    // each line carries its value, in the part's own order.
    AddPartParameterNames(first->Parts()[0], true, true, true, all);
    EXPECT_EQ(linesOf(all), (std::vector<std::string>{"COMMENT=10k", "FOOTPRINT=R0603", "PN=RC-10K", "VALUE=10k"}));
}

TEST_F(HostSchematic, AParameterValueIsFoundByItsNameInAnyCaseButNeverForASpecialName)
{
    const auto r1 = first->Parts()[0];
    struct Case {
        const char* name;
        const char* value;
    };
    // R1 does have a footprint and a comment, yet both give an empty text because the names are
    // special. That is the same answer as for a name the part lacks, so callers cannot tell the
    // two apart.
    for (const Case c : {Case{"value", "10k"}, Case{"pn", "RC-10K"}, Case{"footprint", ""}, Case{"Comment", ""},
                         Case{"Missing", ""}})
        EXPECT_EQ(GetPartParameterValue(r1, c.name), c.value) << c.name;
    // Of two parameters whose names differ in case only, the first counts.
    EXPECT_EQ(GetPartParameterValue(first->Parts()[1], "PN"), "CL-100N");
    // A null part gives an empty text instead of an error.
    EXPECT_EQ(GetPartParameterValue(nullptr, "PN"), "");
}

TEST(HostSchematicNames, SpecialNamesAreTheBuiltInFieldsAsTheHostSpellsThem)
{
    for (const char* name : {"comment", "Component Kind", "DESCRIPTION", "Footprint", "Library Name", "library reference",
                             "PCB3D", "Signal Intergrity", "SIMULATION"})
        EXPECT_TRUE(IsSpecialParameterName(name)) << name;
    // Names match as a whole, so COMMENTS is an ordinary name although it begins with a special
    // one, and an empty name is ordinary too.
    for (const char* name : {"Signal Integrity", "PN", "Value", "", "COMMENTS"})
        EXPECT_FALSE(IsSpecialParameterName(name)) << name;
}

}  // namespace
