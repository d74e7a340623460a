/*
 * Builds the News cast studio in code: a character behind a desk with three loose pages, a monitor
 * with a crawling line of text, a board of four sliders and a sign that is also a button. The
 * controller is created first, because the builders store references to their parts in it and
 * NewsCast works through those. The sliders stay locked and the target and countdown labels empty
 * until NewsCast fills them. Control comes back through listeners: a slider change calls
 * LimitSliderValue, a press on the sign calls CheckAnswer, and the scroll bar's value moves the
 * crawl.
 */
#include "minigames/news_cast/NewsCastScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/common/SceneKit.h"
#include "minigames/news_cast/NewsCast.h"
#include "minigames/news_cast/StudioFader.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/app/ContentFile.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::AnimClip;
using eng::AnimTrack;
using eng::Ease;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Only used at an illegal level.
constexpr float kDefaultTimeLimit = 8;

constexpr eng::Color kLcd = eng::Color::Hex(0x1E2235);
constexpr eng::Color kSilver = eng::Color::Hex(0xC9D2DE);

// Canvas layout, design pixels from the screen's centre. The numbers inside the board, the sign and
// the monitor come from tools/art/news_cast.py (their SVG pixels, turned to centre-origin, y up).
constexpr Vec2 kBoardAt{-400, -215};
constexpr Vec2 kBoardSize{1080, 620};
constexpr Vec2 kHeaderInBoard{0, 265};
constexpr Vec2 kHeaderSize{980, 56};
constexpr float kFirstRowY = 162;  // row centres in the board, one step apart
constexpr float kRowStep = 132;
constexpr float kNameX = -320;  // left edge at -410, room for a longer channel name
constexpr Vec2 kNameSize{180, 56};
// The slider: a touch box around the track; the knob travels between the outer stops.
constexpr float kSliderX = -10;
// Lowers the slider in its row to make room for the stop labels: their centre is at 56 - 16 = 40
// and their top at 40 + 22 = 62, exactly the edge of the 124 pixel high row.
constexpr float kSliderDrop = 16;
constexpr Vec2 kSliderTouchSize{470, 118};
constexpr Vec2 kTrackSize{420, 36};
// Inset of the outer stops from the track's ends. The knob is 60 wide, so at an outer stop its
// edge stays 2 pixels inside the track.
constexpr float kKnobHalfWidth = 32;
constexpr Vec2 kKnobSize{60, 76};
constexpr float kStopLabelLift = 56;  // above the track's centre
constexpr Vec2 kStopLabelSize{100, 44};  // a line of the stop font is 42 pixels high
constexpr float kDisplayX = 345;
constexpr Vec2 kDisplaySize{190, 96};
constexpr float kMarkX = 478;
constexpr Vec2 kMarkSize{72, 72};

constexpr Vec2 kSignAt{600, 225};
constexpr Vec2 kSignSize{480, 222};  // the sprite at 8/9 of its size
constexpr Vec2 kFaceInSign{0, -22};
constexpr Vec2 kFaceSize{418, 139};
constexpr Vec2 kCountdownInFace{0, 18};
constexpr Vec2 kCountdownSize{390, 66};
constexpr Vec2 kHintInFace{0, -38};
constexpr Vec2 kHintSize{390, 42};

constexpr Vec2 kTickerAt{-495, 182};
constexpr Vec2 kTickerSize{598, 52};
constexpr float kTickerStart = 160;    // where the crawl's first letter starts in the window
constexpr float kTickerTravel = 1900;  // how far it crawls while the scroll bar runs from 0 to 1
constexpr Vec2 kProgressAt{-495, 235};
constexpr Vec2 kProgressSize{598, 18};
constexpr float kProgressHandle = 0.16f;

constexpr int kCaptionFontSize = 40;
constexpr int kNameFontSize = 36;
constexpr int kStopFontSize = 36;
constexpr int kTargetFontSize = 60;
constexpr int kCountdownFontSize = 56;
constexpr int kHintFontSize = 36;
constexpr int kTickerFontSize = 36;

