#pragma once
// Read beyond the headline: a newspaper of nine pages lies on the table, the cover on top. The player
// touches the paper and swipes: left turns the top page onto the left pile, up rips the touched page
// out and sends it flying away. Every false page must be ripped out; ripping a sound page (the cover
// included) or turning a false page over loses at once. The last page leaving the paper with every
// false page ripped wins; running out of time before that loses. Each false page ripped adds 10
// points to the run's score on the spot.
//
// What the scene provides: the pictures with their words (PagePicture), the page template (a root
// with a NewspaperPage naming its pictures, their words, its collider and its animator with the
// triggers "turn" and "rip"), the table the pages lie on, the target the ripped pages fly to, the
// gesture tutorial's animator ("turn") and, optionally, the animator of the tick that pops up with
// the points of a false page ripped ("right"; a wrong move ends the round at once, and the results
// screen names it). Swipes come from the swipe detector on the same object; a page is selected by
// the touch that begins on it.
#include <vector>

#include "minigames/read_beyond/PagePicture.h"
#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

namespace eng {
class Animator;
}

class ReadBeyond : public MiniGame {
 public:
  // Animation parameters.
  static constexpr const char* kTurn = "turn";
  static constexpr const char* kRip = "rip";
  static constexpr const char* kMarkRight = "right";

  // Loss reasons, keys of the teaching file.
  static constexpr const char* kRippedSound = "rippedSound";
  static constexpr const char* kTurnedFalse = "turnedFalse";

  static constexpr int kPointsPerFalsePage = 10;

  // Scene data.
  std::vector<PagePicture> pageSprites;     // ordinary fronts; at least one
  std::vector<PagePicture> fakeSprites;     // fronts with a false story; at least two
  std::vector<PagePicture> neutralSprites;  // neutral fronts and every back; at least two
  PagePicture coverSprite;
  eng::Template pagePrefab;
  eng::Ref<eng::Object> table;
  eng::Ref<eng::Animator> tutorialAnim;
  eng::Ref<eng::Object> target;
  eng::Ref<eng::Animator> marks;

  // Play state.
  bool gameOver = false;
  bool endOfpaper = false;
  int pageCount = 9;
  int lastPageIndex = 0;
  eng::Ref<eng::Object> selectedPage;
  std::vector<eng::Ref<eng::Object>> pagesRight;  // still on the paper, bottom first; the last is on top
  std::vector<eng::Ref<eng::Object>> pagesLeft;   // turned, in the order turned
  std::vector<eng::Ref<eng::Object>> pagesToEliminate;
  std::vector<eng::Ref<eng::Object>> rippedPages;  // still flying towards target
  float smoothTime = 0.3f;
  eng::Vec3 velocity;  // one for every page in flight
  // A page has reached the target's height this close below it: the smoothing only nears the target,
  // and a position carried through the table's transform can land a hair short of it.
  static constexpr float kArrivedSlack = 1e-3f;

  void SetDifficulty() override;
  void Init() override;
  void UpdateGame() override;
  void SwipeLeft() override;
  void SwipeUp() override;
  void Win() override;
  void Fail() override;
  void TimeUp() override;
  // The page the round was lost over (the one turned or ripped, or a false one left at time-up):
  // its "headline" and, for a false page, its "clue".
  Teaching::Fields AnswerFields() const override;

  void TurnPage();

  // A page is false while it waits to be ripped out.
  bool IsFalse(const eng::Object& page) const;
  // Where every page is created, and where each turned page lands on the left pile (local to table).
  static eng::Vec3 PagePlace(int index);
  static constexpr float kPageScale = 0.6725122f;

 private:
  // Keys: left turns the top page, Space rips it out; the switch scans those two moves.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  void ShowTutorial(bool show);
  const PagePicture& RandomSprite(eng::Object& page, bool back);
  const PagePicture& BackUnlike(const PagePicture& drawn, const std::string& besideHeadline) const;
  void RipPage(eng::Object& page);
  void EndOfPaper();
  void FailBecause(const char* reason, eng::Object* page);

  void PickPageAt(eng::Vec2 screen);
  void FlyRippedPages();
  // A uniform index into a list of size pictures, never lastPageIndex unless the list has one picture.
  int DrawIndexAvoidingLast(size_t size);
  void MarkRight();
  // The rustle of a page turned or torn.
  void PlayPaperSound();

  // What each page's front says, for the answer of a loss.
  struct Front {
    eng::Ref<eng::Object> page;
    std::string headline;
    std::string clue;
  };
  std::vector<Front> fronts_;
  eng::Ref<eng::Object> lostOver_;
};
