#include "app/GameWiring.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "app/AutoplayLaunch.h"
#include "app/LanguageChoice.h"
#include "app/LaunchAction.h"
#include "app/ResultsExport.h"
#include "app/Scenes.h"
#include "app/gallery/Gallery.h"
#include "menu/ClassPanel.h"
#include "menu/MenuData.h"
#include "platform/app/Announcer.h"
#include "platform/i18n/Catalog.h"
#include "platform/app/AppInfo.h"
#include "platform/app/Content.h"
#include "platform/app/FolderLock.h"
#include "platform/app/PlatformCaps.h"
#include "platform/app/SessionLog.h"
#include "platform/app/StopSignal.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "profile/PlayerSettings.h"
#include "profile/SwitchPlay.h"
#include "platform/core/World.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/UserData.h"
#include "platform/store/SqlitePrefStore.h"
#include "services/GameServiceSetup.h"
#include "services/SaveNotice.h"
#include "services/Settings.h"

namespace {

// How much of a data folder's path a message shows.
constexpr size_t kShownPathBytes = 300;

struct DataFolder {
  std::filesystem::path folder;
  eng::FolderLock lock;  // released after the store has closed
  std::unique_ptr<eng::SqlitePrefStore> store;
};

// Why folder cannot hold the game's data, or nothing once it is there. Every call takes an error
// code: a name too long, a loop of links or a parent that cannot be entered is a message, not an abort.
std::optional<std::string> FolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  const bool isFolder = std::filesystem::is_directory(folder, error);
  if (error) return error.message();
  if (!isFolder) return std::string("not a folder");
  return std::nullopt;
}

// The --prefs folder or the per-user one; the log opens there first, so what the store finds as it
// opens (a damaged file moved aside) is in it too. Nothing, after saying why, when it cannot be used.
std::optional<DataFolder> OpenDataFolder(const StartOptions& options) {
  std::filesystem::path folder;
  if (options.prefs) {
    folder = *options.prefs;
  } else if (auto user = eng::UserDataFolder()) {
    folder = *user;
  } else {
    std::cerr << "[error] This system offers no per-user data folder; start with --prefs FOLDER\n";
    return std::nullopt;
  }
  if (auto problem = FolderProblem(folder)) {
    // A path may be thousands of bytes long: the message stays readable.
    eng::Log::Error("Cannot create the data folder " + eng::Printable(folder.string(), kShownPathBytes) + ": " +
                    *problem);
    return std::nullopt;
  }
  // Before the log: a second copy must not turn the running one's game.log into the previous one.
  auto lock = eng::FolderLock::Take(folder);
  if (!lock) {
    eng::Log::Error(lock.error());
    return std::nullopt;
  }
  eng::OpenSessionLog(folder);
  eng::Log::Info("Newsproof " + eng::AppVersion() + " starting; data in " + folder.string());
  eng::Log::Info("Content from " + eng::ContentDir().string());
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    eng::Log::Error(store.error());
    return std::nullopt;
  }
  return DataFolder{folder, std::move(*lock), std::move(*store)};
}

// Once the menu is up: the save notice, and what --play, --practice and --autoplay ask for.
eng::Ref<autoplay::Autoplayer> Launch(const StartOptions& options, eng::SdlGame& game, eng::World& world,
                                      eng::ScriptRunner* script, uint32_t seed) {
  SaveNotice::Build(world);
  ScheduleLaunch(world, options.launch);
  game.HoldDrawingWhile([&world] { return LaunchPending(world); });
  if (options.fast) game.SetUnpaced(true);
  if (!options.autoplaySkill) return nullptr;
  // Touch marks in a window, and in a script's screenshots.
  const bool marks = !options.headless || script;
  return &StartAutoplay(world, game.display(), {*options.autoplaySkill, options.runs, seed, marks});
}

