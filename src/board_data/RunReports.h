#pragma once
// What one run reports and how it is controlled while it runs: the status and error lines, the
// Messages-panel list, the running command's title, its times and the stop request.
#include <memory>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/StringList.h"

class TMessagePanelList;

struct TRunReports {
    TRunReports();
    ~TRunReports();
    TRunReports(const TRunReports&) = delete;
    TRunReports& operator=(const TRunReports&) = delete;

    std::unique_ptr<rtl::TStringList> FErrorReportList;
    std::unique_ptr<rtl::TStringList> FStatusReportList;
    std::unique_ptr<TMessagePanelList> fMessagePanelMgr;  // empty when it could not be created
    std::unique_ptr<rtl::TStringList> fDebuglog;  // search steps of part-file look-ups; never written
    std::string fCurrentCommand;       // title of the running command, reported first

    // --- Run control ---
    bool FAllowStop = false;    // a long run may be stopped
    bool FStopRequest = false;  // the user asked to stop; never cleared
    rtl::TDateTime fStartTime = 0.0;
    rtl::TDateTime fEndTime = 0.0;
};
