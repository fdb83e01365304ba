// The STEP bundle reader: whatever the bytes of the bundle file, the reading routines never raise; a
// file that does not open counts -1 entries and is never valid; validity is the count of model entries
// equal to the lines of the list entry.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board_data/StepZipUtils.h"
#include "fuzz/targets/FuzzTargets.h"
#include "rtl/StringList.h"

namespace fuzz {

namespace {

const std::filesystem::path& bundleFile()
{
    static const std::filesystem::path file = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("vantrel-fuzz-bundle-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder / "Demo.EMZ";
    }();
    return file;
}

}  // namespace

int StepBundle(const std::uint8_t* data, std::size_t size)
{
    const std::string name = bundleFile().string();
    {
        std::ofstream out(bundleFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const bool valid = ValidateZipAgainstList(name, ".step", ".PCO");
    const int models = CountZipEntriesWithExt(name, ".step");
    rtl::TStringList lines;
    ExtractListFromZip(name, "Demo.PCO", lines);
    rtl::TStringList entries;
    ListZipEntries(name, entries);
    Require(models >= -1, "a negative count other than -1");
    Require(models <= entries.Count(), "more model entries than entries");
    if (models == -1)
        Require(!valid && entries.Count() == 0 && lines.Count() == 0, "a bundle that does not open gave entries");
    else
        Require(valid == (models == lines.Count()), "validity is not the model count against the list's lines");
    return 0;
}

}  // namespace fuzz
