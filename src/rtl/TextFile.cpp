/*
 * Turns file bytes into UTF-8 text and back, and replaces files so that a reader finds either the
 * old content or the new. Reading runs from ReadRegularFile, which checks the file's type and
 * size, to DecodeText, which picks the encoding from a byte-order mark or from the bytes
 * themselves. The writers take bytes as they are, so a caller runs EncodeText first with the
 * encoding that DecodeText reported. Every write resolves links, fills a temporary file beside the
 * real target and only then renames it, and a write of several files also keeps the old ones for a
 * rollback.
 */
#include "rtl/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "rtl/Exception.h"

namespace rtl {

// Checks one sequence per pass: the lead byte gives the number n of continuation bytes, each
// adding six bits to cp. For E2 82 AC, n is 2 and cp grows from 0x02 to 0x82 to 0x20AC. Empty
// input is valid.
bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
        else return false;
        // i + n is the index of the sequence's last byte, so a sequence cut off by the end of the
        // text is rejected before the loop reads past it.
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and values beyond Unicode.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

namespace {

// 0x80..0x9F differ from Latin-1; unassigned codes map to themselves as C1 controls.
constexpr uint16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// U+FFFD stands in for input that cannot be decoded. It is absent from the table above, so text
// holding it never converts to Windows-1252.
constexpr uint32_t kReplacement = 0xFFFD;

// Splits the code point into six-bit groups, highest first, behind a lead byte that tells the
// length: 0xE9 becomes C3 A9. It does no checking of its own, so callers replace surrogates before
// they get here.
void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point at i, advancing i; a byte that starts no valid sequence is one replacement character.
uint32_t nextCodePoint(std::string_view s, size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
    // substr stops at the end of the text, so a truncated sequence reaches IsValidUtf8 short and
    // fails there. A stray continuation byte leaves n at 0 and fails as well.
    if (n == 0 || !IsValidUtf8(s.substr(i, n + 1))) {
        // Only one byte is skipped, so decoding resumes at the very next byte and a valid
        // character after a broken one is kept.
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n + 1;
    return cp;
}

// Expects the bytes after the mark. Surrogate pairs are joined into one code point, and a half
// without its partner becomes a replacement character, so the result is valid UTF-8 for any input.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    // Reads two bytes at k, so each use needs k + 1 to be inside the input; both calls below are
    // guarded by that test.
    auto unit = [&](size_t k) {
        const auto a = static_cast<unsigned char>(bytes[k]);
        const auto b = static_cast<unsigned char>(bytes[k + 1]);
        return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    size_t k = 0;
    while (k + 1 < bytes.size()) {
        uint32_t u = unit(k);
        k += 2;
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < bytes.size()) {
            const uint32_t low = unit(k);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits above the base 0x10000: D83D DE00 gives 0x10000 +
                // 0xF400 + 0x200 = 0x1F600.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                // The second unit is consumed only when it completes the pair; otherwise the next
                // pass reads it as a character of its own.
                k += 2;
            }
        }
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (k < bytes.size())  // an odd byte at the end
        appendUtf8(out, kReplacement);
    return out;
}

// Writes the mark first and then each code point in the chosen byte order, so even empty text
// gives two bytes. Invalid UTF-8 comes out as replacement characters.
std::string utf8ToUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    // ASCII doubles in size and longer sequences need no more than that, so two bytes per input
    // byte plus the mark is enough.
    out.reserve(utf8.size() * 2 + 2);
    auto put = [&](uint32_t u) {
        const auto hi = static_cast<char>(u >> 8);
        const auto lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    // The mark goes through put like any other unit, which gives it the right byte order: FF FE
    // for little endian, FE FF for big endian.
    put(0xFEFF);
    size_t i = 0;
    while (i < utf8.size()) {
        const uint32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // The reverse of the joining in utf16ToUtf8: 0x1F600 less 0x10000 is 0xF600, whose
            // upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

bool startsWith(std::string_view bytes, std::string_view mark)
{
    // substr shortens itself to what is there, so input shorter than the mark compares unequal
    // instead of being read past its end.
    return bytes.substr(0, mark.size()) == mark;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

}  // namespace

// Cannot fail, as each of the 256 byte values has a code point: 0x80 to 0x9F through the table,
// the others unchanged. Byte 0x80 becomes U+20AC, which is E2 82 AC. That makes it usable as the
// last resort in DecodeText.
std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, (c >= 0x80 && c <= 0x9F) ? kWindows1252High[c - 0x80] : c);
    }
    return out;
}

// Collects into a local string and hands it over only at the end, which keeps out unchanged on
// failure.
bool TryUtf8ToWindows1252(std::string_view utf8, std::string& out)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const uint32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            bytes += static_cast<char>(cp);
            continue;
        }
        // The position in the table is the byte's offset from 0x80, so U+20AC at index 0 gives
        // 0x80. Codes the table maps to themselves, such as 0x81, find their way back too. U+FFFD
        // from broken input is not found and ends the conversion.
        const auto* hit = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), cp);
        if (hit == std::end(kWindows1252High))
            return false;
        bytes += static_cast<char>(0x80 + (hit - std::begin(kWindows1252High)));
    }
    out = std::move(bytes);
    return true;
}

