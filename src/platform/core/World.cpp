// The world's frame loop, scenes, objects and lifecycle; its routines and timers are in
// WorldRoutines.cpp.
#include "platform/core/World.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_hour, tm.tm_min};
}

}  // namespace

World::World(std::vector<SceneDef> scenes, PrefStore& prefs, Input& input, AppHost& host, uint32_t seed)
    : scenes_(std::move(scenes)), prefs_(&prefs), input_(&input), host_(&host), random_(seed) {}

World::~World() {
  // Kept-alive roots may make scene roots on their way out, so loop until both lists are empty.
  closing_ = Closing::World;
  while (!sceneRoots_.empty() || !keptRoots_.empty()) {
    FreeNow(!sceneRoots_.empty() ? *sceneRoots_.back() : *keptRoots_.back());
  }
  for (auto& s : routines_) {
    if (s->handle) s->handle.destroy();
  }
}

LocalTime World::localTime() const { return localTimeSource_ ? localTimeSource_() : SystemLocalTime(); }

// ---- the frame loop --------------------------------------------------------------------------------

void World::Step() {
  if (walkDepth_ > 0) {
    Log::Error("Step called from inside a frame; ignored");
    return;
  }
  roundClockCredit_ += roundClockPercent_;
  if (roundClockCredit_ >= 100) {
    roundClockCredit_ -= 100;
    Frame();
  }
  if (drawHook_) drawHook_(*this);
}

void World::SetRoundClockPercent(int percent) {
  roundClockPercent_ = std::clamp(percent, 1, 100);
  roundClockCredit_ = std::min(roundClockCredit_, 99);
}

void World::Frame() {
  TreeWalk walk(*this);
  ++frame_;

  input_->BeginFrame();
  if (auto focus = input_->focusChange()) DeliverFocus(*focus);

  if (!pendingAsync_.empty() && pendingAsync_.front()->requestedFrame < frame_) {
    auto load = pendingAsync_.front();
    pendingAsync_.erase(pendingAsync_.begin());
    ReplaceScene(load->sceneIndex);
    load->isDone = true;
  }

  // The Start, Update and LateUpdate passes walk the registry in creation order. A component made
  // during this frame's passes waits for the next frame (count is fixed here); one released meanwhile
  // leaves a null slot, skipped, as nothing is compacted before the frame's end.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }

  StepTimers();
  StepRoutines();

  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }

  FreeRequested();
  if (pendingLoadNow_ >= 0) {
    const int index = std::exchange(pendingLoadNow_, -1);
    ReplaceScene(index);
  }
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
}

// ---- scenes ----------------------------------------------------------------------------------------

std::string World::SceneName(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return scenes_[static_cast<size_t>(index)].name;
}

void World::LoadSceneNow(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Error("Scene " + std::to_string(index) + " is not in the build");
    return;
  }
  // Replacing the scene frees it, the caller's object perhaps among it: inside a walk that waits.
  if (walkDepth_ > 0) {
    Log::Warning("LoadSceneNow(" + std::to_string(index) +
                 ") during a frame: the scene is replaced at the end of the frame");
    pendingLoadNow_ = index;
    return;
  }
  ReplaceScene(index);
}

void World::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Error("Scene " + std::to_string(index) + " is not in the build");
    return;
  }
  pendingLoadNow_ = index;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(int index) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->sceneIndex = index;
  load->requestedFrame = frame_;
  if (index < 0 || index >= sceneCount()) {
    Log::Error("Scene " + std::to_string(index) + " is not in the build");
    load->isDone = true;
    return load;
  }
  pendingAsync_.push_back(load);
  return load;
}

void World::ReplaceScene(int index) {
  TreeWalk walk(*this);
  // The whole old scene is marked first, so while it goes nothing finds or messages any of it; then
  // the roots are freed last first. A root that a hook makes meanwhile is marked as it is made and
  // freed by the same loop.
  closing_ = Closing::Scene;
  for (auto& root : sceneRoots_) MarkDestroyed(*root);
  while (!sceneRoots_.empty()) FreeNow(*sceneRoots_.back());
  closing_ = Closing::None;
  activeScene_ = index;
  ++sceneLoads_;
  Build([&] { scenes_[static_cast<size_t>(index)].build(*this); });
}

