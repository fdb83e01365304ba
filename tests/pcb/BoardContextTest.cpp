/*
 * Pins down the small helpers behind board work: what the PCB server has open, names and folders
 * built from a board file, layer lookups, point and arc geometry, and the text forms of part and
 * pad names. Only the first test sets up a host client; the others hand their board, arc, pad or
 * text straight to the helper. Several helpers are also given null, which must yield an empty
 * value, not a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pcb/BoardContext.h"
#include "platform/host/sim/SimClient.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

TEST(BoardContext, CurrentBoardLibraryAndOptionsComeFromThePcbServer)
{
    const auto client = std::make_shared<sim::SimClient>();
    const ScopedHostClient clientScope{client};
    PcbBoardFixture f("C:\\Boards\\Main.PcbDoc");
    const auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("C:\\Lib\\Parts.PcbLib"));
    client->PcbServer()->SetCurrentBoard(f.board);
    client->PcbServer()->SetCurrentLibrary(library);
    EXPECT_EQ(GetCurrentBoard(), f.board);
    EXPECT_EQ(GetActivePcbLibrary(), library);
    EXPECT_EQ(GetCurrentBoardFileName(), "C:\\Boards\\Main.PcbDoc");
    const auto footprint = CreateLibComponent();
    ASSERT_NE(footprint, nullptr);
    EXPECT_EQ(footprint->Board(), nullptr);
    SetOnlineDrcState(false);
    EXPECT_FALSE(GetOnlineDrcState());
    SetOnlineDrcState(true);
    EXPECT_TRUE(GetOnlineDrcState());

    // The client stays in place and only its server goes, so the helpers must cope with a missing
    // server too. The DRC option was last switched on through a server; without one the setter
    // must still be callable, and the getter reports off.
    client->SetPcbServer(nullptr);
    EXPECT_EQ(GetCurrentBoard(), nullptr);
    EXPECT_EQ(GetActivePcbLibrary(), nullptr);
    EXPECT_EQ(GetCurrentBoardFileName(), "");
    EXPECT_EQ(CreateLibComponent(), nullptr);
    SetOnlineDrcState(false);
    EXPECT_FALSE(GetOnlineDrcState());
}

TEST(BoardContext, NamesAndFoldersBesideTheBoardFile)
{
    struct Case {
        const char* file;
        const char* noExtension;
        const char* outputFolder;
    };
    // Only the last extension goes, so Main.v2.PcbDoc keeps its .v2. The folder is that path plus
    // the suffix, closed with the separator the path itself uses: a backslash in the first case, a
    // slash in the second.
    const Case cases[] = {
        {"C:\\Boards\\Main.PcbDoc", "C:\\Boards\\Main", "C:\\Boards\\Main.AUTO_PARTS\\"},
        {"/work/boards/Main.v2.PcbDoc", "/work/boards/Main.v2", "/work/boards/Main.v2.AUTO_PARTS/"},
    };
    for (const Case& c : cases) {
        const auto board = std::make_shared<sim::SimBoard>(c.file);
        EXPECT_EQ(GetBoardFilePathNoExt(board), c.noExtension);
        EXPECT_EQ(GetBoardOutputFolder(board, ".AUTO_PARTS"), c.outputFolder);
    }
    // A null board must not yield a folder made of the bare suffix.
    EXPECT_EQ(GetBoardFilePathNoExt(nullptr), "");
    EXPECT_EQ(GetBoardOutputFolder(nullptr, ".AUTO_PARTS"), "");
}

TEST(BoardContext, LayerNamesAndLayersByName)
{
    PcbBoardFixture f;
    EXPECT_EQ(GetLayerNameOfLayer(f.board, eV6_TopLayer), "Top Layer");
    EXPECT_EQ(GetLayerNameOfLayer(f.board, eV6_InternalPlane1), "GND");
    EXPECT_EQ(GetLayerNameOfLayer(f.board, eV6_MidLayer2), "");  // not in the stack
    EXPECT_EQ(GetLayerNameOfV7Layer(f.board, MechanicalLayerValue(13)), "3D Bodies");
    EXPECT_EQ(GetLayerNameOfV7Layer(f.board, MidLayerValue(1)), "Mid-Layer 1");
    EXPECT_EQ(GetLayerNameOfLayer(nullptr, eV6_TopLayer), "");

    EXPECT_EQ(FindLayerByName(f.board, "top layer"), eV6_TopLayer);
    EXPECT_EQ(FindLayerByName(f.board, "gnd"), eV6_InternalPlane1);
    EXPECT_EQ(FindLayerByName(f.board, "No Such Layer"), eV6_NoLayer);
    EXPECT_EQ(FindLayerByName(nullptr, "Top Layer"), eV6_NoLayer);
    // Of two mechanical layers with one name, the lower wins.
    f.board->Stack()->Others()->Mechanical(9)->SetState_LayerName("Assembly Top");
    EXPECT_EQ(FindLayerByName(f.board, "ASSEMBLY TOP"), eV6_Mechanical1);
    // Renaming layer 1 leaves layer 9 as the only match, so the lookup has to read the names as
    // they are now.
    f.board->Stack()->Others()->Mechanical(1)->SetState_LayerName("Assembly Notes");
    EXPECT_EQ(FindLayerByName(f.board, "ASSEMBLY TOP"), eV6_Mechanical9);
}

TEST(BoardContext, PointsDistancesAndArcEnds)
{
    struct AngleCase {
        double x, y;
        int quadrant;
        double angle;
    };
    // Quadrants run clockwise from the upper right: 1, then 2 lower right, 3 lower left, 4 upper
    // left. Straight above the centre counts as 1, straight below as 3, and the centre itself
    // gives 3 and 180. Angles are not folded into 0 to 360: (10, -10) is -45 while (0, -10) is
    // 270.
    const AngleCase angles[] = {
        {0, 10, 1, 90}, {0, -10, 3, 270}, {-10, -10, 3, 225}, {10, -10, 2, -45}, {-10, 10, 4, 135}, {0, 0, 3, 180},
    };
    for (const AngleCase& c : angles) {
        // Point and centre are both shifted by 5, so a helper that measured from the origin would
        // fail.
        EXPECT_EQ(PcbPointQuadrant(c.x + 5, c.y + 5, 5, 5), c.quadrant) << c.x << "," << c.y;
        EXPECT_NEAR(PcbPointAngle(c.x + 5, c.y + 5, 5, 5), c.angle, 1e-12) << c.x << "," << c.y;
    }
    EXPECT_EQ(RoundedDistance(0, 0, 300000, 400000), 500000);
    EXPECT_EQ(RoundedDistance(0, 0, 1, 1), 1);
    // The span is twice 2147483647, more than a signed 32-bit integer holds, so the difference
    // must be taken in a wider type.
    EXPECT_EQ(RoundedDistance(-2147483647, 0, 2147483647, 0), 4294967294);

    const auto arc = sim::SimArc::Create();
    arc->SetData(sim::SimArcData{0, 0, 10000, 100, 0, 90, false});
    TCoord sx = -1, sy = -1, ex = -1, ey = -1;
    GetArcEndPoints(arc, sx, sy, ex, ey);
    EXPECT_EQ((std::vector<TCoord>{sx, sy, ex, ey}), (std::vector<TCoord>{10000, 0, 0, 10000}));
    // At 45 degrees a radius of 10000 reaches 7071 each way, so from centre (1000, -1000) the
    // start is (8071, 6071). At 210 degrees the offset is (-8660, -5000), which puts the end at
    // (-7660, -6000).
    arc->SetData(sim::SimArcData{1000, -1000, 10000, 100, 45, 210, false});
    GetArcEndPoints(arc, sx, sy, ex, ey);
    EXPECT_EQ((std::vector<TCoord>{sx, sy, ex, ey}), (std::vector<TCoord>{8071, 6071, -7660, -6000}));
    // The outputs still hold the previous arc's ends, so the zeros show that null overwrites them.
    GetArcEndPoints(nullptr, sx, sy, ex, ey);
    EXPECT_EQ((std::vector<TCoord>{sx, sy, ex, ey}), (std::vector<TCoord>{0, 0, 0, 0}));
}

TEST(BoardContext, TextsAndPadNamePrefixes)
{
    EXPECT_EQ(SanitizePartName("SOIC 8/1.27"), "SOIC_8_1.27");
    EXPECT_EQ(SanitizePartName("a\"b*c:d@e\\f"), "a_b_c_d_e_f");
    // Quotes go only when the text both starts and ends with one. A lone quote counts as both and
    // leaves nothing; an unclosed one stays.
    for (const auto& [text, unquoted] : std::vector<std::pair<std::string, std::string>>{
             {"\"R 0603\"", "R 0603"}, {"\"", ""}, {"\"\"", ""}, {"\"open", "\"open"}, {"plain", "plain"}, {"", ""}}) {
        EXPECT_EQ(UnquoteText(text), unquoted) << text;
    }

    // The result is cut from the pad's own name and need not match the prefix: A12 with AB gives
    // A1, which the caller can then compare. A name too short for the wanted length gives an empty
    // text, as 7 does with AB.
    struct PrefixCase {
        const char* pad;
        const char* prefix;
        const char* expected;
    };
    // One character compares one, no or two characters compare two, longer prefixes their whole length.
    const PrefixCase cases[] = {
        {"A12", "A", "A"},   {"A12", "AB", "A1"}, {"7", "AB", ""},         {"", "A", ""},
        {"A12", "", "A1"},   {"7", "", ""},       {"MTG12", "MTG", "MTG"}, {"MT", "MTG", ""},
        {"MTG", "MTGX", ""}, {"MTGX1", "MTGX", "MTGX"},
    };
    for (const PrefixCase& c : cases) {
        const auto pad = sim::SimPad::Create();
        pad->SetState_Name(c.pad);
        EXPECT_EQ(PadNamePrefix(pad, c.prefix), c.expected) << c.pad << " with " << c.prefix;
    }
    EXPECT_EQ(PadNamePrefix(nullptr, "A"), "");
}

}  // namespace
