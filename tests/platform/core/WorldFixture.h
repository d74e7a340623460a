#pragma once
#include <gtest/gtest.h>

#include "platform/headless/HeadlessGame.h"
#include "TestComponents.h"

namespace eng::test {

// A world with two empty scenes, "First" and "Second", each holding one object of its name.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest()
      : game({{"First", [](World& w) { w.CreateObject("First"); }},
              {"Second", [](World& w) { w.CreateObject("Second"); }}}) {
    game.Start();
  }
  World& world() { return game.world(); }
  Host& MakeHost(const std::string& name = "Host") { return world().CreateObject(name).AddComponent<Host>(); }

  std::vector<std::string> calls;  // outlives the world, whose teardown still reports
  HeadlessGame game;
};

}  // namespace eng::test
