#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/common/ScreenBox.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <array>

#include "minigames/read_beyond/NewspaperPage.h"
#include "minigames/read_beyond/PageText.h"
#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Collider.h"
#include "platform/gfx/Physics.h"
#include "platform/gfx/SmoothDamp.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "services/AudioPlayer.h"

namespace {

// Gives null for a null page as well as for one without a NewspaperPage, so callers make a single
// test.
NewspaperPage* Parts(const eng::Object* page) { return page ? page->GetComponent<NewspaperPage>() : nullptr; }

void Trigger(const eng::Object* page, const char* name) {
  if (NewspaperPage* parts = Parts(page); parts && parts->animator) parts->animator->SetTrigger(name);
}

// A turned or ripped page can no longer be touched.
void RemoveCollider(eng::World& world, const eng::Object& page) {
  if (NewspaperPage* parts = Parts(&page); parts && parts->collider) world.Destroy(parts->collider.get());
}

// Changes the picture and its words together so that they keep matching; a face missing either one
// still gets the other.
void PrintOn(const eng::Ref<eng::SpriteRenderer>& face, const eng::Ref<PageText>& words, const PagePicture& picture) {
  if (eng::SpriteRenderer* renderer = face.get()) renderer->sprite = picture.sprite;
  if (PageText* text = words.get()) text->Print(picture);
}

// Pages are compared by address: two pages showing the same picture are still different pages.
bool Holds(const std::vector<eng::Ref<eng::Object>>& list, const eng::Object& page) {
  return std::any_of(list.begin(), list.end(), [&](const eng::Ref<eng::Object>& p) { return p.get() == &page; });
}

void Remove(std::vector<eng::Ref<eng::Object>>& list, const eng::Object& page) {
  std::erase_if(list, [&](const eng::Ref<eng::Object>& p) { return p.get() == &page; });
}

}  // namespace

// ---- difficulty ---------------------------------------------------------------------------------

namespace {

// Each level: less time; the gesture tutorial shows on the first only.
struct Level {
  float timeLimit;
  bool tutorial;
};
constexpr std::array<Level, 4> kLevels{{{7, true}, {6, false}, {4, false}, {3.5, false}}};

}  // namespace

void ReadBeyond::SetDifficulty() {
  ApplyLevel(kLevels, [this](const Level& level) {
    timeLimit = level.timeLimit;
    ShowTutorial(level.tutorial);
  });
}

void ReadBeyond::ShowTutorial(bool show) {
  if (eng::Animator* tutorial = tutorialAnim.get()) tutorial->object().SetActive(show);
}

// ---- set-up ---------------------------------------------------------------------------------------

void ReadBeyond::Init() {
  if (!pagePrefab || !table) {
    eng::Log::Error("Read beyond the headline has no page template or no table; the paper stays empty");
    return;
  }
  if (pageSprites.size() < kMinOrdinaryPictures || fakeSprites.size() < kMinFakePictures ||
      neutralSprites.size() < kMinNeutralPictures) {
    eng::Log::Error(
        "Read beyond the headline needs at least one ordinary, two false and two neutral pictures; "
        "the paper is laid out with what there is");
  }
  for (int i = 0; i < pageCount; ++i) {
    eng::Object& page = world().Instantiate(pagePrefab, table.get());
    pagesRight.emplace_back(&page);
    page.localPosition = PagePlace(i);
    page.localScale = {kPageScale, kPageScale, kPageScale};

    // The cover is made last, so it lies on top; it is never false.
    NewspaperPage* parts = Parts(&page);
    const PagePicture& front = i == pageCount - 1 ? coverSprite : RandomSprite(page, false);
    const PagePicture& drawnBack = RandomSprite(page, true);
    // Once turned, this back lies beside the front of the page under it.
    const PagePicture& back = fronts_.empty() ? drawnBack : BackUnlike(drawnBack, fronts_.back().headline);
    fronts_.push_back({&page, front.headline, front.clue});
    if (!parts) continue;
    PrintOn(parts->front, parts->frontText, front);
    PrintOn(parts->back, parts->backText, back);
  }
}

// A higher index means a lower z, which is nearer the viewer: index 0 lies at -0.1 and index 8 at
// -0.9.
eng::Vec3 ReadBeyond::PagePlace(int index) { return {0.6165608f, 0.04033571f, -0.1f - static_cast<float>(index) / 10}; }