// The marks are tested before the content, because a marked UTF-8 file is itself valid UTF-8 and
// would otherwise keep its mark as part of the text. Empty and pure ASCII input falls to the
// unmarked UTF-8 branch and keeps the default encoding.
TextFileContent DecodeText(std::string_view bytes)
{
    TextFileContent content;
    if (startsWith(bytes, kUtf8Bom)) {
        content.encoding = TextEncoding::Utf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
        // Bytes that contradict their UTF-8 mark are read as Windows-1252, yet the encoding stays
        // Utf8Bom, so writing the text again gives real UTF-8.
        content.text = IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
    } else if (startsWith(bytes, kUtf16LEBom) || startsWith(bytes, kUtf16BEBom)) {
        const bool bigEndian = startsWith(bytes, kUtf16BEBom);
        content.encoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        content.text = utf16ToUtf8(bytes.substr(2), bigEndian);
    } else if (IsValidUtf8(bytes)) {
        content.text = std::string(bytes);
    } else {
        content.encoding = TextEncoding::Windows1252;
        content.text = Windows1252ToUtf8(bytes);
    }
    content.hadBom = content.encoding == TextEncoding::Utf8Bom || content.encoding == TextEncoding::Utf16LE ||
                     content.encoding == TextEncoding::Utf16BE;
    return content;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return std::string(utf8);
    case TextEncoding::Windows1252: {
        std::string bytes;
        if (TryUtf8ToWindows1252(utf8, bytes))
            return bytes;
        // Recurses once at most, since the Utf8Bom case leaves the switch for the return at the
        // end.
        return EncodeText(utf8, TextEncoding::Utf8Bom);
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return utf8ToUtf16(utf8, encoding == TextEncoding::Utf16BE);
    case TextEncoding::Utf8Bom:
        break;
    }
    return std::string(kUtf8Bom) + std::string(utf8);
}

namespace {

// A descriptor closed on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failure to write out the last bytes is seen; false on failure.
    bool Close()
    {
        // The member is cleared before closing, so the destructor does not close the same number
        // again, which by then might belong to another open file. Get returns -1 from here on.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The wording completes a sentence that begins with "it" in ReadRegularFile. An empty result means
// a regular file.
std::string fileTypeProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISFIFO(mode))
        return "is a FIFO";
    if (S_ISSOCK(mode))
        return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device";
    return "is not a regular file";
}

