#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/common/ScreenBox.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/EdgeCollider2D.h"
#include "platform/gfx/Physics2D.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "services/AudioPlayer.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

constexpr float kBadGuySpeed = 0.005f;
constexpr float kGoodGuySpeed = 0.0035f;
// Bad guys never arrive in the top fifth of the screen.
constexpr float kSpawnTopViewport = 0.8f;
constexpr float kSpreadOffset = 0.5f;
constexpr double kNoLimitPeriodSeconds = 8;
// Once lost, bad guys pour in until more than this many have come in all.
constexpr int kPourTotal = 70;
constexpr double kPourPeriodSeconds = 0.06;
constexpr double kLosingSeconds = 2;
// Making room: each frame an overlap closes by this share, and nobody moves faster than a stroll.
constexpr float kRoomStiffness = 0.2f;
constexpr float kMaxShuffle = 0.05f;
// Per person and frame (see MakeRoom): at most this many others it overlaps pushed apart, of at most
// kMostLooks compared.
constexpr int kMostPushes = 12;
constexpr int kMostLooks = 24;

}  // namespace

void PreventSpread::Awake() {
  Receive(names::kSpread, std::function<void(eng::Ref<eng::Object>)>([this](eng::Ref<eng::Object> mother) {
            auto* person = mother ? mother->GetComponent<PreventSpreadPerson>() : nullptr;
            if (person) Spread(*person);
          }));
}

// ---- difficulty -----------------------------------------------------------------------------------

namespace {

// The level sets the spawns and the hints (on the first level only); the scene's time limit holds
// at every level.
struct Level {
  int enemySpawnAmount;
  float enemySpawnRate;
  int instantSpawns;
  bool hints;
};
constexpr std::array<Level, 4> kLevels{
    {{1, 2.0f, 3, true}, {2, 1.5f, 4, false}, {3, 1.5f, 6, false}, {3, 1.0f, 7, false}}};

}  // namespace

void PreventSpread::SetDifficulty() {
  ApplyLevel(kLevels, [this](const Level& level) {
    enemySpawnAmount = level.enemySpawnAmount;
    enemySpawnRate = level.enemySpawnRate;
    instantSpawns = level.instantSpawns;
    tutorialBadGuys = level.hints;
    tutorialGoodGuys = level.hints;
  });
}

// ---- set-up ---------------------------------------------------------------------------------------

void PreventSpread::Init() {
  camera_ = eng::Camera::main(world());
  if (!camera_) eng::Log::Error("Prevent the spread has no main camera; people stand about the origin");
  if (!personPrefab || enemySprites.empty() || personSprites.empty()) {
    eng::Log::Error("Prevent the spread has no person template or looks; nobody comes");
  }
  // Must come before the first spawn: InsideWalls clamps to the corners measured here, and with
  // unset corners the opening crowd would not be spread over the view.
  GenerateCollidersAcrossScreen();
  for (int i = 0; i < instantSpawns - 1; ++i) SpawnEnemyNoLimit();
  // This timer dries up once enemySpawnTotal is passed. The slower one below ignores that total
  // and goes on adding one bad guy per period, though its arrivals count towards the total too.
  InvokeRepeating([this] { SpawnEnemy(); }, enemySpawnRate, enemySpawnRate);
  InvokeRepeating([this] { SpawnEnemyNoLimit(); }, kNoLimitPeriodSeconds, kNoLimitPeriodSeconds);
  SpawnEnemy();
}

void PreventSpread::GenerateCollidersAcrossScreen() {
  if (const eng::Camera* camera = camera_.get()) {
    bottomLeft_ = camera->ViewportToWorldPoint({0, 0, 0}).xy();
    topRight_ = camera->ViewportToWorldPoint({1, 1, 0}).xy();
  }
  const float l = bottomLeft_.x, b = bottomLeft_.y, r = topRight_.x, t = topRight_.y;
  struct Edge {
    const char* name;
    eng::Vec2 from, to;
  };
  for (const Edge& edge : {Edge{"upperEdge", {l, t}, {r, t}}, Edge{"lowerEdge", {l, b}, {r, b}},
                           Edge{"leftEdge", {l, b}, {l, t}}, Edge{"rightEdge", {r, t}, {r, b}}}) {
    world().CreateObject(edge.name).AddComponent<eng::EdgeCollider2D>().points = {edge.from, edge.to};
  }
}

