#include <gtest/gtest.h>

#include "platform/sdl/FontLibrary.h"

namespace eng {
namespace {

// Every size a label was once painted at stays open only while labels use it: a run meets dozens of
// sizes (text shrunk to fit tries several), each holding its own tables and glyphs.
TEST(FontLibraryTest, ASizeNoLongerUsedIsClosedAndOpensAgainWhenAsked) {
  FontLibrary fonts;
  if (fonts.file(false).empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  ASSERT_NE(fonts.Get(false, 30), nullptr);
  ASSERT_NE(fonts.Get(true, 30), nullptr);
  ASSERT_NE(fonts.Get(false, 44), nullptr);
  fonts.EndFrame(false);
  EXPECT_EQ(fonts.open(), 3u) << "a frame later every size is still open";

  // A new scene's first frame paints at 30 only: the sizes it did not use close.
  ASSERT_NE(fonts.Get(false, 30), nullptr);
  fonts.EndFrame(true);
  EXPECT_EQ(fonts.open(), 1u);

  // Unused for five seconds of frames, the last one closes too.
  for (int frame = 0; frame < 301; ++frame) fonts.EndFrame(false);
  EXPECT_EQ(fonts.open(), 0u);
  TTF_Font* again = fonts.Get(true, 30);
  EXPECT_NE(again, nullptr) << "a closed size opens again when a label needs it";
  EXPECT_EQ(fonts.open(), 1u);
}

}  // namespace
}  // namespace eng
