// Frames drawn offscreen and read back, checked by their pixels: the world as
// the cameras see it, the circle fade, and the interface over it.

#include "platform/render/FrameRenderer.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sunlight.h"
#include "platform/render/gl/SceneDrawer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenDrawing.h"

namespace platform {
namespace {

// Small worlds of cameras, boxes, particles and interface elements are drawn into a 270x480 image,
// and the tests judge single pixels or the mean position of a red patch. Pixels count from the
// bottom left, so the screen's centre is (135, 240). One drawing serves all the frames of a test,
// which lets a test change the world or the lighting between draws and compare the results. Each
// test asserts that the drawing is ready before it draws.
constexpr Color kBackground{0.0f, 0.0f, 0.25f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

bool IsBackground(Color pixel) { return pixel.r < 0.05f && pixel.g < 0.05f && std::abs(pixel.b - 0.25f) < 0.03f; }
// Red need only pass 0.5 because lighting can darken a face, while green and blue must stay near
// zero, which shuts out the background's 0.25 blue.
bool IsRed(Color pixel) { return pixel.r > 0.5f && pixel.g < 0.1f && pixel.b < 0.1f; }

// The mean position of the red pixels, and how many there are.
struct RedPatch {
  // Stays at zero when nothing red was found, so tests check the count before they trust it.
  glm::vec2 centre{0.0f};
  int count = 0;
};

RedPatch FindRed(const PixelImage& image) {
  RedPatch patch;
  glm::dvec2 sum(0.0);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!IsRed(image.At(x, y))) continue;
      // Half a pixel is added because a pixel's middle lies there: columns 134 and 135 then
      // average to 135, the true centre of a 270 wide image.
      sum += glm::dvec2(x + 0.5, y + 0.5);
      ++patch.count;
    }
  }
  // An image without red would otherwise divide by zero.
  if (patch.count > 0) patch.centre = glm::vec2(sum / static_cast<double>(patch.count));
  return patch;
}

class FrameRendererTest : public testing::Test {
 protected:
  // Matches the size of the image read back, so a point from WorldToScreenPoint names the same
  // pixel in the frame.
  FrameRendererTest() { world_.GetInput().SetScreenSize({270.0f, 480.0f}); }

  // By default the camera stands 10 behind the origin and looks along +z, so boxes around the
  // origin are in view.
  Camera& AddCamera(glm::vec3 position = {0.0f, 0.0f, -10.0f}, glm::vec3 angles = {0.0f, 0.0f, 0.0f}) {
    GameObject& object = world_.CreateObject("Camera");
    // Every camera made here gets the main tag; a test that wants a secondary one has to change it
    // afterwards.
    object.SetTag(std::string(Camera::kMainCameraTag));
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(angles);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetClearColor(kBackground);
    return camera;
  }

  // Position and scale are local, so under a parent the box follows it; without one they are world
  // values. No mesh is set, so all boxes share what a new MeshRenderer starts with.
  MeshRenderer& AddBox(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), Color color = kRed,
                       Transform* parent = nullptr) {
    GameObject& object = world_.CreateObject("Box", parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    // Each box has a material of its own, so changing one box's look leaves the others alone.
    renderer.SetMaterials({std::make_shared<Material>("test", "flat", color)});
    return renderer;
  }

  [[nodiscard]] PixelImage Draw() { return drawing_.Draw(world_); }
  // With even sizes no pixel sits exactly in the middle; this takes the one just right of and
  // above it.
  [[nodiscard]] Color Centre(const PixelImage& image) const { return image.At(image.Width() / 2, image.Height() / 2); }

  // Capturing is on so that a test can ask afterwards whether a message was logged.
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_, 3};
  testsupport::OffscreenDrawing drawing_;
};

