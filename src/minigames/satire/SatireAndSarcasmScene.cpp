#include "minigames/satire/SatireAndSarcasmScene.h"

#include <string>
#include <vector>

#include "minigames/common/PlayerCharacter.h"
#include "minigames/common/SceneKit.h"
#include "minigames/satire/SatireAndSarcasm.h"
#include "minigames/satire/TalkPiece.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/app/ContentFile.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::AnimClip;
using eng::AnimTrack;
using eng::Ease;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

constexpr const char* kPhrasesFile = "satire/phrases.json";
// Shown when the list cannot be read, so the round still plays.
const std::vector<std::string> kSparePhrases{"Oh great, another Monday.", "Breaking: water is wet",
                                             "Sure, the moon is cheese."};
// Filler entries per phrase, so that a line of eleven pieces holds two or three phrases on average
// (2.5 = 11 * 1 / (1 + 3.4)).
constexpr float kFillerPerPhrase = 3.4f;
// In clock seconds (100 frames each): enough for the last bold piece to scroll in and be tapped in
// about 99 draws of 100; the rest hold a joke too far back in a long line.
constexpr float kTimeLimit = 9;

// The camera shows world x -4.3..4.3 across the screen, so pieces leave the visible area at the edge
// the round checks. World sprites are scaled to match: kSvgScale draws one SVG pixel per design pixel.
constexpr float kUnitsPerPixel = SatireAndSarcasm::kEdge / (eng::kDesignWidth / 2.0f);
constexpr float kSvgScale = kUnitsPerPixel * 100;
Vec3 WorldAt(Vec2 pixelsFromCentre, float z = 0) {
  return {pixelsFromCentre.x * kUnitsPerPixel, pixelsFromCentre.y * kUnitsPerPixel, z};
}

// Layout, in design pixels from the screen's centre (y up). The three lines fill the backdrop of the
// stage below the band of the run's instruction caption (which reaches 291 pixels down from the top);
// the host stands behind the desk under them, the cue cards at either side.
constexpr float kLineY[] = {172, 26, -120};
constexpr float kPieceHeight = 96;
constexpr Vec2 kDeskAt{0, -420};
constexpr float kDeskScale = 0.85f * kSvgScale;
constexpr Vec2 kPlayerAt{0, -325};
// About 290 pixels tall; the desk hides its lower half.
constexpr float kPlayerScale = 0.6f * kSvgScale;
constexpr float kLostMarkScale = 1.3f;  // in the character's units
constexpr Vec2 kCueSize{460, 300};      // the cue card's SVG
constexpr Vec2 kCueTextSize{420, 190};  // its card face, without the stand
constexpr Vec2 kCueLeftAt{-680, -385};
constexpr Vec2 kCueRightAt{680, -385};

// A piece: a bubble inset from the piece's box (the line's spacing alone would let them touch), the
// text with room either side, and the tail under its left end.
constexpr float kBubbleInset = 7;
constexpr float kTextPadding = 24 + kBubbleInset;
constexpr float kBubbleRadius = 30;
constexpr Vec2 kTailSize{48, 40};
constexpr float kTailX = 46;
constexpr float kTailOverlap = 9;  // the tail's top band covers the bubble's bottom outline
constexpr Vec2 kMarkSize{64, 64};
constexpr Vec2 kMarkInCorner{-18, 0};
constexpr eng::Color kPlainBubble = eng::Color::Hex(0xE3E8EF);
constexpr eng::Color kPlainText = eng::Color::Hex(0x5D677D);
constexpr int kJokeFontSize = 40;
constexpr int kPlainFontSize = 36;

// World sorting orders.
constexpr int kPlayerOrder = 10;
constexpr int kDeskOrder = 20;
constexpr int kPlayerMarkOrder = 30;

// ---- the piece template ---------------------------------------------------------------------------

eng::Image& Mark(eng::World& world, Object& piece, const char* name, const char* sprite) {
  Object& o = world.CreateObject(name, &piece);
  o.AddComponent<eng::RectTransform>().Set({1, 1}, {1, 1}, {0.5f, 0.5f}, kMarkInCorner, kMarkSize);
  auto& image = o.AddComponent<eng::Image>();
  image.sprite = eng::Sprite::Load(sprite);
  image.raycastTarget = false;
  o.SetActive(false);
  return image;
}

