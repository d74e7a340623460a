#include "minigames/compare_urls/CompareURLs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Collider2D.h"
#include "platform/gfx/Physics2D.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "names/GameNames.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

constexpr double kWalkThroughSeconds = 3;
constexpr float kDoorSoundDelay = 0.3f;
// Red (232, 22, 53), fully opaque.
constexpr eng::Color kAlarmRed{232.0f / 255, 22.0f / 255, 53.0f / 255, 1};
// Goldfinger asks for a choice within the first second of clock time. The clock adds 0.01 as a float,
// which after 100 steps reads 0.99999934, so whole clock steps are counted instead.
constexpr long kGoldfingerClockSteps = 100;
constexpr float kClockStepsPerSecond = 100;
// The scheme and prefix are the same on both plates; they are drawn quieter than the name.
constexpr const char* kPrefixColour = "#5F4113";

eng::Text* LabelOf(const eng::Ref<eng::Button>& button) {
  eng::Object* plate = button ? &button->object() : nullptr;
  eng::Object* first = plate && plate->childCount() > 0 ? plate->GetChild(0) : nullptr;
  return first ? first->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

// ---- difficulty and skin ------------------------------------------------------------------------

namespace {

// Each level: the seconds to choose a door.
constexpr std::array<float, 4> kTimeLimits{7, 4, 3, 2};

}  // namespace

void CompareURLs::SetDifficulty() {
  ApplyLevel(kTimeLimits, [this](float limit) { timeLimit = limit; });
}

// The door game holds the hands at the skin's own height.
void CompareURLs::SetSkin() {
  DressInEquippedSkin(world(), {.body = body, .leftHand = leftHand, .rightHand = rightHand, .doorsGameHandFix = true},
                      "the character keeps skin 0");
}

// ---- set-up ---------------------------------------------------------------------------------------

void CompareURLs::Init() {
  if (links.empty()) {
    eng::Log::Error("Compare URLs has no addresses to show; the plates stay blank");
    return;
  }
  eng::Random& random = world().random();
  const auto& row = links[static_cast<size_t>(random.Range(0, static_cast<int>(links.size())))];
  rightAnswer = row[0];
  const std::string& lookAlike = row[static_cast<size_t>(random.Range(1, static_cast<int>(compare_urls::kColumns)))];
  if (random.Range(0, 2) == 1) {
    SetPlate(0, rightAnswer);
    SetPlate(1, lookAlike);
  } else {
    SetPlate(0, lookAlike);
    SetPlate(1, rightAnswer);
  }
}

void CompareURLs::SetPlate(int button, const std::string& address) {
  if (eng::Text* label = LabelOf(buttons[static_cast<size_t>(button)])) {
    label->text = PlateText(address);
  } else {
    eng::Log::Error("Compare URLs: plate " + std::to_string(button) + " has no label for " + address);
  }
}

std::string CompareURLs::PlateText(const std::string& address) {
  const std::string_view prefix = compare_urls::kAddressPrefix;
  if (!address.starts_with(prefix)) return address;
  return "<color=" + std::string(kPrefixColour) + ">" + std::string(prefix) + "</color>" + address.substr(prefix.size());
}

std::string CompareURLs::PlateAddress(int button) const {
  if (button < 0 || button >= static_cast<int>(buttons.size())) return {};
  const eng::Text* label = LabelOf(buttons[static_cast<size_t>(button)]);
  return label ? label->PlainText() : std::string();
}

// ---- per frame ------------------------------------------------------------------------------------

// A touch picks when it ends, the pointer when it goes down; whichever comes first chooses. The
// touch's end is what picks for a finger (or a mouse drag) that went down beside the doors, or
// before the round took input, and lifts over a door.
void CompareURLs::UpdateGame() {
  for (const Tap& tap : TapsThisFrame(eng::TouchPhase::Ended, PointerPress::Counts)) PickDoorAt(tap.screen);
  if (AcceptsInput() && !playerInput) PlayByKeys();
}

// The plates hang on the doors, so the ring round a plate points at its door.
void CompareURLs::PlayByKeys() {
  std::vector<eng::Choice> choices;
  for (int door = 0; door < static_cast<int>(buttons.size()); ++door) {
    const eng::Button* plate = buttons[static_cast<size_t>(door)].get();
    const auto* box = plate ? plate->object().GetComponent<eng::RectTransform>() : nullptr;
    if (box) choices.push_back({plate, box->ScreenRect(), [this, door] { ClickRoom(door); }});
  }
  keys_.Update(world(), std::move(choices));
}

void CompareURLs::PickDoorAt(eng::Vec2 screen) {
  const eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  const eng::Vec2 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world(), point);
  if (!hit) return;
  const std::string& name = hit->object().name();
  if (name == kDoorRight) {
    ClickRoom(1);
  } else if (name == kDoorLeft) {
    ClickRoom(0);
  }
}

