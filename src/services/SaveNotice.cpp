/*
 * Shows notices one at a time on a single card, with the rest waiting in a queue. Start and Update
 * ask the store and the game service for trouble and hand it to Tell, which queues the text and
 * shows it at once if the card is free. Dismiss, reached by a tap or by the timer in Update, hides
 * the card and lets ShowNext bring up the next text. The card's active state is the sole record of
 * whether a notice is up.
 */
#include "services/SaveNotice.h"

#include "names/Palette.h"
#include "platform/clients/GameServiceClient.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
constexpr eng::Vec2 kCardAt{0, -30};
constexpr eng::Vec2 kCardSize{1500, 190};
constexpr eng::Vec2 kTextSize{1420, 170};
constexpr int kTextSizePx = 40;
}  // namespace

SaveNotice& SaveNotice::Build(eng::World& world) {
  SaveNotice* notice = nullptr;
  world.Build([&] {
    eng::Object& root = world.CreateObject("SaveNotice");
    world.DontDestroyOnLoad(root);
    root.AddComponent<eng::RectTransform>();
    root.AddComponent<eng::Canvas>().sortingOrder = kCanvasOrder;
    notice = &root.AddComponent<SaveNotice>();

    eng::UiBuilder ui(world);
    eng::Image& back = ui.Card("Card", root, palette::Sun, kCardAt, kCardSize, eng::anchor::kTop);
    back.cornerRadius = 40;
    back.raycastTarget = true;
    eng::Object& cardObject = back.object();
    // A tap on the card sends it away; it also keeps that tap from reaching the screen below.
    eng::Button& button = cardObject.AddComponent<eng::Button>();
    button.AddListener([ref = eng::Ref<SaveNotice>(notice)] {
      if (SaveNotice* n = ref.get()) n->Dismiss();
    });
    notice->label = &ui.Label("Text", cardObject, "", kTextSizePx, palette::Ink, {0, 0}, kTextSize);
    notice->card = &cardObject;
    cardObject.SetActive(false);
  });
  return *notice;
}

void SaveNotice::Start() {
  const std::string kept = world().prefs().DamagedFileKept();
  if (!kept.empty()) {
    Tell("Your saved data was damaged, so the game started afresh. The old file is kept as " + kept);
  }
}

void SaveNotice::Update() {
  // Each source has its own flag, so trouble with one does not silence the other.
  TellOnce(world().prefs().SaveProblem(), kCannotSave, toldProblem_);
  if (eng::GameServiceClient* service = world().gameService()) {
    TellOnce(service->SaveProblem(), kServiceCannotSave, toldServiceProblem_);
  }
  if (shown() && world().time() - shownAt_ >= kShownSeconds) Dismiss();
}

void SaveNotice::TellOnce(const std::string& problem, const char* opening, bool& told) {
  if (problem.empty()) {
    // While the problem stays non-empty it counts as the same one, even if its wording changes.
    told = false;
  } else if (!told) {
    told = true;
    Tell(opening + problem + ".");
  }
}

void SaveNotice::Tell(const std::string& text) {
  eng::Log::Warning(text);
  waiting_.push_back(text);
  if (!shown()) ShowNext();
}

void SaveNotice::Dismiss() {
  if (eng::Object* c = card.get()) c->SetActive(false);
  // Runs after the card is hidden: ShowNext turns it on again if a text waits, and otherwise
  // leaves it hidden.
  ShowNext();
}

bool SaveNotice::shown() const {
  const eng::Object* c = card.get();
  return c && c->activeSelf();
}

void SaveNotice::ShowNext() {
  if (waiting_.empty()) return;
  if (eng::Text* l = label.get()) l->SetText(waiting_.front());
  waiting_.pop_front();
  // The time counts from showing, not from queueing. Of two notices told at second 10, the second
  // appears at about 18 and leaves at about 26.
  shownAt_ = world().time();
  if (eng::Object* c = card.get()) c->SetActive(true);
}
