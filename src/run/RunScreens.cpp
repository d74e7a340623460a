// The screens of the run controller's object, drawn over every mini-game: the in-game panel (clock,
// points, pause and mute), the results screen with its character, lives and coins, the practice
// controls, the game-info card and the pause screen. Sibling order is draw order, so the in-game
// panel sits above the results (its pause and mute buttons stay reachable there) and the pause
// screen above everything.
#include <cmath>
#include <string>

#include "platform/gfx/Animator.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "run/CoinsCaption.h"
#include "run/GameManager.h"
#include "run/InstructionCaption.h"
#include "run/ResultsWords.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Above every mini-game canvas, so pause and results always cover play.
constexpr int kRunCanvasOrder = 100;
constexpr float kCharacterScale = 0.82f;
// The smallest the results' words are drawn to fit their boxes.
constexpr int kFitFloor = 28;
// The pause card's centre, in the lower left corner; drawn a little under full size so it stays left
// of the results card and under Biases' question (its buttons still 120 px tall).
constexpr Vec2 kPausePanelAt{-750, -280};
constexpr Vec2 kPausePanelSize{460, 560};
constexpr float kPausePanelScale = 0.86f;

using eng::anchor::kCentre;
using eng::anchor::kTop;
using eng::anchor::kTopLeft;
using eng::anchor::kTopRight;

eng::SpriteRef Sprite(const char* path) { return eng::Sprite::Load(path); }

// The builder with the run's own controls, wired to the run controller.
class Builder : public eng::UiBuilder {
 public:
  Builder(eng::World& world, GameManager& manager) : UiBuilder(world), manager_(&manager) {}

  // A pill button with its label; it sinks a little while pressed.
  eng::Button& TextButton(const std::string& name, Object& parent, const char* sprite, const char* pressed,
                          const std::string& text, Vec2 position, std::function<void(GameManager&)> action) {
    // A null pressed path gives the button no pressed picture; the sinking is then the only sign
    // of a press.
    eng::Button& button =
        Button(name, parent, Sprite(sprite), pressed ? Sprite(pressed) : nullptr, position, {400, 140});
    Label("Label", button.object(), text, 52, palette::White, {0, 0}, {320, 100});
    Wire(button, std::move(action));
    SinkWhilePressed(button.object());
    return button;
  }

  eng::Button& IconButton(const std::string& name, Object& parent, const char* sprite, Vec2 position, Vec2 anchor,
                          std::function<void(GameManager&)> action) {
    eng::Button& button = Button(name, parent, Sprite(sprite), nullptr, position, {120, 120}, anchor);
    Wire(button, std::move(action));
    SinkWhilePressed(button.object());
    return button;
  }

  eng::Button& MuteButton(Object& parent, Vec2 position, Vec2 anchor) {
    // Both mute buttons, the one in the in-game panel and the one on the pause card, pass through
    // here and join muteButtons, so the controller can reach them together when the sound state
    // changes.
    eng::Button& button =
        IconButton("MuteButton", parent, "sprites/ui/sound_on.svg", position, anchor, [](GameManager& m) {
          m.ButtonClickSound();
          m.MuteBtnClick();
        });
    manager_->muteButtons.emplace_back(&button);
    return button;
  }

 private:
  void Wire(eng::Button& button, std::function<void(GameManager&)> action) {
    // The listener keeps a Ref instead of the builder's raw pointer, because it outlives the
    // builder. A click after the controller is gone finds null and does nothing.
    button.AddListener([manager = eng::Ref<GameManager>(manager_), action = std::move(action)] {
      if (GameManager* m = manager.get()) action(*m);
    });
  }

  GameManager* manager_;
};

// ---- in-game panel ---------------------------------------------------------------------------------

