#include "platform/clients/LocalGameService.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "platform/clients/LocalServiceScreens.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {

std::string NewUserId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id = "local-";
  for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

// The length of the UTF-8 sequence that starts with lead, or 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// ---- a leaderboard query ----------------------------------------------------------------------------

class LocalGameService::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  explicit Query(LocalGameService& service) : service_(service) {}

  void LoadScores(Completion done) override {
    service_.Debug("load scores of " + id);
    std::optional<std::vector<LocalServiceStore::RankedScore>> ranking;
    if (!service_.signedIn_) {
      service_.Debug("not signed in: the scores are not loaded");
    } else if (id != service_.config_.leaderboardId) {
      Log::Warning("Game service: there is no leaderboard " + id);
    } else {
      ranking = service_.Ranking();
    }
    // The answer keeps the query alive, so its scores are there whoever still holds it.
    service_.Queue([self = shared_from_this(), ranking = std::move(ranking), done = std::move(done)] {
      self->scores_.clear();
      if (ranking) {
        for (const auto& r : *ranking) self->scores_.push_back({r.userId, r.rank, r.score});
      }
      if (done) done(ranking.has_value());
    });
  }

 private:
  LocalGameService& service_;
};

// ---- set-up -------------------------------------------------------------------------------------------

LocalGameService::LocalGameService(LocalGameServiceConfig config) : config_(std::move(config)) {
  name_ = CleanName(config_.accountName);
  // Two achievements under one identifier would share their progress: only the first counts.
  std::set<std::string> seen;
  std::erase_if(config_.achievements, [&](const LocalGameServiceConfig::Achievement& a) {
    if (seen.insert(a.id).second) return false;
    Log::Error("Game service: the achievement id " + a.id + " is configured twice; only the first is kept");
    return true;
  });
  auto opened = LocalServiceStore::Open(config_.folder);
  if (opened) {
    store_ = std::move(*opened);
  } else {
    Log::Error(opened.error() + "; signing in to the game service will fail");
  }
}

LocalGameService::~LocalGameService() = default;

std::string LocalGameService::CleanName(const std::string& name) {
  std::string clean;
  size_t characters = 0;
  bool space = false;
  for (size_t i = 0; i < name.size() && characters < kMaxNameCharacters;) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const size_t length = SequenceLength(lead);
    bool valid = length > 0 && i + length <= name.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      ++i;  // a stray byte is dropped
      continue;
    }
    const std::string piece = name.substr(i, length);
    i += length;
    if (length == 1) {
      // Controls and markup go; any run of spacing becomes one space.
      if (lead == ' ' || lead == '\t' || lead == '\n' || lead == '\r') {
        space = !clean.empty();
        continue;
      }
      if (lead < 0x20 || lead == 0x7F || lead == '<' || lead == '>') continue;
    } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(piece[1]) < 0xA0) {
      continue;  // C1 controls
    }
    if (space && characters + 1 < kMaxNameCharacters) {
      clean += ' ';
      ++characters;
    }
    space = false;
    clean += piece;
    ++characters;
  }
  return clean.empty() ? std::string(kDefaultName) : clean;
}

void LocalGameService::Activate() {
  active_ = true;
  Debug("activated");
}

void LocalGameService::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("Game service (debug): " + line);
}

// ---- answers --------------------------------------------------------------------------------------

void LocalGameService::Queue(std::function<void()> answer) { pending_.push_back({std::move(answer), polls_}); }

void LocalGameService::Answer(Completion done, bool success) {
  Queue([done = std::move(done), success] {
    if (done) done(success);
  });
}

