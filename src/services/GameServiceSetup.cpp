/*
 * Builds the game service's configuration from the settings, a fixed table of achievements and a
 * JSON file of words, then creates the client that uses it. Config comes first: it reads the words
 * by achievement name, joins them to the table and fills gaps with fallbacks, so bad content costs
 * a text but never an achievement. ChosenService hands that configuration to either kind of
 * client. It holds the client by its base type and keeps the concrete type's Attach as a stored
 * function.
 */
#include "services/GameServiceSetup.h"

#include <map>

#include "platform/app/ContentFile.h"
#include "platform/app/LoginName.h"
#include "platform/clients/HttpServerUrl.h"
#include "platform/clients/HttpGameService.h"
#include "platform/core/Log.h"
#include "services/GPGSIds.h"

namespace game_service_setup {

namespace {

// The texts of one achievement, stored under its name only when both could be read.
struct Words {
  std::string title;
  std::string description;
};

// Titles fit one line of a tile; descriptions two.
constexpr size_t kMaxTitleBytes = 40;
// Both limits count bytes, not characters: an accented letter takes two or more in UTF-8, so 40
// bytes may hold fewer than 40 letters.
constexpr size_t kMaxDescriptionBytes = 90;

// Returns the words by achievement name. leaderboardTitle is written only when the file has a
// usable one, so the caller's default survives otherwise. An unreadable file or a missing list
// gives an empty map; a bad entry is skipped and the others are kept.
std::map<std::string, Words, std::less<>> ReadWords(const std::filesystem::path& file, std::string& leaderboardTitle) {
  std::map<std::string, Words, std::less<>> words;
  std::optional<nlohmann::json> data = eng::content::ReadJson(file);
  if (!data) return words;
  const std::string where = eng::content::Resolve(file).string();
  if (!data->is_object()) {
    eng::Log::Error(where + ": must hold one JSON object");
    return words;
  }
  std::string error;
  if (auto title = eng::content::TextField(*data, "leaderboard", error, kMaxTitleBytes)) {
    leaderboardTitle = *title;
  } else {
    eng::Log::Error(where + ": leaderboard: " + error);
  }
  auto list = data->find("achievements");
  if (list == data->end() || !list->is_array()) {
    eng::Log::Error(where + ": achievements must be a list");
    return words;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    // Cleared so that no entry is reported with the text of an earlier problem.
    error.clear();
    auto name = eng::content::TextField(entry, "name", error);
    // Each field is read only if the one before it was, so error names the first problem and a
    // present description means that all three are there.
    auto title = name ? eng::content::TextField(entry, "title", error, kMaxTitleBytes) : std::nullopt;
    auto description = title ? eng::content::TextField(entry, "description", error, kMaxDescriptionBytes) : std::nullopt;
    if (!description) {
      eng::content::ReportBadEntry(file, i, error);
      continue;
    }
    // Assignment overwrites, so of two entries with the same name the later one wins.
    words[*name] = {*title, *description};
  }
  return words;
}

}  // namespace

namespace {
// Wraps Attach while the concrete client type is still known. The function holds only a reference,
// so the client must live as long as it does.
template <class Client>
std::function<void(eng::World&)> Attacher(Client& client) {
  return [&client](eng::World& world) { client.Attach(world); };
}
}  // namespace

// Every path sets both client_ and attach_, which client() and Attach use without a check. A bad
// address falls through to the local service below.
ChosenService::ChosenService(const eng::LocalGameServiceConfig& config, const std::string& serverUrl) {
  if (!serverUrl.empty()) {
    if (auto problem = eng::ServerUrlProblem(serverUrl)) {
      eng::Log::Error("Game service: " + *problem + "; the local service is used");
    } else {
      eng::Log::Info("Game service: the game server at " + serverUrl);
      auto http = std::make_unique<eng::HttpGameService>(serverUrl, config);
      // Taken before the move, because http is null afterwards. The client itself stays at the
      // same address, so the captured reference remains valid inside client_.
      attach_ = Attacher(*http);
      client_ = std::move(http);
      return;
    }
  }
  auto local = std::make_unique<eng::LocalGameService>(config);
  attach_ = Attacher(*local);
  client_ = std::move(local);
}

ChosenService::~ChosenService() = default;

void ChosenService::Attach(eng::World& world) { attach_(world); }

eng::LocalGameServiceConfig Config(const Settings& settings, const std::filesystem::path& folder, bool offline,
                                   const std::filesystem::path& textsFile) {
  eng::LocalGameServiceConfig config;
  config.folder = folder;
  config.accountName =
      settings.gameServiceAccountName.empty() ? eng::SystemLoginName() : settings.gameServiceAccountName;
  config.offline = offline || settings.gameServiceOffline;
  config.leaderboardId = std::string(GPGSIds::leaderboard_world_ranking);

  const auto words = ReadWords(textsFile, config.leaderboardTitle);
  // The table decides which achievements exist and in what order; a name found only in the words
  // file is ignored.
  for (const GPGSNames::Entry& entry : GPGSNames::kAchievements) {
    eng::LocalGameServiceConfig::Achievement a;
    a.id = std::string(entry.id);
    // Only incremental achievements need a step total; for the others totalSteps keeps its default
    // and the settings are not asked.
    if (entry.incremental) {
      a.totalSteps = settings.AchievementSteps(entry.name);
      // Without a total it could never be unlocked; one step keeps it reachable.
      if (a.totalSteps <= 0) {
        eng::Log::Error("Game service: " + std::string(entry.name) + " has no step total in the settings; it unlocks at 1");
        a.totalSteps = 1;
      }
    }
    if (auto it = words.find(entry.name); it != words.end()) {
      a.title = it->second.title;
      a.description = it->second.description;
    } else {
      eng::Log::Error(eng::content::Resolve(textsFile).string() + ": no words for " + std::string(entry.name));
      // Only the title gets a substitute; the id and steps set above still make the entry usable.
      a.title = "Achievement";
    }
    config.achievements.push_back(std::move(a));
  }

  config.look = {.panel = "sprites/ui/panel.svg",
                 .close = "sprites/ui/close.svg",
                 .trophy = "sprites/ui/trophy.svg",
                 .medal = "sprites/ui/medal.svg",
                 .medalLocked = "sprites/game_service/medal_grey.svg",
                 .lock = "sprites/ui/lock.svg",
                 .tick = "sprites/ui/check.svg"};
  return config;
}

}  // namespace game_service_setup
