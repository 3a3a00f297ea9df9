// Advancing a level's worth of animated characters by one frame: thirty
// characters with twelve bones each, every one playing a looping one-second
// clip that keys the position and rotation of all twelve bones (nine keys per
// channel), driven by a state machine. The clip and controller are written at
// start-up into a temporary folder and read once, as the game reads its own.
//
//   AdvanceCharacters/characters:30   one World::Frame with only the animation
//                                     at work: transitions tested, 360 bones
//                                     sampled (two channels each) and posed
//   AdvanceCharacters/characters:300  ten times as many, to show how it scales

#include <stdlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"

namespace {

using nlohmann::json;
using platform::GameObject;
using platform::World;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kKeysPerChannel = 9;

// Twelve bones of a low-poly humanoid: where each hangs, by its path.
constexpr std::array<const char*, 12> kBones = {"Body",
                                                "Body/Head",
                                                "Body/ArmL",
                                                "Body/ArmL/ForearmL",
                                                "Body/ArmL/ForearmL/HandL",
                                                "Body/ArmR",
                                                "Body/ArmR/ForearmR",
                                                "Body/ArmR/ForearmR/HandR",
                                                "LegL",
                                                "LegL/ShinL",
                                                "LegR",
                                                "LegR/ShinR"};

json WalkClip() {
  json tracks = json::array();
  for (std::size_t bone = 0; bone < kBones.size(); ++bone) {
    json position = json::array();
    json rotation = json::array();
    for (int key = 0; key < kKeysPerChannel; ++key) {
      const float time = static_cast<float>(key) / static_cast<float>(kKeysPerChannel - 1);
      const float swing = std::sin(time * 6.2831853f + static_cast<float>(bone));
      position.push_back({time, {0.0f, 0.5f + 0.02f * swing, 0.0f}});
      rotation.push_back({time, {25.0f * swing, 5.0f * swing, 0.0f}});
    }
    tracks.push_back({{"path", kBones[bone]}, {"position", position}, {"rotation", rotation}});
  }
  return {{"length", 1.0}, {"tracks", tracks}};
}

json WalkerController() {
  return {{"states", {{{"name", "Walk"}, {"clip", "walk"}, {"loop", true}}, {{"name", "Die"}, {"clip", "walk"}}}},
          {"transitions", {{{"from", "*"}, {"trigger", "Die"}, {"to", "Die"}}}}};
}

std::filesystem::path MakeAssetFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "animation-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "clips");
  std::filesystem::create_directories(folder / "controllers");
  std::ofstream(folder / "clips" / "walk.json") << WalkClip().dump();
  std::ofstream(folder / "controllers" / "walker.json") << WalkerController().dump();
  return folder;
}

GameObject& MakeCharacter(World& world, int index) {
  GameObject& root = world.CreateObject("Walker" + std::to_string(index));
  for (const std::string path : kBones) {
    const std::size_t slash = path.rfind('/');
    platform::Transform* parent =
        slash == std::string::npos ? &root.GetTransform() : root.GetTransform().Find(path.substr(0, slash));
    world.CreateObject(path.substr(slash + 1), parent);
  }
  return root;
}

void AdvanceCharacters(benchmark::State& state, const std::filesystem::path& folder) {
  // Set-up: the characters, each a few frames apart in its clip, then a frame
  // so that every state machine has started.
  const int characters = static_cast<int>(state.range(0));
  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::SceneLoader loader{platform::AssetPaths({folder})};
  World world{log, 7};
  world.SetSceneSource(&loader);
  for (int i = 0; i < characters; ++i) {
    MakeCharacter(world, i).AddComponent<platform::Animator>().SetController("walker");
    world.Frame(kFrameSeconds);
  }

  // The measured work: one frame.
  for (auto _ : state) world.Frame(kFrameSeconds);

  // Clean-up: report the bones posed each frame.
  state.counters["bones"] = static_cast<double>(characters * static_cast<int>(kBones.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // Set-up: the clip and controller files, and the benchmark that reads them.
  const std::filesystem::path folder = MakeAssetFolder();
  benchmark::RegisterBenchmark("AdvanceCharacters", AdvanceCharacters, folder)
      ->ArgName("characters")
      ->Arg(30)
      ->Arg(300)
      ->Unit(benchmark::kMicrosecond);

  // The measured work
  benchmark::Initialize(&argc, argv);
  if (!benchmark::ReportUnrecognizedArguments(argc, argv)) benchmark::RunSpecifiedBenchmarks();

  // Clean-up
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
