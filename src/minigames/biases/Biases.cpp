/*
 * Runs one question from draw to result. Init picks the question and fills the buttons, and both
 * pointer presses and the keys polled in UpdateGame end in ClickButton. That method accepts a
 * single answer, colours it and starts End, which waits and then calls Win or Fail. The loss
 * reason travels from ClickButton to Fail in wrongTopic_.
 */
#include "minigames/biases/Biases.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// ---- difficulty and skin ------------------------------------------------------------------------

namespace {

// Each level: the seconds to answer.
constexpr std::array<float, 4> kTimeLimits{9, 8, 5, 4};

}  // namespace

// timeLimit is set only through the lambda; if ApplyLevel does not call it, the default given by
// the scene builder stays.
void Biases::SetDifficulty() {
  ApplyLevel(kTimeLimits, [this](float limit) { timeLimit = limit; });
}

void Biases::SetSkin() {
  DressInEquippedSkin(world(), {.body = body, .leftHand = leftHand, .rightHand = rightHand},
                      "the character keeps skin 0");
}

// ---- set-up ---------------------------------------------------------------------------------------

void Biases::Init() {
  // Without this an empty list would give Draw the empty range [0, 0) and the lookup below no
  // valid index.
  if (qa.empty()) qa = BiasesQuestion::BuiltIn();
  // Kept as an index into qa, which currentQuestion reads again later, so qa must not shrink or be
  // reordered during the round.
  current_ = Draw(0, static_cast<int>(qa.size()));
  const BiasesQuestion& question = qa[static_cast<size_t>(current_)];

  // Stored without the blank, because ClickButton later appends the right answer in the blank's
  // place.
  currentSetence = question.sentence;
  if (eng::Text* label = setenceText.get()) label->text = currentSetence + kBlank;
  rightAnswer = question.right();
  answers.assign(question.answers.begin(), question.answers.end());

  // The wrong answers always follow the right one cyclically, in their table order.
  const int r = Draw(0, kRotations);
  // The remainder brings r into the range of the four answers. With r = 5 the shift is 5 % 4 = 1:
  // the right answer moves from the first button to the last, and the first wrong one takes the
  // first button.
  std::rotate(answers.begin(), answers.begin() + r % static_cast<int>(answers.size()), answers.end());

  for (size_t i = 0; i < answerBtns.size() && i < answers.size(); ++i) {
    if (eng::Text* label = AnswerLabel(i)) label->text = answers[i];
  }
}

int Biases::Draw(int a, int b) { return drawRange ? drawRange(a, b) : world().random().Range(a, b); }

// ---- per frame ------------------------------------------------------------------------------------

void Biases::UpdateGame() {
  // Made after the scene's canvas, so at the same order the hands still draw above the buttons.
  if (eng::Canvas* hands = handsCanvas.get(); hands && canvas) hands->sortingOrder = canvas->sortingOrder;
  if (allowInput && AcceptsInput()) PlayByKeys();
}

// Rebuilds the choices on each call, leaving out missing or disabled buttons. Each choice captures
// its original index, so a skipped button does not shift the ids of those after it.
void Biases::PlayByKeys() {
  std::vector<eng::Choice> choices;
  for (size_t i = 0; i < answerBtns.size(); ++i) {
    const eng::Button* button = answerBtns[i].get();
    const auto* box = button ? button->object().GetComponent<eng::RectTransform>() : nullptr;
    if (!box || !button->interactable) continue;
    choices.push_back({button, box->ScreenRect(), [this, id = static_cast<int>(i)] { ClickButton(id); }});
  }
  keys_.Update(world(), std::move(choices));
}

// ---- the answer -----------------------------------------------------------------------------------

void Biases::ClickButton(int id) {
  // Stops a second press during the result delay, whether it comes from a button or a key.
  if (!allowInput || !AcceptsInput()) return;
  // Checked before allowInput is cleared, so a bad id is logged and the round can still be
  // answered.
  if (id < 0 || static_cast<size_t>(id) >= answerBtns.size() || !answerBtns[static_cast<size_t>(id)]) {
    eng::Log::Error("Biases has no answer button " + std::to_string(id));
    return;
  }
  allowInput = false;
  // The answer is given: the clock must not turn it into a loss during the result's delay.
  if (MiniGameHost* manager = gameManager.get()) {
    manager->StopTimeTick();
    manager->ButtonClickSound();
  }
  // The animator's values start at 1: the third button, id 2, sets 3, which plays the clip the
  // scene registered for that tile.
  if (eng::Object* player = world().Find(names::kPlayerPath)) {
    if (auto* animator = player->GetComponent<eng::Animator>()) animator->SetInteger(kClick, id + 1);
  }
  for (const auto& button : answerBtns) {
    if (button) button->interactable = false;
  }

  eng::Button& pressed = *answerBtns[static_cast<size_t>(id)];
  eng::Image* image = pressed.targetGraphic();
  eng::Text* label = AnswerLabel(static_cast<size_t>(id));
  // Compares texts, not positions, since Init rotated the answers. Two equal answers would both
  // count as right, and a button without a label counts as wrong.
  const bool right = label && label->text == rightAnswer;
  if (label) label->color = kAnsweredLabelColor;
  if (right) {
    if (image) image->sprite = greenBtn;
    if (eng::Text* sentence = setenceText.get()) {
      sentence->text = currentSetence + " <color=green>" + rightAnswer + "</color>";
    }
  } else {
    if (image) image->sprite = redBtn;
    // Remembered now because Fail runs only after the delay and takes no argument.
    if (const BiasesQuestion* question = currentQuestion()) wrongTopic_ = question->topic;
  }
  StartRoutine(End(right));
}

// Relies on the answer text being the button's first child; the tile builder adds the letter
// second for that reason. Returns null if the button, the child or its text is missing.
eng::Text* Biases::AnswerLabel(size_t button) const {
  const eng::Button* b = button < answerBtns.size() ? answerBtns[button].get() : nullptr;
  eng::Object* first = b && b->object().childCount() > 0 ? b->object().GetChild(0) : nullptr;
  return first ? first->GetComponent<eng::Text>() : nullptr;
}

// ---- the result -----------------------------------------------------------------------------------

eng::Routine Biases::End(bool win) {
  // The pause is checked only after the full delay, so a pause that begins and ends within it adds
  // no time.
  co_await eng::WaitSeconds(kResultDelaySeconds);
  // A pause holds the result; without one it comes exactly on time.
  if (RunPaused()) co_await WhilePaused();
  if (win) {
    Win();
  } else {
    Fail();
  }
}

void Biases::Win() {
  HidePlayer();
  ReportWin();
}

// A time-up before any press names no reason here, so the clock's own stays.
void Biases::Fail() {
  HidePlayer();
  ReportFail(wrongTopic_);
}

Teaching::Fields Biases::AnswerFields() const { return {{"sentence", currentSetence}, {"right", rightAnswer}}; }

// The hands go too: their canvas is a child of the player object.
void Biases::HidePlayer() {
  if (eng::Object* player = world().Find(names::kPlayerPath)) player->SetActive(false);
}