// The bubble bounces and the tick or the cross pops up on its corner.
AnimClip MarkClip(Object& mark) {
  return AnimClip{{AnimTrack::Scale(nullptr, {1.18f, 1.18f, 1}, {1, 1, 1}, 0.3f, Ease::OutBack),
                   AnimTrack::Show(&mark, true),
                   AnimTrack::Scale(&mark, {0, 0, 1}, {1, 1, 1}, 0.25f, Ease::OutBack)}};
}

// Root (box laid out by the line, an invisible hit area, the trigger) > Bubble, Tail, Label, Right, Wrong.
Object& BuildPiece(eng::World& world) {
  Object& root = world.CreateObject("Word");
  root.AddComponent<eng::RectTransform>().Centered({0, 0}, {kPieceHeight * 4, kPieceHeight});
  auto& hit = root.AddComponent<eng::Image>();
  hit.color = {1, 1, 1, 0};
  auto& parts = root.AddComponent<TalkPiece>();
  parts.trigger = &root.AddComponent<eng::PointerDownTrigger>();
  parts.joke = {kJokeFontSize, palette::Ink, palette::White};
  parts.plainTalk = {kPlainFontSize, kPlainText, kPlainBubble};
  parts.markedBubble = palette::Ink;
  parts.rightOutline = palette::Right;
  parts.wrongOutline = palette::Wrong;
  parts.paddingX = kTextPadding;
  parts.height = kPieceHeight;

  Object& bubble = world.CreateObject("Bubble", &root);
  bubble.AddComponent<eng::RectTransform>().Stretch(kBubbleInset, kBubbleInset, 0, 0);
  auto& fill = bubble.AddComponent<eng::Image>();
  fill.cornerRadius = kBubbleRadius;
  fill.outlineWidth = 6;
  fill.outlineColor = palette::Ink;
  fill.raycastTarget = false;
  parts.bubble = &fill;

  Object& tail = world.CreateObject("Tail", &root);
  tail.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0, 1}, {kTailX, kTailOverlap}, kTailSize);
  auto& tailImage = tail.AddComponent<eng::Image>();
  tailImage.sprite = eng::Sprite::Load("sprites/satire/bubble_tail.svg");
  tailImage.raycastTarget = false;
  parts.tail = &tailImage;

  Object& text = world.CreateObject("Label", &root);
  text.AddComponent<eng::RectTransform>().Stretch();
  auto& label = text.AddComponent<eng::Text>();
  label.wrap = false;
  label.richText = false;  // phrases are shown as written
  parts.label = &label;

  auto& animator = root.AddComponent<eng::Animator>();
  parts.animator = &animator;
  animator.OnTrigger(TalkPiece::kRight, MarkClip(Mark(world, root, "Right", "sprites/ui/check.svg").object()));
  animator.OnTrigger(TalkPiece::kWrong, MarkClip(Mark(world, root, "Wrong", "sprites/ui/cross.svg").object()));
  return root;
}

// ---- the stage ------------------------------------------------------------------------------------

std::vector<std::string> Words() {
  std::vector<std::string> words = eng::content::ReadTextList(kPhrasesFile, kSparePhrases);
  const auto filler = static_cast<size_t>(static_cast<float>(words.size()) * kFillerPerPhrase + 0.5f);
  // The last entry, never drawn, is one more filler.
  words.insert(words.end(), filler + 1, SatireAndSarcasm::kFiller);
  return words;
}

void BuildLines(SceneKit& kit, Object& canvas, SatireAndSarcasm& game) {
  Object& talk = kit.world().CreateObject("Talk", &canvas);
  talk.AddComponent<eng::RectTransform>().Stretch();
  for (size_t i = 0; i < std::size(kLineY); ++i) {
    Object& line = kit.world().CreateObject("Line" + std::to_string(i), &talk);
    line.AddComponent<eng::RectTransform>().Centered({0, kLineY[i]}, {0, kPieceHeight});
    auto& group = line.AddComponent<eng::HorizontalLayoutGroup>();
    group.fitContent = true;
    game.lines.emplace_back(&line);
  }
}

