#pragma once
// Per-user protection of secrets on Linux: AES-256-GCM (OpenSSL's libcrypto) under a random key kept
// in a key file that only its owner may read. A protected value names its format ("vantrel-protected:
// aes-256-gcm:1:" and the base64 of nonce, cipher text and tag), so that a value of another format
// is recognised and refused rather than taken for something else.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

using UserKey = std::array<unsigned char, 32>;

inline constexpr const char* kUserKeyFileVariable = "VANTREL_USER_KEY_FILE";
inline constexpr const char* kProtectedPrefix = "vantrel-protected:aes-256-gcm:1:";

// The key file: VANTREL_USER_KEY_FILE when set, else "vantrel/user.key" in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config); empty when there is none.
std::filesystem::path UserKeyFile();
// The key of the file; nothing when it is missing or not a key file of ours (a regular file of exactly
// the key's size, not reached through a link).
std::optional<UserKey> ReadUserKey(const std::filesystem::path& file);
// The key of the file, made with a fresh random key and mode 0600 when missing; rtl::Exception when
// neither works.
UserKey ReadOrCreateUserKey(const std::filesystem::path& file);

// Encrypts under the key with a fresh random nonce; rtl::Exception when the cipher fails.
std::string ProtectWithKey(const UserKey& key, std::string_view text);
// The text, or nothing when the value is not of the format, was not made with this key or was changed.
std::optional<std::string> UnprotectWithKey(const UserKey& key, std::string_view value);

}  // namespace sim
