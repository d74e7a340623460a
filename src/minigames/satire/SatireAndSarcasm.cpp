#include "minigames/satire/SatireAndSarcasm.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "minigames/satire/TalkPiece.h"
#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr eng::Color kRight{0, 1, 0, 1};
constexpr eng::Color kWrong{1, 0, 0, 1};
constexpr double kLayoutSettleSeconds = 0.1;
constexpr double kStartMoveSeconds = 1;
constexpr float kSettledSpacing = 3.3f;
// Beyond half its width, so the line's near end starts this far past the screen's centre.
constexpr float kStartOffset = 120;

TalkPiece* PartsOf(const eng::Object* piece) { return piece ? piece->GetComponent<TalkPiece>() : nullptr; }

// Lines with an even index move to the left.
bool MovesLeft(size_t lineIndex) { return lineIndex % 2 == 0; }

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void SatireAndSarcasm::Init() {
  if (words.size() < 2) eng::Log::Error("Satire and sarcasm needs at least two words to draw from; the lines stay empty");
  if (!wordPrefab) eng::Log::Error("Satire and sarcasm has no piece template; the lines stay empty");
  for (const eng::Ref<eng::Object>& line : lines) {
    if (line) FillLine(*line);
  }
  PlaceLines();
  if (!lines.empty()) startFixes_.push_back(StartRoutine(StartFix()));
}

void SatireAndSarcasm::FillLine(eng::Object& line) {
  if (words.size() < 2 || !wordPrefab) return;
  // The last entry is never drawn.
  const int drawable = static_cast<int>(words.size()) - 1;
  for (int j = 0; j < wordsPerLine; ++j) {
    eng::Object& piece = world().Instantiate(wordPrefab, &line);
    piece.SetName("Word" + std::to_string(j));
    TalkPiece* parts = PartsOf(&piece);
    eng::Text* label = parts ? parts->label.get() : nullptr;
    // An incomplete piece is destroyed before it can enter satires, where nobody could tap it and
    // the round could not be won.
    if (!label || !parts->trigger) {
      eng::Log::Error("A talk piece without its label or trigger; it is left out");
      world().Destroy(&piece);
      continue;
    }
    label->text = words[static_cast<size_t>(world().random().Range(0, drawable))];
    if (!IsFiller(*label)) {
      // The label is stored, not its text, so a phrase drawn twice needs two taps.
      satires.emplace_back(label);
      label->bold = true;
    }
    // Text and boldness are set before Dress, so it sees the label in its final state.
    parts->Dress();
    // Both ends are held as Refs and checked at the tap, since the round or the label may be gone
    // by then.
    parts->trigger->onPointerDown.push_back([game = eng::Ref<SatireAndSarcasm>(this), target = eng::Ref<eng::Text>(label)] {
      SatireAndSarcasm* g = game.get();
      eng::Text* t = target.get();
      if (g && t && g->AcceptsInput()) g->ClickTarget(*t);
    });
  }
}

// The lines are laid out and put on the side they scroll in from in the frame their pieces are made,
// so nothing a player has seen moves before scrolling opens.
void SatireAndSarcasm::PlaceLines() {
  for (const eng::Ref<eng::Object>& line : lines) {
    if (auto* group = line ? line->GetComponent<eng::HorizontalLayoutGroup>() : nullptr) group->spacing = kSettledSpacing;
  }
  eng::Canvas::ForceUpdateCanvases(world());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto* box = lines[i] ? lines[i]->GetComponent<eng::RectTransform>() : nullptr) {
      const float shift = box->sizeDelta.x / 2 + kStartOffset;
      box->anchoredPosition.x += MovesLeft(i) ? shift : -shift;
    }
  }
}

// All lines start from the same frame, so scrolling opens for all of them together, at the time it
// always has: the settling wait, then the start wait.
eng::Routine SatireAndSarcasm::StartFix() {
  co_await eng::WaitSeconds(kLayoutSettleSeconds);
  co_await eng::WaitSeconds(kStartMoveSeconds);
  allowScroll = true;
}

// ---- per frame ------------------------------------------------------------------------------------

void SatireAndSarcasm::UpdateGame() {
  if (RunPaused() || !allowScroll) return;
  ScrollLines();
  if (!gameOver && AcceptsInput()) PlayByKeys();
  if (satires.empty()) {
    if (gameOver) return;
    Win();
  }
  CheckEdges();
}

void SatireAndSarcasm::ScrollLines() {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* box = lines[i] ? lines[i]->GetComponent<eng::RectTransform>() : nullptr;
    if (box) box->anchoredPosition.x += MovesLeft(i) ? -scrollSpeed : scrollSpeed;
  }
}

// Every bold piece found past its edge turns red; the loss is reported once.
void SatireAndSarcasm::CheckEdges() {
  for (size_t i = 0; i < lines.size(); ++i) {
    const eng::Object* line = lines[i].get();
    if (!line) continue;
    for (int c = 0; c < line->childCount(); ++c) {
      const eng::Object* piece = line->GetChild(c);
      TalkPiece* parts = PartsOf(piece);
      eng::Text* label = parts ? parts->label.get() : nullptr;
      if (!label || IsFiller(*label) || !StillToTap(label)) continue;
      const float x = WorldX(*piece);
      if (MovesLeft(i) ? !(x < -kEdge) : !(x > kEdge)) continue;
      label->color = kWrong;
      parts->Mark(false);
      if (gameOver) continue;
      missedJoke_ = label->PlainText();
      Lose(kMissedJoke);
    }
  }
}

