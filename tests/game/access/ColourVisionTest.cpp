// Right and wrong, good and bad, still tell apart without colour vision: each cue of every mini-game
// is played into both of its states, the picture of the cue is passed through the protanopia,
// deuteranopia and tritanopia simulations of Machado, Oliveira and Fernandes (2009) at severity 1
// (applied in linear RGB), and the two pictures must differ.
//
// They are compared by luminance, pixel by pixel: for a viewer with any of the three deficiencies the
// hue of red against green (or blue against yellow) collapses, while lightness survives all three,
// so a cue told by a shape (a tick against a cross, a badge against none) shows as pixels that are
// light in one picture and dark in the other. A cue told only by a red lamp against a green one
// gives luminances within a few hundredths of each other and fails. Each state's picture is taken
// centred on the thing the player looks at (the lit lamp, the mark, the pressed answer), so the place
// of a cue on the screen does not count as its difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "game/access/Frame.h"
#include "game/access/Screens.h"
#include "game/minigames/MiniGameRun.h"
#include "minigames/biases/Biases.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/StudioFader.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/TalkPiece.h"
#include "minigames/shredder/Shredder.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/MiniGame.h"

namespace access_test {
namespace {

using Matrix = std::array<double, 9>;

struct Simulation {
  const char* name;
  Matrix m;
};

// Machado et al. 2009, table for severity 1.0, on linear RGB.
const std::array<Simulation, 3> kSimulations{{
    {"protanopia", {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998}},
    {"deuteranopia", {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881}},
    {"tritanopia", {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900}},
}};

// A pixel counts as different when its simulated luminance moved by a tenth of the full range
// (about the step between the palette's grey and its sky); the cue differs when at least 4 % of its
// picture does: the two strokes of a cross against a tick's, or a badge against none, at the sizes
// the game draws them, are several times that.
constexpr double kLeastPixelChange = 0.1;
constexpr double kLeastDifferentShare = 0.04;
constexpr int kWidth = 1920, kHeight = 1080;  // the design size: marks are small

double SimulatedLuminance(uint32_t argb, const Matrix& m) {
  const Rgb c = LinearOf(argb);
  const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return Luminance({clamp(m[0] * c.r + m[1] * c.g + m[2] * c.b), clamp(m[3] * c.r + m[4] * c.g + m[5] * c.b),
                    clamp(m[6] * c.r + m[7] * c.g + m[8] * c.b)});
}

// A cue's picture: the pixels of a box of the design canvas around where the player looks.
struct CuePicture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
};

eng::Vec2 ScreenCentre(eng::World& world, const eng::Object& o) {
  if (const auto* box = o.GetComponent<eng::RectTransform>()) return box->ScreenCenter();
  const eng::Camera* camera = eng::Camera::main(world);
  return camera ? camera->WorldToScreenPoint(o.position()).xy() : eng::Vec2{};
}

CuePicture Take(const Frame& frame, eng::Vec2 centre, eng::Vec2 size) {
  CuePicture picture{{}, static_cast<int>(size.x), static_cast<int>(size.y)};
  // Design y grows upwards; the frame's rows go down.
  const int left = static_cast<int>(std::lround(centre.x - size.x / 2));
  const int top = static_cast<int>(std::lround(kHeight - (centre.y + size.y / 2)));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(frame.At(left + x, top + y));
  }
  return picture;
}

double DifferentShare(const CuePicture& a, const CuePicture& b, const Matrix& m) {
  int different = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    if (std::fabs(SimulatedLuminance(a.pixels[i], m) - SimulatedLuminance(b.pixels[i], m)) >= kLeastPixelChange) {
      ++different;
    }
  }
  return a.pixels.empty() ? 0 : static_cast<double>(different) / static_cast<double>(a.pixels.size());
}

eng::Object* Named(eng::World& world, const std::string& name, const eng::Object* under = nullptr) {
  eng::Object* found = nullptr;
  eng::WalkObjects(world, [&](eng::Object& o) {
    if (!found && o.name() == name && (!under || o.parent() == under)) found = &o;
  });
  return found;
}

