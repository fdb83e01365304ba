// The seeds of the IDF reader's fuzz target and every input that ever failed it, replayed through the
// target's own code path in every build, so no fuzzing build is needed to keep them passing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/fuzz_idf_reader.cpp"

namespace {

TEST(IdfFuzzInputs, SeedsAndFormerFailuresLoadWriteAndLoadAgain)
{
    const std::filesystem::path fuzz = std::filesystem::path(VANTREL_TEST_DATA).parent_path() / "fuzz";
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus/idf_reader", "regressions/idf_reader"})
        for (const auto& entry : std::filesystem::directory_iterator(fuzz / folder))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
                inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(idf_reader_fuzz::LoadWriteAndReadAgain(bytes.str()), "") << input;
    }
}

}  // namespace
