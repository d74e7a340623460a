#pragma once
// Prevent the spread: a rumour travels through a crowd on a town square. Bad guys (the sources)
// arrive on timers; everyone's ring fills by itself, and a full ring passes the story on, a bad guy's
// to two new people and a good guy's to one, each placed next to the one it heard it from and linked
// to it by a line. Taps drain rings; a drained person leaves the screen for 10 points. Holding out
// until the clock runs out wins, and so does clearing the screen once two bad guys have come; more
// than 30 people or more than 10 good guys on the screen loses, after 2 s of bad guys pouring in.
// The clock stops when the loss is seen, so it cannot turn the pour into a win.
//
// What the scene provides: the person template (see PreventSpreadPerson.h), at least one look for
// each kind, and the main camera, whose view the walls and the spawns follow.
//
// Every frame, in this order: taps (a touch that began and a pointer press each send "Click" to the
// person under them, so the tap that is both counts twice), people shuffling apart where they stand
// on each other (the walls hold them in), the crowd pass over persons, then the end conditions.
// Nothing of it runs while the run is paused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Sprite.h"
#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

class PreventSpreadPerson;

namespace eng {
class Animator;
class Camera;
}  // namespace eng

class PreventSpread : public MiniGame {
 public:
  // Loss reasons, keys of the teaching file.
  static constexpr const char* kTooManyHeard = "tooManyHeard";
  static constexpr const char* kCrowdTooBig = "crowdTooBig";

  // The screen holds at most this many before the round is lost.
  static constexpr int kMaxPersons = 30;
  static constexpr int kMaxGoodGuys = 10;
  static constexpr int kPointsPerRemoval = 10;
  static constexpr float kGoodGuyScale = 0.7f;
  // Under the results the crowd goes on spreading; past this many it only fills its rings, so a
  // practice result left on the screen does not grow the crowd without end.
  static constexpr int kCrowdLimitAfterResult = 120;
  // Object names, so a script or a test can point at the oldest of each kind.
  static constexpr const char* kBadGuyName = "BadGuy";
  static constexpr const char* kGoodGuyName = "GoodGuy";

  std::vector<eng::Ref<PreventSpreadPerson>> persons;
  int spawnedRoots = 0;
  int enemySpawnAmount = 1;
  float enemySpawnRate = 1.5f;
  int enemySpawnTotal = 16;
  eng::Template personPrefab;
  std::vector<eng::SpriteRef> enemySprites;
  std::vector<eng::SpriteRef> personSprites;
  bool allowInput = true;
  int instantSpawns = 1;
  bool tutorialBadGuys = false;
  bool tutorialGoodGuys = false;
  int goodGuysFound = 0;
  int badGuysKilled = 0;

  // Scene data: played ("overrun") when the loss is seen, while bad guys pour in.
  static constexpr const char* kOverrun = "overrun";
  eng::Ref<eng::Animator> overrunBanner;

  // Scene data: how far inside the screen's edges a person's centre stays (world units), so every
  // ring can be seen whole and tapped, and nobody stands under the run's clock; and how much room a
  // person at scale 1 takes among the others.
  float edgeMargin = 0.85f;
  float topBand = 2.3f;
  float personRadius = 0.95f;

  void SetDifficulty() override;
  void Init() override;
  // As the loss was seen: "heard" (who heard it), "crowd" (everybody) and their limit ("limit").
  Teaching::Fields AnswerFields() const override;
  void UpdateGame() override;
  void Win() override;
  void Fail() override;
  void TimeUp() override;
  bool WonByOutlasting() const override { return true; }

  void SpawnEnemy();
  void SpawnEnemyNoLimit();
  void Spread(PreventSpreadPerson& mother);
  // The walk over persons of one frame; public so the benchmark can time it on its own.
  void CrowdPass();
  // People standing on each other shuffle apart a little each frame, inside the walls.
  void MakeRoom();
  // How many times MakeRoom stopped at its most pushes or looks for a person, since the round began.
  int64_t roomCutShort = 0;

  void Awake() override;

 private:
  // Keys: left and right step a cursor through the people, Space or Enter taps the one under it; the
  // switch scans them.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  void GenerateCollidersAcrossScreen();
  void CheckAmount();
  eng::Routine Losing();

  void HandleTap(eng::Vec2 screenPoint);
  void CreateBadGuy();
  PreventSpreadPerson* CreatePerson(eng::Vec3 at, const std::vector<eng::SpriteRef>& looks);
  eng::Vec3 InsideWalls(eng::Vec3 at) const;
  void Remove(size_t index);
  void RefreshHints();
  void StopPlay();
  void ReportAvenger();

  // MakeRoom's scratch lists, kept between frames so a frame allocates nothing.
  struct Body {
    PreventSpreadPerson* person;
    eng::Vec2 at;
    float radius;
    int cell;
  };
  // A person as its cell's list holds it, with the push it gathers.
  struct Placed {
    float x, y, radius;
    float pushX, pushY;
    int body;
  };
  std::vector<Body> bodies_;
  std::vector<Placed> placed_;
  std::vector<int> cellStart_, cellFill_, slotOf_;

  eng::Ref<eng::Camera> camera_;
  // The visible area, from the walls.
  eng::Vec2 bottomLeft_, topRight_;
  std::string pendingReason_;
  Teaching::Fields lossCounts_;  // named when the loss is detected, reported by Fail
  bool avengerReported_ = false;
};
