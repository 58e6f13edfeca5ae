#include "shown_name.h"

#include <cstdint>

namespace awacam {
namespace {

// The length of the valid UTF-8 character at s[i] that may be shown as it is, 0 when there
// is none: no overlong forms, no surrogates, nothing above U+10FFFF, and no C0 control or
// DEL, which would break a message's lines or drive the terminal.
std::size_t CharacterLength(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b = at(i);
    if (b < 0x20 || b == 0x7F)
        return 0;
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (s.size() - i < length || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace

std::string ShownName(const std::string& bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = CharacterLength(bytes, i); length > 0) {
            shown.append(bytes, i, length);
            i += length;
            continue;
        }
        const auto b = static_cast<std::uint8_t>(bytes[i++]);
        shown += "\\x";
        shown += Hex[b >> 4];
        shown += Hex[b & 0xF];
    }
    return shown;
}

} // namespace awacam
