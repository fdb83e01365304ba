/*
 * Checks IDF data by writing it out and reading it back, tests it against the limits of a target
 * importer, and times a run. Findings go to the error and warning logs of the object, with the
 * bool result as a summary. The elapsed texts need both the start and the finish time set first.
 */
#include <cmath>
#include <cstdint>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"

namespace {

// Whole hours, minutes and seconds between two times. The times carry their date, so a run over
// midnight still counts forward.
std::string elapsedText(rtl::TDateTime start, rtl::TDateTime finish)
{
    // TDateTime counts days, hence 86400000 milliseconds per day. Rounding to milliseconds first
    // keeps a difference a hair under a whole second from losing that second. Fields are not
    // padded: 3725 seconds gives "1:2:5".
    const auto milliseconds = static_cast<std::int64_t>(std::llround((finish - start) * 86400000.0));
    const std::int64_t seconds = milliseconds / 1000;
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

}  // namespace

// The text is loaded into a fresh object, so its logs hold only what the reading found. A single
// warning is enough to fail. This object's own board and library strings are overwritten on the
// way.
bool TIdfFile::ValidateIdfData(int aIdfVersion, int aFloatPrecision, TUnitsType aSaveUnits)
{
    WriteBoardFileDataExt(aIdfVersion, aFloatPrecision, aSaveUnits);
    WriteLibraryFileData(aIdfVersion, aFloatPrecision, aSaveUnits);
    TIdfFile check;
    check.FBoardStrings.AddStrings(FBoardStrings);
    check.FLibStrings.AddStrings(FLibStrings);
    check.LoadIdfData();
    if (check.FErrorLog.Empty() && check.FWarningLog.Empty())
        return true;
    FErrorLog.AddStrings(check.FErrorLog);
    FWarningLog.AddStrings(check.FWarningLog);
    return false;
}

bool TIdfFile::CheckIdfData(TEcadDataType aTargetIdfImporter)
{
    // Any other target returns false without a check being run.
    return aTargetIdfImporter == dtMENTOREXPEDITION && MentorExpeditionChecks();
}

bool TIdfFile::MentorExpeditionChecks()
{
    const int routeOutlines = SectionCount(stROUTE_OUTLINE);
    const int placeOutlines = SectionCount(stPLACE_OUTLINE);
    if (routeOutlines >= 2)
        FWarningLog.Add("Mentor Expedition only allows one Route Outline, this design contains : " +
                        rtl::IntToStr(routeOutlines));
    if (placeOutlines >= 2)
        FWarningLog.Add("Mentor Expedition only allows one Place Outline, this design contains : " +
                        rtl::IntToStr(placeOutlines));
    // None or one of each kind passes; both counts are tested before returning, so one call can
    // log two warnings.
    return routeOutlines < 2 && placeOutlines < 2;
}

void TIdfFile::SetTime(bool Start)
{
    (Start ? FTimeStart : FTimeFinish) = IdfNow();
}

void TIdfFile::SetProgressTime(bool Start)
{
    (Start ? FProgressTimeStart : FProgressTimeFinish) = IdfNow();
}

std::string TIdfFile::ElapsedTime() const
{
    return "Time elapsed : " + elapsedText(FTimeStart, FTimeFinish);
}

std::string TIdfFile::ProgressElapsedTime() const
{
    return elapsedText(FProgressTimeStart, FProgressTimeFinish);
}
