#include "platform/sdl/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"

namespace eng {
namespace {

// Must run right after the call that failed, since SDL keeps one error text and a later call may
// overwrite it.
std::string SdlReason(const std::string& what) { return what + ": " + SDL_GetError(); }

std::string RendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// GL_RENDERER of the current OpenGL context (the accelerated renderer's), or empty without one.
std::string GlDriverName() {
  // Without a current context glGetString has nothing to answer for, so a renderer that is not
  // OpenGL gives an empty name.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Off screen the frame is a small window's size: every sprite rasterises at half the design's area
// or less, which keeps a headless run's memory near a window's.
constexpr int kOffscreenWidth = 960, kOffscreenHeight = 540;

// A 16:9 window two thirds of the desktop's height, so it fits with the taskbar and title bar.
SDL_Point StartSize() {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {1280, 720};
  // A usable area of 1920x1040 gives 693 high and 1232 wide. On an upright 1080x1920 one, 1280
  // high would need 2275 across, so the width is cut to 972 and the height follows as 546.
  int height = usable.h * 2 / 3;
  int width = height * 16 / 9;
  if (width > usable.w * 9 / 10) {
    width = usable.w * 9 / 10;
    height = width * 9 / 16;
  }
  return {std::max(width, 480), std::max(height, 270)};
}

// Whether a window manager runs on this X server: one owns the selection WM_S<screen> (ICCCM).
// Xlib is reached through SDL's loader, as SDL itself does, so the game links no X library. Any
// other video driver (Wayland, a phone) always has something that manages windows.
bool HasWindowManager() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return true;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return true;
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using DefaultScreen = int (*)(void*);
  using InternAtom = unsigned long (*)(void*, const char*, int);
  using GetSelectionOwner = unsigned long (*)(void*, unsigned long);
  auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  auto screen = reinterpret_cast<DefaultScreen>(SDL_LoadFunction(xlib, "XDefaultScreen"));
  auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  auto owner = reinterpret_cast<GetSelectionOwner>(SDL_LoadFunction(xlib, "XGetSelectionOwner"));
  bool managed = true;
  if (open && close && screen && intern && owner) {
    if (void* x = open(nullptr)) {
      char name[32];
      std::snprintf(name, sizeof name, "WM_S%d", screen(x));
      managed = owner(x, intern(x, name, 0)) != 0;
      close(x);
    }
  }
  SDL_UnloadObject(xlib);
  return managed;
}

std::filesystem::path OwnBinary() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace

std::vector<std::filesystem::path> WindowIconCandidates(const std::filesystem::path& binary,
                                                        const std::filesystem::path& sourceContent) {
  std::vector<std::filesystem::path> paths;
  if (!binary.empty()) {
    paths.push_back(binary.parent_path().parent_path() / "share" / "icons" / "hicolor" / "scalable" / "apps" /
                    "newsproof.svg");
  }
  if (!sourceContent.empty()) paths.push_back(sourceContent.parent_path() / "packaging" / "newsproof.svg");
  return paths;
}

// The game's icon drawn at the size window managers show largest in task bars and switchers.
void Display::SetIcon() {
#ifdef NEWSPROOF_CONTENT_DIR
  const std::filesystem::path sourceContent = NEWSPROOF_CONTENT_DIR;
#else
  const std::filesystem::path sourceContent;
#endif
  constexpr int kIconSize = 64;
  for (const std::filesystem::path& path : WindowIconCandidates(OwnBinary(), sourceContent)) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, kIconSize, kIconSize) : nullptr;
    if (file) SDL_RWclose(file);
    if (!icon) {
      Log::Warning("The window's icon " + path.string() + " cannot be read: " + SDL_GetError());
      continue;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return;
  }
  Log::Info("The window has no icon: newsproof.svg is neither installed nor in the source tree");
}

eng::Expected<std::unique_ptr<Display>, std::string> Display::OpenOffscreen(int width, int height) {
  std::unique_ptr<Display> display(new Display());
  display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!display->surface_) return eng::Unexpected(SdlReason("Cannot create the off-screen frame"));
  display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
  if (!display->renderer_) return eng::Unexpected(SdlReason("Cannot create the off-screen renderer"));
  display->software_ = true;
  display->description_ = "software (off screen)";
  Log::Info("Renderer: " + display->description_);
  return display;
}

