// The canvases: per object its Image, then its Text, then its children, at the design size.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/CanvasGroup.h"
#include "platform/sdl/DirectFill.h"
#include "platform/sdl/DrawMath.h"
#include "platform/sdl/LabelSizing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace eng {

using draw::Byte;
using draw::kDesignH;
using draw::kDesignW;
using draw::Meets;
using draw::Rotate;
using draw::ToSdl;

namespace {

// Clamps to 0..1 and snaps to the nearest 1/255, so 0.5 becomes 128/255. Label compares runs
// painted in these values, so a colour drifting within one level does not cost a new raster.
float Quantise(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; }

// A fan from the centre of dst, clockwise (on screen) from the top when clockwise, covering fill of
// the turn. Points are taken on the box's edge through the unit square, so the sweep meets the corners
// at 45-degree steps as a player expects of a clock-like fill.
std::vector<SDL_Vertex> RadialFan(const SDL_FRect& dst, float fill, bool clockwise, SDL_Color color, float rotation) {
  // The sweep is cut at each corner it passes, since a triangle spanning a corner would cut it
  // off. A fill of 0.3 ends at 108 degrees and gives 0, 45, 108: two triangles.
  std::vector<float> angles{0};
  const float end = std::clamp(fill, 0.0f, 1.0f) * 360;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    if (corner < end) angles.push_back(corner);
  }
  angles.push_back(end);
  const SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
  // u and v run from -1 to 1 across the box. Only the position is rotated; the texture coordinates
  // come from the unrotated u and v, so the picture turns with its box.
  auto vertex = [&](float u, float v) {
    const SDL_FPoint at = Rotate({centre.x + u * dst.w / 2, centre.y + v * dst.h / 2}, centre, rotation);
    return SDL_Vertex{at, color, {(u + 1) / 2, (v + 1) / 2}};
  };
  std::vector<SDL_Vertex> fan;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // Each slice repeats the centre, because the fan is drawn without indices and SDL then reads
    // every three vertices as a triangle.
    fan.push_back(vertex(0, 0));
    for (float a : {angles[i], angles[i + 1]}) {
      const float rad = a * static_cast<float>(M_PI) / 180;
      // Angle 0 gives (0, -1), the top, as y grows downwards. Counter-clockwise only mirrors x.
      const float sx = clockwise ? std::sin(rad) : -std::sin(rad), sy = -std::cos(rad);
      // Stretches the point from the circle to the square: at 45 degrees both parts are 0.707, k
      // is 1.414 and the point lands on the corner. The larger part never falls below 0.707, so
      // the division holds.
      const float k = 1 / std::max(std::fabs(sx), std::fabs(sy));
      fan.push_back(vertex(sx * k, sy * k));
    }
  }
  return fan;
}

}  // namespace

void SdlRenderer::WalkCanvases(World& world) {
  for (Canvas* canvas : Canvas::Sorted(world)) {
    Object& root = canvas->object();
    // DrawUi multiplies in the groups on the root itself, so the starting alpha is taken from its
    // parent, or is 1 without one.
    DrawUi(root, root.parent() ? GroupAlpha(*root.parent()) : 1.0f);
  }
}

// Walks the tree depth first, handing the alpha gathered so far down to the children. Both early
// returns drop the whole subtree and come before PushClip, so pushes and pops stay paired.
void SdlRenderer::DrawUi(Object& object, float alpha) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha;
  }
  if (alpha <= 0) return;  // nothing under a transparent group shows

  const RectTransform* rect = object.GetComponent<RectTransform>();
  // An object without a RectTransform counts as filling the design canvas, at scale 1.
  const Rect box = rect ? rect->ScreenRect() : Rect{0, 0, kDesignW, kDesignH};
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>()) {
    // The viewport is noted here, before the children are walked, so that the test below finds it
    // when the walk comes down to it. Without a viewport the object clips itself.
    clipObjects_.push_back(scroll->viewport ? scroll->viewport.get() : &object);
  }
  const bool clipped = std::find(clipObjects_.begin(), clipObjects_.end(), &object) != clipObjects_.end();
  // The clip holds for the object's own image and text as well as its children. A return added
  // before the PopClip below would leave it on the stack for whatever is drawn next.
  if (clipped) PushClip(box);

  const float rotation = -object.rotation();  // the world turns counter-clockwise, the screen clockwise
  const Vec2 scale = rect ? rect->ScreenScale() : Vec2{1, 1};
  if (Image* image = object.GetComponent<Image>(); image && image->enabled()) DrawImage(*image, box, scale, alpha, rotation);
  if (Text* text = object.GetComponent<Text>(); text && text->enabled()) DrawText(*text, box, scale, alpha, rotation);
  for (int i = 0; i < object.childCount(); ++i) DrawUi(*object.GetChild(i), alpha);

  if (clipped) PopClip();
}

