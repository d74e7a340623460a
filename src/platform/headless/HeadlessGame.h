#pragma once
// The test driver: a world built from a scene list, stepped at 60 steps per second with injected
// input, its log captured and its preference store in a fresh temporary folder.
//
//   HeadlessGame game({{"Menu", BuildMenu}, {"Shredder", BuildShredder}});
//   game.Start();
//   game.Tap({960, 540});
//   game.StepSeconds(1.0);
//   EXPECT_TRUE(game.log().Contains("You won the minigame!"));
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppHost.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/SqlitePrefStore.h"

namespace eng {

class HeadlessGame {
 public:
  struct Options {
    uint32_t seed = 12345;
    std::optional<std::filesystem::path> prefsFolder;  // default: a new temporary folder
    bool keepFolder = false;                            // leave the temporary folder behind
  };

  explicit HeadlessGame(std::vector<SceneDef> scenes);
  HeadlessGame(std::vector<SceneDef> scenes, Options options);
  ~HeadlessGame();

  World& world() { return *world_; }
  PrefStore& prefs() { return *store_; }
  Input& input() { return input_; }
  AppHost& host() { return host_; }
  const Log::Capture& log() const { return capture_; }
  // Every sound played so far (the world's recording output).
  RecordingAudioOut& sounds() { return world_->recordingAudio(); }
  const std::filesystem::path& dataFolder() const { return folder_; }

  // Loads the scene (default 0, the menu) before the first frame.
  void Start(int scene = 0);
  void StepFrames(int frames);
  // Steps round(seconds * 60) frames.
  void StepSeconds(double seconds);
  Object* Find(std::string_view path) const { return world_->Find(path); }

  // Input for the next frame. Positions in screen pixels, origin bottom left.
  void TouchDown(Vec2 position, int finger = 0) { input_.PushFingerDown(finger, position); }
  void TouchMove(Vec2 position, int finger = 0) { input_.PushFingerMove(finger, position); }
  void TouchUp(Vec2 position, int finger = 0) { input_.PushFingerUp(finger, position); }
  // Down, then up two frames later, stepping those frames.
  void Tap(Vec2 position, int finger = 0);
  // Down at from, one move per frame along a straight line, up at to; steps the frames it takes.
  void Drag(Vec2 from, Vec2 to, int frames, int finger = 0);
  void KeyDown(const std::string& name) { input_.PushKey(name, true); }
  void KeyUp(const std::string& name) { input_.PushKey(name, false); }
  // Pressed in the next frame, released in the one after; steps both frames.
  void PressKey(const std::string& name);
  void Focus(bool gained) { input_.PushFocus(gained); }

 private:
  Options options_;
  std::filesystem::path folder_;
  bool ownsFolder_ = false;
  Log::Capture capture_;
  std::unique_ptr<SqlitePrefStore> store_;
  Input input_;
  AppHost host_;
  std::unique_ptr<World> world_;
};

}  // namespace eng