void BuildClock(Builder& ui, GameManager& m, Object& panel) {
  Object& clock = ui.Box("TimeLeftClock", panel, {0, -30}, {900, 120}, kTop);
  auto& slider = clock.AddComponent<eng::Slider>();
  slider.interactable = false;  // it shows time; touches go through to the mini-game

  ui.Picture("ClockIcon", clock, "sprites/ui/clock.svg", {0, 0}, {120, 120}, {0, 0.5f});
  eng::Text& seconds = ui.Label("Seconds", clock, "", 38, palette::Ink, {-390, -6}, {80, 60});

  Object& track = ui.Box("Track", clock, {70, 0}, {740, 48});
  auto& trackImage = track.AddComponent<eng::Image>();
  trackImage.sprite = Sprite("sprites/ui/slider_track.svg");
  trackImage.raycastTarget = false;
  Object& area = ui.Stretch("FillArea", track);
  area.GetComponent<eng::RectTransform>()->Stretch(6, 6, 6, 6);
  Object& fill = ui.Stretch("Fill", area);
  auto& fillImage = fill.AddComponent<eng::Image>();
  fillImage.color = palette::Teal;
  fillImage.cornerRadius = 18;
  fillImage.raycastTarget = false;
  slider.fillRect = &fill;

  // A round without a clock: the bar stands full, grey, and says so.
  // TRANSLATORS: over the round's time bar when practice has no time limit; about 20 characters.
  eng::Text& noClock = ui.Label("NoClock", track, N_("No clock"), 36, palette::Ink, {0, 0}, {700, 48}, true);
  noClock.object().SetActive(false);
  m.noClockSign = &noClock.object();

  // Red is not all that tells the last quarter: a "!" badge stands at the bar's end meanwhile. It
  // stands still (it neither blinks nor pulses), so calm motion has nothing to stop.
  Object& hurry = ui.Box("HurryBadge", track, {0, 0}, {72, 72}, {1, 0.5f});
  auto& hurryDisc = hurry.AddComponent<eng::Image>();
  hurryDisc.color = palette::Wrong;
  hurryDisc.cornerRadius = 36;
  hurryDisc.outlineWidth = 5;
  hurryDisc.raycastTarget = false;
  ui.Label("Mark", hurry, "!", 48, palette::White, {0, 2}, {64, 64}, true);
  hurry.SetActive(false);
  m.hurryBadge = &hurry;

  // The last quarter turns the bar red and shows the badge; the face counts whole seconds.
  eng::Ref<eng::Slider> sliderRef(&slider);
  eng::Ref<eng::Image> fillRef(&fillImage);
  eng::Ref<eng::Text> secondsRef(&seconds);
  eng::Ref<eng::Object> noClockRef(&noClock.object());
  eng::Ref<eng::Object> hurryRef(&hurry);
  slider.onValueChanged.push_back([sliderRef, fillRef, secondsRef, noClockRef, hurryRef](float value) {
    const bool low = sliderRef && sliderRef->normalizedValue() < 0.25f;
    const bool stopped = noClockRef && noClockRef->activeSelf();
    if (eng::Image* f = fillRef.get()) f->color = stopped ? palette::Grey : low ? palette::Wrong : palette::Teal;
    if (eng::Object* h = hurryRef.get()) {
      if (h->activeSelf() != (low && !stopped)) h->SetActive(low && !stopped);
    }
    if (eng::Text* s = secondsRef.get()) s->SetText(std::to_string(static_cast<int>(std::ceil(value - 0.001f))));
  });

  clock.SetActive(false);  // shown by the clock once a mini-game hands over its limit
  m.timeLeftClock = &clock;
}

// Under the clock, over the top of the play area.
void BuildInstructionCaption(Builder& ui, GameManager& m, Object& panel) {
  using eng::AnimTrack;
  eng::Image& pill = ui.Card("InstructionCaption", panel, palette::Sun, {0, -175}, {1040, 116}, kTop);
  eng::Text& words = ui.Label("Text", pill.object(), "", 60, palette::Ink, {0, 2}, {980, 96});
  // Held to one line: two lines of size 60 would need at least 120, more than the pill's 116.
  words.wrap = false;
  auto& caption = pill.object().AddComponent<InstructionCaption>();
  caption.label = &words;
  // The group lets the fade reach the pill and its words as one.
  pill.object().AddComponent<eng::CanvasGroup>();
  // InstructionCaption::Show activates the pill and then sets this trigger, so the pop-in plays
  // again for each new instruction.
  pill.object().AddComponent<eng::Animator>().OnTrigger(
      InstructionCaption::kShow,
      eng::AnimClip{{AnimTrack::Scale(nullptr, {0.7f, 0.7f, 1}, {1, 1, 1}, 0.35f, eng::Ease::OutBack),
                     AnimTrack::Fade(nullptr, 0, 1, 0.2f, eng::Ease::OutQuad)}});
  pill.object().SetActive(false);
  m.instructionCaption = &caption;
}

