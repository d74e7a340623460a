#pragma once
// The world: scenes, objects, the frame loop, routines, timers and messages.
//
// One frame (Step), in this order:
//   1. input        the input layer turns queued events into this frame's state; focus changes are
//                   delivered as OnApplicationFocus
//   2. scene load   a background load requested earlier replaces the scene now
//   3. Start        of every component that is shown, awake and not yet started
//   4. Update       of every started, shown, enabled component, in creation order
//   5. timers       repeating calls whose time has come
//   6. routines     every routine whose wait is over, in start order; routines started during this
//                   frame do not resume before the next one
//   7. LateUpdate
//   8. destruction  objects and components whose destruction was requested are freed; a load "at
//                   once" replaces the scene here
//   9. drawing      the draw hook, if the platform installed one
// The game steps at a fixed 60 steps per second. Game time is the step count divided by 60, kept in
// double precision, so waits never drift. Nothing here reads the wall clock.
//
// The round clock (game speed): below 100 %, only that share of the calls of Step, spread evenly,
// run the frame above; the others only draw. Input waits in its queue for the next frame that runs,
// so nothing a player does is lost, and every part of the game (timers, routines, animators, per-frame
// counts) sees the same steps in the same order as at full speed: a slower game plays exactly as the
// full-speed one, step for step, in more real time.
//
// Shown state: Awake runs when an object is first shown, inside the call that shows it; objects built
// by a scene or a template wake only after the whole builder has run, so wiring done by the builder is
// in place before any Awake. A destroyed object is not found, gets no messages and no further calls.
//
// Walks. Components are called only from inside a walk over the tree or one of its lists: the
// frame's passes, showing or hiding (the activation refresh), messages, routine steps, building, the
// destruction pass and a scene replace. The tree is guarded, so a hook may change it freely without
// ever leaving a freed object in reach:
//   - Nothing is freed while a hook runs. Destroy only marks and queues (by Ref, never by pointer);
//     the destruction phase flushes the queue, and what its hooks destroy in turn is flushed in the
//     same pass. LoadSceneNow from inside a walk is queued as LoadScene (the scene is replaced at
//     the end of the frame) with a warning; Step from inside a walk is refused with an error.
//   - A requested destruction is final. An object made (CreateObject, Instantiate) under an object
//     being destroyed is destroyed with it, unwoken, with a warning; so is a component added to such
//     an object, and a root made while a scene replace frees the old scene. Moving an object that is
//     being destroyed (SetParent, DontDestroyOnLoad), or moving anything under one, is refused with
//     an error and the tree stays as it was.
//   - Everything else (objects and components made elsewhere, moves between live objects, showing
//     and hiding) happens at once; the comment at each walk says how that walk meets such changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOut.h"
#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace eng {

class Input;
class PrefStore;
class AppHost;
class GameServiceClient;

// A scene is an ordered entry of the build: a name and a builder that creates its objects.
struct SceneDef {
  std::string name;
  std::function<void(World&)> build;
};

// A template ("prefab"): builds one root object (with its subtree) and returns it.
using Template = std::function<Object&(World&)>;

struct AsyncSceneLoad {
  int sceneIndex = 0;
  bool isDone = false;
  int64_t requestedFrame = 0;
};

struct LocalTime {
  int hour = 0;
  int minute = 0;
};

class World {
 public:
  static constexpr int kStepsPerSecond = 60;
  static constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

