// In English and in every language the game ships (po/LINGUAS), every label on every screen, shaped
// with the real faces at the design size, fits its box whole: no line past the box, no "..." cut, no
// character that no face has (drawn as a box).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/access/Screens.h"
#include "platform/i18n/Catalog.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/LabelSizing.h"
#include "platform/ui/Text.h"

namespace access_test {
namespace {

// English, then the codes LINGUAS lists (the build copies it beside the compiled catalogs).
std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> codes{"en"};
  std::ifstream listed(std::string(NEWSPROOF_LOCALE_DIR) + "/LINGUAS");
  for (std::string line; std::getline(listed, line);) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line[0] != '#') codes.push_back(line);
  }
  return codes;
}

class LanguageFitTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { eng::i18n::SetCatalogFolder(NEWSPROOF_LOCALE_DIR); }
  void TearDown() override { eng::i18n::SetLanguage("en"); }

  // Each shown label measured as the renderer lays it out at the design size; what does not fit.
  std::vector<std::string> Misfits(eng::World& world) {
    std::vector<std::string> found;
    access_test::ForEachShownLabel(world, 1, [&](eng::Object& o, const eng::Text&, const eng::LabelStyle& style,
                                                 const std::vector<eng::LabelRun>& runs) {
      const auto fit = painter.Measure(runs, style);
      if (!fit) return;  // nothing drawn: markup only
      ++measured;
      std::string shown;
      for (const eng::LabelRun& run : runs) shown += run.text;
      std::ostringstream why;
      if (!fit->fits) {
        why << "needs " << fit->width << "x" << fit->height << " at " << fit->pixelSize << " px in " << style.maxWidth
            << "x" << style.maxHeight;
      }
      if (fit->missingGlyphs > 0) why << (fit->fits ? "" : "; ") << fit->missingGlyphs << " characters no face has";
      if (!why.str().empty()) found.push_back(o.Path() + " \"" + shown + "\" " + why.str());
    });
    return found;
  }

  eng::FontLibrary fonts;
  eng::LabelPainter painter{fonts};
  int measured = 0;
};

TEST_P(LanguageFitTest, EveryLabelFitsItsBoxInEveryShippedLanguage) {
  if (!fonts.Get(false, 40)) GTEST_SKIP() << "no font to lay out with";
  for (const std::string& code : ShippedLanguages()) {
    ASSERT_TRUE(eng::i18n::SetLanguage(code)) << code << " is listed but has no compiled catalog";
    std::unique_ptr<Screen> screen = OpenScreen(GetParam());
    ASSERT_NE(screen, nullptr);
    measured = 0;
    for (const std::string& misfit : Misfits(screen->game().world())) ADD_FAILURE() << code << ": " << misfit;
    EXPECT_GT(measured, 0) << code << ": no label on the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LanguageFitTest, ::testing::ValuesIn(ScreenNames()), [](const auto& test) {
  std::string name = test.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
}  // namespace access_test
