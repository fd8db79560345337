/*
 * Converts between UTF-8 bytes and code points. Decode walks a string one code point at a time
 * through a position the caller keeps, Append is its inverse, and Length counts by running Decode
 * to the end.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it. Malformed bytes decode as U+FFFD,
// one byte at a time, so decoding always makes progress.
inline uint32_t Decode(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07u;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + extra is the index of the last continuation byte; a sequence cut off by the end of the
    // string must not be read past it.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD, then 'A'.
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

inline void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Number of code points.
inline size_t Length(std::string_view s) {
    size_t n = 0;
    // A malformed byte counts as one, as Decode steps over it singly.
    for (size_t pos = 0; pos < s.size(); ++n) Decode(s, pos);
    return n;
}

}  // namespace engine::utf8
