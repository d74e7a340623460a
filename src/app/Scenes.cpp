#include "app/Scenes.h"

#include "menu/MainMenuScene.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/shredder/ShredderScene.h"

// Scene names are the mini-game controllers' names: they form the "<scene>_level" keys.
std::vector<eng::SceneDef> GameScenes() {
  return {
      {"MainMenu", [](eng::World& world) { BuildMainMenuScene(world); }},
      {"Shredder", BuildShredderScene},
      {"DontShare", BuildDontShareScene},
  };
}