// World layout (units): the anchor behind the desk at the right, the script on the desk top.
constexpr Vec3 kPlayerAt{5.7f, -1.3f, 0};
constexpr Vec3 kDeskAt{5.55f, -4.25f, 0};
constexpr Vec2 kBodySize{360, 480};
constexpr Vec2 kLeftArmEnd{34, 372};  // in the body's SVG pixels
constexpr Vec2 kRightArmEnd{326, 372};
constexpr float kHandTurn = 140;
constexpr float kWristDrop = 0.52f;
constexpr float kPageScale = 0.85f;

// Draw order from back to front: the desk covers the lower body, the pages lie on the desk and the
// mittens on the pages. The pages use 25, 26 and 27; from a sixth page on they would reach the
// hands' 30.
constexpr int kBodyOrder = 10;
constexpr int kDeskOrder = 20;
constexpr int kPageOrder = 25;
constexpr int kHandOrder = 30;

struct Channel {
  const char* name;
};
// One name for each row, from the top down. The array takes its length from kMaxSliders, so
// raising that limit without adding names here would leave null names at the end.
constexpr std::array<Channel, NewsCast::kMaxSliders> kChannels{{{"Mic"}, {"Camera"}, {"Lights"}, {"Music"}}};

constexpr const char* kTickerFile = "news_cast/ticker.json";
constexpr const char* kSpareTicker = "Coming up: how to check a story before you share it";
constexpr const char* kTickerGap = "     \u2022     ";

// Rows go downwards from the first: 162, 30, -102 and -234. The step of 132 leaves 8 pixels
// between rows that are 124 high.
Vec2 RowCentre(int i) { return {0, kFirstRowY - kRowStep * static_cast<float>(i)}; }

eng::Image& ColourBox(SceneKit& kit, const std::string& name, Object& parent, eng::Color colour, Vec2 at, Vec2 size,
                      float radius, float outline) {
  auto& image = kit.Box(name, parent, at, size).AddComponent<eng::Image>();
  image.color = colour;
  image.cornerRadius = radius;
  image.outlineWidth = outline;
  // Decoration only: it must not catch presses meant for the controls.
  image.raycastTarget = false;
  return image;
}

// ---- the mixing board -------------------------------------------------------------------------------

// Track, fill and knob; the fill runs from the track's left end to the knob's centre.
eng::Slider& BuildSlider(SceneKit& kit, Object& row, NewsCast& game) {
  Object& o = kit.Box("Slider", row, {kSliderX, -kSliderDrop}, kSliderTouchSize);
  // A clear box around the track, so a finger near the knob still takes it.
  auto& touch = o.AddComponent<eng::Image>();
  touch.color = palette::White.WithAlpha(0);

  // Stretched to exactly kTrackSize, since the fill, the knob's travel and the stop labels are all
  // computed from that size.
  kit.Picture("Track", o, "sprites/news_cast/fader_track.svg", {0, 0}, kTrackSize).preserveAspect = false;
  // Distance between the outer stops: 420 - 2 * 32 = 356, so the knob's centre runs from -178 to
  // 178.
  const float travel = kTrackSize.x - 2 * kKnobHalfWidth;
  // The area is 388 wide and centred at -16, so it runs from the track's left end at -210 to 178,
  // the knob's centre at the highest stop. It is 16 pixels lower than the track, which leaves a
  // rim of 8 above and below.
  Object& fillArea = kit.Box("FillArea", o, {-(kTrackSize.x - travel - kKnobHalfWidth) / 2, 0},
                             {kTrackSize.x - kKnobHalfWidth, kTrackSize.y - 16});
  Object& fill = kit.world().CreateObject("Fill", &fillArea);
  // Starts with no width. The slider sizes it through fillRect, so only the left edge and the full
  // height are fixed here.
  fill.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto& fillImage = fill.AddComponent<eng::Image>();
  fillImage.color = palette::Teal;
  fillImage.cornerRadius = 10;
  fillImage.outlineWidth = 3;
  fillImage.raycastTarget = false;

  // Exactly as wide as the travel, so the lowest and highest values put the knob's centre on the
  // outer stops.
  Object& handleArea = kit.Box("HandleArea", o, {0, 0}, {travel, kTrackSize.y});
  Object& handle = kit.world().CreateObject("Knob", &handleArea);
  handle.AddComponent<eng::RectTransform>().Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, kKnobSize);
  auto& knob = handle.AddComponent<eng::Image>();
  knob.sprite = eng::Sprite::Load("sprites/news_cast/fader_knob.svg");

  auto& slider = o.AddComponent<eng::Slider>();
  // Whole values from 1 to 3 are the same ones NewsCast::Init draws for the targets. Whole numbers
  // also let CheckAnswer compare the floats exactly.
  slider.minValue = 1;
  slider.maxValue = 3;
  slider.wholeNumbers = true;
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.interactable = false;  // until Init
  // A middle position for the time before Init, which draws a new start value. It is set without
  // notice, so building the scene does not run the game's logic.
  slider.SetValueWithoutNotify(2);
  // Holds a reference that is checked at each change, so the listener does nothing once the game
  // object is gone. LimitSliderValue may set a value from in here; that cannot go on for ever,
  // because it only touches sliders at 0 and moves them to 1.
  slider.onValueChanged.push_back([game = eng::Ref<NewsCast>(&game)](float) {
    if (NewsCast* g = game.get()) g->LimitSliderValue();
  });

  // The three stops, read like the target beside them.
  for (int stop = 0; stop < 3; ++stop) {
    // The labels stand over the knob's three resting places: -178, 0 and 178.
    const float x = -travel / 2 + travel * static_cast<float>(stop) / 2;
    // The 50 must stay equal to kTargetStep in NewsCast.cpp. Value 2 reads 100 here, and a target
    // of 2 is printed as 100 too.
    eng::Text& mark = kit.Label("Stop" + std::to_string(stop + 1), o, std::to_string((stop + 1) * 50), kStopFontSize,
                                kSilver, {x, kStopLabelLift}, kStopLabelSize);
    mark.wrap = false;
  }
  return slider;
}

