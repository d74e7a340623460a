#include "platform/sdl/DirectBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Below this many pixels a batch is drawn on one thread: waking the helpers costs more.
constexpr int64_t kShareArea = 40000;
// Pixels (weighed by their cost) queued before the helpers are told of them.
constexpr int64_t kPublishArea = 100000;
// Bands per drawing thread, so one that meets more of the crowd does not hold up the rest.
constexpr int kBandsPerThread = 4;
constexpr int kLeastBandRows = 24;
// Ops a frame may queue before they are drawn and the queue starts again (about 230 kB).
constexpr size_t kMostOps = 2048;

int Whole(double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); }

// The pixels a box of corners xs, ys can touch, with a pixel or two round it for the rim.
SDL_Rect Around(const double (&xs)[4], const double (&ys)[4]) {
  const int x0 = Whole(std::floor(*std::min_element(xs, xs + 4))) - 2;
  const int y0 = Whole(std::floor(*std::min_element(ys, ys + 4))) - 2;
  return {x0, y0, Whole(std::ceil(*std::max_element(xs, xs + 4))) + 2 - x0,
          Whole(std::ceil(*std::max_element(ys, ys + 4))) + 2 - y0};
}

// What a turned and scaled copy can touch: its box turned about the pivot.
SDL_Rect Reach(const DirectPlacement& at) {
  const double rad = at.degrees * 3.14159265358979 / 180, c = std::cos(rad), s = std::sin(rad);
  const double px = at.x + at.pivotX, py = at.y + at.pivotY;
  const double cx[4] = {at.x, at.x + at.width, at.x + at.width, at.x};
  const double cy[4] = {at.y, at.y, at.y + at.height, at.y + at.height};
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    const double dx = cx[i] - px, dy = cy[i] - py;
    xs[i] = px + dx * c - dy * s;
    ys[i] = py + dx * s + dy * c;
  }
  return Around(xs, ys);
}

SDL_Rect Reach(const FillQuad& q) {
  const double xs[4] = {q.x, q.x + q.ux, q.x + q.ux + q.vx, q.x + q.vx};
  const double ys[4] = {q.y, q.y + q.uy, q.y + q.uy + q.vy, q.y + q.vy};
  return Around(xs, ys);
}

}  // namespace

DirectBatch::DirectBatch(unsigned helpers) {
  if (helpers == 0) return;
  ops_.reserve(kMostOps);
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this, i] { HelperLoop(i + 1); });
}

