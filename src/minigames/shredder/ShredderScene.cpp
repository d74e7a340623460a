#include "minigames/shredder/ShredderScene.h"

#include <string>
#include <tuple>

#include "minigames/common/SceneKit.h"
#include "minigames/common/WorldLabel.h"
#include "minigames/shredder/Newspaper.h"
#include "minigames/shredder/Shredder.h"
#include "minigames/shredder/ShredderHints.h"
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

// Only used at an illegal level, with the default seven papers.
constexpr float kDefaultTimeLimit = 11;

// World layout (units; the camera at the origin shows x -9.6..9.6, y -5.4..5.4; the desk top starts
// at y -1.8). The shredder stands on the left and the archive box on the right, the way the papers go.
constexpr Vec3 kShredderAt{-6.55f, -2.2f, 0};
constexpr Vec3 kBinAt{6.6f, -3.7f, 0};
constexpr Vec3 kCalendarAt{6.6f, -0.5f, 0};
constexpr Vec3 kPileAt{0, -3.55f, 0};

// Spots on the sprites, from their SVG pixels.
constexpr Vec2 kShredderSize{520, 360};
constexpr Vec2 kCalendarSize{300, 300};
constexpr Vec2 kPaperSize{420, 300};
constexpr float kLampScale = 1.3f;
constexpr float kLitLampScale = 1.6f;  // the glow reaches past the socket

// The papers, the hand and the marks.
constexpr float kPaperScale = 1.1f;
constexpr Vec3 kHandRest{-0.9f, -1.05f, -3};
constexpr float kHandScale = 1.3f;
// On the paper, left of its year label; the paper is scaled, so these are in its own units.
constexpr Vec3 kPaperMarkAt{-0.9f, 0.1f, -0.05f};
constexpr float kPaperMarkScale = 1.1f;

// Sorting orders of the world layer.
constexpr int kFurnitureOrder = 5;
constexpr int kPaperOrder = 10;
constexpr int kShredOrder = 12;
constexpr int kHandOrder = 30;
constexpr int kMarkOrder = 40;

constexpr int kYearFontSize = 56;
constexpr int kCalendarFontSize = 64;
constexpr int kHintFontSize = 36;
constexpr Vec2 kHintSize{380, 76};
constexpr float kHintY = -100;
constexpr Vec2 kPapersLeftSize{360, 76};
constexpr Vec2 kGoAt{0, 120};
constexpr Vec2 kGoSize{500, 220};
constexpr int kGoFontSize = 160;

Vec3 Offset(Vec2 local) { return {local.x, local.y, 0}; }

Vec3 SlotPoint() {
  return kShredderAt + Offset(SceneKit::SpriteRectCentre(kShredderSize, 90, 52, 340, 16));
}

// ---- the newspaper template -------------------------------------------------------------------------

void AttachPaperClips(eng::Animator& animator) {
  const Vec3 full{kPaperScale, kPaperScale, 1};
  const Vec3 small{kPaperScale * 0.55f, kPaperScale * 0.55f, 1};
  // Into the shredder's slot, shrinking, gone as it enters.
  const Vec3 slot = SlotPoint() - kPileAt;
  animator.OnTrigger(Shredder::kShred, AnimClip{{AnimTrack::Move(nullptr, {0, 0, 0}, slot, 0.32f, Ease::InOutQuad),
                                                 AnimTrack::Scale(nullptr, full, small, 0.32f, Ease::InQuad),
                                                 AnimTrack::Rotate(nullptr, 0, 6, 0.32f),
                                                 AnimTrack::Fade(nullptr, 1, 0, 0.12f, Ease::Linear, 0.22f)}});
  // Into the archive box.
  const Vec3 box = kBinAt + Vec3{0, 0.45f, 0} - kPileAt;
  animator.OnTrigger(Shredder::kSave, AnimClip{{AnimTrack::Move(nullptr, {0, 0, 0}, box, 0.34f, Ease::InOutQuad),
                                                AnimTrack::Scale(nullptr, full, small, 0.34f, Ease::InQuad),
                                                AnimTrack::Rotate(nullptr, 0, -8, 0.34f),
                                                AnimTrack::Fade(nullptr, 1, 0, 0.12f, Ease::Linear, 0.24f)}});
  // An old paper was kept: the pile is knocked askew.
  animator.OnTrigger(Shredder::kLoseSave,
                     AnimClip{{AnimTrack::Rotate(nullptr, 0, 9, 0.5f, Ease::OutBounce),
                               AnimTrack::Move(nullptr, {0, 0, 0}, {0.25f, -0.1f, 0}, 0.5f, Ease::OutBounce)}});
}

