/*
 * Builds the gallery scene in code, from world sprites and a UI canvas. BuildGallery runs the
 * builders in turn, and later ones take what earlier ones made: the stage gives the character and
 * the confetti, the header gives the tap counter, and the controls tie these to the Play button.
 * Small helpers such as Box, Label and Card make the parts. The objects belong to the world, so
 * the plain pointers and references handed around, and those kept by listeners, hold only while
 * the scene's objects exist.
 */
#include "app/gallery/Gallery.h"

#include <memory>
#include <string>

#include "app/gallery/GalleryMotion.h"
#include "names/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/GameSounds.h"

using namespace eng;

namespace {

constexpr float kOutline = 6;  // the house outline at design size
// BuildStage ties the clip to this trigger name and BuildButtons fires it, so both must use the
// same one.
const char* const kCheer = "cheer";

// A UI box placed from its parent's top-left corner, as a layout sketch reads.
Object& Box(World& world, Object& parent, const std::string& name, float x, float y, float w, float h) {
  // Anchors and pivot are all the top-left corner, and y is negated because UI heights grow
  // upwards: y = 110 puts the box's top edge 110 below its parent's.
  Object& o = world.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
  return o;
}

// A box that fills its parent, for labels on buttons and cards.
Object& Fill(World& world, Object& parent, const std::string& name) {
  Object& o = world.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Stretch();
  return o;
}

Text& Label(Object& o, const std::string& text, int size, bool bold = false, TextAlign align = TextAlign::Left,
            Color color = palette::Ink) {
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.alignment = align;
  t.color = color;
  return t;
}

// A radius of half the box's height gives fully round ends, as on the Taps card, 96 high with
// radius 48.
Image& Card(Object& o, Color fill, float radius) {
  Image& image = o.AddComponent<Image>();
  image.color = fill;
  image.cornerRadius = radius;
  image.outlineWidth = kOutline;
  image.outlineColor = palette::Ink;
  return image;
}

Image& Picture(Object& o, const std::string& sprite) {
  Image& image = o.AddComponent<Image>();
  image.sprite = Sprite::Load(sprite);
  return image;
}

// The sprite argument changes only the resting look; the pressed and disabled pictures are the
// same for every button made here. The size is fixed at 300 by 120, so callers give just the
// corner.
Button& PillButton(World& world, Object& parent, const std::string& name, const std::string& label, float x, float y,
                   const std::string& sprite = "sprites/ui/button_teal.svg") {
  Object& o = Box(world, parent, name, x, y, 300, 120);
  Picture(o, sprite);
  Button& button = o.AddComponent<Button>();
  button.pressedSprite = Sprite::Load("sprites/ui/button_teal_pressed.svg");
  button.disabledSprite = Sprite::Load("sprites/ui/button_grey.svg");
  Object& text = Fill(world, o, "Label");
  // Fill has already added the RectTransform, so it is fetched here and its insets replaced.
  text.GetComponent<RectTransform>()->Stretch(20, 20, 14, 10);
  Label(text, label, 44, true, TextAlign::Center, palette::White);
  return button;
}

Object& Heading(World& world, Object& card, const std::string& text) {
  Object& o = Box(world, card, "Heading", 40, 28, 520, 70);
  Label(o, text, 52, true);
  return o;
}

void BuildCamera(World& world) {
  Object& o = world.CreateObject("Main Camera");
  o.localPosition = {0, 0, -10};
  o.AddComponent<Camera>().background = palette::Sky;
}

// The world layer: the skyline, the player's character with its hands, a string to a heart, confetti.
struct Stage {
  // Filled by BuildStage and not owned here. BuildButtons follows character and confetti without a
  // null check, so a stage must be complete before it is passed on.
  Object* character = nullptr;
  Object* rightHand = nullptr;
  ParticleSystem* confetti = nullptr;
};

// Sorting orders set the depth, not the order of creation: skyline -100, star -50, string -1,
// hands 1, confetti 5.
Stage BuildStage(World& world) {
  Stage stage;
  Object& sky = world.CreateObject("Skyline");
  SpriteRenderer& skyline = sky.AddComponent<SpriteRenderer>();
  skyline.sprite = Sprite::Load("sprites/bg/menu.svg");
  skyline.sortingOrder = -100;

  Object& sun = world.CreateObject("Star");
  sun.localPosition = {4.9f, 0.9f, 0};
  sun.localScale = {1.2f, 1.2f, 1};
  SpriteRenderer& sunSprite = sun.AddComponent<SpriteRenderer>();
  sunSprite.sprite = Sprite::Load("sprites/ui/star.svg");
  sunSprite.sortingOrder = -50;
  Animator& spin = sun.AddComponent<Animator>();
  // One turn in 6 s is 60 degrees a second. The start and the end look alike, so the loop shows no
  // jump.
  AnimClip turn{{AnimTrack::Rotate(nullptr, 0, -360, 6.0f)}};
  turn.loop = true;
  spin.Play(turn);

  Object& character = world.CreateObject("Character");
  character.localPosition = {6.6f, -1.3f, 0};
  // The hands are children and shrink with this: the right hand's offset of 1.44 becomes 1.08 in
  // the world, which puts it at x = 6.6 + 1.08 = 7.68.
  character.localScale = {0.75f, 0.75f, 1};
  SpriteRenderer& body = character.AddComponent<SpriteRenderer>();
  body.sprite = Sprite::Load("sprites/character/skin0_body.svg");
  // Makes a hand as a child of the character, so that it follows the body's place and scale, and
  // draws it over the body.
  auto hand = [&](const std::string& name, const std::string& sprite, Vec3 at) -> Object& {
    Object& o = world.CreateObject(name, &character);
    o.localPosition = at;
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Load(sprite);
    r.sortingOrder = 1;
    return o;
  };
  // Hand anchors of the body sprite, moved from the wrist to the sprite's centre.
  hand("LeftHand", "sprites/character/skin0_leftHand.svg", {-1.44f, -0.80f, 0});
  Object& right = hand("RightHand", "sprites/character/skin0_thumbHand.svg", {1.44f, -0.74f, 0});

  Object& balloon = world.CreateObject("Balloon");
  balloon.localPosition = {8.6f, 1.2f, 0};
  balloon.AddComponent<SpriteRenderer>().sprite = Sprite::Load("sprites/ui/heart.svg");
  LineRenderer& string = balloon.AddComponent<LineRenderer>();
  // The string's ends are world points and not offsets from the balloon: it starts at the right
  // hand's x, 7.68, and ends 0.4 below the heart's centre. Nothing ties them together, so moving
  // the character or the balloon means changing these too.
  string.SetPosition(0, {7.68f, -1.6f, 0});
  string.SetPosition(1, {8.6f, 0.8f, 0});
  string.width = 0.05f;
  string.color = palette::Ink;
  string.sortingOrder = -1;

  Object& burst = world.CreateObject("Confetti");
  burst.localPosition = {6.6f, 1.2f, 0};
  ParticleSystem& confetti = burst.AddComponent<ParticleSystem>();
  confetti.sprite = Sprite::Load("sprites/results/confetti.svg");
  confetti.burstCount = 30;
  // Shorter than the 4 s of GalleryMotion::kBurstSeconds, so one burst is gone before the next
  // timed one.
  confetti.lifetime = 1.6f;
  confetti.speedMin = 3;
  confetti.speedMax = 6;
  confetti.gravity = 6;
  confetti.startSize = 0.6f;
  confetti.endSizeScale = 0.7f;
  confetti.spreadDegrees = 120;
  confetti.startColor = palette::White;
  confetti.sortingOrder = 5;

  Animator& animator = character.AddComponent<Animator>();
  // Both tracks end in the pose built above, scale 0.75 and no rotation, so a cheer leaves the
  // character as it was. If localScale changes, the scale track's end must change with it. OutBack
  // runs a little past the end and settles back, which gives the bounce.
  animator.OnTrigger(kCheer, AnimClip{{
                                 AnimTrack::Scale(nullptr, {0.6f, 0.9f, 1}, {0.75f, 0.75f, 1}, 0.45f, Ease::OutBack),
                                 AnimTrack::Rotate(&right, 40, 0, 0.5f, Ease::OutBack),
                             }});
  stage = {&character, &right, &confetti};
  return stage;
}

// Returns the tap counter's label.
Text& BuildHeader(World& world, Object& canvas) {
  Object& logo = Box(world, canvas, "Logo", 30, 10, 540, 180);
  Picture(logo, "sprites/ui/logo.svg");
  // The anchors are fractions of the sprite's 900 by 300, so the title stays in the band at any
  // logo size. At 540 by 180 the band runs from 126 to 432 across and from 48 to 132 up.
  Object& title = world.CreateObject("Title", &logo);
  // The logo's blank band, from its sprite notes.
  title.AddComponent<RectTransform>().Set({210.0f / 900, 80.0f / 300}, {720.0f / 900, 220.0f / 300}, {0.5f, 0.5f}, {0, 0},
                                          {0, 0});
  Label(title, "Newsproof", 50, true, TextAlign::Center);

  Object& subtitle = Box(world, canvas, "Subtitle", 600, 34, 700, 130);
  Card(subtitle, palette::Paper, 40);
  Object& words = Fill(world, subtitle, "Label");
  words.GetComponent<RectTransform>()->Stretch(36, 24, 8, 8);
  Label(words, "<b>Gallery</b>\n<color=#219EBC>Every control and effect</color>", 38, false, TextAlign::Left);

  Object& lives = Box(world, canvas, "Lives", 1400, 40, 300, 96);
  HorizontalLayoutGroup& row = lives.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 8;
  // Only sizes are given, as the layout group places the hearts: three of 88 with two gaps of 8
  // take 280 of the 300. The first two are full and the last is empty, to show both looks.
  for (int i = 0; i < 3; ++i) {
    Object& heart = world.CreateObject("Heart" + std::to_string(i), &lives);
    heart.AddComponent<RectTransform>().sizeDelta = {88, 88};
    Picture(heart, i < 2 ? "sprites/ui/heart.svg" : "sprites/ui/heart_empty.svg");
  }
  Object& coins = Box(world, canvas, "Taps", 1690, 40, 200, 96);
  Card(coins, palette::Paper, 48);
  Object& coin = Box(world, coins, "Coin", 10, 8, 80, 80);
  Picture(coin, "sprites/ui/coin.svg");
  // Starts at 96, clear of the coin, which ends at 90. The label is returned so that the Play
  // button can write to it.
  Object& count = Box(world, coins, "Count", 96, 8, 90, 80);
  return Label(count, "0", 48, true, TextAlign::Center);
}

void BuildWords(World& world, Object& canvas) {
  Object& card = Box(world, canvas, "Words", 30, 210, 600, 840);
  Card(card, palette::Paper, 36);
  Heading(world, card, "Words");
  Label(Box(world, card, "Body", 40, 110, 520, 50), "Body text, 36 px", 36);
  Label(Box(world, card, "Rich", 40, 170, 520, 50),
        "<b>Bold</b>, <color=#219EBC>teal</color> and <color=orange>orange</color> runs", 36);
  Label(Box(world, card, "Verdict", 40, 230, 520, 50),
        "<color=#2A9D8F><b>True</b></color> or <color=#E63946><b>false</b></color>? You decide.", 36);

  const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  const char* names[] = {"Left", "Centre", "Right"};
  // Names and alignments pair up by index. The strips are 60 high and 70 apart, at 300, 370 and
  // 440, so the last ends at 500, before the paragraph at 520.
  for (int i = 0; i < 3; ++i) {
    Object& strip = Box(world, card, std::string("Align") + names[i], 40, 300 + 70.0f * i, 520, 60);
    Image& band = strip.AddComponent<Image>();
    band.color = palette::Sky.WithAlpha(0.45f);
    band.cornerRadius = 18;
    Object& text = Fill(world, strip, "Label");
    text.GetComponent<RectTransform>()->Stretch(16, 16, 0, 0);
    Label(text, names[i], 36, false, aligns[i]);
  }

  // Too long for one line of 520 at this size, so the box is 200 high to leave room for wrapping.
  Label(Box(world, card, "Paragraph", 40, 520, 520, 200),
        "A headline that sounds too good to be true usually is. Check who wrote it, when, and who else says so.",
        36);
  Object& headline = Box(world, card, "Headline", 40, 730, 520, 90);
  Label(headline, "Headline 64", 64, true, TextAlign::Center, palette::Teal);
}

// The buttons: Play counts taps and cheers, a drawn pressed state, a disabled one, and one with a sound.
void BuildButtons(World& world, Object& card, Stage stage, Text& count) {
  // The four samples stand in a grid: columns at 40 and 360 and rows at 110 and 250 leave 20
  // between boxes of 300 by 120.
  Button& play = PillButton(world, card, "PlayButton", "Play", 40, 110);
  // BuildStage has added this Animator along with its cheer clip; without it the listener would
  // call through null.
  Animator* cheer = stage.character->GetComponent<Animator>();
  ParticleSystem* confetti = stage.confetti;
  // Shared, since the button copies its listeners before calling them.
  auto taps = std::make_shared<int>(0);
  // The counter is shared by value, so it lives as long as the listener does. The label is caught
  // by reference, which binds the Text itself and not this function's parameter, so it stays good
  // after the return.
  play.AddListener([taps, &count, cheer, confetti] {
    // Counted before use, so the first tap shows and logs 1.
    const int n = ++*taps;
    count.SetText(std::to_string(n));
    cheer->SetTrigger(kCheer);
    confetti->Restart();
    Log::Info("Gallery: Play tapped " + std::to_string(n));
  });

  // A picture without a Button, so it looks held down all the time and does not answer taps.
  Object& pressed = Box(world, card, "PressedSample", 360, 110, 300, 120);
  Picture(pressed, "sprites/ui/button_teal_pressed.svg");
  Object& pressedText = Fill(world, pressed, "Label");
  // The last two insets are those of PillButton swapped, 10 and 14 for 14 and 10. The label keeps
  // its height of 96 but sits 4 pixels off its resting place, to go with the pressed picture.
  pressedText.GetComponent<RectTransform>()->Stretch(20, 20, 10, 14);
  Label(pressedText, "Pressed", 44, true, TextAlign::Center, palette::White);

  Button& locked = PillButton(world, card, "LockedButton", "Disabled", 40, 250);
  // Shows the grey sprite that PillButton set as the disabled look.
  locked.interactable = false;

  Button& sound = PillButton(world, card, "SoundButton", "Sound", 360, 250, "sprites/ui/button_orange.svg");
  AudioSource& speaker = sound.object().AddComponent<AudioSource>();
  sound.AddListener([&speaker] {
    speaker.PlayOneShot(GameSounds::Clip(GameSound::Win));
    Log::Info("Gallery: sound played");
  });
}

// A volume slider of whole steps with its label, which says the new value as it changes.
void BuildVolume(World& world, Object& card) {
  Object& volumeText = Box(world, card, "VolumeText", 40, 395, 620, 50);
  Text& volumeLabel = Label(volumeText, "Volume 50%", 36, true);
  Object& slider = Box(world, card, "Volume", 40, 450, 620, 72);
  Object& track = Fill(world, slider, "Track");
  // Insets of 16 above and below leave a bar 40 high in the 72 of the slider; the fill area uses
  // the same ones, so the two line up.
  track.GetComponent<RectTransform>()->Stretch(0, 0, 16, 16);
  Picture(track, "sprites/ui/slider_track.svg");
  Object& fillArea = Fill(world, slider, "FillArea");
  fillArea.GetComponent<RectTransform>()->Stretch(0, 0, 16, 16);
  Object& fill = Fill(world, fillArea, "Fill");
  Picture(fill, "sprites/ui/slider_fill.svg");
  Object& handleArea = Fill(world, slider, "HandleArea");
  // The inset is half the handle's width of 72, so the handle's centre runs from 36 to 584 and its
  // edges stay within the slider's 620.
  handleArea.GetComponent<RectTransform>()->Stretch(36, 36, 0, 0);
  Object& handle = world.CreateObject("Handle", &handleArea);
  // Stretched over the area's full height, so the zero is added to 72 and the handle is 72 square.
  handle.AddComponent<RectTransform>().Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {72, 0});
  Picture(handle, "sprites/ui/slider_handle.svg");
  Slider& volume = slider.AddComponent<Slider>();
  volume.minValue = 0;
  volume.maxValue = 10;
  volume.wholeNumbers = true;
  volume.fillRect = &fill;
  volume.handleRect = &handle;
  // Five steps of ten match the label's first text, 50%. Set without notice, so building the scene
  // does not count as a change.
  volume.SetValueWithoutNotify(5);
  volume.onValueChanged.push_back([&volumeLabel](float v) {
    // The slider moves in whole steps, so the cast loses nothing: a value of 7 reads 70%.
    const int percent = static_cast<int>(v) * 10;
    volumeLabel.SetText("Volume " + std::to_string(percent) + "%");
    Log::Info("Gallery: volume " + std::to_string(percent) + "%");
  });
}