TEST_F(FrameRendererTest, ARedBoxInTheMiddleIsRedThereAndTheClearColourAround) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  AddBox({0.0f, 0.0f, 0.0f});
  const PixelImage frame = Draw();
  ASSERT_EQ(frame.Width(), 270);
  ASSERT_EQ(frame.Height(), 480);
  EXPECT_TRUE(IsRed(Centre(frame)));
  // Opposite corners, so a box spread over the whole screen or a partly cleared one would be
  // noticed.
  EXPECT_TRUE(IsBackground(frame.At(5, 5)));
  EXPECT_TRUE(IsBackground(frame.At(265, 475)));
}

TEST_F(FrameRendererTest, PositiveXDrawsRightOfCentreAndPositiveYAbove) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  struct Case {
    glm::vec3 position;
    bool right;  // else left of centre
    bool above;  // else below
  };
  for (const Case& place : {Case{{2.0f, 1.5f, 0.0f}, true, true}, Case{{-2.0f, 1.5f, 0.0f}, false, true},
                            Case{{2.0f, -1.5f, 0.0f}, true, false}, Case{{-2.0f, -1.5f, 0.0f}, false, false}}) {
    MeshRenderer& box = AddBox(place.position, glm::vec3(0.5f));
    // Only one box is visible at a time, so the mean of all red pixels is that box's position.
    const RedPatch patch = FindRed(Draw());
    ASSERT_GT(patch.count, 0);
    EXPECT_EQ(patch.centre.x > 135.0f, place.right) << place.position.x << ", " << place.position.y;
    EXPECT_EQ(patch.centre.y > 240.0f, place.above) << place.position.x << ", " << place.position.y;
    // Left visible, this box would pull the next patch's mean towards the centre and spoil the
    // comparison.
    box.Hide();
  }
}

TEST_F(FrameRendererTest, WorldToScreenPointLandsOnTheDrawnPixels) {
  ASSERT_TRUE(drawing_.Ready());
  // A turned and raised camera with a narrow view, so a mismatch of any axis,
  // the aspect or the field of view would show.
  Camera& camera = AddCamera({1.0f, 2.0f, -12.0f}, {6.0f, 8.0f, 0.0f});
  camera.SetFieldOfView(40.0f);
  for (const glm::vec3 position : {glm::vec3(1.5f, 0.5f, 0.0f), glm::vec3(2.5f, 3.5f, 3.0f), glm::vec3(0.5f, -0.5f, -2.0f)}) {
    // The box is small because the patch's mean only approximates the projected centre: a large
    // one would show its sides and shift the mean by more than the 1.5 pixels allowed.
    MeshRenderer& box = AddBox(position, glm::vec3(0.2f));
    const RedPatch patch = FindRed(Draw());
    ASSERT_GT(patch.count, 0);
    const glm::vec3 expected = camera.WorldToScreenPoint(position);
    EXPECT_NEAR(patch.centre.x, expected.x, 1.5f);
    EXPECT_NEAR(patch.centre.y, expected.y, 1.5f);
    box.Hide();
  }
}

TEST_F(FrameRendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  AddBox({0.0f, 0.0f, 0.0f});
  // A preview camera over the lower-left quarter that sees nothing but its clear colour.
  Camera& preview = AddCamera({0.0f, 0.0f, 10.0f});
  preview.GetGameObject().SetTag("Untagged");
  // Covers columns 0 to 134 and rows 0 to 239.
  preview.SetViewport({0.0f, 0.0f, 0.5f, 0.5f});
  // Above the first camera's depth, so it draws later and its clear colour replaces what was
  // there.
  preview.SetDepth(1.0f);
  preview.SetClearColor({0.0f, 1.0f, 0.0f, 1.0f});
  const PixelImage frame = Draw();
  EXPECT_GT(frame.At(60, 100).g, 0.9f);
  EXPECT_TRUE(IsBackground(frame.At(200, 400)));
  // The pixel (135, 240) is the first one outside the preview in both directions, so it stays red
  // only if the preview's clear is kept to its viewport.
  EXPECT_TRUE(IsRed(Centre(frame)));
  EXPECT_GT(frame.At(130, 230).g, 0.9f);  // just inside the preview's corner
}

