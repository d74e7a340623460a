#pragma once
// The base of the eight mini-game controllers. Everything every mini-game needs is done here and
// cannot be forgotten by a derived class: Start, Update and LateUpdate are final.
//
//   Start       the start-up routine InitDelay: finds the run (its MiniGameHost) at /GlobalManager,
//               calls SetDifficulty and SetSkin, waits out a pause and the optional game info, has
//               the run start the play (registration, clock, input), then calls Init.
//   Update      pushes the mini-game's canvas (if it has one) behind the pause screen while paused,
//               then calls UpdateGame every frame.
//   LateUpdate  the shortcuts: a release of "up" wins, then a release of "down" fails.
//
// A derived controller overrides the virtual operations it needs, in the order the game describes
// them (difficulty, skin, set-up, per frame, operations, result), and reports with ReportWin or
// ReportFail. After its first report (the clock's time-up included) AcceptsInput is false, so the
// mini-game takes no more taps, swipes or keys under the results screen.
//
// What every controller does alike is written once below: its SetDifficulty hands its table of the
// four levels to ApplyLevel, its SetSkin dresses its character with DressInEquippedSkin, and it reads
// its taps with TapsThisFrame.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "run/InstructionCaption.h"
#include "run/MiniGameHost.h"
#include "run/MiniGamePlay.h"
#include "run/Teaching.h"
#include "services/AudioPlayer.h"

class GooglePlayServices;
class SkinManager;

namespace eng {
class Canvas;
class Image;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

class MiniGame : public eng::Component {
 public:
  // Scene data.
  std::string gameName = "Unnamed game";
  float timeLimit = 5;
  // Drawn behind the pause screen while the run is paused; optional.
  eng::Ref<eng::Canvas> canvas;
  // Where the run shows the instruction as the round starts.
  InstructionPlace instructionPlace;

  // Virtual operations, in slot order.
  virtual void Init();
  virtual void Fail();
  virtual void Win();
  virtual void TimeUp();
  virtual void SetSkin();
  virtual void SwipeUp();
  virtual void SwipeDown();
  virtual void SwipeLeft();
  virtual void SwipeRight();
  virtual void SetDifficulty();

  // The fields of the answers of this mini-game's teaching file ("year", "genuine", ...), as the
  // round stands when its loss is explained.
  virtual Teaching::Fields AnswerFields() const { return {}; }
  // True where holding out until the clock runs out is the win: "No clock" would leave such a
  // round nothing to end it, so it keeps the slowest clock instead.
  virtual bool WonByOutlasting() const { return false; }

  // Every frame after the start-up began, paused or not; test AcceptsInput before reacting to input.
  virtual void UpdateGame() {}

  // The run controller's clock calls this when the time limit runs out: it names the loss reason
  // and calls TimeUp.
  void ClockRanOut();

  // Raises the level on a win and appends this mini-game, with the clock's time, to the run record.
  void Log(bool win, float timeUsed, GameData& record);
  // Name, time limit, level and level key as they stand now (the run controller keeps a copy).
  MiniGamePlay Snapshot() const;

  // Playing: started, the run not paused, nothing reported yet.
  bool AcceptsInput() const;
  bool RunPaused() const;
  bool reported() const { return reported_; }
  // The words of this mini-game (content/minigames/<scene>.json), read as the scene starts.
  const Teaching& teaching() const { return teaching_; }
  // The key of the reason of the reported loss; empty before a loss.
  const std::string& lossReason() const { return lossReason_; }
  // What was right in a lost round, in this mini-game's words with the round's fields; empty when
  // the loss named no reason or the round cannot tell.
  std::string RightAnswer() const { return teaching_.Answer(lossReason_, AnswerFields()); }
  std::string ShownRightAnswer() const { return teaching_.ShownAnswer(lossReason_, AnswerFields()); }

  // Read by the run controller and the mini-games.
  bool allowUserInput = false;
  // The run this mini-game plays in, found as its start-up begins; empty once the run is gone.
  eng::Ref<MiniGameHost> gameManager;
  int difficultyLevel = 0;

  void Start() final;
  void Update() final;
  void LateUpdate() final;

