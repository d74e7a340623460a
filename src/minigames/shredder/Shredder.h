#pragma once
// Shredder: a calendar shows this year and a pile of newspapers lies on the desk, each printed with a
// year. The player picks the top paper and swipes it left to shred it or right to save it: this
// year's papers are saved, older ones shredded. Sorting the whole pile wins; the first wrong swipe
// loses 1.8 s later; running out of time loses.
//
// What the scene provides: the newspaper template (a root without collider; its first child carries
// the collider that picking hits and an animator with the triggers "shred", "save" and "lose_save";
// the first child of that child's first child carries the year label) and the character at /Player
// with an animator for "shred", "shredLose", "save" and "save_lose". Swipes come from the swipe
// detector on the same object; the arrow keys "left" and "right" swipe too.
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "run/MiniGame.h"

class AudioPlayer;

namespace eng {
class Canvas;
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
  eng::Ref<eng::Canvas> canvas;

  // Play state.
  int swipes = 0;
  eng::Ref<eng::Object> player;
  int pageCount = 7;
  int currentYear = 2060;
  bool allowInput = true;
  eng::Ref<eng::Object> selectedPage;
  std::vector<eng::Ref<eng::Object>> pile;  // every paper created, in creation order
  eng::Ref<eng::SpriteRenderer> leftHand;

  void SetDifficulty() override;
  void SetSkin() override;
  void Init() override;
  void Update() override;
  void SwipeLeft() override;
  void SwipeRight() override;
  void Fail() override;
  void Win() override;

  // The year label of a paper of the pile, by the template's structure; nullptr when it has none.
  static eng::Text* YearLabel(const eng::Object& paper);

 private:
  void Shred();
  void Approve();
  void PlayParticles();
  // Whether the selected paper shows this year; an unreadable year counts as old.
  bool SelectedIsCurrent() const;
  void PickPaperAt(eng::Vec2 screen, float maxDistance);
  void PlayDelayed(eng::SoundId AudioPlayer::*clip, float delaySeconds);
  void Trigger(const eng::Object* paper, const char* name);
  void TriggerPlayer(const char* name);

  eng::Routine StartDelay();
  eng::Routine AnimateYear();
  eng::Routine EndingDelay(bool win);
  eng::Routine ShredderLight(bool green);
};
