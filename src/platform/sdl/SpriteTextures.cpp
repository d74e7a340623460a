#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/app/ContentFile.h"
#include "platform/app/PlatformCaps.h"
#include "platform/app/ProcessInfo.h"
#include "platform/core/Log.h"
#include "platform/sdl/SvgBand.h"
#include "platform/sdl/SvgSizing.h"

namespace eng {
namespace {

constexpr int64_t kKeepFrames = 300;  // five seconds unused, then freed
constexpr int64_t kKeepTextureFrames = 60;  // an SDL texture made beside kept pixels, unused for a second
constexpr unsigned kMaxReaders = 8;
// A copy this large of a sprite drawn at another size in a frame goes at once (a panel popping in
// would otherwise hold a copy at every size it passed).
constexpr size_t kLargeCopy = size_t{256} << 10;
constexpr unsigned kMaxWorkers = 4;
// From a full-screen background's size up, a picture is rasterised in bands (SvgBand.h).
constexpr int64_t kBandArea = 1000 * 540;
constexpr int kBandRows = 270;
constexpr int kBandOverlap = 2;  // rows rasterised beyond each band's edge, so edges come out whole
constexpr unsigned kMaxBandThreads = 4;

bool IsSvg(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".svg";
}

// The file's bytes through the content reader's checks, or nothing with SDL's error set to why.
std::optional<std::string> SpriteBytes(const std::filesystem::path& file) {
  auto bytes = content::ReadWholeFile(file);
  if (!bytes) {
    SDL_SetError("%s", bytes.error().text.c_str());
    return std::nullopt;
  }
  return std::move(*bytes);
}

}  // namespace

int SpriteTextures::SizeStep(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels <= 32) return static_cast<int>(std::ceil(pixels / 4) * 4);
  // 32 * 2^(k/6): six steps per doubling.
  const double k = std::ceil(6.0 * std::log2(pixels / 32.0) - 1e-9);
  return static_cast<int>(std::ceil(32.0 * std::exp2(k / 6.0)));
}

unsigned SpriteTextures::DefaultWorkers() {
  return platform::kThreads ? WorkerThreads(kMaxWorkers) : 0;
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, bool keepPixels, unsigned workers)
    : renderer_(renderer), keepPixels_(keepPixels) {
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

SpriteTextures::~SpriteTextures() {
  StopWorkers();
  FinishReads();
  for (auto& [key, read] : prepared_) {
    if (read.surface) SDL_FreeSurface(read.surface);
  }
  for (Job& job : done_) {
    if (job.read.surface) SDL_FreeSurface(job.read.surface);
  }
}

void SpriteTextures::StopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void SpriteTextures::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    RunJob(std::move(job), lock);
  }
  lock.unlock();
  SDL_TLSCleanup();
}

void SpriteTextures::RunJob(Job job, std::unique_lock<std::mutex>& lock) {
  ++running_;
  lock.unlock();
  job.read = ReadFile(job.file, job.svg, std::get<1>(job.key), std::get<2>(job.key), keepPixels_);
  lock.lock();
  --running_;
  done_.push_back(std::move(job));
  finished_.notify_all();
  if (queue_.empty() && running_ == 0) idle_.notify_all();
}

void SpriteTextures::CollectFirstReads(bool collect) {
  collecting_ = collect && !workers_.empty();
  if (collecting_) collected_ = 0;
}

Picture* SpriteTextures::WaitFor(const Key& key) {
  std::unique_lock lock(mutex_);
  while (true) {
    auto done = std::find_if(done_.begin(), done_.end(), [&](const Job& job) { return job.key == key; });
    if (done != done_.end()) {
      Job job = std::move(*done);
      done_.erase(done);
      lock.unlock();
      inFlight_.erase(key);
      urgent_.erase(key);
      return Install(key, std::move(job.read), frame_);
    }
    if (!queue_.empty()) {
      Job job = std::move(queue_.front());
      queue_.pop_front();
      RunJob(std::move(job), lock);
      continue;
    }
    finished_.wait(lock);
  }
}

