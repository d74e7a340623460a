#include "menu/Toast.h"

#include <algorithm>
#include <functional>

#include "menu/MenuArt.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {

using eng::Vec2;

// Over every scene and the menu's pop-ups, under the sign-in notice and the service's screens.
constexpr int kToastSortingOrder = 850;
// Between the top bar's Back and its coin count, which it leaves readable.
constexpr Vec2 kCardSize{880, 130};
// The card's top edge below the screen's top when out; above the screen while in.
constexpr float kShownY = -24;
constexpr float kHiddenY = kCardSize.y + 20;

size_t CodePoints(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

Toast::Toast() {
  const auto receive = [this](const char* message, Kind kind) {
    Receive(message, std::function<void(std::string)>([this, kind](std::string text) { Show(std::move(text), kind); }));
  };
  receive(names::kToastCoins, Kind::Coins);
  receive(names::kToastAchievement, Kind::Achievement);
  receive(names::kToastNotice, Kind::Notice);
}

float Toast::StaySeconds(const std::string& text) {
  return std::max(kStaySeconds, static_cast<float>(CodePoints(text)) / kCharactersPerSecond);
}

std::vector<std::string> Toast::Pending() const {
  std::vector<std::string> texts;
  if (!showing_.empty()) texts.push_back(showing_);
  for (const Entry& e : queue_) texts.push_back(e.text);
  return texts;
}

void Toast::Start() {
  // The first toast built stays for the whole game; each later visit of the menu brings a copy.
  if (eng::Object* first = world().Find(names::kToastPath); first && first != &object()) {
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(object());
}

void Toast::Show(std::string text, Kind kind) {
  if (text.empty()) return;
  queue_.push_back({std::move(text), kind});
  if (showing_.empty()) Next();
}

void Toast::Next() {
  eng::Object* c = card.get();
  if (queue_.empty() || !c) {
    showing_.clear();
    if (c) c->SetActive(false);
    return;
  }
  Entry entry = std::move(queue_.front());
  queue_.pop_front();
  if (eng::Text* t = label.get()) t->SetText(entry.text);
  if (eng::Image* i = icon.get()) {
    i->sprite = entry.kind == Kind::Coins ? coinsIcon : entry.kind == Kind::Achievement ? achievementIcon : noticeIcon;
  }
  showing_ = std::move(entry.text);
  stay_ = StaySeconds(showing_);
  elapsed_ = 0;
  c->SetActive(true);
  Place(0);
}

void Toast::Update() {
  if (showing_.empty()) return;
  elapsed_ += world().deltaTime();
  const float outAt = kInSeconds + stay_;
  if (elapsed_ < kInSeconds) {
    Place(eng::ApplyEase(eng::Ease::OutBack, elapsed_ / kInSeconds));
  } else if (elapsed_ < outAt) {
    Place(1);
  } else if (elapsed_ < outAt + kOutSeconds) {
    Place(1 - eng::ApplyEase(eng::Ease::InQuad, (elapsed_ - outAt) / kOutSeconds));
  } else {
    Next();
  }
}

// shown: 0 above the screen, 1 in place (a little past 1 while it overshoots).
void Toast::Place(float shown) {
  eng::Object* c = card.get();
  if (!c) return;
  if (auto* box = c->GetComponent<eng::RectTransform>()) box->anchoredPosition = {0, kHiddenY + (kShownY - kHiddenY) * shown};
  if (auto* group = c->GetComponent<eng::CanvasGroup>()) group->alpha = std::clamp(shown, 0.0f, 1.0f);
}

eng::Object& BuildToast(eng::World& world) {
  eng::UiBuilder ui(world);
  eng::Object& holder = world.CreateObject(names::kToast);
  holder.AddComponent<eng::Canvas>().sortingOrder = kToastSortingOrder;
  holder.AddComponent<eng::RectTransform>();
  Toast& toast = holder.AddComponent<Toast>();

  // The menu's paper pill, wide: its icon at the left end and the words beside it.
  eng::Image& paper = ui.Picture("Card", holder, MenuSprite("menu/pill_paper"), {0, kHiddenY}, kCardSize,
                                 eng::anchor::kTop);
  paper.preserveAspect = false;
  eng::Object& card = paper.object();
  card.AddComponent<eng::CanvasGroup>();
  eng::Image& icon = ui.Picture("Icon", card, MenuSprite("ui/coin"), {-362, 0}, {80, 80});
  eng::Text& words = ui.Label("Label", card, "", 40, palette::Ink, {48, 2}, {720, 104}, true);
  words.minFontSize = 28;
  card.SetActive(false);

  toast.card = &card;
  toast.label = &words;
  toast.icon = &icon;
  toast.coinsIcon = icon.sprite;
  toast.achievementIcon = MenuSprite("ui/medal");
  toast.noticeIcon = MenuSprite("ui/check");
  return holder;
}