Object& BuildInGamePanel(Builder& ui, GameManager& m, Object& canvas) {
  Object& panel = ui.Stretch("InGamePanel", canvas);

  eng::Image& scoreBack = ui.Card("ScoreDisplay", panel, palette::Paper, {40, -30}, {460, 120}, kTopLeft);
  m.scoreText = &ui.Label("ScoreText", scoreBack.object(), "", 48, palette::Ink, {0, 0}, {420, 100});
  m.scoreText.get()->SetText(eng::i18n::Tr(N_("Points: %d"), 0));
  // In the top bar between the clock's bar and the sound button, clear of the play area, so a
  // player always knows how hard this round is.
  eng::Image& levelBack = ui.Card("LevelDisplay", panel, palette::Paper, {-325, -55}, {180, 70}, kTopRight);
  m.levelText = &ui.Label("LevelText", levelBack.object(), "", 36, palette::Ink, {0, 0}, {164, 60});
  m.levelText.get()->SetText(ResultsWords::LevelWords(0));

  BuildClock(ui, m, panel);

  ui.IconButton("PauseButton", panel, "sprites/ui/pause.svg", {-40, -30}, kTopRight, [](GameManager& gm) {
    gm.ButtonClickSound();
    gm.PauseGame(true);
  });
  ui.MuteButton(panel, {-190, -30}, kTopRight);
  BuildInstructionCaption(ui, m, panel);

  panel.SetActive(false);
  m.inGamePanel = &panel;
  return panel;
}

// ---- results ---------------------------------------------------------------------------------------

struct CharacterParts {
  // jump holds sink, sink holds shakeRight and shakeRight holds shakeBack, so their offsets add up
  // on the body and hands. The clips count on that sum: two opposite moves on different parts
  // bring the character back to its place.
  Object* jump;
  Object* sink;
  Object* shakeRight;
  Object* shakeBack;
  Object* thumbHolder;
  Object* thumb;
  Object* body;
};

CharacterParts BuildCharacter(Builder& ui, GameManager& m, Object& panel) {
  CharacterParts p{};
  Object& root = ui.Box("AfterGameCharacter", panel, {-300, -20}, {400, 560});
  root.localScale = {kCharacterScale, kCharacterScale, 1};  // leaves the card's foot to the lesson
  // Nested movers: each carries one motion, so the clips never fight over one position.
  p.jump = &ui.Stretch("Jump", root);
  p.sink = &ui.Stretch("Sink", *p.jump);
  p.shakeRight = &ui.Stretch("ShakeRight", *p.sink);
  p.shakeBack = &ui.Stretch("ShakeBack", *p.shakeRight);

  eng::Image& body = ui.Picture("Body", *p.shakeBack, "sprites/character/skin0_body.svg", {0, 0}, {360, 480});
  p.body = &body.object();
  // Hands hang from the body's arm ends; their holders take the skin's offset.
  Object& handHolder = ui.Box("HandHolder", *p.shakeBack, {-144, -80}, {120, 120});
  eng::Image& hand = ui.Picture("Hand", handHolder, "sprites/character/skin0_leftHand.svg", {0, 0}, {120, 120});
  // The holder takes the scaling and the thumb inside it the rotation, so the pop and the turn can
  // run at once without sharing a target.
  Object& thumbHolder = ui.Box("ThumbHolder", *p.shakeBack, {143, -58}, {140, 160});
  p.thumbHolder = &thumbHolder;
  eng::Image& thumb = ui.Picture("Thumb", thumbHolder, "sprites/character/skin0_thumbHand.svg", {0, 0}, {140, 160});
  p.thumb = &thumb.object();

  m.afterCharBody = &body;
  m.afterCharHand = &hand;
  m.afterCharThumb = &thumb;
  // The animator sits on the root, while its tracks point at the nested parts below.
  m.afterGameCharacter = &root.AddComponent<eng::Animator>();
  return p;
}

