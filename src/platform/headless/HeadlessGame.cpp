/*
 * Runs a world without a window. The constructor picks a data folder, opens the preference store
 * there and builds the world on it; Start then loads a scene. The gesture methods queue input and
 * step the world between events, so each returns with its frames already played.
 */
#include "platform/headless/HeadlessGame.h"

#include <atomic>
#include <cmath>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;

namespace {

fs::path NewTemporaryFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path p = fs::temp_directory_path() /
                       ("newsproof-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                        std::to_string(rd() % 100000));
    std::error_code ec;
    // create_directory gives false for a folder that already exists, so a taken name leads to
    // another attempt. The destructor may delete this folder, so it must be one made here.
    if (fs::create_directory(p, ec)) return p;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace

HeadlessGame::HeadlessGame(std::vector<SceneDef> scenes) : HeadlessGame(std::move(scenes), Options{}) {}

HeadlessGame::HeadlessGame(std::vector<SceneDef> scenes, Options options) : options_(std::move(options)) {
  Log::SetStderrEnabled(false);
  if (options_.prefsFolder) {
    folder_ = *options_.prefsFolder;
  } else {
    folder_ = NewTemporaryFolder();
    // A folder passed in through prefsFolder is never owned, so it outlives the game.
    ownsFolder_ = !options_.keepFolder;
  }
  auto store = SqlitePrefStore::Open(folder_);
  if (!store) throw std::runtime_error(store.error());
  store_ = std::move(*store);
  world_ = std::make_unique<World>(std::move(scenes), *store_, input_, host_, options_.seed);
}

HeadlessGame::~HeadlessGame() {
  // Reverse order of building: the world goes before the store it was given, and the store before
  // the folder holding its data.
  world_.reset();
  store_.reset();
  if (ownsFolder_) {
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of the destructor.
    fs::remove_all(folder_, ec);
  }
}

void HeadlessGame::Start(int scene) { world_->LoadSceneNow(scene); }

void HeadlessGame::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step();
}

void HeadlessGame::StepSeconds(double seconds) {
  // Rounds to the nearest frame: at 60 steps a second, 0.25 gives 15 and 0.005 gives none.
  StepFrames(static_cast<int>(std::lround(seconds * World::kStepsPerSecond)));
}

void HeadlessGame::Tap(Vec2 position, int finger) {
  TouchDown(position, finger);
  StepFrames(2);
  TouchUp(position, finger);
  StepFrames(1);
}

void HeadlessGame::Drag(Vec2 from, Vec2 to, int frames, int finger) {
  frames = std::max(frames, 1);
  TouchDown(from, finger);
  StepFrames(1);
  // Counting from 1 skips a move to the start point and lands the last one on the end: 4 frames
  // give 1/4, 1/2, 3/4 and 1. With the down and up frames, a drag steps frames + 2.
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    TouchMove(from + (to - from) * t, finger);
    StepFrames(1);
  }
  TouchUp(to, finger);
  StepFrames(1);
}

void HeadlessGame::PressKey(const std::string& name) {
  KeyDown(name);
  KeyUp(name);  // the input layer holds the release for the following frame
  StepFrames(2);
}

}  // namespace eng