// Drawing a front can also mark the page as false; drawing a back has no such effect. The result
// refers to a picture held by this object, so the lists must not change while it is in use.
const PagePicture& ReadBeyond::RandomSprite(eng::Object& page, bool back) {
  eng::Random& random = world().random();
  if (back) {
    if (neutralSprites.empty()) return coverSprite;
    return neutralSprites[static_cast<size_t>(random.Range(0, static_cast<int>(neutralSprites.size())))];
  }
  // False with 0.3; otherwise neutral with 0.6 and ordinary with 0.4 of the rest.
  if (random.Range(0, 10) > 6 && !fakeSprites.empty()) {
    // Range leaves out its upper bound, so 7, 8 and 9 lead here: three draws in ten. The test
    // keeps a page from being listed twice.
    if (!IsFalse(page)) pagesToEliminate.emplace_back(&page);
    lastPageIndex = DrawIndexAvoidingLast(fakeSprites.size());
    return fakeSprites[static_cast<size_t>(lastPageIndex)];
  }
  // This is a fresh draw, made for the remaining 0.7. Neutral fronts thus come up with 0.7 * 0.6 =
  // 0.42 and ordinary ones with 0.28, if no list is empty.
  if (random.Range(0, 10) < 6 && !neutralSprites.empty()) {
    lastPageIndex = DrawIndexAvoidingLast(neutralSprites.size());
    return neutralSprites[static_cast<size_t>(lastPageIndex)];
  }
  if (!pageSprites.empty()) {
    return pageSprites[static_cast<size_t>(random.Range(0, static_cast<int>(pageSprites.size())))];
  }
  // Reached when there are no ordinary pictures; the cover is the last resort, so a reference can
  // be returned in every case.
  return neutralSprites.empty() ? coverSprite : neutralSprites.front();
}

// The same picture on both sides of the spread would look like a turn that did nothing: the next
// neutral picture stands in (no further draw, so the paper's other pages stay as they were).
const PagePicture& ReadBeyond::BackUnlike(const PagePicture& drawn, const std::string& besideHeadline) const {
  if (drawn.headline != besideHeadline || neutralSprites.size() < 2) return drawn;
  for (size_t i = 0; i < neutralSprites.size(); ++i) {
    if (&neutralSprites[i] == &drawn) return neutralSprites[(i + 1) % neutralSprites.size()];
  }
  return drawn;
}

// One index serves the false and the neutral pictures, so two such fronts in a row never share it.
// A list of one picture has no other to draw: redrawing would never end.
int ReadBeyond::DrawIndexAvoidingLast(size_t size) {
  if (size <= 1) return 0;
  int index = 0;
  // With two pictures and lastPageIndex at 1, draws repeat until 0 comes up. As lastPageIndex
  // starts at 0, the first false or neutral front drawn from a longer list is not its first
  // picture.
  do {
    index = world().random().Range(0, static_cast<int>(size));
  } while (index == lastPageIndex);
  return index;
}

// ---- per frame ------------------------------------------------------------------------------------

void ReadBeyond::UpdateGame() {
  // Ripped pages hold in mid-flight while the run is paused.
  if (!allowUserInput || RunPaused()) return;
  for (const Tap& tap : TapsThisFrame(eng::TouchPhase::Began, PointerPress::Ignored)) PickPageAt(tap.screen);
  if (AcceptsInput() && !gameOver) PlayByKeys();
  FlyRippedPages();
}

void ReadBeyond::PlayByKeys() {
  eng::Object* top = pagesRight.empty() ? nullptr : pagesRight.back().get();
  const std::optional<eng::Rect> box = top && !endOfpaper ? ScreenBoxOf(*top) : std::nullopt;
  const eng::Ref<eng::Object> page = top;
  const auto turn = [this, page] {
    selectedPage = page;
    SwipeLeft();
  };
  const auto rip = [this, page] {
    selectedPage = page;
    SwipeUp();
  };
  std::vector<eng::Choice> choices;
  if (box && eng::FocusNavigator::For(world()).switchScan()) {
    // The turned pages go left, the ripped ones fly up.
    const float shiftX = box->width * 0.6f, shiftY = box->height * 0.6f;
    choices.push_back({&kTurn, {box->x - shiftX, box->y, box->width, box->height}, turn});
    choices.push_back({&kRip, {box->x, box->y + shiftY, box->width, box->height}, rip});
  } else if (box) {
    choices.push_back({top, *box, nullptr});
  }
  keys_.Update(world(), std::move(choices), eng::CursorSteps::Tab);
  const eng::Input& input = world().input();
  const eng::FocusNavigator& focus = eng::FocusNavigator::For(world());
  if (!box || focus.switchScan()) return;
  if (input.GetKeyDown("left")) turn();
  // As everywhere, the first press only shows where the keys act.
  if (input.GetKeyDown("space") && focus.ringShown()) rip();
}

// Turned and ripped pages have no collider, so the ray meets the top page still on the paper; a
// touch that hits nothing keeps the page selected before.
void ReadBeyond::PickPageAt(eng::Vec2 screen) {
  eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(world(), camera->ScreenPointToRay(screen), hit) && hit.object) selectedPage = hit.object;
}

