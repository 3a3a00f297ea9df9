/*
 * Simulates an emitter's particles in world space, one frame per Advance. Each frame ages and
 * removes particles, moves the survivors, and then, while emitting, lets Emit work out how many
 * are due and Spawn create them. Play and Stop switch the emission, and Clear empties the list.
 * The cycle time and the owed fraction of a particle carry over from frame to frame, so the
 * emission rate does not depend on the frame length.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/EffectsStepper.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;  // world units a second squared, downwards
// A cycle shorter than this is taken as this long, so a zero duration cannot stall the emission loop.
constexpr float kShortestCycle = 0.001f;

}  // namespace

void FieldCodec<ParticleBurst>::Load(ParticleBurst& target, const nlohmann::json& value,
                                     ReferenceResolver& references) {
  // The size test refuses extra keys, so a misspelt or unknown one is reported, not ignored.
  if (!value.is_object() || !value.contains("time") || !value.contains("count") || value.size() != 2) {
    codec_detail::Fail(Expected(), value);
  }
  ParticleBurst burst;
  auto member = [&](const char* key, auto& field) {
    try {
      FieldCodec<std::remove_reference_t<decltype(field)>>::Load(field, value[key], references);
    } catch (const FieldError& error) {
      // Adds the key to the error's pointer, so a bad count is reported at "/count" within the
      // burst.
      throw FieldError(error.what(), std::string("/") + key);
    }
  };
  member("time", burst.time);
  member("count", burst.count);
  // Assigned last, so a burst that fails to load leaves the target as it was.
  target = burst;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Name("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("blend", &ParticleSystem::blend)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop)
      .Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnCreated() { EffectsStepper<ParticleSystem>::Of(GetWorld()).Add(*this); }

void ParticleSystem::OnEnabled() {
  if (playOnEnable) Play();
}

// A switched-off emitter shows nothing and starts afresh when switched on.
void ParticleSystem::OnDisabled() {
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  // Back at 0, so a burst at time 0 fires in the next Advance.
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Advance() {
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  const glm::vec3 fall(0.0f, -kGravity * gravityModifier * deltaTime, 0.0f);
  // The predicate also does the ageing, which works because std::erase_if calls it exactly once
  // per particle.
  std::erase_if(particles_, [deltaTime](Particle& particle) {
    particle.age += deltaTime;
    return particle.age >= particle.lifetime;
  });
  for (Particle& particle : particles_) {
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // with a modifier of 1 and a 0.1 s frame, it becomes -0.981 and the particle drops 0.0981.
    particle.velocity += fall;
    particle.position += particle.velocity * deltaTime;
  }
  // Emission comes last, so new particles are first drawn where they spawned and start to age and
  // move in the next Advance.
  if (emitting_) Emit(deltaTime);
}

// Walks this frame's stretch of the cycle, wrapping into the next cycle where
// it ends: each burst fires in the stretch that covers its time (from its
// start, up to but not including its end).
void ParticleSystem::Emit(float deltaTime) {
  const float cycle = std::max(duration, kShortestCycle);
  float remaining = deltaTime;
  while (emitting_ && remaining > 0.0f) {
    // With a cycle of 1 s, a cycle time of 0.9 and a 0.3 s frame, the first pass covers 0.1 s and,
    // if looping, the second covers the first 0.2 s of the next cycle.
    const float stretch = std::min(remaining, cycle - cycleTime_);
    const float end = cycleTime_ + stretch;
    for (const ParticleBurst& burst : bursts) {
      // The half-open range keeps a burst on the border of two stretches from firing twice.
      if (burst.time >= cycleTime_ && burst.time < end) Spawn(burst.count);
    }
    // Fractions are saved up: at 10 a second and 0.016 s frames each adds 0.16, so the seventh
    // reaches 1.12, spawns one particle and keeps 0.12.
    rateCarry_ += rateOverTime * stretch;
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    Spawn(static_cast<int>(whole));
    remaining -= stretch;
    cycleTime_ = end;
    if (cycleTime_ >= cycle) {
      cycleTime_ = 0.0f;
      // Without looping this ends the loop too, and the rest of the frame emits nothing.
      emitting_ = looping;
    }
  }
}

void ParticleSystem::Spawn(int count) {
  const Transform& transform = GetTransform();
  const glm::vec3 origin = transform.Position();
  const glm::quat rotation = transform.Rotation();
  Random& random = GetWorld().GetRandom();
  // Particles over the limit are dropped, not put off: with 990 of 1000 alive, a burst of 30
  // spawns 10.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < std::min(count, room); ++i) {
    glm::vec3 offset;
    glm::vec3 direction;
    if (shape == EmissionShape::Sphere) {
      offset = random.InsideUnitSphere();
      const float length = glm::length(offset);
      // A point at the centre has no outward direction, so it flies forward instead of dividing by
      // zero.
      direction = length > 1e-6f ? offset / length : glm::vec3(0.0f, 0.0f, 1.0f);
    } else {
      const float angle = random.Range(0.0f, glm::two_pi<float>());
      const float reach = std::sqrt(random.Value());  // even over the disc's area
      offset = glm::vec3(reach * std::cos(angle), reach * std::sin(angle), 0.0f);
      // The offset is still on the unit disc here, so the spread does not depend on shapeRadius. A
      // point on the rim leans by the full coneAngle, one at the centre flies straight ahead; at
      // 25 degrees, halfway out leans about 13.
      direction = glm::normalize(glm::vec3(0.0f, 0.0f, 1.0f) + std::tan(glm::radians(coneAngle)) * offset);
    }
    // The transform is applied once, at birth, so moving the emitter later does not drag along
    // live particles.
    particles_.push_back(Particle{.position = origin + rotation * (offset * shapeRadius),
                                  .velocity = rotation * direction * startSpeed,
                                  .color = startColor,
                                  .size = startSize,
                                  .age = 0.0f,
                                  .lifetime = startLifetime});
  }
}

}  // namespace platform
