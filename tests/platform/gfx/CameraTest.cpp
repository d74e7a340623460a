/*
 * Checks how an orthographic camera converts between screen, viewport and world points, and which
 * camera a scene treats as its main one. The conversion tests share one table: each row sets up a
 * camera and names a screen point and a world point that must map to each other. The screen is
 * 1920 by 1080 design pixels with y growing upwards, and orthographicSize is half the visible
 * height in world units.
 */
#include "platform/gfx/Camera.h"
#include "GfxFixture.h"

namespace eng::test {
namespace {

// World z is the camera's z plus screen z: a camera at -10 and a distance of 15 give 5.
struct ConversionCase {
  const char* name;
  Vec3 cameraAt;
  float orthographicSize;
  Vec3 screen;  // design pixels; z = distance from the camera
  Vec3 world;
};

class CameraConversionTest : public GfxTest, public ::testing::WithParamInterface<ConversionCase> {
 protected:
  // Reads the current table row, so it can be called only from a parameterised test.
  Camera& MakeCamera() {
    Camera& c = Make("Main Camera", GetParam().cameraAt).AddComponent<Camera>();
    c.orthographicSize = GetParam().orthographicSize;
    return c;
  }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_P(CameraConversionTest, ScreenAndWorldPointsMapBothWays) {
  const Camera& camera = MakeCamera();
  ExpectNear(camera.ScreenToWorldPoint(GetParam().screen), GetParam().world);
  ExpectNear(camera.WorldToScreenPoint(GetParam().world), GetParam().screen);
}

TEST_P(CameraConversionTest, ViewportIsTheScreenInShares) {
  const Camera& camera = MakeCamera();
  const Vec3 s = GetParam().screen;
  ExpectNear(camera.ViewportToWorldPoint({s.x / 1920, s.y / 1080, s.z}), GetParam().world);
  ExpectNear(camera.WorldToViewportPoint(GetParam().world), {s.x / 1920, s.y / 1080, s.z});
}

// In an orthographic view the rays run parallel, so the ray starts at the x and y of the world
// point, whatever its depth, and at the camera's own z.
TEST_P(CameraConversionTest, RayStartsAtTheCameraAndLooksIntoTheScreen) {
  const Camera& camera = MakeCamera();
  const Ray ray = camera.ScreenPointToRay(GetParam().screen.xy());
  ExpectNear(ray.origin, {GetParam().world.x, GetParam().world.y, GetParam().cameraAt.z});
  EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

// At size 5.4 the view is 10.8 units high over 1080 pixels, so 100 pixels make one unit. ZoomedIn
// halves the size, so 200 pixels make one: x 1160 is 200 right of the centre, and with the camera
// at x 2 that gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(ConversionCase{"Centre", {0, 0, -10}, 5.4f, {960, 540, 10}, {0, 0, 0}},
                      ConversionCase{"HundredPixelsIsOneUnit", {0, 0, -10}, 5.4f, {1060, 440, 10}, {1, -1, 0}},
                      ConversionCase{"BottomLeftCorner", {0, 0, -10}, 5.4f, {0, 0, 10}, {-9.6f, -5.4f, 0}},
                      ConversionCase{"TopRightCorner", {0, 0, -10}, 5.4f, {1920, 1080, 15}, {9.6f, 5.4f, 5}},
                      ConversionCase{"MovedCamera", {3, -2, -10}, 5.4f, {960, 540, 10}, {3, -2, 0}},
                      ConversionCase{"ZoomedIn", {2, 1, -10}, 2.7f, {1160, 540, 10}, {3, 1, 0}},
                      ConversionCase{"ZoomedOut", {0, 0, -5}, 10.8f, {1060, 540, 5}, {2, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each camera made before the expected one fails for a single reason: its object is hidden, isMain
// is false or the component is disabled. Being created earlier, any of them would be returned if
// its check were dropped.
TEST_F(GfxTest, MainCameraIsTheFirstShownEnabledMainCamera) {
  EXPECT_EQ(Camera::main(world()), nullptr);
  Object& hidden = Make("Hidden");
  hidden.AddComponent<Camera>();
  hidden.SetActive(false);
  Make("Side").AddComponent<Camera>().isMain = false;
  Camera& off = Make("Off").AddComponent<Camera>();
  off.SetEnabled(false);
  Camera& main = Make("Main").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world()), &main);
}

TEST_F(GfxTest, CameraWithNoSizeWarnsAndUsesTheDefault) {
  Camera& camera = Make("Cam").AddComponent<Camera>();
  // A size of zero would put the whole screen on one point. The default makes 100 pixels one unit,
  // so 1060, which is 100 right of the centre, gives x 1.
  camera.orthographicSize = 0;
  const Vec3 p = camera.ScreenToWorldPoint({1060, 540, 0});
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_TRUE(game.log().Contains("orthographicSize"));
}

}  // namespace
}  // namespace eng::test