// A shelf of skin pictures in a row wider than its view, scrolled sideways.
void BuildShelf(World& world, Object& card) {
  Object& shelf = Box(world, card, "Shelf", 40, 550, 620, 180);
  Card(shelf, palette::Sky.WithAlpha(0.5f), 28);
  Object& viewport = Fill(world, shelf, "Viewport");
  // Kept inside the card's outline, so that the pictures do not run over it.
  viewport.GetComponent<RectTransform>()->Stretch(kOutline, kOutline, kOutline, kOutline);
  Object& content = world.CreateObject("Content", &viewport);
  // Held to the viewport's left edge and as high as it is. The width starts at 0 because the
  // layout group's fitContent sets it from the badges.
  content.AddComponent<RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  HorizontalLayoutGroup& row = content.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 16;
  row.padding = {16, 16, 0, 0};
  row.fitContent = true;
  row.childAlignment = TextAlign::Left;
  // Each number is part of a file name, so one added here needs its own profile picture. Eleven
  // badges of 150, ten gaps of 16 and 16 of padding at each end make 1842, about three times the
  // view's 608, so there is plenty to scroll.
  const int skins[] = {0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16};
  for (int skin : skins) {
    Object& badge = world.CreateObject("Skin" + std::to_string(skin), &content);
    badge.AddComponent<RectTransform>().sizeDelta = {150, 150};
    Picture(badge, "sprites/character/skin" + std::to_string(skin) + "_profile.svg");
  }
  ScrollRect& scroll = shelf.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &viewport;
}

