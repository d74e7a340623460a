/*
 * Builds a headless game around the real menu scene and gives tests short ways to drive and
 * inspect it. The constructor registers the scene builders and reads the menu data; Start then
 * fills the store and loads the menu, so stored values must come through the before option to be
 * seen by the first build. After that, tests press buttons by their text and look objects up by
 * path. Lookups search the current world on each call, so they follow scene changes, but a
 * reference kept from an earlier visit does not.
 */
#include "game/menu/MenuHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/GooglePlayServices.h"

namespace menu_test {

namespace {

// Takes references only and must not read them here: data and options_ are constructed after game.
// The builders use them later, when a scene is loaded.
std::vector<eng::SceneDef> Scenes(MenuHarness& harness, MenuHarnessOptions& options) {
  auto menu = [&harness, &options](eng::World& world) {
    // The menu brings /GooglePlayServices; it and the profile panel talk to the world's client.
    world.SetGameService(options.gameService ? &harness.client : nullptr);
    BuildMainMenuScene(world, harness.data);
    if (!options.gameService) world.Destroy(world.FindRoot("GooglePlayServices"));
  };
  auto stand_in = [](eng::World& world) { world.CreateObject("LocalManager"); };
  // The position in this list is the scene index: 0 is kMenuScene, 1 is kMiniGameScene and 2 is
  // "DontShare".
  return {{"MainMenu", menu}, {"Shredder", stand_in}, {"DontShare", stand_in}};
}

}  // namespace

MenuHarness::MenuHarness(MenuHarnessOptions options)
    : game(Scenes(*this, options_), eng::HeadlessGame::Options{.prefsFolder = options.prefsFolder}),
      data(MenuData::Load(Settings::Load())),
      options_(std::move(options)) {
  if (options_.edit) options_.edit(data.content, data.settings);
}

void MenuHarness::Start() {
  if (options_.before) options_.before(game.prefs());
  game.Start(kMenuScene);
  game.StepFrames(1);
}

void MenuHarness::Load(int scene) {
  world().LoadScene(scene);
  game.StepFrames(1);
}

MenuManager& MenuHarness::menu() {
  MenuManager* m = world().FindComponent<MenuManager>("/MainMenuCanvas");
  if (!m) throw std::runtime_error("the menu is not loaded");
  return *m;
}

Wallet& MenuHarness::wallet() { return *world().FindComponent<Wallet>("/WalletService"); }
SkinManager& MenuHarness::skins() { return *world().FindComponent<SkinManager>("/WalletService"); }
AudioPlayer& MenuHarness::audio() { return *world().FindComponent<AudioPlayer>("/AudioPlayer"); }

eng::Object& MenuHarness::content() { return *menu().characterCarouselContent; }

CharacterShopEntity& MenuHarness::entry(int skinId) {
  eng::Object& row = content();
  for (int i = 0; i < row.childCount(); ++i) {
    auto* e = row.GetChild(i)->GetComponent<CharacterShopEntity>();
    if (e && e->skinID == skinId) return *e;
  }
  throw std::runtime_error("no shop entry for skin " + std::to_string(skinId));
}

eng::AudioSource& MenuHarness::menuSource() { return *world().FindComponent<eng::AudioSource>("/MainMenuCanvas"); }

eng::Button* MenuHarness::FindButton(const std::string& text) {
  eng::Button* found = nullptr;
  eng::WalkObjects(world(), [&](eng::Object& o) {
    auto* b = o.GetComponent<eng::Button>();
    // The walk goes on after a match, so the test on found keeps the first button when several
    // share a text.
    if (!found && b && b->interactable && b->Label() == text) found = b;
  });
  return found;
}

void MenuHarness::Press(const std::string& text) {
  eng::Button* button = FindButton(text);
  // A failed ASSERT leaves Press only; the calling test carries on with its next line.
  ASSERT_NE(button, nullptr) << "no shown button reads \"" << text << "\"";
  button->Click();
}

eng::Text& MenuHarness::Label(const std::string& path) {
  eng::Object* o = world().Find(path);
  if (!o || !o->GetComponent<eng::Text>()) throw std::runtime_error("no label at " + path);
  return *o->GetComponent<eng::Text>();
}

int MenuHarness::CountRoots(const std::string& name) {
  int n = 0;
  for (const auto* roots : {&world().keptRoots(), &world().sceneRoots()}) {
    // A root whose destruction has been requested can still be in the list, so it is left out of
    // the count.
    for (const auto& root : *roots) n += root->name() == name && !root->destroyRequested() ? 1 : 0;
  }
  return n;
}

}  // namespace menu_test
