/*
 * Places a group's shown children in a row and keeps a registry of live groups. Layout first
 * collects the children and their sizes, then settles widths and the starting x, and last writes
 * anchors, size and position to each child. Widths must be final before the total is taken, since
 * both fitContent and the alignment depend on it.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

std::vector<HorizontalLayoutGroup*>& Registry() {
  static std::vector<HorizontalLayoutGroup*> groups;
  return groups;
}

}  // namespace

// The registry holds plain pointers; the destructor takes this one out again so that All() does
// not list a dead group.
HorizontalLayoutGroup::HorizontalLayoutGroup() { Registry().push_back(this); }

HorizontalLayoutGroup::~HorizontalLayoutGroup() { std::erase(Registry(), this); }

const std::vector<HorizontalLayoutGroup*>& HorizontalLayoutGroup::All() { return Registry(); }

void HorizontalLayoutGroup::Layout() {
  auto* own = object().GetComponent<RectTransform>();
  if (!own) {
    if (!warned_) Log::Warning("HorizontalLayoutGroup on " + object().Path() + " needs a RectTransform");
    warned_ = true;
    return;
  }
  struct Item {
    RectTransform* box;
    float width, height;
  };
  std::vector<Item> items;
  for (int i = 0; i < object().childCount(); ++i) {
    Object* child = object().GetChild(i);
    if (!child->activeSelf() || child->destroyRequested()) continue;
    if (auto* box = child->GetComponent<RectTransform>()) {
      const Rect r = box->rect();
      items.push_back({box, r.width, r.height});
    }
  }
  // Three items with spacing 10 give 20. The empty case is split off because size() - 1 is
  // unsigned and would wrap around.
  const float gaps = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
  const float inner = own->rect().width - padding.left - padding.right;
  if (childControlWidth && !items.empty()) {
    const float share = std::max(0.0f, (inner - gaps) / static_cast<float>(items.size()));
    for (Item& item : items) item.width = share;
  }
  float total = gaps;
  for (const Item& item : items) total += item.width;

  float x = padding.left;
  if (fitContent) {
    own->SetSize({padding.left + total + padding.right, own->rect().height});
  } else {
    // Shares out the free width: a HorizontalOf of -1 adds none, 0 half and 1 all of it. When the
    // children are too wide the free width is negative, so centred ones overhang both sides.
    x += (inner - total) * static_cast<float>(HorizontalOf(childAlignment) + 1) / 2;
  }
  const int v = VerticalOf(childAlignment);
  const float anchorY = v > 0 ? 1.0f : (v == 0 ? 0.5f : 0.0f);
  for (const Item& item : items) {
    RectTransform& box = *item.box;
    box.anchorMin = box.anchorMax = {0, anchorY};
    box.sizeDelta = {item.width, item.height};
    float y = 0;
    if (v > 0) {
      y = -padding.top - (1 - box.pivot.y) * item.height;
    } else if (v == 0) {
      y = (padding.bottom - padding.top) / 2 + (box.pivot.y - 0.5f) * item.height;
    } else {
      y = padding.bottom + box.pivot.y * item.height;
    }
    // x is the child's left edge and the position is that of its pivot: x 20, width 100 and pivot
    // 0.5 give 70, and with spacing 10 the next child starts at 130.
    box.anchoredPosition = {x + box.pivot.x * item.width, y};
    x += item.width + spacing;
  }
}

}  // namespace eng
