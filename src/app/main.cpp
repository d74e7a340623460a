// Newsproof: reads the options and the script, opens the store and the log, then runs the frame loop
// in a window (or off screen) until quit.
//
// Exit codes: 0 done; 1 the data folder or the display cannot be used (or the store belongs to a
// newer version of the game); 2 a bad option or a bad script; 3 a script that failed while playing
// (a missing target, a failed expect-log), or an autoplay that got stuck or found the store wrong.
#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/AutoplayLaunch.h"
#include "app/LaunchAction.h"
#include "app/Scenes.h"
#include "app/gallery/Gallery.h"
#include "menu/MenuData.h"
#include "platform/app/AppInfo.h"
#include "platform/app/Content.h"
#include "platform/app/SessionLog.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/UserData.h"
#include "platform/store/SqlitePrefStore.h"
#include "services/SaveNotice.h"
#include "services/GameServiceSetup.h"
#include "services/Settings.h"

namespace {

struct Options {
  std::optional<std::string> prefs;
  std::optional<uint32_t> seed;
  std::optional<std::string> frames;
  std::optional<std::string> script;
  bool headless = false;
  bool gallery = false;
  bool play = false;
  std::optional<std::string> practice;
  bool offline = false;
  std::string renderer = "auto";
  bool stats = false;
  std::optional<std::string> autoplay;  // the skill; empty when given without one
  std::optional<int> runs;
  bool fast = false;
};

constexpr int kBadInput = 2;
// As long as a script may wait: a day of game time.
constexpr int64_t kMaxFrames = eng::kMaxScriptFrames;

// The whole script is read and checked before anything starts, so a typo costs no run.
std::optional<eng::Script> LoadScript(const std::string& file) {
  auto text = eng::ReadScriptFile(file);
  if (!text) {
    std::cerr << "[error] " << eng::Printable(text.error(), 400) << "\n";
    return std::nullopt;
  }
  auto script = eng::ParseScript(*text);
  if (!script) {
    std::cerr << "[error] " << eng::Printable(file, 400) << " line " << script.error().line << ": "
              << script.error().message << "\n";
    return std::nullopt;
  }
  return std::move(*script);
}

// A whole number of steps from 1 to kMaxFrames, or nothing.
std::optional<int64_t> ParseFrames(const std::string& text) {
  int64_t frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  if (error != std::errc() || end != text.data() + text.size() || frames < 1 || frames > kMaxFrames) {
    return std::nullopt;
  }
  return frames;
}

// Why a --prefs folder cannot be taken as given, or nothing when it can.
std::optional<std::string> PrefsProblem(const std::string& folder) {
  if (folder.empty()) return "the folder name is empty";
  // Only a shell turns ~ into the home folder, and not inside quotes: taken as it is, it would make a
  // folder named ~ here.
  if (folder.front() == '~') {
    return "'" + eng::Printable(folder) + "' starts with ~, which was not expanded; give the full path";
  }
  return std::nullopt;
}

int BadOption(const std::string& message, const CLI::App& app) {
  std::cerr << message << "\n\n" << app.help();
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  Options options;
  CLI::App app{"Newsproof: eight quick games about spotting false news.", "newsproof"};
  app.add_option("--prefs", options.prefs, "Folder for the preference store and game.log");
  app.add_option("--seed", options.seed, "Seed of the random source, to replay a run");
  app.add_option("--frames", options.frames, "Quit after this many steps (1 to " + std::to_string(kMaxFrames) + ")");
  app.add_option("--script", options.script, "Play the commands of this file (taps, drags, keys, waits, screenshots)");
  app.add_flag("--headless", options.headless, "Run off screen and without sound, as fast as possible");
  app.add_flag("--gallery", options.gallery, "Show every control and effect instead of the game");
  auto* play = app.add_flag("--play", options.play, "Start a run as soon as the menu is up");
  auto* practice = app.add_option("--practice", options.practice, "Practise one mini-game (its name or scene number)");
  app.add_flag("--offline", options.offline, "The game service refuses sign-in, as with no network");
  app.add_option("--renderer", options.renderer,
                 "auto: the GPU when there is one, else drawing in software; gpu; software")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  app.add_flag("--stats", options.stats, "On quitting, print frame times and peak memory");
  auto* autoplay = app.add_option("--autoplay", options.autoplay,
                                  "The game plays itself, at SKILL from 0 (always wrong) to 1 (always right; the default)")
                       ->expected(0, 1);
  app.add_option("--runs", options.runs, "With --autoplay: play this many runs, print a summary and quit")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  app.add_flag("--fast", options.fast, "No frame pacing: steps run as fast as they can");
  autoplay->excludes(practice);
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

  std::optional<int64_t> frames;
  if (options.frames) {
    frames = ParseFrames(*options.frames);
    if (!frames) {
      return BadOption("--frames: '" + eng::Printable(*options.frames) + "' is not a whole number of steps from 1 to " +
                           std::to_string(kMaxFrames) + " (a day)",
                       app);
    }
  }
  if (options.prefs) {
    if (auto problem = PrefsProblem(*options.prefs)) return BadOption("--prefs: " + *problem, app);
  }
  if (options.practice && options.gallery) return BadOption("--practice and --gallery do not go together", app);
  std::optional<float> autoplaySkill;
  if (options.autoplay) {
    autoplaySkill = ParseAutoplaySkill(*options.autoplay);
    if (!autoplaySkill) return BadOption("--autoplay: '" + eng::Printable(*options.autoplay) + "' is not a skill from 0 to 1", app);
    if (options.gallery) return BadOption("--autoplay plays the game: not with --gallery", app);
  }

  // The names of this build's scenes, for --practice; the menu's data is read once the log is open.
  std::vector<eng::SceneDef> scenes = options.gallery ? GalleryScenes() : GameScenes();
  LaunchRequest launch{options.play, std::nullopt};
  if (options.practice) {
    launch.practiceScene = MiniGameSceneIndex(scenes, *options.practice);
    if (!launch.practiceScene) {
      std::cerr << "--practice: " << eng::Printable(*options.practice) << " is not a mini-game of this build (";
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
  // The log first, so what the store finds as it opens (a damaged file moved aside) is in it too.
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (std::filesystem::is_directory(folder)) eng::OpenSessionLog(folder);
  eng::Log::Info("Newsproof " + eng::AppVersion() + " starting; data in " + folder.string());
  eng::Log::Info("Content from " + eng::ContentDir().string());
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    eng::Log::Error(store.error());
    return 1;
  }

  auto game = eng::SdlGame::Start(
      {options.headless, frames, eng::ParseRendererPreference(options.renderer).value_or(eng::RendererPreference::Auto), started});
  if (!game) {
    eng::Log::Error(game.error());
    return 1;
  }
  const uint32_t seed = options.seed.value_or(std::random_device{}());
  // Read once: the game service takes its part now, and the menu keeps them with its own data.
  Settings settings = Settings::Load();
  // The game service keeps its own file next to the store; it outlives the world that draws its screens.
  eng::LocalGameService gameService(game_service_setup::Config(settings, folder, options.offline));
  if (!options.gallery) scenes = GameScenes(std::make_shared<const MenuData>(MenuData::Load(std::move(settings))));
  eng::World world(std::move(scenes), **store, (*game)->input(), (*game)->host(), seed);
  gameService.Attach(world);
  world.SetGameService(&gameService);
  (*game)->Attach(world);
  if (script) (*game)->ConnectScript(*script, world);
  world.LoadSceneNow(0);
  SaveNotice::Build(world);
  ScheduleLaunch(world, launch);
  (*game)->HoldDrawingWhile([&world] { return LaunchPending(world); });
  if (options.fast) (*game)->SetUnpaced(true);
  eng::Ref<autoplay::Autoplayer> autoplayer;
  if (autoplaySkill) {
    // Touch marks in a window, and in a script's screenshots.
    const bool marks = !options.headless || script.has_value();
    autoplayer = &StartAutoplay(world, (*game)->display(), {*autoplaySkill, options.runs, seed, marks});
  }

  int code = (*game)->Run(world, script ? &*script : nullptr);
  if (autoplayer && autoplayer->failed()) code = eng::ScriptRunner::kFailed;
  if (options.stats) std::cout << (*game)->StatsReport() << std::flush;
  eng::Log::Info("Newsproof quits");
  return code;
}