void World::Build(const std::function<void()>& builder) {
  TreeWalk walk(*this);
  ++buildDepth_;
  try {
    builder();
  } catch (const std::exception& e) {
    Log::Error(std::string("Building failed: ") + e.what());
  }
  if (--buildDepth_ > 0) return;
  // Wake in creation order: kept-alive roots first, then the scene, as Find sees them. A snapshot,
  // because an Awake may keep its object alive, which moves it from one list to the other.
  std::vector<Ref<Object>> roots;
  roots.reserve(keptRoots_.size() + sceneRoots_.size());
  for (auto& r : keptRoots_) roots.emplace_back(r.get());
  for (auto& r : sceneRoots_) roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (Object* o = r.get()) RefreshActivation(*o);
  }
}

// ---- objects ---------------------------------------------------------------------------------------

Object& World::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    if (parent->destroyRequested_) Misplaced(o, parent);
  } else {
    sceneRoots_.push_back(std::move(owned));
    if (closing_ != Closing::None) Misplaced(o, nullptr);
  }
  return o;
}

// A new object under a dying one (or made while the scene goes) cannot live on there: it is
// destroyed with it, before anything of it wakes.
void World::Misplaced(Object& made, const Object* dyingParent) {
  if (dyingParent) {
    Log::Warning(made.name_ + " was made under " + dyingParent->Path() +
                 ", which is being destroyed; it is destroyed with it");
  } else if (closing_ == Closing::Scene) {
    Log::Warning(made.name_ + " was made while the scene is replaced; it is destroyed with the old scene");
  }
  MarkDestroyed(made);
}

void World::Destroy(Object* object) {
  if (!object || object->destroyRequested_) return;
  MarkDestroyed(*object);
  destroyQueue_.emplace_back(object);
}

void World::MarkDestroyed(Object& root) {
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
}

void World::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(Object& object) {
  if (object.keptAlive_) return;
  if (object.destroyRequested_) {
    Log::Error("Cannot keep " + object.Path() + " alive: it is being destroyed");
    return;
  }
  if (object.parent_) object.SetParent(nullptr);
  auto owned = object.DetachFromParent();
  if (!owned) return;
  object.keptAlive_ = true;
  keptRoots_.push_back(std::move(owned));
}

Object* World::Find(std::string_view path) const {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.empty()) return nullptr;

  // Depth first over every match, so "/A/B" finds B under whichever shown A holds it.
  std::function<Object*(Object&, size_t)> descend = [&](Object& o, size_t depth) -> Object* {
    if (depth == parts.size()) return &o;
    for (auto& child : o.children_) {
      if (child->name_ == parts[depth] && child->activeSelf_ && !child->destroyRequested_) {
        if (Object* hit = descend(*child, depth + 1)) return hit;
      }
    }
    return nullptr;
  };
  for (const auto* roots : {&keptRoots_, &sceneRoots_}) {
    for (auto& root : *roots) {
      if (root->name_ == parts[0] && root->activeSelf_ && !root->destroyRequested_) {
        if (Object* hit = descend(*root, 1)) return hit;
      }
    }
  }
  return nullptr;
}

Object* World::FindRoot(std::string_view name) const {
  for (const auto* roots : {&keptRoots_, &sceneRoots_}) {
    for (const auto& root : *roots) {
      if (root->name_ == name && !root->destroyRequested_) return root.get();
    }
  }
  return nullptr;
}

Object& World::Instantiate(const Template& prefab, Object* parent) {
  Object* made = nullptr;
  Build([&] {
    made = &prefab(*this);
    if (!parent) return;
    if (parent->destroyRequested_) {
      // It stays a root until this frame's destruction pass frees it, unwoken.
      Misplaced(*made, parent);
      destroyQueue_.emplace_back(made);
      return;
    }
    made->SetParent(parent, false);
  });
  return *made;
}

Object& World::Instantiate(const Template& prefab, Vec3 worldPosition) {
  Object* made = nullptr;
  Build([&] {
    made = &prefab(*this);
    made->SetPosition(worldPosition);
  });
  return *made;
}

