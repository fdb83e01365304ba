/*
 * Finds installed servers by part of their name and reports their version, date and other details,
 * along with the host's version. The text routines start from the same record search, so a given
 * name leads them to the same first match as long as the host's records don't change. Dates are
 * parsed here from a fixed installation format and written in the user's format. Failures mostly
 * end in a message box with an empty or shortened result, so a report can still be put together.
 */
#include "shell_services/HostServers.h"

#include <exception>
#include <vector>

#include "platform/host/Client.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace {

constexpr const char* kVersionFailedText = "Exception getting Server version : ";
constexpr const char* kDateFailedText = "Exception getting Server date : ";
constexpr const char* kServerInfoFailedText = "Exception getting server info | ";
constexpr const char* kHostVersionFailedText = "Exception getting Altium version | ";
// Two-digit years fall within this many years before the current one.
constexpr int kTwoDigitYearWindow = 50;

// A date text in the order and separator of a short date format ("dd-mm-yyyy"): day, month and year
// as numbers, a missing year being the current one, a two-digit year the nearest fitting century.
bool tryStrToDate(const std::string& text, const rtl::TFormatSettings& fs, rtl::TDateTime& date)
{
    std::vector<int> numbers;
    std::string part;
    const std::string trimmed = rtl::Trim(text);
    // Runs one step past the end so that the last part is closed like the others: "05-03-2021"
    // gives 5, 3 and 2021.
    for (std::size_t i = 0; i <= trimmed.size(); ++i) {
        if (i < trimmed.size() && trimmed[i] != fs.DateSeparator) {
            part += trimmed[i];
            continue;
        }
        int value = 0;
        // An empty part fails the whole text, so "05--2021", a trailing separator and a blank text
        // are all refused.
        if (part.empty() || part.size() > 4 || !rtl::TryStrToInt(rtl::Trim(part), value) || value < 0)
            return false;
        numbers.push_back(value);
        part.clear();
    }
    if (numbers.size() < 2 || numbers.size() > 3)
        return false;
    // The order of day, month and year follows the format's first letters.
    std::string order;
    // Only the first of each letter counts: "dd-mm-yyyy" becomes "DMY", "m/d/yy" becomes "MDY".
    for (const char c : rtl::UpperCase(fs.ShortDateFormat)) {
        if ((c == 'D' || c == 'M' || c == 'Y') && order.find(c) == std::string::npos)
            order += c;
    }
    // A format lacking one of the three letters would leave a number without a place, so day,
    // month, year is assumed.
    if (order.size() != 3)
        order = "DMY";
    int currentYear = 0, currentMonth = 0, currentDay = 0;
    rtl::DecodeDate(rtl::Date(), currentYear, currentMonth, currentDay);
    int day = 0, month = 0, year = currentYear;
    std::size_t next = 0;
    for (const char c : order) {
        // Skipped without moving on in the numbers, so "05-03" still fills day and month and the
        // year stays the current one.
        if (c == 'Y' && numbers.size() == 2)
            continue;
        const int value = numbers[next++];
        (c == 'D' ? day : c == 'M' ? month : year) = value;
    }
    // The test is on the value, not on the digits typed. With 2024 as the current year, 21 becomes
    // 2021, while 99 first becomes 2099, lies beyond 2074 and drops to 1999.
    if (numbers.size() == 3 && year < 100) {
        year += currentYear / 100 * 100;
        if (year < currentYear - kTwoDigitYearWindow)
            year += 100;
        else if (year > currentYear + kTwoDigitYearWindow)
            year -= 100;
    }
    try {
        // EncodeDate raises an exception for a day that doesn't exist, such as 31 February, which
        // becomes a plain false here.
        date = rtl::EncodeDate(year, month, day);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::shared_ptr<IServerRecord> FindServerRecord(const std::string& name)
{
    const auto client = HostClient();
    if (!client)
        return nullptr;
    const std::string wanted = rtl::UpperCase(name);
    const int count = client->GetServerRecordCount();
    for (int i = 0; i < count; ++i) {
        // The try sits inside the loop, so one unreadable record doesn't hide those after it.
        try {
            auto record = client->GetServerRecord(i);
            // Part of a name is enough, so a short text may match several servers and the host's
            // order decides. Callers should pass a name distinctive enough.
            if (record && rtl::UpperCase(record->GetName()).find(wanted) != std::string::npos)
                return record;
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
    }
    return nullptr;
}

std::string GetHostProductVersion()
{
    const auto client = HostClient();
    const auto info = client ? client->ProductInfo() : nullptr;
    return info ? info->GetValue("DesignSpace", "HRIDVersion") : std::string();
}

std::string GetServerVersionText(const std::string& name)
{
    try {
        const auto record = FindServerRecord(name);
        return record ? record->GetVersion() : std::string();
    } catch (const std::exception& e) {
        ShowMessage(kVersionFailedText + std::string(e.what()));
        return {};
    }
}

std::string GetServerDateText(const std::string& name)
{
    std::shared_ptr<IServerRecord> record;
    try {
        // After a failure the record stays empty, so the test below returns the empty text.
        record = FindServerRecord(name);
    } catch (const std::exception& e) {
        ShowMessage(kDateFailedText + std::string(e.what()));
    }
    if (!record)
        return {};
    // A copy is changed, so the user's own settings stay intact for the output below.
    rtl::TFormatSettings installation = rtl::FormatSettings();
    installation.DateSeparator = '-';
    installation.ShortDateFormat = "dd-mm-yyyy";
    const std::string text = record->GetDate();
    rtl::TDateTime date = 0;
    if (!tryStrToDate(text, installation, date))
        return text;
    // With a user format of "yyyy.mm.dd", the record's "05-03-2021" comes out as "2021.03.05".
    return rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, date);
}

void AddPluginDetails(const std::string& serverName, const std::string& extraText, rtl::TStringList& lines)
{
    const auto record = FindServerRecord(serverName);
    if (!record)
        return;
    try {
        const std::string folder = rtl::ExcludeTrailingPathDelimiter(GetPluginFilePath(true));
        // The word may stand anywhere in the folder's path, not just in its last part.
        lines.Add(rtl::UpperCase(folder).find("SYSTEM") != std::string::npos ? "PlugIn Details :" : "Extension Details :");
        lines.Add("Name: " + record->GetName());
        lines.Add("Dll : " + rtl::ExtractFileName(GetPluginFilePath(false)));
        lines.Add("Folder : " + folder);
        lines.Add(record->GetVersion());
        // Searches for the server again by the name passed in, not by the record's full name.
        lines.Add("Date: " + GetServerDateText(serverName));
        lines.Add(record->GetCopyRight());
        if (!extraText.empty())
            lines.Add(extraText);
    } catch (const std::exception& e) {
        ShowMessage(kServerInfoFailedText + std::string(e.what()));
    }
    // A try of its own, so the host's version is still added when the server's part failed. Lines
    // added before a failure stay in the list.
    try {
        lines.Add("Altium Designer Version : " + GetHostProductVersion());
    } catch (const std::exception& e) {
        ShowMessage(kHostVersionFailedText + std::string(e.what()));
    }
}