// The two fills that GalleryMotion keeps moving: a clock's radial sweep and a horizontal bar.
struct Fills {
  // Both point at images in the scene; BuildControls hands them on to GalleryMotion.
  Image* radial = nullptr;
  Image* bar = nullptr;
};

Fills BuildFills(World& world, Object& card) {
  Object& clock = Box(world, card, "Clock", 40, 744, 84, 84);
  Image& dial = clock.AddComponent<Image>();
  dial.color = palette::Paper;
  // Half of 84, which makes the dial a circle. The sweep, inset by 10, is 64 across and has radius
  // 32 for the same reason.
  dial.cornerRadius = 42;
  dial.outlineWidth = kOutline;
  Object& sweep = Fill(world, clock, "Sweep");
  sweep.GetComponent<RectTransform>()->Stretch(10, 10, 10, 10);
  Image& radial = sweep.AddComponent<Image>();
  radial.color = palette::Orange;
  radial.cornerRadius = 32;
  radial.fillMethod = FillMethod::Radial360;

  Object& bar = Box(world, card, "Bar", 150, 760, 510, 52);
  Card(bar, palette::White, 26);
  Object& barFill = Fill(world, bar, "Fill");
  // Inset by the outline's width, which leaves a height of 40, so a radius of 20 keeps the ends
  // round like the bar's own.
  barFill.GetComponent<RectTransform>()->Stretch(kOutline, kOutline, kOutline, kOutline);
  Image& barImage = barFill.AddComponent<Image>();
  barImage.color = palette::Right;
  barImage.cornerRadius = 20;
  barImage.fillMethod = FillMethod::Horizontal;
  return {&radial, &barImage};
}