void SpriteTextures::WaitForWorkers() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return workers_.empty() || (queue_.empty() && running_ == 0); });
}

void SpriteTextures::Rasterise(Key key, const std::filesystem::path& file, bool urgent) {
  auto [at, added] = inFlight_.try_emplace(key, frame_);
  at->second = frame_;
  if (!added) return;
  if (urgent) urgent_.insert(key);
  {
    std::lock_guard lock(mutex_);
    Job job{std::move(key), file, IsSvg(file), {}, frame_};
    // A frame waits for the urgent ones: they go before sizes that only sharpen a stand-in.
    if (urgent) {
      queue_.push_front(std::move(job));
    } else {
      queue_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

void SpriteTextures::BeginFrame() {
  std::vector<Job> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(done_);
  }
  for (Job& job : done) {
    inFlight_.erase(job.key);
    urgent_.erase(job.key);
    if (entries_.contains(job.key) || failed_.contains(std::get<0>(job.key))) {
      if (job.read.surface) SDL_FreeSurface(job.read.surface);
      continue;
    }
    Install(job.key, std::move(job.read), job.frame);
  }
}

size_t SpriteTextures::bytes() const {
  size_t total = 0;
  for (const auto& [key, entry] : entries_) total += entry.picture.bytes();
  for (const auto& [key, read] : prepared_) {
    total += read.pixels.premultiplied.size() * 4;
    if (read.surface) total += static_cast<size_t>(read.surface->pitch) * static_cast<size_t>(read.surface->h);
  }
  return total;
}


SDL_Surface* SpriteTextures::Load(const std::filesystem::path& file, bool svg, int width, int height) {
  const std::optional<std::string> bytes = SpriteBytes(file);
  if (!bytes) return nullptr;
  if (!svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
  }
  // Sized exactly, so a sprite stretched over a box of another shape is drawn pixel for pixel.
  const std::string sized = SizedSvg(*bytes, width, height);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

std::optional<TexturePixels> SpriteTextures::ReadBanded(const std::filesystem::path& file, int width, int height) {
  const std::optional<std::string> bytes = SpriteBytes(file);
  if (!bytes) return std::nullopt;
  const std::string sized = SizedSvg(*bytes, width, height);
  // One where the build has no threads (UsableCores): bands still halve the memory.
  const unsigned threads = std::min(UsableCores(), kMaxBandThreads);
  const int bands = std::max(static_cast<int>(threads) * 2, (height + kBandRows - 1) / kBandRows);
  const int rows = (height + bands - 1) / bands;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::atomic<int> next{0};
  std::atomic<bool> ok{true};
  auto work = [&] {
    for (int band = next++; band < bands && ok; band = next++) {
      const int top = band * rows, count = std::min(rows, height - top);
      if (count <= 0) continue;
      const int low = std::max(0, top - kBandOverlap), high = std::min(height, top + count + kBandOverlap);
      const std::optional<std::string> part = SvgBand(sized, height, low, high - low);
      SDL_RWops* rw = part ? SDL_RWFromConstMem(part->data(), static_cast<int>(part->size())) : nullptr;
      SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, high - low) : nullptr;
      if (rw) SDL_RWclose(rw);
      const bool done = surface && surface->w == width && surface->h == high - low &&
                        PremultiplyRows(surface, top - low, count, pixels.data() + static_cast<size_t>(top) * width);
      if (surface) SDL_FreeSurface(surface);
      if (!done) ok = false;
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < threads; ++i) {
    helpers.emplace_back([&] {
      work();
      SDL_TLSCleanup();
    });
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (!ok) return std::nullopt;  // read whole, which says what is wrong
  return TexturePixels::FromPremultiplied(width, height, std::move(pixels));
}

SpriteTextures::Read SpriteTextures::ReadFile(const std::filesystem::path& file, bool svg, int width, int height,
                                              bool keepPixels) {
  Read read;
  if (keepPixels && svg && int64_t{width} * height >= kBandArea) {
    if (auto banded = ReadBanded(file, width, height)) {
      read.pixels = std::move(*banded);
      return read;
    }
  }
  SDL_Surface* surface = Load(file, svg, width, height);
  if (!surface) {
    read.error = SDL_GetError();
    return read;
  }
  if (!keepPixels) {
    read.surface = surface;
    return read;
  }
  // One copy kept: the surface goes as soon as its pixels are premultiplied.
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) surface = ToArgb(surface);
  if (surface) read.pixels = TexturePixels::From(surface);
  if (read.pixels.width == 0) read.error = surface ? "unusable pixel format" : SDL_GetError();
  if (surface) SDL_FreeSurface(surface);
  return read;
}

void SpriteTextures::KeepOnly(const std::vector<Wanted>& wanted) {
  std::set<std::string> names;
  for (const Wanted& w : wanted) names.insert(w.file.string());
  sceneFiles_ = names;
  std::erase_if(entries_, [&](const auto& item) { return !names.contains(std::get<0>(item.first)); });
  // Met again later, such a sprite is new: read at its size, not a step.
  std::erase_if(seen_, [&](const auto& item) { return !names.contains(item.first); });
  std::lock_guard lock(mutex_);
  std::erase_if(queue_, [&](const Job& job) {
    if (names.contains(std::get<0>(job.key))) return false;
    inFlight_.erase(job.key);
    urgent_.erase(job.key);
    return true;
  });
}

SpriteTextures::Key SpriteTextures::FirstKey(const Wanted& wanted) {
  const bool svg = IsSvg(wanted.file);
  return {wanted.file.string(), svg ? std::max(1, static_cast<int>(std::lround(wanted.width))) : 0,
          svg ? std::max(1, static_cast<int>(std::lround(wanted.height))) : 0};
}

void SpriteTextures::Prepare(const std::vector<Wanted>& wanted) {
  // Without threads, Get reads each sprite when it is first drawn.
  if constexpr (!platform::kThreads) return;
  FinishReads();
  // Asked again while a scene waits to be shown (a pop-in moving meanwhile): reads of its sprites at
  // sizes no longer wanted go, or every size the wait met would be held at once.
  std::set<Key> keys;
  std::set<std::string> names;
  for (const Wanted& w : wanted) {
    keys.insert(FirstKey(w));
    names.insert(w.file.string());
  }
  std::erase_if(prepared_, [&](auto& item) {
    if (!names.contains(std::get<0>(item.first)) || keys.contains(item.first)) return false;
    if (item.second.surface) SDL_FreeSurface(item.second.surface);
    return true;
  });
  for (const Wanted& w : wanted) {
    const std::string name = w.file.string();
    // Only a sprite never seen has a key known before Get: its first size, exactly.
    if (failed_.contains(name) || seen_.contains(name)) continue;
    const bool svg = IsSvg(w.file);
    Key key = FirstKey(w);
    if (entries_.contains(key) || prepared_.contains(key)) continue;
    if (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; })) continue;
    jobs_.push_back({std::move(key), w.file, svg, {}, frame_});
  }
  if (jobs_.empty()) return;
  // Largest first, so the slowest is not the last one started.
  std::stable_sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
    return int64_t{std::get<1>(a.key)} * std::get<2>(a.key) > int64_t{std::get<1>(b.key)} * std::get<2>(b.key);
  });
  nextJob_ = 0;
  // The main thread only paints labels meanwhile: every core this process may use reads.
  const size_t readers = std::min<size_t>({UsableCores(), kMaxReaders, jobs_.size()});
  for (size_t i = 0; i < readers; ++i) {
    readers_.emplace_back([this] {
      for (size_t j = nextJob_++; j < jobs_.size(); j = nextJob_++) {
        Job& job = jobs_[j];
        job.read = ReadFile(job.file, job.svg, std::get<1>(job.key), std::get<2>(job.key), keepPixels_);
      }
      SDL_TLSCleanup();  // SDL keeps this thread's error text, which a thread it did not start leaves behind
      ++readersDone_;
    });
  }
}

