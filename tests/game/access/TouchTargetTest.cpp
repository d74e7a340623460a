// On a phone a finger covers about 100 design pixels: every control a player can press on any
// screen is pressed from at least a 100x100 box, and that box keeps 20 pixels from its neighbour's,
// so a thumb aimed at one never lands on the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/access/Screens.h"
#include "game/support/FocusWalk.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace access_test {
namespace {

constexpr float kMinSide = 100;
constexpr float kMinGap = 20;

bool IsControl(const eng::Object& o) { return o.GetComponent<eng::Button>() || o.GetComponent<eng::Slider>(); }

bool IsTarget(const eng::Object& o) {
  const auto* image = o.GetComponent<eng::Image>();
  const auto* text = o.GetComponent<eng::Text>();
  return (image && image->enabled() && image->raycastTarget) || (text && text->enabled() && text->raycastTarget);
}

// The box a press lands on the control from: every shown touch target below it that no other
// control nearer to it claims.
eng::Rect HitArea(eng::Object& control) {
  eng::Rect area{};
  bool any = false;
  eng::WalkObjects(control, [&](eng::Object& o) {
    if (&o != &control && IsControl(o)) return false;
    const auto* box = o.GetComponent<eng::RectTransform>();
    if (!box || !IsTarget(o)) return true;
    const eng::Rect r = box->ScreenRect();
    if (!any) {
      area = r;
      any = true;
    } else {
      const float left = std::min(area.x, r.x), bottom = std::min(area.y, r.y);
      const float right = std::max(area.x + area.width, r.x + r.width), top = std::max(area.y + area.height, r.y + r.height);
      area = {left, bottom, right - left, top - bottom};
    }
    return true;
  });
  return area;
}

// The free space between two boxes (negative when they overlap).
float Gap(const eng::Rect& a, const eng::Rect& b) {
  const float across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
  const float up = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
  return std::max(across, up);
}

class TouchTargetTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchTargetTest, EveryControlIsBigEnoughAndWellApartFromTheNext) {
  std::unique_ptr<Screen> screen = OpenScreen(GetParam());
  ASSERT_NE(screen, nullptr);
  eng::World& world = screen->game().world();
  struct Control {
    std::string path;
    eng::Rect area;
  };
  std::vector<Control> controls;
  for (const std::string& path : test::PressableButtons(world)) controls.push_back({path, HitArea(*world.Find(path))});
  ASSERT_FALSE(controls.empty()) << "every screen has a control to leave it by";
  for (const Control& c : controls) {
    EXPECT_GE(c.area.width, kMinSide) << c.path;
    EXPECT_GE(c.area.height, kMinSide) << c.path;
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_GE(Gap(controls[i].area, controls[j].area), kMinGap) << controls[i].path << " and " << controls[j].path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TouchTargetTest, ::testing::ValuesIn(ScreenNames()), [](const auto& test) {
  std::string name = test.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
}  // namespace access_test
