// Module paths and versions, file-name trimming, file times and packed colours.
#include <chrono>

#include "rtl/Math.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace {

std::string versionTextOfFile(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const auto version = OsServices().FileVersion(fileName);
    if (!version)
        return {};
    // The build number is left out.
    return rtl::IntToStr(version->Major) + "." + rtl::IntToStr(version->Minor) + "." +
           rtl::IntToStr(version->Release);
}

}  // namespace

std::string GetPluginFilePath(bool folderOnly)
{
    const std::string fileName = OsServices().LibraryFileName();
    return folderOnly ? rtl::ExtractFilePath(fileName) : fileName;
}

THandle ModuleHandleByName(const std::string& moduleName)
{
    return OsServices().ModuleHandle(moduleName);
}

std::string ModuleFileNameOfWindow(THandle window)
{
    return OsServices().ModuleFileNameOfWindow(window);
}

std::string GetModuleVersionText(THandle window)
{
    return versionTextOfFile(ModuleFileNameOfWindow(window));
}

std::string GetPluginVersionText()
{
    return versionTextOfFile(OsServices().LibraryFileName());
}

std::string RemoveFileExtension(const std::string& text)
{
    // Only the extension at the end goes: "x.stepped.step" keeps "x.stepped", and a folder whose name
    // holds the same text is left alone.
    const std::string extension = rtl::ExtractFileExt(text);
    return text.substr(0, text.size() - extension.size());
}

std::string BaseFileName(const std::string& path)
{
    return RemoveFileExtension(rtl::ExtractFileName(path));
}

std::string FileNameWithoutExtension(const std::string& path)
{
    return BaseFileName(path);
}

rtl::TDateTime FileTimeToDateTime(TFileTime fileTime)
{
    using namespace std::chrono;
    const auto local = OsServices().ToLocalFileTime(fileTime);
    // Calendar fields exist only for times with the top bit clear, and a date-time only up to year 9999.
    if (!local || *local > static_cast<TFileTime>(INT64_MAX))
        return 0;
    constexpr std::uint64_t ticksPerDay = 864000000000ULL;
    const std::int64_t dayNumber = static_cast<std::int64_t>(*local / ticksPerDay);
    const std::uint64_t msOfDay = (*local % ticksPerDay) / 10000;
    const sys_days day = sys_days{year{1601} / January / 1} + days{dayNumber};
    if (year_month_day{day}.year() > year{9999})
        return 0;
    // Days before the date-time origin count down while the time of day still counts up.
    const auto wholeDays = static_cast<double>((day - sys_days{year{1899} / December / 30}).count());
    const double fraction = static_cast<double>(msOfDay) / 86400000.0;
    return wholeDays >= 0 ? wholeDays + fraction : wholeDays - fraction;
}

void ColorToBytes(rtl::TColor colour, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    red = static_cast<std::uint8_t>(colour & 0xFF);
    green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
}

void ColorToRgbFractions(rtl::TColor colour, double& red, double& green, double& blue)
{
    std::uint8_t r = 0, g = 0, b = 0;
    ColorToBytes(colour, r, g, b);
    red = r / 255.0;
    green = g / 255.0;
    blue = b / 255.0;
}

rtl::TColor RgbToColor(double red, double green, double blue)
{
    // Components are not clamped: callers pass values from 0 to 255.
    const auto r = static_cast<std::uint32_t>(rtl::Round(red));
    const auto g = static_cast<std::uint32_t>(rtl::Round(green));
    const auto b = static_cast<std::uint32_t>(rtl::Round(blue));
    return r | (g << 8) | (b << 16);
}
