// The game's real scenes and store, driven as fast as they go through the actions that change what a
// player owns: buying and selling skins in the shop, finishing runs and claiming the profile panel's
// rewards. kill_test.sh kills it at random moments and then asks it to check the store.
//
//   kill_probe init DIR    a fresh store with kStartCoins coins, kStartRuns finished runs and hours
//                          of play, so both stepped rewards of the profile panel are due
//   kill_probe play DIR    shop and play until killed
//   kill_probe claim DIR   open the profile panel, claim what it offers, close it, until killed
//   kill_probe check DIR   exit 0 when the store holds a whole state, 1 (and why) when it is half-done
//   kill_probe headline DIR         take the three headline checks through the menu, until killed or done
//   kill_probe headline-check DIR   exit 0 when every stored check is whole and holds each answer the
//                                   probe saw saved, 1 (and why) otherwise
//
// Every price is the same to buy and to sell, every run scores a known amount and every claim pays
// 300 coins and moves its step, so a whole state keeps
//   coins + prices of the owned skins == start + the payouts of the finished runs + 300 a step claimed
// and the high score follows from the number of finished runs. A kill between the two halves of a
// purchase, a sale, the end of a run or a claim breaks one of these.
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "menu/HeadlineCheck.h"
#include "menu/CharacterShopEntity.h"
#include "menu/MenuManager.h"
#include "menu/ProfileStats.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Button.h"
#include "profile/CheckBook.h"
#include "profile/PrefKeys.h"
#include "profile/SkinManager.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace {

constexpr int kStartCoins = 100000;
// A multiple of 5, so the runs score as from none; past a games step, so that reward is due at once.
constexpr int kStartRuns = 1000;
// Ten million minutes: more time rewards than any test claims.
constexpr float kStartPlaytimeSeconds = 6e8f;
constexpr int kFramesPerStepLimit = 2000;

int Price(int skinId) { return 100 + 10 * skinId; }
// The score of the run that follows `finished` finished runs.
int RunScore(long long finished) { return 100 * static_cast<int>(1 + finished % 5); }

long long Payouts(long long runs) {
  long long total = 0;
  for (long long q = 0; q < runs; ++q) total += RunScore(q) / 100;
  return total;
}

int Init(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  auto store = eng::SqlitePrefStore::Open(dir);
  if (!store) {
    std::fprintf(stderr, "%s\n", store.error().c_str());
    return 2;
  }
  (*store)->SetInt(keys::Coins, kStartCoins);
  (*store)->SetInt(keys::PlayedBefore, 1);
  (*store)->SetInt(keys::PlayedGamesTotal, kStartRuns);
  (*store)->SetFloat(keys::PlaytimeTotal, kStartPlaytimeSeconds);
  return 0;
}

int Check(const std::filesystem::path& dir) {
  auto opened = eng::SqlitePrefStore::Open(dir);
  if (!opened) {
    std::printf("cannot open: %s\n", opened.error().c_str());
    return 2;
  }
  eng::PrefStore& store = **opened;
  const long long coins = store.GetInt(keys::Coins, 0);
  long long owned = 0;
  for (int id = 1; id < SkinManager::kSkinCount; ++id) {
    if (store.GetInt(keys::Skin(id), 0) == 1) owned += Price(id);
  }
  const long long runs = store.GetInt(keys::PlayedGamesTotal, 0) - kStartRuns;
  const long long high = store.GetInt(keys::HighScore, 0);
  const long long expectedHigh = runs == 0 ? 0 : RunScore(std::min<long long>(runs, 5) - 1);
  const long long claimed = store.GetInt(keys::TimeLastClaim, 0) / ProfileStats::kTimeStepMinutes +
                            store.GetInt(keys::PlayedGamesLastClaim, 0) / ProfileStats::kGamesStep;
  const long long rewards = ProfileStats::kReward * claimed;
  const bool whole = coins + owned == kStartCoins + Payouts(runs) + rewards && high == expectedHigh;
  std::printf("%s coins %lld, owned skins worth %lld, finished runs %lld, rewards claimed %lld, high score %lld "
              "(expected %lld + %lld + %lld, %lld)\n",
              whole ? "whole:" : "HALF-DONE:", coins, owned, runs, claimed, high, static_cast<long long>(kStartCoins),
              Payouts(runs), rewards, expectedHigh);
  return whole ? 0 : 1;
}

// The headline probe answers "Real" exactly for the posts whose id ends in an even digit, so every
// stored answer can be judged without knowing when it was given.
bool ProbeSaysReal(const std::string& id) { return !id.empty() && (id.back() - '0') % 2 == 0; }

// "<check> <answers>" of the last answer the probe saw saved, beside the store.
std::filesystem::path GivenFile(const std::filesystem::path& dir) { return dir / "headline.given"; }

