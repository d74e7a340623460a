/*
 * Checks which collider lies under a point or along a ray. The 2D tests build colliders and ask
 * for the topmost one at a point, which also serves to test the outline of each shape. The 3D
 * tests cast rays along +z and expect the nearest box, its distance and the point hit. Hidden
 * objects and disabled colliders must not be found.
 */
#include <functional>
#include <vector>

#include "platform/gfx/BoxCollider.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/CircleCollider2D.h"
#include "platform/gfx/EdgeCollider2D.h"
#include "platform/gfx/Physics.h"
#include "platform/gfx/Physics2D.h"
#include "platform/gfx/SpriteRenderer.h"
#include "GfxFixture.h"

namespace eng::test {
namespace {

// Overlapping boxes under the point (0, 0), made in list order; the case names the one on top.
struct Layer {
  int sortingOrder;  // -1000: no SpriteRenderer
  // A smaller z is nearer to the viewer.
  float z;
};

struct TopmostCase {
  const char* name;
  std::vector<Layer> layers;
  // An index into layers, which is also the order of creation.
  int topmost;
};

class TopmostTest : public GfxTest, public ::testing::WithParamInterface<TopmostCase> {};

TEST_P(TopmostTest, OverlapPointReturnsTheTopmostCollider) {
  // Keeps the colliders in list order so that the expected index can be turned into a pointer.
  std::vector<Collider2D*> made;
  int i = 0;
  for (const Layer& layer : GetParam().layers) {
    Object& o = Make("Layer" + std::to_string(i++), {0, 0, layer.z});
    if (layer.sortingOrder != -1000) o.AddComponent<SpriteRenderer>().sortingOrder = layer.sortingOrder;
    made.push_back(&o.AddComponent<BoxCollider2D>());
  }
  EXPECT_EQ(Physics2D::OverlapPoint(world(), {0.1f, -0.2f}), made[static_cast<size_t>(GetParam().topmost)]);
  EXPECT_EQ(Physics2D::OverlapPointAll(world(), {0.1f, -0.2f}).size(), made.size());
}

// The sorting order decides first, then the smaller z, then the later creation. In
// NoRendererCountsAsZero the first box counts as 0 and beats -1, although the second is nearer at
// z -5.
INSTANTIATE_TEST_SUITE_P(Cases, TopmostTest,
                         ::testing::Values(TopmostCase{"HigherSortingOrder", {{0, 0}, {5, 0}, {2, 0}}, 1},
                                           TopmostCase{"NoRendererCountsAsZero", {{-1000, 0}, {-1, -5}}, 0},
                                           TopmostCase{"NearerZOnATie", {{3, 1}, {3, -2}, {3, 0}}, 1},
                                           TopmostCase{"LaterCreatedOnAFullTie", {{0, 0}, {0, 0}, {0, 0}}, 2},
                                           TopmostCase{"OrderBeatsDepth", {{1, 5}, {0, -5}}, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The hidden and the disabled collider would both win by sorting order, 9 and 8 against 0, so
// finding the one below shows that they were skipped.
TEST_F(GfxTest, OverlapPointIgnoresHiddenObjectsAndDisabledColliders) {
  Collider2D& below = Make("Below").AddComponent<BoxCollider2D>();
  Object& hidden = Make("Hidden");
  hidden.AddComponent<SpriteRenderer>().sortingOrder = 9;
  hidden.AddComponent<BoxCollider2D>();
  hidden.SetActive(false);
  Object& off = Make("Off");
  off.AddComponent<SpriteRenderer>().sortingOrder = 8;
  off.AddComponent<BoxCollider2D>().SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint(world(), {0, 0}), &below);
  EXPECT_EQ(Physics2D::OverlapPoint(world(), {3, 3}), nullptr);
}

struct ShapeCase {
  const char* name;
  std::function<void(Object&)> build;  // on an object at (10, 5)
  Vec2 point;
  bool inside;
};

class ShapeTest : public GfxTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, PointInShapeFollowsTheTransform) {
  Object& o = Make("Shape", {10, 5, 0});
  GetParam().build(o);
  // The scene holds just this one collider, so a result other than null means that the point is
  // inside it.
  EXPECT_EQ(Physics2D::OverlapPoint(world(), GetParam().point) != nullptr, GetParam().inside);
}

void Box(Object& o, Vec2 size, Vec2 offset = {}) {
  auto& b = o.AddComponent<BoxCollider2D>();
  b.size = size;
  b.offset = offset;
}

// Points are in world space while sizes are local. A 2 by 1 box on the object at (10, 5) covers x
// 9 to 11 and y 4.5 to 5.5, so y 5.4 is inside and 5.6 is not. Scaling a unit box by 3 stretches
// it to x 8.5 to 11.5, which takes in 11.4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxInside", [](Object& o) { Box(o, {2, 1}); }, {10.9f, 5.4f}, true},
        ShapeCase{"BoxOutside", [](Object& o) { Box(o, {2, 1}); }, {10.9f, 5.6f}, false},
        ShapeCase{"BoxOffset", [](Object& o) { Box(o, {1, 1}, {3, 0}); }, {13.2f, 5}, true},
        ShapeCase{"BoxScaled", [](Object& o) { o.localScale = {3, 1, 1}; Box(o, {1, 1}); }, {11.4f, 5}, true},
        ShapeCase{"BoxTurned",
                  [](Object& o) {
                    // The quarter turn makes the 4 by 1 box stand upright, covering y 3 to 7, so
                    // 6.8 is inside. Unturned it would end at 5.5.
                    o.localRotation = 90;
                    Box(o, {4, 1});
                  },
                  {10, 6.8f}, true},
        ShapeCase{"BoxTurnedMiss",
                  [](Object& o) {
                    // Unturned, the box would reach x 12 and contain 11.8; turned, it ends at
                    // 10.5.
                    o.localRotation = 90;
                    Box(o, {4, 1});
                  },
                  {11.8f, 5}, false},
        ShapeCase{"CircleInside", [](Object& o) { o.AddComponent<CircleCollider2D>().radius = 1; }, {10.6f, 5.7f}, true},
        ShapeCase{"CircleCornerMiss", [](Object& o) { o.AddComponent<CircleCollider2D>().radius = 1; }, {10.8f, 5.8f}, false},
        ShapeCase{"CircleGrowsWithTheLargerScale",
                  [](Object& o) {
                    // The circle stays round and takes the larger scale, giving a radius of 2. The
                    // point is 1.9 away along x, where the scale is only 1.
                    o.localScale = {1, 2, 1};
                    o.AddComponent<CircleCollider2D>().radius = 1;
                  },
                  {11.9f, 5}, true},
        ShapeCase{"EdgeNearTheLine",
                  [](Object& o) {
                    // In world space the line runs (8, 5), (12, 5), (12, 8). The point is 0.1 from
                    // the upright part, within the edge radius of 0.2.
                    auto& e = o.AddComponent<EdgeCollider2D>();
                    e.points = {{-2, 0}, {2, 0}, {2, 3}};
                    e.edgeRadius = 0.2f;
                  },
                  {12.1f, 7}, true},
        ShapeCase{"EdgeAwayFromTheLine",
                  [](Object& o) {
                    // The point is 1 unit from both parts of the line. It lies within the triangle
                    // the three points would form, so the collider must be neither closed nor
                    // filled.
                    auto& e = o.AddComponent<EdgeCollider2D>();
                    e.points = {{-2, 0}, {2, 0}, {2, 3}};
                    e.edgeRadius = 0.2f;
                  },
                  {11, 6}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GfxTest, RayReturnsTheNearestBoxAlongTheView) {
  const Ray ray{{0.2f, 0.1f, -10}, {0, 0, 1}};
  // The far box is made first, so the nearest must be chosen by distance and not by creation. The
  // box at x 3 is beside the ray and the one at z -20 is behind its start, which leaves two hits
  // for RaycastAll.
  Object& far = Make("Far", {0, 0, 5});
  far.AddComponent<BoxCollider>();
  Object& near = Make("Near", {0.3f, 0, 1});
  near.AddComponent<BoxCollider>();
  Make("Aside", {3, 0, -5}).AddComponent<BoxCollider>();
  Object& behind = Make("Behind", {0, 0, -20});
  behind.AddComponent<BoxCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), ray, hit));
  EXPECT_EQ(hit.object, &near);
  EXPECT_NEAR(hit.distance, 10.5f, 1e-4);  // the near face is at z 0.5
  EXPECT_NEAR(hit.point.z, 0.5f, 1e-4);
  EXPECT_EQ(Physics::RaycastAll(world(), ray).size(), 2u);