float SatireAndSarcasm::WorldX(const eng::Object& piece) const {
  const auto* box = piece.GetComponent<eng::RectTransform>();
  const eng::Camera* camera = eng::Camera::main(world());
  // 0 is mid-screen, so a piece that cannot be located is not taken for a missed one.
  if (!box || !camera) return 0;
  const eng::Vec2 centre = box->ScreenCenter();
  return camera->ScreenToWorldPoint({centre.x, centre.y, 0}).x;
}

// ---- taps -----------------------------------------------------------------------------------------

// The switch's scan goes first to the pieces nearest to leaving the screen, by where they are only,
// so it reaches every piece before it goes and gives no piece away.
void SatireAndSarcasm::PlayByKeys() {
  std::vector<eng::Choice> choices;
  std::vector<float> room;  // each choice's distance to the edge its line leaves by
  for (size_t i = 0; i < lines.size(); ++i) {
    const eng::Object* line = lines[i].get();
    if (!line) continue;
    for (int c = 0; c < line->childCount(); ++c) {
      eng::Object* piece = line->GetChild(c);
      TalkPiece* parts = PartsOf(piece);
      const auto* box = piece->GetComponent<eng::RectTransform>();
      if (!parts || !parts->label || parts->marked() || !box) continue;
      const eng::Rect rect = box->ScreenRect();
      const eng::Vec2 centre = rect.center();
      if (centre.x < 0 || centre.x > eng::kDesignWidth || centre.y < 0 || centre.y > eng::kDesignHeight) continue;
      choices.push_back({piece, rect, [this, label = parts->label] {
                           if (eng::Text* l = label.get()) ClickTarget(*l);
                         }});
      room.push_back(MovesLeft(i) ? centre.x : eng::kDesignWidth - centre.x);
    }
  }
  const bool scanning = eng::FocusNavigator::For(world()).switchScan();
  keys_.order = scanning ? eng::CursorOrder::Given : eng::CursorOrder::Reading;
  if (scanning) {
    std::vector<size_t> byRoom(choices.size());
    std::iota(byRoom.begin(), byRoom.end(), size_t{0});
    std::stable_sort(byRoom.begin(), byRoom.end(), [&](size_t a, size_t b) { return room[a] < room[b]; });
    std::vector<eng::Choice> sorted;
    sorted.reserve(choices.size());
    for (size_t k : byRoom) sorted.push_back(std::move(choices[k]));
    choices = std::move(sorted);
  }
  keys_.Update(world(), std::move(choices));
}

void SatireAndSarcasm::ClickTarget(eng::Text& target) {
  if (gameOver) return;
  eng::Log::Info("click");
  // The label is a child of the piece's root, which holds the TalkPiece.
  TalkPiece* parts = PartsOf(target.object().parent());
  if (!IsFiller(target)) {
    target.color = kRight;
    if (!StillToTap(&target)) return;  // already green
    // Removing the last label does not win here; UpdateGame sees the empty list once scrolling is
    // open.
    std::erase_if(satires, [&](const eng::Ref<eng::Text>& s) { return s.get() == &target; });
    if (parts) parts->Mark(true);
    PlayTapSound();
    TriggerPlayer(kLaugh);
    return;
  }
  target.color = kWrong;
  if (parts) parts->Mark(false);
  Lose(kTappedPlainTalk);
}

bool SatireAndSarcasm::IsFiller(const eng::Text& label) { return label.text == kFiller; }

bool SatireAndSarcasm::StillToTap(const eng::Text* label) const {
  // Compares addresses, so equal phrases on different pieces stay apart.
  return std::any_of(satires.begin(), satires.end(), [&](const eng::Ref<eng::Text>& s) { return s.get() == label; });
}

void SatireAndSarcasm::PlayTapSound() {
  if (MiniGameHost* manager = gameManager.get()) manager->ButtonClickSound();
}

void SatireAndSarcasm::TriggerPlayer(const char* name) {
  eng::Object* player = world().Find(names::kPlayerPath);
  if (eng::Animator* animator = player ? player->GetComponent<eng::Animator>() : nullptr) {
    animator->SetTrigger(name);
  } else {
    eng::Log::Info(std::string("No animator on /Player: \"") + name + "\" is not shown");
  }
}

// ---- the result -----------------------------------------------------------------------------------

void SatireAndSarcasm::Win() {
  gameOver = true;
  ReportWin();
}

void SatireAndSarcasm::Fail() { Lose(nullptr); }

Teaching::Fields SatireAndSarcasm::AnswerFields() const {
  std::string joke = missedJoke_;
  for (const eng::Ref<eng::Text>& left : satires) {
    if (joke.empty() && left) joke = left->PlainText();
  }
  return {{"joke", joke}};
}

void SatireAndSarcasm::Lose(const char* reason) {
  // A loss stops the lines, also the start moves still to come, so a loss while settling holds still.
  allowScroll = false;
  // A StartFix still waiting would otherwise shift its line and set allowScroll back to true after
  // the loss.
  for (const eng::RoutineHandle& fix : startFixes_) StopRoutine(fix);
  startFixes_.clear();
  gameOver = true;
  TriggerPlayer(kShake);
  // A string_view must not be built from a null pointer, so a loss without a reason passes an
  // empty one.
  ReportFail(reason ? std::string_view(reason) : std::string_view());
}