// Root (no collider) > Sheet (sprite, collider, animator) > YearCanvas > Year (the label).
Object& BuildNewspaper(eng::World& world, const eng::Ref<eng::Canvas>& sceneCanvas) {
  SceneKit kit(world);
  Object& root = world.CreateObject("Newspaper");
  auto& parts = root.AddComponent<Newspaper>();
  eng::SpriteRenderer& sheet =
      kit.Sprite("Sheet", &root, "sprites/shredder/newspaper_dated.svg", {0, 0, 0}, kPaperScale, kPaperOrder);
  auto& collider = sheet.object().AddComponent<eng::BoxCollider>();
  collider.size = {kPaperSize.x / 100, kPaperSize.y / 100, 0.05f};
  auto& animator = sheet.object().AddComponent<eng::Animator>();
  AttachPaperClips(animator);
  parts.sheet = &sheet.object();
  parts.collider = &collider;
  parts.animator = &animator;
  Object& holder = world.CreateObject("YearCanvas", &sheet.object());
  holder.AddComponent<eng::RectTransform>();
  holder.AddComponent<eng::Canvas>();
  holder.AddComponent<eng::CanvasGroup>();
  auto& follow = holder.AddComponent<WorldLabel>();
  follow.sortLike = sceneCanvas;
  follow.offset = SceneKit::SpriteRectCentre(kPaperSize, 232, 14, 176, 70);

  // The label brings its own date box, so the year of a paper below never shows through.
  Object& year = world.CreateObject("Year", &holder);
  year.AddComponent<eng::RectTransform>().Centered({0, 0}, {176, 70});
  auto& box = year.AddComponent<eng::Image>();
  box.color = palette::White;
  box.cornerRadius = 10;
  box.outlineWidth = 5;
  box.outlineColor = palette::Ink;
  box.raycastTarget = false;
  auto& label = year.AddComponent<eng::Text>();
  label.fontSize = kYearFontSize;
  label.bold = true;
  label.color = palette::Ink;
  label.wrap = false;
  parts.yearLabel = &label;

  // The tick or cross rides on the paper it judges, into the shredder or the box. They come after
  // the year's canvas, which stays the sheet's first child.
  auto mark = [&](const char* name, const char* sprite) {
    Object& o = kit.Sprite(name, &sheet.object(), sprite, kPaperMarkAt, kPaperMarkScale, kMarkOrder).object();
    o.SetActive(false);
    return eng::Ref<Object>(&o);
  };
  parts.rightMark = mark("RightMark", "sprites/ui/check.svg");
  parts.wrongMark = mark("WrongMark", "sprites/ui/cross.svg");
  return root;
}

// ---- the shredder, the archive box and the calendar ------------------------------------------------

void BuildShredderMachine(SceneKit& kit, Shredder& game) {
  eng::SpriteRenderer& machine =
      kit.Sprite("ShredderMachine", nullptr, "sprites/shredder/shredder.svg", kShredderAt, 1, kFurnitureOrder);
  Object& m = machine.object();
  const Vec3 red = Offset(SceneKit::SpriteRectCentre(kShredderSize, 372, 140, 0, 0));
  const Vec3 green = Offset(SceneKit::SpriteRectCentre(kShredderSize, 444, 140, 0, 0));
  kit.Sprite("RedLampOff", &m, "sprites/shredder/lamp_red_off.svg", red, kLampScale, kFurnitureOrder + 1);
  kit.Sprite("GreenLampOff", &m, "sprites/shredder/lamp_green_off.svg", green, kLampScale, kFurnitureOrder + 1);
  Object& redOn =
      kit.Sprite("RedLight", &m, "sprites/shredder/lamp_red_on.svg", red, kLitLampScale, kFurnitureOrder + 2).object();
  Object& greenOn =
      kit.Sprite("GreenLight", &m, "sprites/shredder/lamp_green_on.svg", green, kLitLampScale, kFurnitureOrder + 2)
          .object();
  redOn.SetActive(false);
  greenOn.SetActive(false);
  game.redLight = &redOn;
  game.greenLight = &greenOn;

  // Strips burst up out of both ends of the slot and fall.
  const Vec3 slot = SlotPoint() - kShredderAt;
  for (const auto& [name, dx, direction] :
       {std::tuple{"ShredsLeft", -1.0f, 112.0f}, std::tuple{"ShredsRight", 1.0f, 68.0f}}) {
    Object& o = kit.world().CreateObject(name, &m);
    o.localPosition = slot + Vec3{dx, 0.1f, -0.5f};
    auto& shreds = o.AddComponent<eng::ParticleSystem>();
    shreds.sprite = eng::Sprite::Load("sprites/shredder/shred_bit.svg");
    shreds.burstCount = 9;
    shreds.lifetime = 0.8f;
    shreds.speedMin = 3;
    shreds.speedMax = 5.5f;
    shreds.gravity = 12;
    shreds.startSize = 0.5f;
    shreds.endSizeScale = 0.8f;
    shreds.spreadDegrees = 50;
    shreds.directionDegrees = direction;
    shreds.spinDegrees = 360;
    shreds.sortingOrder = kShredOrder;
    game.shreds.emplace_back(&shreds);
  }
}

