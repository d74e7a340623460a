/*
 * Holds one person's ring and its visuals, while the controller decides when it fills, spreads or
 * leaves. Clicks lower progress, the controller's crowd pass raises and judges it, and
 * ShowProgress then draws the outcome; Spread only passes this person on to the controller, which
 * creates the newcomers.
 */
#include "minigames/prevent_spread/PreventSpreadPerson.h"

#include <algorithm>

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/SpriteFill.h"
#include "services/AudioPlayer.h"

void PreventSpreadPerson::Awake() { Receive(names::kClick, [this] { Click(); }); }

void PreventSpreadPerson::Start() {
  if (auto* animator = object().GetComponent<eng::Animator>()) animator->SetBool(kIsBadGuy, isBadGuy);
  ap = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath);
}

void PreventSpreadPerson::Spread() {
  world().SendMessage(world().Find(names::kLocalManagerPath), names::kSpread, eng::Ref<eng::Object>(&object()));
}

void PreventSpreadPerson::Click() {
  if (AudioPlayer* audio = ap.get()) {
    audio->PlayOnce(audio->punch);
  } else {
    eng::Log::Info("No /AudioPlayer: the punch is not heard");
  }
  // Draining never removes anyone here; the next crowd pass does. A ring at 0.2 hit by a tap that
  // counts twice goes to 0.1, then 0, and is taken off.
  progress = std::max(0.0f, progress - kClickDrain);
  if (auto* animator = object().GetComponent<eng::Animator>()) animator->SetTrigger(kClickTrigger);
}

void PreventSpreadPerson::ShowTutorial(bool showTutorial) {
  if (eng::Object* ring = tutorialRing.get()) ring->SetActive(showTutorial);
  if (eng::Object* text = tutorialText.get()) text->SetActive(showTutorial);
}

void PreventSpreadPerson::ShowProgress() {
  if (eng::SpriteFill* ring = fill.get()) ring->SetFillAmount(progress);
  eng::LineRenderer* own = line.get();
  if (!own) return;
  const eng::Vec3 here = own->object().position();
  own->SetPosition(0, here);
  // A parent taken off the screen this frame is already on its way out.
  const PreventSpreadPerson* parent = linkedParent.get();
  const eng::LineRenderer* parentLine =
      parent && !parent->object().destroyRequested() ? parent->line.get() : nullptr;
  // With both ends on the same point the line has no length, which also covers bad guys, who have
  // no parent.
  own->SetPosition(1, parentLine ? parentLine->object().position() : here);
}
