// Every label on every screen reads against what is behind it: the screen is drawn with its labels
// and again without them, the pixels a label's glyphs changed are its glyph pixels, and under them
// the picture without the label is its background. Each of its colours must reach WCAG's 4.5:1
// contrast against that background, or 3:1 for large text, over at least 95 % of those pixels (the
// rest are the soft edges of outlines and shades that a glyph happens to cross). A label that no
// pixel shows in its own colour lies under something drawn later, such as a pop-up's shade over
// the screen behind it, and is not judged there.
//
// Large text is WCAG's: at least 24 CSS px, or 18.7 CSS px bold. The game's yardstick for a phone
// is the 844-CSS-pixel-wide page in landscape (the touch-target test's too), where 1920 design
// pixels are 844 CSS px: 55 design px, or 43 bold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/access/Frame.h"
#include "game/access/Screens.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/LabelSizing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace access_test {
namespace {

constexpr double kBodyRatio = 4.5, kLargeRatio = 3.0;
constexpr int kLargeSize = 55, kLargeBoldSize = 43;  // design pixels
constexpr double kLeastShareMeeting = 0.95;
constexpr int kGlyphChange = 40;  // per channel, of 255: a glyph's pixel, not a rounding step
constexpr int kWidth = 1920, kHeight = 1080;

struct Label {
  eng::Text* text;
  eng::Rect box;    // design pixels
  double alpha;     // the canvas groups' over the label's own
  int pixelSize;    // as drawn
};

std::vector<Label> ShownLabels(eng::World& world, eng::LabelPainter& painter) {
  std::vector<Label> labels;
  for (eng::Canvas* canvas : eng::Canvas::Sorted(world)) {
    eng::WalkObjects(canvas->object(), [&](eng::Object& o) {
      const double group = eng::CanvasGroup::GroupAlpha(o);
      if (group <= 0) return false;
      auto* text = o.GetComponent<eng::Text>();
      const auto* box = o.GetComponent<eng::RectTransform>();
      if (!text || !box || !text->enabled() || text->text.empty() || text->color.a <= 0) return true;
      const eng::LabelStyle style = eng::LabelStyleFor(*text, box->ScreenRect(), box->ScreenScale(), 1, 1);
      std::vector<eng::LabelRun> runs;
      for (const eng::TextRun& run : text->runs()) runs.push_back({run.text, run.color, run.bold});
      const auto fit = painter.Measure(runs, style);
      if (fit) labels.push_back({text, box->ScreenRect(), group, fit->pixelSize});
      return true;
    });
  }
  return labels;
}

bool Changed(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >= kGlyphChange) return true;
  }
  return false;
}

// The label's glyph pixels: those its drawing changed, inside its box.
std::vector<std::pair<int, int>> GlyphPixels(const Label& label, const Frame& with, const Frame& without) {
  const int left = std::max(0, static_cast<int>(label.box.x));
  const int right = std::min(kWidth, static_cast<int>(label.box.x + label.box.width));
  const int top = std::max(0, static_cast<int>(kHeight - (label.box.y + label.box.height)));
  const int bottom = std::min(kHeight, static_cast<int>(kHeight - label.box.y));
  std::vector<std::pair<int, int>> pixels;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (Changed(with.At(x, y), without.At(x, y))) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// Whether a glyph pixel of the label drawn in the probe's colour shows that colour: otherwise
// something drawn later (a pop-up's shade over the screen it covers) hides the label, which is then
// not read there.
constexpr eng::Color kProbe = eng::Color::Hex(0xFF00FF);

bool Uncovered(const Frame& probed, const std::vector<std::pair<int, int>>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [&](const auto& p) { return !Changed(probed.At(p.first, p.second), 0xFFFF00FF); });
}

// The share of the glyph pixels on whose background every colour of the label meets the ratio.
double ShareMeeting(const Label& label, const Frame& without, const std::vector<std::pair<int, int>>& pixels, double ratio) {
  int meeting = 0;
  for (const auto& [x, y] : pixels) {
    const Rgb behind = LinearOf(without.At(x, y));
    bool all = true;
    for (const eng::TextRun& run : label.text->runs()) {
      // A label drawn see-through shows a blend of its colour and what is behind it.
      const double a = std::clamp(run.color.a * label.alpha, 0.0, 1.0);
      const Rgb own = LinearOf(run.color);
      const Rgb seen{a * own.r + (1 - a) * behind.r, a * own.g + (1 - a) * behind.g, a * own.b + (1 - a) * behind.b};
      all = all && ContrastRatio(Luminance(seen), Luminance(behind)) >= ratio;
    }
    if (all) ++meeting;
  }
  return static_cast<double>(meeting) / static_cast<double>(pixels.size());
}

class ContrastTest : public ::testing::TestWithParam<std::string> {
 protected:
  eng::FontLibrary fonts;
  eng::LabelPainter painter{fonts};
};

TEST_P(ContrastTest, EveryLabelStandsOutFromWhatIsBehindIt) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to lay out with";
  std::unique_ptr<Screen> screen = OpenScreen(GetParam());
  ASSERT_NE(screen, nullptr);
  eng::World& world = screen->game().world();
  const std::vector<Label> labels = ShownLabels(world, painter);
  ASSERT_FALSE(labels.empty());
  Frame with(kWidth, kHeight), without(kWidth, kHeight), probed(kWidth, kHeight);
  with.Draw(world);
  std::vector<eng::Color> colours;
  for (const Label& label : labels) colours.push_back(std::exchange(label.text->color, kProbe));
  probed.Draw(world);
  for (size_t i = 0; i < labels.size(); ++i) labels[i].text->color = colours[i];
  for (const Label& label : labels) label.text->SetEnabled(false);
  without.Draw(world);
  for (const Label& label : labels) label.text->SetEnabled(true);

  int judged = 0;
  for (const Label& label : labels) {
    const bool large = label.pixelSize >= (label.text->bold ? kLargeBoldSize : kLargeSize);
    const double ratio = large ? kLargeRatio : kBodyRatio;
    const std::vector<std::pair<int, int>> pixels = GlyphPixels(label, with, without);
    if (pixels.empty() || !Uncovered(probed, pixels)) continue;
    const double share = ShareMeeting(label, without, pixels, ratio);
    ++judged;
    EXPECT_GE(share, kLeastShareMeeting) << label.text->object().Path() << " \"" << label.text->PlainText() << "\" at "
                                         << label.pixelSize << " px needs " << ratio << ":1 on "
                                         << static_cast<int>(std::lround(share * 100)) << " % of its pixels";
  }
  EXPECT_GT(judged, 0) << "no label was seen on the screen";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ContrastTest, ::testing::ValuesIn(ScreenNames()), [](const auto& test) {
  std::string name = test.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
}  // namespace access_test
