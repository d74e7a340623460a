/*
 * Puts one random headline on the label, unlocks the controls and ends the round: a share loses,
 * outlasting the clock wins, and both clear the scene before they report.
 */
#include "minigames/dont_share/DontShare.h"

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DontShare::Init() {
  if (headlines.empty()) {
    // Nothing to draw from: the label keeps what the scene put there.
    eng::Log::Error("Don't share has no headlines to show");
  } else if (eng::Text* label = headline.get()) {
    // The upper bound is exclusive: three headlines give an index of 0, 1 or 2.
    const int i = world().random().Range(0, static_cast<int>(headlines.size()));
    label->text = headlines[static_cast<size_t>(i)];
  }
  for (const auto& control : controls) {
    if (control) control->interactable = true;
  }
}

void DontShare::Fail() {
  // Locks the controls before the report, so a further press cannot report again.
  LeaveScene();
  ReportFail(kShared);
}

void DontShare::Win() {
  LeaveScene();
  ReportWin();
}

// Outlasting the clock is the goal.
void DontShare::TimeUp() { Win(); }

void DontShare::LeaveScene() {
  if (MiniGameHost* manager = gameManager.get()) manager->ButtonClickSound();
  if (eng::Object* player = world().Find(names::kPlayerPath)) player->SetActive(false);
  for (const auto& control : controls) {
    if (control) control->interactable = false;
  }
}
