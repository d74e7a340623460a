#include "app/autoplay/MiniGameMoves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "minigames/biases/Biases.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/dont_share/DontShare.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/StudioFader.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/read_beyond/NewspaperPage.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/TalkPiece.h"
#include "minigames/shredder/Newspaper.h"
#include "minigames/shredder/Shredder.h"
#include "platform/gfx/BoxCollider.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Collider2D.h"
#include "platform/gfx/Physics2D.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace autoplay {
namespace {

using eng::Vec2;

// Long enough to read as a swipe at every threshold the game uses, short of leaving the screen.
constexpr float kSwipeLength = 320;
// Pieces of talk nearer the edge than this are about to leave; a finger aims inside it.
constexpr float kPieceMargin = 50;
constexpr int kEmptySpotTries = 12;
constexpr int kPrintedPerStop = 50;

// How quickly the hand moves at this skill: the frames a swipe takes.
// A human-limited hand takes the time it is given.
int SwipeFrames(const Sight& sight) {
  if (sight.swipeFrames() > 0) return sight.swipeFrames();
  return 6 + static_cast<int>(std::lround((1 - std::clamp(sight.skill(), 0.0f, 1.0f)) * 8));
}

std::optional<Gesture> TapAt(std::optional<Vec2> at) {
  if (!at || !Sight::OnScreen(*at)) return std::nullopt;
  return Gesture::Tap(*at);
}

std::optional<Gesture> Swipe(Sight& sight, std::optional<Vec2> from, Vec2 direction) {
  if (!from || !Sight::OnScreen(*from)) return std::nullopt;
  return Gesture::Drag(*from, *from + direction * kSwipeLength, SwipeFrames(sight));
}

// ---- Shredder: this year's papers are kept (right), older ones shredded (left) --------------------

std::optional<Gesture> ShredderMove(Sight& sight, Shredder& game) {
  // "Go!" has not been said yet, or the last swipe is still being judged.
  if (!game.allowInput) return std::nullopt;
  const eng::Text* calendar = game.calendarCurrentYearText.get();
  if (!calendar) return std::nullopt;
  // The top of the pile is the last paper laid that has not been handled.
  for (auto it = game.pile.rbegin(); it != game.pile.rend(); ++it) {
    const eng::Object* paper = it->get();
    const Newspaper* parts = paper ? paper->GetComponent<Newspaper>() : nullptr;
    if (!parts || !parts->collider || !parts->sheet) continue;
    const eng::Text* year = Shredder::YearLabel(*paper);
    if (!sight.Ready(paper)) return std::nullopt;
    const bool current = year && year->text == calendar->text;
    const bool keep = sight.Right(paper) ? current : !current;
    return Swipe(sight, sight.ScreenPoint(parts->sheet->position()), {keep ? 1.0f : -1.0f, 0});
  }
  return std::nullopt;
}

// ---- Don't share: the right move is none at all --------------------------------------------------

std::optional<Gesture> DontShareMove(Sight& sight, DontShare& game) {
  if (!sight.Ready(&game.object()) || sight.Right(&game.object())) return std::nullopt;
  for (const auto& control : game.controls) {
    if (const eng::Button* button = control.get()) {
      if (auto at = sight.Pressable(*button)) return Gesture::Tap(*at);
    }
  }
  return std::nullopt;
}

// ---- Compare URLs: the door whose plate holds the outlet's genuine address -----------------------

std::optional<Gesture> CompareURLsMove(Sight& sight, CompareURLs& game) {
  if (game.playerInput || game.rightAnswer.empty() || !sight.Ready(&game.object())) return std::nullopt;
  int door = game.PlateAddress(0) == game.rightAnswer ? 0 : 1;
  if (!sight.Right(&game.object())) door = 1 - door;
  const eng::Object* doorway = sight.FindInScene(door == 0 ? CompareURLs::kDoorLeft : CompareURLs::kDoorRight);
  const eng::Collider2D* area = doorway ? doorway->GetComponent<eng::Collider2D>() : nullptr;
  return area ? TapAt(sight.ScreenPoint(*area)) : std::nullopt;
}

// ---- News cast: each slider to the number beside it, then the on-air sign -------------------------

std::optional<float> TargetOf(const eng::Slider& slider) {
  const StudioFader* parts = slider.object().GetComponent<StudioFader>();
  const eng::Text* label = parts ? parts->targetLabel.get() : nullptr;
  if (!label) return std::nullopt;
  // The board prints 50, 100 or 150 for the slider's stops 1, 2 and 3.
  const std::string text = label->PlainText();
  int printed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), printed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<float>(printed) / kPrintedPerStop;
}

