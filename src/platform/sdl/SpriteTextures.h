#pragma once
// Sprite pixels for the renderer. SVG files are rasterised at the size they are shown, rounded up
// to a size step so a growing sprite is not rasterised every frame; PNG files are read once. Every
// surface is converted to ARGB8888 once, the software renderer's own format. A file that cannot be
// read is reported once and draws nothing. A sprite's first size, and any size it keeps for two
// frames running, gets a copy of exactly that size, so still sprites are crisp and copied unscaled.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/sdl/DirectBlend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class SpriteTextures {
 public:
  // keepPixels: keep a premultiplied copy of each texture, for drawing straight into a software frame.
  SpriteTextures(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture for a file shown at about width x height output pixels; nullptr when unreadable.
  SDL_Texture* Get(const std::filesystem::path& file, float width, float height);

  // A sprite about to be asked for, at about width x height output pixels.
  struct Wanted {
    std::filesystem::path file;
    float width = 0, height = 0;
  };
  // Starts reading, on other threads, those of wanted that Get would read from their files now, so
  // a cold scene's first frame waits for its slowest sprite, not for all of them, and the caller
  // can do other work meanwhile. The next Get waits for them and then takes these pixels, which are
  // the same as its own; ones it does not take go at the end of the frame.
  void Prepare(const std::vector<Wanted>& wanted);

  // Frees textures not asked for during the last frames.
  void EndFrame();
  int texturesCreated() const { return created_; }
  // The kept pixels of a texture made here; nullptr when none are kept.
  const TexturePixels* Pixels(SDL_Texture* texture) const;

  // The smallest step at or above pixels: steps grow by about 12%, so a drawn sprite is never more
  // than that much smaller than its rasterised copy.
  static int SizeStep(float pixels);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, int>;
  struct Seen {
    int width = 0, height = 0;
    int64_t frame = -1;
    int streak = 0;
  };

  // A file's pixels, read on whichever thread: all Get needs but the texture.
  struct Read {
    SDL_Surface* surface = nullptr;  // ARGB8888, or nullptr when unreadable
    TexturePixels pixels;            // when keepPixels
    std::string error;
  };
  static SDL_Surface* Load(const std::filesystem::path& file, bool svg, int width, int height);
  static Read ReadFile(const std::filesystem::path& file, bool svg, int width, int height, bool keepPixels);
  struct Job {
    Key key;
    std::filesystem::path file;
    bool svg = false;
    Read read;
  };
  // Waits for the reads Prepare started and keeps their results.
  void FinishReads();

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  std::set<std::string> failed_;
  std::map<SDL_Texture*, TexturePixels> pixels_;
  bool keepPixels_;
  std::map<std::string, Seen> seen_;
  std::map<Key, Read> prepared_;
  std::vector<Job> jobs_;  // being read; not resized while readers_ run
  std::atomic<size_t> nextJob_{0};
  std::vector<std::thread> readers_;
  int64_t frame_ = 0;
  int created_ = 0;
};

// A surface in ARGB8888 (the given one is freed), or nullptr.
SDL_Surface* ToArgb(SDL_Surface* surface);
// A texture from an ARGB surface with alpha blending on; the surface stays the caller's.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace eng
