#pragma once
// The words and colours around a result, so the outcome reads at a glance and every round teaches:
// a lost round turns the screen to cool blues and names why it was lost; every round shows its
// lesson; practice says "Practice" and hides the lives; game over says the run is over and shows the
// best score. The headline and the timeline of the results stay the run controller's.
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace eng {
class Image;
class Text;
class Sprite;
}  // namespace eng

class ResultsWords : public eng::Component {
 public:
  using SpriteRef = std::shared_ptr<const eng::Sprite>;

  eng::Ref<eng::Text> reason;
  eng::Ref<eng::Text> lesson;
  eng::Ref<eng::Object> lessonStrip;
  eng::Ref<eng::Text> subline;  // under the headline
  eng::Ref<eng::Object> lives;
  eng::Ref<eng::Image> backdrop;
  eng::Ref<eng::Image> card;
  SpriteRef wonBackdrop, lostBackdrop, wonCard, lostCard;

  // reasonWords is shown only on a loss; an empty lesson hides its strip.
  void Show(bool win, const std::string& reasonWords, const std::string& lessonWords, bool practice);
  void ShowRunOver(int bestScore);
};
