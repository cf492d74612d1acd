/*
 * Holds names shared across the program as compile-time strings in a class that cannot be
 * instantiated.
 */
#pragma once

// Scene names and preference keys.
class Constants {
public:
    Constants() = delete;

    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* FINDING_OPPONENT_SCENE = "FindOpponent";
    // Values are stored under these exact strings, so renaming a key leaves the values saved
    // earlier unread.
    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr const char* PLAYER_PSEUDO_KEY = "PlayerPseudo";
    static constexpr const char* BOTPLAYER_1_PSEUDO_KEY = "BotPlayer1Pseudo";
    static constexpr const char* BOTPLAYER_2_PSEUDO_KEY = "BotPlayer2Pseudo";
    static constexpr const char* BOTPLAYER_3_PSEUDO_KEY = "BotPlayer3Pseudo";
    // true means female
    static constexpr const char* PLAYER_IS_FEMALE_GENDER_KEY = "PlayerGender";
};
