// At the largest text size every label on every screen, laid out as the renderer lays it out with
// the game's own font, still fits its box whole: grown where there is room, shrunk back towards its
// design size where there is not, never cut with "..." or spilling past the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/access/Screens.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/LabelSizing.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSettings.h"

namespace access_test {
namespace {

constexpr int kLargest = 150;

class TextSizeFitTest : public ::testing::TestWithParam<std::string> {
 protected:
  eng::FontLibrary fonts;
  eng::LabelPainter painter{fonts};
};

TEST_P(TextSizeFitTest, EveryLabelFitsItsBoxWholeAtTheLargestTextSize) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to lay out with";
  std::unique_ptr<Screen> screen =
      OpenScreen(GetParam(), [](eng::PrefStore& prefs) { player_settings::SetTextSize(prefs, kLargest); });
  ASSERT_NE(screen, nullptr);
  eng::World& world = screen->game().world();
  const float textScale = static_cast<float>(player_settings::TextSize(world.prefs())) / 100.0f;
  ASSERT_EQ(textScale, 1.5f);
  int measured = 0, grown = 0;
  ForEachShownLabel(world, textScale, [&](eng::Object& o, const eng::Text& text, const eng::LabelStyle& style,
                                           const std::vector<eng::LabelRun>& runs) {
    const auto fit = painter.Measure(runs, style);
    if (!fit) return;  // nothing drawn: markup only
    ++measured;
    if (fit->pixelSize > text.fontSize) ++grown;
    EXPECT_TRUE(fit->fits) << o.Path() << " \"" << text.PlainText() << "\" needs " << fit->width << "x" << fit->height
                           << " at " << fit->pixelSize << " px in " << style.maxWidth << "x" << style.maxHeight;
    EXPECT_GE(fit->pixelSize, std::min(text.fontSize, text.minFontSize > 0 ? text.minFontSize : text.fontSize))
        << o.Path() << " is drawn smaller than at its design size";
  });
  EXPECT_GT(measured, 0) << "no label on the screen";
  EXPECT_GT(grown, 0) << "no label grew with the text size";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TextSizeFitTest, ::testing::ValuesIn(ScreenNames()), [](const auto& test) {
  std::string name = test.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
}  // namespace access_test
