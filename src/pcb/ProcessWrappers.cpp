/*
 * Runs named host processes for zooming, selecting, jumping, querying and switching views. The
 * wrappers pass their name and value pairs to runPcbProcess, which first builds the parameter text
 * and then has RunHostProcess send it to the launcher with the current view. Because the text is
 * built first, a value holding "|" raises an exception before anything is sent, even when there is
 * no host client. Nothing is kept between calls.
 */
#include "pcb/ProcessWrappers.h"

#include "platform/host/Client.h"
#include "platform/host/ParameterList.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

const char* trueFalse(bool on) { return on ? "TRUE" : "FALSE"; }

void runPcbProcess(const char* processName, const TProcessParameters& parameters = {})
{
    RunHostProcess(processName, BuildProcessParameters(parameters));
}

}  // namespace

std::string BuildProcessParameters(const TProcessParameters& parameters)
{
    TParameterList list;
    for (const auto& [name, value] : parameters) {
        if (value.find('|') != std::string::npos)
            throw rtl::Exception("The value of the host parameter \"" + name + "\" cannot hold \"|\": " + value);
        list.SetState_AddParameter(name, value);
    }
    return list.GetState_ToString();
}

void RunHostProcess(const std::string& processName, const std::string& parameters)
{
    const auto client = HostClient();
    if (!client)
        return;
    // A client without a launcher is passed over silently, just like a missing client, so callers
    // cannot tell that nothing ran.
    if (const auto launcher = client->GetProcessLauncher())
        launcher->SendMessage(processName, parameters, client->CurrentView());
}

void RunPcbRedraw() { runPcbProcess("PCB:Zoom", {{"Action", "Redraw"}}); }

void RunPcbDeselectAll() { runPcbProcess("PCB:DeSelect", {{"Scope", "All"}}); }

void RunPcbZoomBoard() { runPcbProcess("PCB:Zoom", {{"Action", "Board"}}); }

void RunPlaceBoardOutlineFromSelection()
{
    runPcbProcess("PCB:PlaceBoardOutline", {{"Mode", kBoardOutlineFromSelectedPrimitives}});
}

void RunPcbJump(const std::string& xText, const std::string& yText)
{
    runPcbProcess("PCB:Jump", {{"Object", "location"}, {"Location.X", xText}, {"Location.Y", yText}});
}

void JumpToBoardLocation(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y)
{
    if (!board)
        return;
    // The cast makes the subtraction run in floating point, so distant coordinates cannot
    // overflow. An x of 1500000 with the origin at 500000 gives 100 mil.
    double mx = (static_cast<double>(x) - board->GetState_XOrigin()) / 10000.0;
    double my = (static_cast<double>(y) - board->GetState_YOrigin()) / 10000.0;
    // The jump text has to be in the board's display unit; for a metric board 100 mil becomes 100
    // * 25.4 / 1000 = 2.54 mm.
    if (board->GetState_DisplayUnit() == eMetric) {
        mx = mx * 25.4 / 1000.0;
        my = my * 25.4 / 1000.0;
    }
    std::string xText;
    std::string yText;
    try {
        // The host reads these numbers back, so they carry "." whatever the user's settings.
        xText = rtl::FloatToStr(mx, rtl::InvariantFormat());
        yText = rtl::FloatToStr(my, rtl::InvariantFormat());
    } catch (const std::exception&) {
        MessageDlg(kProblemWithJumpCoordinate, mtError, MsgButtons({mbOK}));
    }
    RunPcbJump(xText, yText);
}

void RunPcbNextLayer() { runPcbProcess("PCB:SetCurrentLayer", {{"LayerName", "Next"}}); }

void RunPcbQuery(const std::string& expression, bool mask, bool select, bool zoom)
{
    // The three switches travel as the texts TRUE and FALSE, while clearing the earlier result and
    // applying the new one are fixed for every query.
    runPcbProcess("PCB:RunQuery", {{"Expr", expression},
                                   {"MASK", trueFalse(mask)},
                                   {"SELECT", trueFalse(select)},
                                   {"ZOOM", trueFalse(zoom)},
                                   {"ClearExisting", "TRUE"},
                                   {"APPLY", "TRUE"}});
}

void RunPcbEditOutlineMode() { runPcbProcess("PCB:SetPCBViewModeEditOutline"); }

void RunPcbSwitchTo2D() { runPcbProcess("PCB:SwitchTo2D"); }

void RunPcbSwitchTo3D() { runPcbProcess("PCB:SwitchTo3D"); }