eng::Expected<std::unique_ptr<Display>, std::string> Display::Open(Mode mode, RendererPreference preference) {
  // Drawn at a small window's size, not the design's: a screenshot draws at the design size itself.
  if (mode == Mode::Offscreen) return OpenOffscreen(kOffscreenWidth, kOffscreenHeight);
  std::unique_ptr<Display> display(new Display());

  const SDL_Point size = StartSize();
  // Hidden until its renderer is settled: checking the OpenGL driver may mean starting again.
  display->window_ = SDL_CreateWindow("Newsproof", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!display->window_) return eng::Unexpected(SdlReason("Cannot open the window"));
  SDL_SetWindowMinimumSize(display->window_, 320, 180);
  RendererDecision decision = ChooseRenderer(preference, ReadGraphicsFacts());
  std::string name;
  if (!decision.software) {
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                      SDL_RENDERER_TARGETTEXTURE);
    if (!display->renderer_) {
      decision = {true, false, "no accelerated renderer: " + std::string(SDL_GetError())};
    } else {
      name = RendererName(display->renderer_);
      const std::string driver = GlDriverName();
      if (!driver.empty()) name += " on " + driver;
      if (decision.checkDriver && IsSoftwareGlDriver(driver)) {
        decision = {true, false, "the OpenGL driver is " + driver + ", a software one"};
        // The window now belongs to OpenGL; a fresh one gets a plain framebuffer.
        SDL_DestroyRenderer(display->renderer_);
        display->renderer_ = nullptr;
        SDL_DestroyWindow(display->window_);
        display->window_ = SDL_CreateWindow("Newsproof", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!display->window_) return eng::Unexpected(SdlReason("Cannot open the window"));
        SDL_SetWindowMinimumSize(display->window_, 320, 180);
      }
    }
  }
  if (decision.software) {
    // SDL would otherwise put the window's pixels on screen through an OpenGL texture, loading the
    // very driver the software renderer is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!display->renderer_) return eng::Unexpected(SdlReason("Cannot create a renderer for the window"));
    name = RendererName(display->renderer_);
  }
  display->software_ = decision.software;
  display->description_ = (decision.software ? "software" : "gpu, " + name) + " (" + decision.reason + ")";
  Log::Info("Renderer: " + display->description_);
#ifndef __EMSCRIPTEN__
  display->SetIcon();  // a page's icon is the page's own
#endif
  SDL_ShowWindow(display->window_);
  return display;
}

// SDL owns a window's surface, so callers must not free what they get here.
SDL_Surface* Display::frame() const {
  if (!window_) return surface_;
  return software_ ? SDL_GetWindowSurface(window_) : nullptr;
}

// The renderer goes before the surface or window it draws to. Any of the three may be null after
// an Open that failed midway.
Display::~Display() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 Display::windowSize() const {
  if (!window_) return {kDesignWidth, kDesignHeight};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox Display::windowLetterbox() const {
  const Vec2 size = windowSize();
  return Letterbox::Fit(size.x, size.y);
}

// Asks the renderer, not the window, because only it knows the size in pixels; if the query fails
// the size stays 0 by 0.
Letterbox Display::outputLetterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

void Display::ToggleFullscreen() {
  if (!window_) return;
  const bool full = ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) {
    SDL_GetWindowPosition(window_, &windowedBounds_.x, &windowedBounds_.y);
    SDL_GetWindowSize(window_, &windowedBounds_.w, &windowedBounds_.h);
  }
  if (ownFullscreen_) {
    ownFullscreen_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
  } else if (!full && !HasWindowManager()) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) {
      Log::Warning("Cannot switch full screen: " + std::string(SDL_GetError()));
      return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    ownFullscreen_ = true;
    return;
  } else if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("Cannot switch full screen: " + std::string(SDL_GetError()));
    return;
  }
  // Some window managers hand back a maximised or moved window; put it back as it was.
  if (full && windowedBounds_.w > 0 && windowedBounds_.h > 0) {
    SDL_SetWindowSize(window_, windowedBounds_.w, windowedBounds_.h);
    SDL_SetWindowPosition(window_, windowedBounds_.x, windowedBounds_.y);
  }
}

void Display::Present() {
  // Off screen there is no window to show the frame in, so this does nothing.
  if (window_) SDL_RenderPresent(renderer_);
}

}  // namespace eng