std::optional<Gesture> NewsCastMove(Sight& sight, NewsCast& game) {
  // The board is read as a whole; then each slider is a tap.
  if (game.ended || !sight.Ready(&game.object())) return std::nullopt;
  for (const auto& ref : game.sliders) {
    const eng::Slider* slider = ref.get();
    if (!slider || !slider->interactable || !slider->object().activeInHierarchy()) continue;
    const std::optional<float> target = TargetOf(*slider);
    const eng::Object* handle = slider->handleRect.get();
    const eng::Object* track = handle ? handle->parent() : nullptr;
    const auto* box = track ? track->GetComponent<eng::RectTransform>() : nullptr;
    if (!target || !box) continue;
    float wanted = *target;
    if (!sight.Right(&slider->object())) wanted = slider->minValue + std::fmod(*target, slider->maxValue - slider->minValue + 1);
    if (slider->value() == wanted) continue;
    const float span = slider->maxValue - slider->minValue;
    const float along = span > 0 ? (wanted - slider->minValue) / span : 0;
    const eng::Rect rect = box->ScreenRect();
    return TapAt(Vec2{rect.x + along * rect.width, rect.center().y});
  }
  const eng::Button* sign = game.liveButton.get();
  return sign ? TapAt(sight.Pressable(*sign)) : std::nullopt;
}

// ---- Prevent the spread: tap the people nearest to leaving, sources first -------------------------

std::optional<Vec2> EmptySpot(Sight& sight) {
  const eng::Camera* camera = eng::Camera::main(sight.world());
  if (!camera) return std::nullopt;
  for (int i = 0; i < kEmptySpotTries; ++i) {
    const Vec2 at{sight.random().Range(100.0f, eng::kDesignWidth - 100.0f), sight.random().Range(100.0f, 700.0f)};
    if (!eng::Physics2D::OverlapPoint(sight.world(), camera->ScreenToWorldPoint({at.x, at.y, 0}).xy())) return at;
  }
  return std::nullopt;
}

std::optional<Gesture> PreventSpreadMove(Sight& sight, PreventSpread& game) {
  if (!game.allowInput) return std::nullopt;
  // A miss: a tap on the empty square.
  if (!sight.RightNow()) return TapAt(EmptySpot(sight));
  // The emptiest ring leaves soonest; a source counts as a little emptier, since it spreads faster
  // and to two.
  constexpr float kSourceBonus = 0.1f;
  const PreventSpreadPerson* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& ref : game.persons) {
    const PreventSpreadPerson* person = ref.get();
    if (!person || person->object().destroyRequested() || !sight.Ready(&person->object())) continue;
    const float score = person->progress - (person->isBadGuy ? kSourceBonus : 0);
    if (score < bestScore) {
      bestScore = score;
      best = person;
    }
  }
  if (!best) return std::nullopt;
  const eng::Collider2D* area = best->object().GetComponent<eng::Collider2D>();
  return area ? TapAt(sight.ScreenPoint(*area)) : TapAt(sight.ScreenPoint(best->object().position()));
}

// ---- Read beyond the headline: rip out the false pages (up), turn the others (left) ---------------

std::optional<Gesture> ReadBeyondMove(Sight& sight, ReadBeyond& game) {
  if (game.gameOver || game.endOfpaper || game.pagesRight.empty()) return std::nullopt;
  const eng::Object* page = game.pagesRight.back().get();
  const NewspaperPage* parts = page ? page->GetComponent<NewspaperPage>() : nullptr;
  const auto* box = parts ? dynamic_cast<const eng::BoxCollider*>(parts->collider.get()) : nullptr;
  if (!box || !sight.Ready(page)) return std::nullopt;
  bool rip = game.IsFalse(*page);
  if (!sight.Right(page)) rip = !rip;
  return Swipe(sight, sight.ScreenPoint(page->TransformPoint(box->center)), rip ? Vec2{0, 1} : Vec2{-1, 0});
}

// ---- Satire and sarcasm: tap the bold pieces, the one nearest its edge first -----------------------

struct Piece {
  const eng::Object* root = nullptr;
  Vec2 at;
  float room = 0;  // pixels left before it leaves the screen
};

std::vector<Piece> PiecesOnScreen(const SatireAndSarcasm& game, bool jokes) {
  std::vector<Piece> found;
  for (size_t i = 0; i < game.lines.size(); ++i) {
    const eng::Object* line = game.lines[i].get();
    if (!line) continue;
    const bool movesLeft = i % 2 == 0;
    for (int c = 0; c < line->childCount(); ++c) {
      const eng::Object* root = line->GetChild(c);
      const TalkPiece* parts = root->GetComponent<TalkPiece>();
      const eng::Text* label = parts ? parts->label.get() : nullptr;
      const auto* box = root->GetComponent<eng::RectTransform>();
      if (!label || !box || parts->marked() || SatireAndSarcasm::IsFiller(*label) == jokes) continue;
      // A finger lands where the piece will be when the touch arrives, a frame's scroll on.
      const Vec2 at = box->ScreenCenter() + Vec2{movesLeft ? -game.scrollSpeed : game.scrollSpeed, 0};
      if (!Sight::OnScreen(at, kPieceMargin)) continue;
      found.push_back({root, at, movesLeft ? at.x : eng::kDesignWidth - at.x});
    }
  }
  std::sort(found.begin(), found.end(), [](const Piece& a, const Piece& b) { return a.room < b.room; });
  return found;
}

