#pragma once
// Draws a world with SDL's renderer, as the world's draw hook does after each batch of steps.
//
// Order: the letterbox bars, the main camera's background, the world layer (sprites, lines and
// particles as DrawOrder.h sorts them, through the main camera), then every canvas by sortingOrder
// at the design size: per object its Image, then its Text, then its children. A scroll view's
// viewport clips what lies under it. CanvasGroup alphas multiply down the tree.
//
// Everything is drawn at the output's own pixel size (text rasterised at the scaled font size, SVG
// at the size shown), so a large window is sharp. Labels are rendered again only when their text,
// style or box changed: a fade only changes the alpha they are drawn with.
//
// A frame that would come out the same as the one before is not drawn at all (DrawIfChanged): the
// walk below runs once more in a mode that draws nothing and only folds every drawing call (which
// picture, where, how tinted, clipped how) into a fingerprint. The software renderer's frame keeps
// its pixels, so an unchanged frame is just presented again; a GPU's frame is drawn into a texture
// that is copied to the screen each frame.
#include <SDL_rect.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"
#include "platform/sdl/DirectBatch.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FrameFingerprint.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Picture.h"
#include "platform/sdl/ShapeTextures.h"
#include "platform/sdl/SpriteTextures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FPoint;

namespace eng {

class Camera;
struct WorldDrawable;
class Image;
class Text;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;

class SdlRenderer {
 public:
  struct Stats {
    int texturesCreated = 0;  // sprites, shapes and labels since start
    int labelsRendered = 0;
    int framesDrawn = 0;      // frames actually drawn, not skipped as unchanged
    size_t pictureBytes = 0;  // pixels held for sprites, shapes and labels
  };

  // frame: the surface a software renderer draws into, when the caller has it; plain copies and
  // solid fills (lines, rectangles) are then drawn straight into it (DirectBlend.h, DirectFill.h),
  // shared among threads (DirectBatch.h).
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // One frame into the renderer's current target, the canvas placed as output says.
  void Draw(World& world, const Letterbox& output);
  // The same, unless it would come out as the last frame DrawIfChanged drew; true when drawn. The
  // target must be the screen (or the frame given), as it was then.
  bool DrawIfChanged(World& world, const Letterbox& output);
  // The software frame to blend into; a window's surface changes when it is resized.
  void SetFrame(SDL_Surface* frame) { frame_surface_ = frame; }
  // The next DrawIfChanged draws, whatever the last frame was (the window lost what it showed).
  void Invalidate() { lastValid_ = false; }
  Stats stats() const;
  // The player's text size as a factor (1 as designed), asked once a frame, so a change shows at
  // once and the labels already up are laid out again.
  void SetTextScale(std::function<float()> textScale) { textScale_ = std::move(textScale); }
  SpriteTextures& sprites() { return sprites_; }

 private:
  struct LabelEntry {
    std::weak_ptr<Tracked*> token;  // tells a new label at a reused address from the old one
    uint64_t revision = 0;
    std::vector<LabelRun> runs;
    LabelStyle style;
    Picture picture;
    int64_t lastUsed = 0;
  };
  struct ScaleTrack {
    Vec2 scale;
    int64_t changed = 0;  // the frame it last changed
    int64_t seen = 0;
  };
  struct WorldView {
    Vec3 camera;
    float pixelsPerUnit = 100;  // design pixels per world unit
  };

  // The frame (SdlRenderer.cpp).
  // Starts a frame: output and view placed, a new scene's sprites read ahead.
  void BeginFrame(World& world, const Letterbox& output);
  // A new scene: the walk below run to note its sprites, which are then read on other threads.
  void NoteScene(World& world);
  // The walk run again to paint the new scene's labels and shapes; with a deadline, those left when
  // it passes are left for the next frame (false then).
  bool PaintScene(World& world, const std::chrono::steady_clock::time_point* deadline);
  // Whether the new scene's first frame can be drawn. When mayWait, the last frame stays up while
  // its sprites are read and its labels painted, a share each frame, so no frame pays for them all.
  bool ReadyToShow(World& world, bool mayWait);
  // Whether the deadline of the paint walk running now has passed (noted in paintLeft_).
  bool PastPaintDeadline();
  // A frame not drawn while what it needs is read: the screen goes on showing the last one. False.
  bool KeepLastFrame(World& world);
  // How long a new scene or sprites never seen may keep the last frame up, and how much of each
  // frame goes to painting labels and shapes meanwhile.
  static constexpr auto kMostWait = std::chrono::milliseconds(250);
  static constexpr auto kPaintShare = std::chrono::microseconds(3500);
  // The frame as the walks below draw it: bars, background, world, canvases.
  void DrawFrame(World& world);
  void EndFrame();
  bool Preparing() const { return walk_ == Walk::NoteSprites || walk_ == Walk::PaintRest; }
  // CanvasGroup::GroupAlpha, with what the object's parents give kept for the walk (groupAlphas_).
  float GroupAlpha(const Object& object);
  // The paint (tint and fade) of a picture drawn with color at alpha.
  static DirectPaint PaintOf(Color color, float alpha);
  // Design pixels (origin bottom left) to output pixels (origin top left).
  Vec2 ToOutput(Vec2 design) const;
  SDL_FRect ToOutput(const Rect& design) const;
  Vec2 WorldToOutput(Vec3 world) const;
  void PushClip(const Rect& design);
  void PopClip();

