/*
 * Checks how STEP text is reduced to one bounding block per product, and what the simulated
 * SolidWorks makes of such blocks when it loads, saves and reopens them. The first tests pass text
 * straight to the reader; the fixture tests go through files in a temporary folder and the
 * application's load and save calls. Text and reader work in millimetres, documents in metres, so
 * 5 in a file becomes 0.005 in a model. Boxes are six numbers, the least x, y, z and then the
 * greatest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "rtl/Exception.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The sample models are found relative to the test data folder, so moving either folder breaks the
// tests that load them.
const fs::path kModels = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Models";

std::string stepText(const std::string& data)
{
    return "ISO-10303-21;\nHEADER;\nFILE_NAME('x','',(''),(''),'','','');\nENDSEC;\nDATA;\n" + data +
           "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Uses up two numbers, the point's and the vertex's, so the next free one is id + 2: after
// vertex(1, ...) comes #3.
std::string vertex(int id, double x, double y, double z)
{
    return "#" + std::to_string(id) + "=CARTESIAN_POINT('',(" + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(z) + "));\n#" + std::to_string(id + 1) + "=VERTEX_POINT('',#" + std::to_string(id) + ");\n";
}

// The size is asserted first so that the loop cannot read past the shorter list. The assertion
// leaves this helper, while the calling test goes on.
void expectBox(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

std::vector<double> partBox(const std::shared_ptr<sim::SimModelDoc>& part)
{
    std::vector<std::shared_ptr<sim::SimFace>> faces;
    // Faces() is called once for the start and once for the end, so it has to give the same stored
    // list both times. Gathering the faces of all bodies first gives one box round the whole part.
    for (const auto& body : part->Bodies())
        faces.insert(faces.end(), body->Faces().begin(), body->Faces().end());
    return sim::CapBox(faces);
}

// Nothing is converted here: the reader's box is in millimetres already and is just copied into a
// vector for expectBox().
std::vector<double> inMillimetres(const sim::SwStepBox& box)
{
    return {box.begin(), box.end()};
}

TEST(SldWorksStepText, SampleModelsReadAsOneBlockEach)
{
    struct Case {
        const char* File;
        std::vector<double> Box;
    };
    const Case cases[] = {
        {"SOIC8.step", {-2.45, -1.95, 0.15, 2.45, 1.95, 1.75}},
        {"HDR1X4.step", {-5.08, -1.27, 0, 5.08, 1.27, 8.5}},
        {"TO220.step", {-5, -2.25, 0, 5, 2.25, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const auto products = sim::ReadSwStepText(test_support::ReadBytes(kModels / c.File), "fallback");
        ASSERT_EQ(products.size(), 1u);
        EXPECT_EQ(products[0].Name, fs::path(c.File).stem().string());
        // Eight vertices are the corners of one block. The name has to come from the file's text,
        // since "fallback" would not match the file's stem.
        EXPECT_EQ(products[0].VertexCount, 8u);
        expectBox(inMillimetres(products[0].Box), c.Box);
    }
}

TEST(SldWorksStepText, VerticesBelongToTheProductAfterThemOrTheLastOne)
{
    // Points may follow the vertices naming them; comments and texts with ";" are skipped whole.
    const std::string text = stepText(vertex(1, 0, 0, 0) + "#3=PRODUCT('A''s','A','',());\n" +
                                      "/* a comment; with a semicolon */\n#4=PRODUCT('B;2','B','',());\n" +
                                      "#5=VERTEX_POINT('',#9);\n#9=CARTESIAN_POINT('',(1.,2.,3.E0));\n" +
                                      "#10=(NAMED_UNIT(*)LENGTH_UNIT());\n");
    // #1 and #2 stand before the first product and count for it. #5 stands after both, so it goes
    // to the last one, and its point #9 is defined later still. The doubled quote in 'A''s' reads
    // as a single one.
    const auto products = sim::ReadSwStepText(text, "fallback");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].Name, "A's");
    EXPECT_EQ(products[0].VertexCount, 1u);
    EXPECT_EQ(products[1].Name, "B;2");
    EXPECT_EQ(products[1].VertexCount, 1u);
    // With one vertex, the least and the greatest corner are the same point.
    expectBox(inMillimetres(products[1].Box), {1, 2, 3, 1, 2, 3});

    // Without a product, the vertices are gathered under the name passed in. Without vertices, as
    // in the last check, that name is not used and the result is empty.
    const auto unnamed = sim::ReadSwStepText(stepText(vertex(1, 1, 1, 1) + vertex(3, 2, 3, 4)), "fallback");
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].Name, "fallback");
    expectBox(inMillimetres(unnamed[0].Box), {1, 1, 1, 2, 3, 4});
    EXPECT_TRUE(sim::ReadSwStepText(stepText(""), "fallback").empty());
}

