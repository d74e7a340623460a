#pragma once
// Names of the leaderboard and the nine achievements. Their identifier values are deployment
// settings (content/settings.json); these names are what the game reports under.
#include <string_view>

namespace GPGSIds {
inline constexpr std::string_view achievement_the_avenger = "achievement_the_avenger";
inline constexpr std::string_view achievement_fashion_collector = "achievement_fashion_collector";
inline constexpr std::string_view achievement_champion = "achievement_champion";
inline constexpr std::string_view achievement_time_traveler = "achievement_time_traveler";
inline constexpr std::string_view achievement_goldfinger = "achievement_goldfinger";
inline constexpr std::string_view achievement_never_give_up = "achievement_never_give_up";
inline constexpr std::string_view achievement_thanks_for_your_support = "achievement_thanks_for_your_support";
inline constexpr std::string_view achievement_the_rich = "achievement_the_rich";
inline constexpr std::string_view achievement_the_locksmith = "achievement_the_locksmith";
inline constexpr std::string_view leaderboard_world_ranking = "leaderboard_world_ranking";
}  // namespace GPGSIds
