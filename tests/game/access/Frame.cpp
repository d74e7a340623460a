/*
 * Draws a world through SDL's software renderer into an ARGB8888 surface, so that single pixels
 * can be read back, and turns sRGB values into linear light, luminance and contrast. The
 * constructor builds surface, renderer and drawer in that order, the last two only if the one
 * before exists. Draw, At and Save check for what they need, and without it do nothing or return 0
 * or false.
 */
#include "game/access/Frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlRenderer.h"

namespace access_test {

double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb LinearOf(uint32_t argb) { return {Linear((argb >> 16) & 0xFF), Linear((argb >> 8) & 0xFF), Linear(argb & 0xFF)}; }

Rgb LinearOf(const eng::Color& srgb) {
  // Clamps and rounds to a whole 0..255 step first, as a packed pixel holds it: 0.5 gives 127.5,
  // which becomes 128.
  const auto channel = [](float c) { return Linear(static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255))); };
  return {channel(srgb.r), channel(srgb.g), channel(srgb.b)};
}

double Luminance(const Rgb& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Frame::Frame(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (renderer_) drawer_ = std::make_unique<eng::SdlRenderer>(renderer_, surface_);
}

Frame::~Frame() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Frame::Draw(eng::World& world) {
  if (!drawer_) return;
  drawer_->Draw(world, eng::Letterbox::Fit(width_, height_));
  // SDL may still hold queued draw calls; without the flush At could read the pixels from before
  // them.
  SDL_RenderFlush(renderer_);
}

uint32_t Frame::At(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

bool Frame::Save(const std::string& path) const { return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace access_test