// Clips bound to one value play together, so each pair keeps to its own targets; the clips of the
// other value share targets with them and replace them.
void AttachCharacterClips(eng::Animator& animator, const CharacterParts& p, Object& confetti) {
  using eng::AnimTrack;
  using eng::Ease;
  const Color sad{0.78f, 0.84f, 0.95f, 1};
  const Vec3 one{1, 1, 1};

  // A win: hops on the spot with the thumb up, under falling confetti.
  eng::AnimClip hop;
  hop.loop = true;
  hop.tracks = {AnimTrack::Move(p.jump, {0, 0}, {0, 70}, 0.28f, Ease::OutQuad),
                AnimTrack::Move(p.sink, {0, 0}, {0, -70}, 0.28f, Ease::InQuad, 0.28f),
                AnimTrack::Move(p.shakeRight, {0, 0}, {0, 0}, 0.01f),
                AnimTrack::Move(p.shakeBack, {0, 0}, {0, 0}, 0.01f),
                AnimTrack::Scale(p.thumbHolder, {1.2f, 1.2f, 1}, one, 0.3f, Ease::OutBack, 0.56f)};
  animator.OnBool(run_names::kWin, true, hop);
  eng::AnimClip cheer;
  cheer.tracks = {AnimTrack::Rotate(p.thumb, 180, 0, 0.35f, Ease::OutBack),
                  AnimTrack::Tint(p.body, sad, palette::White, 0.25f, Ease::OutQuad),
                  AnimTrack::Show(&confetti, true)};
  animator.OnBool(run_names::kWin, true, cheer);
  eng::AnimClip falling;
  falling.loop = true;
  for (int i = 0; i < confetti.childCount(); ++i) {
    Object* piece = confetti.GetChild(i);
    // Five down each side of the card, falling at staggered times.
    const float x = (i % 2 ? 610.0f : -890.0f) + 70.0f * static_cast<float>(i / 2);
    const float delay = 0.37f * static_cast<float>((i * 3) % 7);
    falling.tracks.push_back(AnimTrack::Move(piece, {x, 620}, {x + 60, -620}, 2.2f, Ease::Linear, delay));
    falling.tracks.push_back(AnimTrack::Rotate(piece, 0, i % 2 ? 360.0f : -360.0f, 2.2f, Ease::Linear, delay));
  }
  animator.OnBool(run_names::kWin, true, falling);

  // A loss: sinks, shakes its head with the thumb down and a little blue, straightens, sighs again.
  eng::AnimClip sigh;
  sigh.loop = true;
  sigh.tracks = {AnimTrack::Move(p.sink, {0, 0}, {0, -40}, 0.35f, Ease::OutQuad),
                 AnimTrack::Move(p.shakeRight, {0, 0}, {24, 0}, 0.45f, Ease::OutBounce, 0.3f),
                 AnimTrack::Move(p.shakeBack, {0, 0}, {-24, 0}, 0.45f, Ease::OutBounce, 0.75f),
                 AnimTrack::Move(p.jump, {0, 0}, {0, 40}, 0.5f, Ease::InOutQuad, 1.5f),
                 AnimTrack::Scale(p.thumbHolder, one, one, 0.01f)};
  animator.OnBool(run_names::kWin, false, sigh);
  eng::AnimClip droop;
  droop.tracks = {AnimTrack::Rotate(p.thumb, 0, 180, 0.3f, Ease::OutBack),
                  AnimTrack::Tint(p.body, palette::White, sad, 0.3f, Ease::OutQuad),
                  AnimTrack::Show(&confetti, false)};
  animator.OnBool(run_names::kWin, false, droop);

  // Calm motion: every mover back at rest, then only the thumb and the colour change.
  const std::vector<AnimTrack> still = {
      AnimTrack::Move(p.jump, {0, 0}, {0, 0}, 0.01f), AnimTrack::Move(p.sink, {0, 0}, {0, 0}, 0.01f),
      AnimTrack::Move(p.shakeRight, {0, 0}, {0, 0}, 0.01f), AnimTrack::Move(p.shakeBack, {0, 0}, {0, 0}, 0.01f),
      AnimTrack::Scale(p.thumbHolder, one, one, 0.01f), AnimTrack::Show(&confetti, false)};
  eng::AnimClip calmWin = cheer, calmLoss = droop;
  calmWin.tracks.pop_back();  // the confetti stays away
  for (eng::AnimClip* clip : {&calmWin, &calmLoss}) clip->tracks.insert(clip->tracks.end(), still.begin(), still.end());
  animator.OnTrigger(run_names::kCalmWin, calmWin);
  animator.OnTrigger(run_names::kCalmLoss, calmLoss);
}

