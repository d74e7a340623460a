#pragma once
// The deployment settings in content/settings.json: the terms-of-service and feedback form
// addresses, the ad service's game id and test mode, and the game-service identifiers and step
// totals. Every problem (a missing or malformed file, a wrong type, an address that is not http or
// https) is logged as an error naming the file and the field, and that field keeps its safe default:
// an empty address (which opens nothing), no ad game id, test mode off, and each game-service
// identifier equal to its constant's name.
//
//   {
//     "termsOfServiceUrl": "https://...",
//     "feedbackFormUrl": "https://...?entry.1=",
//     "ads": { "gameId": "1234567", "testMode": false },
//     "gameService": {
//       "ids": { "achievement_the_avenger": "...", ..., "leaderboard_world_ranking": "..." },
//       "achievementSteps": { "achievement_the_avenger": 100, ... },
//       "accountName": "",      (optional)
//       "offline": false,       (optional)
//       "server": ""            (optional: a shared game server, http(s)://HOST[:PORT])
//     }
//   }
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Settings {
  static constexpr const char* kFileName = "settings.json";

  std::string termsOfServiceUrl;
  std::string feedbackFormUrl;
  std::string adGameId;
  bool adTestMode = false;
  std::map<std::string, std::string, std::less<>> gameServiceIds;
  std::map<std::string, int, std::less<>> achievementSteps;
  // The local game service's account name (empty: the system's login name), and whether it refuses
  // sign-in as if offline.
  std::string gameServiceAccountName;
  bool gameServiceOffline = false;
  // A shared game server to use instead of the local service; empty: none.
  std::string gameServiceServer;

  // What was wrong with the file, one readable line each (also logged as errors).
  std::vector<std::string> errors;

  // The identifier the service issued for a GPGSNames name; the name itself when none is set.
  std::string GameServiceId(std::string_view name) const;
  // The step total of an incremental achievement; 0 when none is set.
  int AchievementSteps(std::string_view name) const;

  // content/settings.json in the content folder.
  static Settings Load();
  static Settings LoadFile(const std::filesystem::path& file);
  // fileLabel names the source in error lines.
  static Settings Parse(std::string_view text, const std::string& fileLabel);
};
