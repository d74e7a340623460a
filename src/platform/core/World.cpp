#include "platform/core/World.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

// Waits given as floats (0.05f is a hair above 0.05) must still end on the frame they name.
constexpr double kTimeSlack = 1e-6;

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
  while (!sceneRoots_.empty()) FreeNow(*sceneRoots_.back());
  while (!keptRoots_.empty()) FreeNow(*keptRoots_.back());
  for (auto& s : routines_) {
    if (s->handle) s->handle.destroy();
  }
}

LocalTime World::localTime() const { return localTimeSource_ ? localTimeSource_() : SystemLocalTime(); }

// ---- the frame loop --------------------------------------------------------------------------------

void World::Step() {
  ++frame_;

  input_->BeginFrame();
  if (auto focus = input_->focusChange()) DeliverFocus(*focus);

  if (!pendingAsync_.empty() && pendingAsync_.front()->requestedFrame < frame_) {
    auto load = pendingAsync_.front();
    pendingAsync_.erase(pendingAsync_.begin());
    ReplaceScene(load->sceneIndex);
    load->isDone = true;
  }

  // Components made during this frame's updates start next frame.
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

  if (drawHook_) drawHook_(*this);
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
  while (!sceneRoots_.empty()) FreeNow(*sceneRoots_.back());
  activeScene_ = index;
  Build([&] { scenes_[static_cast<size_t>(index)].build(*this); });
}

void World::Build(const std::function<void()>& builder) {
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
  } else {
    sceneRoots_.push_back(std::move(owned));
  }
  return o;
}


void World::Destroy(Object* object) {
  if (!object || object->destroyRequested_) return;
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(Object& object) {
  if (object.keptAlive_) return;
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
    if (parent) made->SetParent(parent, false);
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
  for (size_t i = 0; i < o.children_.size(); ++i) RefreshActivation(*o.children_[i]);
}

void World::DeliverFocus(bool focus) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationFocus(focus);
  }
}

void World::FreeRequested() {
  // A component's OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Object>> objects(destroyQueue_.begin(), destroyQueue_.end());
    std::vector<Ref<Component>> components(componentDestroyQueue_.begin(), componentDestroyQueue_.end());
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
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
  std::vector<Object*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
  }
  for (Object* o : subtree) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
  }
  for (Object* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.freed_) continue;
      if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
      }
      if (c.awoken_) c.OnDestroy();
    }
  }
  for (Object* o : subtree) {
    for (auto& c : o->components_) Release(*c);
  }
  auto owned = root.DetachFromParent();
  owned.reset();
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

// ---- routines --------------------------------------------------------------------------------------

RoutineHandle World::AdoptRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = &owner;
  state->handle = handle;
  state->frameClock = &frame_;
  handle.promise().state = state.get();
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  const RoutineHandle id{s.id};
  ResumeRoutine(s);
  return id;
}

void World::ResumeRoutine(RoutineState& s) {
  s.running = true;
  s.wait = WaitKind::None;
  s.handle.resume();
  s.running = false;
  if (s.handle.done()) {
    if (auto error = s.handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
      } catch (...) {
        Log::Error("A routine failed");
      }
    }
    s.finished = true;
  }
  if (s.finished && s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& s : routines_) {
    if (s->id != handle.id) continue;
    s->finished = true;
    // A routine that stops itself ends at its next wait.
    if (!s->running && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
    return;
  }
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& s : routines_) {
    if (s->owner == &owner) StopRoutine({s->id});
  }
}

void World::StepRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (s.finished || frame_ <= s.waitFrame) continue;
    if (s.owner->destroyRequested_ || s.owner->object().destroyRequested()) continue;
    bool ready = true;
    if (s.wait == WaitKind::Seconds) {
      ready = static_cast<double>(frame_ - s.waitFrame) * kStepSeconds + kTimeSlack >= s.waitSeconds;
    } else if (s.wait == WaitKind::Until) {
      ready = !s.until || s.until();
    }
    if (ready && !s.finished) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->handle; });
}

size_t World::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& s) { return !s->finished; }));
}

// ---- timers ----------------------------------------------------------------------------------------

void World::AddTimer(Component& owner, std::function<void()> fn, double first, double period) {
  timers_.push_back({&owner, std::move(fn), time() + std::max(0.0, first), period});
}

void World::CancelTimersOf(const Component& owner) {
  for (auto& t : timers_) {
    if (t.owner == &owner) t.cancelled = true;
  }
}

void World::StepTimers() {
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // At most one call per timer and frame; a call may add timers, so the entry is not held.
    Timer& t = timers_[i];
    if (t.cancelled || t.owner->destroyRequested_ || time() + kTimeSlack < t.nextTime) continue;
    auto fn = t.fn;
    if (t.period > 0) {
      t.nextTime += t.period;
    } else {
      t.cancelled = true;
    }
    fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace eng
