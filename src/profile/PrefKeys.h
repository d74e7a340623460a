#pragma once
// Every key the game keeps in the preference store, in one place.
#include <string>
#include <string_view>

namespace keys {

inline constexpr std::string_view PlayerId = "playerID";
inline constexpr std::string_view GameNumber = "gameNumber";
inline constexpr std::string_view FeedbackGiven = "feedbackGiven";
inline constexpr std::string_view LevelSuffix = "_level";  // after a scene name
inline constexpr std::string_view HighScore = "high_score";
inline constexpr std::string_view PlaytimeTotal = "playtime_total";
inline constexpr std::string_view PlayedGamesTotal = "played_games_total";
inline constexpr std::string_view PlayedGamesLastClaim = "played_games_last_claim";
inline constexpr std::string_view TimeLastClaim = "time_last_claim";
inline constexpr std::string_view SkinsRewardClaimed = "skins_reward_claimed";
inline constexpr std::string_view AchRewardClaimed = "ach_reward_claimed";
inline constexpr std::string_view SkinPrefix = "skin_";  // before a skin number
inline constexpr std::string_view ActiveSkin = "active_skin";
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view MuteAudio = "mute_audio";
inline constexpr std::string_view PlayedBefore = "playedBefore";
inline constexpr std::string_view LocalPlayerName = "LocalPlayerName";
inline constexpr std::string_view AchievementLocksmith = "achievement_locksmith";
inline constexpr std::string_view AdsDisabled = "ads_disabled";
// Switch play: 1 when on, and the scan's step in milliseconds.
inline constexpr std::string_view SwitchScan = "switch_scan";
inline constexpr std::string_view SwitchScanMs = "switch_scan_ms";
// The headline check: which form comes first ("AB" or "BA"), how many checks are finished, when the
// last one was (Unix seconds, as text), and each check's answers under "check_<n>".
inline constexpr std::string_view CheckFormOrder = "check_form_order";
inline constexpr std::string_view ChecksTaken = "checks_taken";
inline constexpr std::string_view CheckLastAt = "check_last_at";
// The settings panel's choices (see profile/PlayerSettings.h for their ranges).
inline constexpr std::string_view GameSpeed = "game_speed";
inline constexpr std::string_view MusicVolume = "music_volume";
inline constexpr std::string_view EffectsVolume = "effects_volume";
inline constexpr std::string_view TextSize = "text_size";
inline constexpr std::string_view CalmMotion = "calm_motion";
inline constexpr std::string_view Language = "language";

inline constexpr std::string_view DefaultPlayerName = "Your profile";
inline constexpr std::string_view UnknownPlayerId = "UNKNOWN";

std::string Level(std::string_view sceneName);
std::string Skin(int skinId);
std::string Check(int number);
// A player id as the game makes it: six decimal digits. Anything else in the store was changed
// from outside and is treated as no id.
bool IsPlayerId(std::string_view text);

}  // namespace keys
