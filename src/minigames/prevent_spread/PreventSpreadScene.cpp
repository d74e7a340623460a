#include "minigames/prevent_spread/PreventSpreadScene.h"

#include <memory>
#include <string>

#include "minigames/common/SceneKit.h"
#include "minigames/common/WorldLabel.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/CircleCollider2D.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteFill.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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

// Clock seconds: the run's clock takes a 0.01 step a frame, so this is about 8.3 s of play. Left
// alone, even level 0's three hinted bad guys crowd the square at about 6.3 s: every round asks for
// taps, and the first one leaves time to learn them.
constexpr float kTimeLimit = 5.0f;

constexpr const char* kFolder = "sprites/prevent_spread/";
constexpr int kBadGuyLooks = 3;
constexpr int kGoodGuyLooks = 4;
constexpr int kFillSteps = 24;  // ring_fill_01 .. ring_fill_24 (tools/art/prevent_spread.py)

// A person sprite is 160 px square with its ring at r 66 (+11 for the outline); a tap anywhere on
// the ring or just outside it counts.
constexpr float kTapRadius = 0.8f;
constexpr float kLineWidth = 0.08f;
constexpr eng::Color kLineColor = palette::Ink.WithAlpha(0.7f);

// World sorting orders. The ring, the tap burst and the hint of a person draw just in front of its
// look (a hair nearer in z), so someone standing in front covers the ring of someone behind.
constexpr int kLineOrder = 5;
constexpr int kPersonOrder = 20;
constexpr float kFillZ = -0.01f;
constexpr float kBurstZ = -0.02f;
constexpr float kHintZ = -0.03f;

// The hint label, in the person sprite's pixels, above the dashed hint ring (r 98).
constexpr Vec2 kHintOffset{0, 1.34f};
constexpr Vec2 kHintSize{150, 66};
// Good guys are shown at 0.7, so this still reads at 36 px on them.
constexpr int kHintFontSize = 52;
constexpr float kHintPulse = 1.12f;
constexpr float kHintPulseSeconds = 0.45f;

// The instruction, its top from the top middle of the screen: over the clock's bar (its face still
// shows the seconds), since bad guys may arrive anywhere on the square below.
constexpr Vec2 kInstructionAt{70, -40};
constexpr Vec2 kInstructionSize{760, 100};
constexpr int kInstructionFontSize = 50;

// The loss banner, in canvas pixels from the centre: over the upper square, clear of the clock.
constexpr Vec2 kOverrunAt{0, 250};
constexpr Vec2 kOverrunSize{760, 130};
constexpr int kOverrunFontSize = 64;
constexpr float kOverrunTint = 0.18f;

eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load(kFolder + name + ".svg"); }

std::vector<eng::SpriteRef> Looks(const char* kind, int count) {
  std::vector<eng::SpriteRef> looks;
  for (int i = 0; i < count; ++i) {
    if (eng::SpriteRef look = Art(std::string(kind) + "_" + std::to_string(i))) looks.push_back(look);
  }
  return looks;
}

std::shared_ptr<const eng::SpriteFill::Frames> FillFrames() {
  auto frames = std::make_shared<eng::SpriteFill::Frames>();
  frames->push_back(nullptr);  // an empty ring shows only the track drawn into the look
  for (int i = 1; i <= kFillSteps; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    frames->push_back(Art("ring_fill_" + number));
  }
  return frames;
}

// Shared by every person: loaded once with the scene.
struct PersonArt {
  std::shared_ptr<const eng::SpriteFill::Frames> fill;
  eng::SpriteRef hintRing, burst, landing;
  eng::Ref<eng::Canvas> sceneCanvas;
};

eng::SpriteRenderer& Picture(eng::World& world, const std::string& name, Object& parent, eng::SpriteRef sprite,
                             float z) {
  Object& o = world.CreateObject(name, &parent);
  o.localPosition = {0, 0, z};
  auto& renderer = o.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = kPersonOrder;
  return renderer;
}

// The dashed ring breathes while it is shown: out on the outer object, back on the inner one.
Object& BuildHintRing(eng::World& world, Object& root, const PersonArt& art) {
  Object& hint = world.CreateObject("TutorialRing", &root);
  hint.localPosition = {0, 0, kHintZ};
  Object& pulse = world.CreateObject("Pulse", &hint);
  Object& ring = Picture(world, "Ring", pulse, art.hintRing, 0).object();
  auto& animator = pulse.AddComponent<eng::Animator>();
  const float back = 1 / kHintPulse;
  AnimClip breathe{{AnimTrack::Scale(nullptr, {1, 1, 1}, {kHintPulse, kHintPulse, 1}, kHintPulseSeconds, Ease::InOutQuad),
                    AnimTrack::Scale(&ring, {1, 1, 1}, {back, back, 1}, kHintPulseSeconds, Ease::InOutQuad,
                                     kHintPulseSeconds)}};
  breathe.loop = true;
  animator.Play(breathe);
  return hint;
}

// "Tap!" in a paper pill above the person; a screen canvas that follows it.
Object& BuildHintText(eng::World& world, Object& root, const PersonArt& art) {
  Object& holder = world.CreateObject("TutorialText", &root);
  holder.AddComponent<eng::RectTransform>();
  holder.AddComponent<eng::Canvas>();
  holder.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  auto& follow = holder.AddComponent<WorldLabel>();
  follow.sortLike = art.sceneCanvas;
  follow.offset = kHintOffset;

  Object& pill = world.CreateObject("Pill", &holder);
  pill.AddComponent<eng::RectTransform>().Centered({0, 0}, kHintSize);
  auto& back = pill.AddComponent<eng::Image>();
  back.color = palette::Sun;
  back.cornerRadius = kHintSize.y / 2;
  back.outlineWidth = 6;
  back.outlineColor = palette::Ink;
  back.raycastTarget = false;
  auto& label = pill.AddComponent<eng::Text>();
  // TRANSLATORS: the hint over a person to tap in Prevent the spread; one word in a small pill, about 5 characters.
  label.text = N_("Tap!");
  label.fontSize = kHintFontSize;
  label.bold = true;
  label.color = palette::Ink;
  label.wrap = false;
  return holder;
}