Object& BuildConfetti(Builder& ui, Object& screen) {
  Object& confetti = ui.Stretch("Confetti", screen);
  const Color tints[] = {palette::Teal, palette::Paper, palette::Right, palette::Wrong, palette::Sky};
  for (int i = 0; i < 10; ++i) {
    // Parked at 700, above the 620 where the fall begins.
    Object& piece = ui.Box("Piece" + std::to_string(i), confetti, {0, 700}, {28, 56});
    auto& paper = piece.AddComponent<eng::Image>();
    // Five colours and alternating sides give each side every colour once: pieces 0, 2, 4, 6 and 8
    // take tints 0, 2, 4, 1 and 3.
    paper.color = tints[i % 5];
    paper.cornerRadius = 8;
    paper.outlineWidth = 4;
    // The confetti is drawn over the practice buttons, so a piece that caught touches could block
    // a press on them.
    paper.raycastTarget = false;
  }
  return confetti;
}

Object& BuildLives(Builder& ui, GameManager& m, Object& panel) {
  Object& row = ui.Box("Lives", panel, {220, 60}, {420, 100});
  for (int i = 0; i < 3; ++i) {
    const float x = -140.0f + 140.0f * static_cast<float>(i);
    // A lost life leaves its empty outline behind.
    eng::Image& slot = ui.Picture("LifeSlot" + std::to_string(i), row, "sprites/ui/heart_empty.svg", {x, 0}, {96, 96});
    eng::Image& heart = ui.Picture("Life" + std::to_string(i), slot.object(), "sprites/ui/heart.svg", {0, 0}, {96, 96});
    m.lifes.emplace_back(&heart.object());
  }
  return row;
}

void BuildCoinDisplay(Builder& ui, GameManager& m, Object& panel) {
  using eng::AnimTrack;
  Object& display = ui.Box("CoinDisplay", panel, {220, -190}, {520, 140});
  // The row is what gets shown and hidden; the animator stays on the outer box, so hiding the
  // coins does not switch off the object that has to show them again.
  Object& row = ui.Box("CoinRow", display, {0, 0}, {520, 140});
  ui.Picture("Coin", row, "sprites/ui/coin.svg", {-190, 0}, {100, 100});
  m.coinsText = &ui.Label("CoinsText", row, "0", 80, palette::Orange, {70, 0}, {380, 120});
  m.coinsText->color = palette::Orange.WithAlpha(0);  // read through the caption below
  auto& caption = row.AddComponent<CoinsCaption>();
  caption.count = m.coinsText;
  caption.shown = &ui.Label("CoinsShown", row, "", 72, palette::Orange, {70, 0}, {380, 120}, true,
                            eng::TextAlign::Left);
  row.SetActive(false);

  auto& animator = display.AddComponent<eng::Animator>();
  // Show leads the clip so the row is active while it grows and fades in. The clip for false has
  // no fade: the row goes at once.
  animator.OnBool(run_names::kShowCoins, true,
                  eng::AnimClip{{AnimTrack::Show(&row, true),
                                 AnimTrack::Scale(&row, {0.2f, 0.2f, 1}, {1, 1, 1}, 0.4f, eng::Ease::OutBack),
                                 AnimTrack::Fade(&row, 0, 1, 0.2f, eng::Ease::OutQuad)}});
  animator.OnBool(run_names::kShowCoins, false, eng::AnimClip{{AnimTrack::Show(&row, false)}});
  row.AddComponent<eng::CanvasGroup>();  // the fade reaches the coin and its count together
}

void BuildPracticeControls(Builder& ui, GameManager& m, Object& screen) {
  Object& controls = ui.Box("PracticeAfterGamePanel", screen, {0, 20}, {1100, 160}, eng::anchor::kBottom);
  ui.TextButton("PlayAgainButton", controls, "sprites/ui/button_green.svg", nullptr, N_("Play again"), {-240, 0},
                [](GameManager& gm) {
                  gm.ButtonClickSound();
                  gm.PracticePlayAgain();
                });
  ui.TextButton("QuitButton", controls, "sprites/ui/button_red.svg", nullptr, N_("Quit"), {240, 0}, [](GameManager& gm) {
    gm.ButtonClickSound();
    gm.QuitToMenu();
  });
  controls.SetActive(false);
  m.practiceAfterGamePanel = &controls;
}

