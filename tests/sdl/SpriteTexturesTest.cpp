/*
 * Checks how sprite files are turned into pictures at a wanted size, and how long those pictures
 * are kept. The fixture writes a few small files to a folder of its own, and each test makes a
 * SpriteTextures over a software renderer. Prepare starts reads ahead of need, Get hands out a
 * picture or null, and EndFrame closes a frame and lets go of what is no longer kept. Results are
 * judged by the pixels, by the bytes held and by texturesCreated, which tells a picture reused
 * from one read again.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/SvgSizing.h"

namespace eng {
namespace {

// Sprite textures for a software renderer, which keeps each texture's pixels: one read ahead on
// other threads must come out exactly as one read when asked for.
class SpriteTexturesTest : public ::testing::Test {
 protected:
  SpriteTexturesTest() {
    // The tests look at the pictures' own pixels and never at this frame, so a small one will do.
    frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(frame);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    folder = std::filesystem::temp_directory_path() /
             ("newsproof-spritetextures-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before a test reads it.
    std::ofstream(folder / "badge.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
           "<circle cx=\"20\" cy=\"15\" r=\"12\" fill=\"#e63946\" fill-opacity=\"0.7\" stroke=\"#2b2d42\" stroke-width=\"3\"/>"
           "<rect x=\"2\" y=\"2\" width=\"10\" height=\"26\" fill=\"#219ebc\"/></svg>";
    std::ofstream(folder / "dot.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>";
    std::ofstream(folder / "broken.png") << "not a picture";
  }
  // The SpriteTextures are locals of the test bodies and so are gone by now, before the renderer
  // they were made with is destroyed.
  ~SpriteTexturesTest() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    std::filesystem::remove_all(folder);
  }

  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::filesystem::path folder;
};

// Passes a null picture on as null pixels, so one check in the caller covers a failed read as well
// as a picture without pixels.
const TexturePixels* PixelsOf(const Picture* picture) { return picture ? picture->pixels() : nullptr; }

// The comparison is exact, with no tolerance for rounding. A failed ASSERT leaves only this
// function, and the calling test goes on.
void ExpectSamePixels(const TexturePixels& a, const TexturePixels& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.premultiplied, b.premultiplied);
  // Has to stop here on a mismatch, as the loop uses the first list's size to index both.
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    EXPECT_TRUE(SDL_RectEquals(&a.pieces[i].rect, &b.pieces[i].rect));
    EXPECT_EQ(a.pieces[i].opaque, b.pieces[i].opaque);
  }
}

TEST_F(SpriteTexturesTest, ASpriteReadAheadIsTheSameAsOneReadWhenAskedFor) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // Two separate holders, so the sprite read when asked for cannot be served from the one read
  // ahead.
  SpriteTextures ahead(renderer, true), asked(renderer, true);
  const auto file = folder / "badge.svg";
  const TexturePixels* plain = PixelsOf(asked.Get(file, 137.4f, 61.6f));
  // The badge is listed twice on purpose: the count at the end is 2, one for the badge and one for
  // the dot.
  ahead.Prepare({{file, 137.4f, 61.6f}, {folder / "dot.svg", 12, 12}, {file, 137.4f, 61.6f}});
  ASSERT_NE(ahead.Get(folder / "dot.svg", 12, 12), nullptr);  // waits for the reads
  std::filesystem::remove(file);                             // so the badge can only come from its read
  const TexturePixels* read = PixelsOf(ahead.Get(file, 137.4f, 61.6f));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(plain, nullptr);
  // Sizes go to the nearest whole pixel: 137.4 becomes 137 and 61.6 becomes 62.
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
  // The size differs in shape as well as scale, so the 40 x 30 read cannot stand in for it; the
  // checks want exactly 90 x 20.
  const TexturePixels* pixels = PixelsOf(textures.Get(file, 90, 20));
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 90);
  EXPECT_EQ(pixels->height, 20);
  textures.EndFrame();  // the unused read goes
  // Two reads were asked for but only the one Get handed out is counted.
  EXPECT_EQ(textures.texturesCreated(), 1);
}

TEST_F(SpriteTexturesTest, AnUnreadableSpriteReadAheadDrawsNothing) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const auto file = folder / "broken.png";
  // One file exists but holds no picture, the other was never written. Both must end in null with
  // nothing counted as created.
  textures.Prepare({{file, 40, 30}, {folder / "missing.svg", 20, 20}});
  EXPECT_EQ(textures.Get(file, 40, 30), nullptr);
  EXPECT_EQ(textures.Get(folder / "missing.svg", 20, 20), nullptr);
  EXPECT_EQ(textures.texturesCreated(), 0);
}

TEST_F(SpriteTexturesTest, ASpriteWantedAtANewSizeIsDrawnFromTheOneHeldUntilAWorkerHasIt) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // The last argument is the number of workers. With one, a new size can be read in the background
  // while the held copy is shown.
  SpriteTextures textures(renderer, true, 1);
  const auto file = folder / "badge.svg";
  Picture* first = textures.Get(file, 80, 60);
  ASSERT_NE(first, nullptr);
  textures.EndFrame();
  textures.BeginFrame();
  // Growing: the frame gets the copy it has at once, scaled when drawn.
  EXPECT_EQ(textures.Get(file, 120, 90), first);
  EXPECT_EQ(textures.texturesCreated(), 1);
  textures.EndFrame();
  // Makes the outcome certain: without the wait, the next Get could still find the read unfinished
  // and return the old copy.
  textures.WaitForWorkers();
  textures.BeginFrame();
  Picture* grown = textures.Get(file, 120, 90);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, first);
  // At least the wanted size, not exactly it, so a copy read somewhat larger passes too.
  EXPECT_GE(grown->width(), 120);
  EXPECT_GE(grown->height(), 90);
  EXPECT_NE(grown->serial(), first->serial()) << "a new picture, so the frame is drawn again";
}

TEST_F(SpriteTexturesTest, WithoutWorkersANewSizeIsReadAtOnce) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true, 0);  // as in the browser build
  const auto file = folder / "badge.svg";
  Picture* first = textures.Get(file, 80, 60);
  textures.EndFrame();
  // With no worker to leave the read to, this call does it itself and returns the new copy, where
  // the test above still got the old one.
  Picture* grown = textures.Get(file, 120, 90);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, first);
  EXPECT_GE(grown->width(), 120);
}

TEST_F(SpriteTexturesTest, SpritesFirstMetInOneWalkAreReadTogetherAndWaitedFor) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true, 2), plain(renderer, true, 0);
  // While collecting, a Get for a file not met before returns null and is noted, so one walk over
  // a scene gathers its reads. Once collecting is off, the same calls return the pictures.
  textures.CollectFirstReads(true);
  EXPECT_EQ(textures.Get(folder / "badge.svg", 137.4f, 61.6f), nullptr);
  EXPECT_EQ(textures.Get(folder / "dot.svg", 12, 12), nullptr);
  EXPECT_EQ(textures.collected(), 2);
  textures.CollectFirstReads(false);
  const TexturePixels* badge = PixelsOf(textures.Get(folder / "badge.svg", 137.4f, 61.6f));
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(textures.Get(folder / "dot.svg", 12, 12), nullptr);
  EXPECT_EQ(textures.texturesCreated(), 2);
  const TexturePixels* alone = PixelsOf(plain.Get(folder / "badge.svg", 137.4f, 61.6f));
  ASSERT_NE(alone, nullptr);
  ExpectSamePixels(*badge, *alone);  // its first size, exactly, as read alone
}

TEST_F(SpriteTexturesTest, APictureHoldsOneCopyOfItsPixelsAndATextureOnlyWhileOneIsAskedFor) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  Picture* badge = textures.Get(folder / "badge.svg", 100, 50);
  ASSERT_NE(badge, nullptr);
  // 100 x 50 pixels at four bytes are 20,000. The texture asked for below doubles that to 40,000.
  const size_t one = size_t{100} * 50 * 4;
  EXPECT_EQ(textures.bytes(), one);
  ASSERT_NE(badge->Texture(0), nullptr);  // a fill mask needs SDL's own copy
  EXPECT_EQ(textures.bytes(), 2 * one);
  // Every step asks for the picture but not for its texture, so the picture stays in use while the
  // texture goes unused and can be dropped alone.
  for (int step = 0; step < 62; ++step) {
    textures.Get(folder / "badge.svg", 100, 50);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.bytes(), one) << "the texture goes when no frame asks for it";
}

TEST_F(SpriteTexturesTest, OverTheBudgetTheLeastRecentlyDrawnGoFirstAndTheLastTwoFramesOwnStay) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const size_t one = size_t{100} * 100 * 4;
  // One copy is 40,000 bytes and the budget 60,000, so two copies are already over it. Even so two
  // remain after the third frame, 80,000 bytes, because the frame before last's limit on age comes
  // ahead of the budget.
  textures.SetBudget(one + one / 2);
  for (int i = 0; i < 3; ++i) {
    const auto file = folder / ("copy" + std::to_string(i) + ".svg");
    std::filesystem::copy_file(folder / "dot.svg", file);
    ASSERT_NE(textures.Get(file, 100, 100), nullptr);
    textures.EndFrame();  // copy0 drawn first, so oldest
  }
  EXPECT_EQ(textures.bytes(), 2 * one) << "the oldest went; the one drawn the frame before stays over the budget";
  ASSERT_NE(textures.Get(folder / "copy2.svg", 100, 100), nullptr);
  EXPECT_EQ(textures.texturesCreated(), 3) << "the one kept was not read again";
  textures.SetBudget(0);
  // This frame asked only for copy2, so with no budget at all copy1 is the one to go.
  textures.EndFrame();
  EXPECT_EQ(textures.bytes(), one) << "what the frame drew stays whatever the budget, what the one before it drew went";
}

TEST_F(SpriteTexturesTest, OverTheBudgetTheLoadedScenesSpritesStayThoughNotDrawnLately) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const size_t one = size_t{100} * 100 * 4;
  const auto background = folder / "background.svg", other = folder / "other.svg";
  std::filesystem::copy_file(folder / "dot.svg", background);
  std::filesystem::copy_file(folder / "dot.svg", other);
  // Names the background as the scene's own before it is first read; the dot copied to the other
  // file is left out of the list.
  textures.KeepOnly({{background, 100, 100}});
  ASSERT_NE(textures.Get(background, 100, 100), nullptr);
  textures.EndFrame(true);
  textures.SetBudget(0);
  // Four frames without the background are more than recent use alone would protect, so only its
  // place in the scene's list can keep it.
  for (int step = 0; step < 4; ++step) {  // covered: not drawn, but the scene's own
    ASSERT_NE(textures.Get(other, 100, 100), nullptr);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.bytes(), 2 * one) << "the scene's background went over the budget";
  ASSERT_NE(textures.Get(background, 100, 100), nullptr);
  EXPECT_EQ(textures.texturesCreated(), 2) << "the background was read again";
}

TEST_F(SpriteTexturesTest, ANewSceneKeepsOnlyThePicturesItWillDraw) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  ASSERT_NE(textures.Get(folder / "badge.svg", 40, 30), nullptr);
  ASSERT_NE(textures.Get(folder / "dot.svg", 10, 10), nullptr);
  textures.EndFrame();
  textures.KeepOnly({{folder / "dot.svg", 10, 10}});
  // The badge's 4,800 bytes go within KeepOnly itself, with no EndFrame needed, and the dot's 400
  // stay.
  EXPECT_EQ(textures.bytes(), size_t{10} * 10 * 4);
}

TEST_F(SpriteTexturesTest, AScenePreparedAgainAtNewSizesHoldsOnlyTheNewestReads) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SpriteTextures textures(renderer, true);
  const auto panel = folder / "badge.svg", dot = folder / "dot.svg";
  textures.Prepare({{panel, 400, 300}, {dot, 20, 20}});
  textures.Prepare({{panel, 420, 315}, {dot, 20, 20}});  // a pop-in moved while the scene waited
  textures.Prepare({});                                  // waits for the reads
  // Only the 420 x 315 badge and one dot may be held: (132,300 + 400) x 4 = 530,800 bytes. The 400
  // x 300 read was replaced, and the dot asked for twice at one size counts once.
  EXPECT_EQ(textures.bytes(), (size_t{420} * 315 + size_t{20} * 20) * 4);
  const TexturePixels* pixels = PixelsOf(textures.Get(panel, 420, 315));
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 420);
  // The dot is held but was never asked for with Get, so only the badge counts as created.
  EXPECT_EQ(textures.texturesCreated(), 1) << "the newest read was taken, not read again";
}

// A large sprite drawn at a new size lets its other copies go at once; a small one keeps them, as a
// ring that pulses comes back to its sizes.
TEST_F(SpriteTexturesTest, ALargeSpriteDrawnAtANewSizeKeepsOnlyThatCopy) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  struct Case {
    float first, next;
    bool bothKept;
  };
  for (const Case c : {Case{300, 340, false}, Case{40, 52, true}}) {
    // No workers, so the second size is read within its Get and both copies exist before the frame
    // ends.
    SpriteTextures textures(renderer, true, 0);
    const auto file = folder / "badge.svg";
    Picture* first = textures.Get(file, c.first, c.first);
    ASSERT_NE(first, nullptr);
    // Noted now because EndFrame may free this picture, after which the pointer must not be used.
    const size_t firstBytes = first->bytes();
    textures.EndFrame();
    textures.BeginFrame();
    Picture* next = textures.Get(file, c.next, c.next);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, first);
    const size_t nextBytes = next->bytes();
    textures.EndFrame();
    EXPECT_EQ(textures.bytes(), c.bothKept ? firstBytes + nextBytes : nextBytes) << "first drawn at " << c.first;
  }
}

// A background is read in bands on several threads: it must come out as one read whole. (Long
// slanted edges are left out: the SVG reader steps along an edge in single precision, so one read
// whole drifts by a fraction of a pixel down a long slant, and bands, starting afresh, drift less.)
TEST_F(SpriteTexturesTest, ALargePictureReadInBandsLooksAsOneReadWhole) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  const auto file = folder / "backdrop.svg";
  std::ofstream(file)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"700\" viewBox=\"0 0 1200 700\">"
         "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#8ecae6\"/>"
         "<stop offset=\"1\" stop-color=\"#023047\"/></linearGradient></defs>"
         "<rect width=\"1200\" height=\"700\" fill=\"url(#g)\"/>"
         "<circle cx=\"600\" cy=\"350\" r=\"300\" fill=\"#ffb703\" stroke=\"#2b2d42\" stroke-width=\"9\"/>"
         "<rect x=\"100.3\" y=\"77.7\" width=\"300\" height=\"415.5\" rx=\"40\" fill=\"#e63946\" fill-opacity=\"0.6\"/></svg>";
  SpriteTextures textures(renderer, true);
  const TexturePixels* banded = PixelsOf(textures.Get(file, 1100, 640));
  ASSERT_NE(banded, nullptr);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The reference takes the other path: the same SVG text sized in memory and read whole by
  // SDL_image.
  const std::string sized = SizedSvg(text.str(), 1100, 640);
  // SDL reads straight from the string's memory without copying it, so the string must live until
  // the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 1100, 640);
  // The sized SVG loader leaves the stream open, so it is closed here.
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);
  const TexturePixels reference = TexturePixels::From(whole);
  SDL_FreeSurface(whole);
  ASSERT_EQ(banded->premultiplied.size(), reference.premultiplied.size());
  // Pixels over 2 levels apart count in the first, those over 24 in the second as well. Of 704,000
  // pixels fewer than 352 may be off, and no more than 4 far off.
  int off = 0, far = 0;
  for (size_t i = 0; i < reference.premultiplied.size(); ++i) {
    const uint32_t a = banded->premultiplied[i], b = reference.premultiplied[i];
    int most = 0;
    // Takes the largest difference over the four channels, alpha included, so an error in one is
    // not averaged away by the others.
    for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    off += most > 2 ? 1 : 0;
    far += most > 24 ? 1 : 0;
  }
  // Edges crossing a band's boundary may round a level or two apart; nothing more than a stray pixel.
  EXPECT_LT(off, 1100 * 640 / 2000) << "pixels more than two levels apart";
  EXPECT_LE(far, 4) << "pixels far apart";
}

}  // namespace
}  // namespace eng
