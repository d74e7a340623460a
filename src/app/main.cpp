// Newsproof: starts the store and the log, then runs the frame loop until quit.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/Scenes.h"
#include "platform/app/AppHost.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdl/UserData.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

struct Options {
  std::optional<std::string> prefs;
  std::optional<uint32_t> seed;
  std::optional<int64_t> frames;
  bool headless = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Newsproof: eight quick games about spotting false news.", "newsproof"};
  app.add_option("--prefs", options.prefs, "Folder for the preference store and game.log");
  app.add_option("--seed", options.seed, "Seed of the random source, to replay a run");
  app.add_option("--frames", options.frames, "Quit after this many steps")->check(CLI::PositiveNumber);
  app.add_flag("--headless", options.headless, "Run without a window and without sound");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n\n" << app.help();
    return 2;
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

  eng::Input input;
  eng::AppHost host;
  const uint32_t seed = options.seed.value_or(std::random_device{}());
  eng::World world(GameScenes(), **store, input, host, seed);
  world.LoadSceneNow(0);

  const auto step = std::chrono::duration<double>(eng::World::kStepSeconds);
  auto next = std::chrono::steady_clock::now();
  while (!world.quitRequested() && !host.quitRequested()) {
    if (options.frames && world.frameCount() >= *options.frames) break;
    world.Step();
    if (!options.headless) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
      std::this_thread::sleep_until(next);
    }
  }
  eng::Log::Info("Newsproof quits");
  return 0;
}