// ---- per frame ------------------------------------------------------------------------------------

void PreventSpread::UpdateGame() {
  if (!gameManager || RunPaused() || !allowUserInput) return;
  if (allowInput) {
    // A touch is also the pointer: the same tap arrives twice, and drains twice.
    for (const Tap& tap : TapsThisFrame(eng::TouchPhase::Began, PointerPress::Counts)) HandleTap(tap.screen);
    if (AcceptsInput()) PlayByKeys();
  }
  MakeRoom();
  CrowdPass();
  CheckAmount();
}

void PreventSpread::HandleTap(eng::Vec2 screenPoint) {
  const eng::Camera* camera = camera_.get();
  if (!camera) return;
  const eng::Vec3 point = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  // The query yields a single collider, so where people overlap one tap drains just one of them.
  if (eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world(), point.xy())) {
    world().SendMessage(&hit->object(), names::kClick);
  }
}

void PreventSpread::PlayByKeys() {
  std::vector<eng::Choice> choices;
  for (const auto& ref : persons) {
    PreventSpreadPerson* person = ref.get();
    if (!person || person->object().destroyRequested()) continue;
    const std::optional<eng::Rect> box = ScreenBoxOf(person->object());
    if (!box) continue;
    const eng::Vec2 centre = box->center();
    if (centre.x < 0 || centre.x > eng::kDesignWidth || centre.y < 0 || centre.y > eng::kDesignHeight) continue;
    choices.push_back({person, *box, [this, who = eng::Ref<PreventSpreadPerson>(person)] {
                         if (PreventSpreadPerson* p = who.get()) world().SendMessage(&p->object(), names::kClick);
                       }});
  }
  keys_.Update(world(), std::move(choices));
}

