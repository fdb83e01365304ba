#pragma once
// Where the PCB-side code finds its context in the host (the current board and library, the board's
// file-derived names, the online rule check, new footprints, layer names), and the little plane
// geometry and text trimming done directly on host objects. Empty host handles give empty texts, 0
// or false; nothing raises for them.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbLibrary.h"
#include "platform/host/PcbPrimitives.h"

// --- Board and library context ---
std::shared_ptr<IPCB_Board> GetCurrentBoard();
std::shared_ptr<IPCB_Library> GetActivePcbLibrary();
// The current board's full file name.
std::string GetCurrentBoardFileName();
// A new footprint in no library.
std::shared_ptr<IPCB_LibComponent> CreateLibComponent();
bool GetOnlineDrcState();
void SetOnlineDrcState(bool value);
// Switches the online rule check off for its life and back on at the end when it was on.
class OnlineDrcOff {
public:
    OnlineDrcOff() : wasOn_(GetOnlineDrcState()) { SetOnlineDrcState(false); }
    ~OnlineDrcOff()
    {
        if (wasOn_)
            SetOnlineDrcState(true);
    }
    OnlineDrcOff(const OnlineDrcOff&) = delete;
    OnlineDrcOff& operator=(const OnlineDrcOff&) = delete;

private:
    bool wasOn_;
};
// The board file's folder with its delimiter and the file's name without extension
// ("C:\Boards\Main.PcbDoc" gives "C:\Boards\Main").
std::string GetBoardFilePathNoExt(const std::shared_ptr<IPCB_Board>& board);
// The folder beside the board file named after it with the suffix, with a trailing delimiter
// (".AUTO_PARTS" gives "C:\Boards\Main.AUTO_PARTS\").
std::string GetBoardOutputFolder(const std::shared_ptr<IPCB_Board>& board, const std::string& suffix);

// --- Layers ---
// The name the board's stack gives the layer; empty when the stack holds no such layer.
std::string GetLayerNameOfLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer);
std::string GetLayerNameOfV7Layer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);
// The lowest V6 layer whose stack name equals the name without regard to case; 0 when none does.
TV6_Layer FindLayerByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name);

// --- Geometry ---
// The quadrant (1 to 4) and angle (degrees in (-90, 270]) of a point about a centre, by the outline
// element's point-angle rule.
int PcbPointQuadrant(double x, double y, double centreX, double centreY);
double PcbPointAngle(double x, double y, double centreX, double centreY);
// The distance between the points rounded to the nearest unit (halves to even).
std::int64_t RoundedDistance(TCoord x1, TCoord y1, TCoord x2, TCoord y2);
// The arc's end points from its centre, radius and angles, each rounded to the nearest unit; all 0
// for an empty arc.
void GetArcEndPoints(const std::shared_ptr<IPCB_Arc>& arc, TCoord& startX, TCoord& startY, TCoord& endX, TCoord& endY);

// --- Texts ---
// A file-safe part name: blanks and the characters file names cannot hold become "_".
std::string SanitizePartName(const std::string& text);
// The text without the double quotes that both begin and end it; otherwise unchanged.
std::string UnquoteText(const std::string& text);
// The start of the pad's name that a prefix of that length would match: one character for a
// one-character prefix, as many as the prefix has for longer prefixes, else two; empty when the name
// is shorter.
std::string PadNamePrefix(const std::shared_ptr<IPCB_Pad>& pad, const std::string& prefix);
