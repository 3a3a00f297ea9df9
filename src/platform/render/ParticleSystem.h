#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

template <class T>
class EffectsStepper;

// Where new particles start and which way they fly.
enum class EmissionShape {
  Sphere,  // anywhere inside the sphere of `shapeRadius`, flying outwards from its centre
  Cone,    // from the disc of `shapeRadius` facing forward (+z), at most `coneAngle` off the forward axis
};

constexpr std::array<EnumName<EmissionShape>, 2> NamesOf(EmissionShape) {
  return {{{EmissionShape::Sphere, "sphere"}, {EmissionShape::Cone, "cone"}}};
}

// How particles are laid over what is behind them.
enum class ParticleBlend { Alpha, Additive };

constexpr std::array<EnumName<ParticleBlend>, 2> NamesOf(ParticleBlend) {
  return {{{ParticleBlend::Alpha, "alpha"}, {ParticleBlend::Additive, "additive"}}};
}

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

// {"time": 0, "count": 30}
template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
  static std::string_view Expected() { return "a burst {\"time\": seconds, \"count\": particles}"; }
  static void Load(ParticleBurst& target, const nlohmann::json& value, ReferenceResolver& references);
  static nlohmann::json Save(const ParticleBurst& value) { return {{"time", value.time}, {"count", value.count}}; }
};

// One live particle, in world space; drawn as a camera-facing quad.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// An emitter of particles simulated in world space on game time (blood, the
// win screen's celebration, a purchase's sparkle). While it plays it runs
// cycles of `duration` seconds, emitting its bursts and `rateOverTime`
// particles a second; a looping one starts the next cycle, another stops
// emitting at the end of its first. Particles keep their start colour and
// size, fly off at the start speed, are pulled down by the gravity modifier
// and die after their lifetime.
// Random draws come from the world's Random, so a run is repeatable.
//
// In a scene: {"type": "ParticleSystem", "looping": false, "duration": 1,
//              "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}],
//              "startColor": [0.7, 0, 0], "shape": "cone", "blend": "alpha"}.
class ParticleSystem final : public Component {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& type);

  // Starts emitting from the beginning of a cycle; nothing while it is
  // emitting already. Particles still alive from before carry on.
  void Play();
  // Stops emitting; the particles alive live out their lifetimes.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  // Emitting, or with particles still alive.
  [[nodiscard]] bool IsPlaying() const noexcept { return emitting_ || !particles_.empty(); }
  [[nodiscard]] bool IsEmitting() const noexcept { return emitting_; }

  [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return particles_; }

  float duration = 5.0f;  // seconds of one cycle; more than 0
  bool looping = true;
  bool playOnEnable = true;
  float startLifetime = 5.0f;    // seconds
  float startSpeed = 5.0f;       // world units a second
  float startSize = 1.0f;        // world units across
  Color startColor;              // particles emitted from now on take it; those alive keep theirs
  float gravityModifier = 0.0f;  // 1: falls as a body does
  float rateOverTime = 10.0f;    // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  EmissionShape shape = EmissionShape::Cone;
  float shapeRadius = 1.0f;
  float coneAngle = 25.0f;  // degrees
  ParticleBlend blend = ParticleBlend::Alpha;
  int maxParticles = 1000;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class EffectsStepper<ParticleSystem>;

  void Advance();
  void Emit(float deltaTime);
  void Spawn(int count);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;  // the fraction of a particle the rate has owed so far
};

}  // namespace platform