  // The fingerprint walk (SdlRendererFingerprint.cpp).
  // Walks the frame drawing nothing, only folding it into fingerprint_; again if the cover it took
  // for granted moved. Then sets which calls the draw walk may skip.
  void WalkFingerprint(World& world);
  // Pictures only covered calls drew count as not drawn this frame, so the caches may free them.
  void ForgetCoveredPictures();
  // Draws a changed frame into the GPU's kept frame and copies that to the screen; false when the
  // screen does not show the last frame.
  bool DrawThroughGpuFrame(World& world, bool same);
  void StartFingerprint();
  // Counts a drawing call; true when the draw walk may skip it, as it lies under a picture that
  // covers the whole canvas opaquely (the results screen's backdrop over a mini-game).
  bool Hidden();
  // Fingerprint walk: notes the call's picture, and whether it covers everything drawn before it.
  void NoteDrawn(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint);

  // The world pass (SdlRendererWorld.cpp).
  // Whether the first thing drawn is an opaque sprite over the whole canvas (the background fill
  // would be painted over at once).
  bool CoversCanvas(const WorldDrawable& drawable);
  void DrawBackground(Camera* camera);
  void DrawSprite(SpriteRenderer& sprite);
  void DrawLine(LineRenderer& line);
  void DrawParticles(ParticleSystem& particles);

  // The canvases (SdlRendererUi.cpp).
  void WalkCanvases(World& world);
  void DrawUi(Object& object, float alpha);
  void DrawImage(Image& image, const Rect& box, Vec2 boxScale, float alpha, float rotation);
  void DrawText(Text& text, const Rect& box, Vec2 boxScale, float alpha, float rotation);
  // A picture over dst, cut by the image's fill method.
  void CopyFilled(Picture& picture, const SDL_FRect& dst, const Image& image, float rotation, DirectPaint paint);
  void FillRect(const SDL_FRect& dst, Color color, const Image& image);
  // Whether the image's box scale changed within the last few frames.
  bool ScaleMoving(const Image& image, Vec2 scale);
  LabelEntry* Label(Text& text, const Rect& box, Vec2 boxScale);

  // The direct path (SdlRendererDirect.cpp).
  // The software frame when what is drawn next may go straight into it (queued in direct_), after
  // SDL's own queue is drawn; nullptr when SDL must draw it (a GPU, or another target).
  SDL_Surface* DirectFrame();
  static uint32_t DirectColor(Color color);  // premultiplied, as the frame holds it
  // Copies a whole picture; angle in degrees clockwise on screen, about dst's centre unless given.
  // Kept pixels are blended straight into the software frame; otherwise SDL copies the texture.
  void Copy(Picture& picture, const SDL_FRect& dst, double angle, int flip, DirectPaint paint,
            const SDL_FPoint* about = nullptr);
  // The picture's SDL texture with paint applied; nullptr if it cannot be made.
  SDL_Texture* Painted(Picture& picture, DirectPaint paint);

  SDL_Renderer* renderer_;
  SDL_Surface* frame_surface_;
  bool software_ = false;
  DirectBatch direct_;  // copies and fills into frame_surface_, drawn before SDL draws anything else
  Letterbox output_;
  std::function<float()> textScale_;
  float textScaleNow_ = 1;
  WorldView view_;
  FontLibrary fonts_;
  LabelPainter painter_;
  SpriteTextures sprites_;
  ShapeTextures shapes_;
  std::map<const Text*, LabelEntry> labels_;
  std::map<const Image*, ScaleTrack> scaling_;  // shapes drawn scaled lately
  std::unordered_map<const Object*, float> groupAlphas_;
  enum class Walk { Draw, NoteSprites, PaintRest, Fingerprint };
  Walk walk_ = Walk::Draw;
  std::vector<SpriteTextures::Wanted> wanted_;
  int64_t lastSceneLoad_ = -1;
  bool sceneChanged_ = false;  // this frame is a new scene's first
  bool scenePending_ = false;  // a new scene noted, its first frame not drawn yet
  bool noted_ = false;         // noted in this frame
  bool waiting_ = false;       // the last frame stays up for the one to come, since waitStarted_
  std::chrono::steady_clock::time_point waitStarted_;
  const std::chrono::steady_clock::time_point* paintDeadline_ = nullptr;
  bool paintLeft_ = false;     // the paint walk left something for later
  FrameFingerprint fingerprint_;
  uint64_t lastFingerprint_ = 0;
  bool lastValid_ = false;  // lastFingerprint_ is what the target shows
  SDL_Texture* gpuFrame_ = nullptr;  // a GPU's last frame, copied to the screen when unchanged
  int calls_ = 0;       // drawing calls so far in this walk
  int coverCall_ = 0;   // fingerprint walk: the last call that covered the canvas
  int hiddenUpTo_ = 0;  // draw walk: the calls up to this one are covered
  // The last frame's cover: the fingerprint walk takes it that the calls before it are still covered
  // (so reads nothing for them), and walks again if the cover is not where it was.
  int lastCoverCall_ = 0;
  bool assumeCovered_ = false;
  std::vector<std::pair<int, Picture*>> drawnPictures_;  // fingerprint walk: each call's pictures
  int framesDrawn_ = 0;
  std::vector<const Object*> clipObjects_;  // viewports met in this frame's walk
  std::vector<SDL_Rect> clips_;
  int64_t frame_ = 0;
  int labelTexturesCreated_ = 0;
  int labelsRendered_ = 0;
};

}  // namespace eng
