#pragma once
// One rule for a nickname wherever it shows (the main menu's field, the label over the farmer,
// the ranking board): at most kNicknameLimit characters. 14 is the longest nickname the
// opponent search hands out ("PredatorDragon"), which fits the board's name column and the
// label over a farmer (14 of the widest capitals, "WWW...", run about a quarter past the
// column). A longer stored name is shown cut; the store keeps what it holds.

#include <string>
#include <string_view>

inline constexpr int kNicknameLimit = 14;

// The first kNicknameLimit characters (code points) of text.
std::string FitNickname(std::string_view text);