void BuildControls(World& world, Object& canvas, Stage stage, Text& count) {
  Object& card = Box(world, canvas, "Controls", 660, 210, 700, 840);
  Card(card, palette::Paper, 36);
  Heading(world, card, "Controls");
  BuildButtons(world, card, stage, count);
  BuildVolume(world, card);
  BuildShelf(world, card);
  const Fills fills = BuildFills(world, card);

  // Its references start empty, so all three are set here, once the stage and the fills exist. It
  // shares the confetti with the Play button, and either can set off a burst.
  GalleryMotion& motion = card.AddComponent<GalleryMotion>();
  motion.radialFill = fills.radial;
  motion.barFill = fills.bar;
  motion.confetti = stage.confetti;
}

void BuildStageCaption(World& world, Object& canvas) {
  // Ends at 960 + 90 = 1050, level with the bottom of the two cards at 210 + 840.
  Object& caption = Box(world, canvas, "StageCaption", 1390, 960, 500, 90);
  Card(caption, palette::Paper, 45);
  Object& text = Fill(world, caption, "Label");
  text.GetComponent<RectTransform>()->Stretch(24, 24, 0, 0);
  Label(text, "Sprites, a line, particles", 36, false, TextAlign::Center);
}

void BuildGallery(World& world) {
  BuildCamera(world);
  // The stage and the header come before the controls, whose listeners need the character, the
  // confetti and the counter's label.
  Stage stage = BuildStage(world);
  Object& canvas = world.CreateObject("GalleryCanvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  Text& count = BuildHeader(world, canvas);
  BuildWords(world, canvas);
  BuildControls(world, canvas, stage, count);
  BuildStageCaption(world, canvas);
}

}  // namespace

// Names the builder without calling it, so nothing is made until the scene is loaded.
std::vector<SceneDef> GalleryScenes() { return {{"Gallery", BuildGallery}}; }
