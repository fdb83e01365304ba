/*
 * Counts references to one heap block per non-empty text. Copying adds a reference, moving hands
 * the pointer over, and destruction gives a reference back, the last one deleting the block. Reads
 * go through str(), and appending builds a fresh string and assigns it, so other holders keep the
 * old characters. References, pointers and iterators obtained by reading stay valid only while
 * some holder keeps that block.
 */
#pragma once
// A text that copies of a value share: one pointer wide, its characters held once and never changed in
// place (assigning or appending makes it another text). For the texts of the outline model's elements,
// which are copied by the million: as std::string each took 32 bytes and copied its characters.
#include <atomic>
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace rtl {

class SharedString {
public:
    SharedString() noexcept = default;
    SharedString(std::string_view text) : rep_(make(text)) {}
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}
    SharedString(const SharedString& other) noexcept : rep_(other.rep_)
    {
        // Relaxed order is enough: other already holds a reference, so the count cannot fall to
        // zero meanwhile.
        if (rep_)
            rep_->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    // The count stays as it is; other is left null, which reads as the empty text.
    SharedString(SharedString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    // The parameter is built before the body runs, so a failed allocation leaves this text
    // unchanged. After the swap it holds the old block, and its destructor releases it;
    // self-assignment just raises and lowers the count.
    SharedString& operator=(SharedString other) noexcept
    {
        std::swap(rep_, other.rep_);
        return *this;
    }
    ~SharedString() { release(); }

    const std::string& str() const noexcept { return rep_ ? rep_->Text : emptyText(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    // make() gives null for an empty text and a moved-from object is null too, so the pointer
    // alone decides.
    bool empty() const noexcept { return !rep_; }
    std::size_t size() const noexcept { return str().size(); }
    std::size_t length() const noexcept { return size(); }
    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    char operator[](std::size_t index) const { return str()[index]; }
    // front() and back() need a non-empty text, as on std::string.
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    std::string::const_iterator begin() const noexcept { return str().begin(); }
    std::string::const_iterator end() const noexcept { return str().end(); }
    std::string substr(std::size_t from = 0, std::size_t count = std::string::npos) const
    {
        return str().substr(from, count);
    }
    std::size_t find(std::string_view what, std::size_t from = 0) const noexcept { return str().find(what, from); }
    std::size_t find(char what, std::size_t from = 0) const noexcept { return str().find(what, from); }
    std::size_t rfind(std::string_view what, std::size_t from = std::string::npos) const noexcept
    {
        return str().rfind(what, from);
    }
    std::size_t rfind(char what, std::size_t from = std::string::npos) const noexcept { return str().rfind(what, from); }
    int compare(std::string_view other) const noexcept { return str().compare(other); }

    // The sum is complete before the assignment, so more may view this very text. The whole text
    // is copied per append; build long texts in a std::string first.
    SharedString& operator+=(std::string_view more) { return *this = str() + std::string(more); }
    SharedString& operator+=(char more) { return *this = str() + more; }
    void clear() noexcept { *this = SharedString(); }

    // One form per kind of other side, each an exact match, so that no comparison is ambiguous.
    friend bool operator==(const SharedString& a, const SharedString& b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const SharedString& a, const std::string& b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedString& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedString& a, const char* b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(const SharedString& a, const SharedString& b) noexcept
    {
        return a.str() <=> b.str();
    }
    friend std::strong_ordering operator<=>(const SharedString& a, const std::string& b) noexcept
    {
        return a.str() <=> b;
    }
    friend std::strong_ordering operator<=>(const SharedString& a, std::string_view b) noexcept
    {
        return std::string_view(a.str()) <=> b;
    }
    friend std::strong_ordering operator<=>(const SharedString& a, const char* b) noexcept
    {
        return std::string_view(a.str()) <=> std::string_view(b);
    }
    friend std::string operator+(const SharedString& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const SharedString& b) { return a + b.str(); }
    // Taking the left side as an rvalue lets a chain of + reuse its buffer.
    friend std::string operator+(std::string&& a, const SharedString& b) { return std::move(a) + b.str(); }
    friend std::string operator+(const SharedString& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const SharedString& b) { return a + b.str(); }
    friend std::string operator+(const SharedString& a, const SharedString& b) { return a.str() + b.str(); }
    friend std::string operator+(const SharedString& a, char b) { return a.str() + b; }
    friend std::string operator+(char a, const SharedString& b) { return a + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const SharedString& text);

private:
    struct Rep {
        explicit Rep(std::string_view text) : Text(text) {}
        // Starts at 1 for the SharedString that creates the block.
        std::atomic<std::size_t> Refs{1};
        const std::string Text;
    };

    static Rep* make(std::string_view text) { return text.empty() ? nullptr : new Rep(text); }
    static const std::string& emptyText() noexcept;
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes other holders' earlier reads finish before the delete. rep_
    // keeps its old value, so this belongs in the destructor alone.
    void release() noexcept
    {
        if (rep_ && rep_->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete rep_;
    }

    Rep* rep_ = nullptr;
};

}  // namespace rtl
