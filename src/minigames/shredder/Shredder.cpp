/*
 * Runs a round of sorting a pile of dated papers: those that bear the current year are to be kept,
 * older ones shredded. Init settles the year, lays the pile and starts the calendar and the
 * opening wait. A tap or the choice cursor then sets selectedPage, and a swipe spends that
 * selection in Shred or Approve, which retire the paper, count it, judge it and start EndingDelay
 * on a mistake or on the last paper. allowInput gates both picking and swiping; it is false during
 * the opening wait and again once an ending has started.
 */
#include "minigames/shredder/Shredder.h"

#include "minigames/shredder/Newspaper.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

#include "names/GameNames.h"
#include "minigames/common/ScreenBox.h"
#include "platform/core/Log.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Collider.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Physics.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/AudioPlayer.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

constexpr double kStartDelaySeconds = 3.3;
constexpr double kYearStepSeconds = 0.05;
constexpr double kLampSeconds = 1;
constexpr double kTickSeconds = 0.5;  // the paper's flight
constexpr float kShredderSoundDelay = 0.16f;
constexpr float kPaperSwipeSoundDelay = 0.2f;
// A click picks at most this far along the view; a touch has no limit.
constexpr float kPointerPickDistance = 100;

Newspaper* Parts(const eng::Object* paper) { return paper ? paper->GetComponent<Newspaper>() : nullptr; }

// A handled paper can no longer be picked.
void RemoveCollider(eng::World& world, const eng::Object* paper) {
  // TopPaper takes a missing collider to mean handled, so this also moves the keyboard and switch
  // choices on to the next paper.
  if (Newspaper* parts = Parts(paper); parts && parts->collider) world.Destroy(parts->collider.get());
}

}  // namespace

// ---- difficulty and skin ------------------------------------------------------------------------

namespace {

// Each level: less time, more papers.
struct Level {
  float timeLimit;
  int pageCount;
};
// From the first row to the last, the time per paper falls from 13 / 5 = 2.6 to 6 / 10 = 0.6.
constexpr std::array<Level, 4> kLevels{{{13, 5}, {11, 7}, {9, 8}, {6, 10}}};

}  // namespace

void Shredder::SetDifficulty() {
  ApplyLevel(kLevels, [this](const Level& level) {
    timeLimit = level.timeLimit;
    // Both the number of papers Init lays and the number of swipes that wins, so it must be set
    // before Init and stay unchanged afterwards.
    pageCount = level.pageCount;
  });
}

// The hand on the pile is the character's right hand, whatever the field is called.
void Shredder::SetSkin() { DressInEquippedSkin(world(), {.rightHand = leftHand}, "the hand keeps skin 0"); }

// ---- set-up ---------------------------------------------------------------------------------------

void Shredder::Init() {
  player = world().Find(names::kPlayerPath);
  if (!player) eng::Log::Error("Shredder has no /Player to hold the pile; the papers lie on the scene");

  // Range leaves out its upper bound for whole numbers, so the year drops by 1 to 199. This comes
  // before the calendar starts and the papers are dated, since both read currentYear.
  currentYear -= world().random().Range(1, 200);
  StartRoutine(AnimateYear());
  StartRoutine(StartDelay());

  if (!newspaperPrefab) {
    eng::Log::Error("Shredder has no newspaper template; the pile stays empty");
    return;
  }
  for (int i = 0; i < pageCount; ++i) {
    eng::Object& paper = world().Instantiate(newspaperPrefab, player.get());
    // Each later paper lies nearer the camera: the last one made is the top of the pile.
    paper.localPosition = {0, 0, -0.1f - static_cast<float>(i) / 10};
    // Kept in laying order, which TopPaper relies on when it searches from the back.
    pile.emplace_back(&paper);

    int year = currentYear;
    // About 55 papers in 100 get an older year, 1 to 197 back. The step is at least 1, so an aged
    // paper never matches the current year. Each paper is drawn on its own, so a pile may be all
    // old or all current.
    if (world().random().Range(0.0f, 1.0f) > 0.45f) year -= world().random().Range(1, 198);
    // The label is the only record of a paper's year; SelectedIsCurrent reads it back from here.
    if (eng::Text* label = YearLabel(paper)) label->text = std::to_string(year);
  }
}

eng::Routine Shredder::AnimateYear() {
  for (int i = 1; i <= 9; ++i) {
    // Whole-number division makes the figures climb ever faster: for 1800 the first is 1800 / 9 +
    // 1010 = 1210 and the ninth 1800 / 1 + 1010 = 2810. None of them is meant to be the answer;
    // the line after the loop puts up the real year.
    if (eng::Text* label = calendarCurrentYearText.get()) label->text = std::to_string(currentYear / (10 - i) + 1010);
    co_await eng::WaitSeconds(kYearStepSeconds);
  }
  if (eng::Text* label = calendarCurrentYearText.get()) label->text = std::to_string(currentYear);
}

