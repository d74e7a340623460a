// An SVG whose size is endless or enormous is refused with a message, never handed to the drawing
// (where it would be drawn through an undefined conversion, or ask for gigabytes).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"

namespace eng {
namespace {

struct SizeCase {
  const char* name;
  const char* root;  // the root element
  bool loads;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SvgSizeLimitTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSizeLimitTest, OnlyADrawableSizeLoads) {
  const SizeCase& c = GetParam();
  Log::SetStderrEnabled(false);
  Sprite::ClearCache();
  const auto file = std::filesystem::temp_directory_path() /
                    ("newsproof-svg-" + std::to_string(::getpid()) + "-" + c.name + ".svg");
  std::ofstream(file) << c.root << "<rect width=\"10\" height=\"10\"/></svg>";
  Log::Capture log;
  const SpriteRef sprite = Sprite::LoadFile(file);
  EXPECT_EQ(sprite != nullptr, c.loads);
  EXPECT_EQ(log.Contains("has a size that cannot be drawn"), !c.loads);
  if (!c.loads) {
    EXPECT_TRUE(log.Contains(file.string()));
  }
  std::filesystem::remove(file);
  Sprite::ClearCache();
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SvgSizeLimitTest,
    ::testing::Values(SizeCase{"Ordinary", "<svg width=\"400\" height=\"140\">", true},
                      SizeCase{"AtTheLimit", "<svg width=\"16384\" height=\"16384\">", true},
                      SizeCase{"InfiniteWidth", "<svg width=\"inf\" height=\"140\">", false},
                      SizeCase{"InfinityFromTheViewBox", "<svg width=\"1e38\" viewBox=\"0 0 1e-38 1\">", false},
                      SizeCase{"Huge", "<svg width=\"200000\" height=\"200000\">", false},
                      SizeCase{"HugeViewBox", "<svg viewBox=\"0 0 1e30 1e30\">", false}),
    [](const testing::TestParamInfo<SizeCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace eng
