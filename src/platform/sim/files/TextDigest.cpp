#include "platform/sim/files/TextDigest.h"

#include <new>
#include <xxhash.h>

namespace sim {

TextDigest TextDigest::Of(std::string_view text)
{
    const XXH128_hash_t hash = XXH3_128bits(text.data(), text.size());
    return {text.size(), hash.low64, hash.high64};
}

struct TextDigester::State {
    State() : Hash(XXH3_createState())
    {
        if (!Hash)
            throw std::bad_alloc();
        XXH3_128bits_reset(Hash);
    }
    ~State() { XXH3_freeState(Hash); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    XXH3_state_t* Hash;
    std::size_t Size = 0;
};

TextDigester::TextDigester() : state_(std::make_unique<State>()) {}

TextDigester::~TextDigester() = default;

void TextDigester::Add(std::string_view piece)
{
    XXH3_128bits_update(state_->Hash, piece.data(), piece.size());
    state_->Size += piece.size();
}

TextDigest TextDigester::Digest() const
{
    const XXH128_hash_t hash = XXH3_128bits_digest(state_->Hash);
    return {state_->Size, hash.low64, hash.high64};
}

}  // namespace sim
