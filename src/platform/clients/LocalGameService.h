#pragma once
// The embedded game service: what an online service does for the game, kept on this device in its
// own file (LocalServiceStore), with its own leaderboard and achievement screens drawn over the game.
//
// - Sign-in signs in the local account named in the configuration (the settings' name or the
//   system's login name, cleaned for display); the same name finds the same account again. Offline,
//   sign-in fails, so the game's failure path can be played.
// - The leaderboard keeps each account's best score; ranks count from 1, and of equal scores the one
//   reached first ranks higher.
// - Achievements with a step total are incremental: steps add up to the total, which unlocks them;
//   further steps change nothing. The others unlock at 100 percent.
// - Reports, loads and screens need a signed-in account; without one a report fails, the
//   achievements load delivers no list and the screens stay shut.
// - Every completion is answered from Poll, in a later frame than its call (see GameServiceClient).
// - The file is the store's writer's alone (LocalServiceStore::writer): sign-in, score posts,
//   achievement saves and leaderboard reads are done off the frame, in the order they were asked
//   for. A write the file cannot take now waits and is tried again; its completion comes once it
//   is saved, and SaveProblem says why meanwhile. The signed-in account's achievement progress is
//   read at sign-in and kept here, so steps add up at once and the achievements load and screen
//   need no read. The leaderboard screen opens when its read comes back.
//
// Debug logging (on until DisableDebugLog) writes one line per request.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clients/GameServiceClient.h"
#include "platform/clients/LocalGameServiceConfig.h"
#include "platform/clients/LocalServiceStore.h"
#include "platform/core/Ref.h"

namespace eng {

class World;
class Object;

class LocalGameService : public GameServiceClient {
 public:
  static constexpr size_t kMaxNameCharacters = 20;
  static constexpr const char* kDefaultName = "Player";
  // The kept-alive root of an open screen.
  static constexpr const char* kScreenName = local_service::kScreenName;

  // Opens the service's file; when it cannot be opened the error is logged and sign-in fails.
  explicit LocalGameService(LocalGameServiceConfig config);
  ~LocalGameService() override;

  // The world the screens are drawn in.
  void Attach(World& world) { world_ = &world; }

  void DisableDebugLog() override { debugLog_ = false; }
  void Activate() override;
  void Authenticate(Completion done) override;
  std::string LocalUserName() const override { return signedIn_ ? name_ : std::string(); }
  std::string LocalUserId() const override { return signedIn_ ? userId_ : std::string(); }
  void SignOut() override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Completion done) override;
  void IncrementAchievement(const std::string& achievementId, int steps, Completion done) override;
  void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
  std::shared_ptr<LeaderboardQuery> CreateLeaderboard() override;
  void LoadAchievements(AchievementsLoaded done) override;
  void Poll() override;
  std::string SaveProblem() override;

  // Waits up to timeoutMs until the writer has done all it was given; true when it has. For tests
  // and tools: the game never waits.
  bool Flush(int timeoutMs);

  // A name fit for the screens: no control characters or markup, spaces folded, at most
  // kMaxNameCharacters characters; kDefaultName when nothing is left.
  static std::string CleanName(const std::string& name);

  using AchievementView = local_service::AchievementView;
  // What the achievements screen shows; nothing while signed out.
  std::optional<std::vector<AchievementView>> AchievementViews();

  bool signedIn() const { return signedIn_; }
  const LocalServiceStore* store() const { return store_.get(); }
  const LocalGameServiceConfig& config() const { return config_; }

 private:
  class Query;
  using Answer = std::function<void(bool ok)>;
  struct Ready {
    Answer answer;
    bool ok;
    uint64_t queuedAtPoll;
  };
  struct Waiting {
    Answer answer;
    uint64_t queuedAtPoll;
  };

  // An answer that needs no file, given in a later frame.
  void Queue(std::function<void()> answer);
  void Reply(Completion done, bool success);
  // Work for the file's writer; its answer comes in the first frame after it is done.
  void Send(SqliteWriteQueue::Work work, Answer answer,
            SqliteWriteQueue::Policy policy = SqliteWriteQueue::Policy::kRetry);
  void Debug(const std::string& line) const;
  const LocalGameServiceConfig::Achievement* FindAchievement(const std::string& id) const;
  // Keeps progress and saves it; logs an unlock once it is saved.
  void Save(const LocalGameServiceConfig::Achievement& achievement, LocalServiceStore::Progress before,
            LocalServiceStore::Progress after, Completion done);
  void CloseScreen();
  void OpenScreen(Object& screen);
  void OpenLeaderboard(LocalServiceStore::Board board);

  LocalGameServiceConfig config_;
  std::unique_ptr<LocalServiceStore> store_;
  World* world_ = nullptr;
  bool debugLog_ = true;
  bool active_ = false;
  bool signedIn_ = false;
  std::string name_;
  std::string userId_;
  Ref<Object> screen_;
  uint64_t screenAsked_ = 0;  // counts screen requests, so only the last one opens
  std::map<std::string, LocalServiceStore::Progress> progress_;  // the signed-in account's

  std::deque<Ready> ready_;
  std::map<uint64_t, Waiting> waiting_;  // by the writer's id of the work
  uint64_t polls_ = 0;
};

}  // namespace eng
