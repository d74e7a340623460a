/*
 * Plays the game's own full-screen adverts and tells registered listeners what happens to them.
 * Initialize starts a delay, after which Update marks the client ready; Show then takes that
 * readiness, builds the overlay on first use, dresses it with the next advert and starts the
 * clock. Update moves the countdown until the time runs out, while the close control ends it
 * sooner; both ways go through Finish, which starts the next delay. Everything listeners hear
 * passes through one queue that Update empties before it does anything else, so notifications keep
 * the order in which they were caused.
 */
#include "platform/clients/HouseAdClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiBuilder.h"
#include "platform/i18n/Marks.h"

namespace eng {

namespace {

// A screen point of the 1920x1080 design as an offset from the canvas centre.
constexpr Vec2 At(float x, float y) { return {x - kDesignWidth / 2.0f, y - kDesignHeight / 2.0f}; }

// At measures from the design's bottom left corner, so (960, 570) becomes (0, 30): centred across
// and 30 above the middle.
constexpr Vec2 kCardAt = At(960, 570);
constexpr Vec2 kCardSize{1400, 660};
// The text column is centred on kTextX, so it runs from 230 - 390 = -160 to 620 across the card.
// The picture box built in BuildOverlay ends at -400 + 240 = -160, just where the text begins;
// move one and the other must follow.
constexpr float kTextX = 230;
constexpr float kTextWidth = 780;
constexpr int kKickerSize = 44, kHeadlineSize = 60, kBodySize = 40;
constexpr float kLineSpacing = 1.17f;  // the fonts' line skip per pixel of size
constexpr float kTextGap = 24;
// The house advert's own look: dark ink and white on a teal backdrop and a paper card.
constexpr Color kInk = Color::Hex(0x2B2D42);
constexpr Color kPaper = Color::Hex(0xF8F4E3);
constexpr Color kTeal = Color::Hex(0x219EBC);
constexpr Color kWhite = Color::Hex(0xFFFFFF);

// The character is taken as unsigned because isdigit is undefined for negative values, which a
// plain char can hold for non-ASCII text. An empty id is refused separately, since all_of is true
// for an empty range.
bool IsGameId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Lines the text wraps to in a box of width, estimated word by word as the renderer wraps.
int WrappedLines(const std::string& text, int fontSize, bool bold, float width) {
  // No text takes no lines, so an empty label gets a height of 0.
  if (text.empty()) return 0;
  const float space = LineWidth(" ", fontSize, bold);
  int lines = 1;
  float used = 0;
  size_t start = 0;
  // The test is <= so that the last word, which has no space after it, is still measured; start
  // then becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const float word = LineWidth(std::string_view(text).substr(start, end - start), fontSize, bold);
    if (used > 0 && used + space + word > width) {
      ++lines;
      used = word;
    } else {
      used += (used > 0 ? space : 0) + word;
    }
    start = end + 1;
  }
  return lines;
}

// Two lines at size 60 give 2 * 60 * 1.17 = 140.4. The size and weight passed in must match those
// the label was built with, or the estimate and the drawn text drift apart.
float TextHeight(const std::string& text, int fontSize, bool bold) {
  return static_cast<float>(WrappedLines(text, fontSize, bold, kTextWidth)) * static_cast<float>(fontSize) *
         kLineSpacing;
}

// Stacks the labels from top to bottom with a gap between them, the whole block centred on the card.
void StackInColumn(const std::vector<std::pair<Text*, float>>& labels) {
  // Heights of 50, 140 and 140 with two gaps of 24 make 378, so the block starts at 189 above the
  // card's centre. The second label then starts at 189 - 74 = 115, the third at -49, and the block
  // ends at -189.
  float total = 0;
  for (const auto& [label, height] : labels) total += height + (total > 0 ? kTextGap : 0);
  float top = total / 2;
  for (const auto& [label, height] : labels) {
    if (!label) continue;
    if (auto* box = label->object().GetComponent<RectTransform>()) {
      // A little room below the estimate: the text is top-aligned, so the room shows as nothing.
      box->sizeDelta = {kTextWidth, height + 20};
      // The position is that of the box's middle, so half of the enlarged height is taken off to
      // keep the upper edge at top. The extra 20 therefore hangs below and does not shift the next
      // label.
      box->anchoredPosition = {kTextX, top - (height + 20) / 2};
    }
    top -= height + kTextGap;
  }
}

// TRANSLATORS: the advert's countdown in its corner; 1 line, about 24 characters.
eng::i18n::Entry CaptionFor(bool rewarded, int seconds) {
  return rewarded ? eng::i18n::Tr(N_("Reward in %d s"), seconds) : eng::i18n::Tr(N_("Back to the game in %d s"), seconds);
}

}  // namespace

