#pragma once

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

// Where a shop preview is seen: its camera draws into the on-screen rectangle
// of an interface element, so the preview grows, shrinks and moves with the
// panel that frames it, and stops drawing while the panel has no size.
class PreviewWindow {
 public:
  // Fits `camera`'s viewport to `window`'s rectangle and draws it while `shown`; a window without a rectangle, or
  // one shrunk to nothing, draws nothing.
  static void Follow(platform::Camera& camera, const platform::GameObject* window, bool shown);
};
