/*
 * Reaches the host's objects through GetPcbServerInterface and answers small questions about them.
 * The server is asked anew on each call and no handle is kept here, so a result reflects what is
 * current at that moment. The board, library and options lookups return an empty handle when there
 * is no server, and the functions built on them turn that into an empty text, false or no action.
 * Layer lookups go through the board's layer stack by V7 layer, with V6 numbers converted on the
 * way.
 */
#include "pcb/BoardContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/MathUtils.h"
#include "platform/host/PcbServer.h"
#include "rtl/Math.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/Utilities.h"

// --- board and library context ---

std::shared_ptr<IPCB_Board> GetCurrentBoard()
{
    const auto server = GetPcbServerInterface();
    return server ? server->GetCurrentPCBBoard() : nullptr;
}

std::shared_ptr<IPCB_Library> GetActivePcbLibrary()
{
    const auto server = GetPcbServerInterface();
    return server ? server->GetCurrentPCBLibrary() : nullptr;
}

std::string GetCurrentBoardFileName()
{
    const auto board = GetCurrentBoard();
    return board ? board->GetState_FileName() : std::string();
}

std::shared_ptr<IPCB_LibComponent> CreateLibComponent()
{
    const auto server = GetPcbServerInterface();
    return server ? server->CreatePCBLibComp() : nullptr;
}

namespace {

std::shared_ptr<IPCB_SystemOptions> systemOptions()
{
    const auto server = GetPcbServerInterface();
    return server ? server->SystemOptions() : nullptr;
}

}  // namespace

// Without a server this gives false, so OnlineDrcOff then finds nothing to switch back on.
bool GetOnlineDrcState()
{
    const auto options = systemOptions();
    return options && options->GetState_DoOnlineDRC();
}

void SetOnlineDrcState(bool value)
{
    if (const auto options = systemOptions())
        options->SetState_DoOnlineDRC(value);
}

std::string GetBoardFilePathNoExt(const std::shared_ptr<IPCB_Board>& board)
{
    if (!board)
        return {};
    const std::string fileName = board->GetState_FileName();
    // Only the file name part loses its extension, so a dot in a folder name stays:
    // "C:\Rev.2\Main.PcbDoc" gives "C:\Rev.2\Main".
    return rtl::ExtractFilePath(fileName) + RemoveFileExtension(rtl::ExtractFileName(fileName));
}

std::string GetBoardOutputFolder(const std::shared_ptr<IPCB_Board>& board, const std::string& suffix)
{
    // Without this exit the suffix alone would become a relative folder such as ".AUTO_PARTS\".
    if (!board)
        return {};
    return rtl::IncludeTrailingPathDelimiter(GetBoardFilePathNoExt(board) + suffix);
}

// --- layers ---

std::string GetLayerNameOfLayer(const std::shared_ptr<IPCB_Board>& board, TV6_Layer layer)
{
    return GetLayerNameOfV7Layer(board, LayerFromV6(layer));
}

std::string GetLayerNameOfV7Layer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    const auto stack = board ? board->LayerStack() : nullptr;
    const auto object = stack ? stack->LayerObject_V7(layer) : nullptr;
    // The stack's object counts only when it carries the layer asked for; otherwise the name could
    // be that of another layer.
    return object && object->V7_LayerID() == layer ? object->GetState_LayerName() : std::string();
}

TV6_Layer FindLayerByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name)
{
    const auto stack = board ? board->LayerStack() : nullptr;
    if (!stack)
        return eV6_NoLayer;
    for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
        const auto object = stack->LayerObject_V7(LayerFromV6(static_cast<TV6_Layer>(v6)));
        if (!object || !rtl::SameText(object->GetState_LayerName(), name))
            continue;
        // The first match settles the result. It is the object's own layer, not the loop's number,
        // and it is converted only after LayerIsValid accepts it.
        const TV7_Layer found = object->V7_LayerID();
        return LayerIsValid(found) ? LayerToV6(found) : eV6_NoLayer;
    }
    return eV6_NoLayer;
}

// --- geometry ---

int PcbPointQuadrant(double x, double y, double centreX, double centreY)
{
    return PointQuadrant(x, y, centreX, centreY);
}

double PcbPointAngle(double x, double y, double centreX, double centreY)
{
    return PointAngle(x, y, centreX, centreY);
}

std::int64_t RoundedDistance(TCoord x1, TCoord y1, TCoord x2, TCoord y2)
{
    // Converting before subtracting keeps the difference of far-apart coordinates from
    // overflowing. From (0, 0) to (10, 10) the root is 14.14 and the result 14.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return rtl::Round(std::sqrt(dx * dx + dy * dy));
}

// Angles are in degrees from the positive x axis towards positive y. Centre (1000, 2000), radius
// 500 and angles 0 and 90 give the start (1500, 2000) and the end (1000, 2500).
void GetArcEndPoints(const std::shared_ptr<IPCB_Arc>& arc, TCoord& startX, TCoord& startY, TCoord& endX, TCoord& endY)
{
    startX = startY = endX = endY = 0;
    if (!arc)
        return;
    const double cx = arc->GetState_CenterX();
    const double cy = arc->GetState_CenterY();
    const double r = arc->GetState_Radius();
    const double toRadians = std::numbers::pi / 180.0;
    const double start = arc->GetState_StartAngle() * toRadians;
    const double end = arc->GetState_EndAngle() * toRadians;
    startX = static_cast<TCoord>(rtl::Round(cx + r * std::cos(start)));
    startY = static_cast<TCoord>(rtl::Round(cy + r * std::sin(start)));
    endX = static_cast<TCoord>(rtl::Round(cx + r * std::cos(end)));
    endY = static_cast<TCoord>(rtl::Round(cy + r * std::sin(end)));
}

// --- texts ---

std::string SanitizePartName(const std::string& text) { return SanitizeFileName(text, false); }

std::string UnquoteText(const std::string& text)
{
    // A lone quote is both the first and the last character; the size test gives empty text for it
    // and keeps size() - 2 from wrapping below zero.
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
    return text;
}

// For a pad named "A12", the prefix "B" gives "A", an empty prefix gives "A1" and the prefix "PAD"
// gives "A12".
std::string PadNamePrefix(const std::shared_ptr<IPCB_Pad>& pad, const std::string& prefix)
{
    if (!pad)
        return {};
    const std::string name = pad->GetState_Name();
    // A prefix of three or more characters is compared whole, as the pad renumbering names pads with
    // the whole prefix.
    const std::size_t length = prefix.size() == 1 ? 1 : std::max<std::size_t>(prefix.size(), 2);
    return name.size() >= length ? name.substr(0, length) : std::string();
}
