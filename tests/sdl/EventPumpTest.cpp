/*
 * Builds SDL events by hand, gives them straight to EventPump::Handle without SDL's event queue,
 * and checks what the game would then read. Touches, mouse buttons, keys and focus changes go into
 * an Input and are read after BeginFrame, which starts the frame they belong to. Quit requests,
 * redraw requests and the full-screen switch are read with no BeginFrame between. One fixture runs
 * on an off-screen display and the other on a real window, and a table of controller buttons is
 * checked against the name lookup directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/EventPump.h"

namespace eng {
namespace {

// Only the scancode identifies the key: keysym.sym stays zero from the initialiser, so these tests
// hold the pump to reading physical key codes.
void SendKey(EventPump& pump, Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  pump.Handle(e);
}

// SDL events as a device reports them, through the pump into this frame's input. The off-screen
// display stands for a window of the design size.
class EventPumpTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so input and display must stay declared before the
  // pump that is constructed from them.
  EventPumpTest() : display(Display::Open(Display::Mode::Offscreen).value()), pump(input, *display) {}

  // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards from
  // the top.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    pump.Handle(e);
  }
  void Key(Uint32 type, SDL_Scancode code, bool repeat = false) { SendKey(pump, type, code, repeat); }
  // Unlike a finger's, x and y are whole window coordinates from the top left. The sending device
  // goes in `which`, which is how copies made from touches can be told apart.
  void Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    pump.Handle(e);
  }

  Input input;
  std::unique_ptr<Display> display;
  EventPump pump;
};

TEST_F(EventPumpTest, FingersArriveInDesignPixelsFromTheBottomLeft) {
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  // On a 1920 by 1080 design, x is 0.25 * 1920 = 480, and y is flipped: (1 - 0.25) * 1080 = 810.
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{480, 810}));
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST_F(EventPumpTest, FingersAreNumberedInTouchOrderAndNumbersAreReused) {
  Finger(SDL_FINGERDOWN, 9000001, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 42, 0.9f, 0.9f);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  Finger(SDL_FINGERUP, 9000001, 0.1f, 0.1f);
  input.BeginFrame();
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  input.BeginFrame();
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  // Place in the list and finger number differ here: the finger still held has moved up to index
  // 0, and the new one follows at index 1 although its number is 0.
  EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "the free number 0 goes to the new finger";
}

TEST_F(EventPumpTest, AMoveOfAFingerThatNeverWentDownIsIgnored) {
  Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(EventPumpTest, TheMouseActsAsAFingerButSdlsTouchCopiesAreDropped) {
  // SDL marks a mouse event it made from a touch with this id. The finger event arrives as well,
  // so taking both would count one touch twice.
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 960, 80);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // 80 down from the top is 1080 - 80 = 1000 up from the bottom.
  EXPECT_EQ(input.mousePosition(), (Vec2{960, 1000}));
}

// SDL's off-screen video driver makes real windows that nobody sees, so a window's full-screen
// switch can be watched without a screen.
class EventPumpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is chosen when the video subsystem starts, so the hint has to come first.
    // Override priority makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    videoStarted_ = true;
    auto opened = Display::Open(Display::Mode::Window, RendererPreference::Software);
    ASSERT_TRUE(opened.has_value()) << opened.error();
    display = std::move(*opened);
    window = SDL_RenderGetWindow(display->renderer());
    ASSERT_NE(window, nullptr);
    pump.emplace(input, *display);
  }
  // Runs even when an assertion ended SetUp early, hence the check of videoStarted_. The pump goes
  // before the display it refers to, and the display's window before the video subsystem beneath
  // it.
  void TearDown() override {
    pump.reset();
    display.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  void Key(Uint32 type, SDL_Scancode code, bool repeat = false) { SendKey(*pump, type, code, repeat); }
  bool FullScreen() const {
    // The desktop flag is made of several bits and includes the plain full-screen one, so a
    // nonzero test would also accept ordinary full screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  Input input;
  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
  // Optional because the pump needs a display, and that is opened only in SetUp.
  std::optional<EventPump> pump;

 private:
  bool videoStarted_ = false;
};

TEST_F(EventPumpWindowTest, KeysArriveByNameOncePerPressAndF11IsKeptByTheWindow) {
  ASSERT_FALSE(FullScreen());
  Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
  Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, true);
  Key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  EXPECT_TRUE(FullScreen()) << "a press of F11 switches to full screen at once";
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("escape"));
  // The key's repeats and its release leave the window as it is.
  Key(SDL_KEYDOWN, SDL_SCANCODE_F11, true);
  Key(SDL_KEYUP, SDL_SCANCODE_F11);
  EXPECT_TRUE(FullScreen());
  Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp("escape"));
  EXPECT_FALSE(input.GetKey("escape"));
  // The next press goes back to the window.
  Key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  EXPECT_FALSE(FullScreen());
}

TEST_F(EventPumpTest, FocusChangesAndTheCloseButtonAreReported) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump.Handle(e);
  input.BeginFrame();
  // An empty optional does not equal one holding false, so a focus change that went unreported
  // fails here too.
  EXPECT_EQ(input.focusChange(), std::optional<bool>(false));
  EXPECT_FALSE(pump.quitRequested());
  e.type = SDL_QUIT;
  pump.Handle(e);
  EXPECT_TRUE(pump.quitRequested());
}

// A window that was uncovered, resized or shown again has lost what it showed (or has new pixels):
// the next frame is drawn even when the game did not change. Focus alone changes nothing on screen.
TEST_F(EventPumpTest, WindowEventsThatLoseThePictureAskForARedrawOnce) {
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    pump.Handle(e);
  };
  EXPECT_FALSE(pump.TakeRedrawRequest());
  for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
    window(what);
    EXPECT_TRUE(pump.TakeRedrawRequest()) << int{what};
    EXPECT_FALSE(pump.TakeRedrawRequest()) << "asked once per event";
  }
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  window(SDL_WINDOWEVENT_MOVED);
  EXPECT_FALSE(pump.TakeRedrawRequest());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

struct PadCase {
  int button;
  // Empty when the button stands for no key.
  std::optional<std::string> name;
};

class ControllerButtonTest : public ::testing::TestWithParam<PadCase> {};

// The d-pad's up and down must not arrive as "up" and "down": in a round those win and fail it.
TEST_P(ControllerButtonTest, ArrivesAsTheKeyTheGameReadsForIt) {
  EXPECT_EQ(KeyNameForControllerButton(GetParam().button), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ControllerButtonTest,
                         ::testing::Values(PadCase{SDL_CONTROLLER_BUTTON_DPAD_UP, "pad up"},
                                           PadCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad down"},
                                           PadCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
                                           PadCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
                                           PadCase{SDL_CONTROLLER_BUTTON_A, "return"}, PadCase{SDL_CONTROLLER_BUTTON_B, "escape"},
                                           PadCase{SDL_CONTROLLER_BUTTON_X, std::nullopt},
                                           PadCase{SDL_CONTROLLER_BUTTON_START, std::nullopt}));

// The table above checks only the lookup; this takes one button through Handle, so the name must
// also reach the input.
TEST_F(EventPumpTest, AControllerButtonArrivesAsItsKey) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
  pump.Handle(e);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("pad up"));
  EXPECT_FALSE(input.GetKeyDown("up"));
}

}  // namespace
}  // namespace eng
