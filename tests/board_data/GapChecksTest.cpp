// The gap check of one feature through a temporary PCB, and the designators per library reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// Shared set-up: a small board with one track per copper side and one polygon, opened as
// Main.PcbDoc in the host's folder. Tests run an engine against it, then inspect the documents
// that turn up beside it.
struct GapHost : testsupport::DocumentHost {
    PcbBoardFixture f{""};
    std::shared_ptr<sim::SimPcbDocument> source;

    // The two tracks differ in height, 100 mil on the top and 900 mil on the bottom, so a result
    // can be tied to its side by its bottom edge alone. The board is filled before it is opened.
    GapHost()
    {
        f.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 600 * kMil, kOy + 100 * kMil, 20 * kMil, TopLayerValue());
        f.AddTrack(kOx + 100 * kMil, kOy + 900 * kMil, kOx + 900 * kMil, kOy + 900 * kMil, 20 * kMil,
                   BottomLayerValue());
        f.AddPolygon(kOx + 1000 * kMil, kOy + 1000 * kMil, kOx + 1400 * kMil, kOy + 1300 * kMil);
        source = OpenBoard(f.board, "Main.PcbDoc");
    }
    // Call this only after the board is open, which the constructor ensures. The layer list is
    // filled here because the layer names passed to the gap check are looked up among its entries.
    std::unique_ptr<Engine> newEngine() const
    {
        auto e = std::make_unique<Engine>();
        e->FBoardPartFileName = "MainOutLine.SLDPRT";
        e->PopulateMultiLayerObjectList();
        changeSettings(*e, [](TRunSettings& s) {
            s.fUsePolygonClipping = true;
            s.FProductName = "Vantrel";
        });
        return e;
    }
    // The PCB documents the check wrote beside the board.
    Strings written() const
    {
        // Everything but the source board counts, whatever its extension, so a stray file of
        // another type also fails the tests that expect none. Directory iteration has no defined
        // order, hence the sort.
        Strings names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename() != "Main.PcbDoc")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::shared_ptr<sim::SimBoard> tempBoard(const std::string& fileName) const
    {
        // The document comes from the client by path. The result is null when the client returns
        // nothing or a document that is not a PCB.
        const auto document =
            std::dynamic_pointer_cast<sim::SimPcbDocument>(client->GetDocumentByPath(PathOf(fileName)));
        return document ? document->Board() : nullptr;
    }
    // The tracks and arcs on Mechanical 1 of a written document, as their extents.
    std::vector<TCoordRect> outlineTracks(const std::string& fileName) const
    {
        std::vector<TCoordRect> found;
        const auto board = tempBoard(fileName);
        // A missing board gives an empty list, so callers must check for emptiness or size before
        // they read the first element.
        if (!board)
            return found;
        for (const auto& object : board->Objects())
            if ((object->Kind() == eTrackObject || object->Kind() == eArcObject) &&
                object->Placement().Layer == MechanicalLayerValue(1))
                found.push_back(object->Bounds());
        return found;
    }
};

TEST(GapChecks, WordsAndLayersThatSelectNothingWriteNothing)
{
    struct Case {
        const char* word;
        const char* layer;
    };
    // Each row fails for its own reason: a word that does not suit the layer, a word in the wrong
    // case, an unknown word, and a valid word with an unknown layer.
    const Case cases[] = {
        {"Planes", "Top Layer"},   // signal sides
        {"traces", ""},            // the words are exact
        {"Copper", ""},
        {"Traces", "No Such Layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + "/" + c.layer);
        GapHost h;
        const auto engine = h.newEngine();
        // Proves that the layer list was filled. Without it, the first row could pass merely
        // because "Top Layer" was unknown.
        ASSERT_GE(engine->fMultiLayerObjectList->GetIndexFromObjectName("Top Layer"), 0);
        engine->RunCheckForGaps(c.word, c.layer);
        EXPECT_TRUE(h.written().empty());
    }
}

TEST(GapChecks, TracesOfTheWholeBoardGoToOneTemporaryPcbPerSide)
{
    GapHost h;
    const auto engine = h.newEngine();
    engine->RunCheckForGaps("Traces", "");
    const Strings written = h.written();
    // The empty layer name covers both sides, and each side has one track, so two documents are
    // due.
    ASSERT_EQ(written.size(), 2u);
    // Each holds its side's track outline, where the track lies.
    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        const auto tracks = h.outlineTracks(name);
        ASSERT_FALSE(tracks.empty());
        TCoord left = tracks[0].left, bottom = tracks[0].bottom;
        for (const auto& r : tracks) {
            left = std::min(left, r.left);
            bottom = std::min(bottom, r.bottom);
        }
        // The expected values are copper edges, not centre lines. Both tracks start at x = 100 mil
        // and are 20 mil wide, so the left edge is 100 - 10 = 90. The lower edge is 90 on the top
        // and 900 - 10 = 890 on the bottom.
        const bool top = name.find("Top") != std::string::npos;
        EXPECT_NEAR(left, kOx + 90 * kMil, 2 * kMil);
        EXPECT_NEAR(bottom, kOy + (top ? 90 : 890) * kMil, 2 * kMil);
    }
}

