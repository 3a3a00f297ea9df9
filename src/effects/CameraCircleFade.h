#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MaterialRef.h"

namespace platform {
class MeshRenderer;
}

// The circle wipe over a camera's view: it closes the view before a change of
// scene and opens it when a level starts. The fade plane is the camera's child
// 0, drawn with `mat`, whose "dilation" says how much is covered: -1 open, 1
// covered. Each wipe takes one second of game time.
class CameraCircleFade final : public platform::Component {
 public:
  // The fade plane's material (a "circle_fade" material).
  platform::MaterialRef mat{"circle_fade"};
  // Requests, cleared once the wipe is done: close the view, open it.
  bool doFadeOut = false;
  bool doFadeIn = false;
  // The next wipe starts afresh: from -1 when closing, from 1 when opening.
  bool trigger = true;
  // The dilation now.
  float radius = 1.0f;

  [[nodiscard]] float Dilation();

  static void Describe(platform::TypeBuilder<CameraCircleFade>& type) {
    type.Name("CameraCircleFade")
        .Field("mat", &CameraCircleFade::mat)
        .Field("doFadeOut", &CameraCircleFade::doFadeOut)
        .Field("doFadeIn", &CameraCircleFade::doFadeIn)
        .Field("trigger", &CameraCircleFade::trigger)
        .Field("radius", &CameraCircleFade::radius);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetDilation(float dilation);
  void ShowPlane(bool shown) const;

  platform::Handle<platform::MeshRenderer> planeRend_;
};