  World(std::vector<SceneDef> scenes, PrefStore& prefs, Input& input, AppHost& host, uint32_t seed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Services every component may reach.
  PrefStore& prefs() const { return *prefs_; }
  Input& input() const { return *input_; }
  AppHost& host() const { return *host_; }
  Random& random() { return random_; }
  // Sound output; a recording one until the platform installs a mixer.
  AudioOut& audio() const { return audio_ ? *audio_ : const_cast<RecordingAudioOut&>(recordingAudio_); }
  void SetAudioOut(AudioOut* out) { audio_ = out; }
  RecordingAudioOut& recordingAudio() { return recordingAudio_; }
  // The game-service client; none until the platform (or a test) installs one.
  GameServiceClient* gameService() const { return gameService_; }
  void SetGameService(GameServiceClient* client) { gameService_ = client; }

  // Time.
  int64_t frameCount() const { return frame_; }
  double time() const { return static_cast<double>(frame_) * kStepSeconds; }
  float deltaTime() const { return static_cast<float>(kStepSeconds); }
  LocalTime localTime() const;
  void SetLocalTimeSource(std::function<LocalTime()> source) { localTimeSource_ = std::move(source); }

  // The frame loop.
  void Step();
  // 1 to 100 (kept within); 100, full speed, is the default.
  void SetRoundClockPercent(int percent);
  int roundClockPercent() const { return roundClockPercent_; }
  void SetDrawHook(std::function<void(World&)> hook) { drawHook_ = std::move(hook); }

  // Scenes.
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  std::string SceneName(int index) const;
  int activeSceneIndex() const { return activeScene_; }
  // Counts scene loads, so a scene loaded again (the same index) still reads as a new one.
  int64_t sceneLoads() const { return sceneLoads_; }
  std::string activeSceneName() const { return SceneName(activeScene_); }
  // Builds scene index right away, before any frame; for start-up and tests. Called from inside a
  // walk (a hook, a routine) it acts as LoadScene, with a warning.
  void LoadSceneNow(int index);
  // Replaces the scene at the end of the current frame.
  void LoadScene(int index);
  // Replaces the scene at the start of a later frame.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);

  // Objects.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  void Destroy(Object* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Object& object);
  // "/Name" or "/A/B": shown objects only, kept-alive roots first, then the scene's, in creation order.
  Object* Find(std::string_view path) const;
  // A root by name, shown or hidden (a hidden service waiting to be shown), kept-alive ones first.
  Object* FindRoot(std::string_view name) const;
  template <class T>
  T* FindComponent(std::string_view path) const {
    Object* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<Object>>& keptRoots() const { return keptRoots_; }

  // Templates.
  Object& Instantiate(const Template& prefab, Object* parent);
  Object& Instantiate(const Template& prefab, Vec3 worldPosition);
  template <class T>
  T* Instantiate(const Template& prefab, Object* parent) {
    return Instantiate(prefab, parent).GetComponent<T>();
  }

  // Runs a builder with waking deferred until it returns (scenes and templates use this).
  void Build(const std::function<void()>& builder);

  // Messages: every component of the target that answers name, if the target is shown.
  void SendMessage(Object* target, std::string_view name, const MessageArg& arg = {});

  // Quit request, read by the platform's main loop.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Number of routines alive, for tests and benchmarks; a routine and those it awaits count once.
  size_t routineCount() const;

 private:
  friend class Component;
  friend class Object;

  // Marks a walk in progress for as long as it lives; walks nest.
  class TreeWalk {
   public:
    explicit TreeWalk(World& world) : world_(world) { ++world_.walkDepth_; }
    ~TreeWalk() { --world_.walkDepth_; }
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

   private:
    World& world_;
  };
  // What is being torn down as a whole: roots made meanwhile go with it.
  enum class Closing { None, Scene, World };

  struct Timer {
    Component* owner;
    std::function<void()> fn;
    double nextTime;
    double period;  // 0: once
    bool cancelled = false;
  };

  // Lifecycle plumbing.
  void Frame();
  void RegisterComponent(Component& c);
  void RefreshActivation(Object& o);
  void Wake(Component& c);
  void FreeRequested();
  void FreeNow(Object& o);
  static std::vector<Object*> Subtree(Object& root);
  void MarkDestroyed(Object& root);
  void Release(Component& c);
  void Misplaced(Object& made, const Object* dyingParent);
  void ReplaceScene(int index);
  void DeliverFocus(bool focus);

  RoutineHandle AdoptRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  void ResumeRoutine(RoutineState& s);
  void EndFailedRoutine(RoutineState& s, std::exception_ptr error);
  void StepRoutines();
  void StepTimers();
  void AddTimer(Component& owner, std::function<void()> fn, double first, double period);
  void CancelTimersOf(const Component& owner);

  std::vector<SceneDef> scenes_;
  PrefStore* prefs_;
  Input* input_;
  AppHost* host_;
  Random random_;
  AudioOut* audio_ = nullptr;
  GameServiceClient* gameService_ = nullptr;
  RecordingAudioOut recordingAudio_;
  std::function<LocalTime()> localTimeSource_;
  std::function<void(World&)> drawHook_;

  int64_t frame_ = 0;
  int roundClockPercent_ = 100;
  int roundClockCredit_ = 0;  // percent banked towards the next frame that runs
  int activeScene_ = -1;
  int64_t sceneLoads_ = 0;
  int buildDepth_ = 0;
  std::vector<Ref<Object>> builtRoots_;  // roots made while building, woken when it ends
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<Object>> keptRoots_;
  std::vector<std::unique_ptr<Object>> sceneRoots_;
  std::vector<Component*> components_;  // creation order; null slots compacted at the frame's end
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int walkDepth_ = 0;
  Closing closing_ = Closing::None;
  int pendingLoadNow_ = -1;
  std::vector<std::shared_ptr<AsyncSceneLoad>> pendingAsync_;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<Timer> timers_;
};

}  // namespace eng