void BuildResults(Builder& ui, GameManager& m, Object& canvas) {
  Object& screen = ui.Stretch("AfterGamePanel", canvas);
  auto& background = screen.AddComponent<eng::Image>();
  background.sprite = Sprite("sprites/bg/results.svg");  // also keeps touches off the finished mini-game

  Object& panel = ui.Box("ResultsPanel", screen, {0, 50}, {1100, 800});
  auto& card = panel.AddComponent<eng::Image>();
  card.sprite = Sprite("sprites/results/panel.svg");
  card.raycastTarget = false;

  m.afterGameInfo = &ui.Label("Headline", panel, "Good job!", 84, palette::Paper, {0, 332}, {980, 104});
  eng::Text& subline = ui.Label("Subline", panel, "", 38, palette::Paper, {0, 262}, {980, 54});
  m.scoreText2 = &ui.Label("ScoreText2", panel, "", 76, palette::Ink, {175, 165}, {540, 110});
  m.scoreText2.get()->SetText(eng::i18n::Tr(N_("%d score"), 0));

  auto& words = screen.AddComponent<ResultsWords>();
  words.backdrop = &background;
  words.card = &card;
  words.wonBackdrop = background.sprite;
  words.lostBackdrop = Sprite("sprites/bg/results_lost.svg");
  words.wonCard = card.sprite;
  words.lostCard = Sprite("sprites/results/panel_lost.svg");
  // At the left end of the header, inside the card so that it never reads as a close button.
  words.verdict = &ui.Picture("Verdict", panel, "sprites/ui/check.svg", {-468, 318}, {104, 104});
  words.wonVerdict = words.verdict->sprite;
  words.lostVerdict = Sprite("sprites/ui/cross.svg");
  words.subline = &subline;
  words.pointsAdded = &ui.Label("PointsAdded", panel, "+0", 40, palette::Right, {465, 165}, {140, 56});
  // In the header's corner, clear of the score, the hearts and the subline's centred words.
  words.level = &ui.Label("Level", panel, "Level 1", 36, palette::Paper, {415, 262}, {210, 50}, true,
                          eng::TextAlign::Right);
  // Under the score, so a slowed round's result reads as one.
  words.speed = &ui.Label("Speed", panel, "", 36, palette::Ink, {220, 82}, {560, 50}, false);
  words.speed->object().SetActive(false);
  // Under the hearts (a run's) and above the answer, each in a box of its own.
  words.reason = &ui.Label("Reason", panel, "", 40, palette::Wrong, {220, -42}, {560, 96});
  // What was right, beside a tick, so it reads as the answer without its colour.
  Object& answerRow = ui.Box("AnswerRow", panel, {220, -176}, {600, 170});
  ui.Picture("Tick", answerRow, "sprites/ui/check.svg", {-270, 0}, {52, 52});
  words.answer = &ui.Label("Answer", answerRow, "", 36, palette::Ink, {30, 0}, {530, 170}, false);
  words.answerRow = &answerRow;
  answerRow.SetActive(false);
  eng::Image& strip = ui.Card("LessonStrip", panel, palette::White, {0, -318}, {1000, 112});
  ui.Picture("Bulb", strip.object(), "sprites/results/lesson.svg", {-440, 0}, {84, 84});
  words.lesson = &ui.Label("Lesson", strip.object(), "", 38, palette::Ink, {50, 0}, {860, 100}, false);
  words.lessonStrip = &strip.object();
  // The words of every mini-game fit their boxes: smaller before any is left out.
  for (eng::Text* label : {words.reason.get(), words.answer.get(), words.lesson.get()}) label->minFontSize = kFitFloor;
  strip.object().SetActive(false);
  m.resultsWords = &words;

  CharacterParts character = BuildCharacter(ui, m, panel);
  words.lives = &BuildLives(ui, m, panel);
  BuildCoinDisplay(ui, m, panel);
  BuildPracticeControls(ui, m, screen);
  Object& confetti = BuildConfetti(ui, screen);  // beside the card, over the burst

  AttachCharacterClips(*m.afterGameCharacter, character, confetti);
  // Set before any result, so the first loss is a change of the flag and plays its clip.
  m.afterGameCharacter->SetBool(run_names::kWin, true);

  screen.SetActive(false);
  m.afterGamePanel = &screen;
}

