/*
 * Writes the header block that opens an IDF board or library file into a string list. Both writers
 * insert from index 0 with a running line number, so the block lands ahead of lines the list
 * already holds. Fields are built by the small helpers and put together with the caller's
 * separator; a std::exception ends in a message box, not in the caller.
 */
#include <exception>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace {

std::string joined(std::initializer_list<std::string> fields, char separator)
{
    std::string line;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            line += separator;
        line += field;
        first = false;
    }
    return line;
}

std::string versionText(int version)
{
    // The invariant format keeps the decimal point whatever the locale: 3 gives "3.0".
    return rtl::FormatFloat("0.0", version, rtl::InvariantFormat());
}

}  // namespace

std::string TIdfFile::IdfDateStamp()
{
    return rtl::FormatDateTime("yyyy/mm/dd.hh:nn:ss", IdfNow(), rtl::InvariantFormat());
}

std::string TIdfFile::QuoteIfBlank(const std::string& aText)
{
    // Quotes keep a text with blanks one field: My Board becomes "My Board" in quotes, while
    // Board1 stays bare.
    return aText.find(' ') == std::string::npos ? aText : "\"" + aText + "\"";
}

void TIdfFile::WriteIdfBoardHeader(rtl::TStringList& aList, const std::string& aBoardName, const std::string& aUnits,
                                   const std::string& aSource, int aVersion, char aSeparator)
{
    // The message does not end the write; empty units are written as MM further down.
    if (aBoardName.empty() || aUnits.empty() || aSource.empty())
        MessageDlg("Programmer Error\n\rBoard File Header String Unassigned", mtError, MsgButton(mbOK));
    try {
        int line = 0;
        aList.Insert(line++, ".HEADER");
        // Other versions get no file line, so the name and units line then directly follows
        // .HEADER.
        if (aVersion == 2 || aVersion == 3)
            aList.Insert(line++, joined({"BOARD_FILE", versionText(aVersion), QuoteIfBlank(aSource), IdfDateStamp(), "1"},
                                        aSeparator));
        aList.Insert(line++, joined({QuoteIfBlank(aBoardName), aUnits.empty() ? "MM" : aUnits}, aSeparator));
        aList.Insert(line, ".END_HEADER");
    } catch (const std::exception&) {
        MessageDlg("Problem writing IDF Header section", mtError, MsgButton(mbOK));
    }
}

void TIdfFile::WriteIdfLibraryHeader(rtl::TStringList& aList, const std::string& aSource, int aVersion,
                                     char aSeparator)
{
    try {
        int line = 0;
        aList.Insert(line++, ".HEADER");
        if (aVersion == 2 || aVersion == 3)
            aList.Insert(line++, joined({"LIBRARY_FILE", versionText(aVersion), QuoteIfBlank(aSource), IdfDateStamp(),
                                         "1"},
                                        aSeparator));
        aList.Insert(line, ".END_HEADER");
    } catch (const std::exception&) {
        MessageDlg("Problem writing Library File Header section", mtError, MsgButton(mbOK));
    }
}