bool OnScreen(eng::Vec2 p) { return p.x > 200 && p.x < kWidth - 200 && p.y > 150 && p.y < kHeight - 250; }

// Plays a round into one state of a cue: second picks the other state. Returns what the player looks
// at, or nullptr when the round could not be brought there.
using Play = std::function<eng::Object*(minigame_test::MiniGameRun&, bool second)>;

struct CueCase {
  std::string scene;
  std::string cue;
  eng::Vec2 size;  // design pixels
  Play play;
};

// ---- the cues, one or two per mini-game -----------------------------------------------------------

// The top paper gets this year's date or an old one, and goes into the shredder.
eng::Object* ShredAPaper(minigame_test::MiniGameRun& run, bool current) {
  auto* game = run.miniGame<Shredder>();
  if (run.StepUntil([&] { return game->allowInput; }, 600) < 0 || game->pile.empty() || !game->pile.back()) return nullptr;
  eng::Object* paper = game->pile.back().get();
  eng::Text* year = Shredder::YearLabel(*paper);
  if (!year) return nullptr;
  year->text = std::to_string(game->currentYear - (current ? 0 : 5));
  game->selectedPage = paper;
  game->SwipeLeft();
  run.game.StepFrames(3);
  return paper;
}

eng::Object* ShredderLamp(minigame_test::MiniGameRun& run, bool wrong) {
  if (!ShredAPaper(run, wrong)) return nullptr;
  return Named(run.game.world(), wrong ? "RedLight" : "GreenLight");
}

eng::Object* ShredderPaperMark(minigame_test::MiniGameRun& run, bool wrong) {
  eng::Object* paper = ShredAPaper(run, wrong);
  return paper ? Named(run.game.world(), wrong ? "WrongMark" : "RightMark") : nullptr;
}

eng::Object* NewsCastSlider(minigame_test::MiniGameRun& run, bool off) {
  auto* game = run.miniGame<NewsCast>();
  if (game->sliders.empty() || !game->sliders[0] || !game->liveButton) return nullptr;
  eng::Slider& slider = *game->sliders[0];
  const float target = game->targetValues[0];
  slider.SetValue(off ? (target == 1 ? 2.0f : 1.0f) : target);
  game->liveButton->Click();
  run.game.StepFrames(3);
  const auto* parts = slider.object().GetComponent<StudioFader>();
  return parts ? (off ? parts->wrongMark : parts->rightMark).get() : nullptr;
}

eng::Object* BiasesAnswer(minigame_test::MiniGameRun& run, bool wrong) {
  auto* game = run.miniGame<Biases>();
  for (size_t i = 0; i < game->answerBtns.size(); ++i) {
    eng::Button* button = game->answerBtns[i].get();
    const eng::Text* label = nullptr;
    if (button) eng::WalkObjects(button->object(), [&](eng::Object& o) { label = label ? label : o.GetComponent<eng::Text>(); });
    if (!label || (label->text == game->rightAnswer) == wrong) continue;
    game->ClickButton(static_cast<int>(i));
    run.game.StepFrames(6);
    return &button->object();
  }
  return nullptr;
}

eng::Object* CompareURLsDoor(minigame_test::MiniGameRun& run, bool lookAlike) {
  auto* game = run.miniGame<CompareURLs>();
  const int door = (game->PlateAddress(0) == game->rightAnswer) == lookAlike ? 1 : 0;
  game->ClickRoom(door);
  run.game.StepSeconds(1.2);  // through the door, and the mark's entrance
  return Named(run.game.world(), lookAlike ? "Cross" : "Tick");
}

