/*
 * Reads the settings from a JSON file, field by field, into an object that starts with its
 * defaults. Load finds the file, LoadFile reads it and Parse checks that it holds one object, then
 * has a Reader copy over the values that pass their tests. A bad value is logged, added to errors
 * and leaves its default in place, so the fields beside it are still read. The two lookup
 * functions answer for names that got no value.
 */
#include "services/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/app/AppHost.h"
#include "platform/app/Content.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "services/GPGSIds.h"

namespace {

using Json = nlohmann::json;

// Serves both as the ids that must be present and as the known keys of gameService.ids. The count
// has to match the list: a spare slot would be an empty name, reported as a missing id.
constexpr std::array<std::string_view, 10> kGameServiceNames = {
    GPGSNames::achievement_the_avenger,
    GPGSNames::achievement_fashion_collector,
    GPGSNames::achievement_champion,
    GPGSNames::achievement_time_traveler,
    GPGSNames::achievement_goldfinger,
    GPGSNames::achievement_never_give_up,
    GPGSNames::achievement_thanks_for_your_support,
    GPGSNames::achievement_the_rich,
    GPGSNames::achievement_the_locksmith,
    GPGSNames::leaderboard_world_ranking,
};

// The achievements that need a step total, a subset of the names above. A total given for another
// achievement is warned about and ignored.
constexpr std::array<std::string_view, 5> kIncrementalAchievements = {
    GPGSNames::achievement_the_avenger,   GPGSNames::achievement_time_traveler,
    GPGSNames::achievement_never_give_up, GPGSNames::achievement_thanks_for_your_support,
    GPGSNames::achievement_the_locksmith,
};

// Used just for the unknown-key check. A new top-level field must be added here as well as read in
// Parse, or the file gets a warning for a setting that works.
constexpr std::array<std::string_view, 4> kTopLevelFields = {"termsOfServiceUrl", "feedbackFormUrl", "ads",
                                                             "gameService"};

// Checks values and writes the good ones straight into the Settings it was given. It holds that
// object by reference, so it must not outlive it.
class Reader {
 public:
  Reader(Settings& settings, std::string file) : settings_(settings), file_(std::move(file)) {}

  // Logged before being stored, because the move into errors empties the line.
  void Error(const std::string& field, const std::string& problem) {
    std::string line = file_ + ": " + field + " " + problem;
    eng::Log::Error(line);
    settings_.errors.push_back(std::move(line));
  }
  // Goes to the log but not into errors, so an unknown key does not count as a failed setting.
  void Warning(const std::string& field, const std::string& problem) {
    eng::Log::Warning(file_ + ": " + field + " " + problem);
  }

  // A member that must be there, of the kind is() accepts; nullptr after logging otherwise.
  template <class Is>
  const Json* Member(const Json& parent, const std::string& path, const std::string& key, Is is, const char* kind) {
    // The full path is for the message, while the lookup uses the bare key: "ads" and "gameId"
    // give "ads.gameId", and an empty path gives the key alone.
    const std::string field = path.empty() ? key : path + "." + key;
    auto it = parent.find(key);
    if (it == parent.end()) {
      Error(field, "is missing; it keeps its default");
      return nullptr;
    }
    if (!is(*it)) {
      Error(field, std::string("must be ") + kind + "; it keeps its default");
      return nullptr;
    }
    // Runs after the kind test, since is() may accept things other than texts. The limit counts
    // bytes, not characters, and get_ref measures the text without copying it.
    if (it->is_string() && it->template get_ref<const std::string&>().size() > eng::content::kMaxTextBytes) {
      Error(field, "is longer than " + std::to_string(eng::content::kMaxTextBytes) + " bytes; it keeps its default");
      return nullptr;
    }
    // Points into the parsed document, so it is valid as long as the caller's JSON is alive and
    // unchanged.
    return &*it;
  }

  void WebAddress(const Json& root, const std::string& key, std::string& out) {
    const Json* value = Member(
        root, "", key, [](const Json& j) { return j.is_string(); }, "a text");
    if (!value) return;
    const std::string url = value->get<std::string>();
    if (!eng::IsWebAddress(url)) {
      Error(key, "is not an http or https address (\"" + url + "\"); nothing will be opened for it");
      return;
    }
    // Reached after both tests have passed; on the earlier returns out keeps what it held.
    out = url;
  }

  void Ads(const Json& root) {
    const Json* ads = Member(
        root, "", "ads", [](const Json& j) { return j.is_object(); }, "an object");
    if (!ads) return;
    if (const Json* id = Member(
            *ads, "ads", "gameId", [](const Json& j) { return j.is_string(); }, "a text")) {
      const std::string text = id->get<std::string>();
      // The empty text is ruled out separately because all_of is true for an empty range. The
      // unsigned char parameter matters too: isdigit is undefined for negative values, which bytes
      // above 127 can be in a plain char. "0123" passes and keeps its leading zero, as the id
      // stays a text; "12a" is refused.
      const bool digits =
          !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
      if (digits) {
        settings_.adGameId = text;
      } else {
        Error("ads.gameId", "must be a text of decimal digits (\"" + text + "\"); ads stay off");
      }
    }
    // Read whether or not gameId was good, so a bad id does not hide a mistake here.
    if (const Json* test = Member(
            *ads, "ads", "testMode", [](const Json& j) { return j.is_boolean(); }, "true or false")) {
      settings_.adTestMode = test->get<bool>();
    }
    WarnUnknown(*ads, "ads", std::array<std::string_view, 2>{"gameId", "testMode"});
  }

