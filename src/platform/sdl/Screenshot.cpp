/*
 * Draws the world afresh at design size and writes the result as a PNG, by one of three routes. A
 * design-sized frame is drawn into and saved directly, a frame of another size hands over to
 * SaveDesignSized, and with no frame the renderer draws into a texture whose pixels are copied to
 * a surface. Each route returns the error text of SDL or SDL_image together with the file name.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/gfx/Screen.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {
namespace {

// An off-screen frame smaller than the design: the shot is drawn afresh into a design-sized frame of
// its own, as an off-screen frame of that size would draw it, and everything it read goes with it.
eng::Expected<void, std::string> SaveDesignSized(World& world, const std::string& name) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // The software renderer writes straight into frame's pixels, so the PNG needs no read-back; a
  // failed surface skips this call and leaves its own error for SDL_GetError.
  SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  std::string error;
  if (!renderer) {
    error = SDL_GetError();
  } else {
    {
      SdlRenderer drawer(renderer, frame);
      drawer.Draw(world, Letterbox::Fit(kDesignWidth, kDesignHeight));
      // SDL may still hold queued draw commands; without the flush the surface could be saved
      // before they reach it.
      SDL_RenderFlush(renderer);
    }  // its pictures go before their renderer
    if (IMG_SavePNG(frame, name.c_str()) != 0) error = IMG_GetError();
  }
  // The renderer draws into frame, so it goes first.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (frame) SDL_FreeSurface(frame);
  if (!error.empty()) return eng::Unexpected("Cannot save the screenshot " + name + ": " + error);
  return {};
}

}  // namespace

eng::Expected<void, std::string> SaveScreenshot(SDL_Renderer* renderer, SdlRenderer& drawer, World& world,
                                                const std::filesystem::path& file, SDL_Surface* frame) {
  const std::string name = file.string();
  if (frame && frame->w == kDesignWidth && frame->h == kDesignHeight) {
    drawer.Draw(world, Letterbox::Fit(kDesignWidth, kDesignHeight));
    SDL_RenderFlush(renderer);
    if (IMG_SavePNG(frame, name.c_str()) != 0) return eng::Unexpected("Cannot save the screenshot " + name + ": " + IMG_GetError());
    return {};
  }
  if (frame) return SaveDesignSized(world, name);
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDesignWidth,
                                          kDesignHeight);
  if (!target) return eng::Unexpected("Cannot take the screenshot " + name + ": " + SDL_GetError());
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  drawer.Draw(world, Letterbox::Fit(kDesignWidth, kDesignHeight));

  std::string error;
  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!read) {
    error = SDL_GetError();
  } else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
    error = SDL_GetError();
  } else if (IMG_SavePNG(read, name.c_str()) != 0) {
    error = IMG_GetError();
  }
  if (read) SDL_FreeSurface(read);
  // Reading pixels works on the current target, so the previous one comes back only now, after
  // success and failure alike.
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  if (!error.empty()) return eng::Unexpected("Cannot save the screenshot " + name + ": " + error);
  return {};
}

}  // namespace eng
