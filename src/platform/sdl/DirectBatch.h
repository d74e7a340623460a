#pragma once
// Copies and fills into one frame queued and drawn in order, the frame cut into bands of rows. The
// helpers start on what is queued while the caller goes on queueing, each band drawn by one thread
// at a time and always in queue order, so every pixel gets the same copies in the same order
// whoever draws it: the frame is the same as drawn one copy at a time. Until Run returns, the caller
// must not touch the target, and the pixels queued must stay.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <SDL_rect.h>

#include "platform/sdl/DirectBlend.h"
#include "platform/sdl/DirectFill.h"

struct SDL_Surface;

namespace eng {

class DirectBatch {
 public:
  // helpers: threads that share the drawing with the caller's (0: the caller draws alone).
  explicit DirectBatch(unsigned helpers);
  ~DirectBatch();
  DirectBatch(const DirectBatch&) = delete;
  DirectBatch& operator=(const DirectBatch&) = delete;

  void Add(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y, DirectPaint paint);
  void Add(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, const DirectPlacement& placement,
           DirectPaint paint);
  // Solid fills (DirectFill.h), color premultiplied.
  void Add(SDL_Surface* target, const SDL_Rect& clip, const FillQuad& quad, uint32_t color);
  void Add(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t color);
  bool empty() const { return count_ == 0; }
  // Draws everything queued and forgets it; nothing is drawing when it returns.
  void Run();

 private:
  enum class Kind : uint8_t { Copy, Transformed, Quad, Rect };
  struct Op {
    SDL_Rect clip;  // cut to what the op can touch, so a band skips the ops that miss it
    Kind kind;
    const TexturePixels* src;
    int x, y;  // Copy: the top-left; Rect: with w, h, the pixels filled
    int w, h;
    DirectPlacement placement;
    DirectPaint paint;
    FillQuad quad;
    uint32_t color;  // Quad and Rect
  };
  struct Band {
    std::atomic<bool> taken{false};  // a thread is drawing it
    std::atomic<int> done{0};        // ops drawn into it so far
  };
  // Queues op unless its clip, cut to reach (what it can touch), is empty.
  void Queue(SDL_Surface* target, Op op, const SDL_Rect& reach, int64_t area);
  void DrawRows(int first, int last, int top, int bottom) const;
  // Lets the helpers at everything queued so far.
  void Publish();
  // Draws the ops published since a band was last drawn, into one band nobody else is drawing;
  // false when every band is drawn up to what is published or taken.
  bool DrawSome(unsigned start);
  void HelperLoop(unsigned index);
  // Off: waits until no helper looks at the bands, and keeps them off until called with false.
  void KeepHelpersOff(bool off);

  std::vector<Op> ops_;  // never grown past its first capacity while the helpers may read it
  int count_ = 0;
  SDL_Surface* target_ = nullptr;
  int64_t area_ = 0, unpublished_ = 0;
  std::vector<std::thread> helpers_;
  std::vector<Band> bands_;
  int bandRows_ = 0, laidRows_ = 0;  // rows per band, of a target this tall
  bool locked_ = false;              // target_ locked for the helpers
  std::atomic<int> published_{0};    // ops the helpers may draw
  std::atomic<uint32_t> news_{0};    // changes when there is more to draw, or the helpers should stop
  std::atomic<int> sleeping_{0};
  std::atomic<int> active_{0};       // helpers looking for or drawing bands
  std::atomic<bool> closed_{false};  // the batch is being reset: helpers keep off it
  std::atomic<bool> stop_{false};
};

}  // namespace eng