eng::Routine Shredder::StartDelay() {
  allowInput = false;
  co_await eng::WaitSeconds(kStartDelaySeconds);
  allowInput = true;
  // The step is counted as input opens, whatever the round's result.
  if (GooglePlayServices* play = PlayServices("the time traveler step is not reported")) {
    play->IncrementAchiement(std::string(GPGSIds::achievement_time_traveler), 1);
  }
}

// ---- per frame ------------------------------------------------------------------------------------

void Shredder::UpdateGame() {
  if (reported()) return;
  const eng::Input& input = world().input();
  // The arrow keys come before the pause test.
  if (input.GetKeyUp("left")) SwipeLeft();
  if (input.GetKeyUp("right")) SwipeRight();

  // Holds back picking and the choice cursor only; the swipes above test allowInput themselves.
  if (!allowInput) return;
  for (const Tap& tap : TapsThisFrame(eng::TouchPhase::Began, PointerPress::Counts)) {
    PickPaperAt(tap.screen, tap.byPointer ? kPointerPickDistance : std::numeric_limits<float>::infinity());
  }
  if (AcceptsInput()) PlayByKeys();
}

// The top of the pile is the last paper laid that has not been handled.
eng::Object* Shredder::TopPaper() const {
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    const eng::Object* paper = it->get();
    const Newspaper* parts = paper ? paper->GetComponent<Newspaper>() : nullptr;
    if (parts && parts->collider && parts->sheet) return parts->sheet.get();
  }
  return nullptr;
}

void Shredder::PlayByKeys() {
  std::vector<eng::Choice> choices;
  eng::Object* sheet = TopPaper();
  const std::optional<eng::Rect> box = sheet ? ScreenBoxOf(*sheet) : std::nullopt;
  if (box && eng::FocusNavigator::For(world()).switchScan()) {
    // The shredder stands left of the pile, the kept papers go right.
    const eng::Ref<eng::Object> paper = sheet->parent();
    // For a sheet 200 wide the shift is 150: each zone overlaps the sheet by 50 at its side, and a
    // gap of 100 stays between the two.
    const float shift = box->width * 0.75f;
    choices.push_back({&kShred, {box->x - shift, box->y, box->width, box->height}, [this, paper] {
                         // The selection comes first, because a swipe without one does nothing.
                         // One press of the switch thus both picks and swipes.
                         selectedPage = paper;
                         SwipeLeft();
                       }});
    choices.push_back({&kSave, {box->x + shift, box->y, box->width, box->height}, [this, paper] {
                         selectedPage = paper;
                         SwipeRight();
                       }});
  } else if (box) {
    // Without the switch this only picks the top paper; an arrow key must follow to swipe it.
    choices.push_back({sheet, *box, [this, paper = eng::Ref<eng::Object>(sheet->parent())] { selectedPage = paper; }});
  }
  keys_.Update(world(), std::move(choices), eng::CursorSteps::Tab);
}

// A touch or click that hits nothing keeps the paper picked before.
void Shredder::PickPaperAt(eng::Vec2 screen, float maxDistance) {
  eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(world(), camera->ScreenPointToRay(screen), hit, maxDistance) && hit.object) {
    // The ray hits the sheet, while selectedPage holds the paper's root, where the Newspaper
    // component sits.
    selectedPage = hit.object->parent();
  }
}

// ---- operations -----------------------------------------------------------------------------------

void Shredder::SwipeLeft() {
  if (!allowInput || reported()) return;
  eng::Log::Info("swipe left");
  if (!selectedPage) return;
  Shred();
  // Cleared only after Shred, which reads the selection throughout. Clearing it keeps a second
  // swipe from counting the same paper again.
  selectedPage.reset();
}

void Shredder::SwipeRight() {
  if (!allowInput || reported() || !selectedPage) return;
  Approve();
  selectedPage.reset();
}

void Shredder::Shred() {
  PlaySound(&AudioPlayer::shredder, kShredderSoundDelay);
  RemoveCollider(world(), selectedPage.get());
  Trigger(selectedPage.get(), kShred);
  PlayParticles();
  ++swipes;
  NoteSwipedYear();

  const bool right = !SelectedIsCurrent();
  ShowMark(selectedPage.get(), right);
  if (!right) {
    StartRoutine(ShredderLight(false));
    StartRoutine(EndingDelay(false, kShreddedNew));
    TriggerPlayer(kPlayerShredLose);
  } else {
    StartRoutine(ShredderLight(true));
    // A mistake starts an ending that shuts input, so reaching pageCount on a right swipe means
    // the whole pile was sorted correctly. With 5 papers the fifth swipe makes swipes 5 and wins.
    if (swipes >= pageCount) StartRoutine(EndingDelay(true));
    TriggerPlayer(kShred);
  }
}

