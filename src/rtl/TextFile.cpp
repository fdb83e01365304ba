#include "rtl/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "rtl/Exception.h"

namespace rtl {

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

std::string Windows1252ToUtf8(std::string_view bytes)
{
    // 0x80..0x9F differ from Latin-1; unassigned codes map to themselves as C1 controls.
    static const uint16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const uint32_t cp = (c >= 0x80 && c <= 0x9F) ? high[c - 0x80] : c;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextFileContent ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EInOutError("Cannot open file \"" + path.string() + "\": " + std::strerror(errno));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        throw EInOutError("Cannot read file \"" + path.string() + "\"");
    std::string bytes = std::move(buffer).str();
    TextFileContent content;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        content.hadBom = true;
        bytes.erase(0, 3);
    }
    content.text = IsValidUtf8(bytes) ? std::move(bytes) : Windows1252ToUtf8(bytes);
    return content;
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
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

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

}  // namespace

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes)
{
    std::random_device rd;
    WriteFileAtomic(path, bytes, [&rd] { return (static_cast<std::uint64_t>(rd()) << 32) | rd(); });
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     const std::function<std::uint64_t()>& guess)
{
    namespace fs = std::filesystem;
    // The temporary name sits in a folder others may write to: it is created only if nothing (no
    // file, no link) has that name yet, and a name that is taken is never followed but replaced by
    // another guess.
    constexpr int kAttempts = 100;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temp = path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(guess()));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw EInOutError("Cannot create file \"" + path.string() + "\": " + std::strerror(errno));
    }
    if (fd < 0)
        throw EInOutError("Cannot create file \"" + path.string() + "\": no free temporary name");
    FileDescriptor file(fd);
    const auto discard = [&temp] {
        std::error_code ignored;
        fs::remove(temp, ignored);
    };
    if (!writeAll(file.Get(), bytes) || !file.Close()) {
        const std::string reason = std::strerror(errno);
        discard();
        throw EInOutError("Cannot write file \"" + path.string() + "\": " + reason);
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        discard();
        throw EInOutError("Cannot replace file \"" + path.string() + "\": " + ec.message());
    }
}

}  // namespace rtl