int CheckHeadline(const std::filesystem::path& dir) {
  auto opened = eng::SqlitePrefStore::Open(dir);
  if (!opened) {
    std::printf("cannot open: %s\n", opened.error().c_str());
    return 2;
  }
  CheckBook book(**opened);
  const std::vector<StoredCheck> finished = book.Finished();
  const std::optional<CheckProgress> open = book.Unfinished();
  std::string problem;
  if (static_cast<int>(finished.size()) != book.ChecksTaken()) problem = "a counted check cannot be read";
  for (const StoredCheck& c : finished) {
    if (c.answers.size() != 16) problem = "check " + std::to_string(c.number) + " is counted with " +
                                          std::to_string(c.answers.size()) + " answers";
  }
  if (open && open->answers.size() >= 16) problem = "check " + std::to_string(open->number) + " holds every answer but is not counted";
  std::vector<CheckAnswer> all;
  for (const StoredCheck& c : finished) all.insert(all.end(), c.answers.begin(), c.answers.end());
  if (open) all.insert(all.end(), open->answers.begin(), open->answers.end());
  for (const CheckAnswer& a : all) {
    if (a.saidReal != ProbeSaysReal(a.item)) problem = "the answer to " + a.item + " is not the one given";
  }
  int givenCheck = 0, givenAnswers = 0;
  std::ifstream(GivenFile(dir)) >> givenCheck >> givenAnswers;
  const int storedCheck = book.ChecksTaken() + (open ? 1 : 0);
  const int storedAnswers = open ? static_cast<int>(open->answers.size()) : (finished.empty() ? 0 : 16);
  if (storedCheck < givenCheck || (storedCheck == givenCheck && storedAnswers < givenAnswers)) {
    problem = "answers seen saved are lost: saved up to check " + std::to_string(givenCheck) + " answer " +
              std::to_string(givenAnswers) + ", stored up to check " + std::to_string(storedCheck) + " answer " +
              std::to_string(storedAnswers);
  }
  std::printf("%s checks finished %d, answers in the open check %d, last seen saved: check %d answer %d%s%s\n",
              problem.empty() ? "whole:" : "HALF-DONE:", book.ChecksTaken(),
              open ? static_cast<int>(open->answers.size()) : 0, givenCheck, givenAnswers,
              problem.empty() ? "" : "; ", problem.c_str());
  return problem.empty() ? 0 : 1;
}

class Player {
 public:
  explicit Player(const std::filesystem::path& dir)
      : game(GameScenes(), eng::HeadlessGame::Options{std::random_device{}(), dir, true}), rng(std::random_device{}()) {}

  [[noreturn]] void Play() {
    game.Start(0);
    for (;;) {
      Shop();
      Run();
    }
  }

  // Takes every check the menu offers, answering by ProbeSaysReal; between checks it makes the next
  // one due (five finished runs; a week since the last). Once the three are taken it clears them in
  // one change (after saying so beside the store) and begins again, until killed.
  [[noreturn]] void Headline(const std::filesystem::path& dir) {
    game.Start(0);
    StepUntil([&] { return Menu() != nullptr; });
    for (;;) {
      HeadlineCheck* check = game.world().FindComponent<HeadlineCheck>("/MainMenuCanvas/HeadlineCheckController");
      if (!check) Stop("the menu has no headline check");
      if (CheckBook(game.prefs()).ChecksTaken() >= kChecksOffered) {
        std::ofstream(GivenFile(dir)) << "0 0\n";
        game.prefs().Transaction([&] {
          for (int n = 1; n <= kChecksOffered; ++n) game.prefs().SetString(keys::Check(n), "");
          game.prefs().SetInt(keys::ChecksTaken, 0);
        });
        game.world().LoadScene(0);
        game.StepFrames(2);
        continue;
      }
      if (check->Due() == 0) {
        const int taken = CheckBook(game.prefs()).ChecksTaken();
        game.prefs().SetInt(keys::PlayedGamesTotal, taken == 0 ? 0 : kRunsBeforeSecondCheck);
        game.prefs().SetString(keys::CheckLastAt, "0");
        if (check->Due() == 0) Stop("no headline check can be made due");
      }
      check->Begin();
      game.StepFrames(1);
      while (check->page() == HeadlineCheck::Page::kPost) {
        const CheckProgress& c = *check->current();
        check->Answer(ProbeSaysReal(c.order[c.answers.size()]));
        if (!game.prefs().Flush(5000)) Stop("an answer was not saved");
        const CheckProgress& now = *check->current();
        std::ofstream(GivenFile(dir)) << now.number << ' ' << now.answers.size() << '\n';
        game.StepFrames(1);
      }
      check->Close();
      game.StepFrames(1);
    }
  }

  [[noreturn]] void Claim() {
    game.Start(0);
    StepUntil([&] { return Menu() != nullptr; });
    game.StepFrames(2);
    for (;;) ClaimRewards();
  }

