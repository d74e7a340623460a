#include "run/InstructionCaption.h"

#include "platform/app/Announcer.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The words keep this much of the pill's width and height free for its rounded ends.
constexpr eng::Vec2 kWordsInset{60, 8};
}  // namespace

void InstructionCaption::Show(const std::string& text, const InstructionPlace& place) {
  if (text.empty()) {
    Hide();
    return;
  }
  eng::Log::Info("Instruction: " + text);
  eng::announcer::Say(text);
  if (auto* box = object().GetComponent<eng::RectTransform>()) {
    box->anchoredPosition = place.at;
    box->sizeDelta = place.size;
  }
  if (eng::Text* l = label.get()) {
    l->SetText(text);
    l->fontSize = place.fontSize;
    l->minFontSize = place.minFontSize;
    if (auto* words = l->object().GetComponent<eng::RectTransform>()) words->sizeDelta = place.size - kWordsInset;
  }
  shownAt_ = world().time();
  object().SetActive(true);
  if (auto* animator = object().GetComponent<eng::Animator>()) animator->SetTrigger(kShow);
}

void InstructionCaption::Hide() { object().SetActive(false); }

bool InstructionCaption::shown() const { return object().activeInHierarchy(); }

void InstructionCaption::Update() {
  const eng::Input& input = world().input();
  // The frame that showed it may carry the tap that started the round; that tap does not count.
  const bool acted = world().time() > shownAt_ &&
                     (input.GetMouseButtonDown(0) || input.GetKeyUp("left") || input.GetKeyUp("right") ||
                      input.GetKeyUp("up") || input.GetKeyUp("down") || input.GetKeyUp("space"));
  if (acted || world().time() - shownAt_ >= kShownSeconds) Hide();
}
