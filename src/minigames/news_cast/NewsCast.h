#pragma once
// News cast: behind the studio desk shortly before a broadcast. Each slider of the mixing board must
// be set to the number printed beside it before the programme goes live; the on-air sign counts down
// "LIVE IN" seconds. Pressing the sign, or the clock running out, goes live: the sliders lock and are
// compared with their targets. All on target wins 2 s later (the character throws the script in the
// air at once); any slider off its target fails 2 s later. A scroll bar in the studio creeps forward
// on its own all the while, also after the result.
//
// What the scene provides: at most four sliders, each with a StudioFader naming its target label and
// marks; the scroll bar; the sign's button with its countdown label; the character at /Player with
// an animator for "throw" and its body and hand sprites. The scene's slider changes call
// LimitSliderValue and the sign's click calls CheckAnswer.
#include <array>
#include <string>
#include <vector>

#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

namespace eng {
class Button;
class Scrollbar;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace eng

class NewsCast : public MiniGame {
 public:
  // Animation parameter of /Player.
  static constexpr const char* kThrow = "throw";
  // Loss reason, a key of the teaching file.
  static constexpr const char* kOffMark = "offMark";
  static constexpr int kMaxSliders = 4;

  // Scene data.
  std::vector<eng::Ref<eng::Slider>> sliders;
  std::array<float, kMaxSliders> targetValues{};
  eng::Ref<eng::Scrollbar> scrollbar;
  eng::Ref<eng::Button> liveButton;
  eng::Ref<eng::Text> liveLabel;      // on the button: the countdown, then "LIVE"
  eng::Ref<eng::Object> pressHint;    // the sign's "tap" line, gone once live
  eng::Ref<eng::SpriteRenderer> charBody;
  eng::Ref<eng::SpriteRenderer> leftHand;
  eng::Ref<eng::SpriteRenderer> rightHand;

  // Play state.
  bool ended = false;

  void SetDifficulty() override;
  void SetSkin() override;
  void Init() override;
  void UpdateGame() override;
  void TimeUp() override;
  void Win() override;
  void Fail() override;
  // The first slider off its mark, counted from the left ("slider"), where it stood ("value") and
  // its mark ("mark").
  Teaching::Fields AnswerFields() const override;

  // Bound to every slider's value change: 0 is never a setting.
  void LimitSliderValue();
  // Bound to the sign: goes live, locks the sliders and decides the result.
  void CheckAnswer();

 private:
  // Keys: Tab or Space picks the next slider, left and right move it, Enter goes live; the switch
  // scans each slider's two moves and the sign.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  void Golive();
  void Live();
  // Ticks the sliders on their targets and crosses the others.
  void ShowMarks();
  void HidePlayer();
  eng::Routine End(bool win);

  std::string failReason_;
};
