#include <gtest/gtest.h>

#include "platform/sdl/Display.h"

namespace eng {
namespace {

struct IconCase {
  const char* binary;
  const char* sourceContent;
  std::vector<std::string> expected;
};

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

// The package puts the binary in /usr/games and the icon theme in /usr/share; an install under
// /usr/local keeps its own share; a built binary falls back to the source tree's icon.
TEST_P(WindowIcon, LooksWhereTheIconIsInstalledThenInTheSourceTree) {
  const IconCase& c = GetParam();
  std::vector<std::string> paths;
  for (const auto& path : WindowIconCandidates(c.binary, c.sourceContent)) paths.push_back(path.string());
  EXPECT_EQ(paths, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Display, WindowIcon,
    ::testing::Values(
        IconCase{"/usr/games/newsproof", "",
                 {"/usr/share/icons/hicolor/scalable/apps/newsproof.svg"}},
        IconCase{"/usr/local/bin/newsproof", "/src/np/content",
                 {"/usr/local/share/icons/hicolor/scalable/apps/newsproof.svg", "/src/np/packaging/newsproof.svg"}},
        IconCase{"", "/src/np/content", {"/src/np/packaging/newsproof.svg"}},
        IconCase{"", "", {}}));

}  // namespace
}  // namespace eng
