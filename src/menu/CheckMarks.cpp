/*
 * Reads the finished headline checks whenever its panels open and turns them into practice stars
 * and a line of scores. Neither component keeps results between openings, so a check finished in
 * the meantime shows up the next time.
 */
#include "menu/CheckMarks.h"

#include "platform/core/World.h"
#include "profile/CheckBook.h"
#include "profile/CheckForms.h"

namespace {

// Read once: the forms only change with the game.
const std::optional<CheckForms>& Forms() {
  static const std::optional<CheckForms> forms = LoadCheckForms();
  return forms;
}

}  // namespace

void PracticeSuggestions::OnEnable() {
  std::set<std::string> scenes;
  const std::vector<StoredCheck> checks = CheckBook(world().prefs()).Finished();
  // Only the last finished check counts. With no check or no loaded forms the set stays empty,
  // which hides the stars and the legend.
  if (!checks.empty() && Forms()) scenes = ScenesForMisses(checks.back().answers, *Forms());
  bool any = false;
  for (const Badge& badge : badges) {
    const bool suggested = scenes.contains(badge.scene);
    any = any || suggested;
    if (eng::Object* o = badge.star.get()) o->SetActive(suggested);
  }
  if (eng::Object* o = legend.get()) o->SetActive(any);
}

void CheckHistoryLine::OnEnable() {
  const std::vector<StoredCheck> checks = CheckBook(world().prefs()).Finished();
  std::string line = checks.empty() ? "Headline check: not taken yet" : "Headline checks:";
  for (size_t i = 0; i < checks.size(); ++i) {
    // Scores count answered questions, not all questions; takenAt is cut to its first 10
    // characters.
    const CheckScore s = ScoreCheck(checks[i].answers);
    line += std::string(i == 0 ? " " : ", then ") + std::to_string(s.correct) + " of " + std::to_string(s.answered) +
            " (" + checks[i].takenAt.substr(0, 10) + ")";
  }
  if (eng::Text* t = text.get()) t->SetText(line);
}