// People added by a spread during the walk are reached by the same walk.
void PreventSpread::CrowdPass() {
  // Walked by index because Spread may append and reallocate the list, which would invalidate an
  // iterator. The person pointer survives that, as it points at the component and not at the
  // list's element.
  for (size_t i = 0; i < persons.size();) {
    PreventSpreadPerson* person = persons[i].get();
    if (!person) {  // destroyed by someone else
      persons.erase(persons.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The step comes before the test, so a ring tapped down to 0 stands at 0.005 for a bad guy, is
    // below 0.05 and leaves this frame. An untouched newcomer only rises from 0.05 and cannot be
    // removed.
    person->progress += person->speed;
    if (person->progress >= 1) {
      // The ring restarts even when Spread declines to add anyone, as it may once the result is
      // out.
      person->progress = PreventSpreadPerson::kStartProgress;
      person->Spread();
    } else if (person->progress < PreventSpreadPerson::kStartProgress) {
      // Remove erases this slot and the next person moves into it, so i must stay where it is.
      Remove(i);
      continue;
    }
    person->ShowProgress();
    ++i;
  }
}

// People are sorted into a grid of cells as wide as the widest pair of them, so each is compared
// with its neighbours only; a cell's people lie side by side in one list, so a look is a few loads.
// A person is pushed by no more than kMostPushes of those it overlaps in a frame, of kMostLooks
// compared: play never reaches either (not in a losing pour, nor in the crowd under a left-over
// result), but on a square packed far past that everyone overlaps everyone near, and parting them
// all would grow with the square of the crowd, while a few pushes a frame still part them.
void PreventSpread::MakeRoom() {
  const float cellSize = std::max(0.1f, 2 * personRadius);
  const int columns = std::max(1, static_cast<int>(std::ceil((topRight_.x - bottomLeft_.x) / cellSize)));
  const int rows = std::max(1, static_cast<int>(std::ceil((topRight_.y - bottomLeft_.y) / cellSize)));
  auto cellOf = [&](eng::Vec2 at) {
    const int column = std::clamp(static_cast<int>((at.x - bottomLeft_.x) / cellSize), 0, columns - 1);
    const int row = std::clamp(static_cast<int>((at.y - bottomLeft_.y) / cellSize), 0, rows - 1);
    return row * columns + column;
  };

  bodies_.clear();
  for (const auto& ref : persons) {
    if (PreventSpreadPerson* person = ref.get()) {
      const eng::Vec2 at = person->object().localPosition.xy();
      bodies_.push_back({person, at, personRadius * person->object().localScale.x, cellOf(at)});
    }
  }
  // Each cell's people, the last sorted in first (the order pushes add up in, kept as it was).
  const size_t cells = static_cast<size_t>(columns * rows);
  cellStart_.assign(cells + 1, 0);
  for (const Body& body : bodies_) ++cellStart_[static_cast<size_t>(body.cell) + 1];
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  placed_.resize(bodies_.size());
  slotOf_.resize(bodies_.size());
  std::vector<int>& fill = cellFill_;
  fill.assign(cellStart_.begin() + 1, cellStart_.end());
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const int slot = --fill[static_cast<size_t>(bodies_[i].cell)];
    placed_[static_cast<size_t>(slot)] = {bodies_[i].at.x, bodies_[i].at.y, bodies_[i].radius, 0, 0, static_cast<int>(i)};
    slotOf_[i] = slot;
  }

  // True when the two overlapped and were pushed apart.
  auto separate = [](Placed& a, Placed& b, bool sideways) {
    eng::Vec2 apart{b.x - a.x, b.y - a.y};
    const float reach = a.radius + b.radius;
    const float distance2 = apart.x * apart.x + apart.y * apart.y;
    if (distance2 >= reach * reach) return false;
    const float distance = std::sqrt(distance2);
    float overlap = reach - distance;
    if (distance < 1e-4f) {  // on the very same spot: part them sideways
      apart = {sideways ? 1.0f : -1.0f, 0};
      overlap = reach;
    } else {
      apart = apart * (1 / distance);
    }
    const eng::Vec2 push = apart * (overlap * kRoomStiffness * 0.5f);
    a.pushX -= push.x;
    a.pushY -= push.y;
    b.pushX += push.x;
    b.pushY += push.y;
    return true;
  };
  // Each pair once: the rest of one's own cell, then the four cells ahead of it.
  constexpr int kAhead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const int own = slotOf_[i];
    Placed& a = placed_[static_cast<size_t>(own)];
    int looks = 0, pushes = 0;
    // False once the person has met its most.
    auto meetAll = [&](int from, int to) {
      for (int k = from; k < to; ++k) {
        Placed& b = placed_[static_cast<size_t>(k)];
        ++looks;
        if (separate(a, b, (i + static_cast<size_t>(b.body)) % 2 == 1)) ++pushes;
        if (looks >= kMostLooks || pushes >= kMostPushes) {
          ++roomCutShort;
          return false;
        }
      }
      return true;
    };
    const int cell = bodies_[i].cell;
    bool more = meetAll(own + 1, cellStart_[static_cast<size_t>(cell) + 1]);
    const int column = cell % columns, row = cell / columns;
    for (const auto& [dc, dr] : kAhead) {
      const int c = column + dc, r = row + dr;
      if (!more || c < 0 || c >= columns || r >= rows) continue;
      const size_t next = static_cast<size_t>(r * columns + c);
      more = meetAll(cellStart_[next], cellStart_[next + 1]);
    }
  }

  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Placed& placed = placed_[static_cast<size_t>(slotOf_[i])];
    const eng::Vec2 push{placed.pushX, placed.pushY};
    const float length = push.Length();
    if (length <= 0) continue;
    const eng::Vec2 step = length > kMaxShuffle ? push * (kMaxShuffle / length) : push;
    eng::Object& o = bodies_[i].person->object();
    o.localPosition = InsideWalls({o.localPosition.x + step.x, o.localPosition.y + step.y, o.localPosition.z});
  }
}

