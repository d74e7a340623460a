#include "services/GooglePlayServices.h"

#include "platform/clients/GameServiceClient.h"
#include "platform/core/Log.h"
#include "services/GPGSIds.h"

eng::Ref<GooglePlayServices> GooglePlayServices::PlayServicesInstance;

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

GooglePlayServices::GooglePlayServices() {
  Receive("PostScore", std::function<void(int)>([this](int score) { PostScore(score); }));
  Receive("LeaderBoard", [this] { LeaderBoard(); });
  Receive("Achievements", [this] { Achievements(); });
}

void GooglePlayServices::Start() {
  if (PlayServicesInstance && PlayServicesInstance.get() != this) {
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(object());
  PlayServicesInstance = this;
  LogIn();
}

void GooglePlayServices::Update() {
  if (client) client->Poll();
}

bool GooglePlayServices::HasClient(const char* request) const {
  if (client) return true;
  eng::Log::Warning(std::string("No game-service client: ") + request + " skipped");
  return false;
}

void GooglePlayServices::LogIn() {
  if (!HasClient("sign-in")) return;
  eng::Ref<GooglePlayServices> self(this);
  client->Authenticate([self](bool success) {
    GooglePlayServices* services = self.get();
    if (!services) return;  // the wrapper went while the service answered
    eng::Log::Info(std::string("Play login: ") + TrueFalse(success));
    services->loggedIn = success;
  });
}

void GooglePlayServices::LeaderBoard() {
  if (!loggedIn || !HasClient("leaderboard screen")) return;
  client->ShowLeaderboardUI();
}

void GooglePlayServices::Achievements() {
  if (!loggedIn || !HasClient("achievements screen")) return;
  client->ShowAchievementsUI();
}

void GooglePlayServices::PostScore(int score) {
  if (!loggedIn || !HasClient("score post")) return;
  client->ReportScore(static_cast<int64_t>(score), std::string(GPGSIds::leaderboard_world_ranking),
                      [](bool success) { eng::Log::Info(std::string("Post score to Google Play: ") + TrueFalse(success)); });
}

void GooglePlayServices::IncrementAchiement(std::string id, int steps) {
  if (!HasClient("achievement report")) return;
  client->IncrementAchievement(id, steps, [](bool) {});
}

void GooglePlayServices::UnlockAchievement(std::string id) {
  if (!HasClient("achievement report")) return;
  client->ReportProgress(id, 100.0, [](bool) {});
}
