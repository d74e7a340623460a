/*
 * Collects the shown sprites, lines and particle systems of a world and sorts them back to front,
 * so the last entry ends up on top.
 */
#include "platform/gfx/DrawOrder.h"

#include <algorithm>

#include "platform/gfx/LineRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/SpriteRenderer.h"

namespace eng {

std::vector<WorldDrawable> SortedWorldDrawables(const World& world) {
  std::vector<WorldDrawable> list;
  WalkObjects(world, [&](Object& o) {
    for (const auto& owned : o.components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      const float z = o.position().z;
      // Each class has its own sortingOrder and creationOrder, so the concrete type must be known
      // before they can be read.
      if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
        list.push_back({s, s->sortingOrder, z, s->creationOrder()});
      } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
        list.push_back({l, l->sortingOrder, z, l->creationOrder()});
      } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
        list.push_back({p, p->sortingOrder, z, p->creationOrder()});
      }
    }
  });
  std::stable_sort(list.begin(), list.end(), [](const WorldDrawable& a, const WorldDrawable& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // The camera looks along +z, so at equal sortingOrder a drawable at z 5 comes before, and so
    // beneath, one at z 1.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.creationOrder < b.creationOrder;
  });
  return list;
}

}  // namespace eng
