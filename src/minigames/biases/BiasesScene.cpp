#include "minigames/biases/BiasesScene.h"

#include <array>
#include <string>

#include "minigames/biases/Biases.h"
#include "minigames/common/SceneKit.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using eng::AnimClip;
using eng::AnimTrack;
using eng::Ease;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Only used at an illegal level.
constexpr float kDefaultTimeLimit = 9;

// Canvas layout (design pixels from the screen's centre), matching tools/art/biases.py: the board
// just under the run's instruction caption, so the caption never hides the sentence; the column of
// answer tiles on the answer desk to the right; the contestant at its podium on the left.
constexpr Vec2 kBoardAt{0, 140};
constexpr Vec2 kBoardSize{1860, 220};
// From the board's SVG: the sentence's rect (50, 28, 1760, 164).
constexpr Vec2 kSentenceInBoard{50 + 880 - 930, 110 - (28 + 82)};
constexpr Vec2 kSentenceSize{1760, 164};
constexpr int kSentenceFontSize = 46;

constexpr Vec2 kTileSize{1360, 116};
// The tiles stand 16 pixels apart; the boxes that take their presses, a little shorter, keep the
// 20 pixels a thumb needs between them.
constexpr Vec2 kTileHitSize{1360, 112};
constexpr float kTileCentreX = 240;
constexpr float kTopTileY = -66;
constexpr float kTileStep = 132;
// From the tile's SVG: the letter's disc at (62, 58) and the answer's rect (126, 6, 1106, 104).
constexpr Vec2 kBadgeInTile{62 - 680, 0};
constexpr Vec2 kBadgeSize{80, 80};
constexpr Vec2 kAnswerInTile{126 + 553 - 680, 0};
constexpr Vec2 kAnswerSize{1106, 104};
constexpr int kAnswerFontSize = 40;
constexpr int kBadgeFontSize = 48;
constexpr std::array<const char*, 4> kLetters{"A", "B", "C", "D"};

// The contestant (world units: 100 design pixels each). The body's arm ends, (34, 372) and
// (326, 372) of its 360x480 picture, rest on the podium's top, and its bucket stays under the board.
constexpr float kBodyScale = 0.8f;
constexpr Vec3 kBodyAt{-7.0f, -1.76f, 0};
constexpr Vec3 kPodiumAt{-7.0f, -4.2f, 0};
constexpr int kBodyOrder = 10;
constexpr int kPodiumOrder = 20;
// The mittens stand on the arm ends, wrists down.
constexpr Vec2 kLeftHandRest{-817, -240};
constexpr Vec2 kRightHandRest{-583, -240};
constexpr Vec2 kHandSize{96, 96};
// The pressing mitten covers the letter's disc, its wrist a little below.
constexpr Vec2 kPressOffset{8, 16};
constexpr float kSquash = 0.82f;

Vec2 TileCentre(size_t index) { return {kTileCentreX, kTopTileY - kTileStep * static_cast<float>(index)}; }

Vec3 At(Vec2 p) { return {p.x, p.y, 0}; }

// ---- the board and the answer tiles -----------------------------------------------------------------

eng::Text& BuildBoard(SceneKit& kit, Object& canvas) {
  eng::Image& board = kit.Picture("QuestionBoard", canvas, "sprites/biases/board.svg", kBoardAt, kBoardSize);
  board.preserveAspect = false;
  eng::Text& sentence =
      kit.Label("Sentence", board.object(), "", kSentenceFontSize, palette::Ink, kSentenceInBoard, kSentenceSize, false);
  return sentence;
}

// Child 0 carries the answer, child 1 the letter.
eng::Button& BuildAnswerTile(SceneKit& kit, Object& canvas, Biases& game, size_t index) {
  eng::Button& button = kit.Button("Answer" + std::string(kLetters[index]), canvas,
                                   eng::Sprite::Load("sprites/biases/answer.svg"),
                                   eng::Sprite::Load("sprites/biases/answer_pressed.svg"), TileCentre(index), kTileSize);
  // Once answered the buttons stop taking presses but keep their colours.
  button.disabledTint = eng::Color{};
  eng::Text& answer = kit.Label("Answer", button.object(), "", kAnswerFontSize, palette::Ink, kAnswerInTile,
                                kAnswerSize, true, eng::TextAlign::Left);
  answer.raycastTarget = false;
  kit.Label("Letter", button.object(), kLetters[index], kBadgeFontSize, palette::White, kBadgeInTile, kBadgeSize);
  eng::SetHitArea(button.object(), kTileHitSize);

  button.AddListener([game = eng::Ref<Biases>(&game), id = static_cast<int>(index)] {
    if (Biases* g = game.get()) g->ClickButton(id);
  });
  return button;
}

