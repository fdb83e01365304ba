/*
 * Makes and checks salted password hashes, which the vault stores as hexadecimal text. Making one
 * draws a random salt and derives the hash from it; checking derives again with the stored salt
 * and iteration count and compares the bytes. Failures in OpenSSL surface as EPdmwError, whereas a
 * wrong password is just a false result.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "platform/pdm/Pdmw.h"
#include "platform/pdm/sim/VaultData.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string toHex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        // High half first: the byte 0x7f gives "7f".
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<unsigned char> fromHex(const std::string& text)
{
    std::vector<unsigned char> bytes;
    // Expects digits in the form toHex writes, lower case only: "7f" gives 7 * 16 + 15 = 127.
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(value(text[i]) * 16 + value(text[i + 1])));
    return bytes;
}

std::vector<unsigned char> derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations)
{
    std::vector<unsigned char> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1)
        throw EPdmwError("The password could not be hashed");
    return hash;
}

}  // namespace

// An iteration count outside the vault's range gives a hash that VaultPasswordMatches always
// rejects.
VaultPasswordHash HashVaultPassword(const std::string& password, int iterations)
{
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw EPdmwError("No random salt could be made");
    return VaultPasswordHash{toHex(salt), iterations, toHex(derive(password, salt, iterations))};
}

bool VaultPasswordMatches(const VaultPasswordHash& stored, const std::string& password)
{
    const std::vector<unsigned char> expected = fromHex(stored.Hash);
    // The size must be settled before the comparison, which reads kHashBytes from both buffers. A
    // default VaultPasswordHash, with no hash and 0 iterations, matches no password.
    if (expected.size() != kHashBytes || stored.Iterations < kVaultMinHashIterations ||
        stored.Iterations > kVaultMaxHashIterations)
        return false;
    const std::vector<unsigned char> given = derive(password, fromHex(stored.Salt), stored.Iterations);
    return CRYPTO_memcmp(given.data(), expected.data(), kHashBytes) == 0;
}

void SetVaultUser(VaultData& vault, const std::string& name, bool administrator, const std::string& password,
                  int iterations)
{
    // Hashed before the vault is touched, so an exception leaves the users as they were.
    VaultUser user{name, administrator, HashVaultPassword(password, iterations)};
    for (VaultUser& existing : vault.Users)
        if (rtl::SameText(existing.Name, name)) {
            // Replaced in place, so the user's index stays valid; the name's spelling and the
            // administrator flag change as well.
            existing = std::move(user);
            return;
        }
    // A SimVault holding this data finds the added user only after Reindex.
    vault.Users.push_back(std::move(user));
}

}  // namespace sim