void SpriteTextures::FinishReads() {
  for (std::thread& reader : readers_) reader.join();
  readers_.clear();
  readersDone_ = 0;
  for (Job& job : jobs_) prepared_.emplace(std::move(job.key), std::move(job.read));
  jobs_.clear();
}

Picture* SpriteTextures::Get(const std::filesystem::path& file, float width, float height) {
  if (!readers_.empty()) FinishReads();
  const std::string name = file.string();
  if (failed_.contains(name)) return nullptr;
  const bool svg = IsSvg(file);
  const int exactWidth = std::max(1, static_cast<int>(std::lround(width)));
  const int exactHeight = std::max(1, static_cast<int>(std::lround(height)));
  Key key{name, svg ? exactWidth : 0, svg ? exactHeight : 0};
  bool seenBefore = true;
  if (svg) {
    auto [at, added] = seen_.try_emplace(name);
    Seen& seen = at->second;
    if (added) seen.firstFrame = frame_;
    if (seen.frame != frame_) {
      seen.before = seen.frame == frame_ - 1 ? std::move(seen.now) : std::vector<std::pair<int, int>>{};
      seen.now.clear();
      seen.frame = frame_;
    }
    const std::pair<int, int> size{exactWidth, exactHeight};
    if (std::find(seen.now.begin(), seen.now.end(), size) == seen.now.end()) seen.now.push_back(size);
    seenBefore = seen.firstFrame != frame_;
    // Between its first frame and two frames at one size, a sprite is on the move: a step size.
    const bool still = std::find(seen.before.begin(), seen.before.end(), size) != seen.before.end();
    if (seenBefore && !still && !entries_.contains(key)) key = Key{name, SizeStep(width), SizeStep(height)};
  }
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.picture.lastUsed = frame_;
    return &it->second.picture;
  }
  if (auto ready = prepared_.find(key); ready != prepared_.end()) {
    Read read = std::move(ready->second);
    prepared_.erase(ready);
    return Install(key, std::move(read), frame_);
  }
  if (urgent_.contains(key)) {
    if (!collecting_) return WaitFor(key);
    ++collected_;
    inFlight_[key] = frame_;
    return nullptr;
  }
  if (collecting_ && svg && !seenBefore) {
    Rasterise(key, file, true);
    ++collected_;
    return nullptr;
  }
  // A new size of a sprite held at another: drawn from that one until a worker has this one.
  if (svg && seenBefore && !workers_.empty()) {
    if (Entry* standIn = StandIn(name, std::get<1>(key), std::get<2>(key))) {
      standIn->picture.lastUsed = frame_;
      Rasterise(key, file);
      return &standIn->picture;
    }
  }
  return Install(key, ReadFile(file, svg, std::get<1>(key), std::get<2>(key), keepPixels_), frame_);
}

