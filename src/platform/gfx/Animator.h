#pragma once
// Named parameters (bools, integers, triggers) that game code sets and tests read, and the clips the
// scene attaches to them. A clip starts from time 0 when its condition becomes true: a bool or integer
// changing to the given value, or its trigger being set. Its pose at time 0 is applied at once, then
// the clip is evaluated in Update from game time, so it plays the same headless and on screen. A new
// clip replaces any playing clip that shares a target with it; a finished clip leaves its last pose.
//
// Triggers: SetTrigger counts every call (TriggerCount, WasTriggered) and leaves the trigger set until a
// clip plays for it or ResetTrigger clears it (IsTriggerSet).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/AnimClip.h"

namespace eng {

class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  bool WasTriggered(const std::string& name) const { return TriggerCount(name) > 0; }
  int TriggerCount(const std::string& name) const;

  void OnBool(const std::string& name, bool value, AnimClip clip);
  void OnTrigger(const std::string& name, AnimClip clip);
  void OnInteger(const std::string& name, int value, AnimClip clip);

  // Starts a clip directly.
  void Play(const AnimClip& clip);
  void StopAll();  // playing clips stop where they are
  bool isPlaying() const { return !playing_.empty(); }

  void Update() override;

 private:
  enum class When { Bool, Integer, Trigger };
  struct Binding {
    When when;
    std::string name;
    int value;
    AnimClip clip;
  };
  struct Playing {
    AnimClip clip;
    int64_t startFrame;
    std::vector<int> discreteDone;  // per track: last loop index at which it fired, -1 none
    uint64_t id;
  };

  void StartMatching(When when, const std::string& name, int value);
  Object* Resolve(const AnimTrack& track) const;
  void Step(uint64_t playId);  // evaluates one playing clip at the current time
  void ApplyTrack(const AnimTrack& track, float eased);

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, int, std::less<>> triggerCounts_;
  std::map<std::string, bool, std::less<>> triggersSet_;
  std::vector<Binding> bindings_;
  std::vector<Playing> playing_;
  uint64_t nextPlayId_ = 0;
};

}  // namespace eng
