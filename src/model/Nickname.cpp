/*
 * Converts the character limit into a byte offset, since substr counts bytes.
 */
#include "model/Nickname.h"

#include "platform/ui/Utf8.h"

std::string FitNickname(std::string_view text) {
    return std::string(text.substr(0, engine::ui::utf8::ByteOffset(text, static_cast<std::size_t>(kNicknameLimit))));
}
