#pragma once
// A fingerprint of a file's text, to tell whether a document still reads as it was saved without keeping
// the text itself: a large part's text runs to hundreds of megabytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace sim {

struct TextDigest {
    std::size_t Size = 0;
    std::uint64_t Low = 0;  // the text's 128-bit XXH3 hash
    std::uint64_t High = 0;
    bool operator==(const TextDigest&) const = default;

    static TextDigest Of(std::string_view text);
};

// The digest of a text handed over piece by piece; the same as TextDigest::Of the whole.
class TextDigester {
public:
    TextDigester();
    ~TextDigester();
    TextDigester(const TextDigester&) = delete;
    TextDigester& operator=(const TextDigester&) = delete;

    void Add(std::string_view piece);
    TextDigest Digest() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sim