TEST(GapChecks, PolygonOutlinesStayWhereThePolygonLies)
{
    GapHost h;
    // The engine is a temporary that is gone after this statement; the results are read from the
    // host afterwards.
    h.newEngine()->RunCheckForGaps("Polygons", "");
    const Strings written = h.written();
    ASSERT_EQ(written.size(), 1u);  // the bottom side has no polygon
    const auto tracks = h.outlineTracks(written[0]);
    // The polygon is a rectangle, so its outline is one track per side. The lowest left and bottom
    // over all four must match its corner at 1000 mil, which shows that the outline was not
    // shifted to another origin.
    ASSERT_EQ(tracks.size(), 4u);
    TCoord left = tracks[0].left, bottom = tracks[0].bottom;
    for (const auto& r : tracks) {
        left = std::min(left, r.left);
        bottom = std::min(bottom, r.bottom);
    }
    EXPECT_NEAR(left, kOx + 1000 * kMil, 2 * kMil);
    EXPECT_NEAR(bottom, kOy + 1000 * kMil, 2 * kMil);
}

TEST(GapChecks, DesignatorsPerLibraryReferenceInBoardOrder)
{
    struct Case {
        const char* name;
        bool exportAll;
        Strings selected;
        Strings before;
        Strings expected;
    };
    // Lines follow the first component met for each reference, not the selection order: with R2
    // and C1 selected, C1 comes earlier on the board, so CAP precedes RES. In the last row RES
    // matches the existing "res" line, which keeps its spelling and gains R1, while CAP gets a new
    // line.
    const std::vector<Case> cases = {
        {"all selected", false, {"R1", "C1", "R2", "X1"}, {}, {"RES=R1,R2", "CAP=C1", "CON=X1"}},
        {"some selected", false, {"R2", "C1"}, {}, {"CAP=C1", "RES=R2"}},
        {"none selected, all taken", true, {}, {}, {"RES=R1,R2", "CAP=C1", "CON=X1"}},
        {"a reference already listed, in another case", false, {"R1", "C1"}, {"res=R9"}, {"res=R9,R1", "CAP=C1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GapHost h;
        for (const auto& [des, ref] : std::vector<std::pair<std::string, std::string>>{
                 {"R1", "RES"}, {"C1", "CAP"}, {"R2", "RES"}, {"X1", "CON"}}) {
            const auto component = h.f.AddComponent(des, "P", kOx, kOy);
            // This is a copy, so the library reference reaches the component only through SetData.
            auto data = component->Data();
            data.SourceLibReference = ref;
            component->SetData(data);
            component->SetState_Selected(std::find(c.selected.begin(), c.selected.end(), des) != c.selected.end());
        }
        // A plain engine is enough here, as this call needs neither the layer list nor the run
        // settings.
        Engine engine;
        engine.FExportAllComponents = c.exportAll;
        rtl::TStringList list;
        for (const std::string& line : c.before)
            list.Add(line);
        engine.GetLibRefVersesDesList(list);
        EXPECT_EQ(Strings(list.begin(), list.end()), c.expected);
    }
}

}  // namespace
