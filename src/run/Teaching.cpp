/*
 * Loads the words of one mini-game from JSON and looks up loss reasons in them. Load turns the
 * scene name into a path and LoadFile fills a record field by field, logging what it can't use
 * instead of failing. Reason is then asked with the key of a loss.
 */
#include "run/Teaching.h"

#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"

std::string Teaching::Reason(std::string_view key) const {
  if (key.empty()) return {};
  // The map's std::less<> lets find take the string_view without building a string, and find adds
  // no entry for an unknown key.
  if (auto it = reasons.find(key); it != reasons.end()) return it->second;
  eng::Log::Error("No words for the loss reason \"" + std::string(key) + "\"");
  return {};
}

Teaching Teaching::Load(std::string_view sceneName) {
  return LoadFile(std::filesystem::path("minigames") / (std::string(sceneName) + ".json"));
}

Teaching Teaching::LoadFile(const std::filesystem::path& file) {
  Teaching teaching;
  const std::optional<nlohmann::json> data = eng::content::ReadJson(file);
  // The caller gets an empty record here, with no log line from this method.
  if (!data) return teaching;
  const std::string where = eng::content::Resolve(file).string();
  if (!data->is_object()) {
    eng::Log::Error(where + ": must hold \"instruction\", \"lesson\" and \"reasons\"");
    return teaching;
  }
  // Shared by the reads below and used only right after one has failed. Each text is read
  // independently, so a bad instruction doesn't cost the lesson.
  std::string error;
  if (auto text = eng::content::TextField(*data, "instruction", error)) {
    teaching.instruction = *text;
  } else {
    eng::Log::Error(where + ": " + error);
  }
  if (auto text = eng::content::TextField(*data, "lesson", error)) {
    teaching.lesson = *text;
  } else {
    eng::Log::Error(where + ": " + error);
  }
  const auto reasons = data->find("reasons");
  if (reasons == data->end() || !reasons->is_object()) {
    eng::Log::Error(where + ": has no \"reasons\" object");
    return teaching;
  }
  // One bad entry is logged and left out while the others load. Reason later treats its key like
  // one the file never had.
  for (auto it = reasons->begin(); it != reasons->end(); ++it) {
    if (auto text = eng::content::Text(*it, error)) {
      teaching.reasons[it.key()] = *text;
    } else {
      eng::Log::Error(where + ": reason \"" + it.key() + "\" " + error);
    }
  }
  return teaching;
}
