#include "minigames/read_beyond/ReadBeyondScene.h"

#include <string>

#include "minigames/common/SceneKit.h"
#include "minigames/read_beyond/NewspaperPage.h"
#include "minigames/read_beyond/PagePicture.h"
#include "minigames/read_beyond/PageText.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/BoxCollider.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/SwipeDetector.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::AnimClip;
using eng::AnimTrack;
using eng::Ease;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Only used at an illegal level: the level 0 clock.
constexpr float kDefaultTimeLimit = 7;

// A page, from tools/art/read_beyond.py: 900x1240 pixels, 100 to a page unit; the word rectangles
// (x, y, width, height from the top left) are the blank spaces of the art.
constexpr Vec2 kPageSize{900, 1240};
constexpr float kHalfPage = 4.5f;
struct WordRect {
  float x, y, width, height;
};
constexpr WordRect kSectionRect{60, 40, 768, 110};
constexpr WordRect kHeadlineRect{60, 192, 768, 336};  // three lines at the headline size
constexpr WordRect kStoryRect{60, 908, 768, 292};
// Page pixels; the page is shown at ReadBeyond::kPageScale, so these read as 38, 65 and 39 px.
constexpr int kSectionFontSize = 56;
constexpr int kHeadlineFontSize = 96;
constexpr int kStoryFontSize = 58;

// World layout (units; the camera at the origin shows x -9.6..9.6, y -5.4..5.4; the run's clock
// band covers the top 1.5). The spine of the open paper runs down x -0.5, so the closed paper lies
// right of the middle and the turned pages pile up on its left.
constexpr float kSpineX = -0.5f;
constexpr float kPaperY = -0.55f;
constexpr float kShownHalfPage = kHalfPage * ReadBeyond::kPageScale;
// Pages are placed at ReadBeyond::PagePlace (0.6165608, 0.04033571) inside the table.
constexpr Vec3 kTableAt{kSpineX + kShownHalfPage - 0.6165608f, kPaperY - 0.04033571f, 0};
// Straight up, far enough that a page has left the screen when it gets there.
constexpr Vec3 kRipTargetAt{kSpineX + kShownHalfPage, 9.6f, -4};
constexpr int kPageOrder = 10;
// A turning page lies above both piles until it lands.
constexpr float kLiftedDepth = -5;
constexpr float kHalfTurnSeconds = 0.17f;

// Canvas layout (pixels from the centre).
constexpr Vec2 kRightPageAt{(kSpineX + kShownHalfPage) * 100, kPaperY * 100};
// The run shows the instruction itself; the card only shows the gesture. It stands at the top right,
// so the hand can show the rip beneath it, on the table beside the paper.
constexpr Vec2 kCardAt{758, 170};
constexpr Vec2 kCardSize{360, 320};
constexpr Vec2 kHandSize{160, 200};
// The hand's fingertip is at the top centre of its sprite.
constexpr Vec2 kFingertip{0, kHandSize.y / 2 - 8};
// The turn's fingertip, just under the headline; the rip's, from low on the table to under the card.
constexpr float kTurnAbovePageCentre = 30;
constexpr float kRipFrom = -420;
constexpr float kRipTo = -60;
constexpr Vec2 kMarkAt{kRightPageAt.x, 230};
constexpr Vec2 kMarkSize{300, 130};

Vec2 Centre(const WordRect& r) { return SceneKit::SpriteRectCentre(kPageSize, r.x, r.y, r.width, r.height); }

// ---- the page template ----------------------------------------------------------------------------

eng::Text& AddWords(SceneKit& kit, Object& holder, PageText& words, const char* name, const WordRect& rect,
                    int fontSize, bool bold, eng::Color color, eng::TextAlign alignment) {
  Object& box = kit.world().CreateObject(name, &holder);
  auto& rt = box.AddComponent<eng::RectTransform>();
  rt.Centered({0, 0}, {rect.width, rect.height});
  box.AddComponent<eng::CanvasGroup>();
  auto& text = box.AddComponent<eng::Text>();
  text.fontSize = fontSize;
  text.bold = bold;
  text.color = color;
  text.alignment = alignment;
  text.richText = false;  // page stories are plain words
  text.partOfPicture = true;  // the newspaper's print, laid out in its columns
  words.boxes.push_back({&rt, Centre(rect), {rect.width, rect.height}});
  return text;
}