void BuildCalendar(SceneKit& kit, eng::Object& canvas, Shredder& game) {
  kit.Sprite("Calendar", nullptr, "sprites/shredder/calendar.svg", kCalendarAt, 1, kFurnitureOrder);
  const Vec2 band =
      SceneKit::CanvasPoint(kCalendarAt + Offset(SceneKit::SpriteRectCentre(kCalendarSize, 30, 40, 240, 60)));
  kit.Label("CalendarTitle", canvas, N_("This year"), 36, palette::White, band, {240, 60});
  const Vec2 date =
      SceneKit::CanvasPoint(kCalendarAt + Offset(SceneKit::SpriteRectCentre(kCalendarSize, 50, 120, 200, 128)));
  eng::Text& year = kit.Label("CalendarYear", canvas, "", kCalendarFontSize, palette::Ink, date, {200, 128});
  year.wrap = false;
  game.calendarCurrentYearText = &year;
}

// A paper pill with the rule for one direction.
void BuildHint(SceneKit& kit, eng::Object& parent, const std::string& name, const std::string& text, Vec2 at) {
  eng::Image& pill = kit.Card(name, parent, palette::Paper, at, kHintSize);
  kit.Label("Text", pill.object(), text, kHintFontSize, palette::Ink, {0, 0}, {kHintSize.x - 16, kHintSize.y - 6});
}

// The rule, over the desk between the shredder and the calendar, until swiping opens; then "Go!" and
// the count of papers left.
void BuildHints(SceneKit& kit, eng::Object& canvas, Shredder& game) {
  eng::Object& hints = kit.world().CreateObject("Hints", &canvas);
  hints.AddComponent<eng::RectTransform>().Stretch();
  hints.AddComponent<eng::CanvasGroup>();
  hints.AddComponent<eng::Animator>().OnTrigger(
      ShredderHints::kHide, AnimClip{{AnimTrack::Fade(nullptr, 1, 0, 0.3f, Ease::OutQuad),
                                      AnimTrack::Scale(nullptr, {1, 1, 1}, {0.92f, 0.92f, 1}, 0.3f, Ease::OutQuad),
                                      AnimTrack::Show(nullptr, false, 0.3f)}});
  BuildHint(kit, hints, "ShredHint", N_("\u25C0 Old year: shred"), {-(kHintSize.x / 2 + 15), kHintY});
  BuildHint(kit, hints, "SaveHint", N_("This year: keep \u25B6"), {kHintSize.x / 2 + 15, kHintY});

  eng::Object& go = kit.Box("Go", canvas, kGoAt, kGoSize);
  go.AddComponent<eng::CanvasGroup>();
  kit.Label("Text", go, "Go!", kGoFontSize, palette::Right, {0, 0}, kGoSize);
  go.AddComponent<eng::Animator>().OnTrigger(
      ShredderHints::kGo, AnimClip{{AnimTrack::Scale(nullptr, {0.4f, 0.4f, 1}, {1, 1, 1}, 0.3f, Ease::OutBack),
                                    AnimTrack::Fade(nullptr, 0, 1, 0.15f, Ease::OutQuad),
                                    AnimTrack::Fade(nullptr, 1, 0, 0.3f, Ease::InQuad, 0.6f),
                                    AnimTrack::Show(nullptr, false, 0.9f)}});
  go.SetActive(false);

  eng::Image& pill = kit.Card("PapersLeft", canvas, palette::Paper, {0, kHintY}, kPapersLeftSize);
  eng::Text& count = kit.Label("Text", pill.object(), "", kHintFontSize, palette::Ink, {0, 0},
                               {kPapersLeftSize.x - 20, kPapersLeftSize.y - 6});
  pill.object().SetActive(false);

  auto& cues = kit.world().CreateObject("Cues", &canvas).AddComponent<ShredderHints>();
  cues.game = &game;
  cues.rules = &hints;
  cues.go = &go;
  cues.papersLeft = &pill.object();
  cues.papersLeftText = &count;
}