// write may take fewer bytes than offered, so the rest is offered again until none is left. A call
// interrupted by a signal is repeated; another error ends the loop with false.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Used for cleaning up, where a second error must not throw or hide the first one.
void removeQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The bytes in a new file beside the target; its name is returned. The temporary name sits in a
// folder others may write to: it is created only if nothing (no file, no link) has that name yet, and
// a name that is taken is never followed but replaced by another guess.
std::filesystem::path writeTemporary(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& write,
                                     const std::function<std::uint64_t()>& guess)
{
    constexpr int kAttempts = 100;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temp = path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(guess()));
        // O_EXCL makes the check for a free name and the creation one step, and it refuses a link
        // with that name even if the link leads nowhere. The mode 0666 is reduced by the process's
        // umask.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another guess. Other errors, such as a missing folder, would
        // come back each time and are reported at once.
        if (fd < 0 && errno != EEXIST)
            throw EInOutError("Cannot create file \"" + path.string() + "\": " + std::strerror(errno));
    }
    if (fd < 0)
        throw EInOutError("Cannot create file \"" + path.string() + "\": no free temporary name");
    FileDescriptor file(fd);
    bool written = true;
    try {
        // After a failed piece the later ones are ignored: the producer runs to its end, but
        // nothing more is written behind the gap.
        write([&](std::string_view bytes) {
            if (written && !writeAll(file.Get(), bytes))
                written = false;
        });
    } catch (...) {
        // The file is still open here, which POSIX allows; the name goes now and the destructor
        // closes the descriptor as the exception leaves.
        removeQuietly(temp);
        throw;
    }
    // Closing counts as part of writing, since some file systems report a failed write only then.
    // The caller gets the name only after a successful close and from then on has to rename or
    // remove the file.
    if (!written || !file.Close()) {
        const std::string reason = std::strerror(errno);
        removeQuietly(temp);
        throw EInOutError("Cannot write file \"" + path.string() + "\": " + reason);
    }
    return temp;
}

std::filesystem::path writeTemporary(const std::filesystem::path& path, std::string_view bytes,
                                     const std::function<std::uint64_t()>& guess)
{
    return writeTemporary(path, [bytes](const ByteSink& sink) { sink(bytes); }, guess);
}

std::uint64_t randomGuess()
{
    static std::random_device rd;
    // One 32-bit draw fills the upper half and the other the lower half.
    return (static_cast<std::uint64_t>(rd()) << 32) | rd();
}

// A name beside the target that no user file is likely to hold.
std::filesystem::path siblingName(const std::filesystem::path& path, const char* kind)
{
    return path.parent_path() / ("." + path.filename().string() + kind + std::to_string(randomGuess()));
}

}  // namespace

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes)
{
    WriteFileAtomic(path, bytes, randomGuess);
}

namespace {

// A link is written through: the file it names is replaced, from a temporary file in that file's folder,
// and the link stays. A link to something other than a regular file is refused.
std::filesystem::path writeTarget(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    // Followed hop by hop, so that a link to a file still to be made names where it goes.
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        // One hop at a time, because resolving the whole chain at once would fail when its last
        // file does not exist yet. The limit of 40 ends a loop of links that point at each other.
        const fs::path next = fs::read_symlink(target, ec);
        if (ec || hops == 40)
            throw EInOutError("Cannot follow the link \"" + path.string() + "\": " +
                              (ec ? ec.message() : std::string("too many levels of links")));
        // A relative link counts from the folder that holds the link, not from the working
        // directory: a link /a/b to c/d leads to /a/c/d.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (target == path)
        return path;
    const fs::file_status status = fs::status(target, ec);
    // A target that does not exist passes, so writing through a link can create the file it names.
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw EInOutError("Cannot write \"" + path.string() + "\": it is a link to something that is not a regular file");
    return target;
}

}  // namespace

void WriteFileAtomic(const std::filesystem::path& link, std::string_view bytes,
                     const std::function<std::uint64_t()>& guess)
{
    WriteFileAtomicStreamed(link, [bytes](const ByteSink& sink) { sink(bytes); }, guess);
}

void WriteFileAtomicStreamed(const std::filesystem::path& link, const std::function<void(const ByteSink&)>& write,
                             const std::function<std::uint64_t()>& guess)
{
    // The link is resolved first so that the temporary file lands in the real target's folder; a
    // rename works only within one file system.
    const std::filesystem::path path = writeTarget(link);
    const std::filesystem::path temp = writeTemporary(path, write, guess ? guess : randomGuess);
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        removeQuietly(temp);
        throw EInOutError("Cannot replace file \"" + path.string() + "\": " + ec.message());
    }
}

