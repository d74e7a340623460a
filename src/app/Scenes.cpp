#include "app/Scenes.h"

#include "menu/MainMenuScene.h"
#include "minigames/biases/BiasesScene.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/news_cast/NewsCastScene.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
#include "minigames/read_beyond/ReadBeyondScene.h"
#include "minigames/satire/SatireAndSarcasmScene.h"
#include "minigames/shredder/ShredderScene.h"

// Scene names are the mini-game controllers' names: they form the "<scene>_level" keys.
std::vector<eng::SceneDef> GameScenes(std::shared_ptr<const MenuData> menuData) {
  // One slot for every copy of the menu's builder, filled at the first visit when nothing was given.
  auto shared = std::make_shared<std::shared_ptr<const MenuData>>(std::move(menuData));
  auto menu = [shared](eng::World& world) {
    if (!*shared) *shared = std::make_shared<const MenuData>(MenuData::Load(Settings::Load()));
    BuildMainMenuScene(world, **shared);
  };
  return {
      {"MainMenu", menu},
      {"Shredder", BuildShredderScene},
      {"DontShare", BuildDontShareScene},
      {"CompareURLs", BuildCompareURLsScene},
      {"NewsCast", BuildNewsCastScene},
      {"PreventSpread", BuildPreventSpreadScene},
      {"ReadBeyond", BuildReadBeyondScene},
      {"SatireAndSarcasm", BuildSatireAndSarcasmScene},
      {"Biases", BuildBiasesScene},
  };
}