void World::SendMessage(Object* target, std::string_view name, const MessageArg& arg) {
  if (!target || target->destroyRequested_ || !target->activeInHierarchy()) return;
  // The target's components in order, those a receiver adds included; it stops once the target is
  // destroyed.
  TreeWalk walk(*this);
  for (size_t i = 0; i < target->components_.size(); ++i) {
    Component* c = target->components_[i].get();
    if (!c->destroyRequested_ && c->Answers(name)) c->Deliver(name, arg);
    if (target->destroyRequested_) return;
  }
}

// ---- lifecycle -------------------------------------------------------------------------------------

void World::RegisterComponent(Component& c) {
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
}

void World::Wake(Component& c) {
  TreeWalk walk(*this);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enableCalled_ && c.isActiveAndEnabled()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

void World::RefreshActivation(Object& o) {
  // Depth first: the object's components in order, then its children in sibling order. Components
  // are only ever appended during a walk, so their list is walked as it grows (a new one was woken
  // as it was added). Children may also move away, so they are walked from a copy of the list, each
  // only while it is still a child here: one moved elsewhere was refreshed by the move itself.
  TreeWalk walk(*this);
  const bool shown = o.activeInHierarchy() && !o.destroyRequested_;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyRequested_) continue;
    if (shown) {
      Wake(c);
    } else if (c.enableCalled_) {
      c.enableCalled_ = false;
      c.OnDisable();
    }
    if (!c.enabled_ && c.enableCalled_) {
      c.enableCalled_ = false;
      c.OnDisable();
    }
  }
  if (o.children_.empty()) return;
  std::vector<Object*> children;
  children.reserve(o.children_.size());
  for (const auto& child : o.children_) children.push_back(child.get());
  for (Object* child : children) {
    if (child->parent_ == &o) RefreshActivation(*child);
  }
}

void World::DeliverFocus(bool focus) {
  // The registry in creation order, as the frame's passes.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationFocus(focus);
  }
}

void World::FreeRequested() {
  // Single components first, then objects, each in the order asked for. A hook's OnDestroy may
  // destroy more; keep going until nothing is queued. An entry whose target a scene replace freed
  // meanwhile reads empty and is skipped.
  TreeWalk walk(*this);
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Object>> objects = std::exchange(destroyQueue_, {});
    std::vector<Ref<Component>> components = std::exchange(componentDestroyQueue_, {});
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->freed_) continue;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      Release(*c);
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (auto& ref : objects) {
      if (Object* o = ref.get()) FreeNow(*o);
    }
  }
}

void World::FreeNow(Object& root) {
  // Breadth first, parents before children, each object's components in order: OnDisable (if
  // enabled) and OnDestroy (if awoken) for all, then all their routines and timers end. A hook may
  // add objects or components under the dying tree; they are born destroyed and unwoken, and each
  // stage repeats over the tree as it now stands until a pass meets nothing new. Only then is it
  // freed. Moves out of or into the dying tree are refused, so what is freed is what was released.
  TreeWalk walk(*this);
  MarkDestroyed(root);
  for (bool metNew = true; metNew;) {
    metNew = false;
    for (Object* o : Subtree(root)) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.freed_ || c.destroyCalled_) continue;
        metNew = true;
        c.destroyCalled_ = true;
        if (c.enableCalled_) {
          c.enableCalled_ = false;
          c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
      }
    }
  }
  for (bool metNew = true; metNew;) {
    metNew = false;
    for (Object* o : Subtree(root)) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.freed_) continue;
        metNew = true;
        Release(c);
      }
    }
  }
  auto owned = root.DetachFromParent();
  owned.reset();
}

std::vector<Object*> World::Subtree(Object& root) {
  std::vector<Object*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
  }
  return subtree;
}

void World::Release(Component& c) {
  if (c.freed_) return;
  c.freed_ = true;
  StopRoutinesOf(c);
  CancelTimersOf(c);
  if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
    components_[c.registryIndex_] = nullptr;
  }
}

}  // namespace eng
