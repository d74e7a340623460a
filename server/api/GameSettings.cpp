/*
 * Loads the settings JSON and turns its id table into leaderboards and achievements. The prefix of
 * a name decides the kind, and the mapped id, not the name, becomes the key. The checks throw with
 * the file's path in the text, so no partly filled rules are returned.
 */
#include "api/GameSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace server {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

GameRules ReadGameRules(const std::filesystem::path& settingsFile) {
  const std::string where = settingsFile.string();
  std::ifstream in(settingsFile);
  if (!in) throw std::runtime_error("cannot read the game settings " + where);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns parse errors into a discarded value, so that the next line can report them
  // with the file's path.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error(where + " is not a JSON object");
  const nlohmann::json service = root.value("gameService", nlohmann::json::object());
  const nlohmann::json ids = service.value("ids", nlohmann::json::object());
  const nlohmann::json steps = service.value("achievementSteps", nlohmann::json::object());
  if (!ids.is_object() || !steps.is_object()) {
    throw std::runtime_error(where + ": gameService.ids and gameService.achievementSteps must be objects");
  }
  GameRules rules;
  for (const auto& [name, id] : ids.items()) {
    if (!id.is_string() || id.get<std::string>().empty()) throw std::runtime_error(where + ": gameService.ids." + name + " must be a text");
    const std::string value = id.get<std::string>();
    if (StartsWith(name, "leaderboard_")) {
      rules.leaderboards.insert(value);
    } else if (StartsWith(name, "achievement_")) {
      GameRules::Achievement a;
      // Steps are looked up by name, while the result is keyed by id: achievement_x mapped to
      // "id1" with 50 steps gives achievements["id1"] a totalSteps of 50. Without an entry the
      // defaults of Achievement stay.
      if (auto total = steps.find(name); total != steps.end()) {
        if (!total->is_number_integer() || total->get<int64_t>() < 1) {
          throw std::runtime_error(where + ": gameService.achievementSteps." + name + " must be a whole number above 0");
        }
        a.totalSteps = total->get<int64_t>();
        a.incremental = true;
      }
      rules.achievements[value] = a;
    }
  }
  // A file without gameService gets this far on empty defaults and is refused here.
  if (rules.leaderboards.empty()) throw std::runtime_error(where + ": gameService.ids names no leaderboard_ entry");
  return rules;
}

}  // namespace server