// Moves each torn page a step towards the target and hides it on arrival. The index advances only
// past a page that stays, because erasing brings the next one to the same place.
void ReadBeyond::FlyRippedPages() {
  const eng::Object* goal = target.get();
  if (!goal) return;
  const eng::Vec3 to = goal->position();
  for (size_t i = 0; i < rippedPages.size();) {
    eng::Object* page = rippedPages[i].get();
    if (!page) {
      rippedPages.erase(rippedPages.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Height alone decides arrival, so the target has to lie above the pages. With a target at y =
    // 5, a page has arrived from 4.999 upwards.
    if (page->position().y >= to.y - kArrivedSlack) {
      rippedPages.erase(rippedPages.begin() + static_cast<std::ptrdiff_t>(i));
      page->SetActive(false);
      continue;
    }
    page->SetPosition(eng::SmoothDamp(page->position(), to, velocity, smoothTime, world().deltaTime()));
    ++i;
  }
}

// ---- operations -----------------------------------------------------------------------------------

// Which page the touch selected does not matter: the top page is turned.
void ReadBeyond::SwipeLeft() {
  if (!AcceptsInput() || gameOver || endOfpaper || !selectedPage) return;
  TurnPage();
  // Clearing the selection makes each swipe need a new touch on the paper.
  selectedPage.reset();
}

void ReadBeyond::SwipeUp() {
  if (!AcceptsInput() || gameOver || !selectedPage) return;
  RipPage(*selectedPage);
  selectedPage.reset();
}

void ReadBeyond::TurnPage() {
  if (pagesRight.empty()) return;
  if (eng::Animator* tutorial = tutorialAnim.get()) tutorial->SetTrigger(kTurn);
  const eng::Ref<eng::Object> turned = pagesRight.back();
  pagesRight.pop_back();
  pagesLeft.push_back(turned);
  Trigger(turned.get(), kTurn);
  PlayPaperSound();

  for (const eng::Ref<eng::Object>& page : pagesLeft) {
    if (!page) continue;
    RemoveCollider(world(), *page);
    if (IsFalse(*page)) FailBecause(kTurnedFalse, page.get());
  }
  // Each newly turned page lies on top of the left pile.
  if (eng::Object* page = turned.get()) page->localPosition = PagePlace(static_cast<int>(pagesLeft.size()));
  if (pagesRight.empty()) EndOfPaper();
}

void ReadBeyond::RipPage(eng::Object& page) {
  Trigger(&page, kRip);
  PlayPaperSound();
  rippedPages.emplace_back(&page);
  RemoveCollider(world(), page);
  if (IsFalse(page)) {
    Remove(pagesToEliminate, page);
    if (MiniGameHost* manager = gameManager.get()) manager->AddPoints(kPointsPerFalsePage);
    ShowTutorial(false);
    MarkRight();
  } else {
    FailBecause(kRippedSound, &page);
  }
  Remove(pagesRight, page);
  if (pagesRight.empty()) EndOfPaper();
}

void ReadBeyond::EndOfPaper() {
  endOfpaper = true;
  // The gameOver test keeps a round lost by this same move from being reported as won too.
  if (!gameOver && pagesToEliminate.empty()) Win();
}

bool ReadBeyond::IsFalse(const eng::Object& page) const { return Holds(pagesToEliminate, page); }

void ReadBeyond::MarkRight() {
  if (eng::Animator* animator = marks.get()) animator->SetTrigger(kMarkRight);
}

void ReadBeyond::PlayPaperSound() {
  eng::Object* holder = world().Find(names::kAudioPlayerPath);
  if (AudioPlayer* audio = holder ? holder->GetComponent<AudioPlayer>() : nullptr) {
    audio->PlayOnce(audio->paperSwipe);
  } else {
    eng::Log::Info("No /AudioPlayer: the page's sound is skipped");
  }
}

// ---- the result -----------------------------------------------------------------------------------

void ReadBeyond::Win() {
  gameOver = true;
  endOfpaper = true;
  ReportWin();
}

// A time-up or the shortcut: the answer names a false page still in the paper.
void ReadBeyond::Fail() { FailBecause("", pagesToEliminate.empty() ? nullptr : pagesToEliminate.front().get()); }

void ReadBeyond::FailBecause(const char* reason, eng::Object* page) {
  if (!reported() && page) lostOver_ = page;
  gameOver = true;
  endOfpaper = true;
  ReportFail(reason);
}

Teaching::Fields ReadBeyond::AnswerFields() const {
  for (const Front& front : fronts_) {
    if (front.page && front.page == lostOver_) return {{"headline", front.headline}, {"clue", front.clue}};
  }
  return {};
}

// Outlasting the clock wins only with the paper through and nothing false left in it.
void ReadBeyond::TimeUp() {
  // Sound pages still on the paper count against the player too: with every false page ripped but
  // two pages left unturned, running out of time loses.
  if (!pagesToEliminate.empty() || !pagesRight.empty()) {
    Fail();
  } else {
    Win();
  }
}