eng::Object* SatirePiece(minigame_test::MiniGameRun& run, bool plainTalk) {
  auto* game = run.miniGame<SatireAndSarcasm>();
  eng::World& world = run.game.world();
  for (int tries = 0; tries < 240; ++tries) {
    eng::Text* found = nullptr;
    eng::WalkObjects(world, [&](eng::Object& o) {
      auto* text = o.GetComponent<eng::Text>();
      if (found || !text || !o.parent() || !o.parent()->GetComponent<TalkPiece>()) return;
      const bool filler = text->text == SatireAndSarcasm::kFiller;
      if (filler == plainTalk && OnScreen(ScreenCentre(world, *o.parent()))) found = text;
    });
    if (found) {
      eng::Object& piece = *found->object().parent();
      game->ClickTarget(*found);
      run.game.StepFrames(12);
      return Named(world, plainTalk ? "Wrong" : "Right", &piece);
    }
    run.game.StepFrames(5);
  }
  return nullptr;
}

// A bad guy lands; for a good guy, he passes the rumour on to one.
eng::Object* PreventSpreadCrowd(minigame_test::MiniGameRun& run, bool good) {
  auto* game = run.miniGame<PreventSpread>();
  const auto find = [&](bool bad) -> PreventSpreadPerson* {
    for (const auto& person : game->persons) {
      if (person && person->isBadGuy == bad && OnScreen(ScreenCentre(run.game.world(), person->object()))) return person.get();
    }
    return nullptr;
  };
  game->SpawnEnemyNoLimit();
  run.game.StepSeconds(0.6);  // the landing
  PreventSpreadPerson* bad = find(true);
  if (!good || !bad) return bad ? &bad->object() : nullptr;
  game->Spread(*bad);
  run.game.StepSeconds(0.6);
  PreventSpreadPerson* other = find(false);
  return other ? &other->object() : nullptr;
}

// The results card of a won round against a lost one, for each mini-game: the card's verdict badge.
eng::Object* ResultsCard(minigame_test::MiniGameRun& run, bool lost) {
  MiniGame* round = run.miniGame<MiniGame>();
  if (lost) {
    round->Fail();
  } else {
    round->Win();
  }
  run.game.StepSeconds(2.5);
  return Named(run.game.world(), "Verdict");
}

std::vector<CueCase> Cases() {
  std::vector<CueCase> cases = {
      {"Shredder", "LampAfterAShred", {70, 70}, ShredderLamp},
      {"Shredder", "PaperMark", {90, 90}, ShredderPaperMark},
      {"NewsCast", "SliderMark", {70, 70}, NewsCastSlider},
      {"Biases", "PressedAnswer", {1300, 100}, BiasesAnswer},
      {"CompareURLs", "DoorMark", {90, 90}, CompareURLsDoor},
      {"SatireAndSarcasm", "PieceMark", {70, 70}, SatirePiece},
      {"PreventSpread", "SpreaderOrOther", {140, 140}, PreventSpreadCrowd},
  };
  for (const std::string& scene : MiniGameNames()) {
    cases.push_back({scene, "ResultsCard", {70, 70}, ResultsCard});
  }
  return cases;
}

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.scene << " " << c.cue; }

class ColourVisionTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(ColourVisionTest, TheTwoStatesOfTheCueDifferInLightnessUnderEachColourVisionDeficiency) {
  const CueCase& c = GetParam();
  eng::SceneDef scene;
  for (const eng::SceneDef& s : GameScenes()) {
    if (s.name == c.scene) scene = s;
  }
  ASSERT_TRUE(scene.build) << c.scene;
  Frame frame(kWidth, kHeight);
  std::array<CuePicture, 2> pictures;
  for (const bool second : {false, true}) {
    minigame_test::MiniGameRun run(scene.name, scene.build);
    ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
    run.game.StepSeconds(1);
    eng::Object* cue = c.play(run, second);
    ASSERT_NE(cue, nullptr) << "the round did not reach the cue's " << (second ? "second" : "first") << " state";
    frame.Draw(run.game.world());
    pictures[second] = Take(frame, ScreenCentre(run.game.world(), *cue), c.size);
  }
  for (const Simulation& s : kSimulations) {
    EXPECT_GE(DifferentShare(pictures[0], pictures[1], s.m), kLeastDifferentShare) << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, ColourVisionTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return test.param.scene + "_" + test.param.cue; });

}  // namespace
}  // namespace access_test
