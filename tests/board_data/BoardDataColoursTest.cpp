// The board colours: from the settings, and from the host's 3D view configuration or its defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/Settings.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using namespace rtl;
using testsupport::linesOf;

class BoardColours : public testsupport::BoardDataTest {
protected:
    // Engines in these tests read their settings through this store, so it needs its key before a
    // test writes or reads a value.
    BoardColours() { store.SetKey(kApplicationRegistryKey); }

    // The order is fixed, since the tests compare by position: board, prepreg, copper, overlay,
    // solder mask, keepout, height rule, flex. A new colour belongs at the end, or each expected
    // list has to move with it.
    static std::vector<TColor> colours(const Engine& e)
    {
        return {e.fPcbColour,       e.fPrePregColour, e.fCopperColour,     e.fOverlayColour,
                e.fSolderMaskColour, e.fKeepoutColour, e.fHeightRuleColour, e.fFlexColour};
    }

    // Declared before the store, so it is set up first and still exists when the store is
    // destroyed.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
};

TEST_F(BoardColours, SettingsGiveTheColoursWithTheirDefaults)
{
    Engine engine;
    changeSettings(engine, [&](TRunSettings& s) { s.FReg = &store; });
    engine.GetPcbOutlineColours();
    EXPECT_EQ(colours(engine),
              (std::vector<TColor>{clGreen, clMoneyGreen, clSilver, clWhite, clMaroon, clRed, clSkyBlue, clTeal}));

    // Text that names no colour gives clRed, not the clGreen default. Hexadecimal and decimal
    // numbers are both read with red in the lowest byte, so $00FF0000 is clBlue and 255 is clRed.
    // Names are matched without regard to case, and keys left unset keep their defaults.
    store.SetStringInRegistry("PcbColour", "nonsense");
    store.SetStringInRegistry("CopperColour", "$00FF0000");
    store.SetStringInRegistry("SilkScreenColour", "255");
    store.SetStringInRegistry("FlexPcbColour", "clyellow");
    store.SetStringInRegistry("KeepoutColour", "");
    engine.GetPcbOutlineColours();
    EXPECT_EQ(colours(engine),
              (std::vector<TColor>{clRed, clMoneyGreen, clBlue, clRed, clMaroon, clRed, clSkyBlue, clYellow}));
}

TEST_F(BoardColours, WithoutA3dBoardRecordTheHostDefaultsAreReported)
{
    const std::vector<std::string> expectedLines = {
        "No 3D View Configuation active - using default Altium 3D colors", "Colors:", "PCB: clGreen",
        "Prepreg: clMoneyGreen", "Copper: $0032B5E0", "Silk Screen: $00EBEBEB", "Solder Mask: $006B3917",
        "Solder Mask Opacity: 0.8"};
    // A configuration counts only with a 3D name and a BOARD record. The second case fails on the
    // name and the third on the record. Had their 255 been read, the board would be clRed instead
    // of clGreen.
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},  // no configuration at all
             {"Altium Standard 2D", "RECORD=BOARD|CFG3D.BOARDCORECOLOR=255"},
             {"Altium Standard 3D", "RECORD=LAYER|CFG3D.BOARDCORECOLOR=255"}}) {
        SCOPED_TRACE(name);
        if (name.empty())
            pcb.board->ClearViewConfiguration();
        else
            pcb.board->SetViewConfiguration(name, text);
        Engine engine;
        changeSettings(engine, [&](TRunSettings& s) { s.FReg = &store; });
        engine.GetPcbOutlineColours();
        // A value other than the default, so that 0.8 afterwards proves the call wrote it.
        engine.fSolderMaskOpacity = 0.3;
        engine.GetColoursFromViewConfiguration();
        // Keepout, height rule and flex still hold what the settings gave; the view configuration
        // has no say in them.
        EXPECT_EQ(colours(engine), (std::vector<TColor>{clGreen, clMoneyGreen, 0x0032B5E0, 0x00EBEBEB, 0x006B3917,
                                                        clRed, clSkyBlue, clTeal}));
        EXPECT_EQ(engine.fSolderMaskOpacity, 0.8);
        EXPECT_EQ(linesOf(*engine.FStatusReportList),
                  expectedLines);
        rtl::TStringList list;
        // The host defaults are reported but not listed: the list is filled only from a real 3D
        // configuration, as the last test shows.
        engine.GetColourList(list);
        EXPECT_TRUE(list.Empty());
    }
}

TEST_F(BoardColours, A3dConfigurationGivesTheBoardColoursAndLeavesTheOthers)
{
    // One core colour serves both board and prepreg. 32896 is $8080, equal red and green, thus
    // clOlive; 12632256 is $C0C0C0, clSilver; 128 is clMaroon.
    pcb.board->SetViewConfiguration("Altium Standard 3D",
                                    "RECORD=BOARD|CFG3D.BOARDCORECOLOR=32896|CFG3D.COPPERCOLOR=12632256"
                                    "|CFG3D.TOPSILKSCREENCOLOR=16777215|CFG3D.TOPSOLDERMASKCOLOR=128"
                                    "|CFG3D.TOPSOLDERMASKCOLOROPACITY=0.65");
    Engine engine;
    // None of these three is its default, so a reset to the defaults would show as well as an
    // overwrite.
    engine.fKeepoutColour = clAqua;
    engine.fHeightRuleColour = clLime;
    engine.fFlexColour = clPurple;
    engine.GetColoursFromViewConfiguration();
    EXPECT_EQ(colours(engine),
              (std::vector<TColor>{clOlive, clOlive, clSilver, clWhite, clMaroon, clAqua, clLime, clPurple}));
    EXPECT_EQ(engine.fSolderMaskOpacity, 0.65);
    // The report rounds the opacity to one decimal, 0.65 to 0.7, while the field and the colour
    // list keep the full value.
    EXPECT_EQ(linesOf(*engine.FStatusReportList),
              (std::vector<std::string>{"Colors:", "PCB: clOlive", "Prepreg: clOlive", "Copper: clSilver",
                                        "Silk Screen: clWhite", "Solder Mask: clMaroon", "Solder Mask Opacity: 0.7"}));

    rtl::TStringList list;
    engine.GetColourList(list);
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"PCB=32896", "PREPREG=32896", "CONDUCTOR=12632256",
                                                       "SILKSCREEN=16777215", "SOLDERMASK=128",
                                                       "SOLDERMASKOPACITY=0.65"}));
}

}  // namespace