// ---- the player's hand ----------------------------------------------------------------------------

struct HandParts {
  Object* swing;  // goes out with the swipe
  Object* back;   // comes back after it, so the two together return to rest
  Object* hand;
};

// Out towards where the paper goes, then back to the pile.
AnimClip HandClip(const HandParts& p, Vec3 reach, bool wrong) {
  AnimClip clip{{AnimTrack::Move(p.swing, kHandRest, kHandRest + reach, 0.16f, Ease::OutQuad),
                 AnimTrack::Move(p.back, {0, 0, 0}, Vec3{0, 0, 0} - reach, 0.24f, Ease::InOutQuad, 0.16f),
                 AnimTrack::Rotate(p.swing, 0, reach.x < 0 ? 14.0f : -14.0f, 0.16f, Ease::OutQuad),
                 AnimTrack::Rotate(p.back, 0, reach.x < 0 ? -14.0f : 14.0f, 0.24f, Ease::InOutQuad, 0.16f)}};
  // A wrong swipe: the mitten blushes.
  if (wrong) {
    clip.tracks.push_back(
        AnimTrack::Tint(p.hand, palette::White, eng::Color{1, 0.62f, 0.64f, 1}, 0.25f, Ease::OutQuad));
  }
  return clip;
}

void BuildPlayer(SceneKit& kit, Shredder& game) {
  eng::World& world = kit.world();
  Object& player = world.CreateObject(names::kPlayer);
  player.localPosition = kPileAt;

  HandParts p{};
  p.swing = &world.CreateObject("HandSwing", &player);
  p.swing->localPosition = kHandRest;
  p.back = &world.CreateObject("HandReturn", p.swing);
  eng::SpriteRenderer& hand =
      kit.Sprite("Hand", p.back, "sprites/character/skin0_rightHand.svg", {0, 0, 0}, kHandScale, kHandOrder);
  p.hand = &hand.object();
  game.leftHand = &hand;


  const Vec3 towardsShredder{-2.0f, 0.9f, 0};
  const Vec3 towardsBox{2.2f, 0.1f, 0};
  auto& animator = player.AddComponent<eng::Animator>();
  animator.OnTrigger(Shredder::kShred, HandClip(p, towardsShredder, false));
  animator.OnTrigger(Shredder::kPlayerShredLose, HandClip(p, towardsShredder, true));
  animator.OnTrigger(Shredder::kSave, HandClip(p, towardsBox, false));
  animator.OnTrigger(Shredder::kPlayerSaveLose, HandClip(p, towardsBox, true));
}

}  // namespace

void BuildShredderScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/shredder.svg");

  auto& game = kit.Controller<Shredder>("Shredder", kDefaultTimeLimit);
  game.object().AddComponent<SwipeDetector>();

  eng::Canvas& canvas = kit.Canvas("ShredderCanvas");
  game.canvas = &canvas;
  BuildShredderMachine(kit, game);
  kit.Sprite("SaveBox", nullptr, "sprites/shredder/bin.svg", kBinAt, 1, kFurnitureOrder);
  BuildCalendar(kit, canvas.object(), game);
  BuildHints(kit, canvas.object(), game);
  BuildPlayer(kit, game);

  game.newspaperPrefab = [sceneCanvas = eng::Ref<eng::Canvas>(&canvas)](eng::World& w) -> eng::Object& {
    return BuildNewspaper(w, sceneCanvas);
  };
}
