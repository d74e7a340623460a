#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

Image* Button::targetGraphic() const { return object().GetComponent<Image>(); }

void Button::Awake() {
  if (!targetGraphic()) Log::Warning("Button " + object().Path() + " has no Image to show its state");
  RefreshLook();
}

void Button::Update() {
  if (!interactable && pressed_) CancelPress();
  RefreshLook();  // interactable is a plain field: pick up changes made by game code
}

void Button::OnDisable() { CancelPress(); }

void Button::Click() {
  const auto listeners = onClick;  // a listener may add or remove listeners
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

std::string Button::Label() const {
  const Text* label = object().GetComponentInChildren<Text>(true);
  return label ? label->text : std::string();
}

void Button::PointerDown() {
  if (!interactable) return;
  pressed_ = true;
  over_ = true;
  RefreshLook();
}

void Button::PointerOver(bool over) {
  over_ = over;
  RefreshLook();
}

void Button::PointerUp(bool release) {
  const bool click = pressed_ && over_ && release && interactable && isActiveAndEnabled();
  pressed_ = false;
  over_ = false;
  // The pressed picture goes first, so a listener that changes the sprite keeps its change.
  RefreshLook();
  if (click) Click();
}

void Button::CancelPress() {
  pressed_ = false;
  over_ = false;
  RefreshLook();
}

void Button::RefreshLook() {
  Image* image = targetGraphic();
  if (!image) return;
  if (!interactable) {
    image->overrideSprite = disabledSprite;
    image->tint = disabledTint;
  } else {
    image->overrideSprite = isPressed() ? pressedSprite : nullptr;
    image->tint = {};
  }
}

}  // namespace eng
