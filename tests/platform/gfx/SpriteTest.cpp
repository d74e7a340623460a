/*
 * Checks how sprites learn their size from SVG text or a PNG header, and how loading shares
 * results and reports failures. The size readers work on bytes in memory and return no value when
 * they find no usable size. The file tests write small files to a temporary folder or load game
 * sprites, and clear the shared sprite cache before and after so that no test sees another's
 * results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"

namespace eng {
namespace {

struct SvgCase {
  const char* name;
  const char* text;
  // Empty when the text must be refused.
  std::optional<Vec2> size;
};

class SvgSizeTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSizeTest, ReadsTheRootSize) { EXPECT_EQ(Sprite::SvgSize(GetParam().text), GetParam().size); }

// Width and height on the root element come first, and the viewBox fills in what is missing or
// given in percent. In WidthKeepsViewBoxShape the height follows the viewBox shape: 200 * 50 / 100
// = 100. Attribute and tag names must match whole, so stroke-width and svgx do not count, and
// sizes on inner elements are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(
        SvgCase{"WidthAndHeight", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="140">)", Vec2{400, 140}},
        SvgCase{"Pixels", R"(<svg width='64px' height = "32.5px">)", Vec2{64, 32.5f}},
        SvgCase{"ViewBoxOnly", R"(<svg viewBox="0 0 1920 1080"><rect width="5" height="5"/></svg>)", Vec2{1920, 1080}},
        SvgCase{"ViewBoxWithCommas", R"(<svg viewBox="0,0,300,200">)", Vec2{300, 200}},
        SvgCase{"PercentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 90 60">)", Vec2{90, 60}},
        SvgCase{"WidthKeepsViewBoxShape", R"(<svg width="200" viewBox="0 0 100 50">)", Vec2{200, 100}},
        SvgCase{"AfterDeclarationAndComment",
                "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<svg\n  width=\"12\"\n  height=\"34\">", Vec2{12, 34}},
        SvgCase{"StrokeWidthIsNotWidth", R"(<svg stroke-width="9" viewBox="0 0 10 20">)", Vec2{10, 20}},
        SvgCase{"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
        SvgCase{"NotSvgAtAll", "hello", std::nullopt},
        SvgCase{"SimilarTagName", R"(<svgx width="5" height="5">)", std::nullopt},
        SvgCase{"NegativeSize", R"(<svg width="-4" height="4">)", std::nullopt},
        SvgCase{"UnterminatedQuote", R"(<svg width="40 height="4)", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Builds just the start of a PNG file, up to the end of the header fields and without a checksum.
// The lengths are given explicitly because the strings contain zero bytes, at which a plain C
// string would end.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h}) {
    // PNG stores numbers with the highest byte first, so 70000 becomes 00 01 11 70.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST(PngSizeTest, ReadsTheHeaderAndRejectsOtherBytes) {
  // A height of 70000 does not fit in 16 bits, so a reader that took only the two lower bytes
  // would fail here.
  EXPECT_EQ(Sprite::PngSize(PngHeader(640, 70000)), (Vec2{640, 70000}));
  EXPECT_EQ(Sprite::PngSize(PngHeader(0, 5)), std::nullopt);
  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_EQ(Sprite::PngSize(PngHeader(5, 5).substr(0, 20)), std::nullopt);
  std::string wrongChunk = PngHeader(5, 5);
  // Byte 12 is the first letter of the chunk name.
  wrongChunk[12] = 'X';
  EXPECT_EQ(Sprite::PngSize(wrongChunk), std::nullopt);
  EXPECT_EQ(Sprite::PngSize("<svg width=\"1\" height=\"1\">"), std::nullopt);
}

class SpriteFileTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  SpriteFileTest() : folder(std::filesystem::temp_directory_path() / ("sprite-test-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    Sprite::ClearCache();
  }
  ~SpriteFileTest() override {
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Sprite::ClearCache();
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before its path is returned.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }

  std::filesystem::path folder;
  Log::Capture log;
};

TEST_F(SpriteFileTest, GameSpritesLoadWithTheirSizeAndAreShared) {
  const SpriteRef coin = Sprite::Load("sprites/ui/button_teal.svg");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->size, (Vec2{400, 140}));
  EXPECT_EQ(coin->pixelsPerUnit, 100);
  EXPECT_EQ(coin->path, "sprites/ui/button_teal.svg");
  // Compares the handles, not the contents: a second load must return the same sprite.
  EXPECT_EQ(Sprite::Load("sprites/ui/button_teal.svg"), coin);
}

TEST_F(SpriteFileTest, PngFileGivesItsHeaderSize) {
  // The bytes after the header are only zeros, so loading must take the size without decoding the
  // picture.
  const SpriteRef photo = Sprite::LoadFile(Write("photo.png", PngHeader(32, 16) + std::string(40, '\0')));
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->size, (Vec2{32, 16}));
}

TEST_F(SpriteFileTest, MissingOrBrokenFilesLogOnceAndGiveNothing) {
  EXPECT_EQ(Sprite::Load("sprites/nowhere/ghost.svg"), nullptr);
  // The second attempt also gives null but must add no message, so the failure has to be
  // remembered, not just successful loads.
  EXPECT_EQ(Sprite::Load("sprites/nowhere/ghost.svg"), nullptr);
  // This file can be read, but its root has neither a width and height nor a viewBox, so it fails
  // for want of a size.
  const auto broken = Write("broken.svg", "<svg><g/></svg>");
  EXPECT_EQ(Sprite::LoadFile(broken), nullptr);
  EXPECT_EQ(Sprite::Load(""), nullptr);

  // Lines are counted by file name, since one log holds the messages of all the failures above.
  int ghostLines = 0, brokenLines = 0;
  for (const LogLine& line : log.lines()) {
    ghostLines += line.text.find("ghost.svg") != std::string::npos ? 1 : 0;
    brokenLines += line.text.find("broken.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(line.level, LogLevel::Error);
  }
  EXPECT_EQ(ghostLines, 1);
  EXPECT_EQ(brokenLines, 1);
  EXPECT_TRUE(log.Contains("Sprite path is empty"));
}

}  // namespace
}  // namespace eng
