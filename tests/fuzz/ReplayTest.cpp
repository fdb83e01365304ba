// Every seed input and every input that ever broke a rule, run through the fuzz targets in an ordinary
// build, so that what was found once stays mended without a fuzzing build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputsOf(const std::string& target)
{
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(VANTREL_FUZZ_DATA) / kind / target;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                // Names starting with "." are the folders' own (.gitattributes), not inputs.
                if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
                    files.push_back(entry.path());
                }
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(FuzzReplay, EverySeedAndRegressionKeepsTheRules)
{
    fuzz::InstallQuietPlatforms();
    for (const fuzz::NamedTarget& target : fuzz::Targets()) {
        const std::vector<fs::path> inputs = inputsOf(target.Name);
        EXPECT_FALSE(inputs.empty()) << target.Name << " has no seed inputs";
        for (const fs::path& file : inputs) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            try {
                target.Run(bytes.data(), bytes.size());
            } catch (const std::exception& e) {
                ADD_FAILURE() << target.Name << ": " << e.what();
            }
        }
    }
}
