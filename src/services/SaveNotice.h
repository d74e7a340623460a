#pragma once
// Tells the player, on screen and over every scene, what happened to their saved progress: that it
// cannot be saved right now (a read-only file, a full disk, another program holding the store), that
// the game service's scores and achievements cannot be saved right now (its own file), or
// that the store was found damaged and the game started afresh, with where the old file was kept.
//
// It lives on a kept-alive root of its own with a canvas above all others, asks the store every
// frame and tells each trouble once: again only after saving has worked in between. A notice leaves
// after kShownSeconds or when tapped; the store keeps the changes in memory meanwhile.
#include <deque>
#include <string>

#include "platform/core/World.h"

namespace eng {
class Text;
}

class SaveNotice : public eng::Component {
 public:
  static constexpr double kShownSeconds = 8;
  static constexpr int kCanvasOrder = 1000;
  static constexpr const char* kCannotSave = "Your progress cannot be saved: ";
  static constexpr const char* kServiceCannotSave = "Your scores and achievements cannot be saved yet: ";

  eng::Ref<eng::Text> label;
  eng::Ref<eng::Object> card;

  // The root "SaveNotice", kept alive, with its card hidden until there is something to tell.
  static SaveNotice& Build(eng::World& world);

  void Start() override;
  void Update() override;
  // Shows text now, or after the notice on screen leaves.
  void Tell(const std::string& text);
  void Dismiss();
  bool shown() const;

 private:
  void ShowNext();
  // Tells problem once (after opening), and again only after it has gone in between.
  void TellOnce(const std::string& problem, const char* opening, bool& told);

  std::deque<std::string> waiting_;
  double shownAt_ = 0;
  bool toldProblem_ = false;
  bool toldServiceProblem_ = false;
};
