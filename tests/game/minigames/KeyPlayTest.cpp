// Every mini-game played at level 0 by keys alone (left, right, Space, Enter, Tab: never up or down,
// the tester's win and fail keys) and by one switch (the scan steps by itself, Space presses), through the input layer as a player's keyboard reaches it, and
// won with the same rules as by touch. The player here reads the round as the autoplayer does and
// looks only at where the focus ring is; it never calls an operation of the round.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "app/Scenes.h"
#include "minigames/biases/Biases.h"
#include "minigames/common/ScreenBox.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/StudioFader.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/TalkPiece.h"
#include "minigames/shredder/Newspaper.h"
#include "minigames/shredder/Shredder.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSettings.h"

namespace minigame_test {
namespace {

using eng::Rect;
using Key = std::optional<std::string>;

// What the player sees: the ring (where the keys act), and whether it shows.
struct View {
  eng::World& world;
  MiniGame& game;
  bool ring;
  Rect at;
  bool switchPlay;
};

bool Same(Rect a, Rect b) { return (a.center() - b.center()).Length() < 3; }
bool Holds(Rect box, Rect ring) { return box.Contains(ring.center()); }

// The key that steps the ring toward the target in reading order (rows from the top, each left to
// right): left steps back, right on; both wrap round, so the same key always gets there.
std::string Toward(Rect from, Rect to) {
  const eng::Vec2 d = to.center() - from.center();
  if (std::fabs(d.y) >= 30) return d.y > 0 ? "left" : "right";
  return d.x < 0 ? "left" : "right";
}

// Keys walk the ring to the target and press; the switch waits for the scan to reach it.
Key Reach(const View& v, std::optional<Rect> target) {
  if (!target) return std::nullopt;
  if (Same(v.at, *target)) return "space";
  return v.switchPlay ? Key() : Key(Toward(v.at, *target));
}

Key ShredderKey(const View& v) {
  auto& game = dynamic_cast<Shredder&>(v.game);
  if (!game.allowInput || !game.calendarCurrentYearText) return std::nullopt;
  for (auto it = game.pile.rbegin(); it != game.pile.rend(); ++it) {
    const eng::Object* paper = it->get();
    const Newspaper* parts = paper ? paper->GetComponent<Newspaper>() : nullptr;
    if (!parts || !parts->collider || !parts->sheet) continue;
    const eng::Text* year = Shredder::YearLabel(*paper);
    const bool keep = year && year->text == game.calendarCurrentYearText->text;
    if (!v.switchPlay) {
      if (!game.selectedPage) return "space";
      return keep ? "right" : "left";
    }
    const std::optional<Rect> sheet = ScreenBoxOf(*parts->sheet);
    if (!sheet) return std::nullopt;
    // The scan offers the shredder left of the paper and the kept pile right of it.
    const float shift = (keep ? 0.75f : -0.75f) * sheet->width;
    return Same(v.at, {sheet->x + shift, sheet->y, sheet->width, sheet->height}) ? Key("space") : Key();
  }
  return std::nullopt;
}

Key CompareURLsKey(const View& v) {
  auto& game = dynamic_cast<CompareURLs&>(v.game);
  if (game.playerInput || game.rightAnswer.empty()) return std::nullopt;
  for (int door = 0; door < 2; ++door) {
    const eng::Button* plate = game.buttons[static_cast<size_t>(door)].get();
    if (plate && game.PlateAddress(door) == game.rightAnswer) {
      return Reach(v, plate->object().GetComponent<eng::RectTransform>()->ScreenRect());
    }
  }
  return std::nullopt;
}

Key BiasesKey(const View& v) {
  auto& game = dynamic_cast<Biases&>(v.game);
  if (!game.allowInput) return std::nullopt;
  for (const auto& ref : game.answerBtns) {
    if (ref && ref->Label() == game.rightAnswer) return Reach(v, ref->object().GetComponent<eng::RectTransform>()->ScreenRect());
  }
  return std::nullopt;
}

Key ReadBeyondKey(const View& v) {
  auto& game = dynamic_cast<ReadBeyond&>(v.game);
  if (game.gameOver || game.endOfpaper || game.pagesRight.empty() || !game.pagesRight.back()) return std::nullopt;
  const eng::Object& page = *game.pagesRight.back();
  const bool rip = game.IsFalse(page);
  if (!v.switchPlay) return rip ? "space" : "left";
  const std::optional<Rect> box = ScreenBoxOf(page);
  if (!box) return std::nullopt;
  // The scan offers turning left of the page and ripping above it.
  const Rect move = rip ? Rect{box->x, box->y + box->height * 0.6f, box->width, box->height}
                        : Rect{box->x - box->width * 0.6f, box->y, box->width, box->height};
  return Same(v.at, move) ? Key("space") : Key();
}

Key SatireKey(const View& v) {
  auto& game = dynamic_cast<SatireAndSarcasm&>(v.game);
  if (game.gameOver || !game.allowScroll) return std::nullopt;
  // The joke nearest to leaving the screen is the one to reach first.
  std::optional<Rect> target;
  float room = std::numeric_limits<float>::max();
  for (size_t i = 0; i < game.lines.size(); ++i) {
    const eng::Object* line = game.lines[i].get();
    for (int c = 0; line && c < line->childCount(); ++c) {
      const eng::Object* piece = line->GetChild(c);
      const TalkPiece* parts = piece->GetComponent<TalkPiece>();
      if (!parts || !parts->label || parts->marked() || SatireAndSarcasm::IsFiller(*parts->label)) continue;
      const Rect box = piece->GetComponent<eng::RectTransform>()->ScreenRect();
      const float x = box.center().x;
      if (x < 0 || x > eng::kDesignWidth) continue;
      if (v.switchPlay && Same(box, v.at)) return "space";
      const float left = i % 2 == 0 ? x : eng::kDesignWidth - x;
      if (left < room) {
        room = left;
        target = box;
      }
    }
  }
  return v.switchPlay ? Key() : Reach(v, target);
}

Key PreventSpreadKey(const View& v) {
  auto& game = dynamic_cast<PreventSpread&>(v.game);
  if (!game.allowInput) return std::nullopt;
  std::optional<Rect> target;
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : game.persons) {
    const PreventSpreadPerson* person = ref.get();
    if (!person || person->object().destroyRequested()) continue;
    const std::optional<Rect> box = ScreenBoxOf(person->object());
    if (!box) continue;
    // Any person under the scan is worth a tap: every tap drains a ring.
    if (v.switchPlay && Same(*box, v.at)) return "space";
    const float score = person->progress - (person->isBadGuy ? 0.1f : 0);
    if (score < best) {
      best = score;
      target = box;
    }
  }
  return v.switchPlay ? Key() : Reach(v, target);
}

std::optional<float> TargetOf(const eng::Slider& slider) {
  const StudioFader* parts = slider.object().GetComponent<StudioFader>();
  const eng::Text* label = parts ? parts->targetLabel.get() : nullptr;
  if (!label) return std::nullopt;
  const std::string text = label->PlainText();
  int printed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), printed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<float>(printed) / 50;
}

