/*
 * Reads a mini-game's teaching words from its JSON file and turns the key of a loss into the words
 * for it. Loading keeps going past a bad field or entry: it logs the problem and leaves that text
 * out, so a partly filled result is normal. The lookups then answer with an empty string whenever
 * they have nothing to give.
 */
#include "run/Teaching.h"

#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/i18n/Catalog.h"

std::string Teaching::Reason(std::string_view key) const {
  if (key.empty()) return {};
  if (auto it = reasons.find(key); it != reasons.end()) return it->second;
  eng::Log::Error("No words for the loss reason \"" + std::string(key) + "\"");
  return {};
}

std::string Teaching::Answer(std::string_view key, const Fields& fields) const {
  if (key.empty()) return {};
  auto it = answers.find(key);
  // A key without its own answer falls back to the shared kAnyReason entry; if that is absent too,
  // the answer is empty and nothing is logged.
  if (it == answers.end()) it = answers.find(kAnyReason);
  if (it == answers.end()) return {};
  return Fill(it->second, fields).value_or(std::string());
}

std::string Teaching::ShownAnswer(std::string_view key, const Fields& fields) const {
  if (key.empty()) return {};
  auto it = answers.find(key);
  if (it == answers.end()) it = answers.find(kAnyReason);
  if (it == answers.end()) return {};
  Fields shown;
  // Template and values are looked up separately and joined afterwards, because the filled
  // sentence is not itself a catalog id.
  for (const auto& [name, value] : fields) shown[name] = eng::i18n::Lookup(value);
  return Fill(eng::i18n::Lookup(it->second), shown).value_or(std::string());
}

// Replaces each {name} with its field. With x = "7", "It was {x}" has its braces at 7 and 9, so
// "It was " is copied, "7" added, and scanning resumes at 10.
std::optional<std::string> Teaching::Fill(std::string_view words, const Fields& fields) {
  std::string filled;
  size_t at = 0;
  while (at < words.size()) {
    const size_t open = words.find('{', at);
    const size_t close = open == std::string_view::npos ? open : words.find('}', open);
    // An opening brace that is never closed is kept as plain text by the append after the loop.
    if (close == std::string_view::npos) break;
    filled.append(words.substr(at, open - at));
    const auto field = fields.find(words.substr(open + 1, close - open - 1));
    // One missing or empty field drops the whole sentence, so no answer appears with a gap in it.
    if (field == fields.end() || field->second.empty()) return std::nullopt;
    filled += field->second;
    at = close + 1;
  }
  if (at < words.size()) filled.append(words.substr(at));
  return filled;
}

namespace {

// Reads an object of words keyed by name into into; an absent object is fine when optional.
void ReadWords(const nlohmann::json& data, const char* name, const char* one, const std::string& where, bool optional,
               std::map<std::string, std::string, std::less<>>& into) {
  const auto list = data.find(name);
  if (list == data.end() && optional) return;
  // Optional excuses only absence: a value of the wrong type is still logged.
  if (list == data.end() || !list->is_object()) {
    eng::Log::Error(where + ": has no \"" + name + "\" object");
    return;
  }
  std::string error;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (auto text = eng::content::Text(*it, error)) {
      into[it.key()] = *text;
    } else {
      eng::Log::Error(where + ": " + one + " \"" + it.key() + "\" " + error);
    }
  }
}

}  // namespace

Teaching Teaching::Load(std::string_view sceneName) {
  return LoadFile(std::filesystem::path("minigames") / (std::string(sceneName) + ".json"));
}

Teaching Teaching::LoadFile(const std::filesystem::path& file) {
  Teaching teaching;
  const std::optional<nlohmann::json> data = eng::content::ReadJson(file);
  if (!data) return teaching;
  const std::string where = eng::content::Resolve(file).string();
  if (!data->is_object()) {
    eng::Log::Error(where + ": must hold \"instruction\", \"lesson\" and \"reasons\"");
    return teaching;
  }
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
  ReadWords(*data, "reasons", "reason", where, false, teaching.reasons);
  ReadWords(*data, "answers", "answer", where, true, teaching.answers);
  return teaching;
}