// ---- the choice -----------------------------------------------------------------------------------

void CompareURLs::ClickRoom(int button) {
  // Only the first choice counts; after a result (a time-up, a shortcut) a late one must not walk,
  // nor count a locksmith step.
  if (playerInput || reported()) return;
  if (button != 0 && button != 1) {
    eng::Log::Error("Compare URLs has no door " + std::to_string(button));
    return;
  }
  playerInput = true;
  if (MiniGameHost* manager = gameManager.get()) manager->StopTimeTick();
  if (eng::Animator* character = animator.get()) character->SetTrigger(button != 0 ? kRight : kLeft);

  if (PlateAddress(button) != rightAnswer) {
    choseLookAlike_ = true;
    if (eng::Animator* enemy = enemyAnimator.get()) enemy->SetTrigger(kActive);
    if (eng::SpriteRenderer* room = room1.get()) room->color = kAlarmRed;
    if (eng::SpriteRenderer* room = room2.get()) room->color = kAlarmRed;
  } else if (eng::Animator* character = animator.get()) {
    character->SetTrigger(kGenuine);
  }
  StartRoutine(WaitAnimation(button));
  PlaySound(&AudioPlayer::doorOpen, kDoorSoundDelay);
}

eng::Routine CompareURLs::WaitAnimation(int button) {
  co_await eng::WaitSeconds(kWalkThroughSeconds);
  // A result due while the run is paused waits for the pause screen to close. Tested first, because
  // a wait on a condition costs a frame even when it already holds.
  if (RunPaused()) co_await WhilePaused();
  if (reported()) co_return;
  if (PlateAddress(button) == rightAnswer) {
    Win();
  } else {
    Fail();
  }
}

// ---- the result -----------------------------------------------------------------------------------

void CompareURLs::Win() {
  // The locksmith's count goes with the win it counts: one change.
  world().prefs().Transaction([&] {
    // The shortcut key can call this again after the result; only the counted result earns anything.
    if (!reported()) {
      AchievementLocksmith();
      const MiniGameHost* manager = gameManager.get();
      if (manager && std::lround(manager->TimeUsed() * kClockStepsPerSecond) < kGoldfingerClockSteps) {
        if (GooglePlayServices* play = PlayServices("goldfinger is not unlocked")) {
          play->UnlockAchievement(std::string(GPGSIds::achievement_goldfinger));
        }
      }
    }
    HidePlayer();
    ReportWin();
  });
}

void CompareURLs::Fail() {
  HidePlayer();
  // A time-up or the shortcut names no look-alike; the base keeps the time-up's own reason.
  ReportFail(choseLookAlike_ ? kLookAlike : "");
}

Teaching::Fields CompareURLs::AnswerFields() const {
  Teaching::Fields fields{{"genuine", rightAnswer}};
  for (int button = 0; button < static_cast<int>(buttons.size()); ++button) {
    const std::string address = PlateAddress(button);
    if (address != rightAnswer) fields["lookAlike"] = address;
  }
  return fields;
}

void CompareURLs::AchievementLocksmith() {
  eng::PrefStore& prefs = world().prefs();
  prefs.SetInt(keys::AchievementLocksmith, prefs.GetInt(keys::AchievementLocksmith, 0) + 1);
  if (GooglePlayServices* play = PlayServices("the locksmith step is not reported")) {
    play->IncrementAchiement(std::string(GPGSIds::achievement_the_locksmith), 1);
  }
}

void CompareURLs::HidePlayer() {
  if (eng::Object* player = world().Find(names::kPlayerPath)) player->SetActive(false);
}
