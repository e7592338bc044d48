// A text of at most 255 single-byte characters in a fixed buffer, so that
// formatting needs no dynamic memory.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace calc {

class ShortText {
public:
    static constexpr std::size_t Capacity = 255;

    constexpr ShortText() = default;
    constexpr explicit ShortText(std::string_view text) { Append(text.substr(0, Capacity)); }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr char operator[](std::size_t i) const { return chars_[i]; }
    constexpr std::string_view view() const { return {chars_.data(), size_}; }

    // Appending beyond the capacity is a programming error; the text is
    // never written past its buffer.
    constexpr void Push(char c) {
        assert(size_ < Capacity);
        if (size_ < Capacity) chars_[size_++] = c;
    }
    constexpr void Append(std::size_t count, char c) {
        assert(count <= Capacity - size_);
        count = std::min(count, Capacity - size_);
        std::fill_n(chars_.begin() + size_, count, c);
        size_ = static_cast<std::uint8_t>(size_ + count);
    }
    constexpr void Append(std::string_view text) {
        assert(text.size() <= Capacity - size_);
        const std::size_t count = std::min(text.size(), Capacity - size_);
        std::copy_n(text.begin(), count, chars_.begin() + size_);
        size_ = static_cast<std::uint8_t>(size_ + count);
    }
    constexpr void Truncate(std::size_t length) {
        if (length < size_) size_ = static_cast<std::uint8_t>(length);
    }

    friend constexpr bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, Capacity> chars_;  // only the first size_ are set
    std::uint8_t size_ = 0;
};

}  // namespace calc