Picture* SpriteTextures::Install(const Key& key, Read read, int64_t lastUsed) {
  const std::string& name = std::get<0>(key);
  Picture picture = read.pixels.width > 0 ? Picture(renderer_, std::move(read.pixels))
                                          : Picture(renderer_, read.surface, keepPixels_);
  if (picture.empty() && read.surface) read.error = SDL_GetError();
  if (read.surface) SDL_FreeSurface(read.surface);
  if (picture.empty()) {
    Log::Error("Cannot draw the sprite " + name + ": " + read.error);
    failed_.insert(name);
    return nullptr;
  }
  ++created_;
  picture.lastUsed = lastUsed;
  Entry& entry = entries_[key];
  entry = {std::move(picture)};
  return &entry.picture;
}

SpriteTextures::Entry* SpriteTextures::StandIn(const std::string& name, int width, int height) {
  Entry* best = nullptr;
  int64_t bestArea = 0;
  const int64_t wanted = int64_t{width} * height;
  for (auto it = entries_.lower_bound(Key{name, 0, 0}); it != entries_.end() && std::get<0>(it->first) == name; ++it) {
    const int64_t area = int64_t{it->second.picture.width()} * it->second.picture.height();
    // The smallest copy at least as large (shrunk, it stays sharp), else the largest there is.
    const bool better = !best || (area >= wanted ? bestArea < wanted || area < bestArea : bestArea < wanted && area > bestArea);
    if (better) {
      best = &it->second;
      bestArea = area;
    }
  }
  return best;
}