PageText& BuildWords(SceneKit& kit, eng::SpriteRenderer& face, const eng::Ref<eng::Canvas>& sceneCanvas,
                     const eng::Ref<Object>& paper) {
  Object& holder = kit.world().CreateObject("Words", &face.object());
  holder.AddComponent<eng::RectTransform>();
  holder.AddComponent<eng::Canvas>();
  auto& words = holder.AddComponent<PageText>();
  words.face = &face;
  words.paper = paper;
  words.sortLike = sceneCanvas;
  words.section = &AddWords(kit, holder, words, "Section", kSectionRect, kSectionFontSize, true, palette::White,
                            eng::TextAlign::Center);
  words.headline = &AddWords(kit, holder, words, "Headline", kHeadlineRect, kHeadlineFontSize, true, palette::Ink,
                             eng::TextAlign::TopLeft);
  words.story =
      &AddWords(kit, holder, words, "Story", kStoryRect, kStoryFontSize, false, palette::Ink, eng::TextAlign::TopLeft);
  return words;
}

eng::SpriteRenderer& Face(SceneKit& kit, const char* name, Object& hinge, float x) {
  Object& o = kit.world().CreateObject(name, &hinge);
  o.localPosition = {x, 0, 0};
  auto& renderer = o.AddComponent<eng::SpriteRenderer>();
  renderer.sortingOrder = kPageOrder;
  return renderer;
}

struct PageParts {
  Object* spine;       // the fold line; the page turns and tears about it
  Object* frontHinge;  // folds the front shut
  Object* backHinge;   // opens the back out to the left
  Object* front;
  Object* back;
  Object* tornEdge;
  Object* scraps;
};

void AttachPageClips(eng::Animator& animator, const PageParts& p) {
  const Vec3 spineAt{-kHalfPage, 0, 0};
  // The front folds to the spine, the back opens out on the left; the page lies above both piles
  // until it lands.
  animator.OnTrigger(
      ReadBeyond::kTurn,
      AnimClip{{AnimTrack::Scale(p.frontHinge, {1, 1, 1}, {0, 1, 1}, kHalfTurnSeconds, Ease::InQuad),
                AnimTrack::Show(p.front, false, kHalfTurnSeconds), AnimTrack::Show(p.back, true, kHalfTurnSeconds),
                AnimTrack::Scale(p.backHinge, {0, 1, 1}, {1, 1, 1}, kHalfTurnSeconds, Ease::OutQuad, kHalfTurnSeconds),
                AnimTrack::Move(p.spine, spineAt + Vec3{0, 0, kLiftedDepth}, spineAt, 0.01f, Ease::Linear,
                                2 * kHalfTurnSeconds)}});
  // Torn at the fold, it lifts and swings up; the flight to the target is the controller's.
  animator.OnTrigger(ReadBeyond::kRip,
                     AnimClip{{AnimTrack::Show(p.tornEdge, true), AnimTrack::Show(p.scraps, true),
                               AnimTrack::Rotate(p.spine, 0, 6, 0.25f, Ease::OutQuad),
                               AnimTrack::Scale(p.spine, {1, 1, 1}, {1.05f, 1.05f, 1}, 0.2f, Ease::OutBack)}});
}

