#pragma once
// The words and colours around a result, so the outcome reads at a glance and every round teaches:
// a lost round turns the screen to cool blues and names why it was lost; every round shows its
// lesson; practice says "Practice" and hides the lives; game over says the run is over and shows the
// best score. A loss also says what was right (the answer, under the reason); every round shows the
// level it was played at and what it added to the score. The headline and the timeline of the
// results stay the run controller's.
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/i18n/Marks.h"

namespace eng {
class Image;
class Text;
class Sprite;
}  // namespace eng

class ResultsWords : public eng::Component {
 public:
  using SpriteRef = std::shared_ptr<const eng::Sprite>;

  eng::Ref<eng::Text> reason;
  eng::Ref<eng::Text> answer;
  eng::Ref<eng::Object> answerRow;  // the answer with its tick
  eng::Ref<eng::Text> lesson;
  eng::Ref<eng::Text> level;         // "Level 2"
  eng::Ref<eng::Text> pointsAdded;   // "+300", beside the score
  eng::Ref<eng::Text> speed;         // "Played at 50 % speed"; hidden at full speed
  eng::Ref<eng::Object> lessonStrip;
  eng::Ref<eng::Text> subline;  // under the headline
  eng::Ref<eng::Object> lives;
  eng::Ref<eng::Image> backdrop;
  eng::Ref<eng::Image> card;
  eng::Ref<eng::Image> verdict;  // a tick or a cross on the card's corner: the outcome by shape too
  SpriteRef wonBackdrop, lostBackdrop, wonCard, lostCard, wonVerdict, lostVerdict;

  struct Round {
    bool win = false;
    std::string reason;  // shown only on a loss, as is the answer
    std::string answer;
    std::string shownAnswer;  // the answer in the player's language
    std::string lesson;  // empty hides its strip
    bool practice = false;
    int level = 0;  // the stored level, 0 first: shown counted from 1
    int pointsAdded = 0;
    int speed = 100;  // the game speed in percent, 0 for no clock
  };
  void Show(const Round& round);
  static eng::i18n::Entry LevelWords(int level);
  // Played below full speed (a line of its own on the card); call only below 100.
  static eng::i18n::Entry SpeedWords(int speed);
  // The card in one reading for a screen reader: headline, reason, answer, lesson, level and points.
  static std::string Spoken(const Round& round, const std::string& headline, int score);
  void ShowRunOver(int bestScore);
};
