#pragma once
// A control that fires onClick when a press on it is released over it. It needs an Image on the same
// object: while pressed (the pointer down on it and still over it) the image shows pressedSprite;
// a non-interactable button shows disabledSprite if it has one, is tinted disabledTint, and ignores
// touches. Dragging a scroll view that holds the button cancels the press.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {

class Image;

class Button : public Component {
 public:
  bool interactable = true;
  SpriteRef pressedSprite;
  SpriteRef disabledSprite;
  Color disabledTint{0.75f, 0.75f, 0.75f, 0.6f};
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  // Fires onClick now, as a release would (the script runner and tests use it).
  void Click();
  bool isPressed() const { return pressed_ && over_ && interactable; }
  // The text of the first Text on the button or below it; empty when there is none.
  std::string Label() const;
  Image* targetGraphic() const;

  // Pointer events from the EventSystem.
  void PointerDown();
  void PointerOver(bool over);
  void PointerUp(bool release);  // release: the press ended over the button (not cancelled)
  void CancelPress();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void RefreshLook();

  bool pressed_ = false;
  bool over_ = false;
};

}  // namespace eng