void PreventSpread::CheckAmount() {
  if (!allowInput) return;
  // One bad guy cleared is not the end: the next arrives with the timers.
  if (persons.empty() && spawnedRoots > 1) {
    Win();
    return;
  }
  goodGuysFound = static_cast<int>(std::count_if(persons.begin(), persons.end(), [](const auto& person) {
    return person && !person->isBadGuy;
  }));
  const bool tooManyHeard = goodGuysFound > kMaxGoodGuys;
  if (!tooManyHeard && static_cast<int>(persons.size()) <= kMaxPersons) return;

  pendingReason_ = tooManyHeard ? kTooManyHeard : kCrowdTooBig;
  lossCounts_ = {{"heard", std::to_string(goodGuysFound)},
                 {"crowd", std::to_string(persons.size())},
                 {"limit", std::to_string(tooManyHeard ? kMaxGoodGuys : kMaxPersons)}};
  allowInput = false;
  if (MiniGameHost* manager = gameManager.get()) manager->StopTimeTick();
  CancelInvoke();
  enemySpawnTotal = kPourTotal;
  // Taps do nothing now: no more "Tap!", and the banner stays clear of the hints.
  tutorialBadGuys = false;
  tutorialGoodGuys = false;
  RefreshHints();
  InvokeRepeating([this] { SpawnEnemy(); }, 0, kPourPeriodSeconds);
  if (eng::Animator* banner = overrunBanner.get()) banner->SetTrigger(kOverrun);
  StartRoutine(Losing());
}

eng::Routine PreventSpread::Losing() {
  co_await eng::WaitSeconds(kLosingSeconds);
  Fail();
}

// ---- spawns -----------------------------------------------------------------------------------------

void PreventSpread::SpawnEnemy() {
  if (RunPaused() || enemySpawnAmount < 1) return;
  for (int i = 0; i < enemySpawnAmount; ++i) {
    // Tested before each arrival, not once per wave, so a wave can be cut short. With a total of
    // 16 the 17th bad guy still comes and the 18th does not.
    if (spawnedRoots > enemySpawnTotal) return;
    CreateBadGuy();
  }
}

void PreventSpread::SpawnEnemyNoLimit() {
  if (RunPaused()) return;
  CreateBadGuy();
}

void PreventSpread::CreateBadGuy() {
  eng::Random& random = world().random();
  const float x = random.Range(0.0f, 1.0f);
  const float y = random.Range(0.0f, kSpawnTopViewport);
  eng::Vec3 at;
  if (const eng::Camera* camera = camera_.get()) at = camera->ViewportToWorldPoint({x, y, 0});
  PreventSpreadPerson* person = CreatePerson({at.x, at.y, 0}, enemySprites);
  // A failed creation leaves spawnedRoots alone, so a scene without a template never looks like a
  // cleared screen to CheckAmount.
  if (!person) return;
  person->object().SetName(kBadGuyName);
  // PreventSpreadPerson::Start hands this flag to the animator once, so it has to be set before
  // Start runs.
  person->isBadGuy = true;
  person->ShowTutorial(tutorialBadGuys);
  person->speed = kBadGuySpeed;
  persons.emplace_back(person);
  ++spawnedRoots;
}

void PreventSpread::Spread(PreventSpreadPerson& mother) {
  // Tested once per spread, so a bad guy's pair can take a crowd of 119 to 121.
  if (reported() && static_cast<int>(persons.size()) >= kCrowdLimitAfterResult) return;
  const int count = mother.isBadGuy ? 2 : 1;
  eng::Random& random = world().random();
  for (int i = 0; i < count; ++i) {
    float offset[3];
    for (float& axis : offset) {
      const float sign = random.Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;
      // Each axis lands within 0.5 of the mother, at most about 0.71 away across the screen. That
      // is inside the 0.95 + 0.665 = 1.615 a bad guy and a good guy need, so newcomers start out
      // overlapping and MakeRoom eases them apart.
      axis = sign * random.Range(0.0f, 1.0f) * kSpreadOffset;
    }
    const eng::Vec3 at = mother.object().position() + eng::Vec3{offset[0], offset[1], offset[2]};
    PreventSpreadPerson* person = CreatePerson(at, personSprites);
    if (!person) return;
    person->object().localScale = {kGoodGuyScale, kGoodGuyScale, kGoodGuyScale};
    person->object().SetName(kGoodGuyName);
    person->linkedParent = &mother;
    person->isBadGuy = false;
    person->ShowTutorial(tutorialGoodGuys);
    person->speed = kGoodGuySpeed;
    persons.emplace_back(person);
  }
}

