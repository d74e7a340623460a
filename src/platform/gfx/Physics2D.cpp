/*
 * Finds the enabled 2D colliders under a point and lists them topmost first; the single-result
 * query takes the head of that list.
 */
#include "platform/gfx/Physics2D.h"

#include <algorithm>
#include <climits>

#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/SpriteRenderer.h"

namespace eng {
namespace {

// A hit with its sort keys, read once so that comparisons need not look them up again.
struct Candidate {
  Collider2D* collider;
  int sortingOrder;
  float z;
  uint64_t creation;
};

int SortingOrderOf(const Object& o) {
  int best = INT_MIN;
  for (SpriteRenderer* r : o.GetComponents<SpriteRenderer>()) best = std::max(best, r->sortingOrder);
  // INT_MIN marks an object without sprites, whose colliders then rank level with sprites of order
  // 0.
  return best == INT_MIN ? 0 : best;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vec2 worldPoint) {
  std::vector<Candidate> hits;
  WalkObjects(world, [&](Object& o) {
    for (Collider2D* c : o.GetComponents<Collider2D>()) {
      if (c->enabled() && c->OverlapPoint(worldPoint)) {
        hits.push_back({c, SortingOrderOf(o), o.position().z, c->creationOrder()});
      }
    }
  });
  // Each test runs opposite to the one in SortedWorldDrawables, since what is drawn last is picked
  // first: orders 2 and 5 come out as 5, 2.
  std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.z != b.z) return a.z < b.z;
    return a.creation > b.creation;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Candidate& c : hits) out.push_back(c.collider);
  return out;
}

Collider2D* Physics2D::OverlapPoint(World& world, Vec2 worldPoint) {
  const auto all = OverlapPointAll(world, worldPoint);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng
