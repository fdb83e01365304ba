/*
 * Checks what the simulated SolidWorks writes to disk and reads back, both as document files and
 * as the session kept in a model folder. Most tests build documents in one application inside a
 * block, let it end, and then open the files in a fresh one, so that nothing can come from memory.
 * Good files must reopen equal and save again byte for byte; damaged ones must fail with a message
 * that names the place. TaggedModel builds the common board, resistor and assembly files, and the
 * damage cases rely on the order in which it adds features.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "support/FileBytes.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Gives the whole document as text, so two documents from different applications can be compared
// as strings. The model must be a simulated document, as the result of SimDocOf is used at once.
std::string listing(const std::shared_ptr<IModelDoc2>& model)
{
    std::ostringstream out;
    sim::WriteSwDocumentListing(*sim::SimDocOf(model), out);
    return out.str();
}

// A tagged board part, a component part in a sub-folder, and an assembly of both, saved in `folder`.
class TaggedModel {
public:
    // Holds nothing but the folder, so the object can outlive the application passed to Build and
    // still give the paths of the files.
    explicit TaggedModel(const fs::path& folder) : folder_(folder) {}

    // The two parts are saved before the assembly is made, because components are added by file
    // path. All three documents are left open in `app`.
    void Build(sim::SimSldWorks& app)
    {
        auto definition = test_support::RegisterDefinition(app, "KestromAltiumSwAttributes",
                                                           {"SwElementName", "SwDesignator", "SwFootprint"});
        long errors = 0;
        long warnings = 0;
        auto board = app.INewPart();
        auto extrusion = test_support::AddFeature(board, "Extrusion", "Boss-Extrude1");
        extrusion->SetDescription("Extrude for board");
        test_support::AddFeature(board, "ProfileFeature", "Sketch1", extrusion);
        tag(definition, board, extrusion, "SwBoardOutlineExtrudeAttribute", "PcbOutlineFeature");
        auto cut = test_support::AddFeature(board, "Cut", "Cut-Extrude1");
        tag(definition, board, cut, "SwNpthMhCutAttribute", "SwAdHoleCut");
        board->SetSummaryInfo(0, "Board part");
        board->SetUserPreferenceToggle(kSwDocToggleDisplayPlanes, false);
        ASSERT_TRUE(board->Extension()->SaveAs(Board(), 0, 1, errors, warnings));

        // SaveAs does not create missing folders, so the sub-folder has to be there before the
        // resistor is saved.
        fs::create_directories(folder_ / "parts");
        auto resistor = app.INewPart();
        ASSERT_TRUE(resistor->Extension()->SaveAs(Resistor(), 0, 1, errors, warnings));

        auto model = app.INewAssembly();
        auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(model);
        auto boardComponent = assembly->AddComponent4(Board(), "", 0, 0, 0);
        tag(definition, model, boardComponent, "SwBoardOutlinePartAttribute", "BoardOutlinePart");
        // Adds R0603-1 to R0603-3, each directly followed by its attribute, with first offsets
        // 0.001, 0.002 and 0.003. The tests that edit the file by index depend on this
        // alternation.
        for (int i = 1; i <= 3; ++i) {
            auto component = assembly->AddComponent4(Resistor(), "Default", 0.001 * i, 0.0025, -0.0016);
            auto attribute = tag(definition, model, component, "R" + std::to_string(i) + "PartAttribute", "PcbPart");
            attribute->GetParameter("SwDesignator")->SetStringValue2("R" + std::to_string(i), 2, "");
        }
        model->SetSummaryInfo(0, "PCB Assembly");
        model->SetSummaryInfo(1, "Brenvault");
        ASSERT_TRUE(model->Extension()->SaveAs(Assembly(), 0, 1, errors, warnings));
    }

    std::string Board() const { return (folder_ / "Board.SLDPRT").string(); }
    std::string Resistor() const { return (folder_ / "parts" / "R0603.SLDPRT").string(); }
    std::string Assembly() const { return (folder_ / "Board.SLDASM").string(); }

private:
    // Creates the instance and fills in its element name; the attribute is returned so that the
    // caller can set further parameters. CreateInstance5 gives null for a name already used in the
    // document and the result is used unchecked, so each call needs a name of its own.
    static std::shared_ptr<IAttribute> tag(const std::shared_ptr<IAttributeDef>& definition,
                                           const std::shared_ptr<IModelDoc2>& model,
                                           const std::shared_ptr<IDispatch>& entity, const std::string& name,
                                           const std::string& element)
    {
        auto attribute = definition->CreateInstance5(model, entity, name, 1, 2);
        attribute->GetParameter("SwElementName")->SetStringValue2(element, 2, "");
        return attribute;
    }

    fs::path folder_;
};

}  // namespace

TEST(SimSldWorksFiles, TaggedPartAndAssemblyReopenEqualAndSaveAgainByteForByte)
{
    test_support::TempFolder folder("vantrel-sldworks");
    TaggedModel model(folder.Path());
    std::string boardListing;
    std::string assemblyListing;
    {
        // The application lives only in this block. What is opened later therefore has to be read
        // from the files.
        test_support::SimSolidWorks sw;
        model.Build(*sw.App());
        long errors = 0;
        boardListing = listing(sw.App()->IActivateDoc3("Board.SLDPRT", true, errors));
        assemblyListing = listing(sw.App()->IActivateDoc3("Board.SLDASM", true, errors));
    }
    const std::string boardBytes = test_support::ReadBytes(model.Board());
    const std::string assemblyBytes = test_support::ReadBytes(model.Assembly());
    // The component's path is stored relative to the assembly's folder and with forward slashes,
    // so the folder can be moved as a whole.
    EXPECT_NE(assemblyBytes.find("\"file\": \"parts/R0603.SLDPRT\""), std::string::npos);

    // A fresh application opens the assembly; its components bring the parts.
    test_support::SimSolidWorks fresh;
    long errors = 0;
    long warnings = 0;
    auto assembly = fresh.App()->OpenDoc6(model.Assembly(), swDocASSEMBLY, 1, "", errors, warnings);
    ASSERT_TRUE(assembly) << errors;
    EXPECT_EQ(listing(assembly), assemblyListing);
    auto root = assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true);
    // The board was the first component added, so it is child 0.
    auto board = root->GetChildren().at(0)->GetModelDoc2();
    ASSERT_TRUE(board);
    EXPECT_EQ(listing(board), boardListing);

    // Nothing was changed since the open, so the new bytes must equal the old ones. This fails as
    // soon as the writer depends on something that reading does not restore, such as the order of
    // features or the ids.
    ASSERT_TRUE(assembly->Save3(1, errors, warnings));
    ASSERT_TRUE(board->Save3(1, errors, warnings));
    EXPECT_EQ(test_support::ReadBytes(model.Assembly()), assemblyBytes);
    EXPECT_EQ(test_support::ReadBytes(model.Board()), boardBytes);

    // Saved into another folder, the component files are written relative to it.
    fs::create_directories(folder.Path() / "copy");
    // From copy/ the way to the resistor leads up one level first, so "parts/..." becomes
    // "../parts/...".
    ASSERT_TRUE(assembly->Extension()->SaveAs((folder.Path() / "copy" / "Board.SLDASM").string(), 0, 1, errors, warnings));
    EXPECT_NE(test_support::ReadBytes(folder.Path() / "copy" / "Board.SLDASM").find("\"file\": \"../parts/R0603.SLDPRT\""),
              std::string::npos);
}

TEST(SimSldWorksFiles, BrokenFilesFailTheOpenNamingThePlaceAndStayAsTheyWere)
{
    test_support::TempFolder folder("vantrel-sldworks");
    TaggedModel model(folder.Path());
    {
        test_support::SimSolidWorks sw;
        model.Build(*sw.App());
    }
    const std::string good = test_support::ReadBytes(model.Assembly());
    // Parses the good file, changes one thing and writes it again. The ordered JSON type keeps the
    // keys in their order, so the edit is the only difference in content.
    auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& edit) {
        auto json = nlohmann::ordered_json::parse(good);
        edit(json);
        return json.dump(2);
    };
    // Works on the text because a number like 1e999 does not fit a double and so cannot be set
    // through the JSON value. `from` must occur in the file, or std::string::replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string what;
        std::string bytes;
        std::string place;  // the log line names it
    };
    // The indexes follow the order of Build: 0 to 3 are the three planes and the origin, 4 and 5
    // the board component and its attribute, 6 and 7 R0603-1 and its attribute, 8 R0603-2. So the
    // owner is edited at 7, and the name clash is made by calling 8 "r0603-1". The two binary
    // samples give their length, since a plain literal would end at the first zero byte.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "line "},
        {"a feature type that is not a text", edited([](auto& j) { j["features"][3]["type"] = 7; }), "features[3].type: expected a text"},
        {"an owner id nothing has", edited([](auto& j) { j["features"][7]["attribute"]["owner"] = 999; }),
         "features[7].attribute.owner: no feature has the id 999"},
        {"names equal but for case", edited([](auto& j) { j["features"][8]["name"] = "r0603-1"; }),
         "features[8].name: the name \"r0603-1\" differs from \"R0603-1\" only in case"},
        {"an id used twice", edited([](auto& j) { j["features"][2]["id"] = 1; }), "features[2].id: the id 1 is used twice"},
        {"an id without room for a next one", edited([](auto& j) { j["features"][2]["id"] = 2147483647; }),
         "features[2].id: the id leaves no room for a next one"},
        {"a parameter the definition lacks", edited([](auto& j) { j["features"][7]["attribute"]["values"]["Colour"] = "red"; }),
         "features[7].attribute.values.Colour"},
        {"an unknown document type", edited([](auto& j) { j["type"] = "drawing"; }), "type: expected \"part\" or \"assembly\""},
        {"a number out of range", replaced("\"transform\": [1.0,", "\"transform\": [1e999,"),
         "number overflow parsing '1e999'"},
        {"features nested without end", edited([](auto& j) {
             // Starts at the origin feature and hangs one child under the other, 70 levels deep,
             // which is past the limit of 64. The ids run from 100 to 169, so that they do not
             // repeat each other.
             nlohmann::ordered_json* level = &j["features"][3];
             for (int depth = 0; depth < 70; ++depth) {
                 (*level)["features"] = {{{"id", 100 + depth}, {"type", "Boss"}, {"name", "B" + std::to_string(depth)}}};
                 // Moves down into the child just added; the levels above are not touched again,
                 // so the pointer stays valid.
                 level = &(*level)["features"][0];
             }
         }),
         "features are nested more than 64 deep"},
        {"a binary file", std::string("PK\x03\x04\0\0", 6), "it is a binary file"},
        {"a real SolidWorks document", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), "binary compound document"},
    };
    for (const Case& c : cases) {
        // A new application for each case starts with no open documents and an empty log, so the
        // last log line belongs to this case.
        test_support::SimSolidWorks sw;
        test_support::WriteBytes(model.Assembly(), c.bytes);
        long errors = 0;
        long warnings = 0;
        EXPECT_EQ(sw.App()->OpenDoc6(model.Assembly(), swDocASSEMBLY, 1, "", errors, warnings), nullptr) << c.what;
        EXPECT_EQ(errors, kSwOpenErrorGeneric) << c.what;
        // This has to be an ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(sw.Runtime().LogLines().empty()) << c.what;
        const std::string& log = sw.Runtime().LogLines().back();
        EXPECT_NE(log.find(model.Assembly()), std::string::npos) << log;
        EXPECT_NE(log.find(c.place), std::string::npos) << c.what << ": " << log;
        // The file must still hold the damaged bytes: a failed open neither repairs nor rewrites
        // it.
        EXPECT_EQ(test_support::ReadBytes(model.Assembly()), c.bytes) << c.what;
    }
}

TEST(SimSldWorksFiles, MissingComponentFileLeavesItsComponentWithoutDocument)
{
    test_support::TempFolder folder("vantrel-sldworks");
    TaggedModel model(folder.Path());
    {
        test_support::SimSolidWorks sw;
        model.Build(*sw.App());
    }
    // Removed only after the building application is gone, so no open document can stand in for
    // the file.
    fs::remove(model.Resistor());
    test_support::SimSolidWorks sw;
    long errors = 0;
    long warnings = 0;
    auto assembly = sw.App()->OpenDoc6(model.Assembly(), swDocASSEMBLY, 1, "", errors, warnings);
    ASSERT_TRUE(assembly);
    auto children = assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren();
    // One board and three resistors. The missing file does not fail the open or drop its
    // components; they keep their place and their path.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_TRUE(children[0]->GetModelDoc2());
    EXPECT_EQ(children[1]->GetModelDoc2(), nullptr);
    EXPECT_EQ(children[1]->GetPathName(), model.Resistor());
    EXPECT_NE(sw.Runtime().LogLines().back().find("is missing"), std::string::npos);
}

TEST(SimSldWorksFiles, InstanceNumbersGoOnFromTheHighestRead)
{
    test_support::TempFolder folder("vantrel-sldworks");
    TaggedModel model(folder.Path());
    {
        test_support::SimSolidWorks sw;
        model.Build(*sw.App());
    }
    // R0603-1, R0603-2 and R0603-3 are in the file; one renamed to a number too large to go on from.
    auto json = nlohmann::ordered_json::parse(test_support::ReadBytes(model.Assembly()));
    // Feature 8 is R0603-2, so the file now has the numbers 1, 3 and 2147483647. One more than the
    // last does not fit a 32-bit int, so it is passed over and the next number after 3 is 4.
    json["features"][8]["name"] = "R0603-2147483647";
    test_support::WriteBytes(model.Assembly(), json.dump(2));
    test_support::SimSolidWorks sw;
    long errors = 0;
    long warnings = 0;
    auto assembly = sw.App()->OpenDoc6(model.Assembly(), swDocASSEMBLY, 1, "", errors, warnings);
    ASSERT_TRUE(assembly) << errors;
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(model.Resistor(), "", 0, 0, 0);
    ASSERT_TRUE(component);
    EXPECT_EQ(component->Name2(), "R0603-4");
}

TEST(SimSldWorksFiles, ModelFolderKeepsOpenAndUnsavedWorkBetweenRuns)
{
    test_support::TempFolder folder("vantrel-sldworks");
    const fs::path modelFolder = folder.Path() / "model";
    TaggedModel model(folder.Path());
    {
        // Given a folder, the application keeps its session there, and the next one built on the
        // same folder goes on from it.
        test_support::SimSolidWorks sw(modelFolder);
        model.Build(*sw.App());
        // The board is closed while the assembly still holds it as a component; the next run must
        // find it through that component all the same.
        sw.App()->CloseDoc("Board.SLDPRT");
        auto unsaved = sw.App()->INewPart();
        test_support::AddFeature(unsaved, "Boss", "Unsaved boss");
        sw.App()->SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, true);
        sw.App()->SetVisible(true);
        // Writes the session that the next block starts from, including the part that was never
        // saved to a file.
        sw.Server().SaveState();
    }
    {
        test_support::SimSolidWorks sw(modelFolder);
        auto app = sw.App();
        EXPECT_TRUE(app->Visible());
        EXPECT_TRUE(app->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
        auto active = app->ActiveDoc();
        ASSERT_TRUE(active);
        // The board was Part1 and the resistor Part2, so the unsaved part is Part3. It was created
        // last and was therefore the active document.
        EXPECT_EQ(active->GetTitle(), "Part3");
        EXPECT_TRUE(active->FeatureManager()->IsNameUsed("Unsaved boss"));
        long errors = 0;
        auto assembly = app->IActivateDoc3(model.Assembly(), true, errors);
        ASSERT_TRUE(assembly);
        // Components find the documents as they were in memory.
        auto board = assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren()[0];
        EXPECT_EQ(board->GetModelDoc2()->GetPathName(), model.Board());
        // The count of new parts is kept with the session too; starting again at Part1 could give
        // a title that is already in use.
        EXPECT_EQ(app->INewPart()->GetTitle(), "Part4");
        // The exit has to be followed by SaveState, so that the folder records an application that
        // is no longer running.
        app->ExitApp();
        sw.Server().SaveState();
    }
    {
        // After an exit nothing runs any more; the preferences stay.
        sim::SimSldWorksServer server(modelFolder);
        EXPECT_FALSE(server.Running());
        // Start brings up a new application without the old documents, but with the preference set
        // two runs earlier.
        EXPECT_TRUE(server.Start()->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart));
        EXPECT_TRUE(server.Report().empty());
    }
}

TEST(SimSldWorksFiles, DamagedSessionIsSetAsideAndStartsAfresh)
{
    test_support::TempFolder folder("vantrel-sldworks");
    const fs::path modelFolder = folder.Path() / "model";
    {
        test_support::SimSolidWorks sw(modelFolder);
        sw.App()->INewPart();
        sw.Server().SaveState();
    }
    // This is readable JSON with a number where the format's text belongs, so the failure comes
    // from checking the content, not from parsing it.
    test_support::WriteBytes(modelFolder / "session" / "document-1.json", "{\"format\": 1}");
    sim::SimSldWorksServer server(modelFolder);
    EXPECT_FALSE(server.Running());
    // The first line names the place inside the session: the entry in the document list, then the
    // field within that document's file.
    ASSERT_EQ(server.Report().size(), 2u);
    EXPECT_NE(server.Report()[0].find("documents[0].content: format: expected a text"), std::string::npos)
        << server.Report()[0];
    // The damaged session is moved as a folder and not deleted, so its files can still be looked
    // at.
    EXPECT_TRUE(fs::exists(modelFolder / "session.corrupt" / "document-1.json"));
}

namespace {

// Every feature in walk order with its type and what it holds now.
std::vector<std::string> describe(const std::shared_ptr<IModelDoc2>& model)
{
    std::vector<std::string> lines;
    auto feature = model->FirstFeature();
    for (int i = 0; i < model->GetFeatureCount(); ++i, feature = feature->GetNextFeature()) {
        // Name, type, face count and suppression go on one line, so a difference after reopening
        // shows which feature it belongs to.
        std::string line = feature->Name() + " " + feature->GetTypeName2() + " faces " +
                           std::to_string(feature->GetFaceCount()) + (feature->IsSuppressed() ? " suppressed" : "");
        for (const auto& parent : feature->GetParents())
            line += " on " + parent->Name();
        // Only features whose specific object is a sketch get this part. GetReferenceEntity fills
        // `kind`, and the condition is evaluated before `kind` is read; -1 stands for a sketch
        // without a reference.
        if (auto sketch = std::dynamic_pointer_cast<ISketch>(feature->GetSpecificFeature2())) {
            long kind = 0;
            line += " reference " + std::to_string(sketch->GetReferenceEntity(kind) ? kind : -1) + " segments " +
                    std::to_string(sketch->GetSketchSegments().size());
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Builds one part with many kinds of features, reopens it in a fresh application, and then damages
// single fields of its JSON. A new kind of feature data belongs in the build here, so that the
// byte comparison covers it.
TEST(SimSldWorksFiles, PartWithEveryKindOfFeatureReopensEqualAndSavesAgainByteForByte)
{
    using test_support::FeatureNamed;
    test_support::TempFolder folder("vantrel-sldworks");
    const std::string file = (folder.Path() / "Board.SLDPRT").string();
    std::vector<std::string> built;
    {
        test_support::SimSolidWorks sw;
        auto part = sw.App()->INewPart();
        // The configurations must exist before a feature names one: the pads below are suppressed
        // in "No_SolderMask", and a file that names an unknown configuration is refused.
        sim::SimDocOf(part)->SetConfigurations({"Default", "No_SolderMask"}, "Default");
        auto sketch = test_support::OpenSketch(part, FeatureNamed(part, "Front Plane"));
        auto manager = part->SketchManager();
        manager->CreateCornerRectangle(0, 0, 0, 0.05, 0.03, 0);
        manager->CreateArc(0.01, 0.01, 0, 0.012, 0.01, 0, 0.01, 0.012, 0, 1);
        manager->CreateLine(0, 0.015, 0, 0.05, 0.015, 0)->SetConstructionGeometry(true);
        auto text = manager->InsertSketchText(0.02, 0.02, 0, "PCB", 0, true, false, 100, 100);
        auto format = text->GetTextFormat();
        format->SetItalic(true);
        text->SetTextFormat(false, format);
        // These curves are added through the simulator's own sketch type, as plain data. `curve`
        // is used again for each of them, so both its kind and its points are set anew every time.
        auto simSketch = std::dynamic_pointer_cast<sim::SimSketch>(sketch);
        sim::SwSegmentData curve;
        curve.Kind = sim::SwSegmentKind::Parabola;
        curve.Points = {{0, 0}, {0.004, 0.004}, {0.002, 0}, {0.002, 0.001}};
        simSketch->AddSegment(curve);
        curve.Kind = sim::SwSegmentKind::Polyline;
        curve.Points = {{0, 0}, {0.001, 0.002}, {0.003, 0.002}};
        simSketch->AddSegment(curve);
        curve.Kind = sim::SwSegmentKind::Ellipse;
        // The second point lies 0.002 from the first along x and the third 0.001 along y, so the
        // two half axes differ and a mix-up between them would change the file.
        curve.Points = {{0.03, 0.01}, {0.032, 0.01}, {0.03, 0.011}};
        simSketch->AddSegment(curve);
        auto board = test_support::Extrude(part, {.Depth = 0.0016, .Reverse = true});
        board->SetDescription("Extrude for board");
        board->SetMaterialPropertyValues({0, 0.5, 0, 1, 1, 0.5, 0.3, 0.2, 0});

        // This face carries two sketches, the one for the pads and later the one for the cut.
        auto top = test_support::FaceWithNormal(board, 0, 0, 1);
        test_support::OpenSketch(part, top);
        test_support::DrawRectangle(part, 0.01, 0.01, 0.02, 0.02);
        // The two depths differ on purpose of the comparison: if they were swapped on reading, the
        // saved bytes would no longer match.
        auto pads = test_support::Extrude(part, {.Depth = 0.0001, .SingleDirection = false, .Depth2 = 0.0002});
        // Suppression applies to the named configuration only, so the file has to store a list of
        // configuration names and not a single flag.
        pads->SetSuppression2(kSwSuppressFeature, kSwSpecifyConfiguration, {"No_SolderMask"});
        test_support::OpenSketch(part, FeatureNamed(part, "Right Plane"));
        test_support::DrawRectangle(part, 0, 0, 0.001, 0.001);
        test_support::Extrude(part, {.Depth = 0.0003, .Reverse = true, .Merge = false, .StartOffset = 0.0001,
                                     .FlipStartOffset = true});

        test_support::OpenSketch(part, top);
        manager->CreateCircle(0.04, 0.02, 0, 0.041, 0.02, 0);
        auto cut = part->FeatureManager()->FeatureCut(false, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
        // The folder is made around the selected feature, so the cut is selected first, replacing
        // any earlier selection.
        cut->Select2(false, 0);
        part->FeatureManager()->InsertFeatureTreeFolder2(kSwFeatureTreeFolderContaining)->SetName("CutOuts");

        // The new plane is placed from the selected face, so the selection has to come directly
        // before the call. The same holds for hiding the plane with BlankRefGeom below.
        test_support::FaceWithNormal(board, 0, 0, -1)->Select4(false, nullptr);
        auto plane = part->CreatePlaneAtOffset3(0.002, false, true);
        std::dynamic_pointer_cast<IFeature>(plane)->Select2(false, 0);
        part->BlankRefGeom();
        test_support::OpenSketch(part, std::dynamic_pointer_cast<IDispatch>(plane));
        // A half circle of radius 0.001 around the sketch origin, from x = -0.001 to x = 0.001.
        // The line that follows closes it and is also the axis.
        manager->CreateArc(0, 0, 0, -0.001, 0, 0, 0.001, 0, 0, 1);
        auto axis = manager->CreateLine(-0.001, 0, 0, 0.001, 0, 0);
        auto mark = part->SelectionManager()->CreateSelectData();
        // The mark tells the revolve that the selected line is its axis.
        mark->SetMark(kSwMarkRevolveAxis);
        axis->Select4(false, mark);
        // The angle is two pi, a full turn, so the half disc becomes a ball of radius 0.001.
        ASSERT_TRUE(part->FeatureManager()->FeatureRevolve2(true, false, 6.283185307179586, 0));
        sim::SwTransform placed = sim::IdentityTransform();
        placed[9] = 0.005;
        sim::SimDocOf(part)->AddCoordinateSystem("Ecad", placed);

        long errors = 0;
        long warnings = 0;
        ASSERT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));
        built = describe(part);
    }
    const std::string bytes = test_support::ReadBytes(file);

    test_support::SimSolidWorks fresh;
    long errors = 0;
    long warnings = 0;
    auto part = fresh.App()->OpenDoc6(file, swDocPART, 1, "", errors, warnings);
    // On a failed open the last log line is printed, since that is where the place of the error
    // stands.
    ASSERT_TRUE(part) << (fresh.Runtime().LogLines().empty() ? "" : fresh.Runtime().LogLines().back());
    EXPECT_EQ(describe(part), built);
    ASSERT_TRUE(part->Save3(1, errors, warnings));
    EXPECT_EQ(test_support::ReadBytes(file), bytes);

    // Damaged data of the new kinds names its place.
    const auto good = nlohmann::ordered_json::parse(bytes);
    // Finds a top-level feature by its name, so the cases do not depend on the order of the long
    // build above. If no feature has the name, the result is the size of the array.
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < good["features"].size(); ++i) {
            if (good["features"][i]["name"] == name)
                return i;
        }
        return good["features"].size();
    };
    struct Case {
        std::function<void(nlohmann::ordered_json&)> Edit;
        std::string Place;
    };
    const std::size_t folderAt = at("CutOuts");
    const std::size_t planeAt = at("Top Plane");
    // Each edit breaks one rule of one kind of data. The profile sketch of Boss-Extrude1 sits
    // under it as its first sub-feature, hence the inner features[0]. The lambdas capture by
    // reference and so need the indexes and `at` to stay in scope.
    const Case cases[] = {
        {[&](auto& j) { j["features"][folderAt]["members"] = {1}; },
         "a folder's members are the top-level features right after it"},
        {[&](auto& j) { j["features"][planeAt]["plane"]["transform"] = {1, 0}; }, ".plane.transform: expected 16 numbers"},
        {[&](auto& j) { j["features"][planeAt].erase("plane"); }, "a \"RefPlane\" feature needs its \"plane\""},
        {[&](auto& j) { j["features"][at("Boss-Extrude1")]["features"][0]["sketch"]["segments"][0]["kind"] = "spiral"; },
         ".sketch.segments[0].kind: expected line, arc"},
        {[&](auto& j) { j["features"][at("Boss-Extrude1")]["suppressed"] = {"Other"}; },
         "no configuration is named \"Other\""},
    };
    for (const Case& c : cases) {
        // Every case starts from a copy of the good data, so the edits do not add up.
        auto json = good;
        c.Edit(json);
        test_support::WriteBytes(file, json.dump(2));
        test_support::SimSolidWorks sw;
        EXPECT_EQ(sw.App()->OpenDoc6(file, swDocPART, 1, "", errors, warnings), nullptr) << c.Place;
        ASSERT_FALSE(sw.Runtime().LogLines().empty());
        EXPECT_NE(sw.Runtime().LogLines().back().find(c.Place), std::string::npos) << sw.Runtime().LogLines().back();
    }
}

// A session naming a document outside its folder (/dev/zero, a path up and out, a link out) or one that is
// no regular file is damaged: set aside at once with a message, never read.
TEST(SimSldWorksFiles, SessionDocumentsOutsideTheFolderAreRefused)
{
    // Each name fails for a reason of its own: an absolute path, a step up, a link that points
    // out, and a file of the wrong kind. Reading /dev/zero would never come to an end, so the name
    // has to be judged before anything is opened.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/zero", "is not a name inside the folder"},
        {"../outside.json", "leads out of the folder"},
        {"link.json", "leads out of the folder"},
        {"fifo.json", "is a FIFO"},
    };
    for (const auto& [content, fault] : cases) {
        SCOPED_TRACE(content);
        // Each case needs its own folder, because the server moves the session aside when it
        // refuses it.
        test_support::TempFolder folder("vantrel-sldworks");
        const fs::path modelFolder = folder.Path() / "model";
        {
            test_support::SimSolidWorks sw(modelFolder);
            sw.App()->INewPart();
            sw.Server().SaveState();
        }
        const fs::path session = modelFolder / "session";
        // The file outside is a copy of a good document, so it can be refused only for where it
        // lies and not for its content.
        fs::copy_file(session / "document-1.json", modelFolder / "outside.json");
        fs::create_symlink(modelFolder / "outside.json", session / "link.json");
        // Opening a FIFO for reading normally waits for a writer. None exists here, so a server
        // that tried to open it would hang the test.
        ASSERT_EQ(::mkfifo((session / "fifo.json").c_str(), 0600), 0);
        std::string state = test_support::ReadFileBytes(session / "state.json");
        // Must match the text of state.json exactly, with the space after the colon; the ASSERT
        // below stops the test if the layout changes, before replace would throw.
        const std::string named = "\"content\": \"document-1.json\"";
        ASSERT_NE(state.find(named), std::string::npos) << state;
        state.replace(state.find(named), named.size(), std::string("\"content\": \"") + content + "\"");
        test_support::WriteBytes(session / "state.json", state);

        // The session is read while the server is being constructed, so the results can be checked
        // without calling Start.
        sim::SimSldWorksServer server(modelFolder);
        EXPECT_FALSE(server.Running());
        ASSERT_EQ(server.Report().size(), 2u);
        EXPECT_NE(server.Report()[0].find(fault), std::string::npos) << server.Report()[0];
        EXPECT_TRUE(fs::exists(modelFolder / "session.corrupt" / "state.json"));
    }
}