std::optional<Gesture> SatireMove(Sight& sight, SatireAndSarcasm& game) {
  // The lines settle and jump to their starting places before they scroll.
  if (game.gameOver || !game.allowScroll) return std::nullopt;
  std::optional<Gesture> move;
  for (const Piece& joke : PiecesOnScreen(game, true)) {
    // Every joke in sight is noticed, so each one's reaction runs from when it came into view.
    if (!sight.Ready(joke.root) || move || !sight.Reaches(joke.at, *joke.root)) continue;
    if (sight.Right(joke.root)) {
      move = Gesture::Tap(joke.at);
      continue;
    }
    // The mistake: plain talk taken for a joke.
    for (const Piece& talk : PiecesOnScreen(game, false)) {
      if (sight.Reaches(talk.at, *talk.root)) return Gesture::Tap(talk.at);
    }
    return std::nullopt;
  }
  return move;
}

// ---- Biases: the answer that completes the sentence sensibly --------------------------------------

std::optional<Gesture> BiasesMove(Sight& sight, Biases& game) {
  if (!game.allowInput || !sight.Ready(&game.object())) return std::nullopt;
  const bool right = sight.Right(&game.object());
  std::vector<const eng::Button*> wrong;
  for (const auto& ref : game.answerBtns) {
    const eng::Button* button = ref.get();
    if (!button) continue;
    const bool isRight = button->Label() == game.rightAnswer;
    if (isRight && right) return TapAt(sight.Pressable(*button));
    if (!isRight) wrong.push_back(button);
  }
  if (right || wrong.empty()) return std::nullopt;
  const eng::Button* pick = wrong[static_cast<size_t>(sight.random().Range(0, static_cast<int>(wrong.size())))];
  return TapAt(sight.Pressable(*pick));
}

// The controls that close a pop-up, in the order they are tried: the menu's own pop-ups, the
// game service's screens and the adverts each carry one of these.
constexpr const char* kCloseLabels[] = {"Close", "Skip", "OK", "Not now", "No thanks", "Later"};

template <class T>
T* As(MiniGame& game) {
  return dynamic_cast<T*>(&game);
}

}  // namespace

std::optional<Gesture> MiniGameMove(Sight& sight, MiniGame& game) {
  if (!game.AcceptsInput()) return std::nullopt;
  if (auto* g = As<Shredder>(game)) return ShredderMove(sight, *g);
  if (auto* g = As<DontShare>(game)) return DontShareMove(sight, *g);
  if (auto* g = As<CompareURLs>(game)) return CompareURLsMove(sight, *g);
  if (auto* g = As<NewsCast>(game)) return NewsCastMove(sight, *g);
  if (auto* g = As<PreventSpread>(game)) return PreventSpreadMove(sight, *g);
  if (auto* g = As<ReadBeyond>(game)) return ReadBeyondMove(sight, *g);
  if (auto* g = As<SatireAndSarcasm>(game)) return SatireMove(sight, *g);
  if (auto* g = As<Biases>(game)) return BiasesMove(sight, *g);
  return std::nullopt;
}

std::optional<int> DecisionsAsked(MiniGame& game) {
  if (auto* g = As<Shredder>(game)) return g->pageCount;
  if (auto* g = As<ReadBeyond>(game)) return g->pageCount;
  if (auto* g = As<NewsCast>(game)) return static_cast<int>(g->sliders.size()) + 1;
  if (auto* g = As<SatireAndSarcasm>(game)) {
    int jokes = 0;
    for (const auto& ref : g->lines) {
      const eng::Object* line = ref.get();
      for (int c = 0; line && c < line->childCount(); ++c) {
        const TalkPiece* parts = line->GetChild(c)->GetComponent<TalkPiece>();
        const eng::Text* label = parts ? parts->label.get() : nullptr;
        if (label && !SatireAndSarcasm::IsFiller(*label)) ++jokes;
      }
    }
    return jokes;
  }
  if (As<PreventSpread>(game)) return std::nullopt;
  return 1;
}

std::optional<Gesture> MenuMove(Sight& sight) {
  for (const char* label : kCloseLabels) {
    if (auto at = sight.ButtonLabelled(label)) return Gesture::Tap(*at);
  }
  return TapAt(sight.ButtonLabelled("Play"));
}

std::optional<Gesture> ResumeMove(Sight& sight) { return TapAt(sight.ButtonLabelled("Resume")); }

}  // namespace autoplay
