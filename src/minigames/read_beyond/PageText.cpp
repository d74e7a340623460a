#include "minigames/read_beyond/PageText.h"

#include <cmath>
#include <numbers>

#include "minigames/read_beyond/NewspaperPage.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSpritePixelsPerUnit = 100;
// Faces that only touch (a page folding at the spine next to the pile) do not cover each other.
constexpr float kOverlapSlack = 0.05f;
// Below the scene's own canvas, so the tutorial and the marks stay on top of the words.
constexpr int kBelowSceneCanvas = -1;

bool Shows(const eng::SpriteRenderer* r) { return r && r->sprite && r->isActiveAndEnabled() && r->color.a > 0; }

// The world layer's order (DrawOrder.h): sorting order, then nearer (lower z), then created later.
bool DrawnAfter(const eng::SpriteRenderer& a, const eng::SpriteRenderer& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  const float za = a.object().position().z, zb = b.object().position().z;
  if (za != zb) return za < zb;
  return a.creationOrder() > b.creationOrder();
}

struct Area {
  eng::Vec2 centre, half;
};

// The box around a sprite, turned as it is drawn (a torn page tilts as it flies).
Area SpriteArea(const eng::SpriteRenderer& r) {
  const eng::Vec2 size = r.worldSize();
  const float radians = r.object().rotation() * std::numbers::pi_v<float> / 180;
  const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  const float w = std::fabs(size.x), h = std::fabs(size.y);
  return {r.object().position().xy(), {(w * c + h * s) / 2, (w * s + h * c) / 2}};
}

bool Overlap(const Area& a, const Area& b) {
  return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x - kOverlapSlack &&
         std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y - kOverlapSlack;
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text = text;
}

}  // namespace

void PageText::Print(const PagePicture& picture) {
  SetLabel(section, picture.section);
  SetLabel(headline, picture.headline);
  SetLabel(story, picture.story);
}

bool PageText::Covered(const Box& box) const {
  const eng::SpriteRenderer* mine = face.get();
  const eng::Object* pages = paper.get();
  if (!mine || !pages) return false;
  const eng::Object& labelled = mine->object();
  const eng::Vec3 lossy = labelled.lossyScale();
  const Area area{labelled.TransformPoint({box.offset.x, box.offset.y, 0}).xy(),
                  {std::fabs(box.size.x * lossy.x) / kSpritePixelsPerUnit / 2,
                   std::fabs(box.size.y * lossy.y) / kSpritePixelsPerUnit / 2}};
  for (int i = 0; i < pages->childCount(); ++i) {
    const auto* page = pages->GetChild(i)->GetComponent<NewspaperPage>();
    if (!page) continue;
    for (const eng::SpriteRenderer* other : {page->front.get(), page->back.get()}) {
      if (other == mine || !Shows(other)) continue;
      if (DrawnAfter(*other, *mine) && Overlap(SpriteArea(*other), area)) return true;
    }
  }
  return false;
}

bool PageText::Readable(size_t box) const { return box < boxes.size() && Shows(face.get()) && !Covered(boxes[box]); }

bool PageText::Readable() const {
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!Readable(i)) return false;
  }
  return !boxes.empty();
}

// Also on waking, so words printed during a frame are in place for that frame's drawing.
void PageText::Awake() { Follow(); }

void PageText::LateUpdate() { Follow(); }

void PageText::Follow() {
  const eng::SpriteRenderer* sprite = face.get();
  eng::Camera* camera = eng::Camera::main(world());
  if (!sprite || !camera) return;
  const eng::Object& labelled = sprite->object();

  if (auto* canvas = object().GetComponent<eng::Canvas>(); canvas && sortLike) {
    canvas->sortingOrder = sortLike->sortingOrder + kBelowSceneCanvas;
  }
  const eng::Vec2 centre{eng::kDesignWidth / 2.0f, eng::kDesignHeight / 2.0f};
  // Boxes are laid out in the face sprite's pixels (100 to a local unit); a fold squeezes them
  // across only.
  const eng::Vec3 lossy = labelled.lossyScale();
  const float perPixel = kSpritePixelsPerUnit * camera->UnitsPerPixel();
  const eng::Vec3 scale{lossy.x / perPixel, lossy.y / perPixel, 1};
  const bool shown = Shows(sprite);
  for (const Box& box : boxes) {
    eng::RectTransform* rect = box.rect.get();
    if (!rect) continue;
    if (auto* group = rect->object().GetComponent<eng::CanvasGroup>()) {
      group->alpha = shown && !Covered(box) ? sprite->color.a : 0;
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(labelled.TransformPoint({box.offset.x, box.offset.y, 0}));
    rect->anchoredPosition = eng::Vec2{screen.x, screen.y} - centre;
    rect->object().localScale = scale;
  }
}