// Page (collider, animator) > Spine > FrontHinge > Front (picture, words, torn edge)
//                                   > BackHinge > Back (picture, words), hidden until turned
//                                   > Scraps (a burst when torn)
Object& BuildPage(eng::World& world, const eng::Ref<eng::Canvas>& sceneCanvas, const eng::Ref<Object>& paper) {
  SceneKit kit(world);
  Object& root = world.CreateObject("Page");
  auto& parts = root.AddComponent<NewspaperPage>();
  auto& collider = root.AddComponent<eng::BoxCollider>();
  collider.size = {kPageSize.x / 100, kPageSize.y / 100, 0.05f};
  auto& animator = root.AddComponent<eng::Animator>();

  PageParts p{};
  p.spine = &world.CreateObject("Spine", &root);
  p.spine->localPosition = {-kHalfPage, 0, 0};
  p.frontHinge = &world.CreateObject("FrontHinge", p.spine);
  p.backHinge = &world.CreateObject("BackHinge", p.spine);
  p.backHinge->localScale = {0, 1, 1};

  eng::SpriteRenderer& front = Face(kit, "Front", *p.frontHinge, kHalfPage);
  eng::SpriteRenderer& back = Face(kit, "Back", *p.backHinge, -kHalfPage);
  p.front = &front.object();
  p.back = &back.object();
  p.back->SetActive(false);

  // The ragged strip lies along the fold side of the front, just above it.
  p.tornEdge = &kit.Sprite("TornEdge", p.front, "sprites/read_beyond/torn_edge.svg", {-kHalfPage + 0.3f, 0, -0.01f}, 1,
                           kPageOrder)
                    .object();
  p.tornEdge->SetActive(false);

  p.scraps = &world.CreateObject("Scraps", p.spine);
  p.scraps->localPosition = {0, 0, -0.2f};
  auto& scraps = p.scraps->AddComponent<eng::ParticleSystem>();
  scraps.sprite = eng::Sprite::Load("sprites/read_beyond/scrap.svg");
  scraps.playOnAwake = true;  // shown by the rip clip
  scraps.burstCount = 10;
  scraps.lifetime = 0.7f;
  scraps.speedMin = 2;
  scraps.speedMax = 5;
  scraps.gravity = 10;
  scraps.startSize = 0.45f;
  scraps.endSizeScale = 0.7f;
  scraps.spreadDegrees = 120;
  scraps.directionDegrees = 180;
  scraps.spinDegrees = 360;
  scraps.sortingOrder = kPageOrder + 1;
  p.scraps->SetActive(false);

  parts.front = &front;
  parts.back = &back;
  parts.frontText = &BuildWords(kit, front, sceneCanvas, paper);
  parts.backText = &BuildWords(kit, back, sceneCanvas, paper);
  parts.collider = &collider;
  parts.animator = &animator;
  AttachPageClips(animator, p);
  return root;
}

// ---- the gesture tutorial ---------------------------------------------------------------------------

Object& BuildHint(SceneKit& kit, Object& card, const char* name, const char* icon, const char* words) {
  Object& hint = kit.Box(name, card, {0, 0}, kCardSize);
  kit.Picture("Icon", hint, icon, {0, 62}, {120, 120});
  kit.Label("Words", hint, words, 36, palette::Ink, {0, -62}, {kCardSize.x - 40, 130});
  return hint;
}

struct Gesture {
  Vec2 from, to;  // fingertip, canvas pixels
};

// Touch down on the paper, swipe, lift, rest, again.
AnimClip GestureLoop(Object* mover, Object* hand, Gesture g, Object* shown, Object* hidden) {
  AnimClip clip{{AnimTrack::Fade(mover, 0, 1, 0.15f),
                 AnimTrack::Scale(mover, {1.2f, 1.2f, 1}, {1, 1, 1}, 0.15f, Ease::OutQuad, 0.15f),
                 AnimTrack::Move(mover, g.from - kFingertip, g.to - kFingertip, 0.7f, Ease::InOutQuad, 0.35f),
                 AnimTrack::Fade(hand, 1, 0, 0.25f, Ease::Linear, 1.1f), AnimTrack::Show(shown, true),
                 AnimTrack::Show(hidden, false), AnimTrack::Show(mover, true, 1.8f)}};  // a rest before the next round
  clip.loop = true;
  return clip;
}