DirectBatch::~DirectBatch() {
  Run();
  if (helpers_.empty()) return;
  stop_ = true;
  news_.fetch_add(1);
  news_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void DirectBatch::HelperLoop(unsigned index) {
  for (;;) {
    const uint32_t news = news_.load();
    if (stop_) return;  // read after news: a stop that came before it is seen here
    active_.fetch_add(1);
    const bool drew = !closed_ && DrawSome(index);
    active_.fetch_sub(1);
    if (drew) continue;
    sleeping_.fetch_add(1);
    news_.wait(news);  // returns at once if something was published since news was read
    sleeping_.fetch_sub(1);
  }
}

bool DirectBatch::DrawSome(unsigned start) {
  const int published = published_.load();
  const auto bands = static_cast<unsigned>(bands_.size());
  for (unsigned i = 0; i < bands; ++i) {
    Band& band = bands_[(start * 5 + i) % bands];  // threads start apart, so they seldom meet
    if (band.done.load(std::memory_order_relaxed) >= published || band.taken.exchange(true)) continue;
    const int from = band.done.load(), to = published_.load();
    const auto b = static_cast<int>(&band - bands_.data());
    if (from < to) DrawRows(from, to, b * bandRows_, std::min(target_->h, (b + 1) * bandRows_));
    band.done.store(std::max(from, to));
    band.taken.store(false);
    return true;
  }
  return false;
}

void DirectBatch::Queue(SDL_Surface* target, Op op, const SDL_Rect& reach, int64_t area) {
  SDL_Rect cut;
  if (!SDL_IntersectRect(&op.clip, &reach, &cut)) return;
  if ((target_ && target != target_) || (!helpers_.empty() && count_ == static_cast<int>(ops_.capacity()))) Run();
  if (count_ == 0 && (target != target_ || target->h != laidRows_)) {
    // Nothing is drawing, but helpers may be looking at the bands: they are laid anew with the
    // helpers kept off (a window's frame may come back resized).
    KeepHelpersOff(true);
    target_ = target;
    laidRows_ = target->h;
    const int threads = static_cast<int>(helpers_.size()) + 1;
    const int count = helpers_.empty() ? 1 : std::clamp(target->h / kLeastBandRows, 1, threads * kBandsPerThread);
    if (static_cast<int>(bands_.size()) != count) bands_ = std::vector<Band>(static_cast<size_t>(count));
    bandRows_ = (target->h + count - 1) / count;
    KeepHelpersOff(false);
  }
  op.clip = cut;
  ops_.push_back(op);
  ++count_;
  area_ += area;
  unpublished_ += area;
  if (!helpers_.empty() && unpublished_ >= kPublishArea) Publish();
}

void DirectBatch::KeepHelpersOff(bool off) {
  closed_ = off;
  // A helper counts itself active before it reads closed_: once none is active, none will look.
  while (off && active_.load() != 0) std::this_thread::yield();
}

void DirectBatch::Publish() {
  if (!locked_) {
    SDL_LockSurface(target_);
    locked_ = true;
  }
  unpublished_ = 0;
  published_.store(count_);
  news_.fetch_add(1);
  if (sleeping_.load() > 0) news_.notify_all();
}

void DirectBatch::Add(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y,
                      DirectPaint paint) {
  Queue(target, {clip, Kind::Copy, &src, x, y, 0, 0, {}, paint, {}, 0}, {x, y, src.width, src.height},
        int64_t{src.width} * src.height);
}

void DirectBatch::Add(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src,
                      const DirectPlacement& placement, DirectPaint paint) {
  // Sampled and weighed per pixel: a few times a plain copy's cost.
  Queue(target, {clip, Kind::Transformed, &src, 0, 0, 0, 0, placement, paint, {}, 0}, Reach(placement),
        static_cast<int64_t>(placement.width * placement.height) * 3);
}

void DirectBatch::Add(SDL_Surface* target, const SDL_Rect& clip, const FillQuad& quad, uint32_t color) {
  // Each pixel of a thin quad's rim is weighed: a few times a plain blend's cost.
  const float area = std::fabs(quad.ux * quad.vy - quad.uy * quad.vx);
  Queue(target, {clip, Kind::Quad, nullptr, 0, 0, 0, 0, {}, {}, quad, color}, Reach(quad),
        static_cast<int64_t>(area) * 3);
}

void DirectBatch::Add(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t color) {
  // A plain fill costs a fraction of a blend per pixel.
  Queue(target, {clip, Kind::Rect, nullptr, rect.x, rect.y, rect.w, rect.h, {}, {}, {}, color}, rect,
        int64_t{rect.w} * rect.h / 4);
}

void DirectBatch::DrawRows(int first, int last, int top, int bottom) const {
  const Op* ops = ops_.data();  // not size(): the caller may be adding to it
  for (int i = first; i < last; ++i) {
    const Op& op = ops[i];
    SDL_Rect rows{op.clip.x, std::max(op.clip.y, top), op.clip.w, 0};
    rows.h = std::min(op.clip.y + op.clip.h, bottom) - rows.y;
    if (rows.h <= 0 || rows.w <= 0) continue;
    switch (op.kind) {
      case Kind::Copy:
        DrawDirectLocked(target_, rows, *op.src, op.x, op.y, op.paint);
        break;
      case Kind::Transformed:
        DrawDirectTransformedLocked(target_, rows, *op.src, op.placement, op.paint);
        break;
      case Kind::Quad:
        FillQuadDirect(target_, rows, op.quad, op.color);
        break;
      case Kind::Rect:
        FillRectDirect(target_, rows, {op.x, op.y, op.w, op.h}, op.color);
        break;
    }
  }
}

void DirectBatch::Run() {
  if (count_ == 0) return;
  if (helpers_.empty() || (!locked_ && area_ < kShareArea)) {
    // Alone: the helpers have not been given any of it.
    SDL_LockSurface(target_);
    DrawRows(0, count_, 0, target_->h);
    SDL_UnlockSurface(target_);
  } else {
    Publish();
    // The caller draws bands too, until every band has everything.
    for (bool all = false; !all;) {
      if (DrawSome(0)) continue;
      all = std::all_of(bands_.begin(), bands_.end(), [&](const Band& band) { return band.done.load() == count_; });
      if (!all) std::this_thread::yield();  // the last bands are being drawn
    }
    // Helpers may still be looking (finding nothing): they are kept off while the batch is reset.
    KeepHelpersOff(true);
    for (Band& band : bands_) band.done.store(0);
    published_.store(0);
    KeepHelpersOff(false);
    SDL_UnlockSurface(target_);
    locked_ = false;
  }
  ops_.clear();
  count_ = 0;
  area_ = 0;
  unpublished_ = 0;
}

}  // namespace eng
