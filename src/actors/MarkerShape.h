#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
class GameObject;
}

// A person's marker told by its shape as well as its colour, for players who
// have "ColorBlindMarkers" on: then `shape` shows in place of the plain
// marker; otherwise `shape` stays hidden and the plain marker is as ever. A
// target's marker becomes a chevron pointing down at it, and a civilian, who
// has no plain marker, gets a "do not shoot" disc of its own.
class MarkerShape final : public platform::Component {
 public:
  // The plain marker the shape stands in for; none for a civilian.
  platform::Handle<platform::SpriteRenderer> plain;
  // The shape, kept inactive in the scene.
  platform::Handle<platform::GameObject> shape;

  // The person's marker goes (its target died): the shape goes with it.
  void Hide();

  static void Describe(platform::TypeBuilder<MarkerShape>& type) {
    type.Name("MarkerShape")
        .Field("plain", &MarkerShape::plain)
        .Field("shape", &MarkerShape::shape)
        .Operation("Hide", &MarkerShape::Hide);
  }

 protected:
  void OnCreated() override;
};