void LocalGameService::Poll() {
  // Due answers are taken out first: a completion may make new requests, which wait for a later frame.
  std::vector<Pending> due;
  while (!pending_.empty() && pending_.front().queuedAtPoll < polls_) {
    due.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  ++polls_;
  for (Pending& p : due) p.answer();
}

// ---- sign-in --------------------------------------------------------------------------------------

void LocalGameService::Authenticate(Completion done) {
  Debug("authenticate " + name_);
  bool success = false;
  if (!active_) {
    Log::Warning("Game service: sign-in asked before the service was activated; refused");
  } else if (config_.offline) {
    Log::Info("Game service: offline (--offline or gameService.offline in the settings), so sign-in fails");
  } else if (!store_) {
    Log::Warning("Game service: its file could not be opened, so sign-in fails");
  } else if (auto id = store_->AccountId(name_, NewUserId())) {
    userId_ = *id;
    success = true;
  }
  // Signed in (or not) when the answer comes, as with a service on the network.
  Queue([this, success, done = std::move(done)] {
    signedIn_ = success;
    if (done) done(success);
  });
}

void LocalGameService::SignOut() {
  Debug("sign out");
  signedIn_ = false;
  CloseScreen();
}

// ---- scores -----------------------------------------------------------------------------------------

void LocalGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  Debug("report score " + std::to_string(score) + " to " + leaderboardId);
  bool ok = false;
  if (!signedIn_) {
    Debug("not signed in: the score is dropped");
  } else if (leaderboardId != config_.leaderboardId) {
    Log::Warning("Game service: there is no leaderboard " + leaderboardId + "; the score is dropped");
  } else {
    ok = store_->SubmitScore(leaderboardId, userId_, score);
  }
  Answer(std::move(done), ok);
}

std::shared_ptr<LeaderboardQuery> LocalGameService::CreateLeaderboard() { return std::make_shared<Query>(*this); }

std::optional<std::vector<LocalServiceStore::RankedScore>> LocalGameService::Ranking() {
  if (!signedIn_ || !store_) return std::nullopt;
  return store_->Ranking(config_.leaderboardId);
}

// ---- achievements -------------------------------------------------------------------------------------

const LocalGameServiceConfig::Achievement* LocalGameService::FindAchievement(const std::string& id) const {
  auto it = std::find_if(config_.achievements.begin(), config_.achievements.end(),
                         [&](const LocalGameServiceConfig::Achievement& a) { return a.id == id; });
  if (it != config_.achievements.end()) return &*it;
  Log::Warning("Game service: there is no achievement " + id + "; the report is dropped");
  return nullptr;
}

bool LocalGameService::Save(const LocalGameServiceConfig::Achievement& achievement, LocalServiceStore::Progress before,
                            LocalServiceStore::Progress after) {
  if (after.steps == before.steps && after.unlocked == before.unlocked) return true;
  if (!store_->SaveAchievement(achievement.id, userId_, after)) return false;
  if (after.unlocked && !before.unlocked) {
    Log::Info("Achievement unlocked: " + achievement.title);
    Queue([this, title = achievement.title] {
      if (onAchievementUnlocked) onAchievementUnlocked(title);
    });
  }
  return true;
}

void LocalGameService::IncrementAchievement(const std::string& achievementId, int steps, Completion done) {
  Debug("increment " + achievementId + " by " + std::to_string(steps));
  bool ok = false;
  const LocalGameServiceConfig::Achievement* a = nullptr;
  if (!signedIn_) {
    Debug("not signed in: the steps are dropped");
  } else if (!(a = FindAchievement(achievementId))) {
  } else if (a->totalSteps <= 0) {
    Log::Warning("Game service: " + achievementId + " is not counted in steps; the increment is dropped");
  } else if (steps < 0) {
    Log::Warning("Game service: a negative increment of " + achievementId + " is dropped");
  } else if (auto before = store_->Achievement(a->id, userId_)) {
    // Steps stop at the total; an unlocked achievement stays so whatever follows.
    LocalServiceStore::Progress after = *before;
    after.steps = static_cast<int>(std::min<int64_t>(a->totalSteps, static_cast<int64_t>(before->steps) + steps));
    after.unlocked = before->unlocked || after.steps >= a->totalSteps;
    ok = Save(*a, *before, after);
  }
  Answer(std::move(done), ok);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent, Completion done) {
  Debug("report " + achievementId + " at " + std::to_string(percent) + " percent");
  bool ok = false;
  const LocalGameServiceConfig::Achievement* a = nullptr;
  if (!signedIn_) {
    Debug("not signed in: the progress is dropped");
  } else if (!(a = FindAchievement(achievementId))) {
  } else if (!std::isfinite(percent)) {
    Log::Warning("Game service: progress of " + achievementId + " is not a number; dropped");
  } else if (auto before = store_->Achievement(a->id, userId_)) {
    LocalServiceStore::Progress after = *before;
    if (percent >= 100) {
      after.unlocked = true;
      after.steps = std::max(after.steps, a->totalSteps);
    } else if (a->totalSteps > 0 && percent > 0) {
      // Progress never goes back.
      after.steps = std::max(after.steps, static_cast<int>(std::floor(a->totalSteps * percent / 100)));
    }
    ok = Save(*a, *before, after);
  }
  Answer(std::move(done), ok);
}