// ---- the client's operations ----------------------------------------------------------------------

void HouseAdClient::AddListener(AdListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

// Removing a listener that was never added does nothing. The list holds plain pointers, so a
// listener must remove itself before it is destroyed. Doing so during a notification is allowed
// for: Deliver looks at this list again before each call.
void HouseAdClient::RemoveListener(AdListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

// A refused id leaves initialized_ false, so a later call with a proper id still works. After a
// successful call, further calls change nothing, not even the test mode.
void HouseAdClient::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) {
    Log::Warning("The ad client is already initialised; the second call is ignored");
    return;
  }
  if (!IsGameId(gameId)) {
    QueueError("The ad game id \"" + gameId + "\" is not a text of digits: no adverts will be shown");
    return;
  }
  initialized_ = true;
  testMode_ = testMode;
  readyAt_ = world().time() + kReadySeconds;
}

// Starts an advert or queues the reason why not. The checks run from the general to the
// particular; showing_ has to be tested before ready_, because ready_ is also false while an
// advert plays and the message would then be the wrong one.
void HouseAdClient::Show(const std::string& placementId) {
  const Placement* placement = FindPlacement(placementId);
  if (!initialized_) {
    QueueError("Adverts are not initialised: \"" + placementId + "\" not shown");
    return;
  }
  if (!placement) {
    QueueError("Unknown placement \"" + placementId + "\": no advert shown");
    // Whoever asked may have switched its controls off for this advert; what is ready stays ready.
    if (ready_) QueueReady();
    return;
  }
  if (showing_) {
    QueueError("An advert is already playing: \"" + placementId + "\" not shown");
    return;
  }
  if (!ready_) {
    QueueError("Placement \"" + placementId + "\" is not ready yet");
    return;
  }
  // With nothing to play, the request still gets its ending: an error, a Failed result and a new
  // ready notice. ready_ stays true, so the next Show need not wait.
  if (adverts.empty()) {
    QueueError("No house advert to show for \"" + placementId + "\"");
    Queue([placementId](AdListener& l) { l.OnAdFinished(placementId, AdResult::Failed); });
    QueueReady();
    return;
  }
  // Readiness is used up here and comes back only through Update, once Finish has set a new
  // readyAt_.
  ready_ = false;
  showing_ = true;
  world().input().HoldKeys(this);  // back does not skip an advert: its close control does
  showingPlacement_ = placementId;
  showingRewarded_ = placement->rewarded;
  startedAt_ = world().time();
  BuildOverlay();
  // The overlay must exist before it is dressed, since Dress writes into its labels. The counter
  // only grows and is reduced at use: with 3 adverts the turns are 0, 1, 2, 0, and the index stays
  // in range if the list changes length. The division needs the empty-list check above.
  Dress(adverts[nextAdvert_ % adverts.size()], *placement);
  ++nextAdvert_;
  if (Object* overlay = overlay_.get()) {
    overlay->SetActive(true);
    if (Animator* animator = overlay->GetComponent<Animator>()) {
      AnimClip entrance{{AnimTrack::Fade(nullptr, 0, 1, 0.2f, Ease::OutQuad)}};
      if (Object* card = card_.get())
        entrance.tracks.push_back(AnimTrack::Scale(card, {0.85f, 0.85f, 1}, {1, 1, 1}, 0.4f, Ease::OutBack));
      animator->Play(entrance);
    }
  }
  // Fills in the countdown at once; otherwise the first frame would show the ring and bar as the
  // previous advert left them.
  Tick();
  Queue([placementId](AdListener& l) { l.OnAdStarted(placementId); });
}

// Rounds up, so 4.2 seconds left reads 5 and the number reaches 0 only at the end. The tiny amount
// taken off keeps a rounding error such as 4.0000000001 from showing as 5.
int HouseAdClient::SecondsLeft() const {
  if (!showing_) return 0;
  const double left = kAdvertSeconds - (world().time() - startedAt_);
  return std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
}

// Pressing close again after the advert has ended does nothing, so an advert yields one result.
void HouseAdClient::Close() {
  if (showing_) Finish(AdResult::Skipped);
}

// ---- every frame ----------------------------------------------------------------------------------

void HouseAdClient::OnDestroy() { world().input().LetKeysGo(this); }

