// The run's reports in the Messages panel, the elapsed-time and exception lines, the extension check
// and the stop request.
#include "board_data/BoardDataEngine.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"

namespace {

// Turns the text gathered during a run into entries of the Messages panel, and adds the
// elapsed-time and exception lines to the lists behind it. DisplayReportsInMessagesPanel queues
// the status lines, then the error lines, writes the panel once and empties both lists for the
// next run. The extension check and the stop request stand apart from this and only answer yes or
// no.
constexpr const char* kStatusLogSuffix = " Status Log";
constexpr const char* kErrorLogSuffix = " Error Log";
constexpr const char* kExtensionsNotAssignedText = "Assembly or Part Extensions not assigned";

}  // namespace

void TCommonPcb3DFormAdV8::DisplayReportsInMessagesPanel(const std::string& aProduct)
{
    const std::string source = FBoard ? rtl::ExtractFileName(FBoard->GetState_FileName()) : std::string();
    StatusReportToMessagesPanelList(aProduct, source);
    // Passing false only queues the errors, so that they go out with the status lines in the
    // single write below.
    ErrorReportToMessagesPanelList(aProduct, source, false);
    if (fMessagePanelMgr) {
        fMessagePanelMgr->WriteToPanel();
        fMessagePanelMgr->FreeListObjects();
    }
    // Cleared even when there is no panel manager, so old lines do not turn up in the next report.
    FErrorReportList->Clear();
    FStatusReportList->Clear();
}

void TCommonPcb3DFormAdV8::StatusReportToMessagesPanelList(const std::string& aProduct,
                                                           const std::string& aSourceFileName)
{
    if (!fMessagePanelMgr || FStatusReportList->Empty())
        return;
    // Only this heading carries the source file; the lines under it leave both columns blank.
    fMessagePanelMgr->AddEntry("", aSourceFileName, kStatusHeadingImageIndex, aProduct + kStatusLogSuffix);
    for (const std::string& line : *FStatusReportList)
        fMessagePanelMgr->AddEntry("", "", kStatusLineImageIndex, line);
}

void TCommonPcb3DFormAdV8::ErrorReportToMessagesPanelList(const std::string& aProduct,
                                                          const std::string& aSourceFileName, bool aDisplay)
{
    if (!fMessagePanelMgr || FErrorReportList->Empty())
        return;
    for (const std::string& line : *FErrorReportList)
        fMessagePanelMgr->AddEntry(aProduct + kErrorLogSuffix, aSourceFileName, kErrorLineImageIndex, line);
    // When displayed on its own, the error report writes and clears itself; the status list is
    // left alone.
    if (!aDisplay)
        return;
    fMessagePanelMgr->WriteToPanel();
    fMessagePanelMgr->FreeListObjects();
    FErrorReportList->Clear();
}

void TCommonPcb3DFormAdV8::AddElapsedTimeToStatusReportExt(const std::string& aComment, rtl::TDateTime aStartTime,
                                                           rtl::TDateTime aEndTime)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    // A TDateTime counts days, so a difference of 0.0625 is 1.5 hours and reads 1:30:0:0, without
    // padding.
    rtl::DecodeTime(aEndTime - aStartTime, hours, minutes, seconds, milliseconds);
    FStatusReportList->Add("Time for : " + aComment + " " + std::to_string(hours) + ":" + std::to_string(minutes) +
                           ":" + std::to_string(seconds) + ":" + std::to_string(milliseconds));
}

void TCommonPcb3DFormAdV8::ReportException(const std::string& aComment, const std::string& aExceptionMessage)
{
    FErrorReportList->Add(" Exception : " + aComment + " | " + aExceptionMessage);
}

bool TCommonPcb3DFormAdV8::DoAssignCheck()
{
    if (!FLibPartExt.empty() && !FAssemblyExt.empty())
        return true;
    MessageDlg(kExtensionsNotAssignedText, mtInformation, MsgButton(mbOK));
    return false;
}

bool TCommonPcb3DFormAdV8::StopCheck()
{
    if (!FAllowStop)
        return false;
    // Pending messages are handled here so that a stop request made during a long loop can reach
    // FStopRequest before it is read.
    Application().ProcessMessages();
    return FStopRequest;
}

void TCommonPcb3DFormAdV8::DisplayInMessagePanel(const std::string& /*MessageType*/, const std::string& /*Text*/) {}
