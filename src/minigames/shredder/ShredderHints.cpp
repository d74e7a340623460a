#include "minigames/shredder/ShredderHints.h"

#include "minigames/shredder/Shredder.h"
#include "platform/gfx/Animator.h"

void ShredderHints::Update() {
  const Shredder* shredder = game.get();
  if (!shredder || hidden_) return;
  // Input is closed from Init for the start delay; its reopening is the cue.
  if (!shredder->allowInput) {
    delayStarted_ = true;
  } else if (delayStarted_) {
    hidden_ = true;
    if (auto* animator = object().GetComponent<eng::Animator>()) animator->SetTrigger(kHide);
  }
}