// A game ended by a stop signal closes as on quit. A script or an autoplay cut short says so and
// fails, as the shell reports a process ended by that signal (128 + its number), so a check it had
// yet to make never passes by default.
int StoppedBySignal(int signal, bool script, bool autoplay) {
  const std::string name = eng::SignalName(signal);
  if (!script && !autoplay) {
    eng::Log::Info("Stopped by " + name + "; closing as on quit");
    return 0;
  }
  eng::Log::Error(std::string(script ? "The script" : "The autoplay") + " was cut short by " + name +
                  "; closing as on quit");
  return 128 + signal;
}

// Everything the frame loop uses, in the order it is made. Held on the heap: in the browser the page
// calls every frame after main's call chain has unwound, and only main's own frame stays put, so
// nothing the loop reaches may live in this file's frames.
struct Session {
  Session(DataFolder folder, std::unique_ptr<eng::SdlGame> sdlGame, const eng::LocalGameServiceConfig& service,
          const std::string& server, std::vector<eng::SceneDef> scenes, uint32_t seed)
      : data(std::move(folder)),
        game(std::move(sdlGame)),
        gameService(service, server),
        world(std::move(scenes), *data.store, game->input(), game->host(), seed) {}

  DataFolder data;
  std::unique_ptr<eng::SdlGame> game;
  // The game service keeps its own file next to the store; it outlives the world that draws its screens.
  game_service_setup::ChosenService gameService;
  eng::World world;
};

}  // namespace

int RunGame(const StartOptions& options, eng::ScriptRunner* script, std::chrono::steady_clock::time_point started) {
  auto data = OpenDataFolder(options);
  if (!data) return 1;
  if (options.exportResults) return ExportResults(*data->store, *options.exportResults);
  auto game = eng::SdlGame::Start({options.headless, options.frames, options.renderer, started});
  if (!game) {
    eng::Log::Error(game.error());
    return 1;
  }
  const uint32_t seed = options.seed.value_or(std::random_device{}());
  // Read once: the game service takes its part now, and the menu keeps them with its own data.
  Settings settings = Settings::Load();
  const eng::LocalGameServiceConfig service = game_service_setup::Config(settings, data->folder, options.offline);
  const std::string server = options.server.value_or(settings.gameServiceServer);
  std::vector<eng::SceneDef> scenes =
      options.gallery ? GalleryScenes()
                      : GameScenes(std::make_shared<const MenuData>(MenuData::Load(std::move(settings))));
  auto session = std::make_unique<Session>(std::move(*data), std::move(*game), service, server, std::move(scenes), seed);
  eng::World& world = session->world;
  session->gameService.Attach(world);
  world.SetGameService(&session->gameService.client());
  session->game->Attach(world);
  session->game->renderer().SetTextScale(
      [&world] { return static_cast<float>(player_settings::TextSize(world.prefs())) / 100.0f; });
  if (script) session->game->ConnectScript(*script, world);
  if (options.joinClass) ClassPanel::JoinAtStart(*options.joinClass);
  language_choice::Apply(world.prefs(), options.lang);
  eng::announcer::SetLanguage(eng::i18n::CurrentLanguage());
  world.LoadSceneNow(0);
  switch_play::Apply(world, options.switchScan ? std::optional<bool>(true) : std::nullopt);
  player_settings::SetGameSpeedForThisStart(options.speed);
  eng::Ref<autoplay::Autoplayer> autoplayer = Launch(options, *session->game, world, script, seed);

  int code = session->game->Run(world, script);
  // In the browser Run returns as soon as the page calls the frames: what they use lives on.
  if constexpr (eng::platform::kPageRunsFrames) {
    static std::unique_ptr<Session> forFrames;
    static eng::Ref<autoplay::Autoplayer> autoplayerForFrames;
    forFrames = std::move(session);
    autoplayerForFrames = autoplayer;
    return code;
  }
  if (autoplayer && autoplayer->failed()) code = eng::ScriptRunner::kFailed;
  if (const int signal = session->game->stoppedBySignal()) {
    code = StoppedBySignal(signal, script != nullptr, options.autoplaySkill.has_value());
  }
  if (options.stats) std::cout << session->game->StatsReport() << std::flush;
  eng::Log::Info("Newsproof quits");
  return code;
}