 private:
  MenuManager* Menu() { return game.world().FindComponent<MenuManager>("/MainMenuCanvas"); }
  GameManager* Manager() {
    eng::Object* root = game.world().FindRoot("GlobalManager");
    return root ? root->GetComponent<GameManager>() : nullptr;
  }

  [[noreturn]] static void Stop(const char* why) {
    std::fprintf(stderr, "kill_probe: %s\n", why);
    std::exit(3);
  }

  void StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kFramesPerStepLimit && !done(); ++i) game.StepFrames(1);
    if (!done()) Stop("the game got stuck");
  }

  void Shop() {
    StepUntil([&] { return Menu() && game.world().activeSceneIndex() == 0; });
    game.StepFrames(2);
    MenuManager* menu = Menu();
    eng::Object* content = menu ? menu->characterCarouselContent.get() : nullptr;
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
      if (auto* entry = content->GetChild(i)->GetComponent<CharacterShopEntity>()) {
        entry->buyPrice = entry->sellPrice = Price(entry->skinID);
      }
    }
    const int actions = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int a = 0; a < actions; ++a) {
      const int id = std::uniform_int_distribution<int>(1, content->childCount() - 1)(rng);
      auto* entry = content->GetChild(id)->GetComponent<CharacterShopEntity>();
      SkinManager* skins = game.world().FindComponent<SkinManager>("/WalletService");
      if (!entry || !skins) continue;
      if (skins->SkinOwned(entry->skinID)) {
        entry->Sell();
      } else {
        entry->Buy();
      }
      game.StepFrames(1);
    }
  }

  // Opens the profile panel as its button does, claims a few of the stepped rewards it offers and
  // closes it again.
  void ClaimRewards() {
    MenuManager* menu = Menu();
    if (!menu || menu->profileButtons.empty() || !menu->profileButtons[0]) Stop("the menu has no profile button");
    menu->profileButtons[0]->Click();
    game.StepFrames(1);
    ProfileStats* stats = nullptr;
    for (const auto& panel : menu->panels) {
      if (auto* s = panel ? panel->GetComponent<ProfileStats>() : nullptr) stats = s;
    }
    if (!stats) Stop("the menu has no profile panel");
    const int claims = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int c = 0; c < claims; ++c) {
      std::vector<eng::Button*> due;
      for (eng::Button* button : {stats->timeBtn.get(), stats->gamesBtn.get()}) {
        if (button && button->interactable) due.push_back(button);
      }
      if (due.empty()) break;
      eng::Button* pick = due[rng() % due.size()];
      stats->ClaimReward(&pick->object());
      game.StepFrames(1);
    }
    menu->Back();
    game.StepFrames(1);
  }

  void Run() {
    eng::Object* root = game.world().FindRoot("GlobalManager");
    if (!root) return;
    root->SetActive(true);
    const long long finished = game.prefs().GetInt(keys::PlayedGamesTotal, 0);
    game.world().SendMessage(root, "NewGame");
    const MiniGame* last = nullptr;
    for (;;) {
      // The score is held at the run's own before every step, so a round that ends by itself (a
      // clock that runs out, a win by waiting) pays the same as one lost by the key.
      StepUntil([&] {
        GameManager* m = Manager();
        if (m && m->playerlifes > 0) m->playerScore = RunScore(finished);
        return (m && m->currentMiniGame && m->currentMiniGame.get() != last && m->currentMiniGame->allowUserInput) ||
               game.world().activeSceneIndex() == 0 || (m && m->playerlifes <= 0);
      });
      GameManager* m = Manager();
      if (!m || game.world().activeSceneIndex() == 0 || m->playerlifes <= 0) return;
      last = m->currentMiniGame.get();
      m->playerScore = RunScore(finished);
      game.PressKey("down");
      if (m->playerlifes <= 0) return;
    }
  }

  eng::HeadlessGame game;
  std::mt19937 rng;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kill_probe init|play|claim|check|headline|headline-check DIR\n");
    return 2;
  }
  eng::Log::SetStderrEnabled(false);
  const std::string mode = argv[1];
  const std::filesystem::path dir = argv[2];
  if (mode == "init") return Init(dir);
  if (mode == "check") return Check(dir);
  if (mode == "headline-check") return CheckHeadline(dir);
  if (mode == "headline") {
    eng::Log::OpenFile(dir / "probe.log");
    Player(dir).Headline(dir);
  }
  if (mode == "play" || mode == "claim") {
    // What the last killed copy did, for a failure's report.
    eng::Log::OpenFile(dir / "probe.log");
    Player player(dir);
    if (mode == "play") player.Play();
    player.Claim();
  }
  std::fprintf(stderr, "kill_probe: unknown mode %s\n", mode.c_str());
  return 2;
}
