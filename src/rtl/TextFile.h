#pragma once
// Reading and writing whole text files. Text is UTF-8 inside the system; files written by the
// original Windows program may be Windows-1252, so bytes that are not valid UTF-8 are taken as that.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rtl {

struct TextFileContent {
    std::string text;  // UTF-8, without a byte-order mark
    bool hadBom = false;
};

bool IsValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);

TextFileContent ReadTextFile(const std::filesystem::path& path);  // EInOutError naming the file
// Writes to a temporary file in the same folder, then renames it over the target, so a crash never
// leaves a half-written file. The temporary name is created afresh, never through a file or link
// already there. EInOutError naming the file.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The same with the numbers of the temporary names ("." + file name + ".tmp" + number) drawn from
// `guess`, so that a test can take a name before the writer does.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     const std::function<std::uint64_t()>& guess);

}  // namespace rtl
