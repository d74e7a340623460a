// Every address of Compare URLs, drawn in the game's own font at its plate's size, fits on the plate
// in one line: the plates must show the longest address whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include "minigames/compare_urls/AddressTable.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

TEST(CompareURLsPlateTest, EveryAddressFitsItsPlateInOneLine) {
  // The empty Menu scene only fills the first place in the list, so that Start(1), which counts
  // from 0, runs BuildCompareURLsScene.
  eng::HeadlessGame game({{"Menu", [](eng::World&) {}}, {"CompareURLs", BuildCompareURLsScene}});
  game.Start(1);
  auto* urls = game.world().FindComponent<CompareURLs>("/LocalManager");
  ASSERT_NE(urls, nullptr);

  eng::FontLibrary fonts;
  // Stops here if the font is missing, since the widths measured below would mean nothing without
  // it.
  ASSERT_NE(fonts.Get(true, 40), nullptr) << "DejaVu Sans Bold is missing";
  eng::LabelPainter painter(fonts);
  const std::vector<compare_urls::AddressRow> table = compare_urls::LoadAddressTable();
  for (const auto& plate : urls->buttons) {
    ASSERT_TRUE(plate);
    const auto* label = plate->object().GetChild(0)->GetComponent<eng::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->fontSize, 36);  // body text reads at arm's length
    const float width = label->object().GetComponent<eng::RectTransform>()->ScreenRect().width;
    for (const auto& row : table) {
      for (const std::string& address : row) {
        std::vector<eng::LabelRun> runs;
        // The address takes the route PlateText and then ParseRichText, so the width measured is
        // that of the runs to be drawn, not of the markup around them. A run is bold if either it
        // or the whole label is, and bold letters are usually wider.
        for (const eng::TextRun& run : eng::Text::ParseRichText(CompareURLs::PlateText(address), label->color)) {
          runs.push_back({run.text, run.color, run.bold || label->bold});
        }
        SDL_Surface* painted = painter.Paint(runs, {label->fontSize, false, 0, 1});
        ASSERT_NE(painted, nullptr) << address;
        // Both sides are in pixels, and a label exactly as wide as its rectangle still passes. The
        // height check below also catches text that grew taller than the plate's label.
        EXPECT_LE(painted->w, width) << address;
        EXPECT_LE(painted->h, label->object().GetComponent<eng::RectTransform>()->ScreenRect().height) << address;
        SDL_FreeSurface(painted);
      }
    }
  }
}

}  // namespace
