/*
 * Checks how stored text becomes settings: update switches from a registry, 3D board colours from
 * a view configuration string, and numbers from name=value lists. The switch tests flatten a
 * settings struct into a vector of flags, so one comparison shows both that the wanted switch
 * moved and that its neighbours stayed. The colour tests put a configuration on a fixture board
 * and read it into a record that is reset for each read. The number test stands alone and changes
 * the global decimal separator while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcb/Board3dColours.h"
#include "pcb/UpdateOptionSettings.h"
#include "platform/registry/sim/SimRegistry.h"
#include "rtl/FormatSettings.h"
#include "shell_services/Settings.h"
#include "support/PcbBoardFixture.h"

namespace {

class UpdateSettings : public ::testing::Test {
protected:
    UpdateSettings() { store.SetKey(kApplicationRegistryKey); }
    // Declared before store, so it is constructed first and destroyed last: the simulated registry
    // is there for the whole life of the store that works on it.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
};

// Left without a general definition: a settings type that has no specialisation fails to link
// instead of giving a wrong vector.
template <class Settings>
std::vector<bool> flagsOf(const Settings& s);

template <>
std::vector<bool> flagsOf(const TUpdateFrom3dSettings& s)
{
    // The order must match the names in from3d, because the test uses one index for both the name
    // and the flag.
    return {s.BoardOutline, s.CutOuts, s.MountingHoles, s.Keepouts, s.HeightRules, s.Components};
}

template <>
std::vector<bool> flagsOf(const TUpdateFromPcbSettings& s)
{
    // Same order as fromPcb in the test: the first eight are read from the folder, the last eight
    // directly under the application key.
    return {s.BoardOutline, s.CutOuts,  s.PadHoles, s.ViaHoles, s.MountingHoles, s.Keepouts,   s.HeightRules, s.Components,
            s.Pads,         s.Vias,     s.Tracks,   s.Polygons, s.Planes,        s.SolderMask, s.Overlays,    s.OverlayText};
}

// Each value written on its own turns exactly its own switch, at its place in the order, from its
// default to the other value.
TEST_F(UpdateSettings, EachSwitchReadsItsOwnValueInItsOrderWithItsDefault)
{
    // With nothing written yet, the board outline and the components are on and the rest off; in
    // the PCB direction all sixteen are off.
    EXPECT_EQ(flagsOf(ReadUpdateFrom3dSettings(store)), (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(flagsOf(ReadUpdateFromPcbSettings(store)), std::vector<bool>(16, false));

    const std::vector<const char*> from3d = {"UpdateBoardOutlineFrom3D", "UpdateCutOutsFrom3D",
                                             "UpdateMountingHolesFrom3D", "UpdateKeepoutsFrom3D",
                                             "UpdateHeightRulesFrom3D", "UpdateComponentsFrom3D"};
    for (size_t i = 0; i < from3d.size(); ++i) {
        // Starting from the struct's own defaults also ties them to those of the reader. For index
        // 0 the default is true, so false is written and expected; for index 1 it is the other way
        // round.
        auto expected = flagsOf(TUpdateFrom3dSettings{});
        expected[i] = !expected[i];
        ASSERT_TRUE(store.SetBooleanInFolder("UpdateFrom3dSettings", from3d[i], expected[i]));
        EXPECT_EQ(flagsOf(ReadUpdateFrom3dSettings(store)), expected) << from3d[i];
        // Without this the flipped value would still be there on the next turn and two flags would
        // differ from the defaults.
        store.DeleteKeyEntry("UpdateFrom3dSettings");
    }

    struct Value {
        const char* name;
        // Tells where the reader looks: true for the UpdateFromPcbSettings folder, false for the
        // application key itself.
        bool inFolder;
    };
    const std::vector<Value> fromPcb = {
        {"DoBoardOutline", true}, {"DoCutOuts", true},  {"DoAllPadHoles", true}, {"DoAllViaHoles", true},
        {"DoAllMountingHoles", true}, {"DoKeepouts", true}, {"DoHeightRules", true}, {"DoAllComponents", true},
        {"DoPads", false}, {"DoVias", false}, {"DoTracks", false}, {"DoPolygons", false},
        {"DoPlanes", false}, {"DoSolderMask", false}, {"DoOverlays", false}, {"DoOverlayText", false}};
    for (size_t i = 0; i < fromPcb.size(); ++i) {
        const Value& v = fromPcb[i];
        // Written in the other place, the value is not the switch's.
        if (v.inFolder)
            ASSERT_TRUE(store.SetBooleanInRegistry(v.name, true));
        else
            ASSERT_TRUE(store.SetBooleanInFolder("UpdateFromPcbSettings", v.name, true));
        EXPECT_EQ(flagsOf(ReadUpdateFromPcbSettings(store)), std::vector<bool>(16, false)) << v.name;
        if (v.inFolder)
            ASSERT_TRUE(store.SetBooleanInFolder("UpdateFromPcbSettings", v.name, true));
        else
            ASSERT_TRUE(store.SetBooleanInRegistry(v.name, true));
        // The value now stands in both places, and only the right one may count: for DoPads, index
        // 8, just the ninth flag turns true.
        std::vector<bool> expected(16, false);
        expected[i] = true;
        EXPECT_EQ(flagsOf(ReadUpdateFromPcbSettings(store)), expected) << v.name;
        // Each turn wrote to the folder and to the key, so both are cleared before the next name.
        store.DeleteKeyEntry("UpdateFromPcbSettings");
        store.DeleteEntry(v.name);
    }
}

class ViewColours : public ::testing::Test {
protected:
    bool read(const std::string& name, const std::string& text)
    {
        f.board->SetViewConfiguration(name, text);
        // A fresh record for each read, so a colour left from an earlier call can't make a later
        // check pass.
        colours = TBoard3dColours{};
        return ReadBoard3dColours(f.board, colours);
    }
    testsupport::PcbBoardFixture f;
    TBoard3dColours colours;
};

TEST_F(ViewColours, TheBoardRecordOfA3dViewGivesTheColours)
{
    ASSERT_TRUE(read("Altium Standard 3D",
                     "RECORD=BOARD|CFG3D.BOARDCORECOLOR=32768|CFG3D.COPPERCOLOR=|CFG3D.TOPSILKSCREENCOLOR=16777215"
                     "|cfg3d.TopSolderMaskColor=65280|CFG3D.TOPSOLDERMASKCOLOROPACITY=0.5"
                     "|CFG3D.COPPERCOLOR=99"));
    EXPECT_EQ(colours.PcbColour, 32768);
    // The text has no prepreg entry of its own; the board core colour is expected in its place.
    EXPECT_EQ(colours.PrepregColour, 32768);
    // The first entry of a name decides, even when it is empty.
    EXPECT_EQ(colours.CopperColour, -1);
    EXPECT_EQ(colours.TopSilkscreenColour, 16777215);
    // 65280 is 0xFF00. The entry is written in mixed case, so this also shows that names match
    // whatever their case.
    EXPECT_EQ(colours.TopSolderMaskColour, 0xFF00);
    EXPECT_EQ(colours.TopSolderMaskOpacity, 0.5);
    EXPECT_EQ(colours.ViewConfigName, "Altium Standard 3D");

    // Entries that are missing or not numbers give -1.
    ASSERT_TRUE(read("3D", "record=board|CFG3D.BOARDCORECOLOR=green|CFG3D.TOPSOLDERMASKCOLOROPACITY=half"));
    EXPECT_EQ(colours.PcbColour, -1);
    EXPECT_EQ(colours.CopperColour, -1);
    EXPECT_EQ(colours.TopSolderMaskOpacity, -1);
}

TEST_F(ViewColours, A2dViewOrOneWithoutABoardRecordGivesNone)
{
    // A separate record is used because read() would first set a view configuration, and this
    // check needs a board that has none.
    TBoard3dColours none;
    EXPECT_FALSE(ReadBoard3dColours(f.board, none));  // no view configuration at all
    EXPECT_EQ(none.ViewConfigName, "");
    EXPECT_FALSE(read("Altium Standard 2d", "RECORD=BOARD|CFG3D.BOARDCORECOLOR=32768"));
    // The name is filled in even though the call returns false, so a caller can't take a name as
    // proof that colours were read.
    EXPECT_EQ(colours.ViewConfigName, "Altium Standard 2d");
    EXPECT_EQ(colours.PcbColour, -1);
    EXPECT_FALSE(read("Altium Standard 3D", "RECORD=LAYER|CFG3D.BOARDCORECOLOR=32768"));
    EXPECT_FALSE(ReadBoard3dColours(nullptr, colours));
}

TEST_F(ViewColours, QuotesGroupAndBlanksSeparateEntries)
{
    // A quoted entry keeps its blanks and bars; an unquoted blank ends an entry.
    ASSERT_TRUE(read("3D", "\"NAME=My | View\" RECORD=BOARD CFG3D.BOARDCORECOLOR=255|CFG3D.COPPERCOLOR=1 2"));
    EXPECT_EQ(colours.PcbColour, 255);
    // The blank after 1 ends the entry, so the value is 1 and the 2 is an entry by itself.
    EXPECT_EQ(colours.CopperColour, 1);
}

// The configuration text is written by a program: its reals have a point whatever the user's locale.
TEST(NameValueReaders, RealsReadWithAPointUnderEveryLocale)
{
    rtl::TStringList list;
    list.SetDelimiter('|');
    list.SetDelimitedText("A=0.5|B=0,5|C=12|D=|E");
    for (const char separator : {'.', ','}) {
        rtl::ScopedFormatSettings scoped;
        rtl::FormatSettings().DecimalSeparator = separator;
        EXPECT_EQ(NameValueToReal("a", list), 0.5) << separator;
        // Under the comma separator "0,5" would be a number by the user's locale; it must still be
        // refused, just as "0.5" must still be read.
        EXPECT_EQ(NameValueToReal("B", list), -1) << separator;
        EXPECT_EQ(NameValueToReal("C", list), 12) << separator;
    }
    EXPECT_EQ(NameValueToInt("c", list), 12);
    // A real is not rounded or cut to an integer: 0.5 counts as no number here. The lines below
    // cover an empty value, an entry without an equals sign and a name that is not in the list.
    EXPECT_EQ(NameValueToInt("A", list), -1);
    EXPECT_EQ(NameValueToInt("D", list), -1);
    EXPECT_EQ(NameValueToInt("E", list), -1);
    EXPECT_EQ(NameValueToInt("F", list), -1);
}

}  // namespace
