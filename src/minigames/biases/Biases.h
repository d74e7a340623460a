#pragma once
// Biases: a sentence about dealing with doubtful news ends in a blank, and four answer buttons
// stand under it. The first press counts: a right answer turns its button green and fills the
// blank in green, a wrong one turns its button red; 0.8 s later the result is reported. Running
// out of time before a press fails.
//
// What the scene provides: four answer buttons in screen order, each calling ClickButton with its
// index and carrying its answer label on its first child; the green and red button pictures; the
// sentence label; the character at /Player with an animator whose integer "click" (1 to 4) makes
// it press that button, and its hands as images.
#include <functional>
#include <string>
#include <vector>

#include "minigames/biases/BiasesQuestion.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

namespace eng {
class Button;
class Canvas;
class Image;
class SpriteRenderer;
class Text;
}  // namespace eng

class Biases : public MiniGame {
 public:
  // Animation parameter of /Player: the pressed button's index + 1.
  static constexpr const char* kClick = "click";
  // The blank at the end of the sentence, a space and seven underscores.
  static constexpr const char* kBlank = " _______";
  // The label colour on a coloured button.
  static constexpr eng::Color kAnsweredLabelColor = eng::Color::Hex(0xF2E9E2);  // 242, 233, 226
  // The answers are rotated r places towards the front, r drawn in [0, kRotations).
  static constexpr int kRotations = 7;
  static constexpr double kResultDelaySeconds = 0.8;

  // Scene data.
  eng::SpriteRef greenBtn;
  eng::SpriteRef redBtn;
  eng::Ref<eng::Text> setenceText;
  std::vector<eng::Ref<eng::Button>> answerBtns;
  eng::Ref<eng::Image> leftHand;
  eng::Ref<eng::Image> rightHand;
  // The character's body wears the equipped skin too, so it matches its hands.
  eng::Ref<eng::SpriteRenderer> body;
  // The hands are drawn above the buttons on a canvas of their own, which follows `canvas` behind
  // the pause screen.
  eng::Ref<eng::Canvas> handsCanvas;
  std::vector<BiasesQuestion> qa;

  // Play state.
  std::string currentSetence;
  std::vector<std::string> answers;
  std::string rightAnswer = "CHECK MY BIASES";
  bool allowInput = true;

  // The round's two draws (the question, then the rotation), each a uniform integer in [a, b); the
  // run's random source unless a test scripts them.
  std::function<int(int a, int b)> drawRange;

  void SetDifficulty() override;
  void SetSkin() override;
  void Init() override;
  void UpdateGame() override;
  void Win() override;
  void Fail() override;
  // "sentence" completed with "right", the answer that fills its blank.
  Teaching::Fields AnswerFields() const override;

  // Called by answer button id (0 to 3).
  void ClickButton(int id);

  // The question drawn by Init; nullptr before it.
  const BiasesQuestion* currentQuestion() const { return current_ >= 0 ? &qa[static_cast<size_t>(current_)] : nullptr; }

 private:
  // Keys: left and right step through the answers, Space or Enter presses one; the switch scans them.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  int Draw(int a, int b);
  eng::Text* AnswerLabel(size_t button) const;
  void HidePlayer();
  eng::Routine End(bool win);

  int current_ = -1;
  // The topic of a wrongly answered question: the loss reason.
  std::string wrongTopic_;
};