void HouseAdClient::Update() {
  // What earlier frames queued goes out first, so a notification never arrives in the call that
  // caused it.
  Deliver();
  if (showing_) {
    // Uses the same tolerance as SecondsLeft, so the advert ends in the frame in which the
    // countdown would read 0. The result queued by Finish goes out with the next Update.
    if (world().time() - startedAt_ >= kAdvertSeconds - 1e-9) {
      Finish(AdResult::Finished);
    } else {
      Tick();
    }
  }
  // The !ready_ test makes this fire once per wait, not every frame. An advert that finished just
  // above cannot be followed by a ready notice in the same frame, because Finish has moved
  // readyAt_ a second ahead.
  if (initialized_ && !showing_ && !ready_ && world().time() >= readyAt_ - 1e-9) {
    ready_ = true;
    QueueReady();
  }
}

// Two seconds into a five-second advert, the label reads 3, the ring is at 0.6 and the bar at 0.4:
// one empties while the other fills. Each part is looked up through its reference and passed over
// if it is gone.
void HouseAdClient::Tick() {
  const double left = std::max(0.0, kAdvertSeconds - (world().time() - startedAt_));
  const int seconds = SecondsLeft();
  if (Text* label = seconds_.get()) label->SetText(std::to_string(seconds));
  if (Text* caption = caption_.get()) caption->SetText(CaptionFor(showingRewarded_, seconds));
  if (Image* ring = ring_.get()) ring->fillAmount = static_cast<float>(left / kAdvertSeconds);
  if (Image* bar = barFill_.get()) bar->fillAmount = static_cast<float>(1 - left / kAdvertSeconds);
}

// The common ending for a watched and a skipped advert. It gives back the keys that Show held and
// only hides the overlay, which the next advert uses again.
void HouseAdClient::Finish(AdResult result) {
  showing_ = false;
  world().input().LetKeysGo(this);
  if (Object* overlay = overlay_.get()) overlay->SetActive(false);
  const std::string placement = showingPlacement_;
  // The placement and result are captured by value, because a new Show may overwrite
  // showingPlacement_ before this is delivered.
  Queue([placement, result](AdListener& l) { l.OnAdFinished(placement, result); });
  readyAt_ = world().time() + kReadySeconds;
}

// ---- notifications --------------------------------------------------------------------------------

const HouseAdClient::Placement* HouseAdClient::FindPlacement(const std::string& id) const {
  // Gives the first placement with the id, or null. The pointer leads into the placements vector,
  // so it holds only until that list is changed.
  auto it = std::find_if(placements.begin(), placements.end(), [&](const Placement& p) { return p.id == id; });
  return it != placements.end() ? &*it : nullptr;
}

void HouseAdClient::Queue(std::function<void(AdListener&)> notification) { pending_.push_back(std::move(notification)); }

void HouseAdClient::QueueError(const std::string& message) {
  Queue([message](AdListener& l) { l.OnAdError(message); });
}

// Readiness belongs to the client as a whole, so every placement is announced together. Each
// notification carries its own copy of the id.
void HouseAdClient::QueueReady() {
  for (const Placement& p : placements) {
    Queue([id = p.id](AdListener& l) { l.OnAdReady(id); });
  }
}

void HouseAdClient::Deliver() {
  // A listener may show an advert (queuing more) or remove itself while being told.
  std::vector<std::function<void(AdListener&)>> due;
  // Taking the whole queue first means that whatever listeners cause now lands in a fresh pending_
  // and waits for the next Update. It also keeps the loop from walking a vector that is growing.
  due.swap(pending_);
  for (const auto& notification : due) {
    // The copy keeps the inner loop valid if a listener adds or removes one, and the lookup passes
    // over those removed meanwhile. A listener added during one notification hears the next one,
    // not the current one.
    const std::vector<AdListener*> listeners = listeners_;
    for (AdListener* listener : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) notification(*listener);
    }
  }
}

// ---- the overlay ----------------------------------------------------------------------------------

