// Every label on every screen reads against what is behind it: the screen is drawn with its labels
// and again without them, the pixels a label's glyphs changed are its glyph pixels, and under them
// the picture without the label is its background. Each of its colours must reach WCAG's 4.5:1
// contrast against that background, or 3:1 for large text, over at least 95 % of those pixels (the
// rest are the soft edges of outlines and shades that a glyph happens to cross). A third drawing
// gives each label a probe colour of its own: where labels overlap it tells whose pixel is whose,
// and a label that shows its probe nowhere lies under something drawn later, such as a pop-up's
// shade over the screen behind it, and is not judged there. Like WCAG, a button that cannot be
// pressed now (its faded look says so) is not judged either.
//
// Large text is WCAG's: at least 24 CSS px, or 18.7 CSS px bold. The game's yardstick for a phone
// is the 844-CSS-pixel-wide page in landscape (the touch-target test's too), where 1920 design
// pixels are 844 CSS px: 55 design px, or 43 bold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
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
  bool inactive;    // on a control that cannot be pressed now
};

// Whether the label belongs to a button that cannot be pressed now: like WCAG, the test asks no
// contrast of a control that is switched off (a reward not yet earned, an ad that is not ready),
// whose faded look says just that.
bool OnInactiveControl(const eng::Object& label) {
  for (const eng::Object* o = &label; o; o = o->parent()) {
    if (const auto* button = o->GetComponent<eng::Button>()) return !button->interactable;
  }
  return false;
}

// The label's box, cut to the views that clip it (a ticker's band shows a window of a long line).
eng::Rect ShownBox(const eng::Object& label, eng::Rect box) {
  for (const eng::Object* o = label.parent(); o; o = o->parent()) {
    const auto* scroll = o->GetComponent<eng::ScrollRect>();
    if (!scroll) continue;
    const eng::Object* clip = scroll->viewport ? scroll->viewport.get() : o;
    const auto* clipBox = clip->GetComponent<eng::RectTransform>();
    if (!clipBox) continue;
    box = eng::Rect::Intersect(box, clipBox->ScreenRect());
  }
  return box;
}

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
      if (fit) labels.push_back({text, ShownBox(o, box->ScreenRect()), group, fit->pixelSize, OnInactiveControl(o)});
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

// Each label is drawn once more in a probe colour of its own, so that a pixel tells which label
// drew it where labels overlap (a pop-up's over the screen behind it), and whether a label shows
// at all or lies under something drawn later, such as a pop-up's shade. The probes are saturated
// colours at least 64 apart in some channel.
constexpr int kProbeMatch = 12;  // per channel: a probe's pixel as drawn, not one of its soft edges

std::vector<eng::Color> ProbeColours() {
  std::vector<eng::Color> probes;
  constexpr int kLevels[] = {0x00, 0x40, 0x80, 0xC0, 0xFF};
  for (int r : kLevels) {
    for (int g : kLevels) {
      for (int b : kLevels) {
        if (r != g || g != b) probes.push_back(eng::Color::Hex(static_cast<uint32_t>(r << 16 | g << 8 | b)));
      }
    }
  }
  return probes;
}

std::string HexOf(const eng::Color& c) {
  std::ostringstream out;
  out << '#' << std::hex << std::uppercase << std::setfill('0');
  for (float channel : {c.r, c.g, c.b}) out << std::setw(2) << std::lround(std::clamp(channel, 0.0f, 1.0f) * 255);
  return out.str();
}

struct Pixel {
  int x, y;
};

// Whether the probed pixel is the label's probe colour drawn over what is behind it at the
// label's own opacity.
bool ShowsProbe(const Label& label, const eng::Color& probe, uint32_t probed, uint32_t behind) {
  const double a = std::clamp(static_cast<double>(label.text->color.a) * label.alpha, 0.0, 1.0);
  const float channels[] = {probe.b, probe.g, probe.r};
  for (int i = 0; i < 3; ++i) {
    const double under = (behind >> (8 * i)) & 0xFF, seen = (probed >> (8 * i)) & 0xFF;
    if (std::abs(a * channels[i] * 255 + (1 - a) * under - seen) > kProbeMatch) return false;
  }
  return true;
}

struct Frames {
  Frame with{kWidth, kHeight}, without{kWidth, kHeight}, probed{kWidth, kHeight};
};

bool Inside(const eng::Rect& box, int x, int y) {
  return x >= box.x && x < box.x + box.width && kHeight - y > box.y && kHeight - y <= box.y + box.height;
}

