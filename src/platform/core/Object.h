#pragma once
// A scene object: a name, a place in a tree, a shown/hidden flag, a transform and components.
// Objects own their children and components; the world owns the roots. Everyone else holds Refs.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class World;

class Object : public Tracked {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Tree.
  Object* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* GetChild(int index) const;
  Object* FindChild(std::string_view name) const;  // first child of that name, shown or not
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves this object under newParent (nullptr: a root of the loaded scene), keeping its world
  // position unless told otherwise.
  void SetParent(Object* newParent, bool keepWorldPosition = true);
  std::string Path() const;  // "/A/B"

  // Shown state. activeInHierarchy: shown itself and every ancestor shown.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool shown);
  bool destroyRequested() const { return destroyRequested_; }
  bool keptAlive() const { return keptAlive_; }

  // Transform. Rotation is about the view axis, in degrees; scale applies before rotation.
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;
  Vec3 position() const;  // world position
  void SetPosition(Vec3 worldPosition);
  float rotation() const;  // world rotation
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;         // local point to world
  Vec3 InverseTransformPoint(Vec3 world) const;  // world point to local

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;

  void Adopt(std::unique_ptr<Component> component);
  std::unique_ptr<Object> DetachFromParent();

  World* world_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool keptAlive_ = false;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Adopt(std::move(component));
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* Object::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeHidden)) return t;
  }
  return nullptr;
}

}  // namespace eng
