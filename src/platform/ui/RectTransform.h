#pragma once
// The box of a UI object, laid out inside its parent's box as anchors, pivot and offsets:
//   anchorMin/anchorMax  the parent box's corners (0..1) that this box's corners follow
//   sizeDelta            size beyond the anchored span (the whole size when both anchors meet)
//   anchoredPosition     pivot's offset from the anchor point between the anchors, in pixels
// A box whose parent has no RectTransform, or whose object holds a Canvas, fills the design canvas
// (1920x1080). Local scale applies about the pivot and carries to the children. The object's
// localPosition plays no part in UI layout: move UI objects through anchoredPosition.
#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Own size, placed relative to the pivot (x, y is the bottom-left corner), unscaled.
  Rect rect() const;
  // In design pixels, bottom-left origin, following the parents and every local scale on the way.
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const { return ScreenRect().center(); }
  // Sets sizeDelta so that rect() has this size under the current anchors.
  void SetSize(Vec2 size);
  // Screen pixels per local pixel of this box (the product of the scales above and on it), and of
  // the parent's space its anchoredPosition is measured in.
  Vec2 ScreenScale() const;
  Vec2 ParentScreenScale() const;

  // Anchors, pivot and sizeDelta at once, for builders.
  RectTransform& Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  // A fixed-size box at an offset from its parent's centre.
  RectTransform& Centered(Vec2 anchoredPosition, Vec2 size);
  // A box that stretches over the parent's box, inset by the given pixels.
  RectTransform& Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

 private:
  struct Frame {
    Vec2 origin;  // screen position of the local origin (the pivot)
    Vec2 scale;   // screen pixels per local pixel
    Rect local;   // rect() in local pixels
  };
  Frame ComputeFrame() const;
  static const RectTransform* ParentRect(const Object& o);
};

}  // namespace eng
