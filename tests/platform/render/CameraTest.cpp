// The camera's view in the left-handed frame: where world points land on the
// screen, the rays back through pixels, and which camera is the main one.

#include "platform/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Cameras are placed in a real world and asked straight away for projected points, rays, matrices
// or the order of cameras; no frame is run or drawn. The screen's size comes from the world's
// input and is 1080x1920 until a test sets another, so the untouched screen centre is (540, 960).
// A projected point carries pixels in x and y, counted from the bottom left, and its distance
// ahead of the camera in z.
constexpr float kPixel = 0.01f;

// One absolute tolerance serves all three axes, so for a screen point it bounds the pixels and the
// depth alike.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The log stands before the world because the world is built from it; members are built in this
// order and destroyed in reverse.
class CameraTest : public testing::Test {
 protected:
  // A new camera stands at the origin looking along +z, and several tests rely on that instead of
  // placing it.
  Camera& AddCamera(const char* name = "Camera") { return world_.CreateObject(name).AddComponent<Camera>(); }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
};

TEST_F(CameraTest, TheViewsCentreLandsOnTheScreensCentreAtItsDistance) {
  Camera& camera = AddCamera();
  camera.GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
  camera.GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
  // Built from the camera's own position and direction, so the expected depth is 7 whatever the
  // pose.
  const glm::vec3 ahead = camera.GetTransform().Position() + 7.0f * camera.Forward();
  ExpectNear(camera.WorldToScreenPoint(ahead), {540.0f, 960.0f, 7.0f}, kPixel);
}

TEST_F(CameraTest, PointsRightAndUpLandRightAndUpAndTheEdgeOfTheViewOnTheEdge) {
  Camera& camera = AddCamera();
  camera.SetFieldOfView(90.0f);  // the top edge is as high as it is far ahead
  const glm::vec3 right = camera.WorldToScreenPoint({1.0f, 0.0f, 10.0f});
  const glm::vec3 up = camera.WorldToScreenPoint({0.0f, 1.0f, 10.0f});
  EXPECT_GT(right.x, 540.0f);
  EXPECT_NEAR(right.y, 960.0f, kPixel);
  EXPECT_GT(up.y, 960.0f);
  EXPECT_NEAR(up.x, 540.0f, kPixel);
  // At 90 degrees the half angle is 45, whose tangent is 1, so a point 10 up at 10 ahead lies
  // exactly on the top edge, y = 1920.
  ExpectNear(camera.WorldToScreenPoint({0.0f, 10.0f, 10.0f}), {540.0f, 1920.0f, 10.0f}, kPixel);
  // The horizontal reach follows the screen's shape: 1080/1920 of the vertical.
  ExpectNear(camera.WorldToScreenPoint({10.0f * 1080.0f / 1920.0f, 0.0f, 10.0f}), {1080.0f, 960.0f, 10.0f}, kPixel);
}

TEST_F(CameraTest, APointBehindTheCameraHasANegativeDepth) {
  Camera& camera = AddCamera();
  camera.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // looking along -z
  // Depth is signed along the view direction: with the camera turned round, z = 5 lies behind it
  // and z = -5 lies 5 ahead. Only the depth is checked here, not the pixel of a point behind.
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f}).z, 0.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, PixelsAreThoseOfTheActualScreenAndTheViewport) {
  Camera& camera = AddCamera();
  camera.SetFieldOfView(90.0f);
  // Set after the camera was made, so the projection has to use the screen's size at the time of
  // the call.
  world_.GetInput().SetScreenSize({800.0f, 600.0f});
  ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 4.0f}), {400.0f, 300.0f, 4.0f}, kPixel);
  ExpectNear(camera.WorldToScreenPoint({0.0f, 4.0f, 4.0f}), {400.0f, 600.0f, 4.0f}, kPixel);

  // The right half of the top half: 400x300 pixels from (400, 300).
  camera.SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
  // Exact comparison works because halves of 800 and 600 have no rounding in a float.
  EXPECT_EQ(camera.PixelRect(), glm::vec4(400.0f, 300.0f, 400.0f, 300.0f));
  // The centre is now that of the viewport: 400 + 400/2 = 600 and 300 + 300/2 = 450. The bottom
  // edge below is then y = 300, not 0.
  ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 4.0f}), {600.0f, 450.0f, 4.0f}, kPixel);
  ExpectNear(camera.WorldToScreenPoint({0.0f, -4.0f, 4.0f}), {600.0f, 300.0f, 4.0f}, kPixel);
}

