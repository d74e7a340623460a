#include "minigames/shredder/ShredderHints.h"

#include <algorithm>
#include <string>

#include "minigames/shredder/Shredder.h"
#include "platform/gfx/Animator.h"
#include "platform/i18n/Marks.h"
#include "platform/ui/Text.h"

void ShredderHints::Update() {
  const Shredder* shredder = game.get();
  if (!shredder) return;
  if (!opened_) {
    // Input is closed from Init for the start delay; its reopening is the cue.
    if (!shredder->allowInput) {
      delayStarted_ = true;
      return;
    }
    if (!delayStarted_) return;
    opened_ = true;
    if (auto* animator = rules ? rules->GetComponent<eng::Animator>() : nullptr) animator->SetTrigger(kHide);
    if (eng::Object* word = go.get()) {
      word->SetActive(true);
      if (auto* animator = word->GetComponent<eng::Animator>()) animator->SetTrigger(kGo);
    }
  }
  // The count takes the rules' place once they have gone, never over them while they fade.
  eng::Object* pill = papersLeft.get();
  const eng::Object* fading = rules.get();
  if (pill && !pill->activeSelf() && !(fading && fading->activeSelf())) pill->SetActive(true);
  if (eng::Text* count = papersLeftText.get()) {
    const int left = std::max(0, shredder->pageCount - shredder->swipes);
    // TRANSLATORS: Shredder's count of papers still on the pile, in a small pill; about 16 characters.
    count->SetText(eng::i18n::TrPlural(NP_("%d paper left", "%d papers left"), left));
  }
}
