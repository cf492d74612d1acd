#pragma once
// UTF-8 as the JSON reader accepts it (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The length of the valid sequence starting at text[at], or 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t at);

bool IsValid(std::string_view text);

// For the terminal: control characters (C0, DEL, C1) and invalid bytes written as escapes
// (\n, \t, \x1b, \u009b), a backslash as \\; everything else as it is.
std::string Printable(std::string_view text);

}  // namespace engine::utf8
