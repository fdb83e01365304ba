/*
 * Tests opening, changing and saving board and library files through the document class that ties
 * a file to its board or library. Damaged files must be refused with an exact message and leave
 * the client untouched. Good files are copied into a temporary folder for each test, then changed
 * through the object model, saved and read back for comparison. Much of the code is about when a
 * document counts as modified: that follows from comparing its present state with the last
 * accepted one, so undoing a change can clear it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbEquality.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The root of the test data comes from a macro that the build has to define.
const fs::path kData = fs::path(VANTREL_TEST_DATA) / "pcb";
// The sample lies two folders above the test data, so this path contains ".." parts. That matters
// where a message shows a path in its normal form.
const fs::path kSample = fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo";

std::string bytesOf(const fs::path& file)
{
    // Opened in binary mode so that no line ending is translated and the comparison really is byte
    // for byte. A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The message a damaged file gives, or "" when it opens.
std::string openError(const fs::path& file)
{
    // Only the file error is turned into text. An exception of another type escapes and fails the
    // test, so a damaged file cannot pass by failing in some other way.
    try {
        sim::ReadBoardFile(file);
    } catch (const sim::EPcbFileError& e) {
        return e.what();
    }
    return "";
}

TEST(PcbDocument, ADamagedFileIsRefusedWithOneMessageNamingThePlace)
{
    const fs::path library = kSample / "Demo.PcbLib";
    const struct {
        const char* File;
        std::string Message;  // after the file's path and ": "
    } cases[] = {
        {"syntax-error.PcbDoc", "line 37, column 11: it is not valid JSON (syntax error while parsing object - unexpected "
                                "string literal; expected '}')"},
        {"wrong-type.PcbDoc", "components[0].pads[1].holeSize: expected a whole number, found a text"},
        {"unknown-key.PcbDoc", "components[0].pads[1].drill: this member is not known here"},
        {"unknown-layer.PcbDoc", "tracks[0].layer: the board's layer stack has no layer \"Mid-Layer 2\""},
        {"unknown-net.PcbDoc", "components[0].pads[0].net: the board has no net \"VCC\""},
        {"dangling-id.PcbDoc", "boardRegions[0].substack: no layer stack has the id \"NOSTACKA\""},
        {"outside-workspace.PcbDoc", "vias[0].x: 999995000 lies outside the workspace (0 to 999990000)"},
        {"newer-version.PcbDoc", "version: the file was written by a newer vantrel (version 2); this one reads version 1"},
        {"not-ours.PcbDoc", "format: it is not a vantrel PCB board (the format is \"something else\")"},
        {"binary.PcbDoc", "it is a binary compound document (as Windows programs write theirs), not a vantrel PCB board "
                          "(JSON text)"},
    };
    // Each file is tried twice: read alone for the message, then opened together with a good
    // library to see that nothing is left behind.
    for (const auto& c : cases) {
        // The path is normalised because the messages name the file in that form, as the check
        // with the library's path below also shows.
        const fs::path file = (kData / c.File).lexically_normal();
        EXPECT_EQ(openError(file), file.string() + ": " + c.Message);
        // Nothing opens, not even a good library named with it.
        sim::SimClient client;
        EXPECT_THROW(sim::OpenPcbDocuments(client, file, library), sim::EPcbFileError) << c.File;
        EXPECT_TRUE(client.Documents().empty()) << c.File;
        // The library itself is sound, so this catches an implementation that registers it before
        // it finds out that the board is damaged.
        EXPECT_EQ(client.PcbServer()->GetCurrentPCBLibrary(), nullptr) << c.File;
        EXPECT_EQ(client.CurrentView(), nullptr) << c.File;
    }
    // A library is not a board, and the other way round.
    EXPECT_EQ(openError(library), library.lexically_normal().string() +
                                      ": it is a vantrel PCB library, not a vantrel PCB board");
    // The sample board is valid, so what is refused here is its kind and not its content.
    EXPECT_THROW(sim::ReadLibraryFile(kSample / "Demo.PcbDoc"), sim::EPcbFileError);
    EXPECT_EQ(openError(kData / "no-such-file.PcbDoc"), (kData / "no-such-file.PcbDoc").string() +
                                                            ": the file cannot be read (No such file or directory)");
}

class PcbDocumentFiles : public ::testing::Test {
protected:
    // Tests work on copies, so saving never touches the committed sample, which other tests
    // compare against.
    void SetUp() override
    {
        for (const char* name : {"Demo.PcbDoc", "Demo.PcbLib"})
            fs::copy_file(kSample / name, folder.Path() / name);
    }
    test_support::TempFolder folder;
};

TEST_F(PcbDocumentFiles, TheBoardIsCurrentAndShownAndTheClientFindsItsDocuments)
{
    sim::SimClient client;
    const auto documents = sim::OpenPcbDocuments(client, folder.Path() / "Demo.PcbDoc", folder.Path() / "Demo.PcbLib");
    // The library comes first in the result and the board second, the reverse of the order of the
    // arguments. The size is asserted because both are fetched by index.
    ASSERT_EQ(documents.size(), 2u);
    const auto& board = documents[1];
    EXPECT_EQ(board->GetKind(), "PCB");
    EXPECT_EQ(documents[0]->GetKind(), "PCBLIB");
    EXPECT_EQ(client.PcbServer()->GetCurrentPCBBoard(), board->Board());
    EXPECT_EQ(client.PcbServer()->GetCurrentPCBLibrary(), documents[0]->Library());
    EXPECT_EQ(client.CurrentView()->OwnerDocument(), board);
    EXPECT_EQ(board->Board()->GetState_FileName(), (folder.Path() / "Demo.PcbDoc").string());
    // Looked up without regard to case, as the host does; a path not open finds nothing.
    std::string upper = board->GetFileName();
    // The last 11 characters are the file name "Demo.PcbDoc", which is put into capitals while the
    // folder keeps its spelling.
    upper.replace(upper.size() - 11, 11, "DEMO.PCBDOC");
    EXPECT_EQ(client.GetDocumentByPath(upper), board);
    EXPECT_EQ(client.GetDocumentByPath((folder.Path() / "Other.PcbDoc").string()), nullptr);
}

TEST_F(PcbDocumentFiles, TheSampleSavesAsCommittedAndAChangeReadsBackAsMade)
{
    const auto board = sim::SimPcbDocument::OpenBoard(folder.Path() / "Demo.PcbDoc");
    const auto library = sim::SimPcbDocument::OpenLibrary(folder.Path() / "Demo.PcbLib");
    EXPECT_EQ(board->Summary(), "Demo.PcbDoc (PCB): 4 layers, 19 components on top, 12 on the bottom, 314 primitives");
    EXPECT_EQ(library->Summary(), "Demo.PcbLib (PCBLIB): 2 layers, 11 footprints, 86 primitives");
    // Saved unchanged, both files keep their bytes.
    for (const auto& document : {board, library}) {
        // Nothing was changed, so marking the documents modified must not alter what is written
        // either.
        document->SetModified(true);
        document->Save();
        // The copy has the same file name as its original, which is how each document is matched
        // with the sample it came from.
        EXPECT_EQ(bytesOf(document->GetFileName()), bytesOf(kSample / fs::path(document->GetFileName()).filename()));
    }

    // Changes made through the object model's setters read back as they were made.
    const auto& objects = board->Board()->Objects();
    for (const auto& object : objects) {
        // The steps use the interfaces obtained from the handles, as a module would, and not the
        // simulation classes.
        if (const auto component = std::dynamic_pointer_cast<IPCB_Component>(object->Handle())) {
            component->SetState_XLocation(component->GetState_XLocation() + 10000);
            component->SetState_Rotation(component->GetState_Rotation() + 45);
            // Each component changes sides, so the mirroring of its pads, texts and bodies has to
            // survive the file as well.
            component->SetState_V7Layer(component->GetState_V7Layer() == TopLayerValue() ? BottomLayerValue()
                                                                                          : TopLayerValue());
            component->Name()->SetState_Text(component->Name()->GetState_Text() + "A");
        } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(object->Handle())) {
            track->SetState_Width(track->GetState_Width() + 1);
            // The first call creates the net and the later ones return it, so all the tracks end
            // up on one new net.
            track->SetState_Net(board->Board()->AddNet("NEW"));
        }
    }
    ASSERT_TRUE(board->Modified());
    board->Save();
    const auto reread = sim::SimPcbDocument::OpenBoard(folder.Path() / "Demo.PcbDoc");
    // The difference is a text describing what does not match, so an empty one means the boards
    // agree, and a failure prints the cause.
    EXPECT_EQ(sim::BoardDifference(*board->Board(), *reread->Board()), "");
    EXPECT_FALSE(reread->Modified());
}

// The first object of a kind in the list, or in board order (members included).
template <class T>
std::shared_ptr<T> firstOf(const std::vector<std::shared_ptr<sim::SimObject>>& objects)
{
    // Returns null when the list has no object of the type. The tests use the result directly, so
    // the sample must contain at least one of each type they ask for.
    for (const auto& object : objects)
        if (auto found = std::dynamic_pointer_cast<T>(object))
            return found;
    return nullptr;
}

template <class T>
std::shared_ptr<T> firstOf(const sim::SimBoard& board)
{
    return firstOf<T>(board.Objects());
}

TEST_F(PcbDocumentFiles, AnyChangeToTheBoardMarksItsDocumentModified)
{
    const auto document = sim::SimPcbDocument::OpenBoard(folder.Path() / "Demo.PcbDoc");
    EXPECT_FALSE(document->Modified());
    // A value that moves nothing counts as much as a move.
    const auto pad = firstOf<sim::SimPad>(*document->Board());
    const std::string name = pad->GetState_Name();
    pad->SetState_Name("X9");
    EXPECT_TRUE(document->Modified());
    pad->SetState_Name(name);
    // Putting the old name back clears the state again, so it cannot be a simple flag that every
    // setter raises.
    EXPECT_FALSE(document->Modified());
    document->Board()->SetLayerColor(eV6_TopLayer, rtl::clWhite);
    EXPECT_TRUE(document->Modified());
    // Clearing the state accepts the board as it stands as the new baseline. The white layer
    // colour is not undone, as the read after saving shows.
    document->SetModified(false);
    EXPECT_FALSE(document->Modified());
    // The state can also be forced when nothing differs, and forcing it off again restores the
    // comparison.
    document->SetModified(true);
    EXPECT_TRUE(document->Modified());
    document->SetModified(false);
    // An object added and removed again leaves the board as its file has it, and the document changed.
    const auto track = sim::SimTrack::Create();
    document->Board()->AddPCBObject(track->Handle());
    document->Board()->RemovePCBObject(track->Handle());
    EXPECT_TRUE(document->Modified());

    // Saved, the document matches its file again, and the file reads back as the board.
    document->Save();
    EXPECT_FALSE(document->Modified());
    const auto reread = sim::ReadBoardFile(folder.Path() / "Demo.PcbDoc");
    EXPECT_EQ(sim::BoardDifference(*document->Board(), *reread), "");
    // The colour was changed before the state was cleared by hand, so finding it in the file
    // proves that saving writes the whole board and not merely what changed since.
    EXPECT_EQ(reread->GetState_LayerColor(eV6_TopLayer), rtl::clWhite);
}


// Finds a component by its designator's text and returns null if there is none. After a designator
// is changed the component has to be looked up under its new text.
std::shared_ptr<sim::SimComponent> componentNamed(const sim::SimBoard& board, const std::string& designator)
{
    for (const auto& object : board.Objects())
        if (auto found = std::dynamic_pointer_cast<sim::SimComponent>(object))
            if (found->Name()->GetState_Text() == designator)
                return found;
    return nullptr;
}

TEST_F(PcbDocumentFiles, EachWayOfChangingTheBoardIsSeenAndAChangeSetBackIsNot)
{
    using Step = std::function<void(sim::SimBoard&)>;
    // An empty function tests as false, which is how the loop recognises a case that has no way
    // back.
    const Step none;
    // What a change replaced, for setting it back.
    TCoord kept = 0;
    // These two are shared by several cases. That works because a case's change stores the value
    // just before its own step back reads it.
    std::string keptName;
    // Searches U1 for the first body that has a model. The empty pointer at the end is spelled out
    // with its type because both returns of a lambda must have the same type.
    const auto modelOf = [](sim::SimBoard& b) {
        for (const auto& member : componentNamed(b, "U1")->Members())
            if (const auto body = std::dynamic_pointer_cast<sim::SimComponentBody>(member); body && body->Model())
                return body->Model();
        return std::shared_ptr<IPCB_Model>();
    };
    // Each case names a way of changing the board, with a step that undoes it where the original
    // state can be restored exactly.
    const struct {
        const char* What;
        Step Change;
        Step SetBack;  // empty where the document stays modified
    } cases[] = {
        {"a track's width",
         [&](auto& b) {
             // The step back restores the stored width instead of subtracting 1, so it does not
             // depend on how the setter treats the value.
             kept = firstOf<sim::SimTrack>(b)->GetState_Width();
             firstOf<sim::SimTrack>(b)->SetState_Width(kept + 1);
         },
         [&](auto& b) { firstOf<sim::SimTrack>(b)->SetState_Width(kept); }},
        {"a pad's name",
         [&](auto& b) {
             keptName = firstOf<sim::SimPad>(b)->GetState_Name();
             firstOf<sim::SimPad>(b)->SetState_Name("X9");
         },
         [&](auto& b) { firstOf<sim::SimPad>(b)->SetState_Name(keptName); }},
        {"an object's net", [](auto& b) { firstOf<sim::SimVia>(b)->SetState_Net(b.AddNet("NEW")); }, none},
        {"an object's selection", [](auto& b) { firstOf<sim::SimArc>(b)->SetState_Selected(true); },
         [](auto& b) { firstOf<sim::SimArc>(b)->SetState_Selected(false); }},
        {"an object's id", [](auto& b) { firstOf<sim::SimFill>(b)->SetUniqueId("NEWIDAAA"); }, none},
        {"a designator's text", [](auto& b) { componentNamed(b, "U1")->Name()->SetState_Text("U99"); },
         [](auto& b) { componentNamed(b, "U99")->Name()->SetState_Text("U1"); }},
        {"a component moved and moved back", [](auto& b) { componentNamed(b, "U1")->Translate(50000, 0); },
         [](auto& b) { componentNamed(b, "U1")->Translate(-50000, 0); }},
        {"a component's height", [](auto& b) { componentNamed(b, "U1")->SetState_Height(1); }, none},
        {"a body's model moved through the model",
         [&](auto& b) {
             TCoord y = 0;
             // The origin's X goes into the shared variable for the step back; Y is needed only to
             // pass it on unchanged.
             modelOf(b)->GetOrigin(kept, y);
             modelOf(b)->SetOrigin(kept + 1, y);
         },
         [&](auto& b) {
             // Here X is read only because the call returns both coordinates. The value written
             // back is the stored one.
             TCoord x = 0, y = 0;
             modelOf(b)->GetOrigin(x, y);
             modelOf(b)->SetOrigin(kept, y);
         }},
        {"a rule's scope", [](auto& b) { firstOf<sim::SimHeightRule>(b)->SetState_Scope1Expression("All"); }, none},
        {"a height rule's value", [](auto& b) { firstOf<sim::SimHeightRule>(b)->SetState_MaxHeight(1); }, none},
        {"a polygon's pour setting", [](auto& b) { firstOf<sim::SimPolygon>(b)->SetState_PourOver(ePolygonPourOver_SameNet); },
         [](auto& b) { firstOf<sim::SimPolygon>(b)->SetState_PourOver(ePolygonPourOver_None); }},
        {"a hole added to a region through its shape",
         [](auto& b) {
             // A small triangle is enough, as only the presence of the hole counts. Undoing it by
             // removing all holes restores the region because the first region has none of its
             // own.
             const auto hole = std::make_shared<sim::SimContour>(std::vector<sim::SimPoint>{{1, 1}, {2, 1}, {2, 2}});
             firstOf<sim::SimRegion>(b)->GeometricPolygon()->AddContourIsHole(hole, true);
         },
         [](auto& b) { firstOf<sim::SimRegion>(b)->GeometricPolygon()->RemoveHoles(); }},
        {"a point of a region's outer contour",
         [](auto& b) { firstOf<sim::SimRegion>(b)->GeometricPolygon()->Contour(0)->SetState_PointX(0, 7); }, none},
        {"a primitive added to a component",
         [](auto& b) { componentNamed(b, "U1")->AddPCBObject(sim::SimTrack::Create()->Handle()); }, none},
        {"a primitive taken out of a component",
         [](auto& b) {
             const auto u1 = componentNamed(b, "U1");
             // Looks for any pad among U1's members; the sample's U1 has one, so the result can be
             // used directly.
             const auto pad = std::find_if(u1->Members().begin(), u1->Members().end(),
                                           [](const auto& m) { return m->Kind() == ePadObject; });
             u1->RemovePCBObject((*pad)->Handle());
         },
         none},
        {"an object added to the board", [](auto& b) { b.AddPCBObject(sim::SimTrack::Create()->Handle()); }, none},
        {"an object removed from the board", [](auto& b) { b.RemovePCBObject(firstOf<sim::SimTrack>(b)->Handle()); },
         none},
        {"a copper layer's thickness",
         [&](auto& b) {
             // The layer stack belongs to the board but is not one of its objects, so this covers
             // changes made outside the object list.
             kept = b.Stack()->CopperLayers()[0]->GetState_CopperThickness();
             b.Stack()->CopperLayers()[0]->SetState_CopperThickness(kept + 1);
         },
         [&](auto& b) { b.Stack()->CopperLayers()[0]->SetState_CopperThickness(kept); }},
        {"a net of the board", [](auto& b) { b.AddNet("UNUSED"); }, none},
    };
    const fs::path file = folder.Path() / "Demo.PcbDoc";
    const auto document = sim::SimPcbDocument::OpenBoard(file);
    // All cases run on this one board, and changes without a step back stay on it. A later case
    // therefore starts from what the earlier ones left, so reordering them can change what they
    // find.
    auto& board = *document->Board();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The text is written only for cases that are undone, as it serves to prove that the step
        // back restored everything the file would hold.
        const std::string before = c.SetBack ? sim::BoardFileText(board, folder.Path()) : std::string();
        c.Change(board);
        EXPECT_TRUE(document->Modified());
        if (c.SetBack) {
            c.SetBack(board);
            // Set back as the file has it.
            EXPECT_EQ(sim::BoardFileText(board, folder.Path()), before);
        } else {
            // Accepts the change as the new baseline without saving it, so the next case starts
            // unmodified and its own change is what gets noticed.
            document->SetModified(false);
        }
        EXPECT_FALSE(document->Modified());
    }
    // Every change made is saved.
    document->Save();
    EXPECT_EQ(sim::BoardDifference(board, *sim::ReadBoardFile(file)), "");
}

TEST_F(PcbDocumentFiles, AChangeToALibraryFootprintOffTheBoardIsSeen)
{
    const auto document = sim::SimPcbDocument::OpenLibrary(folder.Path() / "Demo.PcbLib");
    const auto& footprints = document->Library()->Footprints();
    // The last footprint must not be the current one, because the current one's primitives are on
    // the library's board. Only one that is off it shows that the footprints are watched
    // themselves.
    ASSERT_NE(footprints.back(), std::dynamic_pointer_cast<sim::SimLibComponent>(
                                     document->Library()->GetState_CurrentComponent()));
    // Searches the footprint's members directly, since a search through the library's board would
    // not find them.
    const auto pad = firstOf<sim::SimPad>(footprints.back()->Members());
    const std::string name = pad->GetState_Name();
    pad->SetState_Name("X9");
    EXPECT_TRUE(document->Modified());
    pad->SetState_Name(name);
    EXPECT_FALSE(document->Modified());
    // The pattern belongs to the footprint and not to any of its primitives, so this is a separate
    // kind of change.
    footprints.back()->SetState_Pattern("OTHER");
    EXPECT_TRUE(document->Modified());
    document->Save();
    EXPECT_FALSE(document->Modified());
    // A footprint more is a change even before it holds anything.
    document->Library()->RegisterComponent(sim::SimLibComponent::Create());
    EXPECT_TRUE(document->Modified());
}

TEST_F(PcbDocumentFiles, AFailedSaveLeavesTheFileAsItWas)
{
    const fs::path file = folder.Path() / "Demo.PcbDoc";
    const std::string before = bytesOf(file);
    const auto document = sim::SimPcbDocument::OpenBoard(file);
    // Moving the origin makes the document differ from its file, so there is something to lose
    // when saving fails.
    document->Board()->SetOrigin(0, 0);
    // Write permission is removed from the file but not from its folder. Replacing the file by
    // renaming another over it could still succeed on Linux, so saving has to respect the file's
    // own permission.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(document->Save(), sim::EPcbFileError);
    EXPECT_EQ(bytesOf(file), before);
    // A failed save must not reset the baseline, or the unsaved change would be taken for saved.
    EXPECT_TRUE(document->Modified());
    // Where the file cannot be replaced at all, the same holds.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // This second document shares the board but names a file in a folder that does not exist. With
    // no file to match, it counts as modified from the start.
    sim::SimPcbDocument elsewhere(document->Board(), folder.Path() / "missing" / "Demo.PcbDoc");
    EXPECT_TRUE(elsewhere.Modified());
    EXPECT_THROW(elsewhere.Save(), sim::EPcbFileError);
    // Saving reports the missing folder and does not create it.
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

}  // namespace

// A number or text of many MB in a board is refused by a short message holding its line and column,
// without reading it into a number or a name.
TEST(PcbDocument, HugeNumbersAndTextsAreRefusedWithAShortMessage)
{
    // Works on the text in memory, so the sample is only read and no file of this size is written.
    const std::string sample = bytesOf(kSample / "Demo.PcbDoc");
    // Large enough that a message or a parse holding it whole would show; the command line refuses 200 MB
    // the same way.
    const std::size_t huge = std::size_t{16} << 20;
    const struct {
        // This text must occur in the sample as written, and the first place where it occurs is
        // replaced.
        std::string replaced;
        std::string by;
        const char* fault;
    } cases[] = {
        {"\"x1\": 25300000", "\"x1\": " + std::string(huge, '1'), "a number of 16777216 characters ('1111"},
        {"\"x1\": 25300000", "\"x1\": 1e999", "number overflow parsing '1e999'"},
        {"\"id\": \"BRD0398\"", "\"id\": \"" + std::string(huge, 'A') + "\"", "a text of 16777216 bytes ('AAAA"},
    };
    for (const auto& c : cases) {
        std::string text = sample;
        const std::size_t at = text.find(c.replaced);
        ASSERT_NE(at, std::string::npos);
        // The line is one more than the number of line breaks before the place. It is counted
        // before the replacement, which contains no line break and so cannot shift it.
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
        text.replace(at, c.replaced.size(), c.by);
        try {
            sim::BoardFromText(text, "/work/Demo.PcbDoc");
            // Reached only when the text was accepted, since a refusal jumps straight to the
            // handler.
            ADD_FAILURE() << c.fault;
        } catch (const sim::EPcbFileError& e) {
            const std::string message = e.what();
            // The message is cut to 200 characters for the report, so a failure here does not
            // print many megabytes.
            EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
            EXPECT_NE(message.find("line " + std::to_string(line) + ", column "), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}
