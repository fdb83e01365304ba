#pragma once
// Reads what a target needs from the fuzzer's bytes; past the end, every read gives zeros.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A whole number in [0, count).
    int Pick(int count) { return count <= 1 ? 0 : Byte() % count; }
    double RawDouble()
    {
        // The first byte is the lowest, as the bytes of a double lie in memory here.
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof bits; ++i) {
            bits |= std::uint64_t{Byte()} << (8 * i);
        }
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    int RawInt()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return static_cast<int>(value);
    }
    // A text of up to maxLength bytes, its length taken from the next byte.
    std::string Text(std::size_t maxLength)
    {
        const std::size_t length = std::min<std::size_t>(Byte(), maxLength);
        return Bytes(length);
    }
    std::string Bytes(std::size_t length)
    {
        const std::size_t n = std::min(length, size_ - std::min(pos_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + std::min(pos_, size_)), n);
        pos_ += n;
        return text;
    }
    std::string Rest() { return Bytes(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
