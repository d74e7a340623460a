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
constexpr unsigned kMaxReaders = 8;

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".svg";
}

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
  FinishReads();
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, read] : prepared_) {
    if (read.surface) SDL_FreeSurface(read.surface);
  }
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

SpriteTextures::Read SpriteTextures::ReadFile(const std::filesystem::path& file, bool svg, int width, int height,
                                              bool keepPixels) {
  Read read;
  read.surface = Load(file, svg, width, height);
  if (!read.surface) {
    read.error = SDL_GetError();
  } else if (keepPixels) {
    read.pixels = TexturePixels::From(read.surface);
  }
  return read;
}

void SpriteTextures::Prepare(const std::vector<Wanted>& wanted) {
  FinishReads();
  for (const Wanted& w : wanted) {
    const std::string name = w.file.string();
    // Only a sprite never seen has a key known before Get: its first size, exactly.
    if (failed_.contains(name) || seen_.contains(name)) continue;
    const bool svg = IsSvg(w.file);
    Key key{name, svg ? std::max(1, static_cast<int>(std::lround(w.width))) : 0,
            svg ? std::max(1, static_cast<int>(std::lround(w.height))) : 0};
    if (entries_.contains(key) || prepared_.contains(key)) continue;
    if (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; })) continue;
    jobs_.push_back({std::move(key), w.file, svg, {}});
  }
  if (jobs_.empty()) return;
  // Largest first, so the slowest is not the last one started.
  std::stable_sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
    return int64_t{std::get<1>(a.key)} * std::get<2>(a.key) > int64_t{std::get<1>(b.key)} * std::get<2>(b.key);
  });
  nextJob_ = 0;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t readers = std::min<size_t>({cores, kMaxReaders, jobs_.size()});
  for (size_t i = 0; i < readers; ++i) {
    readers_.emplace_back([this] {
      for (size_t j = nextJob_++; j < jobs_.size(); j = nextJob_++) {
        Job& job = jobs_[j];
        job.read = ReadFile(job.file, job.svg, std::get<1>(job.key), std::get<2>(job.key), keepPixels_);
      }
      SDL_TLSCleanup();  // SDL keeps this thread's error text, which a thread it did not start leaves behind
    });
  }
}

void SpriteTextures::FinishReads() {
  for (std::thread& reader : readers_) reader.join();
  readers_.clear();
  for (Job& job : jobs_) prepared_.emplace(std::move(job.key), std::move(job.read));
  jobs_.clear();
}

SDL_Texture* SpriteTextures::Get(const std::filesystem::path& file, float width, float height) {
  if (!readers_.empty()) FinishReads();
  const std::string name = file.string();
  if (failed_.contains(name)) return nullptr;
  const bool svg = IsSvg(file);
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

  Read read;
  if (auto ready = prepared_.find(key); ready != prepared_.end()) {
    read = std::move(ready->second);
    prepared_.erase(ready);
  } else {
    read = ReadFile(file, svg, std::get<1>(key), std::get<2>(key), keepPixels_);
  }
  SDL_Surface* surface = read.surface;
  SDL_Texture* texture = surface ? MakeTexture(renderer_, surface) : nullptr;
  if (texture && keepPixels_) pixels_[texture] = std::move(read.pixels);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("Cannot draw the sprite " + name + ": " + (surface ? std::string(SDL_GetError()) : read.error));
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
  FinishReads();
  for (auto& [key, read] : prepared_) {
    if (read.surface) SDL_FreeSurface(read.surface);
  }
  prepared_.clear();
  std::erase_if(entries_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    pixels_.erase(item.second.texture);
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
  std::erase_if(seen_, [&](const auto& item) { return frame_ - item.second.frame > kKeepFrames; });
}

}  // namespace eng