// A tap: rays burst round the ring and the figure blushes red for a moment.
AnimClip ClickClip(Object& burst) {
  return AnimClip{{AnimTrack::Tint(nullptr, eng::Color{1, 0.62f, 0.62f, 1}, palette::White, 0.25f, Ease::OutQuad),
                   AnimTrack::Show(&burst, true),
                   AnimTrack::Scale(&burst, {0.7f, 0.7f, 1}, {1.15f, 1.15f, 1}, 0.22f, Ease::OutBack),
                   AnimTrack::Fade(&burst, 1, 0, 0.12f, Ease::Linear, 0.12f),
                   AnimTrack::Show(&burst, false, 0.25f)}};
}

// A bad guy lands on the square in a puff of dust.
AnimClip LandingClip(Object& puff) {
  return AnimClip{{AnimTrack::Show(&puff, true),
                   AnimTrack::Scale(&puff, {0.6f, 0.6f, 1}, {1.3f, 1.3f, 1}, 0.4f, Ease::OutQuad),
                   AnimTrack::Fade(&puff, 0.9f, 0, 0.4f, Ease::InQuad),
                   AnimTrack::Show(&puff, false, 0.4f)}};
}

Object& BuildPerson(eng::World& world, const PersonArt& art) {
  Object& root = world.CreateObject("Person");
  auto& person = root.AddComponent<PreventSpreadPerson>();
  root.AddComponent<eng::SpriteRenderer>().sortingOrder = kPersonOrder;  // the look, put on by the controller
  root.AddComponent<eng::CircleCollider2D>().radius = kTapRadius;
  auto& animator = root.AddComponent<eng::Animator>();

  Object& fill = Picture(world, "Fill", root, nullptr, kFillZ).object();
  auto& meter = fill.AddComponent<eng::SpriteFill>();
  meter.frames = art.fill;
  meter.SetFillAmount(person.progress);
  person.fill = &meter;

  Object& line = world.CreateObject("Line", &root);
  auto& stroke = line.AddComponent<eng::LineRenderer>();
  stroke.width = kLineWidth;
  stroke.color = kLineColor;
  stroke.sortingOrder = kLineOrder;
  person.line = &stroke;

  Object& burst = Picture(world, "TapBurst", root, art.burst, kBurstZ).object();
  burst.SetActive(false);
  Object& puff = Picture(world, "Landing", root, art.landing, kBurstZ).object();
  puff.SetActive(false);
  animator.OnTrigger(PreventSpreadPerson::kClickTrigger, ClickClip(burst));
  animator.OnBool(PreventSpreadPerson::kIsBadGuy, true, LandingClip(puff));

  Object& hintRing = BuildHintRing(world, root, art);
  Object& hintText = BuildHintText(world, root, art);
  person.tutorialRing = &hintRing;
  person.tutorialText = &hintText;
  person.ShowTutorial(false);  // the controller shows them by kind
  return root;
}

// Over the square while bad guys pour in: the picture reddens and a banner says what happened.
eng::Animator& BuildOverrunBanner(SceneKit& kit, Object& canvas) {
  Object& screen = kit.world().CreateObject("Overrun", &canvas);
  screen.AddComponent<eng::RectTransform>().Stretch();
  screen.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  auto& tint = screen.AddComponent<eng::Image>();
  tint.color = palette::Wrong.WithAlpha(kOverrunTint);
  tint.raycastTarget = false;

  Object& pill = kit.Box("Banner", screen, kOverrunAt, kOverrunSize);
  auto& back = pill.AddComponent<eng::Image>();
  back.color = palette::Wrong;
  back.cornerRadius = kOverrunSize.y / 2;
  back.outlineWidth = 6;
  back.outlineColor = palette::Ink;
  back.raycastTarget = false;
  kit.Label("Text", pill, N_("The rumour is out!"), kOverrunFontSize, palette::Paper, {0, 0},
            {kOverrunSize.x - 40, kOverrunSize.y - 10});

  auto& animator = screen.AddComponent<eng::Animator>();
  animator.OnTrigger(PreventSpread::kOverrun,
                     AnimClip{{AnimTrack::Show(nullptr, true), AnimTrack::Fade(nullptr, 0, 1, 0.3f, Ease::OutQuad),
                               AnimTrack::Scale(&pill, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.4f, Ease::OutBack)}});
  screen.SetActive(false);
  return animator;
}

}  // namespace

void BuildPreventSpreadScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/prevent_spread.svg");

  auto& game = kit.Controller<PreventSpread>("Prevent the spread", kTimeLimit);
  game.instructionPlace = {kInstructionAt, kInstructionSize, kInstructionFontSize, kInstructionFontSize - 10};
  game.enemySprites = Looks("bad_guy", kBadGuyLooks);
  game.personSprites = Looks("good_guy", kGoodGuyLooks);

  eng::Canvas& canvas = kit.Canvas("PreventSpreadCanvas");
  game.canvas = &canvas;
  game.overrunBanner = &BuildOverrunBanner(kit, canvas.object());

  PersonArt art{FillFrames(), Art("hint_ring"), Art("tap_burst"), Art("landing_ring"), &canvas};
  game.personPrefab = [art = std::move(art)](eng::World& w) -> eng::Object& { return BuildPerson(w, art); };
}
