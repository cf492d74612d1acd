/*
 * Counts, locates and appends code points in UTF-8 text. Counting and locating rest on one test:
 * in well-formed text each character has exactly one byte that is not a continuation byte, so
 * nothing is decoded.
 */
#include "platform/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !IsContinuation(c);
    return n;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // seen is the number of characters that start before byte i: for index 2 in "aéb", bytes 0
        // and 1 are counted, byte 2 is skipped and 3 is returned.
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

void Append(std::string& text, char32_t code) {
    // Surrogates and values past 0x10FFFF have no UTF-8 form, so the replacement character goes in
    // as three bytes.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace engine::ui::utf8
