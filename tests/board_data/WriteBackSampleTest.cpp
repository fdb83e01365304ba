// The sample board read, written back and read again: its outline, its mounting holes, and the gap check
// of its traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HoleTestSupport.h"
#include "pcb/BoardIterators.h"
#include "pcb/PadsViasPlanes.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "support/DocumentHost.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using holetests::NewHoleEngine;

// The build supplies VANTREL_TEST_DATA. Two steps up from there lies the root that holds examples;
// weakly_canonical folds the ".." parts and does not require the folder to exist.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// Reads the sample board from its file and opens it as a document for the length of one test. The
// members build on each other from top to bottom: the document needs the board, and the pump scope
// needs the messages, so their order must not change.
struct SampleHost : testsupport::DocumentHost {
    std::shared_ptr<sim::SimBoard> board =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
    std::shared_ptr<sim::SimPcbDocument> document = OpenBoard(board, "Demo.PcbDoc");
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};

    // Returns the free pads on the multi-layer; pads that belong to a component are left out
    // because they are not mounting holes. The board is searched anew at each call, so a test sees
    // the pads as they are at that moment.
    std::vector<std::shared_ptr<IPCB_Pad>> pads()
    {
        TInterfaceList found;
        CollectBoardPrimitives(board, found, TObjectSet{ePadObject}, TV6_LayerSet{eV6_MultiLayer});
        std::vector<std::shared_ptr<IPCB_Pad>> typed;
        for (const auto& item : found)
            if (auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item); pad && !pad->GetState_InComponent())
                typed.push_back(pad);
        return typed;
    }
};

// Plain copy of an outline record for comparing. It holds the kind and both ends but no centre,
// radius or angles, so arcs are compared by their ends.
struct Element {
    TElementType kind;
    double x1, y1, x2, y2;
};
std::vector<Element> elementsOf(const TBoardOutlineObjectList& list)
{
    std::vector<Element> elements;
    for (const auto& e : list)
        elements.push_back({e->FElement, e->FX1, e->FY1, e->FX2, e->FY2});
    return elements;
}

TEST(WriteBackSample, BoardOutlineWrittenBackReadsTheSame)
{
    SampleHost h;
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList before;
    ASSERT_TRUE(engine->GetBoardOutlineExt(before));
    // Makes sure that the outline has arcs, or the round trip would prove nothing about them.
    ASSERT_EQ(std::count_if(before.begin(), before.end(), [](const auto& e) { return e->FElement == etArc; }), 4);

    engine->UpdateBoardOutlineInAltium(before);
    TBoardOutlineObjectList after;
    ASSERT_TRUE(engine->GetBoardOutlineExt(after));

    // The same loop, whichever vertex it starts at.
    const auto was = elementsOf(before), is = elementsOf(after);
    // Equal sizes are needed with the search below, which looks for each old element among the new
    // ones and would not notice extra ones.
    ASSERT_EQ(is.size(), was.size());
    for (const Element& e : was) {
        // Ends may differ by one coordinate unit through rounding. Start is compared with start,
        // so a loop written in the opposite direction fails: a line from 0,0 to 100,0 does not
        // match one from 100,0 to 0,0.
        const bool found = std::any_of(is.begin(), is.end(), [&](const Element& a) {
            return a.kind == e.kind && std::abs(a.x1 - e.x1) <= 1 && std::abs(a.y1 - e.y1) <= 1 &&
                   std::abs(a.x2 - e.x2) <= 1 && std::abs(a.y2 - e.y2) <= 1;
        });
        EXPECT_TRUE(found) << e.kind << " " << e.x1 << "," << e.y1;
    }
    EXPECT_TRUE(h.dialogs->Requests().empty());
}

TEST(WriteBackSample, MountingHolesWrittenBackAtTheSamePlaces)
{
    SampleHost h;
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList holes;
    engine->GetMountingHolesFromProtel(true, holes);
    ASSERT_EQ(holes.Count(), 4);
    struct Hole {
        TCoord x, y, size;
        // Orders by place alone, while equality also compares the size. That gives a definite
        // order as long as no two holes share a place.
        bool operator<(const Hole& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
        bool operator==(const Hole&) const = default;
    };
    std::vector<Hole> expected;
    // The pads have to be noted now, because they are removed before the holes are written back.
    for (const auto& pad : h.pads())
        expected.push_back({pad->GetState_XLocation(), pad->GetState_YLocation(), pad->GetState_HoleSize()});
    ASSERT_EQ(expected.size(), 4u);
    std::sort(expected.begin(), expected.end());

    // The return value is the number of pads removed. Clearing them first means that the pads
    // found later come from the write-back, and it frees the numbers so that names start at MH1
    // again.
    EXPECT_EQ(RemoveFreePadsWithPrefix("MH", true, h.board), 4);
    ASSERT_TRUE(h.pads().empty());
    engine->UpdateMountingHolesInAltium(holes, true);

    std::vector<Hole> placed;
    std::vector<std::string> names;
    for (const auto& pad : h.pads()) {
        placed.push_back({pad->GetState_XLocation(), pad->GetState_YLocation(), pad->GetState_HoleSize()});
        names.push_back(pad->GetState_Name());
        EXPECT_TRUE(pad->GetState_Plated());
        EXPECT_EQ(pad->GetState_HoleType(), eRoundHole);
        // The copper is as large as the hole itself and leaves no ring around it.
        EXPECT_EQ(pad->GetState_TopXSize(), pad->GetState_HoleSize());
    }
    // Pads are collected in no promised order, so both lists are sorted before they are compared.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, expected);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MH1", "MH2", "MH3", "MH4"}));
}

TEST(WriteBackSample, GapCheckOfTracesWritesOneTemporaryPcbPerSide)
{
    SampleHost h;
    const auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "DemoOutLine.SLDPRT";
    // The clipping setting has to be in place before the gap check runs.
    changeSettings(*engine, [](TRunSettings& s) { s.fUsePolygonClipping = true; });
    engine->RunCheckForGaps("Traces", "");

    // The sample's tracks per side, to find in the written documents.
    const auto tracksOn = [](const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer) {
        // The collector takes a set of V6 layers while the callers name V7 layers, hence the
        // conversion.
        TInterfaceList found;
        CollectBoardPrimitives(board, found, TObjectSet{eTrackObject}, TV6_LayerSet{LayerToV6(layer)});
        return found.size();
    };
    // The written file is named after the layer, then "TracksOutline", which gives one document
    // for the top and one for the bottom.
    for (const auto& [file, layer] : {std::pair{"Top LayerTracksOutline.PcbDoc", TopLayerValue()},
                                      std::pair{"Bottom LayerTracksOutline.PcbDoc", BottomLayerValue()}}) {
        SCOPED_TRACE(file);
        // With no tracks on the side, a single stray track would satisfy the comparison at the
        // end.
        ASSERT_GT(tracksOn(h.board, layer), 0u);
        const auto document =
            std::dynamic_pointer_cast<sim::SimPcbDocument>(h.client->GetDocumentByPath(h.PathOf(file)));
        // The document is looked up by path among those the client holds and must be there before
        // its board is read.
        ASSERT_NE(document, nullptr);
        // The outline of the side's tracks, drawn on the outlining layer.
        EXPECT_GT(tracksOn(document->Board(), MechanicalLayerValue(1)), tracksOn(h.board, layer));
    }
}

}  // namespace