TEST_F(CameraTest, TheRayThroughTheCentreIsTheForwardDirection) {
  Camera& camera = AddCamera();
  camera.GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
  camera.GetTransform().SetEulerAngles({-20.0f, 75.0f, 5.0f});
  const Camera::Ray centre = camera.ScreenPointToRay({540.0f, 960.0f});
  ExpectNear(centre.direction, camera.Forward(), 1e-5f);
  // The ray starts on the near plane, not at the camera's position, so callers measuring distance
  // along it start NearClip() ahead.
  ExpectNear(centre.origin, camera.GetTransform().Position() + camera.NearClip() * camera.Forward(), 1e-5f);
}

TEST_F(CameraTest, ARayThroughAPixelPassesThroughWhatIsDrawnThere) {
  Camera& camera = AddCamera();
  camera.GetTransform().SetPosition({0.0f, 1.5f, -4.0f});
  camera.GetTransform().SetEulerAngles({15.0f, -40.0f, 0.0f});
  // An off-centre viewport, 270 to 810 pixels across, makes the round trip fail if either
  // direction ignores its offset or its narrower shape.
  camera.SetViewport({0.25f, 0.0f, 0.5f, 1.0f});
  const glm::vec3 target{-2.0f, 0.5f, 3.0f};
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  // Dropping the depth leaves the ray nothing but the pixel to work from.
  const Camera::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
  // Measured from the ray's own origin; from the camera's position it would prove less, as the ray
  // starts further on.
  const glm::vec3 toTarget = target - ray.origin;
  ExpectNear(ray.direction, glm::normalize(toTarget), 1e-4f);
}

TEST_F(CameraTest, TheProjectionTakesTheLeftHandedViewToGlClipSpace) {
  Camera& camera = AddCamera();
  camera.SetNearClip(0.5f);
  camera.SetFarClip(100.0f);
  const glm::mat4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
  auto normalisedDepth = [&clip](float z) {
    const glm::vec4 point = clip * glm::vec4(0.0f, 0.0f, z, 1.0f);
    // The division by w turns clip space into the -1 to 1 range that OpenGL keeps.
    return point.z / point.w;
  };
  EXPECT_NEAR(normalisedDepth(0.5f), -1.0f, 1e-5f);  // ahead is +z: the near plane maps to -1
  EXPECT_NEAR(normalisedDepth(100.0f), 1.0f, 1e-4f);
  EXPECT_LT(normalisedDepth(10.0f), normalisedDepth(20.0f));
  const glm::vec4 right = clip * glm::vec4(1.0f, 0.0f, 10.0f, 1.0f);
  EXPECT_GT(right.x / right.w, 0.0f);  // x stays right: no mirror

  camera.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  camera.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});  // scale never changes the view
  // The view is asked for again since `clip` holds the earlier pose. The point at z = 7 is 2 ahead
  // of a camera at z = 5; had the scale of 3 leaked in, its y and z would be divided by 3.
  const glm::vec4 eye = camera.ViewMatrix() * glm::vec4(0.0f, 1.0f, 7.0f, 1.0f);
  ExpectNear(glm::vec3(eye), {0.0f, 1.0f, 2.0f}, 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  // With no camera in the world the answer is null, so callers must check it.
  EXPECT_EQ(Camera::Main(world_), nullptr);
  Camera& preview = AddCamera("Preview");
  Camera& disabled = AddCamera("Disabled");
  disabled.GetGameObject().SetTag("MainCamera");
  // Tagged and created before the level's camera, so it would be found first if disabled ones
  // counted.
  disabled.SetEnabled(false);
  Camera& level = AddCamera("Level");
  level.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world_), &level);
  EXPECT_NE(Camera::Main(world_), &preview);
}

TEST_F(CameraTest, CamerasDrawLowestDepthFirst) {
  Camera& shop = AddCamera("Shop");
  shop.SetDepth(2.0f);
  Camera& level = AddCamera("Level");
  level.SetDepth(-1.0f);
  Camera& preview = AddCamera("Preview");
  // Ties with the shop at depth 2, and the expected list keeps such ties in creation order. The
  // disabled camera is left out altogether.
  preview.SetDepth(2.0f);
  AddCamera("Off").SetEnabled(false);
  EXPECT_EQ(Camera::InDrawOrder(world_), (std::vector<Camera*>{&level, &shop, &preview}));
}

}  // namespace
}  // namespace platform