void BuildCueCard(SceneKit& kit, Object& canvas, const std::string& name, Vec2 at, const std::string& title,
                  bool boldTitle, eng::Color titleColor, const std::string& line, const char* badge) {
  eng::Image& card = kit.Picture(name, canvas, "sprites/satire/cue_card.svg", at, kCueSize);
  card.preserveAspect = false;
  card.raycastTarget = false;
  // The card face is the top of the sprite; its words go there.
  const Vec2 face{0, (kCueSize.y - kCueTextSize.y) / 2 - 10};
  Object& words = kit.Box("Words", card.object(), face, kCueTextSize);
  kit.Label("Title", words, title, 48, titleColor, {0, 36}, {kCueTextSize.x - 40, 70}, boldTitle);
  kit.Label("Line", words, line, 38, palette::Ink, {0, -36}, {kCueTextSize.x - 40, 60}, false);
  eng::Image& mark = kit.Picture("Badge", words, badge, {kCueTextSize.x / 2 - 8, kCueTextSize.y / 2 - 8}, {84, 84});
  mark.raycastTarget = false;
}

void BuildPlayer(SceneKit& kit) {
  PlayerCharacter& host = PlayerCharacter::Build(kit, WorldAt(kPlayerAt), kPlayerScale, kPlayerOrder);
  Object& player = host.object();
  const Vec3 rest = player.localPosition;
  const Vec3 scale = player.localScale;

  // A cross beside the bucket when the round is lost (above it the lines would cover it).
  eng::SpriteRenderer& cross =
      kit.Sprite("LostMark", &player, "sprites/ui/cross.svg", {2.7f, 1.0f, -1}, kLostMarkScale, kPlayerMarkOrder);
  cross.object().SetActive(false);

  auto& animator = player.AddComponent<eng::Animator>();
  // Shaken: knocked aside, rattling back to rest, the cross popping up.
  animator.OnTrigger(SatireAndSarcasm::kShake,
                     AnimClip{{AnimTrack::Move(nullptr, rest + Vec3{0.12f, 0, 0}, rest, 0.6f, Ease::OutBounce),
                               AnimTrack::Rotate(nullptr, -14, 0, 0.6f, Ease::OutBounce),
                               AnimTrack::Scale(nullptr, scale, scale, 0.01f),
                               AnimTrack::Show(&cross.object(), true),
                               AnimTrack::Scale(&cross.object(), {0, 0, 1}, {kLostMarkScale, kLostMarkScale, 1}, 0.3f, Ease::OutBack)}});
  // A joke was caught: a quick squash and stretch, as if laughing.
  animator.OnTrigger(SatireAndSarcasm::kLaugh,
                     AnimClip{{AnimTrack::Scale(nullptr, {scale.x * 1.08f, scale.y * 0.9f, 1}, scale, 0.35f, Ease::OutBack)}});
}

}  // namespace

void BuildSatireAndSarcasmScene(eng::World& world) {
  SceneKit kit(world);
  eng::Camera& camera = kit.Camera(eng::Color{0.23f, 0.24f, 0.36f, 1});
  camera.orthographicSize = kUnitsPerPixel * eng::kDesignHeight / 2;
  kit.Sprite("Background", nullptr, "sprites/bg/satire.svg", {0, 0, 50}, kSvgScale, -100);
  BuildPlayer(kit);
  kit.Sprite("Desk", nullptr, "sprites/satire/desk.svg", WorldAt(kDeskAt, -1), kDeskScale, kDeskOrder);

  auto& game = kit.Controller<SatireAndSarcasm>("Satire and sarcasm", kTimeLimit);
  game.words = Words();
  game.wordPrefab = BuildPiece;

  eng::Canvas& canvas = kit.Canvas("SatireCanvas");
  game.canvas = &canvas;
  BuildCueCard(kit, canvas.object(), "JokeCard", kCueLeftAt, N_("Bold = a joke"), true, palette::Ink, N_("Tap it in time!"),
               "sprites/ui/check.svg");
  BuildCueCard(kit, canvas.object(), "TalkCard", kCueRightAt, N_("bla bla = talk"), false, kPlainText, N_("Don't tap it!"),
               "sprites/ui/cross.svg");
  BuildLines(kit, canvas.object(), game);
}