void SpriteTextures::DropOtherSizes() {
  std::set<std::string_view> drawn;
  for (const auto& [key, entry] : entries_) {
    if (entry.picture.lastUsed == frame_ && entry.picture.bytes() >= kLargeCopy) drawn.insert(std::get<0>(key));
  }
  std::erase_if(entries_, [&](const auto& item) {
    return item.second.picture.lastUsed < frame_ && drawn.contains(std::get<0>(item.first));
  });
}

void SpriteTextures::EndFrame(bool sceneChanged) {
  FinishReads();
  for (auto& [key, read] : prepared_) {
    if (read.surface) SDL_FreeSurface(read.surface);
  }
  prepared_.clear();
  {
    // Sizes still waiting that no frame asked for lately (or of the old scene) are of no use now.
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const Job& job) {
      if (!sceneChanged && inFlight_[job.key] >= frame_ - 2) return false;
      inFlight_.erase(job.key);
      urgent_.erase(job.key);
      return true;
    });
  }
  std::erase_if(entries_, [&](auto& item) {
    const int64_t unused = frame_ - item.second.picture.lastUsed;
    return unused > kKeepFrames || (sceneChanged && unused > 0);
  });
  // Over budget: the least recently drawn go first. What this frame or the one before drew stays
  // (a picture only covered calls drew counts as drawn the frame before, and the next frame asks for
  // it again), and so does the newest copy of each sprite of the loaded scene: reading one again
  // would cost the next frame far more than its pixels cost to keep.
  size_t held = bytes();
  if (held > budget_) {
    std::map<std::string, std::map<Key, Entry>::iterator> newest;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      const std::string& name = std::get<0>(it->first);
      if (!sceneFiles_.contains(name)) continue;
      auto [at, added] = newest.try_emplace(name, it);
      if (!added && it->second.picture.lastUsed > at->second->second.picture.lastUsed) at->second = it;
    }
    std::vector<std::map<Key, Entry>::iterator> order;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      const auto scene = newest.find(std::get<0>(it->first));
      const bool sceneCopy = scene != newest.end() && scene->second == it;
      if (it->second.picture.lastUsed < frame_ - 1 && !sceneCopy) order.push_back(it);
    }
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.picture.lastUsed < b->second.picture.lastUsed; });
    for (auto it : order) {
      if (held <= budget_) break;
      held -= it->second.picture.bytes();
      entries_.erase(it);
    }
  }
  DropOtherSizes();
  for (auto& [key, entry] : entries_) entry.picture.DropTextureUnusedSince(frame_ - kKeepTextureFrames);
  // A sprite with no picture left is new when it comes back: read at its size, with the frame's other
  // first reads (CollectFirstReads).
  std::erase_if(seen_, [&](const auto& item) {
    if (frame_ - item.second.frame > kKeepFrames) return true;
    auto first = entries_.lower_bound(Key{item.first, 0, 0});
    return item.second.frame < frame_ && (first == entries_.end() || std::get<0>(first->first) != item.first);
  });
  ++frame_;
}

}  // namespace eng
