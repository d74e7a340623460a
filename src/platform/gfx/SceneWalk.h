#pragma once
// Depth-first walks over every object of a world: kept-alive roots first, then the scene's, each
// parent before its children, children in sibling order (which is also the UI draw order).
#include "platform/core/World.h"

namespace eng {

// Calls visit(object) for every object; a hidden object's subtree is skipped unless includeHidden.
// visit may return false to skip the object's children.
template <class Visit>
void WalkObjects(Object& object, Visit&& visit, bool includeHidden = false) {
  if (object.destroyRequested() || (!includeHidden && !object.activeSelf())) return;
  if constexpr (std::is_same_v<decltype(visit(object)), bool>) {
    if (!visit(object)) return;
  } else {
    visit(object);
  }
  for (int i = 0; i < object.childCount(); ++i) WalkObjects(*object.GetChild(i), visit, includeHidden);
}

template <class Visit>
void WalkObjects(const World& world, Visit&& visit, bool includeHidden = false) {
  for (const auto* roots : {&world.keptRoots(), &world.sceneRoots()}) {
    for (size_t i = 0; i < roots->size(); ++i) WalkObjects(*(*roots)[i], visit, includeHidden);
  }
}

// Every shown, enabled component of type T, in walk order.
template <class T>
std::vector<T*> FindActiveComponents(const World& world) {
  std::vector<T*> found;
  WalkObjects(world, [&](Object& o) {
    for (T* c : o.GetComponents<T>()) {
      if (c->enabled()) found.push_back(c);
    }
  });
  return found;
}

}  // namespace eng
