// Headless frames: drawn on an offscreen context of the renderer's own and
// read back at its size, the right way up, afresh at every draw.

#include "platform/render/OffscreenRenderer.h"

#include <optional>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderError.h"

namespace platform {
namespace {

// Two cameras that see only their clear colours split one frame: a blue one fills the screen, then
// a green one of higher depth takes the top half. Different halves reveal an image read back
// upside down. Recolouring the upper camera and drawing again with the same renderer shows that no
// earlier frame is returned.
TEST(OffscreenRendererTest, EachDrawReadsBackTheWorldsFrameAtItsSizeTheRightWayUp) {
  constexpr glm::ivec2 kSize{90, 160};
  Log log{Log::Options{.toStandardError = false}};
  World world{log, 1};
  world.GetInput().SetScreenSize(glm::vec2(kSize));
  world.CreateObject("Lower camera").AddComponent<Camera>().SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});
  Camera& upper = world.CreateObject("Upper camera").AddComponent<Camera>();
  upper.SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
  upper.SetDepth(1.0f);
  upper.SetClearColor({0.0f, 1.0f, 0.0f, 1.0f});
  // Held in an optional so that construction can sit inside the try block while the renderer lives
  // on after it. A RenderError fails the test with its message and leaves before the empty
  // optional is used.
  std::optional<OffscreenRenderer> renderer;
  try {
    renderer.emplace(kSize);
  } catch (const RenderError& error) {
    FAIL() << error.what();
  }

  const PixelImage first = renderer->Draw(world);
  ASSERT_EQ(first.Width(), kSize.x);
  ASSERT_EQ(first.Height(), kSize.y);
  EXPECT_GT(first.At(45, 120).g, 0.9f) << "the upper half is the upper camera's";
  EXPECT_GT(first.At(45, 40).b, 0.9f) << "the lower half is the lower camera's";

  upper.SetClearColor({1.0f, 0.0f, 0.0f, 1.0f});
  const PixelImage second = renderer->Draw(world);
  EXPECT_GT(second.At(45, 120).r, 0.9f);
  EXPECT_LT(second.At(45, 120).g, 0.1f);
}

}  // namespace
}  // namespace platform
