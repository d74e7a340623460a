/*
 * Builds a two-track clip whenever the component is enabled and plays it on the object's own
 * Animator; with no card, only the fade runs.
 */
#include "menu/PanelPopIn.h"

#include "platform/gfx/Animator.h"

void PanelPopIn::OnEnable() {
  eng::Animator* animator = object().GetComponent<eng::Animator>();
  if (!animator) return;
  eng::AnimClip entrance{{eng::AnimTrack::Fade(nullptr, 0, 1, 0.2f, eng::Ease::OutQuad)}};
  if (eng::Object* c = card.get()) {
    entrance.tracks.push_back(eng::AnimTrack::Scale(c, {0.85f, 0.85f, 1}, {1, 1, 1}, kSeconds, eng::Ease::OutBack));
  }
  animator->Play(entrance);
}
