/*
 * Lays out the active groups of one world or of all, and lists a world's outermost canvases in
 * draw order. Both sorts are stable, so equal entries keep the order they were gathered in. The
 * number taken in the constructor settles ties in sortingOrder.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/gfx/CreationOrder.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/EnsureEventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace eng {
namespace {

// Counts ancestors: a root gives 0, its grandchild 2.
int Depth(const Object& o) {
  int depth = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

void LayOut(std::vector<HorizontalLayoutGroup*> groups) {
  // Innermost first, so a group that fits its content sees its children's final widths.
  std::stable_sort(groups.begin(), groups.end(), [](HorizontalLayoutGroup* a, HorizontalLayoutGroup* b) {
    return Depth(a->object()) > Depth(b->object());
  });
  for (HorizontalLayoutGroup* g : groups) g->Layout();
}

}  // namespace

Canvas::Canvas() : creationOrder_(NextCreationOrder()) {}

void Canvas::Awake() { EnsureEventSystem(world()); }

void Canvas::ForceUpdateCanvases() {
  std::vector<HorizontalLayoutGroup*> groups;
  for (HorizontalLayoutGroup* g : HorizontalLayoutGroup::All()) {
    if (g->isActiveAndEnabled()) groups.push_back(g);
  }
  LayOut(std::move(groups));
}

void Canvas::ForceUpdateCanvases(World& world) {
  std::vector<HorizontalLayoutGroup*> groups;
  for (HorizontalLayoutGroup* g : HorizontalLayoutGroup::All()) {
    // Groups of other worlds are left untouched.
    if (&g->world() == &world && g->isActiveAndEnabled()) groups.push_back(g);
  }
  LayOut(std::move(groups));
}

std::vector<Canvas*> Canvas::Sorted(const World& world) {
  std::vector<Canvas*> canvases;
  WalkObjects(world, [&](Object& o) {
    Canvas* c = o.GetComponent<Canvas>();
    if (!c) return true;
    // A disabled canvas still ends the walk here, so canvases inside it are not listed either.
    if (c->enabled()) canvases.push_back(c);
    return false;  // a canvas inside a canvas draws as part of it
  });
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    // Orders 0, 0 and -1 with creation numbers 7, 3 and 9 sort as 9, 3, 7.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationOrder() < b->creationOrder();
  });
  return canvases;
}

}  // namespace eng
