#pragma once
// Satire and sarcasm: lines of talk scroll across the screen, alternately to the left and to the
// right. Each piece is either the filler "bla bla bla bla bla" in plain type or, in bold, a satirical
// or sarcastic phrase. Tapping a bold piece turns it green; tapping filler, or letting a bold piece
// scroll past its edge, turns that piece red and loses. When every bold piece has been tapped the
// round is won, in the next frame; running out of time loses.
//
// What the scene provides: `words` (the phrases and the filler entries that weight the draw; the last
// entry is never drawn), the `lines` (each with a RectTransform and a HorizontalLayoutGroup that fits
// its width to its pieces), the piece template (a root with a TalkPiece naming its label and its
// PointerDownTrigger) and the character at /Player with an animator for "shake" and "laugh".
//
// Where a piece is: its centre through the main camera. The scene's camera shows world x -4.3..4.3
// across the screen, so a piece past its edge is one whose centre has left the screen.
#include <string>
#include <vector>

#include "platform/i18n/Marks.h"
#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

namespace eng {
class HorizontalLayoutGroup;
class Text;
}  // namespace eng

class SatireAndSarcasm : public MiniGame {
 public:
  // The filler; every other text is satire. Its English is the catalog's id, shown translated.
  // TRANSLATORS: the plain talk between the jokes of the Satire round, the sound of someone going on
  // (the round's cue says "bla bla = talk"); one line of about 20 characters.
  static constexpr const char* kFiller = N_("bla bla bla bla bla");
  // Where pieces leave the screen: world x below -kEdge on a line moving left (even index), above
  // kEdge on one moving right (odd index).
  static constexpr float kEdge = 4.3f;
  // Animation parameters of the character.
  static constexpr const char* kShake = "shake";
  static constexpr const char* kLaugh = "laugh";
  // Loss reasons, keys of the teaching file.
  static constexpr const char* kMissedJoke = "missedJoke";
  static constexpr const char* kTappedPlainTalk = "tappedPlainTalk";

  // Scene data.
  std::vector<std::string> words;
  std::vector<eng::Ref<eng::Object>> lines;
  eng::Template wordPrefab;

  int wordsPerLine = 11;
  // Design pixels per frame: the canvas's own units, so a line crosses the screen in about five
  // seconds at 60 frames a second.
  float scrollSpeed = 6;
  // The bold pieces not yet tapped, in creation order.
  std::vector<eng::Ref<eng::Text>> satires;
  bool allowScroll = false;
  bool gameOver = false;

  void Init() override;
  void UpdateGame() override;
  void Win() override;
  void Fail() override;
  // "joke": the one that slipped past, or else one still to tap.
  Teaching::Fields AnswerFields() const override;

  // The player tapped the piece whose label is target.
  void ClickTarget(eng::Text& target);

  static bool IsFiller(const eng::Text& label);
  // The piece's centre in world units, through the main camera (0 without one).
  float WorldX(const eng::Object& piece) const;

 private:
  // Keys: left and right step a selection through the pieces of talk on the screen, Space or Enter
  // taps it; the switch scans them.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  std::string missedJoke_;
  eng::Routine StartFix();
  void PlaceLines();

  void FillLine(eng::Object& line);
  void ScrollLines();
  void CheckEdges();
  bool StillToTap(const eng::Text* label) const;
  // Fail with the reason of what happened; Fail itself names none, so a time-up keeps its own.
  void Lose(const char* reason);
  void TriggerPlayer(const char* name);
  void PlayTapSound();

  std::vector<eng::RoutineHandle> startFixes_;
};
