#pragma once
// The words printed on one face of a page. Text is drawn on screen canvases, above every world
// sprite, so a face's words would show through the pages lying on it: this component sits on a
// canvas under the face's sprite, carries each label box to where its spot on the face shows (with
// the face's scale, turn and alpha, so the words fold and fly with the page) and hides a box's words
// while any other page face drawn above this one overlaps that box.
#include <vector>

#include "minigames/read_beyond/PagePicture.h"
#include "platform/core/World.h"

namespace eng {
class Canvas;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace eng

class PageText : public eng::Component {
 public:
  struct Box {
    eng::Ref<eng::RectTransform> rect;  // its object also carries the CanvasGroup that hides it
    eng::Vec2 offset;                   // the box's centre from the face's position, in the face's local units
    eng::Vec2 size;                     // in the face sprite's pixels
  };

  eng::Ref<eng::SpriteRenderer> face;
  eng::Ref<eng::Object> paper;  // every page under it may cover this face
  eng::Ref<eng::Canvas> sortLike;
  std::vector<Box> boxes;
  eng::Ref<eng::Text> section;
  eng::Ref<eng::Text> headline;
  eng::Ref<eng::Text> story;

  // Prints a picture's words on this face.
  void Print(const PagePicture& picture);
  // The face is shown and no face drawn above it overlaps that box: its words can be read.
  bool Readable(size_t box) const;
  // Every box can be read.
  bool Readable() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Follow();
  bool Covered(const Box& box) const;
};
