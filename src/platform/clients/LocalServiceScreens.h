#pragma once
// The local game service's two screens, drawn over the game on their own kept-alive canvas above
// every other: the leaderboard (each account's best score with its rank, the signed-in account
// marked) and the achievements (title, short description, and locked, "3 / 10" in progress, or
// unlocked). A tap anywhere, the close button or the back key ("escape") closes a screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clients/LocalGameServiceConfig.h"
#include "platform/clients/LocalServiceStore.h"
#include "platform/core/World.h"

namespace eng {

// On a screen's root: closes it on the back key.
class ServiceScreen : public Component {
 public:
  static constexpr const char* kBackKey = "escape";
  static constexpr float kEntranceSeconds = 0.35f;

  Ref<Object> card;

  void Close();
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

namespace local_service {

// How many rows the leaderboard lists; when the signed-in account ranks lower, its row takes the
// place of the last of them.
inline constexpr size_t kTopRows = LocalServiceStore::kTopRows;

// "3 / 10"
std::string StepsText(int64_t steps, int64_t total);
// A description with "{total}" replaced by the step total.
std::string Describe(const LocalGameServiceConfig::Achievement& achievement);

Object& BuildLeaderboardScreen(World& world, const LocalGameServiceConfig& config,
                               const LocalServiceStore::Board& board, const std::string& userId);
// The shared game server's board: its top rows and the signed-in account's neighbours, side by side.
Object& BuildServerLeaderboardScreen(World& world, const LocalGameServiceConfig& config,
                                     const std::vector<LocalServiceStore::RankedScore>& top,
                                     const std::vector<LocalServiceStore::RankedScore>& around,
                                     const std::string& userId);
Object& BuildAchievementsScreen(World& world, const LocalGameServiceConfig& config,
                                const std::vector<AchievementView>& achievements);

}  // namespace local_service
}  // namespace eng
