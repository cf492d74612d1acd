#pragma once
// The few UTF-8 steps text editing needs: counting characters, finding where one starts, and
// writing one back. Characters here are code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

std::size_t Length(std::string_view text);
// Byte offset of character index (the size for an index at or past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);
void Append(std::string& text, char32_t code);

}  // namespace engine::ui::utf8