// ---- the contestant ---------------------------------------------------------------------------------

struct PressingHand {
  Object* reach;    // travels to the button
  Object* press;    // squashes as it presses
  Object* release;  // springs back, so the two scales together return to 1
};

eng::Image& HandImage(SceneKit& kit, Object& parent, const std::string& name, const char* sprite) {
  Object& o = kit.Stretch(name, parent);
  auto& image = o.AddComponent<eng::Image>();
  image.sprite = eng::Sprite::Load(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;  // taps go through to the buttons under the hand
  return image;
}

// Over to the chosen tile's letter, a press, and the mitten stays on it.
AnimClip PressClip(const PressingHand& hand, size_t index) {
  const Vec2 target = TileCentre(index) + kBadgeInTile + kPressOffset;
  return AnimClip{{AnimTrack::Move(hand.reach, At(kRightHandRest), At(target), 0.22f, Ease::OutQuad),
                   AnimTrack::Scale(hand.press, {1, 1, 1}, {kSquash, kSquash, 1}, 0.08f, Ease::InQuad, 0.22f),
                   AnimTrack::Scale(hand.release, {1, 1, 1}, {1 / kSquash, 1 / kSquash, 1}, 0.14f, Ease::OutBack, 0.34f)}};
}

void BuildContestant(SceneKit& kit, Biases& game, const eng::Canvas& sceneCanvas) {
  eng::World& world = kit.world();
  kit.Sprite("Podium", nullptr, "sprites/biases/podium.svg", kPodiumAt, 1, kPodiumOrder);

  Object& player = world.CreateObject(names::kPlayer);
  eng::SpriteRenderer& body =
      kit.Sprite("Body", &player, "sprites/character/skin0_body.svg", kBodyAt, kBodyScale, kBodyOrder);
  game.body = &body;

  // Canvases draw above the world: the hands go over the podium and the buttons.
  Object& hands = world.CreateObject("Hands", &player);
  hands.AddComponent<eng::RectTransform>();
  auto& handsCanvas = hands.AddComponent<eng::Canvas>();
  handsCanvas.sortingOrder = sceneCanvas.sortingOrder;
  game.handsCanvas = &handsCanvas;

  Object& left = kit.Box("LeftHandRest", hands, kLeftHandRest, kHandSize);
  game.leftHand = &HandImage(kit, left, "LeftHand", "sprites/character/skin0_leftHand.svg");

  PressingHand hand{};
  hand.reach = &kit.Box("RightHandReach", hands, kRightHandRest, kHandSize);
  hand.press = &kit.Stretch("RightHandPress", *hand.reach);
  hand.release = &kit.Stretch("RightHandRelease", *hand.press);
  game.rightHand = &HandImage(kit, *hand.release, "RightHand", "sprites/character/skin0_rightHand.svg");

  auto& animator = player.AddComponent<eng::Animator>();
  for (size_t i = 0; i < kLetters.size(); ++i) {
    animator.OnInteger(Biases::kClick, static_cast<int>(i) + 1, PressClip(hand, i));
  }
}

}  // namespace

void BuildBiasesScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/biases.svg");

  auto& game = kit.Controller<Biases>("Biases", kDefaultTimeLimit);
  game.qa = BiasesQuestion::Load();
  game.greenBtn = eng::Sprite::Load("sprites/biases/answer_green.svg");
  game.redBtn = eng::Sprite::Load("sprites/biases/answer_red.svg");

  eng::Canvas& canvas = kit.Canvas("BiasesCanvas");
  game.canvas = &canvas;
  game.setenceText = &BuildBoard(kit, canvas.object());
  for (size_t i = 0; i < kLetters.size(); ++i) {
    game.answerBtns.emplace_back(&BuildAnswerTile(kit, canvas.object(), game, i));
  }
  // After the scene's canvas, so the hands draw above it at the same order.
  BuildContestant(kit, game, canvas);
}
