/*
 * Maintains a tree in which each parent owns its children and the world owns the roots, in one of
 * two lists chosen by keptAlive_. Moving an object takes its unique_ptr out of one list and puts
 * it into another. Position, rotation and scale are stored relative to the parent, and world
 * values are worked out by walking up the tree on each call. Changes to parent or visibility end
 * in the world's RefreshActivation, except while buildDepth_ is above 0.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {
namespace {

// Turns about the z axis, from x towards y: (1, 0) by 90 degrees gives (0, 1). Zero degrees
// returns the point untouched, free of rounding.
Vec3 Rotate(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A scale of 0 flattens an axis and cannot be undone; the inverse then gives 0 instead of infinity
// or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    // Looks at direct children only. One being destroyed is passed over, so a replacement of the
    // same name is found.
    if (c->name_ == name && !c->destroyRequested_) return c.get();
  }
  return nullptr;
}

int Object::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : (keptAlive_ ? world_->keptRoots_ : world_->sceneRoots_);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : (keptAlive_ ? world_->keptRoots_ : world_->sceneRoots_);
  const int current = GetSiblingIndex();
  if (current < 0) return;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Ownership is taken out first, so the erase drops an empty slot and not the object. The index
  // is the final position: moving A to 2 in A B C D leaves B C D, then B C A D.
  auto owned = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, std::move(owned));
}

// The caller receives ownership of the object with its whole subtree and must store it, or the
// subtree is destroyed. Null means it was in no list.
std::unique_ptr<Object> Object::DetachFromParent() {
  auto& siblings = parent_ ? parent_->children_ : (keptAlive_ ? world_->keptRoots_ : world_->sceneRoots_);
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      auto owned = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  // The destruction pass frees exactly the tree it released: nothing leaves or joins a dying one.
  if (destroyRequested_) {
    Log::Error("Cannot move " + Path() + ": it is being destroyed");
    return;
  }
  if (newParent && newParent->destroyRequested_) {
    Log::Error("Cannot move " + Path() + " under " + newParent->Path() + ": " + newParent->Path() +
               " is being destroyed");
    return;
  }
  // Walks up from the new parent. A cycle would make Path and position recurse without end;
  // passing the object itself is caught on the first step.
  for (Object* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot move " + Path() + " under its own descendant " + newParent->Path());
      return;
    }
  }
  // Read before detaching, which clears parent_ and with it the way to the world values.
  const Vec3 worldPosition = position();
  const float worldRotation = rotation();
  auto owned = DetachFromParent();
  if (!owned) return;
  if (newParent) {
    parent_ = newParent;
    // The mark is lost under a parent: if the object is later made a root again, it joins
    // sceneRoots_.
    keptAlive_ = false;
    newParent->children_.push_back(std::move(owned));
  } else {
    (keptAlive_ ? world_->keptRoots_ : world_->sceneRoots_).push_back(std::move(owned));
  }
  if (keepWorldPosition) {
    SetPosition(worldPosition);
    // A world rotation of 90 under a parent at 30 becomes 60 locally. localScale is left alone, so
    // the visible size can change with the new parent.
    localRotation = worldRotation - (parent_ ? parent_->rotation() : 0.0f);
  }
  if (world_->buildDepth_ == 0) world_->RefreshActivation(*this);
}

std::string Object::Path() const {
  return (parent_ ? parent_->Path() : std::string()) + "/" + name_;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool shown) {
  if (activeSelf_ == shown) return;
  activeSelf_ = shown;
  if (world_->buildDepth_ == 0) world_->RefreshActivation(*this);
}

Vec3 Object::TransformPoint(Vec3 local) const {
  // Scale, then rotation, then offset, then the same for each ancestor. With scale 2, rotation 90
  // and position (10, 0), the point (1, 0) goes to (2, 0), (0, 2) and (10, 2).
  const Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  const Vec3 inParent = Rotate(scaled, localRotation) + localPosition;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse, so the ancestors come first and this object's scale last.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = Rotate(inParent - localPosition, -localRotation);
  return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
          SafeDivide(unrotated.z, localScale.z)};
}

// localPosition is already in the parent's space, so the object's own rotation and scale play no
// part.
Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Object::SetPosition(Vec3 worldPosition) {
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Object::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.0f); }

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated
// child of an unevenly scaled parent.
Vec3 Object::lossyScale() const {
  const Vec3 p = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Object::Adopt(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before registering, because the component reaches its world through object_.
  c.object_ = this;
  components_.push_back(std::move(component));
  world_->RegisterComponent(c);
  // A late component shares the object's fate: it is marked at once and not woken here.
  if (destroyRequested_) {
    c.destroyRequested_ = true;
    Log::Warning("A component was added to " + Path() + ", which is being destroyed; it is destroyed with it");
    return;
  }
  if (world_->buildDepth_ == 0 && activeInHierarchy()) world_->Wake(c);
}

}  // namespace eng
