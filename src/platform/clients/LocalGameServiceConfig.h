#pragma once
// What the embedded game service is set up with and what its screens show, apart from the service
// itself: the screens (LocalServiceScreens) draw from these, and the service includes the screens.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clients/LocalServiceStore.h"

namespace eng {

struct LocalGameServiceConfig {
  struct Achievement {
    std::string id;
    int64_t totalSteps = 0;  // 0: unlocked at once
    std::string title;
    std::string description;
  };
  // Pictures of the screens, paths below content/; an empty one draws nothing in its place.
  struct Look {
    std::string panel, close, trophy, medal, medalLocked, lock, tick;
  };

  std::filesystem::path folder;  // where the service keeps its file
  std::string accountName;       // cleaned for display by the service; empty: "Player"
  bool offline = false;
  std::string leaderboardId;
  std::string leaderboardTitle = "Leaderboard";
  std::vector<Achievement> achievements;
  Look look;
};

namespace local_service {

// The kept-alive root of an open screen.
inline constexpr const char* kScreenName = "GameServiceScreen";

// An achievement of the configuration with the signed-in account's progress in it.
struct AchievementView {
  const LocalGameServiceConfig::Achievement* config;
  LocalServiceStore::Progress progress;
};

}  // namespace local_service
}  // namespace eng
