// Particle systems: what they emit and when, stopping, recolouring, and the
// game clock they run on.

#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// An eighth of a second is exact in binary, so cycle times add up exactly.
constexpr double kFrame = 0.125;

// Every test gets a fresh world with seed 7, which the seed test repeats in a second world.
class ParticleSystemTest : public testing::Test {
 protected:
  // A long-lived emitter of one particle a frame, no bursts.
  ParticleSystem& AddEmitter(World& world) {
    // At 8 a second, a frame of 0.125 s yields exactly one particle. The lifetime of 100 s keeps
    // any from dying unless a test shortens it.
    auto& emitter = world.CreateObject("Emitter").AddComponent<ParticleSystem>();
    emitter.rateOverTime = 8.0f;
    emitter.startLifetime = 100.0f;
    return emitter;
  }
  ParticleSystem& AddEmitter() { return AddEmitter(world_); }
  // Without a world the fixture's own is advanced.
  void Frames(int count, World* world = nullptr) {
    for (int i = 0; i < count; ++i) (world != nullptr ? *world : world_).Frame(kFrame);
  }
  // The size becomes an int so it compares with plain int expectations without mixing signs.
  [[nodiscard]] static int Count(const ParticleSystem& emitter) { return static_cast<int>(emitter.Particles().size()); }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_, 7};
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndTheRateAddsUpOverTheCycle) {
  ParticleSystem& emitter = AddEmitter();
  emitter.looping = false;
  emitter.duration = 1.0f;
  emitter.bursts = {{0.0f, 5}, {0.5f, 3}};
  // A burst belongs to the frame that starts at its time. Frame 1 gives 5 + 1 = 6 and frame 4 ends
  // with 9; the burst at 0.5 s comes in frame 5, giving 9 + 1 + 3 = 13. The cycle ends at frame 8
  // with 16, and nothing follows.
  const std::vector<std::pair<int, int>> framesToCount = {{1, 6}, {4, 9}, {5, 13}, {8, 16}, {12, 16}};
  int frames = 0;
  for (const auto& [frame, count] : framesToCount) {
    // Runs only the frames still missing, since the counts are cumulative.
    Frames(frame - frames);
    frames = frame;
    EXPECT_EQ(Count(emitter), count) << "after frame " << frame;
  }
  EXPECT_FALSE(emitter.IsEmitting());
  EXPECT_TRUE(emitter.IsPlaying());  // its particles still live
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycle) {
  ParticleSystem& emitter = AddEmitter();
  emitter.rateOverTime = 0.0f;
  // A cycle is four frames, so bursts fall in frames 1, 5 and 9: 4 particles after eight frames
  // and 6 after the ninth.
  emitter.duration = 0.5f;
  emitter.bursts = {{0.0f, 2}};
  Frames(8);
  EXPECT_EQ(Count(emitter), 4);
  Frames(1);
  EXPECT_EQ(Count(emitter), 6);
  EXPECT_TRUE(emitter.IsEmitting());
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionAndTheSystemPlaysUntilItsLastParticleDies) {
  ParticleSystem& emitter = AddEmitter();
  emitter.startLifetime = 0.5f;  // four frames
  Frames(4);
  ASSERT_EQ(Count(emitter), 4);
  // Stops the system by method name through the world; the direct call is used further down.
  ASSERT_TRUE(world_.Call(emitter, "Stop"));
  // The four particles were born one frame apart, so they die one a frame in the same order.
  for (int alive = 3; alive >= 1; --alive) {
    Frames(1);
    EXPECT_EQ(Count(emitter), alive);
    EXPECT_TRUE(emitter.IsPlaying());
  }
  Frames(1);
  EXPECT_EQ(Count(emitter), 0);
  EXPECT_FALSE(emitter.IsPlaying());

  emitter.Play();
  Frames(2);
  emitter.Stop();
  // Stopping alone would leave two particles alive and the system playing; clearing them ends it
  // at once.
  emitter.Clear();
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(ParticleSystemTest, NewParticlesTakeTheStartColourAndOldOnesKeepTheirs) {
  ParticleSystem& emitter = AddEmitter();
  Frames(2);
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  // Stopping without clearing keeps the first two particles, so old and new colours can be
  // compared side by side.
  emitter.Stop();
  emitter.startColor = red;
  emitter.Play();
  Frames(2);
  ASSERT_EQ(Count(emitter), 4);
  // Particles are listed in order of birth, so index 1 is the last old one and index 2 the first
  // new one.
  EXPECT_EQ(emitter.Particles()[1].color, Color{});
  EXPECT_EQ(emitter.Particles()[2].color, red);
  EXPECT_EQ(emitter.Particles()[3].color, red);
}

TEST_F(ParticleSystemTest, ItRunsOnGameTime) {
  ParticleSystem& emitter = AddEmitter();
  emitter.startSpeed = 4.0f;
  emitter.startLifetime = 0.5f;
  world_.GetTime().SetTimeScale(0.5f);
  // At half speed two frames make 0.125 s of game time, enough for one particle.
  Frames(2);
  ASSERT_EQ(Count(emitter), 1);
  // A copy, so the position before the next frame is kept for the distance.
  const Particle first = emitter.Particles()[0];
  Frames(1);
  // Half of an eighth of a second of game time at 4 units a second.
  EXPECT_NEAR(glm::distance(emitter.Particles()[0].position, first.position), 0.25f, 1e-5f);
  Frames(5);
  EXPECT_EQ(Count(emitter), 4);  // born every other frame, and the first is 0.375 s old

  // With game time stopped nothing is born, and nothing ages either, or the count would drop.
  world_.GetTime().SetTimeScale(0.0f);
  Frames(10);
  EXPECT_EQ(Count(emitter), 4);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& emitter = AddEmitter();
  emitter.startSpeed = 0.0f;
  emitter.gravityModifier = 2.0f;
  // No radius and no speed means all particles start from the same point at rest, so any
  // difference in height is due to falling.
  emitter.shapeRadius = 0.0f;
  Frames(1);
  Frames(2);
  // The first particle is born in the first frame and then falls for two, 0.25 s in all: 2 x 9.81
  // x 0.25 = 4.905 downwards.
  EXPECT_NEAR(emitter.Particles()[0].velocity.y, -2.0f * 9.81f * 0.25f, 1e-4f);
  // The older particle has fallen longer, so it must be lower.
  EXPECT_LT(emitter.Particles()[0].position.y, emitter.Particles()[1].position.y);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticlesInTheWorld) {
  ParticleSystem& emitter = AddEmitter();
  emitter.rateOverTime = 0.0f;
  // A single burst of 200 gives the bounds below many random samples in one frame.
  emitter.bursts = {{0.0f, 200}};
  emitter.shapeRadius = 2.0f;
  emitter.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  emitter.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x

  emitter.shape = EmissionShape::Cone;
  emitter.coneAngle = 30.0f;
  Frames(1);
  for (const Particle& particle : emitter.Particles()) {
    // The angle between a particle's velocity and the emitter's forward direction, in degrees.
    const float off = glm::degrees(std::acos(glm::dot(glm::normalize(particle.velocity), glm::vec3(1, 0, 0))));
    EXPECT_LE(off, 30.0f + 1e-3f);
    EXPECT_NEAR(particle.position.x, 10.0f, 1e-4f);  // on the disc facing forward
    EXPECT_LE(glm::distance(particle.position, glm::vec3(10, 0, 0)), 2.0f + 1e-4f);
  }

  // Clearing removes the cone's particles so that only the sphere's are checked, and the stop
  // followed by Play() starts a new cycle, whose burst at time 0 fires again.
  emitter.Clear();
  emitter.Stop();
  emitter.shape = EmissionShape::Sphere;
  emitter.Play();
  Frames(1);
  for (const Particle& particle : emitter.Particles()) {
    const glm::vec3 out = particle.position - glm::vec3(10, 0, 0);
    EXPECT_LE(glm::length(out), 2.0f + 1e-4f);
    // A cosine above 0.999 allows under 3 degrees between the way out from the centre and the
    // velocity.
    EXPECT_GT(glm::dot(glm::normalize(out), glm::normalize(particle.velocity)), 0.999f);
  }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  Log otherLog{Log::Options{.toStandardError = false}};
  World same(otherLog, 7);
  World other(otherLog, 8);
  std::vector<std::vector<Particle>> runs;
  for (World* world : {&world_, &same, &other}) {
    ParticleSystem& emitter = AddEmitter(*world);
    // A sphere draws both place and direction at random, so a different seed shows in the
    // positions.
    emitter.shape = EmissionShape::Sphere;
    Frames(3, world);
    // Each world's particles are copied, so the three runs can be compared after the loop.
    runs.push_back(emitter.Particles());
  }
  ASSERT_EQ(runs[0].size(), 3u);
  for (std::size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[0][i].position, runs[1][i].position);
    EXPECT_NE(runs[0][i].position, runs[2][i].position);
  }
}

TEST_F(ParticleSystemTest, ItPlaysWhenEnabledAndASwitchedOffOneShowsNothing) {
  ParticleSystem& emitter = AddEmitter();
  // Already emitting before any frame has run, because adding the component enables it.
  EXPECT_TRUE(emitter.IsEmitting());
  Frames(2);
  // Disabling also discards the two living particles, unlike Stop(), which lets them finish.
  emitter.SetEnabled(false);
  EXPECT_FALSE(emitter.IsPlaying());
  Frames(2);
  EXPECT_EQ(Count(emitter), 0);

  // Enabling again must now leave the system idle until something calls Play().
  emitter.playOnEnable = false;
  emitter.SetEnabled(true);
  Frames(2);
  EXPECT_FALSE(emitter.IsPlaying());
}

}  // namespace
}  // namespace platform