void SdlRenderer::DrawImage(Image& image, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  // Hidden numbers the calls, and the fingerprint and drawing walks must number them alike. It
  // therefore runs before any test that can return.
  if (Hidden()) return;
  const Color color = image.drawColor();
  const float a = color.a * alpha;
  if (a <= 0 || box.width <= 0 || box.height <= 0) return;
  if (image.fillMethod != FillMethod::None && image.fillAmount <= 0) return;
  SDL_FRect dst = ToOutput(box);
  if (!Meets(dst, output_, std::max(dst.w, dst.h))) return;

  if (const SpriteRef sprite = image.activeSprite()) {
    if (image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
      // The smaller ratio keeps the whole sprite inside the box: a 50x50 sprite in a 200x100 box
      // gets fit 2, so it is drawn 100x100, moved 50 to the right.
      const float fit = std::min(dst.w / sprite->size.x, dst.h / sprite->size.y);
      const float w = sprite->size.x * fit, h = sprite->size.y * fit;
      dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    if (Preparing()) {
      // The size noted is the one after the aspect fit, the same that sprites_.Get is asked for
      // when drawing.
      if (walk_ == Walk::NoteSprites) wanted_.push_back({sprite->file, dst.w, dst.h});
      return;
    }
    Picture* picture = sprites_.Get(sprite->file, dst.w, dst.h);
    if (!picture) return;
    CopyFilled(*picture, dst, image, rotation, PaintOf(color, a));
    return;
  }
  if (walk_ == Walk::NoteSprites) return;

  // Corners and outline follow the smaller of the two scales, so an unevenly stretched box keeps
  // round corners: radius 10 at output scale 2 and box scale (1.5, 1) becomes 20.
  const float scale = output_.scale * std::min(std::fabs(boxScale.x), std::fabs(boxScale.y));
  // A plain upright rectangle needs no raster. A rotated one does, as FillRect takes no rotation.
  if (image.cornerRadius <= 0 && image.outlineWidth <= 0 && rotation == 0) {
    if (!Preparing()) FillRect(dst, color.WithAlpha(a), image);
    return;
  }
  Color outline = image.outlineColor;
  // The outline fades with the tint here, but the group's alpha is kept out of the shape and goes
  // into the paint below. A fading group thus keeps asking for the same raster.
  outline.a *= image.tint.a;
  // While its scale moves (a pop-in), a shape is drawn scaled from the one made at its own size: a
  // new raster for each frame of the animation would cost more than the rest of the frame.
  float made = 1;  // the scale the shape is made at, of the scale shown
  // Only even scales qualify, as one divisor serves both sides. A box shown 150 wide at scale 1.5
  // is made 100 wide, the same on each frame of the animation, and CopyFilled stretches it to dst.
  // ScaleMoving comes last, so boxes at scale 1 get no track.
  if (const float s = std::fabs(boxScale.x); s > 0 && s != 1 && s == std::fabs(boxScale.y) && ScaleMoving(image, boxScale)) {
    made = s;
  }
  RoundedRectShape shape{static_cast<int>(std::lround(dst.w / made)), static_cast<int>(std::lround(dst.h / made)),
                         image.cornerRadius * scale / made, image.outlineWidth * scale / made, color, outline};
  // The deadline is only asked about a shape that would have to be made now; one already held goes
  // straight on.
  if (paintDeadline_ && !shapes_.Holds(shape) && PastPaintDeadline()) return;
  float shapeAlpha = 1;
  // Get comes before the Preparing test, so that a preparing walk makes the shape ahead of the
  // drawing.
  Picture* picture = shapes_.Get(shape, &shapeAlpha);
  if (!picture || Preparing()) return;
  DirectPaint paint;
  // The shape already has its colours, so only the alpha is set.
  paint.alpha = Byte(shapeAlpha * alpha);
  CopyFilled(*picture, dst, image, rotation, paint);
}

// A change at frame 100 counts as moving through frame 109 and as still from 110, if nothing
// changes in between. Each further change starts the count again.
bool SdlRenderer::ScaleMoving(const Image& image, Vec2 scale) {
  constexpr int64_t kSettleFrames = 10;
  // First seen: taken as still, so a shape that stays scaled is made at the size it is shown.
  auto [it, added] = scaling_.try_emplace(&image, ScaleTrack{scale, frame_ - kSettleFrames, frame_});
  ScaleTrack& track = it->second;
  track.seen = frame_;
  if (!(track.scale == scale)) {
    track.scale = scale;
    track.changed = frame_;
  }
  return frame_ - track.changed < kSettleFrames;
}

// Handles partial fills itself through SDL; a full fill of either kind, or no fill method, goes to
// Copy.
void SdlRenderer::CopyFilled(Picture& picture, const SDL_FRect& dst, const Image& image, float rotation,
                             DirectPaint paint) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const bool radial = image.fillMethod == FillMethod::Radial360 && fill < 1;
  const bool horizontal = image.fillMethod == FillMethod::Horizontal && fill < 1;
  if ((radial || horizontal) && walk_ == Walk::Fingerprint) {
    // This branch bypasses Copy and so NoteDrawn: the picture is noted here to keep its use known,
    // but a partly filled one never becomes the covering call.
    drawnPictures_.emplace_back(calls_, &picture);
    fingerprint_.Mix(picture.serial());
    // The 1 or 2 tells a radial fill from a horizontal one that is otherwise equal.
    fingerprint_.MixFloats(
        {dst.x, dst.y, dst.w, dst.h, fill, rotation, radial ? 1.0f : 2.0f, image.fillClockwise ? 1.0f : 0.0f});
    fingerprint_.MixPaint(paint);
    return;
  }
  if (radial) {
    SDL_Texture* texture = Painted(picture, {});
    if (!texture) return;
    // Geometry colours the texture itself, so the paint goes into the vertices.
    const auto fan = RadialFan(dst, fill, image.fillClockwise, {paint.r, paint.g, paint.b, paint.alpha}, rotation);
    // Blends still queued must reach the frame before SDL draws over them.
    direct_.Run();
    SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  if (horizontal) {
    SDL_Texture* texture = Painted(picture, paint);
    if (!texture) return;
    // At least one source column is taken, so a sliver of fill does not round to an empty source.
    // A picture 200 wide at fill 0.25 gives 50 columns.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(picture.width() * fill))), picture.height()};
    const SDL_FRect part{dst.x, dst.y, dst.w * fill, dst.h};
    // The pivot is the centre of the whole box, not of the filled part, so the part stays in its
    // place when the box is rotated.
    const SDL_FPoint about{dst.w / 2, dst.h / 2};
    direct_.Run();
    SDL_RenderCopyExF(renderer_, texture, &src, &part, rotation, &about, SDL_FLIP_NONE);
    return;
  }
  Copy(picture, dst, rotation, SDL_FLIP_NONE, paint);
}

void SdlRenderer::FillRect(const SDL_FRect& dst, Color color, const Image& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (walk_ == Walk::Fingerprint) {
    fingerprint_.MixFloats({dst.x, dst.y, dst.w, dst.h, static_cast<float>(image.fillMethod), fill,
                            image.fillClockwise ? 1.0f : 0.0f});
    fingerprint_.MixPaint(PaintOf(color, color.a));
    return;
  }
  if (image.fillMethod == FillMethod::Radial360 && fill < 1) {
    const auto fan = RadialFan(dst, fill, image.fillClockwise, ToSdl(color), 0);
    direct_.Run();
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    return;
  }
  SDL_FRect part = dst;
  // A radial fill that gets this far is full, so only the horizontal one shortens the rectangle.
  if (image.fillMethod == FillMethod::Horizontal) part.w *= fill;
  if (SDL_Surface* frame = DirectFrame()) {
    direct_.Add(frame, clips_.back(), SoftwareFillPixels(part), DirectColor(color));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  direct_.Run();
  SDL_RenderFillRectF(renderer_, &part);
}

// Returns the cached label, repainting it only when its runs or style differ. Null means the paint
// deadline put the work off; an entry with an empty picture means there is nothing to draw.
SdlRenderer::LabelEntry* SdlRenderer::Label(Text& text, const Rect& box, Vec2 boxScale) {
  const uint64_t revision = text.revision();
  const Color base = text.color;
  const LabelStyle style = LabelStyleFor(text, box, boxScale, output_.scale, textScaleNow_);

  LabelEntry& entry = labels_[&text];
  // Entries are keyed by address, which a new Text may take over from a destroyed one. The token
  // tells them apart.
  const bool same = entry.token.lock() == text.TrackToken();
  entry.lastUsed = frame_;
  if (same && entry.revision == revision && entry.style == style) return &entry;

  // The runs as painted: colour spans keep their alpha relative to the label's, which is applied at
  // draw time.
  std::vector<LabelRun> runs;
  for (const TextRun& run : text.runs()) {
    // A run at alpha 0.25 in a label at 0.5 is painted at 0.5, and drawing at 0.5 brings it back
    // to 0.25. Quantise caps a run more opaque than its label at 1.
    const float a = base.a > 0 ? run.color.a / base.a : 1;
    runs.push_back({run.text, {Quantise(run.color.r), Quantise(run.color.g), Quantise(run.color.b), Quantise(a)}, run.bold});
  }
  // Returns before the revision is stored, so the next call finds the label still out of date.
  if (paintDeadline_ && !(same && entry.runs == runs && entry.style == style) && PastPaintDeadline()) return nullptr;
  entry.revision = revision;
  // The revision can move while the runs stay equal. The picture is kept, and the stored revision
  // lets the next call take the short way out above.
  if (same && entry.runs == runs && entry.style == style) return &entry;

  // The entry is replaced before painting, so a failed paint leaves an empty picture and is not
  // tried again until the text or style changes.
  entry = LabelEntry{text.TrackToken(), revision, std::move(runs), style, Picture{}, frame_};
  ++labelsRendered_;
  if (SDL_Surface* surface = painter_.Paint(entry.runs, style)) {
    entry.picture = Picture(renderer_, surface, software_);
    SDL_FreeSurface(surface);
    if (!entry.picture.empty()) ++labelTexturesCreated_;
  }
  return &entry;
}

void SdlRenderer::DrawText(Text& text, const Rect& box, Vec2 boxScale, float alpha, float rotation) {
  if (Hidden()) return;
  const float a = text.color.a * alpha;
  if (walk_ == Walk::NoteSprites || a <= 0 || text.text.empty()) return;
  const SDL_FRect area = ToOutput(box);
  if (!Meets(area, output_, std::max(area.w, area.h))) return;
  // As with shapes, the label is painted before the Preparing test.
  LabelEntry* label = Label(text, box, boxScale);
  if (!label || label->picture.empty() || Preparing()) return;

  const float w = static_cast<float>(label->picture.width()) * boxScale.x;
  const float h = static_cast<float>(label->picture.height()) * boxScale.y;
  const int horizontal = DrawnHorizontal(HorizontalOf(text.alignment)), vertical = VerticalOf(text.alignment);
  // In an area at 100, 200 wide, a label 80 wide starts at 100 on the left, 220 on the right and
  // 160 centred.
  const float x = horizontal < 0 ? area.x : horizontal > 0 ? area.x + area.w - w : area.x + (area.w - w) / 2;
  const float y = vertical > 0 ? area.y : vertical < 0 ? area.y + area.h - h : area.y + (area.h - h) / 2;
  // Whole-pixel corners let Copy take an unscaled label pixel for pixel.
  const SDL_FRect dst{std::round(x), std::round(y), w, h};
  // The pivot is the box's centre measured from the label's corner, so text turns with its box.
  // For the right-aligned label above it is 200 - 220 = -20, outside the label.
  const SDL_FPoint about{area.x + area.w / 2 - dst.x, area.y + area.h / 2 - dst.y};
  DirectPaint paint;
  paint.alpha = Byte(a);
  Copy(label->picture, dst, rotation, SDL_FLIP_NONE, paint, &about);
}

}  // namespace eng