Key NewsCastKey(const View& v) {
  auto& game = dynamic_cast<NewsCast&>(v.game);
  if (game.ended) return std::nullopt;
  for (const auto& ref : game.sliders) {
    const eng::Slider* slider = ref.get();
    if (!slider || !slider->interactable || !slider->object().activeInHierarchy()) continue;
    const std::optional<float> wanted = TargetOf(*slider);
    if (!wanted || slider->value() == *wanted) continue;
    const Rect box = slider->object().GetComponent<eng::RectTransform>()->ScreenRect();
    const bool up = slider->value() < *wanted;
    if (v.switchPlay) {
      const bool onRightHalf = v.at.center().x > box.center().x;
      return Holds(box, v.at) && onRightHalf == up ? Key("space") : Key();
    }
    if (!Same(box, v.at)) return "tab";
    return up ? "right" : "left";
  }
  const eng::Button* sign = game.liveButton.get();
  if (!sign) return std::nullopt;
  if (!v.switchPlay) return "return";
  return Same(sign->object().GetComponent<eng::RectTransform>()->ScreenRect(), v.at) ? Key("space") : Key();
}

struct KeyPlayCase {
  const char* scene;
  std::function<Key(const View&)> next;  // nothing: no key this frame
};

const KeyPlayCase kCases[] = {
    {"Shredder", ShredderKey},
    {"DontShare", [](const View&) { return Key(); }},  // the clock wins
    {"NewsCast", NewsCastKey},
    {"CompareURLs", CompareURLsKey},
    {"ReadBeyond", ReadBeyondKey},
    {"SatireAndSarcasm", SatireKey},
    {"Biases", BiasesKey},
    {"PreventSpread", PreventSpreadKey},
};

