#pragma once
// The game's rules the server needs, read from the game's own content/settings.json: under
// gameService.ids, every leaderboard_* entry is a leaderboard and every achievement_* entry an
// achievement (by the id it maps to); gameService.achievementSteps gives the incremental ones
// their step totals. One file, so the game and its server never disagree.
#include <filesystem>

#include "api/Api.h"

namespace server {

// Throws std::runtime_error naming the file and the problem.
GameRules ReadGameRules(const std::filesystem::path& settingsFile);

}  // namespace server
