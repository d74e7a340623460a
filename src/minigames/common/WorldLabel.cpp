#include "minigames/common/WorldLabel.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kSpritePixelsPerUnit = 100;
}

// Also on waking, so a label made during a frame is in place for that frame's drawing.
void WorldLabel::Awake() { Follow(); }

void WorldLabel::LateUpdate() { Follow(); }

void WorldLabel::Follow() {
  eng::Object* labelled = object().parent();
  eng::Camera* camera = eng::Camera::main(world());
  if (!labelled || !camera) return;

  if (auto* canvas = object().GetComponent<eng::Canvas>(); canvas && sortLike) {
    canvas->sortingOrder = sortLike->sortingOrder;
  }
  if (auto* group = object().GetComponent<eng::CanvasGroup>()) {
    const auto* sprite = labelled->GetComponent<eng::SpriteRenderer>();
    group->alpha = sprite ? sprite->color.a : 1;
  }

  const eng::Vec3 screen = camera->WorldToScreenPoint(labelled->TransformPoint({offset.x, offset.y, 0}));
  const eng::Vec2 centre{eng::kDesignWidth / 2.0f, eng::kDesignHeight / 2.0f};
  // Label boxes are laid out in the labelled sprite's pixels (100 to a local unit).
  const float scale = labelled->lossyScale().x / kSpritePixelsPerUnit / camera->UnitsPerPixel();
  for (int i = 0; i < object().childCount(); ++i) {
    eng::Object* child = object().GetChild(i);
    auto* box = child->GetComponent<eng::RectTransform>();
    if (!box) continue;
    box->anchoredPosition = eng::Vec2{screen.x, screen.y} - centre;
    child->localScale = {scale, scale, 1};
  }
}