void Shredder::Approve() {
  PlaySound(&AudioPlayer::paperSwipe, kPaperSwipeSoundDelay);
  RemoveCollider(world(), selectedPage.get());
  Trigger(selectedPage.get(), kSave);
  ++swipes;
  NoteSwipedYear();

  const bool right = SelectedIsCurrent();
  ShowMark(selectedPage.get(), right);
  if (right) {
    if (swipes >= pageCount) StartRoutine(EndingDelay(true));
    TriggerPlayer(kSave);
  } else {
    StartRoutine(EndingDelay(false, kKeptOld));
    TriggerPlayer(kPlayerSaveLose);
    // A paper's root never has a collider, so every paper of the pile, handled or not, is knocked.
    for (const auto& paper : pile) {
      if (paper && !paper->GetComponent<eng::Collider>()) Trigger(paper.get(), kLoseSave);
    }
  }
}

void Shredder::PlayParticles() {
  for (const auto& system : shreds) {
    if (system) system->Restart();
  }
}

bool Shredder::SelectedIsCurrent() const {
  const eng::Text* label = selectedPage ? YearLabel(*selectedPage) : nullptr;
  // No label, or a year that cannot be read, counts as not current: shredding such a paper is
  // right and keeping it loses.
  if (!label) return false;
  int year = 0;
  const std::string& text = label->text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  // The whole text must be a number: "1850x" parses as 1850 but stops before the end, so it is
  // refused.
  if (error != std::errc() || end != text.data() + text.size()) {
    eng::Log::Error("Unreadable year on a newspaper: \"" + text + "\"");
    return false;
  }
  return year == currentYear;
}

Teaching::Fields Shredder::AnswerFields() const {
  return {{"current", std::to_string(currentYear)}, {"year", swipedYear}};
}

void Shredder::NoteSwipedYear() {
  // Copied as text because the selection is cleared right after the swipe, while the result is
  // reported over a second later.
  if (const eng::Text* label = selectedPage ? YearLabel(*selectedPage) : nullptr) swipedYear = label->text;
}

eng::Text* Shredder::YearLabel(const eng::Object& paper) {
  const Newspaper* parts = Parts(&paper);
  return parts ? parts->yearLabel.get() : nullptr;
}

void Shredder::ShowMark(const eng::Object* paper, bool right) {
  Newspaper* parts = Parts(paper);
  eng::Object* mark = parts ? (right ? parts->rightMark : parts->wrongMark).get() : nullptr;
  if (!mark) return;
  mark->SetActive(true);
  // A tick goes with its paper; a cross stays where the round was lost.
  if (right) {
    // Held as a Ref and tested when the call comes, since the mark may be gone by then.
    Invoke([ref = eng::Ref<eng::Object>(mark)] {
      if (ref) ref->SetActive(false);
    }, kTickSeconds);
  }
}

void Shredder::Trigger(const eng::Object* paper, const char* name) {
  if (Newspaper* parts = Parts(paper); parts && parts->animator) parts->animator->SetTrigger(name);
}

void Shredder::TriggerPlayer(const char* name) {
  if (eng::Animator* animator = player ? player->GetComponent<eng::Animator>() : nullptr) animator->SetTrigger(name);
}

// ---- lamps and the result -------------------------------------------------------------------------

eng::Routine Shredder::ShredderLight(bool green) {
  if (eng::Object* lamp = (green ? greenLight : redLight).get()) lamp->SetActive(true);
  co_await eng::WaitSeconds(kLampSeconds);
  // Both lamps go out, whichever one was lit.
  if (eng::Object* lamp = greenLight.get()) lamp->SetActive(false);
  if (eng::Object* lamp = redLight.get()) lamp->SetActive(false);
}

eng::Routine Shredder::EndingDelay(bool win, const char* reason) {
  // Shut before the first wait, so no further swipe can change the outcome while the animations
  // play.
  allowInput = false;
  co_await eng::WaitSeconds(1);
  // A win is reported after 1.1 seconds in all, a loss after 1.8. The reason is used for a loss
  // only.
  co_await eng::WaitSeconds(win ? 0.1 : 0.8);
  if (win) {
    ReportWin();
  } else {
    ReportFail(reason);
  }
}
