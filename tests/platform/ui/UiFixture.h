#pragma once
// An empty scene to build UI into from the test, plus builders that place boxes by screen rectangle.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : game({{"Ui", [](World&) {}}}) { game.Start(); }

  World& world() { return game.world(); }
  EventSystem& events() { return EventSystem::For(world()); }

  Object& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Object& o = world().CreateObject(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }

  // A box anchored at its parent's bottom-left corner: r.x, r.y are the offset inside the parent.
  Object& MakeBox(Object& parent, const std::string& name, Rect r, bool withImage = true) {
    Object& o = world().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    if (withImage) o.AddComponent<Image>();
    return o;
  }

  Button& MakeButton(Object& parent, const std::string& name, Rect r, int* clicks = nullptr) {
    Button& b = MakeBox(parent, name, r).AddComponent<Button>();
    if (clicks) b.AddListener([clicks] { ++*clicks; });
    return b;
  }

  std::string HitName(Vec2 p) {
    Object* hit = events().RaycastUI(p);
    return hit ? hit->name() : "<none>";
  }

  HeadlessGame game;
};

}  // namespace eng::test