eng::SceneDef SceneNamed(const std::string& name) {
  for (const eng::SceneDef& scene : GameScenes()) {
    if (scene.name == name) return scene;
  }
  return {};
}

struct Play {
  const KeyPlayCase& game;
  bool switchPlay;
};

class KeyPlayTest : public ::testing::TestWithParam<Play> {};

// Keys at full speed; switch play at half speed, as a player who scans would set it, with the scan
// at its default step of one second.
constexpr double kScanStepSeconds = 1.0;
constexpr int kSwitchSpeed = 50;
constexpr int kMaxFrames = 2 * 60 * 60;

TEST_P(KeyPlayTest, WinsLevelZeroWithoutATouch) {
  const Play& p = GetParam();
  const eng::SceneDef scene = SceneNamed(p.game.scene);
  ASSERT_TRUE(scene.build) << p.game.scene;
  MiniGameRun run(scene.name, scene.build);
  eng::FocusNavigator& keys = eng::FocusNavigator::For(run.game.world());
  keys.SetSwitchScan(p.switchPlay, kScanStepSeconds);
  if (p.switchPlay) player_settings::SetGameSpeed(run.game.prefs(), kSwitchSpeed);
  MiniGame* game = run.StartPracticeAtLevel<MiniGame>(0);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(run.game.world().roundClockPercent(), p.switchPlay ? kSwitchSpeed : 100);

  auto ended = [&] { return run.LogCount("You won the minigame!") + run.LogCount("You failed the minigame!") > 0; };
  int keysPressed = 0;
  for (int frame = 0; frame < kMaxFrames && !ended(); ++frame) {
    if (!game->AcceptsInput()) {
      run.game.StepFrames(1);
      continue;
    }
    const View view{run.game.world(), *game, keys.ringShown(), keys.ringTarget(), p.switchPlay};
    // The first key only brings the ring up; in switch play it shows from the start.
    Key key = view.ring ? p.game.next(view) : p.switchPlay ? Key() : Key("space");
    if (p.switchPlay && key && *key != "space") key.reset();
    if (key) {
      // A press is a frame down and a frame up; a slowed round runs a frame only every so often,
      // and a player lets the key come up before pressing again.
      const int64_t before = run.game.world().frameCount();
      run.game.PressKey(*key);
      ++keysPressed;
      while (run.game.world().frameCount() < before + 2) run.game.StepFrames(1);
    } else {
      run.game.StepFrames(1);
    }
  }
  EXPECT_EQ(run.LogCount("You won the minigame!"), 1) << "keys pressed: " << keysPressed;
  EXPECT_EQ(run.LogCount("You failed the minigame!"), 0);
}

std::vector<Play> Plays() {
  std::vector<Play> plays;
  for (const KeyPlayCase& c : kCases) {
    plays.push_back({c, false});
    plays.push_back({c, true});
  }
  return plays;
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, KeyPlayTest, ::testing::ValuesIn(Plays()), [](const auto& test) {
  return std::string(test.param.game.scene) + (test.param.switchPlay ? "BySwitch" : "ByKeys");
});

}  // namespace
}  // namespace minigame_test