TEST(SldWorksStepText, RefusesTextThatIsNotSuchAFileNamingTheLine)
{
    // Fault is a part of the message and not the whole of it, so a case can leave out the line
    // number or the wording.
    struct Case {
        std::string Text;
        std::string Fault;
    };
    const Case cases[] = {
        {"", "line 1: not ISO 10303-21"},
        {"{ \"format\": \"json\" }", "line 1: "},
        {"ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;\n", "no DATA section"},
        {"ISO-10303-21;\nDATA;\n#1=PRODUCT('a','a','',());\n", "line 3: the DATA section is not closed"},
        {"ISO-10303-21;\nDATA;\n#1=PRODUCT('a','a','',())\nENDSEC;\nEND-ISO-10303-21;\n", "line 3: expected a list in parentheses"},
        {stepText("#1=CARTESIAN_POINT('',(1,x,3));\n"), "line 6: expected a number, found \"x\""},
        {stepText("#1=CARTESIAN_POINT('',(1,2,3));\n#1=CARTESIAN_POINT('',(1,2,3));\n"), "line 7: #1 is defined twice"},
        {stepText("\n#2=VERTEX_POINT('',#7);\n"), "line 7: the vertex names #7"},
        {stepText("#2=VERTEX_POINT('',7);\n"), "line 6: expected a reference"},
        {stepText("#2=PRODUCT(name);\n"), "line 6: expected a quoted text"},
        {stepText("#2=PRODUCT('open);\n"), "a text without its closing quote"},
        {stepText("PRODUCT('a');\n"), "line 6: expected an entity instance"},
        {stepText("#2=CARTESIAN_POINT('',(1,2,3)));\n"), "line 6: a \")\" without its \"(\""},
        {stepText("") + "DATA;\n", "text after \"END-ISO-10303-21\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            sim::ReadSwStepText(c.Text, "x");
            // Reached when nothing was thrown. Without it, a text that is wrongly accepted would
            // pass the test unnoticed.
            ADD_FAILURE() << "read";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Fault), std::string::npos) << e.what();
        }
    }
}

// The folder is declared first and so destroyed last, after the application and the session that
// may still use its files. File() just forms a path, Write() also creates the file, and Load()
// gives null when the application refuses it.
class SldWorksStepFiles : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        test_support::WriteBytes(folder.Path() / name, text);
        return File(name);
    }
    std::shared_ptr<sim::SimModelDoc> Load(const std::string& file, long& errors)
    {
        return sim::SimDocOf(app->LoadFile4(file, "r", nullptr, errors));
    }
    bool Save(const std::shared_ptr<sim::SimModelDoc>& document, const std::string& file)
    {
        // The format follows from the extension of the file name. Both codes are dropped here, so
        // callers see success or failure and no reason.
        long errors = 0;
        long warnings = 0;
        return document->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings);
    }

    test_support::TempFolder folder;
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
};