void BuildRow(SceneKit& kit, Object& board, int i, NewsCast& game) {
  Object& row = kit.Box("Channel" + std::to_string(i + 1), board, RowCentre(i), {1040, 124});
  eng::Text& name = kit.Label("Name", row, kChannels[static_cast<size_t>(i)].name, kNameFontSize, palette::Paper,
                              {kNameX, 0}, kNameSize, true, eng::TextAlign::Left);
  name.wrap = false;
  eng::Slider& slider = BuildSlider(kit, row, game);
  // Must sit on the slider's own object, because NewsCast looks for it there when it writes the
  // targets and shows the marks.
  auto& parts = slider.object().AddComponent<StudioFader>();

  eng::Image& display =
      kit.Picture("Target", row, "sprites/news_cast/target_display.svg", {kDisplayX, 0}, kDisplaySize);
  display.preserveAspect = false;
  // Empty until NewsCast::Init writes the target it has drawn.
  eng::Text& target = kit.Label("Value", display.object(), "", kTargetFontSize, palette::Sun, {0, 0},
                                {kDisplaySize.x - 24, kDisplaySize.y - 16});
  target.wrap = false;
  parts.targetLabel = &target;

  // Both marks share one place to the right of the display. They start hidden, and ShowMarks turns
  // on one of the two when the broadcast goes live.
  Object& right = kit.Picture("OnMark", row, "sprites/ui/check.svg", {kMarkX, 0}, kMarkSize).object();
  Object& wrong = kit.Picture("OffMark", row, "sprites/ui/cross.svg", {kMarkX, 0}, kMarkSize).object();
  right.SetActive(false);
  wrong.SetActive(false);
  parts.rightMark = &right;
  parts.wrongMark = &wrong;
  // The position in this list is the slider's index everywhere in NewsCast: it pairs the slider
  // with its entry in targetValues and gives the number reported after a loss. Rows must therefore
  // be added in order.
  game.sliders.emplace_back(&slider);
}

void BuildBoard(SceneKit& kit, Object& canvas, NewsCast& game) {
  eng::Image& board = kit.Picture("MixingBoard", canvas, "sprites/news_cast/board.svg", kBoardAt, kBoardSize);
  board.preserveAspect = false;
  kit.Label("Caption", board.object(), N_("Set each slider to the number on its right"), kCaptionFontSize,
            palette::Paper, kHeaderInBoard, kHeaderSize)
      .wrap = false;
  // Builds as many rows as NewsCast handles. Init, CheckAnswer and ShowMarks skip sliders beyond
  // kMaxSliders.
  for (int i = 0; i < NewsCast::kMaxSliders; ++i) BuildRow(kit, board.object(), i, game);
}

