/*
 * Swaps one body text and two groups of buttons as the player goes from the explanation to the
 * question and on to the outcome. Confirm leaves the erasing itself to AskForFeedback, and
 * confirming_ is true only while the question stands.
 */
#include "menu/DataResetPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/AskForFeedback.h"

void DataResetPanel::OnEnable() { Reset(); }

void DataResetPanel::Reset() {
  confirming_ = false;
  if (eng::Text* t = body.get()) t->SetText(kExplanation);
  if (eng::Object* o = eraseControls.get()) o->SetActive(true);
  if (eng::Object* o = confirmControls.get()) o->SetActive(false);
}

void DataResetPanel::AskToConfirm() {
  confirming_ = true;
  if (eng::Text* t = body.get()) t->SetText(kQuestion);
  if (eng::Object* o = eraseControls.get()) o->SetActive(false);
  if (eng::Object* o = confirmControls.get()) o->SetActive(true);
}

void DataResetPanel::Confirm() {
  // Only a press that follows the question erases.
  if (!confirming_) return;
  if (AskForFeedback* f = feedback.get()) {
    // An empty string means the data is erased; any other text is the reason it was not.
    if (const std::string problem = f->ClearData(); !problem.empty()) {
      NotErased(problem);
    } else {
      Erased();
    }
  } else {
    eng::Log::Warning("No AskForFeedback in the menu: nothing erased");
  }
}

void DataResetPanel::Erased() {
  confirming_ = false;
  if (eng::Text* t = body.get()) t->SetText(kErased);
  if (eng::Object* o = eraseControls.get()) o->SetActive(false);
  if (eng::Object* o = confirmControls.get()) o->SetActive(false);
}

// Reset comes first because it writes the explanation into the body, which would wipe out the
// reason.
void DataResetPanel::NotErased(const std::string& reason) {
  Reset();
  if (eng::Text* t = body.get()) t->SetText(eng::i18n::Tr(kNotErased, reason));
}
