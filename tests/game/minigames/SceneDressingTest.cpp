// What both scenes share: the character wears the equipped skin, and the scene's canvases drop behind
// the pause screen while the run is paused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/biases/Biases.h"
#include "minigames/biases/BiasesScene.h"
#include "minigames/common/PlayerCharacter.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "minigames/dont_share/DontShare.h"
#include "minigames/dont_share/DontShareScene.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/NewsCastScene.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/SatireAndSarcasmScene.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderScene.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace minigame_test {
namespace {

// A null renderer and a renderer without a sprite both give "(none)", so an absent part shows up
// as a readable mismatch in the compared vectors instead of a crash.
std::string SpritePath(const eng::SpriteRenderer* renderer) {
  return renderer && renderer->sprite ? renderer->sprite->path : std::string("(none)");
}

// Being an overload, this lets one result list mix world sprites and UI images: the pointer's type
// picks the version, which is how BiasesContestant reads a body and two hands with the same call.
std::string SpritePath(const eng::Image* image) {
  return image && image->sprite ? image->sprite->path : std::string("(none)");
}

// The sprites that show the skin, read from the loaded scene.
using SkinParts = std::function<std::vector<std::string>(MiniGameRun&)>;

// One scene dressed in one skin. The parts function both starts the practice run and reads the
// sprites, so the test body needs no knowledge of the game's class. The order of expected must
// match the order the function returns: body, left hand, right hand, or the single hand for the
// Shredder.
struct SkinCase {
  const char* name;
  std::string scene;
  std::function<void(eng::World&)> build;
  // With false the run has no wallet to name a skin, so the expected sprites are skin 0's even
  // though the skin field holds another number.
  bool wallet;
  int skin;
  SkinParts parts;
  std::vector<std::string> expected;
};

// Returns a single entry, since this scene shows only a hand. The game's field is leftHand, yet
// the cases expect the rightHand artwork in it.
std::vector<std::string> ShredderHand(MiniGameRun& run) {
  Shredder* game = run.StartPractice<Shredder>();
  return {game ? SpritePath(game->leftHand.get()) : "(no game)"};
}

// The parts are read from the PlayerCharacter at /Player, not from the game object. Each early
// return gives a one-entry list naming what was absent, which cannot equal the three expected
// paths and so fails with its reason in the message.
std::vector<std::string> StandingCharacter(MiniGameRun& run) {
  if (!run.StartPractice<DontShare>()) return {"(no game)"};
  auto* character = run.game.world().FindComponent<PlayerCharacter>("/Player");
  if (!character) return {"(no character)"};
  return {SpritePath(character->body.get()), SpritePath(character->leftHand.get()),
          SpritePath(character->rightHand.get())};
}

std::vector<std::string> NewsCastAnchor(MiniGameRun& run) {
  NewsCast* game = run.StartPractice<NewsCast>();
  if (!game) return {"(no game)"};
  return {SpritePath(game->charBody.get()), SpritePath(game->leftHand.get()), SpritePath(game->rightHand.get())};
}

// Here the game itself holds the three parts, so no lookup by path is needed. As the parts are
// read straight after the start, without stepping more frames, the skin has to be on by the time
// StartPractice returns.
std::vector<std::string> CompareURLsCharacter(MiniGameRun& run) {
  CompareURLs* game = run.StartPractice<CompareURLs>();
  if (!game) return {"(no game)"};
  return {SpritePath(game->body.get()), SpritePath(game->leftHand.get()), SpritePath(game->rightHand.get())};
}

// The contestant's hands are images over the buttons; its body stands in the world.
std::vector<std::string> BiasesContestant(MiniGameRun& run) {
  Biases* game = run.StartPractice<Biases>();
  if (!game) return {"(no game)"};
  return {SpritePath(game->body.get()), SpritePath(game->leftHand.get()), SpritePath(game->rightHand.get())};
}

// The talk-show host behind the desk.
std::vector<std::string> SatireHost(MiniGameRun& run) {
  if (!run.StartPractice<SatireAndSarcasm>()) return {"(no game)"};
  auto* character = run.game.world().FindComponent<PlayerCharacter>("/Player");
  if (!character) return {"(no character)"};
  return {SpritePath(character->body.get()), SpritePath(character->leftHand.get()),
          SpritePath(character->rightHand.get())};
}

class SkinTest : public ::testing::TestWithParam<SkinCase> {};

// The run is built with the case's wallet and skin before parts is called, because the equipped
// skin has to be in place when the scene dresses its character. Whole vectors are compared, so a
// body in the right skin with hands in the wrong one still fails.
TEST_P(SkinTest, CharacterWearsTheEquippedSkin) {
  const SkinCase& c = GetParam();
  MiniGameRun run(c.scene, c.build, {.wallet = c.wallet, .activeSkin = c.skin});
  EXPECT_EQ(c.parts(run), c.expected);
}

// Joined with a file name this gives the full path compared, for example
// "sprites/character/skin5_rightHand.svg".
const std::string kSprites = "sprites/character/";

// Each case without a wallet repeats the skin number of a dressed case of the same scene, so the
// wallet is the one thing that differs between the two: DontShare with skin 13 expects skin13
// files with it and skin0 files without. The last argument turns the name field into the test's
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Skins, SkinTest,
    ::testing::Values(
        // The hand on the pile is the skin's right hand.
        SkinCase{"ShredderHandIsTheRightHand", "Shredder", BuildShredderScene, true, 5, ShredderHand,
                 {kSprites + "skin5_rightHand.svg"}},
        SkinCase{"ShredderWithoutWalletKeepsSkinZero", "Shredder", BuildShredderScene, false, 5, ShredderHand,
                 {kSprites + "skin0_rightHand.svg"}},
        SkinCase{"DontShareCharacter", "DontShare", BuildDontShareScene, true, 13, StandingCharacter,
                 {kSprites + "skin13_body.svg", kSprites + "skin13_leftHand.svg", kSprites + "skin13_rightHand.svg"}},
        // Skin 9 brings only a body; the hands stay skin 0's.
        SkinCase{"DontShareBodyOnlySkin", "DontShare", BuildDontShareScene, true, 9, StandingCharacter,
                 {kSprites + "skin9_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"DontShareWithoutWalletKeepsSkinZero", "DontShare", BuildDontShareScene, false, 13,
                 StandingCharacter,
                 {kSprites + "skin0_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"SatireHost", "SatireAndSarcasm", BuildSatireAndSarcasmScene, true, 15, SatireHost,
                 {kSprites + "skin15_body.svg", kSprites + "skin15_leftHand.svg", kSprites + "skin15_rightHand.svg"}},
        SkinCase{"SatireHostWithoutWalletKeepsSkinZero", "SatireAndSarcasm", BuildSatireAndSarcasmScene, false, 15,
                 SatireHost,
                 {kSprites + "skin0_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"NewsCastAnchor", "NewsCast", BuildNewsCastScene, true, 14, NewsCastAnchor,
                 {kSprites + "skin14_body.svg", kSprites + "skin14_leftHand.svg", kSprites + "skin14_rightHand.svg"}},
        SkinCase{"NewsCastWithoutWalletKeepsSkinZero", "NewsCast", BuildNewsCastScene, false, 14, NewsCastAnchor,
                 {kSprites + "skin0_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"CompareURLsCharacter", "CompareURLs", BuildCompareURLsScene, true, 4, CompareURLsCharacter,
                 {kSprites + "skin4_body.svg", kSprites + "skin4_leftHand.svg", kSprites + "skin4_rightHand.svg"}},
        SkinCase{"CompareURLsWithoutWalletKeepsSkinZero", "CompareURLs", BuildCompareURLsScene, false, 4,
                 CompareURLsCharacter,
                 {kSprites + "skin0_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"BiasesContestant", "Biases", BuildBiasesScene, true, 5, BiasesContestant,
                 {kSprites + "skin5_body.svg", kSprites + "skin5_leftHand.svg", kSprites + "skin5_rightHand.svg"}},
        SkinCase{"BiasesBodyOnlySkin", "Biases", BuildBiasesScene, true, 9, BiasesContestant,
                 {kSprites + "skin9_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}},
        SkinCase{"BiasesWithoutWalletKeepsSkinZero", "Biases", BuildBiasesScene, false, 5, BiasesContestant,
                 {kSprites + "skin0_body.svg", kSprites + "skin0_leftHand.svg", kSprites + "skin0_rightHand.svg"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Without /WalletService every part that would dress says what it keeps, in its own words, once.
struct SkippedSkinCase {
  // Also used as the test's name, which allows one case per scene in this suite.
  std::string scene;
  std::function<void(eng::World&)> build;
  // The full log lines in the order they are written, not just a set of them.
  std::vector<std::string> said;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene for a parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const SkippedSkinCase& c, std::ostream* out) { *out << c.scene; }

class SkippedSkinTest : public ::testing::TestWithParam<SkippedSkinCase> {};

// Asking for MiniGame rather than a concrete class lets one body serve every scene in the list.
// The log is filtered by the opening words alone, so a line with an unexpected ending is collected
// too. Comparing the whole vector then catches a message that is repeated, absent, extra or out of
// order.
TEST_P(SkippedSkinTest, WithoutTheWalletEachDresserSaysWhatItKeeps) {
  const SkippedSkinCase& c = GetParam();
  MiniGameRun run(c.scene, c.build, {.wallet = false});
  ASSERT_NE(run.StartPractice<MiniGame>(), nullptr);
  std::vector<std::string> said;
  for (const eng::LogLine& line : run.game.log().lines()) {
    if (line.text.starts_with("No skins loaded")) said.push_back(line.text);
  }
  EXPECT_EQ(said, c.said);
}

// Its opening words must stay in step with the prefix the test filters by, or the expected lines
// would never be collected.
const std::string kNoSkins = "No skins loaded (/WalletService is missing): ";

INSTANTIATE_TEST_SUITE_P(
    Scenes, SkippedSkinTest,
    ::testing::Values(SkippedSkinCase{"Shredder", BuildShredderScene, {kNoSkins + "the hand keeps skin 0"}},
                      SkippedSkinCase{"DontShare", BuildDontShareScene, {kNoSkins + "the character wears skin 0"}},
                      SkippedSkinCase{"SatireAndSarcasm", BuildSatireAndSarcasmScene,
                                      {kNoSkins + "the character wears skin 0"}},
                      SkippedSkinCase{"NewsCast", BuildNewsCastScene, {kNoSkins + "the anchor wears skin 0"}},
                      // The door game dresses the figure's parts as its round starts; the figure
                      // dresses itself too, before its first frame.
                      SkippedSkinCase{"CompareURLs", BuildCompareURLsScene,
                                      {kNoSkins + "the character keeps skin 0",
                                       kNoSkins + "the character wears skin 0"}},
                      SkippedSkinCase{"Biases", BuildBiasesScene, {kNoSkins + "the character keeps skin 0"}}),
    [](const auto& test) { return test.param.scene; });

// ---- pause -----------------------------------------------------------------------------------------

struct PauseCase {
  const char* name;
  std::string scene;
  std::function<void(eng::World&)> build;
  // Every canvas the scene shows: its own, and for the Shredder the papers' year labels.
  std::function<std::vector<eng::Canvas*>(MiniGameRun&)> canvases;
};

// Starts the round and gathers the game's canvas plus one per paper, so a pile of five gives six
// entries. A paper without a canvas leaves a null in the list, which the test turns into a failing
// value.
std::vector<eng::Canvas*> ShredderCanvases(MiniGameRun& run) {
  Shredder* game = run.StartPractice<Shredder>();
  if (!game) return {};
  std::vector<eng::Canvas*> all{game->canvas.get()};
  for (const auto& paper : game->pile) all.push_back(paper->GetComponentInChildren<eng::Canvas>());
  return all;
}

// An empty list means the game did not start; the test asserts against it before comparing
// anything.
std::vector<eng::Canvas*> DontShareCanvases(MiniGameRun& run) {
  DontShare* game = run.StartPractice<DontShare>();
  return game ? std::vector<eng::Canvas*>{game->canvas.get()} : std::vector<eng::Canvas*>{};
}

// The hands draw on a canvas of their own, above the buttons.
std::vector<eng::Canvas*> BiasesCanvases(MiniGameRun& run) {
  Biases* game = run.StartPractice<Biases>();
  return game ? std::vector<eng::Canvas*>{game->canvas.get(), game->handsCanvas.get()} : std::vector<eng::Canvas*>{};
}

class PauseTest : public ::testing::TestWithParam<PauseCase> {};

// Checks the whole cycle: order 0 while playing, -1 while paused and 0 again after resuming, so a
// canvas that drops but never comes back fails as well. The canvas pointers are gathered once and
// reused, which relies on the canvases living through the pause.
TEST_P(PauseTest, CanvasesSortBehindThePauseScreenWhilePaused) {
  const PauseCase& c = GetParam();
  MiniGameRun run(c.scene, c.build);
  const std::vector<eng::Canvas*> canvases = c.canvases(run);
  // With an empty list all three comparisons below would match empty vectors and pass without
  // checking a canvas.
  ASSERT_FALSE(canvases.empty());
  auto orders = [&] {
    std::vector<int> out;
    // 99 is neither 0 nor -1, so a null canvas fails each comparison instead of being
    // dereferenced.
    for (const eng::Canvas* canvas : canvases) out.push_back(canvas ? canvas->sortingOrder : 99);
    return out;
  };
  run.game.StepFrames(2);
  EXPECT_EQ(orders(), std::vector<int>(canvases.size(), 0));
  run.manager()->PauseGame(true);
  // One frame is all the canvases get to follow the change of pause state, here and after
  // resuming.
  run.game.StepFrames(1);
  EXPECT_EQ(orders(), std::vector<int>(canvases.size(), -1));
  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_EQ(orders(), std::vector<int>(canvases.size(), 0));
}

// Each entry pairs a scene with the function that knows its canvases; a canvas left out of that
// function is not checked.
INSTANTIATE_TEST_SUITE_P(Scenes, PauseTest,
                         ::testing::Values(PauseCase{"DontShare", "DontShare", BuildDontShareScene, DontShareCanvases},
                                           PauseCase{"Shredder", "Shredder", BuildShredderScene, ShredderCanvases},
                                           PauseCase{"Biases", "Biases", BuildBiasesScene, BiasesCanvases}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace minigame_test
