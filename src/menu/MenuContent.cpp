/*
 * Reads the menu's JSON files into plain structs and keeps going when data is bad. ReadJson turns
 * an unreadable or malformed file into an empty optional, and the loaders then return what they
 * started with: an empty list, default offers or an empty map. Past that point a bad entry costs
 * only itself, or only the one field that is wrong. MiniGameTitle fills the gaps in the titles
 * when it is asked for a name.
 */
#include "menu/MenuContent.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "profile/SkinManager.h"
#include "platform/app/Content.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"

namespace {

using Json = nlohmann::json;

// The parsed file, or nothing after an error naming it.
std::optional<Json> ReadJson(const std::filesystem::path& file) {
  auto text = eng::content::ReadWholeFile(file);
  if (!text) {
    eng::Log::Error(file.string() + ": " + text.error().Said("cannot be read"));
    return std::nullopt;
  }
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so it must be
  // tested before use.
  Json j = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    eng::Log::Error(file.string() + ": is not valid JSON");
    return std::nullopt;
  }
  return j;
}

bool IsCount(const Json& j) {
  // The upper limit keeps the later get<int>() from overflowing. A number written as 5.0 is a
  // float to the parser and is refused.
  return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 1000000000;
}

}  // namespace

std::vector<std::string> MenuContent::LoadTips(const std::filesystem::path& file) {
  std::vector<std::string> tips;
  auto j = ReadJson(file);
  if (!j) return tips;
  if (!j->is_array()) {
    eng::Log::Error(file.string() + ": must be a list of tips");
    return tips;
  }
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& tip = (*j)[i];
    std::string error;
    // Catches non-texts and empty texts first, so that the last branch reports only what Text
    // itself refused.
    if (!tip.is_string() || tip.get<std::string>().empty()) {
      eng::Log::Error(file.string() + ": tip " + std::to_string(i) + " is not a text; skipped");
    } else if (std::optional<std::string> text = eng::content::Text(tip, error)) {
      tips.push_back(std::move(*text));
    } else {
      eng::Log::Error(file.string() + ": tip " + std::to_string(i) + " " + error + "; skipped");
    }
  }
  if (tips.empty()) eng::Log::Error(file.string() + ": holds no usable tip");
  return tips;
}

std::vector<SkinOffer> MenuContent::LoadSkins(const std::filesystem::path& file, int skinCount) {
  std::vector<SkinOffer> skins(static_cast<size_t>(skinCount));
  // Every offer gets its id before the file is opened, so an early return still gives a full list
  // in which index equals id.
  for (int id = 0; id < skinCount; ++id) skins[static_cast<size_t>(id)].id = id;
  auto j = ReadJson(file);
  if (!j) return skins;
  if (!j->is_array()) {
    eng::Log::Error(file.string() + ": must be a list of skins");
    return skins;
  }
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& entry = (*j)[i];
    const std::string where = file.string() + ": skin entry " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) {
      eng::Log::Error(where + " has no whole-number id; skipped");
      continue;
    }
    const long long id = entry["id"].get<long long>();
    // Checked while still a long long, before it becomes an index. With a skinCount of 17, id 16
    // is the last one accepted.
    if (id < 0 || id >= skinCount) {
      eng::Log::Error(where + " has id " + std::to_string(id) + ", outside 0.." + std::to_string(skinCount - 1) +
                      "; skipped");
      continue;
    }
    // A reference into the list: a second entry with the same id writes over the first, and a bad
    // field then keeps the earlier entry's value.
    SkinOffer& offer = skins[static_cast<size_t>(id)];
    std::string error;
    std::optional<std::string> name =
        entry.contains("name") && entry["name"].is_string() ? eng::content::Text(entry["name"], error) : std::nullopt;
    if (name) {
      offer.name = std::move(*name);
    } else if (!error.empty()) {
      eng::Log::Error(where + ": name " + error + "; it keeps \"" + offer.name + "\"");
    } else {
      eng::Log::Error(where + ": name is missing or not a text; it keeps \"" + offer.name + "\"");
    }
    // Each price is judged alone: a bad buyPrice leaves a good sellPrice in force.
    for (auto [field, value] : {std::pair{"buyPrice", &offer.buyPrice}, std::pair{"sellPrice", &offer.sellPrice}}) {
      if (entry.contains(field) && IsCount(entry[field])) {
        *value = entry[field].get<int>();
      } else {
        eng::Log::Error(where + ": " + field + " is missing or not a whole number from 0; it keeps " +
                        std::to_string(*value));
      }
    }
  }
  return skins;
}

std::map<std::string, std::string, std::less<>> MenuContent::LoadMiniGameTitles(const std::filesystem::path& file) {
  std::map<std::string, std::string, std::less<>> titles;
  auto j = ReadJson(file);
  if (!j) return titles;
  if (!j->is_object()) {
    eng::Log::Error(file.string() + ": must map scene names to titles");
    return titles;
  }
  for (auto it = j->begin(); it != j->end(); ++it) {
    std::string error;
    if (std::optional<std::string> title = eng::content::Text(*it, error)) {
      titles[it.key()] = std::move(*title);
    } else {
      // Text's own message is used only for a non-empty text; other values are reported as not a
      // text.
      const bool text = it->is_string() && !it->get<std::string>().empty();
      eng::Log::Error(file.string() + ": title of " + it.key() + " " + (text ? error : "is not a text") + "; skipped");
    }
  }
  return titles;
}

std::string MenuContent::MiniGameTitle(std::string_view sceneName) const {
  // The map's std::less<> lets find take the string_view without building a string.
  if (auto it = miniGameTitles.find(sceneName); it != miniGameTitles.end()) return it->second;
  std::string title;
  for (size_t i = 0; i < sceneName.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sceneName[i]);
    // A capital starts a word only after a character that is not a capital, so a run of capitals
    // stays together: "TVShow" is unchanged, while "Level2Boss" becomes "Level2 Boss". The casts
    // to unsigned char are needed because isupper is undefined for negative values.
    const bool wordStart = i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(sceneName[i - 1]));
    if (c == '_') {
      title += ' ';
      continue;
    }
    if (wordStart) title += ' ';
    title += static_cast<char>(c);
  }
  return title;
}

MenuContent MenuContent::Load() {
  const std::filesystem::path dir = eng::ContentDir();
  MenuContent content;
  content.tips = LoadTips(dir / "tips.json");
  content.skins = LoadSkins(dir / "skins.json", SkinManager::kSkinCount);
  content.miniGameTitles = LoadMiniGameTitles(dir / "menu" / "minigames.json");
  return content;
}