 protected:
  // Report to the run controller; only the first report of a play reaches it. A loss names its
  // reason by a key of the teaching file (empty: none given; a time-up keeps its own).
  void ReportWin();
  void ReportFail(std::string_view reason = {});

  // co_await WhilePaused(): holds while the run is paused; costs no frame when it is not.
  eng::WaitWhile WhilePaused() const;

  // The services a round uses, found by path when needed. Each logs what is skipped and gives
  // nothing when its service is absent (a scene opened in a test, a build without sound); the skins
  // are put on by DressInEquippedSkin below.
  void PlaySound(AudioPlayer::AudioClip AudioPlayer::*clip, float delaySeconds = 0) const;
  GooglePlayServices* PlayServices(std::string_view skipped) const;

  eng::Routine InitDelay();
  // The stored level of the active scene ("<scene>_level").
  int ReadStoredLevel() const;
  std::string LevelKey() const;

  std::string gameInfo;
  float gameInfoDuration = 4;

  // ---- the recipe every controller follows: its level table, its character's skin, its taps ----
 public:
  // A part of a character that a skin dresses: a sprite in the world or a picture on a canvas.
  class SkinSlot {
   public:
    SkinSlot() = default;
    // Implicit, so an outfit lists a controller's fields as they are.
    SkinSlot(eng::Ref<eng::SpriteRenderer> sprite);
    SkinSlot(eng::Ref<eng::Image> picture);
    // Puts the sprite on where both the part and the sprite are there.
    void Wear(const std::shared_ptr<const eng::Sprite>& sprite) const;
    // The part's object; null without a part.
    eng::Object* object() const;

   private:
    eng::Ref<eng::SpriteRenderer> sprite_;
    eng::Ref<eng::Image> picture_;
  };
  // The parts of a character the equipped skin dresses. A part left empty, or one the skin's set does
  // not fill, keeps the sprite the scene gave it (skin 0's).
  struct Outfit {
    SkinSlot body;
    SkinSlot leftHand;
    SkinSlot rightHand;
    // The scene holds the hands at the skin's door-game height: a positive fix lowers them.
    bool doorsGameHandFix = false;
  };
  // Dresses the outfit from the equipped skin of the SkinManager on /WalletService. Without it, logs
  // "No skins loaded (/WalletService is missing): <skipped>" and leaves the outfit as it is.
  static void DressInEquippedSkin(eng::World& world, const Outfit& outfit, std::string_view skipped);

 protected:
  // A mini-game's levels are 0 (its first) to 3.
  static constexpr size_t kLevelCount = 4;
  // For SetDifficulty: reads the stored level into difficultyLevel and hands that level's row of the
  // controller's table to apply. A level outside the table logs "illegal difficulty level!" and
  // leaves what the scene set.
  template <class Row, class Apply>
  void ApplyLevel(const std::array<Row, kLevelCount>& table, Apply&& apply) {
    if (ReadLevelInTable()) apply(table[static_cast<size_t>(difficultyLevel)]);
  }

  // Whether a press of the primary pointer is a tap too. As on a phone a touch is also the primary
  // pointer, so a game that counts both sees one finger's tap twice, the touch's first.
  enum class PointerPress { Ignored, Counts };
  struct Tap {
    eng::Vec2 screen;        // design-canvas pixels
    bool byPointer = false;  // the primary pointer's press, not the touch
  };
  // At most two: the touch's, then the pointer's.
  struct TapList {
    std::array<Tap, 2> taps{};
    size_t count = 0;
    const Tap* begin() const { return taps.data(); }
    const Tap* end() const { return taps.data() + count; }
  };
  // This frame's taps while the round takes input (AcceptsInput): the first touch if it is in the
  // phase the game counts, then a press of the primary pointer where that counts too.
  TapList TapsThisFrame(eng::TouchPhase touchPhase, PointerPress pointer) const;

 private:
  // False, with the warning, for a stored level outside the table.
  bool ReadLevelInTable();
  // ---- end of the recipe ----

 private:
  bool reported_ = false;
  std::string lossReason_;
  Teaching teaching_;
};
