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
#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/Letterbox.h"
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
  };

  // frame: the surface a software renderer draws into, when the caller has it; plain copies are then
  // blended straight into it (see DirectBlend.h).
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // One frame into the renderer's current target, the canvas placed as output says.
  void Draw(World& world, const Letterbox& output);
  Stats stats() const;

 private:
  struct LabelEntry {
    std::weak_ptr<Tracked*> token;  // tells a new label at a reused address from the old one
    uint64_t revision = 0;
    std::vector<LabelRun> runs;
    LabelStyle style;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    TexturePixels pixels;
  };
  struct WorldView {
    Vec3 camera;
    float pixelsPerUnit = 100;  // design pixels per world unit
  };

  // Design pixels (origin bottom left) to output pixels (origin top left).
  Vec2 ToOutput(Vec2 design) const;
  SDL_FRect ToOutput(const Rect& design) const;
  Vec2 WorldToOutput(Vec3 world) const;

  // Whether the first thing drawn is an opaque sprite over the whole canvas (the background fill
  // would be painted over at once).
  bool CoversCanvas(const WorldDrawable& drawable);
  void DrawBackground(Camera* camera);
  // On a scene's first frame: the walk below run once to note its sprites, which are then read on
  // other threads, and once more to paint its labels and shapes meanwhile.
  void Prepare(World& world);
  void WalkCanvases(World& world);
  void DrawSprite(SpriteRenderer& sprite);
  void DrawLine(LineRenderer& line);
  void DrawParticles(ParticleSystem& particles);
  void DrawUi(Object& object, float alpha);
  void DrawImage(Image& image, const Rect& box, Vec2 boxScale, float alpha, float rotation);
  void DrawText(Text& text, const Rect& box, Vec2 boxScale, float alpha, float rotation);
  // A texture over dst, cut by the image's fill method.
  void CopyFilled(SDL_Texture* texture, const SDL_FRect& dst, const Image& image, float rotation,
                  const TexturePixels* pixels);
  // Copies a whole texture; angle in degrees clockwise on screen, about dst's centre unless given.
  // pixels: the texture's kept pixels, used when the copy is plain (unturned, unscaled).
  void Copy(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip, const SDL_FPoint* about = nullptr,
            const TexturePixels* pixels = nullptr);
  void FillRect(const SDL_FRect& dst, Color color, const Image& image);
  LabelEntry* Label(Text& text, const Rect& box, Vec2 boxScale);
  void PushClip(const Rect& design);
  void PopClip();
  void EndFrame();

  SDL_Renderer* renderer_;
  SDL_Surface* frame_surface_;
  bool software_ = false;
  DirectBatch direct_;  // plain copies into frame_surface_, drawn before SDL draws anything else
  Letterbox output_;
  WorldView view_;
  FontLibrary fonts_;
  LabelPainter painter_;
  SpriteTextures sprites_;
  ShapeTextures shapes_;
  std::map<const Text*, LabelEntry> labels_;
  enum class Walk { Draw, NoteSprites, PaintRest };
  Walk walk_ = Walk::Draw;
  std::vector<SpriteTextures::Wanted> wanted_;
  int lastScene_ = -1;
  std::vector<const Object*> clipObjects_;  // viewports met in this frame's walk
  std::vector<SDL_Rect> clips_;
  int64_t frame_ = 0;
  int labelTexturesCreated_ = 0;
  int labelsRendered_ = 0;
};

}  // namespace eng
