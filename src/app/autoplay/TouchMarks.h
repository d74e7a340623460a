#pragma once
// The autoplayer's fingertips on the screen, so a watcher sees where it taps and swipes: a ring
// where a finger goes down that follows it while it moves and fades once it lifts. The marks sit on
// a canvas of their own above everything and never catch a touch themselves.
#include <vector>

#include "platform/core/World.h"

namespace eng {
class Image;
}

namespace autoplay {

class TouchMarks : public eng::Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kFadeSeconds = 0.35f;
  static constexpr float kSize = 64;

  // Builds the kept-alive holder with its canvas and returns the marks.
  static TouchMarks& Build(eng::World& world);

  void Down(eng::Vec2 at);
  void Move(eng::Vec2 at);
  void Up(eng::Vec2 at);

  // Marks on the screen now, fading ones included.
  int shownCount() const;

  void Update() override;

 private:
  struct Mark {
    eng::Ref<eng::Object> object;
    float fading = -1;  // seconds since the finger lifted; negative while it is down
  };
  eng::Object& MakeMark(eng::Vec2 at);
  void Place(Mark& mark, eng::Vec2 at);

  std::vector<Mark> marks_;
};

}  // namespace autoplay
