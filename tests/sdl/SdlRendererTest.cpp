/*
 * Draws small worlds into an off-screen surface and checks the pixels that come out, along with
 * the renderer's counters and its answers about whether a frame was drawn. The fixture starts a
 * headless game with a camera, adds a canvas, and opens surface, SDL renderer and drawer at the
 * first Draw unless a test called Open before it. Tests place objects in design pixels counted
 * from the bottom left and sample the frame from its top left, so a design height y is read at row
 * 1080 - y. The parameter runs each case through both ways of drawing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/gfx/Camera.h"
#include "names/Palette.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// A world drawn by the SDL renderer into an off-screen software frame, as --headless does: either
// through SDL's own blitter or blended straight into the frame (the parameter).
class SdlRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  // The scene's function makes only the camera; the canvas is added after Start. Loading scene 0
  // again therefore brings back the sky and nothing a test built.
  SdlRendererTest() : game({{"Empty", [](World& w) { w.CreateObject("Camera").AddComponent<Camera>().background = palette::Sky; }}}) {
    game.Start();
    canvas = &world().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  // The order matters: the drawer works through the SDL renderer, and the renderer draws into the
  // surface, so each goes before what it depends on. The null checks cover a test that ends before
  // anything was opened.
  ~SdlRendererTest() override {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
  }

  World& world() { return game.world(); }

  // Call it at most once and before the first Draw, which otherwise opens a 1920 x 1080 frame
  // itself.
  void Open(int width, int height) {
    frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(frame);
    // A failed ASSERT returns from the function it stands in, so this one has to stay void.
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Handing over the surface lets the drawer blend into its pixels itself; with null the drawing
    // goes through SDL.
    drawer = std::make_unique<SdlRenderer>(renderer, GetParam() ? frame : nullptr);
  }

  void Draw() {
    if (!drawer) Open(1920, 1080);
    drawer->Draw(world(), Letterbox::Fit(static_cast<float>(frame->w), static_cast<float>(frame->h)));
    // SDL queues its render commands, so without the flush Pixel could read the surface before
    // they have run.
    SDL_RenderFlush(renderer);
  }

  // The frame's colour at a pixel (top-left origin), as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels. The mask then drops the alpha: 0xFFE63946 reads as 0xE63946.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
    return row[x] & 0xFFFFFF;
  }

  // A box given a parent is placed from that parent's bottom left. The groups below span the whole
  // canvas from 0, 0, so boxes inside them still read in canvas coordinates.
  Object& Box(const std::string& name, Rect design, Object* parent = nullptr) {
    Object& o = world().CreateObject(name, parent ? parent : canvas);
    // Anchored at the bottom left of the canvas, so the rect reads in design pixels.
    o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {design.x, design.y}, {design.width, design.height});
    return o;
  }

  Image& Plain(Object& o, Color color) {
    Image& image = o.AddComponent<Image>();
    image.color = color;
    return image;
  }

  HeadlessGame game;
  Object* canvas = nullptr;
  // This and the two fields after it stay null until Open.
  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
};

// Has to match palette::Sky, which the camera clears to, written as the number Pixel returns.
constexpr uint32_t kSky = 0x8ECAE6;
// The red and teal these checks read back by their values (the palette's may change shade).
constexpr eng::Color kRed = eng::Color::Hex(0xE63946);
constexpr eng::Color kTeal = eng::Color::Hex(0x219EBC);

TEST_P(SdlRendererTest, UnchangedLabelsAreNotRenderedAgainAndAFadeOnlyChangesTheirAlpha) {
  Text& label = Box("Label", {100, 100, 600, 100}).AddComponent<Text>();
  label.text = "Fake or <color=#E63946>real</color>?";
  Draw();
  Draw();
  // The counters add up over the drawer's life, so the state after two equal frames is kept to
  // compare with. New text and a new font size each cost one more rendering below.
  const auto first = drawer->stats();
  EXPECT_EQ(first.labelsRendered, 1);

  label.color = label.color.WithAlpha(0.5f);  // what a fade does
  Draw();
  EXPECT_EQ(drawer->stats().labelsRendered, 1);
  EXPECT_EQ(drawer->stats().texturesCreated, first.texturesCreated);

  label.SetText("Real");
  Draw();
  EXPECT_EQ(drawer->stats().labelsRendered, 2);
  label.fontSize = 64;
  Draw();
  EXPECT_EQ(drawer->stats().labelsRendered, 3);
}

TEST_P(SdlRendererTest, ImagesDrawTheirColourInTheirBoxAboveTheCameraBackground) {
  Plain(Box("Red", {100, 100, 200, 100}), kRed);
  Draw();
  EXPECT_EQ(Pixel(200, 1080 - 150), 0xE63946u);  // the box's middle, y flipped to the frame's rows
  EXPECT_EQ(Pixel(50, 1080 - 150), kSky);
  EXPECT_EQ(Pixel(350, 1080 - 150), kSky);
}

TEST_P(SdlRendererTest, AWindowOfAnotherShapeGetsBlackBarsAndTheWholeCanvasScaled) {
  // The scale is 1000 / 1920, which makes 1080 rows 562.5 high and leaves (1000 - 562.5) / 2 =
  // 218.75 above and below. Rows 100 and 900 fall in the bars; 2, 230 lies just inside the
  // picture's top left corner.
  Open(1000, 1000);  // canvas 1000 x 562.5 at y 218.75
  Plain(Box("Red", {0, 0, 1920, 1080}), kRed);
  Draw();
  EXPECT_EQ(Pixel(500, 100), 0x000000u);
  EXPECT_EQ(Pixel(500, 900), 0x000000u);
  EXPECT_EQ(Pixel(500, 500), 0xE63946u);
  EXPECT_EQ(Pixel(2, 230), 0xE63946u);
}

TEST_P(SdlRendererTest, RoundedImagesKeepTheirCornersClearAndTheirOutlineDark) {
  Image& card = Plain(Box("Card", {100, 100, 400, 300}), palette::Paper);
  card.cornerRadius = 60;
  card.outlineWidth = 6;
  card.outlineColor = palette::Ink;
  Draw();
  // The corner's circle is centred at design 160, 340. The point 102, 398 is 58 from it on both
  // axes, about 82 in a straight line, so it lies beyond the radius of 60 though inside the box.
  EXPECT_EQ(Pixel(102, 1080 - 398), kSky);        // outside the rounded corner
  EXPECT_EQ(Pixel(300, 1080 - 250), 0xF8F4E3u);   // the middle
  // The box's top edge is at 400, so 397 is halfway through the outline's 6 pixels.
  EXPECT_EQ(Pixel(300, 1080 - 397), 0x2B2D42u);   // the outline along the top edge
}

// Half transparency comes once from the image's own colour and once from a group above an opaque
// image; both must mix alike. For the red channel that is (230 + 142) / 2 = 186, with two levels
// allowed for rounding.
TEST_P(SdlRendererTest, HalfTransparentShapesMixWithWhatIsUnderThem) {
  Image& glass = Plain(Box("Glass", {100, 100, 400, 300}), kRed.WithAlpha(0.5f));
  glass.cornerRadius = 20;
  Object& group = Box("Group", {0, 0, 1920, 1080});
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Plain(Box("Faded", {600, 100, 400, 300}, &group), kRed).cornerRadius = 20;
  Draw();
  for (int x : {300, 800}) {
    const uint32_t p = Pixel(x, 1080 - 250);
    // Half of wrong (E6 39 46) over sky (8E CA E6).
    EXPECT_NEAR(static_cast<int>(p >> 16), (0xE6 + 0x8E) / 2, 2) << x;
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), (0x39 + 0xCA) / 2, 2) << x;
    EXPECT_NEAR(static_cast<int>(p & 0xFF), (0x46 + 0xE6) / 2, 2) << x;
  }
}

TEST_P(SdlRendererTest, ATransparentCanvasGroupHidesItsSubtree) {
  Object& group = Box("Group", {0, 0, 1920, 1080});
  CanvasGroup& fade = group.AddComponent<CanvasGroup>();
  Plain(Box("Red", {100, 100, 200, 100}, &group), kRed);
  fade.alpha = 0;
  Draw();
  EXPECT_EQ(Pixel(200, 1080 - 150), kSky);
  // Shown again after being hidden, so a subtree skipped at alpha 0 must not stay skipped.
  fade.alpha = 1;
  Draw();
  EXPECT_EQ(Pixel(200, 1080 - 150), 0xE63946u);
}

TEST_P(SdlRendererTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
  Object& view = Box("View", {100, 100, 300, 200});
  Object& content = Box("Content", {0, 0, 0, 0}, &view);
  // Unscrolled, this spans design x -100 to 1100 while the viewport spans 100 to 400. The samples
  // at 50 and 600 are thus on the image but outside the view, and show sky only if it is clipped.
  Plain(Box("Wide", {-200, 0, 1200, 200}, &content), kRed).cornerRadius = 8;  // a shape texture
  view.AddComponent<ScrollRect>().content = &content;
  Draw();
  EXPECT_EQ(Pixel(250, 1080 - 200), 0xE63946u);
  EXPECT_EQ(Pixel(50, 1080 - 200), kSky);
  EXPECT_EQ(Pixel(600, 1080 - 200), kSky);
}

TEST_P(SdlRendererTest, ASpriteFileThatCannotBeReadIsReportedOnceAndDrawsNothing) {
  // A PNG header with a size and nothing after it: the size can be read, the pixels cannot.
  const auto file = game.dataFolder() / "broken.png";
  {
    std::ofstream out(file, std::ios::binary);
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   0,   64,  0,    0,    0,    64,   8, 6, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  SpriteRef sprite = Sprite::LoadFile(file);
  ASSERT_NE(sprite, nullptr) << "the sprite side should read the size from the header";
  Object& o = world().CreateObject("Broken");
  o.AddComponent<SpriteRenderer>().sprite = sprite;
  Draw();
  // The second frame meets the same broken file, so a report made per frame would count two.
  Draw();
  int reports = 0;
  // Counted by the message's opening words, so a new wording in the renderer's log has to be
  // carried over here.
  for (const LogLine& line : game.log().lines()) reports += line.text.starts_with("Cannot draw the sprite") ? 1 : 0;
  EXPECT_EQ(reports, 1);
  // The object stands at the world's origin, which the camera shows in the middle of the frame.
  EXPECT_EQ(Pixel(960, 540), kSky);
}

// What DrawIfChanged must notice: anything that shows. Each change is made after a frame that drew
// the scene as it was; the frame after it must be drawn and show it, the frame after that not.
struct Change {
  const char* what;
  std::function<void(Image&, Text&, CanvasGroup&)> make;
  int x, y;           // a pixel the change shows at (frame rows, top left)
  // Zero means no pixel is checked and only the drawn or not drawn answer counts, so black cannot
  // be expected here.
  uint32_t colour;    // what it shows there
};

TEST_P(SdlRendererTest, AFrameIsDrawnAgainOnlyWhenSomethingInItChanged) {
  Object& group = Box("Group", {0, 0, 1920, 1080});
  CanvasGroup& fade = group.AddComponent<CanvasGroup>();
  Image& box = Plain(Box("Red", {100, 100, 200, 100}, &group), kRed);
  Text& label = Box("Label", {800, 600, 600, 100}, &group).AddComponent<Text>();
  label.text = "Fake or real?";
  // The changes build on one another, so their order matters: the move takes the box from x
  // 100-300 to 500-700, and the later entries sample it at 600.
  const Change changes[] = {
      {"a move", [](Image& i, Text&, CanvasGroup&) { i.object().GetComponent<RectTransform>()->anchoredPosition.x += 400; },
       600, 1080 - 150, 0xE63946u},
      {"a colour", [](Image& i, Text&, CanvasGroup&) { i.color = kTeal; }, 600, 1080 - 150, 0},
      {"a text", [](Image&, Text& t, CanvasGroup&) { t.SetText("Real"); }, 0, 0, 0},
      {"a fade", [](Image&, Text&, CanvasGroup& g) { g.alpha = 0; }, 600, 1080 - 150, kSky},
      {"showing again", [](Image&, Text&, CanvasGroup& g) { g.alpha = 1; }, 0, 0, 0},
      {"hiding", [](Image& i, Text&, CanvasGroup&) { i.object().SetActive(false); }, 600, 1080 - 150, kSky},
  };
  auto drawn = [&] { return drawer->DrawIfChanged(world(), Letterbox::Fit(1920, 1080)); };
  // This opens the drawer. It does not stand in for DrawIfChanged's own first frame, which is
  // still expected to answer true.
  Draw();
  EXPECT_TRUE(drawn()) << "the first frame";
  EXPECT_FALSE(drawn()) << "nothing changed";
  for (const Change& change : changes) {
    change.make(box, label, fade);
    EXPECT_TRUE(drawn()) << change.what;
    SDL_RenderFlush(renderer);
    if (change.colour) {
      EXPECT_EQ(Pixel(change.x, change.y), change.colour) << change.what;
    }
    EXPECT_FALSE(drawn()) << "after " << change.what;
  }
}

TEST_P(SdlRendererTest, WhatAnOpaquePictureOverTheWholeCanvasHidesIsNeitherDrawnNorWatched) {
  const auto file = game.dataFolder() / "backdrop.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"108\" viewBox=\"0 0 192 108\">"
                         "<rect width=\"192\" height=\"108\" fill=\"#ffb703\"/></svg>";
  Image& under = Plain(Box("Under", {100, 100, 200, 100}), kRed);
  // Made after the red box under the same parent, so it is drawn over it.
  Image& backdrop = Box("Backdrop", {0, 0, 1920, 1080}).AddComponent<Image>();
  backdrop.sprite = Sprite::LoadFile(file);
  auto drawn = [&] { return drawer->DrawIfChanged(world(), Letterbox::Fit(1920, 1080)); };
  Draw();
  drawn();
  drawn();
  SDL_RenderFlush(renderer);
  EXPECT_EQ(Pixel(200, 1080 - 150), 0xFFB703u);
  under.color = kTeal;
  EXPECT_FALSE(drawn()) << "a change under the backdrop does not show";
  // Once faded the backdrop no longer hides anything, and the teal set while it was covered must
  // show: red is (255 + 33) / 2 = 144, blue (3 + 188) / 2 = 95.
  backdrop.color = backdrop.color.WithAlpha(0.5f);
  EXPECT_TRUE(drawn()) << "a see-through backdrop shows what is under it";
  SDL_RenderFlush(renderer);
  const uint32_t seen = Pixel(200, 1080 - 150);
  EXPECT_NEAR(static_cast<int>(seen >> 16), (0xFF + 0x21) / 2, 2) << "half the backdrop, half the teal under it";
  EXPECT_NEAR(static_cast<int>(seen & 0xFF), (0x03 + 0xBC) / 2, 2);
}

TEST_P(SdlRendererTest, ANewScenesFirstFrameFreesThePicturesOnlyTheOldSceneDrew) {
  for (int i = 0; i < 3; ++i) {
    const auto file = game.dataFolder() / ("badge" + std::to_string(i) + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><circle cx=\"50\" cy=\"50\" "
                           "r=\"40\" fill=\"#e63946\"/></svg>";
    Box("Badge" + std::to_string(i), {100.0f + i * 300, 100, 300, 300}).AddComponent<Image>().sprite = Sprite::LoadFile(file);
  }
  Draw();
  const size_t oldScene = drawer->stats().pictureBytes;
  // Three badges of 300 x 300 at four bytes a pixel are 1,080,000 bytes. After the scene change
  // less than one badge's 360,000 may be left.
  EXPECT_GE(oldScene, size_t{3 * 300 * 300 * 4});
  world().LoadSceneNow(0);  // the badges were this scene's
  drawer->DrawIfChanged(world(), Letterbox::Fit(1920, 1080));
  EXPECT_LT(drawer->stats().pictureBytes, size_t{300 * 300 * 4});
}

// A picture never seen before (a results screen coming up) is read by the workers while the last
// frame stays up, then shown; a drawing that must show now (a screenshot) reads it at once.
TEST_P(SdlRendererTest, APictureNeverSeenWaitsBehindTheLastFrameButNotInAScreenshot) {
  auto badge = [&](const std::string& name, Rect at) {
    const auto file = game.dataFolder() / (name + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"100\" "
                           "height=\"100\" fill=\"#e63946\"/></svg>";
    Box(name, at).AddComponent<Image>().sprite = Sprite::LoadFile(file);
  };
  auto drawn = [&] { return drawer->DrawIfChanged(world(), Letterbox::Fit(1920, 1080)); };
  Draw();
  EXPECT_TRUE(drawn());
  // Covers design heights 0 to 540, the lower half of the frame, where row 900 is.
  badge("Late", {0, 0, 1920, 540});
  EXPECT_FALSE(drawn()) << "drawn before its picture was read";
  SDL_RenderFlush(renderer);
  EXPECT_EQ(Pixel(960, 900), kSky) << "the last frame stays up meanwhile";
  // How many calls the workers need is not fixed, so it asks until a frame is drawn; the cap turns
  // a picture that never arrives into a failure instead of an endless loop.
  int frames = 1;
  while (!drawn() && frames < 100000) ++frames;
  SDL_RenderFlush(renderer);
  EXPECT_LT(frames, 100000) << "never shown";
  EXPECT_EQ(Pixel(960, 900), 0xE63946u);

  // Covers the upper half, where row 200 is. One Draw has to be enough, with no polling.
  badge("Shot", {0, 540, 1920, 540});
  Draw();
  EXPECT_EQ(Pixel(960, 200), 0xE63946u) << "a screenshot's drawing waited for nothing";
}

// The names replace the bare parameter index in the test output; GoogleTest accepts only letters,
// digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Renderer, SdlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "Direct" : "ThroughSdl"; });

}  // namespace
}  // namespace eng