TEST_F(SldWorksStepFiles, LoadsAnAssemblyHoldingThePartOrASubAssemblyOfParts)
{
    // Starts at a value other than 0, so the 0 expected below proves that the load has set it.
    long errors = -1;
    auto single = Load((kModels / "TO220.step").string(), errors);
    ASSERT_TRUE(single);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(single->GetType(), swDocASSEMBLY);
    EXPECT_EQ(single->Title(), "TO220");
    // A loaded STEP file gives a new document that has not been saved yet, so it has a title but
    // no path.
    EXPECT_EQ(single->Path(), "");
    ASSERT_EQ(single->Components().size(), 1u);
    const auto& component = single->Components()[0];
    ASSERT_TRUE(component->Model());
    EXPECT_EQ(component->Model()->GetType(), swDocPART);
    expectBox(component->GetBox(false, false), {-0.005, -0.00225, 0, 0.005, 0.00225, 0.015});
    // The assembly gets shown; the part inside it is loaded but does not count as a document the
    // user opened.
    EXPECT_TRUE(app->IsShown(*single));
    EXPECT_FALSE(app->IsOpen(*component->Model()));

    const std::string two = Write("Two.step", stepText(vertex(1, 0, 0, 0) + vertex(3, 1, 2, 3) +
                                                       "#5=PRODUCT('A','A','',());\n" + vertex(6, 5, 5, 5) +
                                                       vertex(8, 6, 6, 7) + "#10=PRODUCT('B','B','',());\n"));
    auto pair = Load(two, errors);
    ASSERT_TRUE(pair);
    // The top assembly has one component here too. With two products that component is a
    // sub-assembly, and the parts are one level further down.
    ASSERT_EQ(pair->Components().size(), 1u);
    const auto sub = pair->Components()[0]->Model();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetType(), swDocASSEMBLY);
    ASSERT_EQ(sub->Components().size(), 2u);
    // The second part is B, with corners (5, 5, 5) and (6, 6, 7) in the text. It keeps its place
    // and is not moved to the origin.
    expectBox(sub->Components()[1]->GetBox(false, false), {0.005, 0.005, 0.005, 0.006, 0.006, 0.007});

    // PRODUCT_CONTEXT is not a product and there are no vertices, so the load succeeds with an
    // assembly that holds nothing.
    auto empty = Load(Write("Empty.step", stepText("#1=PRODUCT_CONTEXT('',#2,'mechanical');\n")), errors);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Components().empty());
}

TEST_F(SldWorksStepFiles, OpenErrorsAndTheFault)
{
    long errors = 0;
    EXPECT_FALSE(Load(File("Missing.step"), errors));
    EXPECT_EQ(errors, kSwOpenErrorFileNotFound);

    const std::string damaged = Write("Damaged.step", "ISO-10303-21;\nDATA;\n#1=VERTEX_POINT('',#5);\nENDSEC;\n");
    EXPECT_FALSE(Load(damaged, errors));
    EXPECT_EQ(errors, kSwOpenErrorGeneric);
    ASSERT_FALSE(sw.Runtime().LogLines().empty());
    // The text has two faults, a vertex naming a missing point and no end mark. The missing end
    // mark is the one reported, at the last line with text.
    EXPECT_EQ(sw.Runtime().LogLines().back(),
              "Cannot open " + damaged + ": line 4: the text does not end with \"END-ISO-10303-21\"");

    // The sample file itself can be read, as other tests show, so this failure comes from the
    // fault that was set.
    sw.Runtime().Faults().Set("ISldWorks.LoadFile4", sim::SwFault::Refuse);
    EXPECT_FALSE(Load((kModels / "SOIC8.step").string(), errors));
    EXPECT_EQ(errors, kSwOpenErrorGeneric);
}