// ---- game info and pause -----------------------------------------------------------------------------

void BuildGameInfo(Builder& ui, GameManager& m, Object& canvas) {
  using eng::AnimTrack;
  Object& panel = ui.Box("GameInfoPanel", canvas, {0, 0}, {1200, 420});
  auto& card = panel.AddComponent<eng::Image>();
  card.sprite = Sprite("sprites/ui/panel.svg");
  card.raycastTarget = false;
  Object& textBox = ui.Box("InfoText", panel, {0, 0}, {1080, 320});
  auto& text = textBox.AddComponent<eng::Text>();
  text.fontSize = 52;
  text.color = palette::Ink;
  text.bold = true;
  // Without a group on the panel, the fade would have nothing that covers the card and its text
  // together.
  panel.AddComponent<eng::CanvasGroup>();
  panel.AddComponent<eng::Animator>().OnTrigger(
      run_names::kShow, eng::AnimClip{{AnimTrack::Scale(nullptr, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.4f, eng::Ease::OutBack),
                                       AnimTrack::Fade(nullptr, 0, 1, 0.25f, eng::Ease::OutQuad)}});
  // InitDelay closes this panel at the start of each round, whether or not the mini-game had any
  // info to show.
  panel.SetActive(false);
  m.gameInfoPanel = &panel;
}

// A light dim and a narrow card in the lower left corner, so what lies behind stays readable: the
// results card (focus regained while it shows pauses it too), Biases' question and answers.
void BuildPauseScreen(Builder& ui, GameManager& m, Object& canvas) {
  Object& screen = ui.Stretch("PauseScreen", canvas);
  auto& dim = screen.AddComponent<eng::Image>();
  dim.color = palette::Ink.WithAlpha(0.45f);  // and swallows every touch meant for the mini-game

  Object& panel = ui.Box("PausePanel", screen, kPausePanelAt, kPausePanelSize);
  panel.localScale = {kPausePanelScale, kPausePanelScale, 1};
  auto& card = panel.AddComponent<eng::Image>();
  card.sprite = Sprite("sprites/ui/panel.svg");
  ui.Label("Title", panel, N_("Paused"), 60, palette::Ink, {-75, 195}, {270, 110});
  ui.MuteButton(panel, {-40, -40}, kTopRight);
  ui.TextButton("ResumeButton", panel, "sprites/ui/button_teal.svg", "sprites/ui/button_teal_pressed.svg", N_("Resume"),
                {0, 10}, [](GameManager& gm) {
                  gm.ButtonClickSound();
                  gm.PauseGame(false);
                });
  ui.TextButton("QuitButton", panel, "sprites/ui/button_red.svg", nullptr, N_("Quit"), {0, -170}, [](GameManager& gm) {
    gm.ButtonClickSound();
    gm.QuitToMenu();
  });

  screen.SetActive(false);
  m.pauseScreen = &screen;
}

}  // namespace

eng::Object& BuildGlobalManager(eng::World& world) {
  // Carries the root out of the callback; the dereference at the end relies on Build having run
  // the callback before it returns.
  Object* built = nullptr;
  world.Build([&] {
    Object& root = world.CreateObject(names::kGlobalManager);
    root.SetActive(false);  // the menu shows it when a run or a practice game starts
    GameManager& manager = root.AddComponent<GameManager>();
    // The names follow the muted state: muteTrue is the picture for sound off, and new mute
    // buttons start with the same picture as muteFalse.
    manager.muteTrue = Sprite("sprites/ui/sound_off.svg");
    manager.muteFalse = Sprite("sprites/ui/sound_on.svg");

    // Lives only for this call. The buttons it makes keep their own Refs to the controller, so
    // nothing points back at the builder afterwards.
    Builder ui(world, manager);
    // A child of the root, so switching the root on or off takes every screen with it.
    Object& canvas = world.CreateObject("RunCanvas", &root);
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>().sortingOrder = kRunCanvasOrder;

    BuildResults(ui, manager, canvas);
    // Placed after the results because the next mini-game shows its info while the results may
    // still be up: InitDelay hides them only once the info time is over. Built before them, the
    // card would be covered.
    BuildGameInfo(ui, manager, canvas);
    BuildInGamePanel(ui, manager, canvas);
    BuildPauseScreen(ui, manager, canvas);
    built = &root;
  });
  return *built;
}
