#pragma once
// A screen drawn off screen with the game's own renderer into pixels a test can read, and the colour
// arithmetic of the accessibility tests: sRGB to linear light and relative luminance (WCAG's).
//
//   access_test::Frame frame(960, 540);
//   frame.Draw(world);
//   double y = access_test::Luminance(frame.At(frame.FromDesign({960, 540})));
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/World.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {
class SdlRenderer;
}  // namespace eng

namespace access_test {

struct Rgb {
  double r = 0, g = 0, b = 0;  // linear light, 0..1
};

// sRGB channel 0..255 to linear light.
double Linear(uint32_t channel);
Rgb LinearOf(uint32_t argb);
Rgb LinearOf(const eng::Color& srgb);
double Luminance(const Rgb& c);
// WCAG's contrast ratio of two luminances, 1..21.
double ContrastRatio(double a, double b);

class Frame {
 public:
  Frame(int width, int height);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // Draws the world as the game draws a frame, the design canvas filling the picture.
  void Draw(eng::World& world);
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels per design pixel.
  double scale() const { return width_ / 1920.0; }
  uint32_t At(int x, int y) const;
  // For looking at: the picture as a PNG; false when it could not be written.
  bool Save(const std::string& path) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> drawer_;
};

}  // namespace access_test
