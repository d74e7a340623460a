/*
 * Keeps an instruction on screen from Show until the first fresh input or the end of its time. The
 * object's active flag is the only record of being shown, and shownAt_ drives both ways of
 * leaving.
 */
#include "run/InstructionCaption.h"

#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

void InstructionCaption::Show(const std::string& text) {
  if (text.empty()) {
    Hide();
    return;
  }
  eng::Log::Info("Instruction: " + text);
  if (eng::Text* l = label.get()) l->SetText(text);
  // A second Show restarts the count: shown at 10 s and again at 12 s, an untouched caption leaves
  // at 15.5 s.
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