// The label's glyph pixels: those inside its box that its drawing changed and that no other label
// drew; none when the label shows nowhere.
std::vector<Pixel> GlyphPixels(size_t index, const std::vector<Label>& labels, const std::vector<eng::Color>& probes, const Frames& frames) {
  const Label& label = labels[index];
  std::vector<size_t> overlapping;
  for (size_t other = 0; other < labels.size(); ++other) {
    const eng::Rect& b = labels[other].box;
    if (other != index && b.x < label.box.x + label.box.width && label.box.x < b.x + b.width && b.y < label.box.y + label.box.height &&
        label.box.y < b.y + b.height) {
      overlapping.push_back(other);
    }
  }
  const int left = std::max(0, static_cast<int>(label.box.x));
  const int right = std::min(kWidth, static_cast<int>(label.box.x + label.box.width));
  const int top = std::max(0, static_cast<int>(kHeight - (label.box.y + label.box.height)));
  const int bottom = std::min(kHeight, static_cast<int>(kHeight - label.box.y));
  std::vector<Pixel> pixels;
  bool shows = false;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t probed = frames.probed.At(x, y), behind = frames.without.At(x, y);
      if (!Changed(frames.with.At(x, y), behind)) continue;
      const bool another = std::any_of(overlapping.begin(), overlapping.end(), [&](size_t other) {
        return Inside(labels[other].box, x, y) && Changed(probed, behind) && ShowsProbe(labels[other], probes[other], probed, behind);
      });
      if (another) continue;
      shows = shows || (Changed(probed, behind) && ShowsProbe(label, probes[index], probed, behind));
      pixels.push_back({x, y});
    }
  }
  if (!shows) pixels.clear();
  return pixels;
}

// What a glyph pixel of a see-through label shows: the renderer blends its colour with what is
// behind it channel by channel in sRGB, before any light is reckoned.
Rgb SeenOver(const eng::Color& own, double alpha, uint32_t behind) {
  const auto channel = [&](float srgb, int shift) {
    const double under = (behind >> shift) & 0xFF;
    return Linear(static_cast<uint32_t>(std::lround(alpha * std::clamp(srgb, 0.0f, 1.0f) * 255 + (1 - alpha) * under)));
  };
  return {channel(own.r, 16), channel(own.g, 8), channel(own.b, 0)};
}

// The share of the glyph pixels on whose background every colour of the label meets the ratio.
double ShareMeeting(const Label& label, const Frame& without, const std::vector<Pixel>& pixels, double ratio) {
  int meeting = 0;
  for (const auto& [x, y] : pixels) {
    const uint32_t behind = without.At(x, y);
    const double behindLuminance = Luminance(LinearOf(behind));
    bool all = true;
    for (const eng::TextRun& run : label.text->runs()) {
      const double a = std::clamp(run.color.a * label.alpha, 0.0, 1.0);
      all = all && ContrastRatio(Luminance(SeenOver(run.color, a, behind)), behindLuminance) >= ratio;
    }
    if (all) ++meeting;
  }
  return static_cast<double>(meeting) / static_cast<double>(pixels.size());
}

// The commonest colour behind the glyphs, as #RRGGBB: what a failing label should be read against.
std::string CommonestBehind(const Frame& without, const std::vector<Pixel>& pixels) {
  std::map<uint32_t, int> counts;
  for (const auto& [x, y] : pixels) ++counts[without.At(x, y) & 0xFFFFFF];
  const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::ostringstream out;
  out << '#' << std::hex << std::uppercase << std::setw(6) << std::setfill('0') << (most == counts.end() ? 0 : most->first);
  return out.str();
}


// The screen as shown, with its labels in their probe colours, and without its labels.
void DrawFrames(eng::World& world, const std::vector<Label>& labels, const std::vector<eng::Color>& probes, Frames& frames) {
  frames.with.Draw(world);
  std::vector<eng::Color> colours;
  for (size_t i = 0; i < labels.size(); ++i) {
    eng::Color probe = probes[i];
    probe.a = labels[i].text->color.a;
    colours.push_back(std::exchange(labels[i].text->color, probe));
  }
  frames.probed.Draw(world);
  for (size_t i = 0; i < labels.size(); ++i) labels[i].text->color = colours[i];
  for (const Label& label : labels) label.text->SetEnabled(false);
  frames.without.Draw(world);
  for (const Label& label : labels) label.text->SetEnabled(true);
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
  const std::vector<eng::Color> probes = ProbeColours();
  ASSERT_LE(labels.size(), probes.size()) << "more labels than probe colours";
  auto frames = std::make_unique<Frames>();
  DrawFrames(world, labels, probes, *frames);

  int judged = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const Label& label = labels[i];
    if (label.inactive) continue;
    const bool large = label.pixelSize >= (label.text->bold ? kLargeBoldSize : kLargeSize);
    const double ratio = large ? kLargeRatio : kBodyRatio;
    const std::vector<Pixel> pixels = GlyphPixels(i, labels, probes, *frames);
    if (pixels.empty()) continue;
    const double share = ShareMeeting(label, frames->without, pixels, ratio);
    ++judged;
    EXPECT_GE(share, kLeastShareMeeting) << label.text->object().Path() << " \"" << label.text->PlainText() << "\" at "
                                         << label.pixelSize << " px needs " << ratio << ":1 on "
                                         << static_cast<int>(std::lround(share * 100)) << " % of its pixels (" << HexOf(label.text->color)
                                         << " on " << CommonestBehind(frames->without, pixels) << ")";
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
