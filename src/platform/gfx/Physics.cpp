/*
 * Gathers the enabled 3D colliders a ray meets and sorts the hits by distance. Raycast takes the
 * front of that full list, so it does the same work as RaycastAll.
 */
#include "platform/gfx/Physics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/gfx/SceneWalk.h"

namespace eng {

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Ray& ray, float maxDistance) {
  const float length = ray.direction.Length();
  // Also catches a NaN length, and guards the division below.
  if (!(length > 0)) {
    Log::Error("Raycast with a zero direction");
    return {};
  }
  // At length 1, distances and maxDistance are in world units whatever length the caller passed.
  const Ray unit{ray.origin, ray.direction * (1 / length)};
  std::vector<std::pair<RaycastHit, uint64_t>> hits;
  WalkObjects(world, [&](Object& o) {
    for (Collider* c : o.GetComponents<Collider>()) {
      if (!c->enabled()) continue;
      const auto distance = c->Intersect(unit);
      if (!distance || *distance > maxDistance) continue;
      // The stamp travels beside the hit to break ties in the sort, and is dropped afterwards.
      hits.push_back({{c, &o, unit.GetPoint(*distance), *distance}, c->creationOrder()});
    }
  });
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    if (a.first.distance != b.first.distance) return a.first.distance < b.first.distance;
    return a.second > b.second;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.first);
  return out;
}

bool Physics::Raycast(World& world, const Ray& ray, RaycastHit& out, float maxDistance) {
  auto hits = RaycastAll(world, ray, maxDistance);
  if (hits.empty()) return false;
  out = hits.front();
  return true;
}

}  // namespace eng