void HouseAdClient::BuildOverlay() {
  // Built once and kept hidden between adverts. Dress fills in whatever differs from one advert to
  // the next.
  if (overlay_) return;
  UiBuilder ui(world());
  Object& overlay = world().CreateObject("HouseAdCanvas", &object());
  overlay.SetActive(false);
  overlay.AddComponent<RectTransform>();
  overlay.AddComponent<Canvas>().sortingOrder = kCanvasOrder;
  overlay.AddComponent<CanvasGroup>();
  overlay.AddComponent<Animator>();
  overlay_ = &overlay;

  // The backdrop takes every touch, so nothing under the advert can be pressed while it plays.
  Image& backdrop = ui.Picture("Backdrop", overlay, look.backdrop, {0, 0}, {kDesignWidth, kDesignHeight});
  backdrop.preserveAspect = false;
  backdrop.raycastTarget = true;
  if (!look.backdrop) backdrop.color = kTeal;

  Image& tag = ui.Card("Tag", overlay, kPaper, At(190, 1000), {300, 84});
  tag_ = &ui.Label("Label", tag.object(), N_("Advert"), 40, kInk, {0, 2}, {260, 64});

  Image& disc = ui.Picture("Countdown", overlay, look.countdownDisc, At(1690, 1000), {124, 124});
  Image& ring = ui.Picture("Ring", disc.object(), look.countdownRing, {0, 0}, {124, 124});
  ring.fillMethod = FillMethod::Radial360;
  ring.fillClockwise = false;
  ring_ = &ring;
  seconds_ = &ui.Label("Seconds", disc.object(), "5", 56, kWhite, {0, 3}, {100, 80});

  Button& close = ui.Button("CloseButton", overlay, look.close, nullptr, At(1836, 1000), {120, 120});
  // This label is never seen: its ink has zero alpha and its box is 1 by 1. It gives the button a
  // text beside its picture.
  ui.Label("Label", close.object(), kCloseLabel, 36, kInk.WithAlpha(0), {0, 0}, {1, 1}, false);
  UiBuilder::SinkWhilePressed(close.object());
  // The handler holds a reference that it checks, rather than a bare this, so a press after the
  // client is gone does nothing.
  Ref<HouseAdClient> self(this);
  close.AddListener([self] {
    if (HouseAdClient* client = self.get()) client->Close();
  });

  Image& card = ui.Picture("Card", overlay, look.card, kCardAt, kCardSize);
  card.preserveAspect = false;
  card.raycastTarget = true;
  if (!look.card) card.color = kPaper;
  card_ = &card.object();
  picture_ = &ui.Box("Picture", card.object(), {-400, 0}, {480, 560});
  // The three labels start at height 0 with provisional sizes; StackInColumn sets both for each
  // advert.
  kicker_ = &ui.Label("Kicker", card.object(), "", kKickerSize, kTeal, {kTextX, 0}, {kTextWidth, 60}, true,
                      TextAlign::TopLeft);
  headline_ = &ui.Label("Headline", card.object(), "", kHeadlineSize, kInk, {kTextX, 0}, {kTextWidth, 240},
                        true, TextAlign::TopLeft);
  body_ = &ui.Label("Body", card.object(), "", kBodySize, kInk, {kTextX, 0}, {kTextWidth, 240}, false,
                    TextAlign::TopLeft);

  Image& track = ui.Picture("Bar", overlay, look.barTrack, At(960, 140), {1000, 40});
  track.preserveAspect = false;
  Image& fill = ui.Picture("Fill", track.object(), look.barFill, {0, 0}, {1000, 40});
  fill.preserveAspect = false;
  fill.fillMethod = FillMethod::Horizontal;
  barFill_ = &fill;
  caption_ = &ui.Label("Caption", overlay, "", 40, kWhite, At(960, 74), {1000, 64});
}

// Puts one advert's words and picture into the overlay. It runs after BuildOverlay and while the
// overlay is still hidden on first use.
void HouseAdClient::Dress(const Advert& advert, const Placement& placement) {
  if (Text* t = tag_.get()) t->SetText(testMode_ ? N_("Test advert") : N_("Advert"));
  if (Text* t = kicker_.get()) t->SetText(advert.kicker);
  if (Text* t = headline_.get()) t->SetText(advert.headline);
  if (Text* t = body_.get()) t->SetText(advert.body);
  StackInColumn({{kicker_.get(), TextHeight(advert.kicker, kKickerSize, true)},
                 {headline_.get(), TextHeight(advert.headline, kHeadlineSize, true)},
                 {body_.get(), TextHeight(advert.body, kBodySize, false)}});
  if (Text* t = caption_.get()) t->SetText(CaptionFor(placement.rewarded, static_cast<int>(kAdvertSeconds)));
  Object* picture = picture_.get();
  if (!picture) return;
  // Clears the previous advert's layers. The index counts upward, so the loop relies on Destroy
  // leaving the child list unchanged until later.
  for (int i = 0; i < picture->childCount(); ++i) world().Destroy(picture->GetChild(i));
  UiBuilder ui(world());
  // Layers are created in list order, so an advert's picture lists its rearmost sprite first.
  for (size_t i = 0; i < advert.picture.size(); ++i) {
    const Layer& layer = advert.picture[i];
    ui.Picture("Layer" + std::to_string(i), *picture, layer.sprite, layer.offset, layer.size);
  }
}

}  // namespace eng