std::optional<std::vector<LocalGameService::AchievementView>> LocalGameService::AchievementViews() {
  if (!signedIn_ || !store_) return std::nullopt;
  std::vector<AchievementView> views;
  for (const LocalGameServiceConfig::Achievement& a : config_.achievements) {
    auto progress = store_->Achievement(a.id, userId_);
    if (!progress) return std::nullopt;
    views.push_back({&a, *progress});
  }
  return views;
}

void LocalGameService::LoadAchievements(AchievementsLoaded done) {
  Debug("load achievements");
  std::optional<std::vector<AchievementState>> list;
  if (auto views = AchievementViews()) {
    list.emplace();
    for (const AchievementView& v : *views) list->push_back({v.config->id, v.progress.unlocked});
  } else {
    Debug("not signed in: no achievements to give");
  }
  Queue([list = std::move(list), done = std::move(done)] {
    if (done) done(list ? &*list : nullptr);
  });
}

// ---- screens ----------------------------------------------------------------------------------------

void LocalGameService::CloseScreen() {
  if (Object* open = screen_.get(); open && world_ && !open->destroyRequested()) world_->Destroy(open);
  screen_.reset();
}

void LocalGameService::OpenScreen(Object& screen) {
  world_->DontDestroyOnLoad(screen);
  screen_ = &screen;
}

void LocalGameService::ShowLeaderboardUI() {
  Debug("show the leaderboard");
  if (!world_) {
    Log::Warning("Game service: no world to draw the leaderboard in");
    return;
  }
  auto ranking = Ranking();
  if (!ranking) {
    Debug("not signed in: the leaderboard stays shut");
    return;
  }
  CloseScreen();
  OpenScreen(local_service::BuildLeaderboardScreen(*world_, config_, *ranking, userId_));
  auto mine = std::find_if(ranking->begin(), ranking->end(), [&](const auto& r) { return r.userId == userId_; });
  std::string line = "Leaderboard shown: " + std::to_string(ranking->size()) + " player(s)";
  if (mine != ranking->end()) {
    line += "; " + name_ + " is #" + std::to_string(mine->rank) + " with " + std::to_string(mine->score);
  }
  Log::Info(line);
}

void LocalGameService::ShowAchievementsUI() {
  Debug("show the achievements");
  if (!world_) {
    Log::Warning("Game service: no world to draw the achievements in");
    return;
  }
  auto views = AchievementViews();
  if (!views) {
    Debug("not signed in: the achievements stay shut");
    return;
  }
  CloseScreen();
  OpenScreen(local_service::BuildAchievementsScreen(*world_, config_, *views));
  std::string line = "Achievements shown:";
  for (const AchievementView& v : *views) {
    line += " " + v.config->id + " \"" + v.config->title + "\" ";
    if (v.progress.unlocked) {
      line += "unlocked";
    } else if (v.config->totalSteps > 0) {
      line += local_service::StepsText(v.progress.steps, v.config->totalSteps);
    } else {
      line += "locked";
    }
    line += ";";
  }
  if (!views->empty()) line.pop_back();
  Log::Info(line);
}

}  // namespace eng
