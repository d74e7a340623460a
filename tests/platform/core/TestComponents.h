#pragma once
// Small components that record what the world does to them.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng::test {

// Appends "<tag>:<hook>" to a shared journal for every lifecycle call.
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& out, std::string tag) : out_(out), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
  void Note(const std::string& what) { out_.push_back(tag_ + ":" + what); }

 private:
  std::vector<std::string>& out_;
  std::string tag_;
};

// A bare component for routines, timers and messages driven from the test.
class Host : public Component {};

}  // namespace eng::test