TEST_F(FrameRendererTest, EachMeshIsUploadedOnceHoweverManyDrawItAndHowOften) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  for (int i = 0; i < 3; ++i) AddBox({static_cast<float>(i - 1), 0.0f, 0.0f}, glm::vec3(0.3f));
  // Two frames are drawn for their effect alone, and the cast discards the image. Six box draws in
  // total must still leave one mesh, which tells an upload per renderer from one per box or per
  // frame.
  static_cast<void>(Draw());
  static_cast<void>(Draw());
  EXPECT_EQ(drawing_.Renderer().Scene().Meshes().Count(), 1u);
}

TEST_F(FrameRendererTest, ABoxShadesTheGroundBelowItFromTheSun) {
  ASSERT_TRUE(drawing_.Ready());
  // Looking straight down at a wide ground with a box held above its middle.
  AddCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  // Both surfaces are white so the red channel read below measures the light that reaches them.
  AddBox({0.0f, 0.0f, 0.0f}, {20.0f, 0.1f, 20.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  MeshRenderer& box = AddBox({0.0f, 3.0f, 0.0f}, glm::vec3(1.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  Lighting& lighting = drawing_.Renderer().lighting;
  // From the box's centre, 3 up, the light reaches ground level 3 x 0.3 = 0.9 further along +z.
  // Straight down, the shadow would hide beneath the box in this view.
  lighting.sunDirection = {0.0f, -1.0f, 0.3f};  // the shadow falls a little towards +z, up the screen
  // Draws a new frame at each call, so it sees the lighting and the boxes as they are at that
  // moment.
  const auto groundAt = [&](int x, int y) { return Draw().At(x, y).r; };
  const float shaded = groundAt(135, 240 + 40);
  lighting.shadows = false;
  const float unshaded = groundAt(135, 240 + 40);
  EXPECT_LT(shaded, unshaded - 0.2f);
  lighting.shadows = true;
  box.Hide();
  // Shadows are on again but the box is hidden, so the ground must be as bright as without
  // shadows: the darkness came from this box, and hidden boxes cast none.
  EXPECT_NEAR(groundAt(135, 240 + 40), unshaded, 0.02f);
}

TEST_F(FrameRendererTest, AScenesSunlightLightsTheFrameWhileItIsOnAndTheDefaultDayLightOtherwise) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  // A white box returns the colour of the light itself.
  AddBox({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  const Color day = Centre(Draw());
  EXPECT_NEAR(day.r, day.b, 0.1f) << "the default light is near white";

  // A blue night with the sun shining straight at the box's face, and a later, dimmer one that must not count.
  GameObject& night = world_.CreateObject("Night");
  Sunlight& moon = night.AddComponent<Sunlight>();
  // The camera sees the face turned towards -z, and light travelling along +z strikes it squarely.
  moon.direction = {0.0f, 0.0f, 1.0f};
  moon.color = {0.1f, 0.2f, 0.8f, 1.0f};
  moon.ambient = {0.0f, 0.0f, 0.1f, 1.0f};
  Sunlight& second = world_.CreateObject("Second").AddComponent<Sunlight>();
  // A black light makes the choice visible: were it used instead of the first, or mixed evenly
  // with it, the blue would fall below the 0.7 expected.
  second.color = {0.0f, 0.0f, 0.0f, 1.0f};
  second.ambient = {0.0f, 0.0f, 0.0f, 1.0f};
  const Color lit = Centre(Draw());
  EXPECT_GT(lit.b, 0.7f);
  EXPECT_LT(lit.r, 0.25f);

  // Switches off the whole object, while the second sunlight below is switched off as a component;
  // both ways must take a light out of use.
  night.SetActive(false);
  EXPECT_LT(Centre(Draw()).b, 0.05f) << "the next sunlight takes over";
  // With no sunlight left on, the frame has to return to the day measured at the start.
  second.SetEnabled(false);
  const Color back = Centre(Draw());
  EXPECT_NEAR(back.r, day.r, 0.02f);
  EXPECT_NEAR(back.b, day.b, 0.02f);
}

TEST_F(FrameRendererTest, TheCircleFadeCoversTheCentreAtOneAndLeavesItClearAtMinusOne) {
  ASSERT_TRUE(drawing_.Ready());
  Camera& camera = AddCamera();
  AddBox({0.0f, 0.0f, 0.0f}, glm::vec3(3.0f));
  // Being a child of the camera, it sits 1 unit in front of it, at z = -9 in the world, and hides
  // the red box wherever the fade is opaque.
  MeshRenderer& plane = AddBox({0.0f, 0.0f, 1.0f}, glm::vec3(1.0f), kRed, &camera.GetTransform());
  // Kept in a shared pointer so the loop can change `dilation` on the very material the plane
  // holds.
  auto fade = std::make_shared<Material>("circle_fade", "circle_fade", Color{1.0f, 1.0f, 1.0f, 1.0f});
  plane.SetMaterials({fade});
  struct Case {
    float dilation;
    bool centreCovered;
    bool cornerCovered;
  };
  // At 0 the fade is half closed: the centre is still open while the corner is already covered.
  for (const Case& step : {Case{1.0f, true, true}, Case{-1.0f, false, false}, Case{0.0f, false, true}}) {
    fade->SetFloat("dilation", step.dilation);
    const PixelImage frame = Draw();
    // Neither the red box nor the background has any green, so green alone shows the white fade.
    const bool centreWhite = Centre(frame).g > 0.95f;
    const bool cornerWhite = frame.At(2, 2).g > 0.95f;
    EXPECT_EQ(centreWhite, step.centreCovered) << "dilation " << step.dilation;
    EXPECT_EQ(cornerWhite, step.cornerCovered) << "dilation " << step.dilation;
    if (!step.centreCovered) {
      // An uncovered centre must show the box itself, not merely something that isn't white.
      EXPECT_TRUE(IsRed(Centre(frame))) << "dilation " << step.dilation;
    }
  }
  // The last step left the corner white, so the background there now proves that hiding the plane
  // removes the fade.
  plane.Hide();
  EXPECT_TRUE(IsBackground(Draw().At(2, 2)));
}

TEST_F(FrameRendererTest, AdditiveParticlesBrightenWhatIsBehindThem) {
  ASSERT_TRUE(drawing_.Ready());
  AddCamera();
  ParticleSystem& particles = world_.CreateObject("Sparks").AddComponent<ParticleSystem>();
  // Without speed or radius all particles stay stacked at the origin, which is the centre of the
  // screen.
  particles.startSpeed = 0.0f;
  particles.startSize = 2.0f;
  particles.shapeRadius = 0.0f;
  particles.rateOverTime = 0.0f;
  particles.bursts = {ParticleBurst{0.0f, 5}};
  // No blue is added, so the background's 0.25 blue survives additive blending; particles painted
  // over it would replace it.
  particles.startColor = {0.0f, 0.6f, 0.0f, 1.0f};
  particles.blend = ParticleBlend::Additive;
  // Particles are born as the world's frame runs, so the burst at time 0 needs one before the
  // draw.
  world_.Frame(1.0 / 60.0);
  ASSERT_FALSE(particles.Particles().empty());
  const Color centre = Centre(Draw());
  EXPECT_GT(centre.g, 0.5f);
  EXPECT_GT(centre.b, 0.2f);  // the clear colour still shows through
}

class InterfaceDrawTest : public FrameRendererTest {
 protected:
  // The canvas's reference resolution equals the screen, so one reference pixel is one screen
  // pixel and sizes can be read as pixels. The camera supplies the background behind the
  // interface.
  InterfaceDrawTest() {
    AddCamera();
    canvas_ = &world_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>().referenceResolution = {270.0f, 480.0f};
  }

  // An element centred on the screen, `size` reference pixels.
  GameObject& AddElement(glm::vec2 size, GameObject* parent = nullptr) {
    // Without a parent the element goes directly under the canvas.
    GameObject& element = world_.CreateObject("Element", &(parent != nullptr ? *parent : *canvas_).GetTransform());
    element.AddComponent<RectTransform>().SetSizeDelta(size);
    return element;
  }

  // Points to an object held by `world_`, so it is good for as long as the fixture lives.
  GameObject* canvas_ = nullptr;
};

TEST_F(InterfaceDrawTest, AFilledImageCoversThePartItsFillReveals) {
  ASSERT_TRUE(drawing_.Ready());
  Image& image = AddElement({200.0f, 200.0f}).AddComponent<Image>();
  image.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  image.SetFillAmount(0.5f);
  // The screen centre is (135, 240); the image spans 35..235 and 140..340.
  struct Case {
    FillMethod method;
    FillOrigin origin;
    glm::ivec2 covered;
    glm::ivec2 clear;
  };
  // Half the fill splits the image at x = 135 or y = 240, and the points lie 50 to either side.
  // The radial fill starts at the bottom and turns clockwise, so half of it covers the left side.
  for (const Case& fill : {Case{FillMethod::Horizontal, FillOrigin::Left, {85, 240}, {185, 240}},
                           Case{FillMethod::Horizontal, FillOrigin::Right, {185, 240}, {85, 240}},
                           Case{FillMethod::Vertical, FillOrigin::Bottom, {135, 190}, {135, 290}},
                           Case{FillMethod::Vertical, FillOrigin::Top, {135, 290}, {135, 190}},
                           Case{FillMethod::Radial, FillOrigin::Bottom, {85, 200}, {185, 200}}}) {
    image.fillMethod = fill.method;
    image.fillOrigin = fill.origin;
    const PixelImage frame = Draw();
    EXPECT_GT(frame.At(fill.covered.x, fill.covered.y).g, 0.9f) << static_cast<int>(fill.method);
    EXPECT_TRUE(IsBackground(frame.At(fill.clear.x, fill.clear.y))) << static_cast<int>(fill.method);
    EXPECT_TRUE(IsBackground(frame.At(20, 240)));  // outside the rectangle
  }
}

// An ellipse, a ring, a ring swept half round and one that fades to its inner
// edge, each 200 across at the screen's centre (135, 240), some over a red
// outline 10 wide. Each case names points along the row through the centre by
// their distance right (or left, negative) of it.
TEST_F(InterfaceDrawTest, RoundShapesCoverTheirBandOverTheirOutline) {
  ASSERT_TRUE(drawing_.Ready());
  enum class Seen { Shape, Outline, Clear };
  struct Point {
    int offset;
    Seen seen;
  };
  struct Case {
    const char* name;
    ImageShape shape;
    float outlineWidth;
    float fill;
    std::vector<Point> points;
  };
  Image& image = AddElement({200.0f, 200.0f}).AddComponent<Image>();
  image.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  image.outlineColor = kRed;
  // The shape's outer radius is 100, so the ring's band runs from 80 to 100. A 10 wide outline
  // adds 70 to 80 inside and 100 to 110 outside, which places 75 and 105 on it and 60 and 115
  // clear of it.
  image.ringWidth = 20.0f;
  // Set for every case, though it only shows where the fill is below 1.
  image.fillMethod = FillMethod::Radial;
  image.fillOrigin = FillOrigin::Bottom;
  const std::vector<Case> cases{
      {"ellipse", ImageShape::Ellipse, 10.0f, 1.0f,
       {{0, Seen::Shape}, {90, Seen::Shape}, {105, Seen::Outline}, {-105, Seen::Outline}, {115, Seen::Clear}}},
      {"ring", ImageShape::Ring, 10.0f, 1.0f,
       {{0, Seen::Clear}, {60, Seen::Clear}, {75, Seen::Outline}, {90, Seen::Shape}, {-90, Seen::Shape},
        {105, Seen::Outline}, {115, Seen::Clear}}},
      {"ring swept half round from the bottom", ImageShape::Ring, 0.0f, 0.5f,
       {{-90, Seen::Shape}, {90, Seen::Clear}, {105, Seen::Clear}}},
  };
  for (const Case& shape : cases) {
    image.shape = shape.shape;
    image.outlineWidth = shape.outlineWidth;
    image.SetFillAmount(shape.fill);
    const PixelImage frame = Draw();
    for (const Point& point : shape.points) {
      const Color pixel = frame.At(135 + point.offset, 240);
      // The shape must be free of red as well as green, so a blend with the outline doesn't pass
      // for it.
      const bool seen = point.seen == Seen::Shape     ? pixel.g > 0.9f && pixel.r < 0.1f
                        : point.seen == Seen::Outline ? IsRed(pixel)
                                                      : IsBackground(pixel);
      EXPECT_TRUE(seen) << shape.name << " at " << point.offset << ": " << pixel.r << ", " << pixel.g << ", " << pixel.b;
    }
    // This point is 95 left of and 95 below the centre, about 134 away: inside the 200 wide
    // rectangle but beyond even the outline's 110.
    EXPECT_TRUE(IsBackground(frame.At(40, 145))) << shape.name << ": the rectangle's corner is outside";
  }

  // Fading to its inner edge, an ellipse is clear at its centre and whole at its rim.
  image.shape = ImageShape::Ellipse;
  image.outlineWidth = 0.0f;
  // The last case left the fill at 0.5, which would cut away the right half that is sampled below.
  image.SetFillAmount(1.0f);
  // Opacity rises evenly from 0 at the centre to 1 at the radius of 100: 50 pixels out gives 0.5
  // and 97 pixels out gives 0.97.
  image.innerAlpha = 0.0f;
  const PixelImage faded = Draw();
  EXPECT_LT(faded.At(135, 240).g, 0.1f);
  EXPECT_NEAR(faded.At(185, 240).g, 0.5f, 0.1f);
  EXPECT_GT(faded.At(232, 240).g, 0.9f);
}

TEST_F(InterfaceDrawTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
  ASSERT_TRUE(drawing_.Ready());
  GameObject& panel = AddElement({200.0f, 200.0f});
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& inner = AddElement({100.0f, 100.0f}, &panel);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<Image>().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  const Color centre = Centre(Draw());
  // 0.5 x 0.5 = 0.25 of white. Red is read because the background has none, so the value is the
  // combined alpha itself.
  EXPECT_NEAR(centre.r, 0.25f, 0.02f);
}

TEST_F(InterfaceDrawTest, TextDrawsInsideItsRectangleAndNowhereElse) {
  ASSERT_TRUE(drawing_.Ready());
  // Centred on (135, 240), the label spans columns 35 to 234 and rows 210 to 269, the bounds
  // tested below.
  GameObject& label = AddElement({200.0f, 60.0f});
  Text& text = label.AddComponent<Text>();
  text.text = "Level 12";
  text.fontSize = 30.0f;
  text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  const PixelImage frame = Draw();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      // Skips the background and the faint edges of letters, so only clearly lit pixels count on
      // either side.
      if (frame.At(x, y).r < 0.5f) continue;
      const bool within = x >= 35 && x < 235 && y >= 210 && y < 270;
      ++(within ? inside : outside);
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  // Relies on the fixture's capturing log, and rules out a renderer that reported it could not
  // draw the text.
  EXPECT_FALSE(log_.Captured("text is not drawn"));
}

}  // namespace
}  // namespace platform
