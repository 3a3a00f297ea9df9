/*
 * Gives the world's audio its outputs, its listener and its sounds in one pass, run by GameRun
 * before the first scene is loaded. A false result ends the run with status 2.
 */
#include "app/GameAudio.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/AssetPaths.h"

namespace app {

bool GameAudio::Install(platform::World& world, const RunOptions& options, bool window,
                        const platform::AssetPaths& assets, std::ostream& err) {
  platform::Audio& audio = platform::Audio::Of(world);
  if (!options.audioOut.empty()) {
    auto wav = std::make_unique<platform::WavWriter>(options.audioOut);
    // Asked before the move below, which leaves wav null. Returning here also means that no
    // speakers are opened for a failed run.
    if (!wav->Failure().empty()) {
      err << "sniper: --audio-out " << wav->Failure() << '\n';
      return false;
    }
    audio.AddOutput(std::move(wav));
  }
  if (window) {
    // A null result is passed over, so a machine without a sound device still plays.
    if (auto speakers = platform::SdlAudioOutput::OpenDefault(world.GetLog())) audio.AddOutput(std::move(speakers));
  }
  // Looks the main camera up on each call and captures nothing, so no camera pointer is kept
  // across scenes.
  audio.SetListenerFinder([](const platform::World& heard) -> std::optional<platform::Listener> {
    const platform::Camera* camera = platform::Camera::Main(heard);
    if (camera == nullptr) return std::nullopt;
    const platform::Transform& place = camera->GetGameObject().GetTransform();
    return platform::Listener{.position = place.Position(), .right = place.Right()};
  });
  // The samples are asked for by stem, shot.json as "shot", and the result is dropped because only
  // the loading matters here.
  for (const std::string& file : assets.List("sounds", ".json")) {
    static_cast<void>(audio.Samples(std::filesystem::path(file).stem().string()));
  }
  return true;
}

}  // namespace app
