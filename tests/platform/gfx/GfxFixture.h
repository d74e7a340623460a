#pragma once
#include <gtest/gtest.h>

#include "platform/headless/HeadlessGame.h"

namespace eng::test {

// An empty scene for tests that build their objects themselves.
class GfxTest : public ::testing::Test {
 protected:
  GfxTest() : game({{"Empty", [](World&) {}}}) { game.Start(); }
  World& world() { return game.world(); }
  Object& Make(const std::string& name, Vec3 position = {}, Object* parent = nullptr) {
    Object& o = world().CreateObject(name, parent);
    o.localPosition = position;
    return o;
  }

  HeadlessGame game;
};

}  // namespace eng::test
