// The Messages panel saved beside the model at the end of a run, and the check that stops a run from
// rebuilding a board part that is to be re-used.
#include <string>

#include "board_data/BoardDataEngine.h"
#include "rtl/Paths.h"
#include "shell_services/Utilities.h"

namespace {

constexpr const char* kReportFilePrefix = "MsgPanel_";
constexpr const char* kBoardOnlyReUseText =
    "Nothing to do - Re-Use Board Outline part is on, Board Only Mode is on and file exists : ";
constexpr const char* kReUseText = "Board Outline part was not created - Re-Use Board Outline is on and file exists : ";

}  // namespace

void TCommonPcb3DFormAdV8::SaveMessagePanelReport()
{
    // Without an assembly folder the report has no place of its own: a bare name would land in whatever
    // folder the process happens to run in.
    if (!fMessagePanelMgr || FLocalAsmPath.empty())
        return;
    // The stamp's separators are all "-", so the name holds no "/" or ":" whatever the user's formats.
    fMessagePanelMgr->CreateMessagePanelReport(FLocalAsmPath + kReportFilePrefix + DateTimeStampText(false) + ".txt");
}

bool TCommonPcb3DFormAdV8::ReUsePcbPartChecks()
{
    if (!FReUsePcbPart || !rtl::FileExists(FBoardPartFileName))
        return true;
    FStatusReportList->Add((fBoardOnlyMode ? kBoardOnlyReUseText : kReUseText) + FBoardPartFileName);
    return false;
}
