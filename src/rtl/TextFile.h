#pragma once
// Reading and writing whole text files. Text is UTF-8 inside the system. A file keeps the encoding it
// was read in when it is written again: a UTF-8 or UTF-16 (either byte order) byte-order mark is
// honoured and written back; without a mark the bytes are UTF-8, or Windows-1252 where they are not
// valid UTF-8 (files written on Windows).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtl {

enum class TextEncoding { Utf8, Utf8Bom, Windows1252, Utf16LE, Utf16BE };

struct TextFileContent {
    std::string text;  // UTF-8, without a byte-order mark
    bool hadBom = false;
    TextEncoding encoding = TextEncoding::Utf8;
};

bool IsValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);
// False, with out unchanged, when the text holds a character that Windows-1252 lacks.
bool TryUtf8ToWindows1252(std::string_view utf8, std::string& out);

// The text of a file's bytes, with the encoding they were found in.
TextFileContent DecodeText(std::string_view bytes);
// The bytes of UTF-8 text in an encoding, with its byte-order mark. Text that Windows-1252 cannot
// hold is written as UTF-8 with a mark instead, so no character is lost.
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

// The most a document of ours may hold; a larger file counts as damaged.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{1} << 30;

// Why a path (after links) is no file to read: "is a FIFO", "is a device", "is a folder", ...; empty for a
// regular file and for a name that does not exist.
std::string NotRegularFileProblem(const std::filesystem::path& path);
// The bytes of a regular file (or of one a link points to), at most maxBytes of them; anything else, and
// a larger file, raises EInOutError naming the file and the fault. Never blocks on a FIFO.
std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxDocumentBytes);
TextFileContent ReadTextFile(const std::filesystem::path& path);  // EInOutError naming the file
// Writes to a temporary file in the same folder, then renames it over the target, so a crash never
// leaves a half-written file. The temporary name is created afresh, never through a file or link
// already there. A symbolic link is written through: the file it names is replaced and the link stays;
// a link to something other than a regular file is refused. EInOutError naming the file.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The same with the numbers of the temporary names ("." + file name + ".tmp" + number) drawn from
// `guess`, so that a test can take a name before the writer does.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     const std::function<std::uint64_t()>& guess);
// The same for a text too large to hold at once: `write` hands it over piece by piece. The target stays
// as it was when `write` raises (the exception passes on) or a piece cannot be written.
using ByteSink = std::function<void(std::string_view)>;
void WriteFileAtomicStreamed(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& write,
                             const std::function<std::uint64_t()>& guess = nullptr);
// Several files that belong together, each to a temporary file beside it first; the targets are
// replaced only when every file was written. When one cannot be replaced, those already replaced get
// their former content back (or go again when they are new). EInOutError naming the file.
void WriteFilesAtomic(const std::vector<std::pair<std::filesystem::path, std::string>>& files);
// True when the file exists and its permission bits let its owner not write it (a read-only file).
// Replacing by rename would ignore that, so writers that must honour it ask first.
bool IsWriteProtected(const std::filesystem::path& path);

}  // namespace rtl