// ---- the on-air sign --------------------------------------------------------------------------------

void BuildSign(SceneKit& kit, Object& canvas, NewsCast& game) {
  eng::Image& housing = kit.Picture("OnAirSign", canvas, "sprites/news_cast/sign_housing.svg", kSignAt, kSignSize);
  housing.preserveAspect = false;
  // A child of the housing, not part of it: NewsCast::Live blinks the sign by switching this
  // object off and on, and the housing stays in view. The countdown and the hint are children of
  // the button and blink with it.
  eng::Button& button = kit.Button("LiveButton", housing.object(), eng::Sprite::Load("sprites/news_cast/sign_ready.svg"),
                                   eng::Sprite::Load("sprites/news_cast/sign_ready_pressed.svg"), kFaceInSign, kFaceSize);
  // Once live the sign is lit, not greyed out.
  button.disabledSprite = eng::Sprite::Load("sprites/news_cast/sign_live.svg");
  button.disabledTint = palette::White;
  // Empty at first. UpdateGame writes the remaining seconds into it and Golive replaces them with
  // the live text.
  eng::Text& countdown = kit.Label("Countdown", button.object(), "", kCountdownFontSize, palette::White,
                                   kCountdownInFace, kCountdownSize);
  countdown.wrap = false;
  eng::Text& hint = kit.Label("Hint", button.object(), N_("Tap when ready"), kHintFontSize, palette::Paper, kHintInFace,
                              kHintSize, false);
  hint.wrap = false;
  eng::UiBuilder::SinkWhilePressed(button.object(), 0.96f);
  // The Enter key and the switch reach this listener too, through Click, so the checks hold for
  // every way of pressing. Golive makes the button non-interactable, which stops a second press
  // here. Time-up calls CheckAnswer directly and does not depend on these checks.
  button.AddListener([self = eng::Ref<eng::Button>(&button), game = eng::Ref<NewsCast>(&game)] {
    NewsCast* g = game.get();
    eng::Button* b = self.get();
    if (!g || !b || !b->interactable || !g->AcceptsInput()) return;
    g->CheckAnswer();
  });
  game.liveButton = &button;
  game.liveLabel = &countdown;
  game.pressHint = &hint.object();
}

// ---- the studio monitor: a ticker crawling along the programme's scroll bar -----------------------

std::string TickerText() {
  // The spare line is the fallback for a list that cannot be read, so the monitor still has
  // something to show.
  const std::vector<std::string> items = eng::content::ReadTextList(kTickerFile, {kSpareTicker});
  std::string text;
  // The gap follows the last item as well, so the text ends with a bullet. An empty list gives an
  // empty text.
  for (const std::string& item : items) text += item + kTickerGap;
  return text;
}

