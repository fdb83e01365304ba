/*
 * Turns a text into a value that only the same key opens again, and keeps that key in a per-user
 * file. UserKeyFile finds the path; ReadOrCreateUserKey supplies the key for protecting, and
 * ReadUserKey alone can serve reading back, since it makes nothing. ProtectWithKey lays nonce,
 * cipher text and tag in one buffer and puts the prefix before its base64; UnprotectWithKey takes
 * these steps apart in reverse. Failure to protect raises rtl::Exception, while a value or key
 * file that does not fit gives nothing.
 */
#include "platform/os/sim/UserProtection.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "rtl/Exception.h"

namespace sim {

namespace {

// OpenSSL's GCM takes a 12-byte nonce unless told otherwise, and no call here sets the length, so
// another value would need one.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
// Bound on a value accepted for reading, so that a damaged setting costs nothing.
constexpr std::size_t kMaxProtectedChars = 1 << 20;
// Ties a value to its purpose: a value made for another purpose with the same key does not read.
constexpr unsigned char kAssociated[] = "vantrel per-user protection";

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Closes the descriptor when the scope ends.
struct Descriptor {
    // Negative when open failed; the destructor then has nothing to close.
    int Fd;
    ~Descriptor()
    {
        if (Fd >= 0)
            close(Fd);
    }
};

std::string base64(const std::vector<unsigned char>& bytes)
{
    // Four characters for each three bytes begun, plus one for the NUL that EVP_EncodeBlock adds:
    // 28 bytes need 4 x 10 + 1 = 41. The resize below drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text)
{
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    // At most two "=" count as padding; a third is left to the loop below, which refuses it.
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    // EVP_DecodeBlock skips white space around its input, so blanks have to be refused here.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return std::nullopt;
    }
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: 40 characters ending in "==" decode to 30, of
    // which 28 are real.
    bytes.resize(static_cast<std::size_t>(n) - padding);
    return bytes;
}

std::string configFolder()
{
    // A relative path is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    return {};
}

}  // namespace

std::filesystem::path UserKeyFile()
{
    if (const char* file = std::getenv(kUserKeyFileVariable); file && *file)
        return file;
    const std::string folder = configFolder();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "vantrel" / "user.key";
}

std::optional<UserKey> ReadUserKey(const std::filesystem::path& file)
{
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps a FIFO of that
    // name from holding up the open.
    Descriptor fd{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    // The checks ask the open descriptor and not the path, so they hold for the very file that is
    // read.
    if (fd.Fd < 0 || fstat(fd.Fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size != static_cast<off_t>(UserKey().size()))
        return std::nullopt;
    UserKey key{};
    std::size_t done = 0;
    // A read may return fewer bytes than asked for. An early end or an error gives nothing, never
    // a partly filled key.
    while (done < key.size()) {
        const ssize_t n = read(fd.Fd, key.data() + done, key.size() - done);
        if (n <= 0)
            return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return key;
}

UserKey ReadOrCreateUserKey(const std::filesystem::path& file)
{
    if (file.empty())
        throw rtl::Exception("There is no folder for the user's key file");
    if (auto key = ReadUserKey(file))
        return *key;
    // An error here is not reported: the open below then fails, and its errno makes the message.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    UserKey key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw rtl::Exception("No random key could be made");
    // Made new, never through a file or link already there; readable by its owner only.
    Descriptor fd{open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (fd.Fd < 0) {
        // Saved first, as the calls inside ReadUserKey may change errno.
        const int error = errno;
        // Another process made it first: its key counts.
        if (error == EEXIST)
            if (auto made = ReadUserKey(file))
                return *made;
        throw rtl::Exception("The key file " + file.string() + " cannot be made: " + std::strerror(error));
    }
    const bool written = write(fd.Fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd.Fd) == 0;
    if (!written) {
        // A file left behind would make O_EXCL fail on the next attempt, and one of the wrong size
        // would never read as a key.
        unlink(file.c_str());
        throw rtl::Exception("The key file " + file.string() + " cannot be written");
    }
    return key;
}

std::string ProtectWithKey(const UserKey& key, std::string_view text)
{
    // GCM does not pad, so the cipher text is as long as the text: 5 bytes make 12 + 5 + 16 = 33.
    std::vector<unsigned char> out(kNonceBytes + text.size() + kTagBytes);
    if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1)
        throw rtl::Exception("No random nonce could be made");
    CipherContext context(EVP_CIPHER_CTX_new());
    int n = 0;
    int final = 0;
    // The order is fixed: key and nonce, the associated bytes (marked by the null output), the
    // text, the final step, and only then the tag.
    const bool done =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &n, kAssociated, sizeof kAssociated) == 1 &&
        EVP_EncryptUpdate(context.get(), out.data() + kNonceBytes, &n, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), out.data() + kNonceBytes + n, &final) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            out.data() + kNonceBytes + text.size()) == 1;
    if (!done)
        throw rtl::Exception("The text could not be protected");
    return kProtectedPrefix + base64(out);
}

std::optional<std::string> UnprotectWithKey(const UserKey& key, std::string_view value)
{
    const std::string_view prefix(kProtectedPrefix);
    if (value.size() > kMaxProtectedChars || !value.starts_with(prefix))
        return std::nullopt;
    const auto bytes = fromBase64(value.substr(prefix.size()));
    // Exactly 28 bytes is a protected empty text.
    if (!bytes || bytes->size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const std::size_t textBytes = bytes->size() - kNonceBytes - kTagBytes;
    std::vector<unsigned char> tag(bytes->end() - kTagBytes, bytes->end());
    std::string text(textBytes, '\0');
    CipherContext context(EVP_CIPHER_CTX_new());
    int n = 0;
    int final = 0;
    // What EVP_DecryptUpdate writes is unproven until EVP_DecryptFinal_ex has compared the tag, so
    // the text is returned only when every step succeeded.
    const bool done =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &n, kAssociated, sizeof kAssociated) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(text.data()), &n,
                          bytes->data() + kNonceBytes, static_cast<int>(textBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(text.data()) + n, &final) == 1;
    if (!done)
        return std::nullopt;
    return text;
}

}  // namespace sim
