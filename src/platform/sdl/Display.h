#pragma once
// Where frames go: a resizable window with a vsync renderer, or, off screen, a small window's
// surface (960x540) with the software renderer so headless runs still draw like the window (a
// screenshot draws afresh at the design size).
#include <SDL_rect.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/RendererChoice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Display {
 public:
  enum class Mode { Window, Offscreen };

  // SDL's video part must be initialised first. The error says what failed and SDL's reason.
  // A window's renderer follows preference (RendererChoice.h) and the log says which and why.
  static eng::Expected<std::unique_ptr<Display>, std::string> Open(Mode mode,
                                                                  RendererPreference preference = RendererPreference::Auto);
  // Off screen at another size (benchmarks that stand for a larger window).
  static eng::Expected<std::unique_ptr<Display>, std::string> OpenOffscreen(int width, int height);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  bool offscreen() const { return window_ == nullptr; }
  // The pixels the software renderer draws into: the off-screen frame, or a window's own surface
  // (which a resize replaces, so ask again each frame); nullptr for a GPU.
  SDL_Surface* frame() const;
  bool softwareRenderer() const { return software_; }
  // Which renderer draws and why, as the log said it.
  const std::string& rendererDescription() const { return description_; }

  // The canvas in window units (where pointer events are reported) and in output pixels (where
  // drawing happens); they differ on high-density displays.
  Letterbox windowLetterbox() const;
  Letterbox outputLetterbox() const;
  Vec2 windowSize() const;

  // Full screen on the window's display and back. With a window manager SDL asks it; without one
  // (a bare X server) nobody would act on that request while SDL already drew at the full size, so
  // the window itself is moved and resized to cover the display: the picture always fits it.
  void ToggleFullscreen();
  void Present();

 private:
  Display() = default;
  void SetIcon();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the off-screen frame
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::string description_;
  // Where the window stood before going full screen, so leaving it returns the same window.
  SDL_Rect windowedBounds_{0, 0, 0, 0};
  bool ownFullscreen_ = false;  // full screen done by resizing, for want of a window manager
};

// Where the window's icon may be, best first: installed beside the binary (share/icons in the folder above
// the binary's, as the package lays it out from /usr/games or /usr/local/bin alike), then the source tree's
// (sourceContent/../packaging), for a game run from its build folder.
std::vector<std::filesystem::path> WindowIconCandidates(const std::filesystem::path& binary,
                                                        const std::filesystem::path& sourceContent);

}  // namespace eng
