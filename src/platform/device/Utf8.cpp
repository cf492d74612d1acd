/*
 * Decodes no characters: SequenceAt only measures the sequence at a position, and IsValid and
 * Printable walk a text by the lengths it returns. On a 0, IsValid gives up, while Printable
 * escapes that one byte and tries again at the next.
 */
#include "platform/device/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine::utf8 {

// at must be below text.size(), since the first byte is read unchecked. For E2 82 AC the length is
// 3 and both later bytes are in range, so 3 is returned.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t b0 = byte(at);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so they fall through to the 0 below, as do stray
    // continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // overlong
        if (b0 == 0xED) high = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;   // overlong
        if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end of a truncated
    // sequence.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Printable(std::string_view text) {
    std::string out;
    char escape[12];
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (n == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", b);
            out += escape;
            ++i;
            continue;
        }
        if (n == 1 && (b < 0x20 || b == 0x7F)) {
            if (b == '\n') out += "\\n";
            else if (b == '\t') out += "\\t";
            else if (b == '\r') out += "\\r";
            else {
                std::snprintf(escape, sizeof escape, "\\x%02x", b);
                out += escape;
            }
        } else if (n == 2 && b == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0) {
            // C1 controls (U+0080-U+009F): U+009B alone starts a terminal control sequence.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<std::uint8_t>(text[i + 1])));
            out += escape;
        } else if (n == 1 && b == '\\') {
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape written above.
            out += "\\\\";
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace engine::utf8