// Returns null when the template, its component or the looks are missing; callers must check. The
// new person is not yet in persons, so the caller sets its kind and speed and then adds it.
PreventSpreadPerson* PreventSpread::CreatePerson(eng::Vec3 at, const std::vector<eng::SpriteRef>& looks) {
  if (!personPrefab || looks.empty()) return nullptr;
  eng::Object& made = world().Instantiate(personPrefab, InsideWalls(at));
  auto* person = made.GetComponent<PreventSpreadPerson>();
  if (!person) {
    eng::Log::Error("The person template has no PreventSpreadPerson; removed");
    world().Destroy(&made);
    return nullptr;
  }
  if (auto* look = made.GetComponent<eng::SpriteRenderer>()) {
    look->sprite = looks[static_cast<size_t>(world().random().Range(0, static_cast<int>(looks.size())))];
  }
  return person;
}

// The walls keep everyone where a finger can reach the whole ring.
eng::Vec3 PreventSpread::InsideWalls(eng::Vec3 at) const {
  if (!camera_) return at;
  const float left = bottomLeft_.x + edgeMargin, right = topRight_.x - edgeMargin;
  const float bottom = bottomLeft_.y + edgeMargin, top = topRight_.y - topBand;
  // A view smaller than the margins would put the upper bound below the lower one, which
  // std::clamp does not allow; the max folds the range to one point. For a view from 0 to 1.5,
  // left is 0.85 and right 0.65, so everyone gets x = 0.85.
  return {std::clamp(at.x, left, std::max(left, right)), std::clamp(at.y, bottom, std::max(bottom, top)), at.z};
}

// ---- removal ----------------------------------------------------------------------------------------

void PreventSpread::Remove(size_t index) {
  PreventSpreadPerson* person = persons[index].get();
  persons.erase(persons.begin() + static_cast<std::ptrdiff_t>(index));
  if (MiniGameHost* manager = gameManager.get()) manager->AddPoints(kPointsPerRemoval);
  if (person->isBadGuy) {
    tutorialBadGuys = false;
  } else {
    tutorialGoodGuys = false;
  }
  RefreshHints();
  if (person->isBadGuy) ++badGuysKilled;
  if (auto* audio = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath)) {
    audio->PlayOnce(audio->badGuyDie);
  } else {
    eng::Log::Info("No /AudioPlayer: the removal is not heard");
  }
  world().Destroy(&person->object());
}

void PreventSpread::RefreshHints() {
  for (const auto& ref : persons) {
    if (PreventSpreadPerson* person = ref.get()) {
      person->ShowTutorial(person->isBadGuy ? tutorialBadGuys : tutorialGoodGuys);
    }
  }
}

// ---- result -----------------------------------------------------------------------------------------

void PreventSpread::Win() {
  StopPlay();
  ReportWin();
}

void PreventSpread::Fail() {
  StopPlay();
  ReportFail(pendingReason_);
}

// Outlasting the clock is the goal, crowded screen or not.
void PreventSpread::TimeUp() { Win(); }

Teaching::Fields PreventSpread::AnswerFields() const { return lossCounts_; }

// The crowd goes on filling and spreading under the results; only the spawns and taps end.
void PreventSpread::StopPlay() {
  CancelInvoke();
  allowInput = false;
  ReportAvenger();
}

// Once per play: a win by the clock during the losing pour is followed by the pour's failure, and a
// shortcut key can report again; the bad guys removed count once.
void PreventSpread::ReportAvenger() {
  if (avengerReported_) return;
  // Set before the service is looked up, so a play without the service also counts as reported and
  // logs once.
  avengerReported_ = true;
  auto* services = world().FindComponent<GooglePlayServices>(names::kGooglePlayServicesPath);
  if (!services) {
    eng::Log::Info("No /GooglePlayServices: the avenger steps are not reported");
    return;
  }
  services->IncrementAchiement(std::string(GPGSIds::achievement_the_avenger), badGuysKilled);
}
