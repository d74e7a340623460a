#pragma once
// The parts of one piece of talk, wired by its template so the controller and the tests never walk
// the piece's tree: a speech bubble with its label, the tick and cross it can show, and the
// pointer-down trigger the controller hooks its tap onto. The piece's root is what the line lays out.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Animator;
class Image;
class PointerDownTrigger;
class Text;
}  // namespace eng

class TalkPiece : public eng::Component {
 public:
  // Animation parameters: the tick or the cross pops up and the bubble bounces.
  static constexpr const char* kRight = "right";
  static constexpr const char* kWrong = "wrong";

  struct Look {
    int fontSize = 36;
    eng::Color text;
    eng::Color bubble;
  };

  eng::Ref<eng::Text> label;
  eng::Ref<eng::Image> bubble;
  eng::Ref<eng::Image> tail;
  eng::Ref<eng::PointerDownTrigger> trigger;
  eng::Ref<eng::Animator> animator;

  // Set by the template.
  Look joke;       // a bold label
  Look plainTalk;  // a plain one
  eng::Color markedBubble;  // dark, so a pure green or red label reads on it
  eng::Color rightOutline;
  eng::Color wrongOutline;
  float paddingX = 0;       // room either side of the text, part of the piece's width
  float height = 0;

  // Puts on the joke's or the plain talk's look, by the label's boldness, and makes the piece as wide
  // as its text on one line.
  void Dress();
  // After the label has turned green or red: the bubble goes dark and the tick (right) or the cross
  // (wrong) shows, so the result is told by shape as well as colour. Only the first mark shows.
  void Mark(bool right);
  bool marked() const { return marked_; }

 private:
  bool marked_ = false;
};
