#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/sdl/SvgSizing.h"

namespace eng {
namespace {

constexpr int64_t kKeepFrames = 300;  // five seconds unused, then freed

}  // namespace

SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

int SpriteTextures::SizeStep(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels <= 32) return static_cast<int>(std::ceil(pixels / 4) * 4);
  // 32 * 2^(k/6): six steps per doubling.
  const double k = std::ceil(6.0 * std::log2(pixels / 32.0) - 1e-9);
  return static_cast<int>(std::ceil(32.0 * std::exp2(k / 6.0)));
}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}


SDL_Surface* SpriteTextures::Load(const std::filesystem::path& file, bool svg, int width, int height) {
  if (!svg) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    return ToArgb(surface);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SDL_SetError("cannot open the file");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Sized exactly, so a sprite stretched over a box of another shape is drawn pixel for pixel.
  const std::string sized = SizedSvg(text.str(), width, height);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return ToArgb(surface);
}

SDL_Texture* SpriteTextures::Get(const std::filesystem::path& file, float width, float height) {
  const std::string name = file.string();
  if (failed_.contains(name)) return nullptr;
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool svg = extension == ".svg";
  const int exactWidth = std::max(1, static_cast<int>(std::lround(width)));
  const int exactHeight = std::max(1, static_cast<int>(std::lround(height)));
  Key key{name, svg ? exactWidth : 0, svg ? exactHeight : 0};
  auto it = entries_.find(key);
  if (it == entries_.end() && svg) {
    Seen& seen = seen_[name];
    const bool first = seen.frame < 0;
    const bool same = seen.width == exactWidth && seen.height == exactHeight && seen.frame >= frame_ - 1;
    seen = {exactWidth, exactHeight, frame_, same ? seen.streak + 1 : 1};
    if (!first && seen.streak < 2) {
      key = Key{name, SizeStep(width), SizeStep(height)};
      it = entries_.find(key);
    }
  }
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }

  SDL_Surface* surface = Load(file, svg, std::get<1>(key), std::get<2>(key));
  SDL_Texture* texture = surface ? MakeTexture(renderer_, surface) : nullptr;
  if (texture && keepPixels_) pixels_[texture] = TexturePixels::From(surface);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("Cannot draw the sprite " + name + ": " + SDL_GetError());
    failed_.insert(name);
    return nullptr;
  }
  ++created_;
  entries_[key] = {texture, frame_};
  return texture;
}

const TexturePixels* SpriteTextures::Pixels(SDL_Texture* texture) const {
  auto it = pixels_.find(texture);
  return it == pixels_.end() ? nullptr : &it->second;
}

void SpriteTextures::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    pixels_.erase(item.second.texture);
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
  std::erase_if(seen_, [&](const auto& item) { return frame_ - item.second.frame > kKeepFrames; });
}

}  // namespace eng