void BuildTutorial(SceneKit& kit, Object& canvas, ReadBeyond& game) {
  eng::World& world = kit.world();
  Object& tutorial = world.CreateObject("Tutorial", &canvas);
  tutorial.AddComponent<eng::RectTransform>().Stretch();
  auto& animator = tutorial.AddComponent<eng::Animator>();
  game.tutorialAnim = &animator;

  Object& card = kit.Box("Card", tutorial, kCardAt, kCardSize);
  auto& back = card.AddComponent<eng::Image>();
  back.color = palette::Paper;
  back.cornerRadius = 28;
  back.outlineWidth = 6;
  back.outlineColor = palette::Ink;
  back.raycastTarget = false;
  Object& turnHint =
      BuildHint(kit, card, "TurnHint", "sprites/read_beyond/gesture_left.svg", N_("Swipe left to turn the page"));
  Object& ripHint =
      BuildHint(kit, card, "RipHint", "sprites/read_beyond/gesture_up.svg", N_("False story? Swipe up to rip it out"));
  ripHint.SetActive(false);

  Object& mover = kit.Box("HandMover", tutorial, {0, 0}, kHandSize);
  mover.AddComponent<eng::CanvasGroup>();
  Object& hand = kit.Picture("Hand", mover, "sprites/read_beyond/tutorial_hand.svg", {0, 0}, kHandSize).object();

  // First the turn; from the first turn on, the rip. The hand hangs below its fingertip, so it never
  // covers a word: the turn runs across the top of the page's picture, the rip up the table beside
  // the paper (a swipe counts anywhere).
  const Gesture turn{kRightPageAt + Vec2{180, kTurnAbovePageCentre}, kRightPageAt + Vec2{-200, kTurnAbovePageCentre}};
  const Gesture rip{Vec2{kCardAt.x, kRipFrom}, Vec2{kCardAt.x, kRipTo}};
  animator.Play(GestureLoop(&mover, &hand, turn, &turnHint, &ripHint));
  animator.OnTrigger(ReadBeyond::kTurn, GestureLoop(&mover, &hand, rip, &ripHint, &turnHint));
}

// ---- the tick and the points of a false page ripped --------------------------------------------------

void BuildMarks(SceneKit& kit, Object& canvas, ReadBeyond& game) {
  Object& marks = kit.world().CreateObject("Marks", &canvas);
  marks.AddComponent<eng::RectTransform>().Stretch();
  auto& animator = marks.AddComponent<eng::Animator>();
  game.marks = &animator;

  Object& mark = kit.Box("RightMark", marks, kMarkAt, kMarkSize);
  mark.AddComponent<eng::CanvasGroup>();
  auto& pill = mark.AddComponent<eng::Image>();
  pill.color = palette::Paper;
  pill.cornerRadius = kMarkSize.y / 2;
  pill.outlineWidth = 6;
  pill.outlineColor = palette::Ink;
  pill.raycastTarget = false;
  kit.Picture("Tick", mark, "sprites/ui/check.svg", {-80, 0}, {100, 100});
  kit.Label("Points", mark, "+" + std::to_string(ReadBeyond::kPointsPerFalsePage), 72, palette::Right, {55, 0},
            {170, 110});
  mark.SetActive(false);

  animator.OnTrigger(
      ReadBeyond::kMarkRight,
      AnimClip{{AnimTrack::Show(&mark, true), AnimTrack::Scale(&mark, {0.5f, 0.5f, 1}, {1, 1, 1}, 0.25f, Ease::OutBack),
                AnimTrack::Move(&mark, kMarkAt, kMarkAt + Vec2{0, 110}, 0.9f, Ease::OutQuad),
                AnimTrack::Fade(&mark, 1, 0, 0.3f, Ease::Linear, 0.6f), AnimTrack::Show(&mark, false, 0.9f)}});
}

}  // namespace

void BuildReadBeyondScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/read_beyond.svg");

  auto& game = kit.Controller<ReadBeyond>("Read beyond the headline", kDefaultTimeLimit);
  // On the table left of the paper, clear of its masthead.
  game.instructionPlace.at = {-500, -470};
  game.instructionPlace.size = {840, 116};
  game.instructionPlace.fontSize = 54;
  // The whole drag decides, so a wobbly swipe up is not taken for a turn on its way.
  game.object().AddComponent<SwipeDetector>().detectSwipeOnlyAfterRelease = true;

  PagePictures pictures = LoadPagePictures();
  game.pageSprites = std::move(pictures.ordinary);
  game.fakeSprites = std::move(pictures.fake);
  game.neutralSprites = std::move(pictures.neutral);
  game.coverSprite = std::move(pictures.cover);

  eng::Canvas& canvas = kit.Canvas("ReadBeyondCanvas");
  game.canvas = &canvas;

  Object& table = world.CreateObject("Table");
  table.localPosition = kTableAt;
  game.table = &table;
  Object& target = world.CreateObject("RipTarget");
  target.localPosition = kRipTargetAt;
  game.target = &target;

  BuildTutorial(kit, canvas.object(), game);
  BuildMarks(kit, canvas.object(), game);

  game.pagePrefab = [sceneCanvas = eng::Ref<eng::Canvas>(&canvas), paper = eng::Ref<Object>(&table)](
                        eng::World& w) -> Object& { return BuildPage(w, sceneCanvas, paper); };
}