  void GameService(const Json& root) {
    const Json* service = Member(
        root, "", "gameService", [](const Json& j) { return j.is_object(); }, "an object");
    if (!service) return;
    if (const Json* ids = Member(
            *service, "gameService", "ids", [](const Json& j) { return j.is_object(); }, "an object")) {
      for (std::string_view name : kGameServiceNames) {
        const Json* id = Member(
            *ids, "gameService.ids", std::string(name),
            [](const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }, "a non-empty text");
        // A refused id leaves no entry in the map, and GameServiceId then answers with the name
        // itself.
        if (id) settings_.gameServiceIds[std::string(name)] = id->get<std::string>();
      }
      WarnUnknown(*ids, "gameService.ids", kGameServiceNames);
    }
    if (const Json* steps = Member(
            *service, "gameService", "achievementSteps", [](const Json& j) { return j.is_object(); }, "an object")) {
      for (std::string_view name : kIncrementalAchievements) {
        const Json* total = Member(
            *steps, "gameService.achievementSteps", std::string(name),
            [](const Json& j) {
              // The integer test comes first, so 5.0 and "5" are refused before get is called. Of
              // the whole numbers, 1 and 1000000 pass while 0 and 1000001 do not; the upper bound
              // also makes the later conversion to int fit.
              return j.is_number_integer() && j.get<long long>() > 0 && j.get<long long>() <= 1000000;
            },
            "a whole number from 1 to 1000000");
        if (total) settings_.achievementSteps[std::string(name)] = total->get<int>();
      }
      WarnUnknown(*steps, "gameService.achievementSteps", kIncrementalAchievements);
    }
    // Both optional: the local service's account name (empty: the system's login name) and a switch
    // that makes sign-in fail, as with no network.
    if (service->contains("accountName")) {
      if (const Json* name = Member(
              *service, "gameService", "accountName", [](const Json& j) { return j.is_string(); }, "a text")) {
        settings_.gameServiceAccountName = name->get<std::string>();
      }
    }
    if (service->contains("offline")) {
      // Member reports an absent key as an error, so an optional field is looked for with contains
      // before Member is asked about its kind.
      if (const Json* offline = Member(
              *service, "gameService", "offline", [](const Json& j) { return j.is_boolean(); }, "true or false")) {
        settings_.gameServiceOffline = offline->get<bool>();
      }
    }
    if (service->contains("server")) {
      // Optional in the same way: left out, it keeps its default without an error.
      if (const Json* server = Member(
              *service, "gameService", "server", [](const Json& j) { return j.is_string(); }, "a text")) {
        settings_.gameServiceServer = server->get<std::string>();
      }
    }
    WarnUnknown(*service, "gameService",
                std::array<std::string_view, 5>{"ids", "achievementSteps", "accountName", "offline", "server"});
  }

  template <class Names>
  void WarnUnknown(const Json& object, const std::string& path, const Names& known) {
    // Looks at the keys of this one object and not inside them; each nested object gets a call of
    // its own from the method that reads it.
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
      Warning(path.empty() ? it.key() : path + "." + it.key(), "is not a known setting; ignored");
    }
  }

 private:
  Settings& settings_;
  std::string file_;
};

}  // namespace

// A name without a configured id comes back unchanged, so the caller gets the name to use as the
// id.
std::string Settings::GameServiceId(std::string_view name) const {
  auto it = gameServiceIds.find(name);
  return it != gameServiceIds.end() ? it->second : std::string(name);
}

// Zero means that no total is known. It cannot come from the file, where totals start at 1.
int Settings::AchievementSteps(std::string_view name) const {
  auto it = achievementSteps.find(name);
  return it != achievementSteps.end() ? it->second : 0;
}

Settings Settings::Load() { return LoadFile(eng::ContentDir() / kFileName); }

// An unreadable file is not fatal: the caller gets the defaults, with one entry in errors that
// names the file and the reason.
Settings Settings::LoadFile(const std::filesystem::path& file) {
  auto text = eng::content::ReadWholeFile(file);
  if (!text) {
    Settings settings;
    std::string line = file.string() + ": " + text.error().Said("cannot be read") +
                       "; every setting keeps its default (no terms-of-service or feedback address, ads off in test "
                       "mode)";
    eng::Log::Error(line);
    settings.errors.push_back(std::move(line));
    return settings;
  }
  return Parse(*text, file.string());
}

Settings Settings::Parse(std::string_view text, const std::string& fileLabel) {
  Settings settings;
  // With exceptions off, a syntax error gives a discarded value instead of a throw. Valid JSON
  // such as [] or 3 parses but is turned away too, as the fields need an object to be looked up
  // in.
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    std::string line = fileLabel + ": " + (root.is_discarded() ? "is not valid JSON" : "must hold one JSON object") +
                       "; every setting keeps its default";
    eng::Log::Error(line);
    settings.errors.push_back(std::move(line));
    return settings;
  }
  Reader reader(settings, fileLabel);
  // The calls are independent of one another; their order sets the order of the entries in errors.
  reader.WebAddress(root, "termsOfServiceUrl", settings.termsOfServiceUrl);
  reader.WebAddress(root, "feedbackFormUrl", settings.feedbackFormUrl);
  reader.Ads(root);
  reader.GameService(root);
  reader.WarnUnknown(root, "", kTopLevelFields);
  return settings;
}