// Works in three stages: write all temporary files, swap them in one by one while keeping the old
// files, then drop the old ones or roll back. Each target is replaced atomically, but the group is
// not: another process can see some files new and others still old.
void WriteFilesAtomic(const std::vector<std::pair<std::filesystem::path, std::string>>& links)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, std::string>> files;
    // All links are resolved before anything is written, so a refused link leaves no files behind.
    for (const auto& [link, bytes] : links)
        files.emplace_back(writeTarget(link), bytes);
    std::vector<fs::path> temps;
    try {
        for (const auto& [path, bytes] : files)
            temps.push_back(writeTemporary(path, bytes, randomGuess));
    } catch (...) {
        // The temporary file that failed was already removed by writeTemporary, so only the
        // finished ones are left to clean up.
        for (const fs::path& temp : temps)
            removeQuietly(temp);
        throw;
    }
    // Each file replaced keeps a second name until all are in place, so a failure can put it back.
    std::vector<fs::path> kept(files.size());
    // Counts the targets already replaced. After a break it is the index of the one that failed,
    // and the rollback relies on that.
    size_t done = 0;
    std::error_code ec;
    for (; done < files.size(); ++done) {
        const fs::path& path = files[done].first;
        // A target that is not there yet keeps an empty entry in kept, which tells the rollback to
        // delete the new file instead of restoring an old one.
        if (fs::is_regular_file(path, ec)) {
            kept[done] = siblingName(path, ".old");
            // A second hard link keeps the old content reachable without copying it, once the
            // rename takes over the first name. File systems without hard links get a copy
            // instead.
            fs::create_hard_link(path, kept[done], ec);
            if (ec) {
                ec.clear();
                fs::copy_file(path, kept[done], ec);
            }
            if (ec)
                break;
        }
        fs::rename(temps[done], path, ec);
        if (ec)
            break;
    }
    if (done == files.size()) {
        for (const fs::path& old : kept)
            if (!old.empty())
                removeQuietly(old);
        return;
    }
    // Taken before the rollback, whose own renames reuse ec and would overwrite the reason.
    const std::string failed = files[done].first.string() + "\": " + ec.message();
    // With three files and a failure at index 1, file 0 is restored or deleted, files 1 and 2 lose
    // their temporary files, and the second name that file 1 may already have is removed too.
    for (size_t i = 0; i < files.size(); ++i) {
        if (i < done) {
            if (kept[i].empty())
                removeQuietly(files[i].first);
            else
                fs::rename(kept[i], files[i].first, ec);
        } else {
            removeQuietly(temps[i]);
            if (!kept[i].empty())
                removeQuietly(kept[i]);
        }
    }
    throw EInOutError("Cannot replace file \"" + failed);
}

// stat follows links, so the answer is about the file at the end. A missing name gives an empty
// result, and in ReadRegularFile the open that follows reports it.
std::string NotRegularFileProblem(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::string() : std::string("cannot be looked at (") + std::strerror(errno) + ")";
    return fileTypeProblem(status.st_mode);
}

std::string ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    const auto fail = [&path](const std::string& fault) {
        throw EInOutError("Cannot read file \"" + path.string() + "\": " + fault);
    };
    // Looked at before opening, so that a FIFO never blocks and a device is never opened; the open
    // descriptor is looked at again in case the name was swapped in between.
    if (const std::string problem = NotRegularFileProblem(path); !problem.empty())
        fail("it " + problem);
    // O_NONBLOCK covers a FIFO swapped in after the first look: opening it for reading returns at
    // once, and the fstat check below refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        fail(std::strerror(errno));
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        fail("it " + fileTypeProblem(status.st_mode));
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // A file of exactly maxBytes is accepted. Checking here, before reserve, keeps an oversized
    // file from claiming memory.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        fail(tooLarge);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    // Reads until read returns 0 and not until st_size bytes have arrived, because the file may
    // grow or shrink in the meantime.
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(std::strerror(errno));
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            fail(tooLarge);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

TextFileContent ReadTextFile(const std::filesystem::path& path)
{
    return DecodeText(ReadRegularFile(path));
}

// Looks at the owner's write bit alone, not at whether this process could write. Links are
// followed, and a file that is missing or cannot be examined counts as not protected.
bool IsWriteProtected(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return false;
    return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace rtl
