/*
 * Answers the game's sign-in, score and achievement requests from a file on this device. A request
 * checks its conditions on the frame, then hands file work to the store's writer through Send or
 * queues a refusal through Queue. Both ways end in ready_, from which Poll runs the completion, so
 * no answer comes without Poll. Activate must come before Authenticate, whose answer fills userId_
 * and progress_; achievement reports then count on progress_ and save the result behind it.
 * signedIn_ decides whether those two are used, and screenAsked_ tells a leaderboard read that
 * came back too late.
 */
#include "platform/clients/LocalGameService.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/clients/LocalServiceScreens.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"

namespace eng {

namespace {

// Twelve hexadecimal digits of four random bits each, so 48 bits, after a fixed prefix. Nothing
// here checks the id against those already in the file.
std::string NewUserId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id = "local-";
  for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

}  // namespace

// ---- a leaderboard query ----------------------------------------------------------------------------

class LocalGameService::Query : public LeaderboardQuery, public std::enable_shared_from_this<Query> {
 public:
  // Keeps a plain reference, so LoadScores must not be called once the service is gone.
  explicit Query(LocalGameService& service) : service_(service) {}

  void LoadScores(Completion done) override {
    service_.Debug("load scores of " + id);
    if (!service_.signedIn_ || !service_.store_) {
      service_.Debug("not signed in: the scores are not loaded");
    } else if (id != service_.config_.leaderboardId) {
      Log::Warning("Game service: there is no leaderboard " + id);
    } else {
      // The top and the account's neighbourhood, read after every post asked for before.
      auto board = std::make_shared<LocalServiceStore::Board>();
      // The work runs off the frame, so it gets copies of the ids and fills a board of its own;
      // scores_ changes only in the answer, on the frame. A load that fails leaves scores_ empty
      // rather than holding the previous result.
      service_.Send([board, id = id, user = service_.userId_](SQLite::Database& db) {
        *board = LocalServiceStore::ReadBoard(db, id, user);
      },
                    // The answer keeps the query alive, so its scores are there whoever still holds it.
                    [self = shared_from_this(), board, done = std::move(done)](bool ok) {
                      self->scores_.clear();
                      if (ok) {
                        for (const auto& r : board->rows) self->scores_.push_back({r.userId, static_cast<int>(r.rank), r.score});
                      }
                      if (done) done(ok);
                    });
      return;
    }
    // A refused load also clears the scores from Poll, together with its completion, so the caller
    // sees the same order of events as after a failed read.
    service_.Queue([self = shared_from_this(), done = std::move(done)] {
      self->scores_.clear();
      if (done) done(false);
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
  // insert tells whether the id is new, so the ids a, b, a keep the first two entries. The list is
  // not changed after this, which keeps the pointers given out by FindAchievement and
  // AchievementViews valid as long as the service lives.
  std::erase_if(config_.achievements, [&](const LocalGameServiceConfig::Achievement& a) {
    if (seen.insert(a.id).second) return false;
    Log::Error("Game service: the achievement id " + a.id + " is configured twice; only the first is kept");
    return true;
  });
  // store_ stays null when opening fails. Authenticate refuses then, so signedIn_ can never become
  // true without a store.
  auto opened = LocalServiceStore::Open(config_.folder);
  if (opened) {
    store_ = std::move(*opened);
  } else {
    Log::Error(opened.error() + "; signing in to the game service will fail");
  }
}

// Answers still in ready_ or waiting_ are dropped without being called. That is why an answer may
// capture this, while work for the writer must not.
LocalGameService::~LocalGameService() = default;

// Walks the name one UTF-8 sequence at a time and counts code points, not bytes, against the
// limit. For example, two spaces, "Ann", a tab, a space and "<Lee>" give "Ann Lee".
std::string LocalGameService::CleanName(const std::string& name) {
  std::string clean;
  size_t characters = 0;
  bool space = false;
  for (size_t i = 0; i < name.size() && characters < kMaxNameCharacters;) {
    // Only well-formed sequences count: no stray byte, overlong form or encoded surrogate.
    const size_t length = Utf8SequenceLength(name, i);
    if (length == 0) {
      ++i;  // a stray byte is dropped
      continue;
    }
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::string piece = name.substr(i, length);
    i += length;
    if (length == 1) {
      // Controls and markup go; any run of spacing becomes one space.
      if (lead == ' ' || lead == '\t' || lead == '\n' || lead == '\r') {
        // Only remembered here and written before the next kept character, so spacing at either
        // end of the name never gets in.
        space = !clean.empty();
        continue;
      }
      if (lead < 0x20 || lead == 0x7F || lead == '<' || lead == '>') continue;
    } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(piece[1]) < 0xA0) {
      continue;  // C1 controls
    }
    // With 19 characters kept there is room for one more, so the space is left out and the
    // character takes the last place. With 18 both fit.
    if (space && characters + 1 < kMaxNameCharacters) {
      clean += ' ';
      ++characters;
    }
    space = false;
    clean += piece;
    ++characters;
  }
  // Checked again as a whole: the name goes into the file, the menu and the log.
  return clean.empty() || !IsValidUtf8(clean) ? std::string(kDefaultName) : clean;
}

void LocalGameService::Activate() {
  active_ = true;
  Debug("activated");
}

void LocalGameService::Debug(const std::string& line) const {
  if (debugLog_) Log::Info("Game service (debug): " + line);
}

// ---- answers --------------------------------------------------------------------------------------

void LocalGameService::Queue(std::function<void()> answer) {
  // An answer that needs no file has no result to pass on; the wrapper ignores the flag, and the
  // true is only there to fill the field.
  ready_.push_back({[answer = std::move(answer)](bool) { answer(); }, true, polls_});
}

void LocalGameService::Reply(Completion done, bool success) {
  Queue([done = std::move(done), success] {
    if (done) done(success);
  });
}

// work runs off the frame and may use only what it captured by value or shares with its answer,
// never the service's members. answer runs from Poll and may use them. Without a store the answer
// still comes, with false.
void LocalGameService::Send(SqliteWriteQueue::Work work, Answer answer, SqliteWriteQueue::Policy policy) {
  if (!store_) {
    Queue([answer = std::move(answer)] { answer(false); });
    return;
  }
  // Poll finds the answer again by this id. The poll count is the one at the request, not at the
  // end of the work, so a slow write is not held back further once it is done.
  const uint64_t id = store_->writer().Add(std::move(work), policy);
  waiting_[id] = {std::move(answer), polls_};
}

// Collects finished work, picks the answers that are due and runs them last, when the lists are no
// longer being walked.
void LocalGameService::Poll() {
  if (store_) {
    for (const SqliteWriteQueue::Finished& finished : store_->writer().Done()) {
      auto it = waiting_.find(finished.id);
      if (it == waiting_.end()) continue;
      ready_.push_back({std::move(it->second.answer), finished.ok, it->second.queuedAtPoll});
      waiting_.erase(it);
    }
  }
  // Due answers are taken out first: a completion may make new requests, which wait for a later frame.
  std::vector<Ready> due;
  for (auto it = ready_.begin(); it != ready_.end();) {
    // An answer asked for at count 5 is held by the Poll that still finds 5 and runs in the next
    // one, which finds 6. So a call is never answered by the Poll that follows it in the same
    // frame.
    if (it->queuedAtPoll < polls_) {
      due.push_back(std::move(*it));
      it = ready_.erase(it);
    } else {
      ++it;
    }
  }
  // Counted before the answers run, so a request made inside a completion carries the new number
  // and is held over the next Poll as well.
  ++polls_;
  for (Ready& r : due) r.answer(r.ok);
}

std::string LocalGameService::SaveProblem() { return store_ ? store_->writer().Problem() : std::string(); }

// Waits for the writer only. The completions of the work it finished still need Poll to run.
bool LocalGameService::Flush(int timeoutMs) { return !store_ || store_->writer().Flush(timeoutMs); }

// ---- sign-in --------------------------------------------------------------------------------------

void LocalGameService::Authenticate(Completion done) {
  Debug("authenticate " + name_);
  if (!active_) {
    Log::Warning("Game service: sign-in asked before the service was activated; refused");
  } else if (config_.offline) {
    Log::Info("Game service: offline (--offline or gameService.offline in the settings), so sign-in fails");
  } else if (!store_) {
    Log::Warning("Game service: its file could not be opened, so sign-in fails");
  } else {
    struct Found {
      std::string userId;
      std::map<std::string, LocalServiceStore::Progress> progress;
    };
    // Shared by the work, which fills it, and the answer, which reads it once the work is done.
    // The service's own members stay untouched until then.
    auto found = std::make_shared<Found>();
    std::vector<std::pair<std::string, int64_t>> totals;
    // Copied out of the configuration because the work reads the list off the frame.
    for (const auto& a : config_.achievements) totals.emplace_back(a.id, a.totalSteps);
    // A sign-in the file cannot answer now fails, and the player may try again.
    Send([found, totals, name = name_, newId = NewUserId()](SQLite::Database& db) {
      found->userId = LocalServiceStore::AccountId(db, name, newId);
      for (const auto& [id, total] : totals) {
        found->progress[id] = LocalServiceStore::ReadProgress(db, id, found->userId, total);
      }
    },
         [this, found, done = std::move(done)](bool ok) {
           if (!ok) Log::Error("The game service could not sign in " + name_ + ": " + SaveProblem());
           // A failed attempt also ends an earlier sign-in. userId_ and progress_ are then left as
           // they were, but nothing uses them while signedIn_ is false.
           signedIn_ = ok;
           if (ok) {
             userId_ = found->userId;
             progress_ = found->progress;
           }
           if (done) done(ok);
         },
         SqliteWriteQueue::Policy::kOnce);
    return;
  }
  // Signed in (or not) when the answer comes, as with a service on the network.
  Queue([this, done = std::move(done)] {
    signedIn_ = false;
    if (done) done(false);
  });
}

void LocalGameService::SignOut() {
  Debug("sign out");
  signedIn_ = false;
  // Makes a leaderboard read still under way out of date, so its screen does not open after the
  // sign-out, even if the player has signed in again by then.
  ++screenAsked_;
  CloseScreen();
}

// ---- scores -----------------------------------------------------------------------------------------

void LocalGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion done) {
  Debug("report score " + std::to_string(score) + " to " + leaderboardId);
  if (!signedIn_) {
    Debug("not signed in: the score is dropped");
  } else if (leaderboardId != config_.leaderboardId) {
    Log::Warning("Game service: there is no leaderboard " + leaderboardId + "; the score is dropped");
  } else {
    // The account is captured at the call, so a sign-out before the write does not change whose
    // score it is.
    Send([leaderboardId, user = userId_, score](SQLite::Database& db) {
      LocalServiceStore::SubmitScore(db, leaderboardId, user, score);
    },
         [done = std::move(done)](bool ok) {
           if (done) done(ok);
         });
    return;
  }
  Reply(std::move(done), false);
}

// Must be made as a shared pointer: LoadScores calls shared_from_this, which throws for a query
// that no shared_ptr owns.
std::shared_ptr<LeaderboardQuery> LocalGameService::CreateLeaderboard() { return std::make_shared<Query>(*this); }

// ---- achievements -------------------------------------------------------------------------------------

const LocalGameServiceConfig::Achievement* LocalGameService::FindAchievement(const std::string& id) const {
  auto it = std::find_if(config_.achievements.begin(), config_.achievements.end(),
                         [&](const LocalGameServiceConfig::Achievement& a) { return a.id == id; });
  if (it != config_.achievements.end()) return &*it;
  Log::Warning("Game service: there is no achievement " + id + "; the report is dropped");
  return nullptr;
}

void LocalGameService::Save(const LocalGameServiceConfig::Achievement& achievement, LocalServiceStore::Progress before,
                            LocalServiceStore::Progress after, Completion done) {
  // Nothing to write, and that counts as success: three more steps on an achievement already at 10
  // of 10 answer true without touching the file.
  if (after.steps == before.steps && after.unlocked == before.unlocked) {
    Reply(std::move(done), true);
    return;
  }
  // Kept before the file has it, so reports in one frame add up: 3 steps and then 4 save 3 and
  // then 7. Each save carries the whole state, not the difference, so the writer must do them in
  // order.
  progress_[achievement.id] = after;
  const bool unlocks = after.unlocked && !before.unlocked;
  Send([id = achievement.id, user = userId_, after](SQLite::Database& db) {
    LocalServiceStore::SaveProgress(db, id, user, after);
  },
       [unlocks, title = achievement.title, done = std::move(done)](bool ok) {
         if (ok && unlocks) Log::Info("Achievement unlocked: " + title);
         if (done) done(ok);
       });
}

void LocalGameService::IncrementAchievement(const std::string& achievementId, int steps, Completion done) {
  Debug("increment " + achievementId + " by " + std::to_string(steps));
  // An unknown id takes the empty branch below: FindAchievement has already logged it, and the
  // call goes on to the failed reply.
  const LocalGameServiceConfig::Achievement* a = nullptr;
  if (!signedIn_) {
    Debug("not signed in: the steps are dropped");
  } else if (!(a = FindAchievement(achievementId))) {
  } else if (a->totalSteps <= 0) {
    Log::Warning("Game service: " + achievementId + " is not counted in steps; the increment is dropped");
  } else if (steps < 0) {
    Log::Warning("Game service: a negative increment of " + achievementId + " is dropped");
  } else {
    // Steps stop at the total; an unlocked achievement stays so whatever follows.
    const LocalServiceStore::Progress before = progress_[a->id];
    LocalServiceStore::Progress after = before;
    // With a total of 10, 8 steps and 5 more give 10, not 13, and the next line unlocks it.
    after.steps = std::min<int64_t>(a->totalSteps, before.steps + steps);
    after.unlocked = before.unlocked || after.steps >= a->totalSteps;
    Save(*a, before, after, std::move(done));
    return;
  }
  Reply(std::move(done), false);
}

// Turns a percentage into steps where the achievement has them; only 100 or more unlocks. Below
// that, an achievement without steps has nowhere to keep the value, so the report changes nothing
// and still answers true.
void LocalGameService::ReportProgress(const std::string& achievementId, double percent, Completion done) {
  Debug("report " + achievementId + " at " + std::to_string(percent) + " percent");
  const LocalGameServiceConfig::Achievement* a = nullptr;
  if (!signedIn_) {
    Debug("not signed in: the progress is dropped");
  } else if (!(a = FindAchievement(achievementId))) {
  } else if (!std::isfinite(percent)) {
    Log::Warning("Game service: progress of " + achievementId + " is not a number; dropped");
  } else {
    // With a total of 20, 37.5 percent is 7.5 and counts as 7 steps. If 12 are already kept, they
    // stay 12.
    const LocalServiceStore::Progress before = progress_[a->id];
    LocalServiceStore::Progress after = before;
    if (percent >= 100) {
      after.unlocked = true;
      after.steps = std::max<int64_t>(after.steps, a->totalSteps);
    } else if (a->totalSteps > 0 && percent > 0) {
      // Progress never goes back.
      after.steps = std::max(after.steps, static_cast<int64_t>(std::floor(a->totalSteps * percent / 100)));
    }
    Save(*a, before, after, std::move(done));
    return;
  }
  Reply(std::move(done), false);
}

std::optional<std::vector<LocalGameService::AchievementView>> LocalGameService::AchievementViews() {
  if (!signedIn_ || !store_) return std::nullopt;
  std::vector<AchievementView> views;
  // Each view points into config_ and copies the progress, so it shows the steps as they were at
  // this call.
  for (const LocalGameServiceConfig::Achievement& a : config_.achievements) views.push_back({&a, progress_[a.id]});
  return views;
}

void LocalGameService::LoadAchievements(AchievementsLoaded done) {
  Debug("load achievements");
  std::optional<std::vector<AchievementState>> list;
  // An empty list means that no achievements are configured; no list at all means signed out, and
  // the callback gets null.
  if (auto views = AchievementViews()) {
    list.emplace();
    for (const AchievementView& v : *views) list->push_back({v.config->id, v.progress.unlocked});
  } else {
    Debug("not signed in: no achievements to give");
  }
  // The list is taken now and lives inside the queued answer. The pointer is good only during the
  // callback, which must copy what it wants to keep.
  Queue([list = std::move(list), done = std::move(done)] {
    if (done) done(list ? &*list : nullptr);
  });
}

// ---- screens ----------------------------------------------------------------------------------------

void LocalGameService::CloseScreen() {
  // A screen already on its way out is not destroyed a second time. The reference is cleared
  // either way.
  if (Object* open = screen_.get(); open && world_ && !open->destroyRequested()) world_->Destroy(open);
  screen_.reset();
}

// Needs world_, which both callers have checked. The root is kept across scene loads, so it stays
// until something destroys it.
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
  if (!signedIn_ || !store_) {
    Debug("not signed in: the leaderboard stays shut");
    return;
  }
  // Each request takes the next number. If this one is 4 and the achievements screen is opened
  // meanwhile, the count is 5 and the answer for 4 opens nothing.
  const uint64_t asked = ++screenAsked_;
  auto board = std::make_shared<LocalServiceStore::Board>();
  Send([board, id = config_.leaderboardId, user = userId_](SQLite::Database& db) {
    *board = LocalServiceStore::ReadBoard(db, id, user);
  },
       [this, asked, board](bool ok) {
         // Another screen asked for since, or a sign-out, wins.
         if (asked != screenAsked_ || !signedIn_) return;
         if (!ok) {
           Log::Warning("Game service: the leaderboard cannot be read now (" + SaveProblem() + "); it stays shut");
           return;
         }
         OpenLeaderboard(std::move(*board));
       },
       SqliteWriteQueue::Policy::kOnce);
}

void LocalGameService::OpenLeaderboard(LocalServiceStore::Board board) {
  // Names from the file are cleaned like the signed-in one: an old or odd file may hold anything.
  for (LocalServiceStore::RankedScore& row : board.rows) row.name = CleanName(row.name);
  CloseScreen();
  OpenScreen(local_service::BuildLeaderboardScreen(*world_, config_, board, userId_));
  // The account may be missing from the rows, for instance before its first score; the log line
  // then gives only the number of players.
  auto mine = std::find_if(board.rows.begin(), board.rows.end(), [&](const auto& r) { return r.userId == userId_; });
  std::string line = "Leaderboard shown: " + std::to_string(board.players) + " player(s)";
  if (mine != board.rows.end()) {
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
  // Opens at once from the progress kept here, and the new number stops a leaderboard read still
  // under way from replacing it.
  ++screenAsked_;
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
  // Removes the semicolon after the last entry. With no entries the last character is the
  // heading's colon, which stays.
  if (!views->empty()) line.pop_back();
  Log::Info(line);
}

}  // namespace eng
