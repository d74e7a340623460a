#pragma once
// Shredder: a calendar shows this year and a pile of newspapers lies on the desk, each printed with a
// year. The player picks the top paper and swipes it left to shred it or right to save it: this
// year's papers are saved, older ones shredded. Sorting the whole pile wins; the first wrong swipe
// loses 1.8 s later; running out of time loses.
//
// What the scene provides: the newspaper template (a root with a Newspaper component naming its
// sheet, collider, animator with the triggers "shred", "save" and "lose_save", and year label) and
// the character at /Player with an animator for "shred", "shredLose", "save" and "save_lose". Swipes
// come from the swipe detector on the same object; the arrow keys "left" and "right" swipe a paper
// that was tapped or clicked first.
#include <string>
#include <vector>

#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

class AudioPlayer;
class Newspaper;

namespace eng {
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace eng

class Shredder : public MiniGame {
 public:
  // Animation parameters.
  static constexpr const char* kShred = "shred";
  static constexpr const char* kSave = "save";
  static constexpr const char* kLoseSave = "lose_save";
  static constexpr const char* kPlayerShredLose = "shredLose";
  static constexpr const char* kPlayerSaveLose = "save_lose";

  // Scene data.
  std::vector<eng::Ref<eng::ParticleSystem>> shreds;
  eng::Ref<eng::Object> redLight;
  eng::Ref<eng::Object> greenLight;
  eng::Template newspaperPrefab;
  eng::Ref<eng::Text> calendarCurrentYearText;

  // Play state.
  int swipes = 0;
  eng::Ref<eng::Object> player;
  int pageCount = 7;
  int currentYear = 2060;
  bool allowInput = true;
  eng::Ref<eng::Object> selectedPage;
  // The year printed on the last paper swiped, for the answer of a loss.
  std::string swipedYear;
  std::vector<eng::Ref<eng::Object>> pile;  // every paper created, in creation order
  eng::Ref<eng::SpriteRenderer> leftHand;

  void SetDifficulty() override;
  void SetSkin() override;
  void Init() override;
  void UpdateGame() override;
  void SwipeLeft() override;
  void SwipeRight() override;

  // Loss reasons, keys of the teaching file.
  static constexpr const char* kShreddedNew = "shreddedNew";
  static constexpr const char* kKeptOld = "keptOld";

  // The year label of a paper of the pile; nullptr when it has none.
  static eng::Text* YearLabel(const eng::Object& paper);
  // This year ("current") and the year on the last paper swiped ("year").
  Teaching::Fields AnswerFields() const override;

 private:
  void Shred();
  void Approve();
  void PlayParticles();
  // Whether the selected paper shows this year; an unreadable year counts as old.
  bool SelectedIsCurrent() const;
  void NoteSwipedYear();
  void PickPaperAt(eng::Vec2 screen, float maxDistance);
  // Keys: Space or Enter picks the top paper, as a tap does, and left or right sends it; in switch play
  // the scan offers the two moves, shred and keep, on the top paper.
  void PlayByKeys();
  eng::Object* TopPaper() const;
  static void Trigger(const eng::Object* paper, const char* name);
  void ShowMark(const eng::Object* paper, bool right);
  void TriggerPlayer(const char* name);

  eng::Routine StartDelay();
  eng::Routine AnimateYear();
  eng::Routine EndingDelay(bool win, const char* reason = "");
  eng::Routine ShredderLight(bool green);
  eng::ChoiceCursor keys_;
};