void BuildMonitor(SceneKit& kit, Object& canvas, NewsCast& game) {
  Object& window = kit.Box("Ticker", canvas, kTickerAt, kTickerSize);
  auto& view = window.AddComponent<eng::ScrollRect>();  // clips the crawl to the band
  // No dragging sideways: the scroll bar's listener below is what places the crawl.
  view.horizontal = false;
  view.inertia = false;
  Object& crawl = kit.world().CreateObject("Crawl", &window);
  auto& crawlBox = crawl.AddComponent<eng::RectTransform>();
  // Fixed to the window's left edge and as high as the window. The width of 1900 + 598 = 2498 is
  // enough to reach past the window's right edge even at the end of the crawl, where the box runs
  // from -1740 to 758.
  crawlBox.Set({0, 0}, {0, 1}, {0, 0.5f}, {kTickerStart, 0}, {kTickerTravel + kTickerSize.x, 0});
  auto& text = crawl.AddComponent<eng::Text>();
  text.text = TickerText();
  text.fontSize = kTickerFontSize;
  text.bold = true;
  text.color = palette::Ink;
  text.wrap = false;
  text.alignment = eng::TextAlign::Left;
  view.content = &crawl;

  eng::Image& track = ColourBox(kit, "Progress", canvas, kLcd, kProgressAt, kProgressSize, kProgressSize.y / 2, 3);
  Object& handle = kit.world().CreateObject("Handle", &track.object());
  // The handle covers the first 0.16 of the track, about 96 of 598 pixels, which is where a bar of
  // that size stands at value 0.
  handle.AddComponent<eng::RectTransform>().Set({0, 0}, {kProgressHandle, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& handleImage = handle.AddComponent<eng::Image>();
  handleImage.color = palette::Sun;
  handleImage.cornerRadius = kProgressSize.y / 2;
  handleImage.outlineWidth = 3;
  handleImage.raycastTarget = false;
  auto& bar = track.object().AddComponent<eng::Scrollbar>();
  bar.size = kProgressHandle;
  bar.interactable = false;  // it runs on its own
  bar.handleRect = &handle;
  // Turns the bar's value into the crawl's position: 0 gives 160, 0.5 gives -790 and 1 gives
  // -1740. NewsCast::UpdateGame adds 0.002 a frame, which moves the text 3.8 pixels to the left.
  bar.onValueChanged.push_back([box = eng::Ref<eng::RectTransform>(&crawlBox)](float value) {
    if (eng::RectTransform* b = box.get()) b->anchoredPosition.x = kTickerStart - value * kTickerTravel;
  });
  game.scrollbar = &bar;
}

// ---- the anchor ---------------------------------------------------------------------------------------

Vec3 HandCentre(Vec2 armEnd, float turnDegrees) {
  // A rectangle without size has its centre at the given point, so this converts the arm's end
  // from SVG pixels to the body's own coordinates.
  const Vec2 anchor = SceneKit::SpriteRectCentre(kBodySize, armEnd.x, armEnd.y, 0, 0);
  // The wrist (0, -kWristDrop) turned with the mitten lands on the arm's end.
  const float radians = turnDegrees * 3.14159265f / 180;
  // Subtracts the turned wrist from the arm's end. At 140 degrees the sine is about 0.64 and the
  // cosine about -0.77, so the mitten's centre lies 0.33 to the left of the arm's end and 0.40
  // below it; at -140 it lies as far to the right.
  return {anchor.x - kWristDrop * std::sin(radians), anchor.y + kWristDrop * std::cos(radians), 0};
}

// What ThrowClip needs to know about one mitten. Position and turn are split over two objects, so
// the throw can move the arm without overwriting the skin's offset on the sprite.
struct Hand {
  Object* arm;   // moves with the throw
  Object* hand;  // the sprite; the skin's offset moves it within the arm
  Vec3 rest;
  float turn;
};

Hand BuildHand(SceneKit& kit, Object& player, const char* name, const char* sprite, Vec2 armEnd, float turn) {
  Hand h{};
  h.arm = &kit.world().CreateObject(std::string(name) + "Arm", &player);
  h.rest = HandCentre(armEnd, turn);
  // The throw starts from this same rest position, so the mitten does not jump when the clip
  // begins.
  h.arm->localPosition = h.rest;
  eng::SpriteRenderer& renderer = kit.Sprite(name, h.arm, sprite, {0, 0, -0.2f}, 1, kHandOrder);
  renderer.object().localRotation = turn;
  h.hand = &renderer.object();
  h.turn = turn;
  return h;
}

// Both mittens shoot up and the script pages fly out of them.
AnimClip ThrowClip(const Hand& left, const Hand& right, const std::vector<Object*>& pages) {
  AnimClip clip;
  for (const Hand* h : {&left, &right}) {
    // The sign of the turn tells the hands apart. The left one, at 140, gets -1: it moves 0.35
    // outwards to the left and turns from 140 to 25. The right one mirrors that, from -140 to -25.
    const float side = h->turn > 0 ? -1.0f : 1.0f;
    clip.tracks.push_back(AnimTrack::Move(h->arm, h->rest, h->rest + Vec3{0.35f * side, 2.3f, 0}, 0.25f, Ease::OutBack));
    clip.tracks.push_back(AnimTrack::Rotate(h->hand, h->turn, -25 * side, 0.25f, Ease::OutQuad));
  }
  const std::array<Vec3, 3> flights{Vec3{-2.6f, 3.6f, 0}, Vec3{-0.9f, 4.8f, 0}, Vec3{2.7f, 3.9f, 0}};
  const std::array<float, 3> spins{-220, 160, 260};
  // Stops at the shorter of the two lists; a page without a flight of its own would stay on the
  // desk.
  for (size_t i = 0; i < pages.size() && i < flights.size(); ++i) {
    Object* page = pages[i];
    // Start position and tilt are read now, while the clip is built, so the pages must already be
    // in place.
    const Vec3 from = page->localPosition;
    clip.tracks.push_back(AnimTrack::Move(page, from, from + flights[i], 0.9f, Ease::OutQuad, 0.08f));
    clip.tracks.push_back(AnimTrack::Rotate(page, page->localRotation, page->localRotation + spins[i], 0.9f,
                                            Ease::OutQuad, 0.08f));
    // The pages fade during the last part of their flight and are gone after 0.75 + 0.35 = 1.1
    // seconds. That is within the 2 seconds NewsCast::End waits before Win hides the player.
    clip.tracks.push_back(AnimTrack::Fade(page, 1, 0, 0.35f, Ease::Linear, 0.75f));
  }
  return clip;
}

void BuildAnchor(SceneKit& kit, NewsCast& game) {
  eng::World& world = kit.world();
  // NewsCast finds this object by its path to trigger the throw and to hide it at the end, so the
  // name and its place at the top level matter.
  Object& player = world.CreateObject(names::kPlayer);
  player.localPosition = kPlayerAt;
  game.charBody = &kit.Sprite("Body", &player, "sprites/character/skin0_body.svg", {0, 0, 0}, 1, kBodyOrder);
  const Hand left = BuildHand(kit, player, "LeftHand", "sprites/character/skin0_leftHand.svg", kLeftArmEnd, kHandTurn);
  const Hand right =
      BuildHand(kit, player, "RightHand", "sprites/character/skin0_rightHand.svg", kRightArmEnd, -kHandTurn);
  game.leftHand = left.hand->GetComponent<eng::SpriteRenderer>();
  game.rightHand = right.hand->GetComponent<eng::SpriteRenderer>();

  // The script lies on the desk between the mittens.
  std::vector<Object*> pages;
  // Each page lies slightly nearer in depth than the one before, in step with its draw order. The
  // spots are relative to the player, so the pages disappear with it.
  const std::array<Vec3, 3> spots{Vec3{-0.55f, -1.75f, -0.3f}, Vec3{0.0f, -1.7f, -0.31f}, Vec3{0.55f, -1.78f, -0.32f}};
  const std::array<float, 3> tilts{8, -4, -10};
  for (size_t i = 0; i < spots.size(); ++i) {
    eng::SpriteRenderer& page = kit.Sprite("ScriptPage" + std::to_string(i + 1), &player,
                                           "sprites/news_cast/script_page.svg", spots[i], kPageScale,
                                           kPageOrder + static_cast<int>(i));
    page.object().localRotation = tilts[i];
    pages.push_back(&page.object());
  }
  // Comes last on the player, because the clip copies the rest positions of the hands and pages
  // built above.
  player.AddComponent<eng::Animator>().OnTrigger(NewsCast::kThrow, ThrowClip(left, right, pages));

  // Has no parent, so the desk stays in view when the player is hidden with the result.
  kit.Sprite("Desk", nullptr, "sprites/news_cast/desk.svg", kDeskAt, 1, kDeskOrder);
}

}  // namespace

// The controller must exist before any builder runs, and the canvas before the three parts placed
// on it. Nothing is playable yet when this returns: the sliders are unlocked by NewsCast::Init,
// which also draws the targets.
void BuildNewsCastScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/news_cast.svg");

  auto& game = kit.Controller<NewsCast>("News cast", kDefaultTimeLimit);

  BuildAnchor(kit, game);
  eng::Canvas& canvas = kit.Canvas("NewsCastCanvas");
  game.canvas = &canvas;
  BuildMonitor(kit, canvas.object(), game);
  BuildBoard(kit, canvas.object(), game);
  BuildSign(kit, canvas.object(), game);
}
