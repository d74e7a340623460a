/*
 * Announces a pop-up's title and plays its entrance whenever its object is enabled.
 */
#include "menu/PanelPopIn.h"

#include "platform/app/Announcer.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Text.h"

namespace {

// A panel's title is its largest words, the first of them when two are as large.
std::string Title(const eng::Object& card) {
  // Only direct children of the card count; inactive ones and empty labels are passed over, and
  // without a match the title is an empty string.
  const eng::Text* title = nullptr;
  for (int i = 0; i < card.childCount(); ++i) {
    const eng::Object* child = card.GetChild(i);
    const auto* label = child->activeSelf() ? child->GetComponent<eng::Text>() : nullptr;
    if (label && !label->text.empty() && (!title || label->fontSize > title->fontSize)) title = label;
  }
  return title ? title->text : std::string();
}

}  // namespace

void PanelPopIn::OnEnable() {
  // Announced before the animator is looked for, so a panel without one still has its title
  // spoken.
  if (const eng::Object* c = card.get()) eng::announcer::Say(Title(*c));
  eng::Animator* animator = object().GetComponent<eng::Animator>();
  if (!animator) return;
  eng::AnimClip entrance{{eng::AnimTrack::Fade(nullptr, 0, 1, 0.2f, eng::Ease::OutQuad)}};
  if (eng::Object* c = card.get()) {
    entrance.tracks.push_back(eng::AnimTrack::Scale(c, {0.85f, 0.85f, 1}, {1, 1, 1}, kSeconds, eng::Ease::OutBack));
  }
  animator->Play(entrance);
}
