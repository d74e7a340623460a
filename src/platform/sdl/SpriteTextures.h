#pragma once
// Sprite pixels for the renderer. SVG files are rasterised at the size they are shown, rounded up
// to a size step so a growing sprite is not rasterised every frame; PNG files are read once. A file
// that cannot be read is reported once and draws nothing. A sprite's first size, and any size it
// keeps for two frames running, gets a copy of exactly that size, so still sprites are crisp and
// copied unscaled.
//
// Never a stutter: a sprite already held at one size and now wanted at another (the shop's carousel
// scales its entries as they pass the middle) is drawn from the copy it has, scaled, while the new
// size is rasterised on a worker thread; the new copy is taken in at the start of a later frame.
// Only a sprite never seen before is read at once (and a scene's first frame reads all of its
// sprites together on several threads, see Prepare).
//
// Small: each picture holds one copy of its pixels (Picture.h); what a new scene's first frame does
// not draw is freed at the end of that frame; and the pictures held stay under a budget, the least
// recently drawn going first, though never one drawn in the last two frames nor the newest copy of
// a sprite of the loaded scene.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/sdl/DirectBlend.h"
#include "platform/sdl/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class SpriteTextures {
 public:
  static constexpr size_t kDefaultBudget = size_t{24} << 20;

  // keepPixels: pictures keep premultiplied pixels, for drawing straight into a software frame,
  // instead of SDL textures. workers: threads that rasterise new sizes (0: rasterise at once).
  SpriteTextures(SDL_Renderer* renderer, bool keepPixels, unsigned workers = DefaultWorkers());
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The picture for a file shown at about width x height output pixels; nullptr when unreadable.
  // It may be a copy of another size, standing in until the right one is rasterised (see above).
  Picture* Get(const std::filesystem::path& file, float width, float height);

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
  // Whether reads Prepare started are still going on.
  bool Reading() const { return readersDone_ < readers_.size(); }

  // A new scene's first frame: frees every picture of a file it will not draw, before its own
  // sprites are read, so the two scenes' pictures are not held at once.
  void KeepOnly(const std::vector<Wanted>& wanted);
  // Takes in the sizes rasterised on workers since the last frame; before the frame's first Get.
  void BeginFrame();
  // While collecting (a walk that only notes what a frame will draw), a sprite never seen before is
  // queued for the workers and Get gives nullptr; the next Get for it outside collecting waits for
  // it, helping with the queue meanwhile. So the sprites a frame meets for the first time (a shop
  // entry scrolled into view) are read side by side rather than one after another.
  void CollectFirstReads(bool collect);
  // How many sprites the collecting walk left out (that frame must then be drawn).
  int collected() const { return collected_; }
  // Frees pictures not asked for during the last frames, or, when this frame was a new scene's
  // first, every one it did not ask for; then keeps what is left within the budget.
  void EndFrame(bool sceneChanged = false);
  int texturesCreated() const { return created_; }
  // Bytes of pixels held (reads made ahead included), and the most they may be (pictures the
  // current frame drew always stay).
  size_t bytes() const;
  void SetBudget(size_t bytes) { budget_ = bytes; }
  // Waits until the workers have rasterised everything asked of them (tests, benchmarks).
  void WaitForWorkers();

  // The smallest step at or above pixels: steps grow by about 12%, so a drawn sprite is never more
  // than that much smaller than its rasterised copy.
  static int SizeStep(float pixels);
  // Workers for new sizes: one fewer than the cores this process may use, at least one.
  static unsigned DefaultWorkers();

 private:
  struct Entry {
    Picture picture;
  };
  using Key = std::tuple<std::string, int, int>;
  // The sizes a sprite was asked for in this frame and in the one before.
  struct Seen {
    int64_t firstFrame = 0;
    int64_t frame = -1;
    std::vector<std::pair<int, int>> now, before;
  };

  // A file's pixels, read on whichever thread: all Get needs but an SDL texture.
  struct Read {
    SDL_Surface* surface = nullptr;  // when not keepPixels; nullptr when unreadable
    TexturePixels pixels;            // when keepPixels
    std::string error;
    bool ok() const { return surface || pixels.width > 0; }
  };
  static SDL_Surface* Load(const std::filesystem::path& file, bool svg, int width, int height);
  static Read ReadFile(const std::filesystem::path& file, bool svg, int width, int height, bool keepPixels);
  // A large SVG in bands on several threads (SvgBand.h); nullopt when that cannot be done.
  static std::optional<TexturePixels> ReadBanded(const std::filesystem::path& file, int width, int height);
  struct Job {
    Key key;
    std::filesystem::path file;
    bool svg = false;
    Read read;
    int64_t frame = 0;  // when it was asked for
  };
  // The key of a sprite never seen before: its first size, exactly.
  static Key FirstKey(const Wanted& wanted);
  // Waits for the reads Prepare started and keeps their results.
  void FinishReads();
  // Makes the picture for a read (the read's surface is freed); nullptr and reported when unreadable.
  Picture* Install(const Key& key, Read read, int64_t lastUsed);
  // The held picture of a file nearest to width x height, preferring larger ones; nullptr if none.
  Entry* StandIn(const std::string& name, int width, int height);
  // Frees the other copies of a large sprite drawn in this frame, which this frame did not draw.
  void DropOtherSizes();
  void Rasterise(Key key, const std::filesystem::path& file, bool urgent = false);
  // Waits for an urgent read (see CollectFirstReads), reading queued ones meanwhile.
  Picture* WaitFor(const Key& key);
  // Runs one job on the calling thread; the lock is held on entry and exit.
  void RunJob(Job job, std::unique_lock<std::mutex>& lock);
  void WorkerLoop();
  void StopWorkers();

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  std::set<std::string> failed_;
  std::set<std::string> sceneFiles_;  // what the loaded scene's first frame drew (KeepOnly)
  bool keepPixels_;
  std::map<std::string, Seen> seen_;
  std::map<Key, Read> prepared_;
  std::vector<Job> jobs_;  // being read; not resized while readers_ run
  std::atomic<size_t> nextJob_{0};
  std::atomic<size_t> readersDone_{0};
  std::vector<std::thread> readers_;
  int64_t frame_ = 0;
  int created_ = 0;
  size_t budget_ = kDefaultBudget;

  // New sizes on workers: asked for (queue_), being rasterised, and done.
  std::mutex mutex_;
  std::condition_variable wake_, idle_, finished_;
  std::deque<Job> queue_;
  std::vector<Job> done_;
  // Main thread only: what is queued, running or done but not yet taken in, and the last frame
  // that asked for it (a size no frame asks for any more is not worth rasterising).
  std::map<Key, int64_t> inFlight_;
  std::set<Key> urgent_;  // of those, first reads that a frame waits for
  bool collecting_ = false;
  int collected_ = 0;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace eng
