/*
 * Loads the check's two forms and refuses the whole file at the first problem, so a caller gets
 * both forms complete or nothing. The techniques are read first, since ParseItem looks each post's
 * technique up among them; each form is then parsed and passed to FormImbalance before it is
 * stored. ScenesForMisses later uses the same technique table to turn wrong answers into scenes to
 * practise.
 */
#include "profile/CheckForms.h"

#include <set>

#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "profile/CheckScore.h"

namespace {

namespace content = eng::content;

// Gives the post, or nothing with the reason in error; the caller adds the file, the form and the
// post's index to it.
std::optional<CheckItem> ParseItem(const nlohmann::json& entry, const CheckForms& forms, std::string& error) {
  if (!entry.is_object()) {
    error = "must be an object";
    return std::nullopt;
  }
  CheckItem item;
  // These six texts must be there; post and story below may be left out and then stay empty.
  for (auto [field, target] : {std::pair{"id", &item.id}, {"technique", &item.technique}, {"source", &item.source},
                               {"date", &item.date}, {"headline", &item.headline}, {"explain", &item.explain}}) {
    std::optional<std::string> text = content::TextField(entry, field, error);
    if (!text) return std::nullopt;
    *target = *text;
  }
  for (auto [field, target] : {std::pair{"post", &item.post}, {"story", &item.story}}) {
    if (!entry.contains(field)) continue;
    std::optional<std::string> text = content::TextField(entry, field, error);
    if (!text) return std::nullopt;
    *target = *text;
  }
  // A missing answer reads as empty and fails the same test as a misspelt one, so no post becomes
  // false by default.
  const std::string answer = entry.value("answer", std::string());
  if (answer != "real" && answer != "fake") {
    error = "\"answer\" must be \"real\" or \"fake\"";
    return std::nullopt;
  }
  item.real = answer == "real";
  // FormImbalance inspects only the known techniques, so a post of an unknown one has to be
  // stopped here.
  if (!forms.techniques.contains(item.technique)) {
    error = "unknown technique \"" + item.technique + "\"";
    return std::nullopt;
  }
  return item;
}

}  // namespace

std::string FormImbalance(const std::vector<CheckItem>& form, const std::map<std::string, CheckTechnique>& techniques) {
  std::map<std::string, std::pair<int, int>> sides;  // technique -> real, false
  std::set<std::string> ids;
  for (const CheckItem& item : form) {
    if (!ids.insert(item.id).second) return "the id " + item.id + " is used twice";
    auto& [real, fake] = sides[item.technique];
    (item.real ? real : fake) += 1;
  }
  for (const auto& [name, technique] : techniques) {
    // A technique without any post is not in sides and counts as 0 and 0, so it is reported too.
    const auto [real, fake] = sides.contains(name) ? sides[name] : std::pair{0, 0};
    if (real != 1 || fake != 1) {
      return "\"" + name + "\" has " + std::to_string(real) + " real and " + std::to_string(fake) +
             " false posts (one of each is needed)";
    }
  }
  // With one pair for each of 8 techniques a form has 16 posts, 8 to a side. The number of
  // techniques is checked last, so a missing pair is named first.
  if (techniques.size() != static_cast<size_t>(kCheckPostsPerSide)) {
    return "there are " + std::to_string(techniques.size()) + " techniques, not " + std::to_string(kCheckPostsPerSide);
  }
  return "";
}

std::optional<CheckForms> LoadCheckForms(const std::string& file) {
  const std::optional<nlohmann::json> data = content::ReadJson(file);
  if (!data) return std::nullopt;
  const std::string where = content::Resolve(file).string();
  CheckForms forms;
  if (!data->is_object() || !data->contains("techniques") || !(*data)["techniques"].is_object() ||
      !data->contains("forms") || !(*data)["forms"].is_object()) {
    eng::Log::Error(where + ": needs \"techniques\" and \"forms\"; the headline check is not offered");
    return std::nullopt;
  }
  for (const auto& [name, value] : (*data)["techniques"].items()) {
    std::string error;
    std::optional<std::string> title = content::TextField(value, "name", error);
    std::optional<std::string> practice = content::TextField(value, "practice", error);
    if (!title || !practice) {
      eng::Log::Error(where + ": technique \"" + name + "\": " + error + "; the headline check is not offered");
      return std::nullopt;
    }
    forms.techniques[name] = {*title, *practice};
  }
  for (const char* formName : {"A", "B"}) {
    // A form that is missing or is no list leaves items empty, and FormImbalance then refuses it.
    const nlohmann::json& list = (*data)["forms"].value(formName, nlohmann::json());
    std::vector<CheckItem> items;
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      std::string error;
      std::optional<CheckItem> item = ParseItem(list[i], forms, error);
      if (!item) {
        eng::Log::Error(where + ": form " + formName + ", post " + std::to_string(i) + ": " + error +
                   "; the headline check is not offered");
        return std::nullopt;
      }
      items.push_back(std::move(*item));
    }
    if (const std::string problem = FormImbalance(items, forms.techniques); !problem.empty()) {
      eng::Log::Error(where + ": form " + formName + " is not balanced: " + problem + "; the headline check is not offered");
      return std::nullopt;
    }
    forms.forms[formName] = std::move(items);
  }
  return forms;
}

std::set<std::string> ScenesForMisses(const std::vector<CheckAnswer>& answers, const CheckForms& forms) {
  std::set<std::string> scenes;
  for (const CheckAnswer& a : answers) {
    if (a.Right()) continue;
    // An answer whose technique the table lacks is skipped. Two misses taught by the same scene
    // give that scene once.
    if (const auto t = forms.techniques.find(a.technique); t != forms.techniques.end()) scenes.insert(t->second.practice);
  }
  return scenes;
}