  // With the near box hidden, the far one is hit on its face at z 4.5, which is 14.5 from the
  // start and so beyond the limit of 5 used next.
  near.SetActive(false);
  ASSERT_TRUE(Physics::Raycast(world(), ray, hit));
  EXPECT_EQ(hit.object, &far);

  EXPECT_FALSE(Physics::Raycast(world(), ray, hit, 5));  // out of reach
  EXPECT_FALSE(Physics::Raycast(world(), {{5, 5, -10}, {0, 0, 1}}, hit));
}

TEST_F(GfxTest, RayFollowsTheBoxesScaleAndCentre) {
  Object& o = Make("Wide", {0, 0, 0});
  o.localScale = {4, 1, 2};
  auto& box = o.AddComponent<BoxCollider>();
  // The centre offset is scaled along with the box. Both rays depend on it: without the offset the
  // box would cover x -2 to 2, so 2.9 would miss and -1.1 would hit.
  box.center = {0.25f, 0, 0};  // local x -0.25..0.75: world x -1..3
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(world(), {{2.9f, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 9, 1e-4);  // the scaled box's face is at z -1
  EXPECT_FALSE(Physics::Raycast(world(), {{-1.1f, 0, -10}, {0, 0, 1}}, hit));
}

}  // namespace
}  // namespace eng::test
