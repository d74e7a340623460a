#include "minigames/news_cast/NewsCast.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <array>
#include <cmath>
#include <string>

#include "minigames/news_cast/StudioFader.h"
#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSettings.h"

namespace {

constexpr float kScrollPerFrame = 0.002f;
constexpr double kBlinkSeconds = 0.3;
constexpr double kEndDelaySeconds = 2;
constexpr int kTargetStep = 50;  // a target of 1, 2 or 3 reads 50, 100 or 150
constexpr const char* kCountdownPrefix = "LIVE IN ";
constexpr const char* kLiveText = "LIVE";

StudioFader* Parts(const eng::Slider& slider) { return slider.object().GetComponent<StudioFader>(); }

void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

// ---- difficulty and skin ------------------------------------------------------------------------

namespace {

// Each level: the seconds until the programme goes live.
constexpr std::array<float, 4> kTimeLimits{8, 5, 4, 3};

}  // namespace

void NewsCast::SetDifficulty() {
  ApplyLevel(kTimeLimits, [this](float limit) { timeLimit = limit; });
}

// The skins' hands sit differently at the arm ends: the same offset as behind the doors.
void NewsCast::SetSkin() {
  DressInEquippedSkin(world(),
                      {.body = charBody, .leftHand = leftHand, .rightHand = rightHand, .doorsGameHandFix = true},
                      "the anchor wears skin 0");
}

// ---- set-up ---------------------------------------------------------------------------------------

void NewsCast::Init() {
  // The countdown on the sign reads the run's clock from the full limit.
  if (MiniGameHost* manager = gameManager.get()) manager->ResetTimeUsed();
  if (sliders.size() > static_cast<size_t>(kMaxSliders)) {
    eng::Log::Error("News cast has " + std::to_string(sliders.size()) + " sliders; only the first four are set");
  }
  std::string targets;
  for (size_t i = 0; i < sliders.size() && i < static_cast<size_t>(kMaxSliders); ++i) {
    eng::Slider* slider = sliders[i].get();
    if (!slider) continue;
    slider->interactable = true;
    slider->SetValue(static_cast<float>(world().random().Range(1, 4)));
    targetValues[i] = static_cast<float>(world().random().Range(1, 4));
    StudioFader* parts = Parts(*slider);
    if (eng::Text* label = parts ? parts->targetLabel.get() : nullptr) {
      label->text = std::to_string(static_cast<int>(targetValues[i]) * kTargetStep);
    } else {
      eng::Log::Error("A News cast slider has no target label: " + slider->object().Path());
    }
    targets += " " + std::to_string(static_cast<int>(targetValues[i]) * kTargetStep);
  }
  // For replays: with the same seed the same targets come again.
  eng::Log::Info("News cast targets:" + targets);
}

// ---- per frame ------------------------------------------------------------------------------------

void NewsCast::UpdateGame() {
  // The studio's scroll bar creeps on whatever happens, paused or after the result.
  if (eng::Scrollbar* bar = scrollbar.get()) bar->SetValue(bar->value + kScrollPerFrame);

  const MiniGameHost* manager = gameManager.get();
  if (!manager || manager->GamePaused() || !allowUserInput) return;
  // Once live the sign says so for good, though the run's clock goes on until the result.
  if (ended) return;
  if (AcceptsInput()) PlayByKeys();
  // Halves go to the even neighbour, so the last half second still reads 1.
  const long left = std::lrint(timeLimit - manager->TimeUsed());
  if (left >= 1) {
    if (eng::Text* label = liveLabel.get()) label->text = kCountdownPrefix + std::to_string(left);
  }
}

// ---- keys -----------------------------------------------------------------------------------------

void NewsCast::PlayByKeys() {
  const bool scanning = eng::FocusNavigator::For(world()).switchScan();
  eng::Button* sign = liveButton.get();
  const auto goLive = [sign = eng::Ref<eng::Button>(sign)] {
    if (eng::Button* b = sign.get(); b && b->interactable) b->Click();
  };
  std::vector<eng::Choice> choices;
  for (const auto& ref : sliders) {
    eng::Slider* slider = ref.get();
    const auto* box = slider ? slider->object().GetComponent<eng::RectTransform>() : nullptr;
    if (!box || !slider->interactable || !slider->object().activeInHierarchy()) continue;
    const eng::Rect rect = box->ScreenRect();
    const auto move = [s = eng::Ref<eng::Slider>(slider)](float by) {
      if (eng::Slider* target = s.get()) target->SetValue(target->value() + by);
    };
    if (!scanning) {
      choices.push_back({slider, rect, goLive});
      continue;
    }
    // Each half of the slider moves it that way; the ids are two distinct addresses inside it.
    const auto* id = reinterpret_cast<const char*>(slider);
    choices.push_back({id, {rect.x, rect.y, rect.width / 2, rect.height}, [move] { move(-1); }});
    choices.push_back({id + 1, {rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height}, [move] { move(1); }});
  }
  const auto* signBox = sign ? sign->object().GetComponent<eng::RectTransform>() : nullptr;
  if (scanning && signBox && sign->interactable) choices.push_back({sign, signBox->ScreenRect(), goLive});
  keys_.Update(world(), std::move(choices), eng::CursorSteps::TabOrSpace);
  if (scanning) return;
  const eng::Input& input = world().input();
  const eng::Choice* at = keys_.current();
  auto* slider = at ? static_cast<eng::Slider*>(const_cast<void*>(at->id)) : nullptr;
  if (!slider || !eng::FocusNavigator::For(world()).keysInUse()) return;
  if (input.GetKeyDown("left")) slider->SetValue(slider->value() - 1);
  if (input.GetKeyDown("right")) slider->SetValue(slider->value() + 1);
}

// ---- operations -----------------------------------------------------------------------------------

void NewsCast::LimitSliderValue() {
  for (const auto& ref : sliders) {
    if (eng::Slider* slider = ref.get(); slider && slider->value() == 0) slider->SetValue(1);
  }
}

void NewsCast::CheckAnswer() {
  // The sign is pressed once; a later time-up finds the broadcast live already.
  if (ended) return;
  ended = true;
  Golive();
  for (const auto& slider : sliders) {
    if (slider) slider->interactable = false;
  }
  ShowMarks();

  for (size_t i = 0; i < sliders.size() && i < static_cast<size_t>(kMaxSliders); ++i) {
    const eng::Slider* slider = sliders[i].get();
    if (slider && slider->value() != targetValues[i]) {
      failReason_ = kOffMark;
      StartRoutine(End(false));
      return;
    }
  }
  StartRoutine(End(true));
  eng::Object* player = world().Find(names::kPlayerPath);
  if (eng::Animator* animator = player ? player->GetComponent<eng::Animator>() : nullptr) {
    animator->SetTrigger(kThrow);
  } else {
    eng::Log::Info("No /Player animator: the anchor does not throw");
  }
}

void NewsCast::Golive() {
  eng::Button* button = liveButton.get();
  if (!button) {
    eng::Log::Error("News cast has no live button to light");
    return;
  }
  button->interactable = false;
  if (eng::Text* label = liveLabel.get()) label->text = kLiveText;
  Show(pressHint, false);
  Live();
  InvokeRepeating([this] { Live(); }, kBlinkSeconds, kBlinkSeconds);
}

// The sign blinks while live; with calm motion it stays lit.
void NewsCast::Live() {
  eng::Button* button = liveButton.get();
  if (!button) return;
  const bool calm = player_settings::CalmMotion(world().prefs());
  button->object().SetActive(calm || !button->object().activeSelf());
}

void NewsCast::ShowMarks() {
  for (size_t i = 0; i < sliders.size() && i < static_cast<size_t>(kMaxSliders); ++i) {
    const eng::Slider* slider = sliders[i].get();
    StudioFader* parts = slider ? Parts(*slider) : nullptr;
    if (!parts) continue;
    const bool onTarget = slider->value() == targetValues[i];
    Show(parts->rightMark, onTarget);
    Show(parts->wrongMark, !onTarget);
  }
}

// ---- the result -----------------------------------------------------------------------------------

eng::Routine NewsCast::End(bool win) {
  co_await eng::WaitSeconds(kEndDelaySeconds);
  if (win) {
    Win();
  } else {
    Fail();
  }
}

// Running out of time is no failure by itself: the sliders as they stand decide.
void NewsCast::TimeUp() {
  if (!ended) CheckAnswer();
}

void NewsCast::Win() {
  HidePlayer();
  ReportWin();
}

void NewsCast::Fail() {
  HidePlayer();
  ReportFail(failReason_);
}

Teaching::Fields NewsCast::AnswerFields() const {
  for (size_t i = 0; i < sliders.size() && i < static_cast<size_t>(kMaxSliders); ++i) {
    const eng::Slider* slider = sliders[i].get();
    if (!slider || slider->value() == targetValues[i]) continue;
    return {{"slider", std::to_string(i + 1)},
            {"value", std::to_string(static_cast<int>(slider->value()) * kTargetStep)},
            {"mark", std::to_string(static_cast<int>(targetValues[i]) * kTargetStep)}};
  }
  return {};
}

void NewsCast::HidePlayer() {
  if (eng::Object* player = world().Find(names::kPlayerPath)) player->SetActive(false);
}
