#include "app/Scenes.h"

std::vector<eng::SceneDef> GameScenes() {
  return {
      {"MainMenu", [](eng::World& world) { world.CreateObject("MainMenuCanvas"); }},
  };
}
