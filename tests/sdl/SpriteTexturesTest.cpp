#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/sdl/SpriteTextures.h"

namespace eng {
namespace {

// Sprite textures for a software renderer, which keeps each texture's pixels: one read ahead on
// other threads must come out exactly as one read when asked for.
class SpriteTexturesTest : public ::testing::Test {
 protected:
  SpriteTexturesTest() {
    frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(frame);
    folder = std::filesystem::temp_directory_path() /
             ("newsproof-spritetextures-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "badge.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
           "<circle cx=\"20\" cy=\"15\" r=\"12\" fill=\"#e63946\" fill-opacity=\"0.7\" stroke=\"#2b2d42\" stroke-width=\"3\"/>"
           "<rect x=\"2\" y=\"2\" width=\"10\" height=\"26\" fill=\"#219ebc\"/></svg>";
    std::ofstream(folder / "dot.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>";
    std::ofstream(folder / "broken.png") << "not a picture";
  }
  ~SpriteTexturesTest() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    std::filesystem::remove_all(folder);
  }

  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::filesystem::path folder;
};

void ExpectSamePixels(const TexturePixels& a, const TexturePixels& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.premultiplied, b.premultiplied);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    EXPECT_TRUE(SDL_RectEquals(&a.pieces[i].rect, &b.pieces[i].rect));
    EXPECT_EQ(a.pieces[i].opaque, b.pieces[i].opaque);
  }
}

TEST_F(SpriteTexturesTest, ASpriteReadAheadIsTheSameAsOneReadWhenAskedFor) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures ahead(renderer, true), asked(renderer, true);
  const auto file = folder / "badge.svg";
  const TexturePixels* plain = asked.Pixels(asked.Get(file, 137.4f, 61.6f));
  ahead.Prepare({{file, 137.4f, 61.6f}, {folder / "dot.svg", 12, 12}, {file, 137.4f, 61.6f}});
  ASSERT_NE(ahead.Get(folder / "dot.svg", 12, 12), nullptr);  // waits for the reads
  std::filesystem::remove(file);                             // so the badge can only come from its read
  const TexturePixels* read = ahead.Pixels(ahead.Get(file, 137.4f, 61.6f));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(read->width, 137);
  EXPECT_EQ(read->height, 62);
  ExpectSamePixels(*read, *plain);
  EXPECT_EQ(ahead.texturesCreated(), 2);
}

TEST_F(SpriteTexturesTest, ASpriteAskedForAtAnotherSizeThanReadAheadIsReadAtThatSize) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const auto file = folder / "badge.svg";
  textures.Prepare({{file, 40, 30}});
  const TexturePixels* pixels = textures.Pixels(textures.Get(file, 90, 20));
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 90);
  EXPECT_EQ(pixels->height, 20);
  textures.EndFrame();  // the unused read goes
  EXPECT_EQ(textures.texturesCreated(), 1);
}

TEST_F(SpriteTexturesTest, AnUnreadableSpriteReadAheadDrawsNothing) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const auto file = folder / "broken.png";
  textures.Prepare({{file, 40, 30}, {folder / "missing.svg", 20, 20}});
  EXPECT_EQ(textures.Get(file, 40, 30), nullptr);
  EXPECT_EQ(textures.Get(folder / "missing.svg", 20, 20), nullptr);
  EXPECT_EQ(textures.texturesCreated(), 0);
}

}  // namespace
}  // namespace eng
