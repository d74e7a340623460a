/*
 * Checks that an SVG's root element can be rewritten so that it describes only some of the
 * picture's rows. A table of cases gives the input, the band and the expected root, and a last
 * test feeds in the output of SizedSvg, since the two are used one after the other.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SvgBand.h"
#include "platform/sdl/SvgSizing.h"

namespace eng {
namespace {

struct BandCase {
  const char* name;
  const char* svg;
  // The whole picture's height in rows, the band's first row, and how many rows it has.
  int height, top, rows;
  const char* expected;  // the root as it should read, or nullptr when no band can be cut
};

class SvgBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(SvgBandTest, CutsTheRootToTheBandsRows) {
  const BandCase& c = GetParam();
  const auto band = SvgBand(c.svg, c.height, c.top, c.rows);
  if (!c.expected) {
    EXPECT_FALSE(band.has_value()) << *band;
    return;
  }
  ASSERT_TRUE(band.has_value());
  // Only the root, up to its first closing bracket, is compared in full.
  EXPECT_EQ(band->substr(0, band->find('>') + 1), c.expected);
  EXPECT_NE(band->find("<rect/>"), std::string::npos) << "the drawing itself is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgBandTest,
    ::testing::Values(
        // 1080 rows over a viewBox 540 high: half a unit a row.
        BandCase{"MovesTheViewBoxDown", "<svg width=\"1920\" height=\"1080\" viewBox=\"0 0 960 540\"><rect/></svg>",
                 1080, 270, 135, "<svg width=\"1920\" height=\"135\" viewBox=\"0 135 960 67.5\">"},
        BandCase{"KeepsAViewBoxThatStartsElsewhere",
                 "<svg height='100' width='50' viewBox='10,20 50,200'><rect/></svg>", 100, 50, 25,
                 "<svg height='25' width='50' viewBox='10 120 50 50'>"},
        BandCase{"NoViewBox", "<svg width=\"10\" height=\"10\"><rect/></svg>", 10, 0, 5, nullptr},
        BandCase{"RowsPastTheBottom", "<svg width=\"10\" height=\"10\" viewBox=\"0 0 10 10\"><rect/></svg>", 10, 8, 5,
                 nullptr},
        BandCase{"NotAnSvg", "<html><rect/></html>", 10, 0, 5, nullptr}),
    [](const ::testing::TestParamInfo<BandCase>& test) { return test.param.name; });

// SizedSvg makes a viewBox 200 units high for 400 rows, half a unit a row, so 100 rows from row
// 100 become 50 units from 50.
TEST(SvgBand, TakesWhatSizedSvgMakes) {
  const std::string sized =
      SizedSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\"><rect/></svg>", 800, 400);
  const auto band = SvgBand(sized, 400, 100, 100);
  ASSERT_TRUE(band.has_value());
  EXPECT_NE(band->find("height=\"100\""), std::string::npos) << *band;
  EXPECT_NE(band->find("viewBox=\"0 50 400 50\""), std::string::npos) << *band;
  EXPECT_NE(band->find("preserveAspectRatio=\"none\""), std::string::npos) << *band;
}

}  // namespace
}  // namespace eng
