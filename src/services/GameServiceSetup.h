#pragma once
// The embedded game service configured for this game: the identifiers of GPGSIds with the step
// totals of content/settings.json, the account name from the settings (or the system's login name),
// the titles and descriptions of content/game_service/achievements.json, and the game's pictures.
//
//   content/game_service/achievements.json:
//   { "leaderboard": "Leaderboard",
//     "achievements": [ {"name": "achievement_the_avenger", "title": "The Avenger",
//                        "description": "Stop {total} spreaders of false news"}, ... ] }
//
// "{total}" in a description stands for the achievement's step total. A missing or bad entry is
// named in an error line and the achievement keeps a plain title.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/clients/LocalGameService.h"
#include "services/Settings.h"

namespace game_service_setup {

// The client the game talks to: a shared game server's when an address is given (--server, or the
// settings' gameService.server), the embedded local service otherwise. A bad address is named in
// an error line and the local service is used. The page always has the local service.
class ChosenService {
 public:
  ChosenService(const eng::LocalGameServiceConfig& config, const std::string& serverUrl);
  ~ChosenService();

  eng::GameServiceClient& client() { return *client_; }
  // Where the client draws its screens.
  void Attach(eng::World& world);

 private:
  std::unique_ptr<eng::GameServiceClient> client_;
  std::function<void(eng::World&)> attach_;
};

inline constexpr const char* kTextsFile = "game_service/achievements.json";

// offline: --offline was given (the settings' own switch counts too).
eng::LocalGameServiceConfig Config(const Settings& settings, const std::filesystem::path& folder, bool offline,
                                   const std::filesystem::path& textsFile = kTextsFile);

}  // namespace game_service_setup
