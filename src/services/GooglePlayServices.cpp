/*
 * Requests to the game service arrive as messages or direct calls, look up the client at that
 * moment and are dropped when there is none. The sign-in answer sets loggedIn, which gates the two
 * screens, signing out and, for clients that do not keep reports, score posts. A score post that
 * succeeds leads to a leaderboard query, and a first place found there leads to an unlock.
 * Callbacks that come back to this component hold an eng::Ref and test it, since the component may
 * be gone by then.
 */
#include "services/GooglePlayServices.h"

#include "names/GameNames.h"
#include "platform/clients/GameServiceClient.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "platform/i18n/Marks.h"

// Being a Ref, it tests empty once its wrapper is gone, and the next wrapper to start then takes
// the place.
eng::Ref<GooglePlayServices> GooglePlayServices::PlayServicesInstance;

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// Handlers are registered at construction, so they are in place before Start runs. The score
// handler is wrapped in a std::function that spells out its int argument; the other two messages
// carry none.
GooglePlayServices::GooglePlayServices() {
  Receive(names::kPostScore, std::function<void(int)>([this](int score) { PostScore(score); }));
  Receive(names::kLeaderBoard, [this] { LeaderBoard(); });
  Receive(names::kAchievements, [this] { Achievements(); });
}

// Looked up on each call and not cached, so a client set after construction is picked up. The
// component's own field wins over the world's client.
eng::GameServiceClient* GooglePlayServices::Client() const { return client ? client : world().gameService(); }

eng::GameServiceClient* GooglePlayServices::ClientFor(const char* request) const {
  eng::GameServiceClient* c = Client();
  if (!c) eng::Log::Warning(std::string("No game-service client: ") + request + " skipped");
  return c;
}

