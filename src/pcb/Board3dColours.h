#pragma once
// The colours of the board's layers as the host's active 3D view shows them, so that the SolidWorks
// model can be coloured the same way. The view configuration is the host's text of "|"-separated
// name=value entries; the board's colours are in the entries after its "RECORD=BOARD" entry.
#include <memory>
#include <string>

#include "platform/host/PcbBoard.h"
#include "rtl/StringList.h"

// Colours are Windows colour values (0x00BBGGRR); every value an entry does not give is -1.
struct TBoard3dColours {
    int PcbColour = -1;
    // The configuration has no prepreg colour of its own: the core colour stands for it.
    int PrepregColour = -1;
    int CopperColour = -1;
    int TopSilkscreenColour = -1;
    int TopSolderMaskColour = -1;
    double TopSolderMaskOpacity = -1;
    std::string ViewConfigName;
};

// True when the board's active view configuration is a 3D one that holds a board record; the
// colours are then read into `colours`. The name is set whenever the host gives a configuration.
bool ReadBoard3dColours(const std::shared_ptr<IPCB_Board>& board, TBoard3dColours& colours);

// The value of the first name=value entry whose name equals `name` without regard to case; -1 when
// there is none, its value is empty or it is not a number. Reals are written by a program, with ".".
int NameValueToInt(const std::string& name, const rtl::TStringList& list);
double NameValueToReal(const std::string& name, const rtl::TStringList& list);
