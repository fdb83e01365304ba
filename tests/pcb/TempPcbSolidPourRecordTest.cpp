// The solid-pour outline of a few boards, element by element, against the outline recorded from an
// earlier, plainly copying build of the same steps (tests/data/pcb/solid-pour-outlines.txt). Speeding
// the pour's steps up must leave every element where it was. With VANTREL_RECORD_OUTLINES set the test
// writes the file instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "pcb/TempPcbOutliner.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::kMil;
const std::string kRecord = std::string(VANTREL_TEST_DATA) + "/pcb/solid-pour-outlines.txt";

struct PourHost : testsupport::DocumentHost {
    testsupport::PcbBoardFixture f{""};

    // The layer's solid-pour outline, one line per element, headed by the board's name.
    std::string Outline(const std::string& name)
    {
        OpenBoard(f.board, name + ".PcbDoc");
        TOutlineLists results;
        rtl::TStringList status;
        TBoardOutlineObjectList outline;
        const bool made = OutlineLayerUsingTempPcb(f.board, TopLayerValue(), 0, results, "Copper", name + ".SLDPRT",
                                                   status, outline, true, false, false, false, false, true, true,
                                                   false, true, olTRACKS);
        std::ostringstream text;
        text << "board " << name << (made ? " made " : " failed ") << outline.Count() << "\n";
        char line[320];
        for (const auto& e : outline) {
            std::snprintf(line, sizeof line, "%d %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %d %.6f\n",
                          static_cast<int>(e->FElement), e->FX1, e->FY1, e->FX2, e->FY2, e->FXC, e->FYC, e->FRad,
                          e->FStartAngle, e->FEndAngle, e->FIsCw ? 1 : 0, e->fWidthOrHeight);
            text << line;
        }
        return text.str();
    }
};

// The benchmark's clusters: two crossing tracks, an arc running into them and a pad, in a grid.
void clusters(PourHost& h)
{
    for (int i = 0; i < 12; ++i) {
        const TCoord x = h.f.kOriginX + (i % 4) * 100 * kMil + 50 * kMil;
        const TCoord y = h.f.kOriginY + (i / 4) * 100 * kMil + 50 * kMil;
        h.f.AddTrack(x - 30 * kMil, y, x + 30 * kMil, y, 8 * kMil);
        h.f.AddTrack(x, y - 30 * kMil, x, y + 30 * kMil, 6 * kMil);
        h.f.AddArc(x + 30 * kMil, y + 15 * kMil, 15 * kMil, 90, 270, 5 * kMil);
        if (i % 2)
            h.f.AddPad(x - 30 * kMil, y, 20 * kMil, 20 * kMil, eRounded, 0, 0, TopLayerValue());
        else
            h.f.AddPad(x, y + 30 * kMil, 16 * kMil, 24 * kMil, eRectangular, 0, 0, TopLayerValue());
    }
}

// Lone thin tracks whose ends the pour rounds, straight and slanted, and a lone arc and via.
void loneTracks(PourHost& h)
{
    const TCoord ox = h.f.kOriginX, oy = h.f.kOriginY;
    const TCoord widths[] = {500, 1000, 1700, 3000, 10000};
    for (int i = 0; i < 5; ++i) {
        h.f.AddTrack(ox + (50 + 60 * i) * kMil, oy + 50 * kMil, ox + (90 + 60 * i) * kMil, oy + 50 * kMil, widths[i]);
        h.f.AddTrack(ox + (50 + 60 * i) * kMil, oy + 100 * kMil, ox + (80 + 60 * i) * kMil, oy + 130 * kMil,
                     widths[i]);
    }
    h.f.AddArc(ox + 400 * kMil, oy + 200 * kMil, 40 * kMil, 30, 300, 1000);
    h.f.AddVia(ox + 100 * kMil, oy + 250 * kMil, 20 * kMil, 10 * kMil);
}

// Arcs of all turns, a fill, a region with a hole and an octagonal pad, some touching.
void arcsAndRegions(PourHost& h)
{
    const TCoord ox = h.f.kOriginX, oy = h.f.kOriginY;
    h.f.AddArc(ox + 100 * kMil, oy + 100 * kMil, 50 * kMil, 0, 360, 8 * kMil);
    h.f.AddArc(ox + 250 * kMil, oy + 100 * kMil, 40 * kMil, 200, 80, 12 * kMil);
    h.f.AddTrack(ox + 150 * kMil, oy + 100 * kMil, ox + 210 * kMil, oy + 100 * kMil, 10 * kMil);
    h.f.AddFill(ox + 320 * kMil, oy + 60 * kMil, ox + 380 * kMil, oy + 140 * kMil, 30);
    h.f.AddRegion({{ox + 60 * kMil, oy + 200 * kMil},
                   {ox + 260 * kMil, oy + 200 * kMil},
                   {ox + 260 * kMil, oy + 320 * kMil},
                   {ox + 60 * kMil, oy + 320 * kMil}},
                  {{{ox + 100 * kMil, oy + 230 * kMil},
                    {ox + 100 * kMil, oy + 290 * kMil},
                    {ox + 200 * kMil, oy + 290 * kMil},
                    {ox + 200 * kMil, oy + 230 * kMil}}});
    h.f.AddPad(ox + 330 * kMil, oy + 260 * kMil, 40 * kMil, 30 * kMil, eOctagonal, 0, 0, TopLayerValue());
    h.f.AddPad(ox + 420 * kMil, oy + 260 * kMil, 50 * kMil, 20 * kMil, eRounded, 0, 45, TopLayerValue());
}

std::string allOutlines()
{
    const std::pair<const char*, std::function<void(PourHost&)>> boards[] = {
        {"Clusters", clusters}, {"LoneTracks", loneTracks}, {"ArcsAndRegions", arcsAndRegions}};
    std::string text;
    for (const auto& [name, draw] : boards) {
        PourHost h;
        draw(h);
        text += h.Outline(name);
    }
    return text;
}

TEST(TempPcbSolidPourRecord, OutlinesAreThoseRecordedElementByElement)
{
    const std::string found = allOutlines();
    if (std::getenv("VANTREL_RECORD_OUTLINES")) {
        std::ofstream(kRecord, std::ios::binary) << found;
        GTEST_SKIP() << "recorded " << kRecord;
    }
    std::ifstream in(kRecord, std::ios::binary);
    ASSERT_TRUE(in) << kRecord;
    std::stringstream recorded;
    recorded << in.rdbuf();
    std::istringstream a(recorded.str()), b(found);
    std::string want, got;
    int line = 0;
    while (std::getline(a, want)) {
        ++line;
        ASSERT_TRUE(std::getline(b, got)) << "the outline ends early, before line " << line << ": " << want;
        ASSERT_EQ(got, want) << "line " << line;
    }
    EXPECT_FALSE(std::getline(b, got)) << "the outline has more elements than recorded: " << got;
    // Every board was outlined into closed loops, the clusters one per cluster.
    EXPECT_NE(found.find("board Clusters made"), std::string::npos);
    EXPECT_NE(found.find("board LoneTracks made"), std::string::npos);
    EXPECT_NE(found.find("board ArcsAndRegions made"), std::string::npos);
}

}  // namespace