// The test for a later copy comes before everything else: such a copy leaves without replacing the
// unlock callback or starting a second sign-in.
void GooglePlayServices::Start() {
  if (PlayServicesInstance && PlayServicesInstance.get() != this) {
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(object());
  PlayServicesInstance = this;
  if (eng::GameServiceClient* c = ClientFor("sign-in")) {
    c->DisableDebugLog();
    c->Activate();
    // The client keeps this callback after Start returns, so it captures a Ref and not a bare
    // this, which could dangle.
    eng::Ref<GooglePlayServices> self(this);
    c->onAchievementUnlocked = [self](const std::string& title) {
      if (GooglePlayServices* s = self.get()) {
        // The title is looked up in the translations before it goes into the sentence, so both
        // parts of the toast are in the player's language.
        s->world().SendMessage(s->world().Find(names::kToastPath), names::kToastAchievement,
                               eng::i18n::Tr(N_("Achievement unlocked: %s"), eng::i18n::Lookup(title)).Shown());
      }
    };
  }
  LogIn();
}

void GooglePlayServices::Update() {
  if (eng::GameServiceClient* c = Client()) c->Poll();
}

// ---- sign-in --------------------------------------------------------------------------------------

void GooglePlayServices::LogIn() {
  eng::GameServiceClient* c = ClientFor("sign-in");
  if (!c) return;
  eng::Ref<GooglePlayServices> self(this);
  c->Authenticate([self](bool success) {
    GooglePlayServices* services = self.get();
    if (!services) return;  // the wrapper went while the service answered
    eng::Log::Info(std::string("Play login: ") + TrueFalse(success));
    // Written on failure too, so a failed retry also clears an earlier signed-in state.
    services->loggedIn = success;
    services->ShowSignInNotice(!success);
    // The client is fetched again instead of capturing c, because it may have been replaced or
    // removed before the answer came.
    eng::GameServiceClient* answering = services->Client();
    services->StorePlayerName(answering ? answering->LocalUserName() : std::string());
  });
}

void GooglePlayServices::LogOut() {
  if (!loggedIn) return;
  if (eng::GameServiceClient* c = ClientFor("sign-out")) c->SignOut();
  // The flag and the stored name are reset even when no client was there to sign out.
  loggedIn = false;
  StorePlayerName(std::string(keys::DefaultPlayerName));
}

void GooglePlayServices::StorePlayerName(const std::string& name) {
  // The menu draws this name: a client's name that is not UTF-8 is not passed on.
  const bool valid = eng::IsValidUtf8(name);
  if (!valid) eng::Log::Warning("Game service: the signed-in name is not valid UTF-8; the menu shows the default");
  // Stored before the message is sent: the message carries no name, so whoever handles it has to
  // find the new one in the prefs.
  world().prefs().SetString(keys::LocalPlayerName, valid ? name : std::string(keys::DefaultPlayerName));
  // Reaches nobody while a mini-game is loaded; the menu reads the stored name when it starts.
  world().SendMessage(world().Find(names::kMainMenuCanvasPath), names::kSetPlayerName);
}

void GooglePlayServices::ShowSignInNotice(bool shown) {
  // GetChild(0) needs a child to return. Having none matters just when the notice should appear,
  // so hiding stays quiet.
  if (object().childCount() == 0) {
    if (shown) eng::Log::Warning("GooglePlayServices has no sign-in notice to show");
    return;
  }
  // Hidden again by a later successful sign-in, so a retry that works clears it.
  object().GetChild(0)->SetActive(shown);
}

// ---- the service's screens ------------------------------------------------------------------------

void GooglePlayServices::LeaderBoard() {
  // Tested before ClientFor, so a signed-out request ends without a log line.
  if (!loggedIn) return;
  if (eng::GameServiceClient* c = ClientFor("leaderboard screen")) c->ShowLeaderboardUI();
}

void GooglePlayServices::Achievements() {
  if (!loggedIn) return;
  if (eng::GameServiceClient* c = ClientFor("achievements screen")) c->ShowAchievementsUI();
}

// ---- the score and the champion -------------------------------------------------------------------

void GooglePlayServices::PostScore(int score) {
  // While signed out the client comes from Client(), so a missing one is not logged. A signed-out
  // post goes on if the client keeps reports and ends on the next test if it does not.
  eng::GameServiceClient* c = loggedIn ? ClientFor("score post") : Client();
  // A client that keeps the score until a sign-in succeeds takes it even now; the others would lose it.
  if (!c || (!loggedIn && !c->KeepsReportsUntilSignedIn())) return;
  eng::Ref<GooglePlayServices> self(this);
  c->ReportScore(static_cast<int64_t>(score), std::string(GPGSIds::leaderboard_world_ranking), [self](bool success) {
    eng::Log::Info(std::string("Post score to Google Play: ") + TrueFalse(success));
    // The champion check waits for a successful post, as the ranking it reads depends on this
    // score.
    if (GooglePlayServices* services = self.get(); services && success) services->AchievementChampion();
  });
}

void GooglePlayServices::AchievementChampion() {
  eng::GameServiceClient* c = ClientFor("champion check");
  if (!c) return;
  std::shared_ptr<eng::LeaderboardQuery> query = c->CreateLeaderboard();
  if (!query) return;
  query->id = std::string(GPGSIds::leaderboard_world_ranking);
  eng::Ref<GooglePlayServices> self(this);
  eng::LeaderboardQuery* scores = query.get();
  // The completion holds the query, so its scores are still there when the answer comes.
  scores->LoadScores([self, query](bool ok) {
    GooglePlayServices* services = self.get();
    if (!ok || !services) return;
    eng::GameServiceClient* answering = services->Client();
    const std::string me = answering ? answering->LocalUserId() : std::string();
    // Every matching score unlocks: the check does not stop at the first.
    for (const eng::LeaderboardQuery::Score& score : query->scores()) {
      // The test for an empty id keeps a missing client or an unnamed user from matching a score
      // that has no user id. Rank 1 passes, rank 2 does not.
      if (!me.empty() && score.userId == me && score.rank <= 1) services->UnlockAchievement(std::string(GPGSIds::achievement_champion));
    }
  });
}

// ---- achievement reports --------------------------------------------------------------------------

void GooglePlayServices::IncrementAchiement(std::string id, int steps) {
  // The result is ignored: a report that fails is not tried again from here.
  if (eng::GameServiceClient* c = ClientFor("achievement report")) c->IncrementAchievement(id, steps, [](bool) {});
}

void GooglePlayServices::UnlockAchievement(std::string id) {
  // Progress is a percentage, so 100.0 reports the achievement as complete.
  if (eng::GameServiceClient* c = ClientFor("achievement report")) c->ReportProgress(id, 100.0, [](bool) {});
}