TEST_F(SldWorksStepFiles, SavingTheAssemblySavesItsPartsBesideIt)
{
    long errors = 0;
    const std::string two = Write("Two.step", stepText(vertex(1, 0, 0, 0) + vertex(3, 1, 2, 3) +
                                                       "#5=PRODUCT('A/1','A','',());\n" + vertex(6, 5, 5, 5) +
                                                       vertex(8, 6, 6, 7) + "#10=PRODUCT('B','B','',());\n"));
    auto assembly = Load(two, errors);
    ASSERT_TRUE(assembly);
    fs::create_directory(folder.Path() / "out");
    ASSERT_TRUE(Save(assembly, File("out/Two.sldasm")));
    EXPECT_TRUE(fs::exists(File("out/Two_Asm.sldasm")));
    // The slash in the product name 'A/1' would separate folders in a path, so the file name has
    // an underscore in its place.
    EXPECT_TRUE(fs::exists(File("out/A_1.sldprt")));
    EXPECT_TRUE(fs::exists(File("out/B.sldprt")));
    EXPECT_EQ(assembly->Components()[0]->Path(), File("out/Two_Asm.sldasm"));

    // Read again from the files, the parts keep their blocks.
    app->CloseDoc(assembly->GetPathName());
    long warnings = 0;
    auto reopened = sim::SimDocOf(app->OpenDoc6(File("out/B.sldprt"), swDocPART, kSwOpenSilent, "", errors, warnings));
    ASSERT_TRUE(reopened) << errors;
    expectBox(partBox(reopened), {0.005, 0.005, 0.005, 0.006, 0.006, 0.007});
}

TEST_F(SldWorksStepFiles, AnAssemblySavedAsAPartHoldsTheBodiesWhereTheComponentsAreAndStepTextReadsBack)
{
    long errors = 0;
    auto assembly = Load((kModels / "SOIC8.step").string(), errors);
    ASSERT_TRUE(assembly);
    EXPECT_EQ(assembly->Components()[0]->Model()->Title(), "SOIC8");
    // Turned a quarter about z and moved: x becomes y.
    sim::SwTransform turned = sim::RotationAboutAxis({0, 0, 0}, {0, 0, 1}, std::acos(-1.0) / 2);
    turned[9] = 0.01;
    turned[11] = -0.001;
    assembly->Components()[0]->SetTransform(turned);
    // In millimetres, the block spans x ±2.45, y ±1.95 and z 0.15 to 1.75. The turn swaps the
    // spans of x and y, the shift puts x round 10, and z drops by 1 to -0.85 and 0.75. The cosine
    // of the computed quarter turn is not exactly 0, so the comparison needs a small tolerance.
    const std::vector<double> expected{0.01 - 0.00195, -0.00245, -0.00085, 0.01 + 0.00195, 0.00245, 0.00075};
    expectBox(assembly->Components()[0]->GetBox(false, false), expected, 1e-12);

    ASSERT_TRUE(Save(assembly, File("Whole.sldprt")));
    EXPECT_EQ(assembly->Path(), "");  // a copy: the assembly keeps no file
    long warnings = 0;
    auto part = sim::SimDocOf(app->OpenDoc6(File("Whole.sldprt"), swDocPART, kSwOpenSilent, "", errors, warnings));
    ASSERT_TRUE(part) << errors;
    // The part has no component to carry the transform, so the turn and the shift have to be in
    // the bodies themselves.
    expectBox(partBox(part), expected, 1e-12);

    ASSERT_TRUE(Save(assembly, File("Whole.STEP")));
    const auto products = sim::ReadSwStepText(test_support::ReadBytes(File("Whole.STEP")), "x");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].Name, "SOIC8");
    std::vector<double> millimetres(expected);
    for (double& value : millimetres)
        value *= 1000;
    // 1e-9 mm is the same 1e-12 m used above, so the written text must keep enough digits for
    // that.
    expectBox(inMillimetres(products[0].Box), millimetres, 1e-9);

    // A part exported and loaded again gives the same block.
    ASSERT_TRUE(Save(part, File("Whole.stp")));
    auto again = Load(File("Whole.stp"), errors);
    ASSERT_TRUE(again);
    // The block is already in its turned place, and loading must not turn or shift it a second
    // time.
    expectBox(again->Components()[0]->GetBox(false, false), expected, 1e-12);
    // Exporting to STEP leaves the part tied to its own file.
    EXPECT_EQ(part->Path(), File("Whole.sldprt"));
}

}  // namespace
