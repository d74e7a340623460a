#include "app/LaunchAction.h"

#include <charconv>

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "run/GameManager.h"

namespace {

constexpr const char* kHolderName = "LaunchOptions";
// A run or practice game loads its scene a frame or two after it starts; longer means it did not.
constexpr int kWaitForSceneFrames = 30;

// Waits one frame, so the menu's services have started, then acts once; it removes itself when the
// scene it asked for is up (or it has waited long enough), which ends LaunchPending.
class LaunchAction : public eng::Component {
 public:
  explicit LaunchAction(LaunchRequest request) : request_(request) {}

  void Update() override {
    ++frames_;
    if (acted_) {
      if (world().sceneLoads() != loadsWhenActed_ || frames_ > kWaitForSceneFrames) world().Destroy(&object());
      return;
    }
    if (frames_ < 2) return;
    acted_ = true;
    loadsWhenActed_ = world().sceneLoads();
    // The run controller waits hidden in the menu, where a path lookup cannot see it.
    eng::Object* manager = world().FindRoot(names::kGlobalManager);
    if (!manager) {
      eng::Log::Error("Cannot start: the menu has no /GlobalManager");
      world().Destroy(&object());
      return;
    }
    manager->SetActive(true);
    if (request_.play) {
      world().SendMessage(manager, "NewGame");
    } else if (auto* run = manager->GetComponent<GameManager>()) {
      run->NewPracticeGame(*request_.practiceScene);
    }
  }

 private:
  LaunchRequest request_;
  int frames_ = 0;
  bool acted_ = false;
  int64_t loadsWhenActed_ = 0;
};

}  // namespace

std::optional<int> MiniGameSceneIndex(const std::vector<eng::SceneDef>& scenes, const std::string& nameOrNumber) {
  int number = 0;
  const auto [end, error] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
  if (error == std::errc() && end == nameOrNumber.data() + nameOrNumber.size()) {
    if (number >= 1 && number < static_cast<int>(scenes.size())) return number;
    return std::nullopt;
  }
  for (size_t i = 1; i < scenes.size(); ++i) {
    if (scenes[i].name == nameOrNumber) return static_cast<int>(i);
  }
  return std::nullopt;
}

void ScheduleLaunch(eng::World& world, LaunchRequest request) {
  if (!request.play && !request.practiceScene) return;
  eng::Object& holder = world.CreateObject(kHolderName);
  world.DontDestroyOnLoad(holder);
  holder.AddComponent<LaunchAction>(request);
}

bool LaunchPending(const eng::World& world) { return world.FindRoot(kHolderName) != nullptr; }
