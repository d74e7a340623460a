// The game's real scenes and store, driven as fast as they go through the actions that change what a
// player owns: buying and selling skins in the shop and finishing runs. kill_test.sh kills it at
// random moments and then asks it to check the store.
//
//   kill_probe init DIR    a fresh store with kStartCoins coins
//   kill_probe play DIR    shop and play until killed
//   kill_probe check DIR   exit 0 when the store holds a whole state, 1 (and why) when it is half-done
//
// Every price is the same to buy and to sell, and every run scores a known amount, so a whole state
// keeps   coins + prices of the owned skins == start + the payouts of the finished runs
// and the high score follows from the number of finished runs. A kill between the two halves of a
// purchase, a sale or the end of a run breaks one of these.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/Scenes.h"
#include "menu/CharacterShopEntity.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/store/SqlitePrefStore.h"
#include "profile/PrefKeys.h"
#include "profile/SkinManager.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace {

constexpr int kStartCoins = 100000;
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
  const long long runs = store.GetInt(keys::PlayedGamesTotal, 0);
  const long long high = store.GetInt(keys::HighScore, 0);
  const long long expectedHigh = runs == 0 ? 0 : RunScore(std::min<long long>(runs, 5) - 1);
  const bool whole = coins + owned == kStartCoins + Payouts(runs) && high == expectedHigh;
  std::printf("%s coins %lld, owned skins worth %lld, finished runs %lld, high score %lld (expected %lld + %lld, %lld)\n",
              whole ? "whole:" : "HALF-DONE:", coins, owned, runs, high, static_cast<long long>(kStartCoins),
              Payouts(runs), expectedHigh);
  return whole ? 0 : 1;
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

 private:
  MenuManager* Menu() { return game.world().FindComponent<MenuManager>("/MainMenuCanvas"); }
  GameManager* Manager() {
    eng::Object* root = game.world().FindRoot("GlobalManager");
    return root ? root->GetComponent<GameManager>() : nullptr;
  }

  void StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kFramesPerStepLimit && !done(); ++i) game.StepFrames(1);
    if (!done()) {
      std::fprintf(stderr, "kill_probe: the game got stuck\n");
      std::exit(3);
    }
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
    std::fprintf(stderr, "usage: kill_probe init|play|check DIR\n");
    return 2;
  }
  eng::Log::SetStderrEnabled(false);
  const std::string mode = argv[1];
  const std::filesystem::path dir = argv[2];
  if (mode == "init") return Init(dir);
  if (mode == "check") return Check(dir);
  if (mode == "play") {
    // What the last killed copy did, for a failure's report.
    eng::Log::OpenFile(dir / "probe.log");
    Player(dir).Play();
  }
  std::fprintf(stderr, "kill_probe: unknown mode %s\n", mode.c_str());
  return 2;
}
