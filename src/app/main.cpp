// Newsproof: reads the options and the script, opens the store and the log, then runs the frame loop
// in a window (or off screen) until quit.
//
// Exit codes: 0 done; 1 the data folder or the display cannot be used; 2 a bad option or a bad
// script; 3 a script that failed while playing (a missing target, a failed expect-log).
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "app/LaunchAction.h"
#include "app/Scenes.h"
#include "app/gallery/Gallery.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/UserData.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

struct Options {
  std::optional<std::string> prefs;
  std::optional<uint32_t> seed;
  std::optional<int64_t> frames;
  std::optional<std::string> script;
  bool headless = false;
  bool gallery = false;
  bool play = false;
  std::optional<std::string> practice;
};

constexpr int kBadInput = 2;

// The whole script is read and checked before anything starts, so a typo costs no run.
std::optional<eng::Script> LoadScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "[error] Cannot read the script " << file << "\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto script = eng::ParseScript(text.str());
  if (!script) {
    std::cerr << "[error] " << file << " line " << script.error().line << ": " << script.error().message << "\n";
    return std::nullopt;
  }
  return std::move(*script);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Newsproof: eight quick games about spotting false news.", "newsproof"};
  app.add_option("--prefs", options.prefs, "Folder for the preference store and game.log");
  app.add_option("--seed", options.seed, "Seed of the random source, to replay a run");
  app.add_option("--frames", options.frames, "Quit after this many steps")->check(CLI::PositiveNumber);
  app.add_option("--script", options.script, "Play the commands of this file (taps, drags, keys, waits, screenshots)");
  app.add_flag("--headless", options.headless, "Run off screen and without sound, as fast as possible");
  app.add_flag("--gallery", options.gallery, "Show every control and effect instead of the game");
  auto* play = app.add_flag("--play", options.play, "Start a run as soon as the menu is up");
  auto* practice = app.add_option("--practice", options.practice, "Practise one mini-game (its name or scene number)");
  play->excludes(practice);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n\n" << app.help();
    return kBadInput;
  }

  const std::vector<eng::SceneDef> scenes = options.gallery ? GalleryScenes() : GameScenes();
  LaunchRequest launch{options.play, std::nullopt};
  if (options.practice) {
    launch.practiceScene = MiniGameSceneIndex(scenes, *options.practice);
    if (options.gallery || !launch.practiceScene) {
      std::cerr << "--practice: " << *options.practice << " is not a mini-game of this build (";
      for (size_t i = 1; i < scenes.size(); ++i) std::cerr << (i > 1 ? ", " : "") << i << " " << scenes[i].name;
      std::cerr << ")\n\n" << app.help();
      return kBadInput;
    }
  }
  if (options.play && options.gallery) {
    std::cerr << "--play and --gallery do not go together\n\n" << app.help();
    return kBadInput;
  }

  std::optional<eng::ScriptRunner> script;
  if (options.script) {
    auto commands = LoadScript(*options.script);
    if (!commands) return kBadInput;
    script.emplace(std::move(*commands));  // collects log lines from here on, for expect-log
  }

  std::filesystem::path folder;
  if (options.prefs) {
    folder = *options.prefs;
  } else if (auto user = eng::UserDataFolder()) {
    folder = *user;
  } else {
    std::cerr << "[error] This system offers no per-user data folder; start with --prefs FOLDER\n";
    return 1;
  }
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    std::cerr << "[error] " << store.error() << "\n";
    return 1;
  }
  eng::Log::OpenFile(folder / "game.log");
  eng::Log::Info("Newsproof " + eng::AppVersion() + " starting; data in " + folder.string());

  auto game = eng::SdlGame::Start({options.headless, options.frames});
  if (!game) {
    eng::Log::Error(game.error());
    return 1;
  }
  const uint32_t seed = options.seed.value_or(std::random_device{}());
  eng::World world(scenes, **store, (*game)->input(), (*game)->host(), seed);
  (*game)->Attach(world);
  if (script) (*game)->ConnectScript(*script, world);
  world.LoadSceneNow(0);
  ScheduleLaunch(world, launch);

  const int code = (*game)->Run(world, script ? &*script : nullptr);
  eng::Log::Info("Newsproof quits");
  return code;
}
