/*
 * Tints a particle emitter for the equipped weapon on the first frame, then sets it off once. The
 * trigger is either the target's animator reaching its death state, which OnFrame polls, or a call
 * to showMarks from elsewhere. Both share the play flag, so whichever comes first uses up the
 * burst.
 */
#include "effects/Blood.h"

#include <cstddef>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"

namespace {

// Takes channels from 0 to 255: 185 becomes about 0.73. Alpha is always 1.
constexpr platform::Color Rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

constexpr platform::Color kBlastRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

const std::array<platform::Color, 6>& Blood::WeaponColors() noexcept {
  static constexpr std::array<platform::Color, 6> kColors = {
      Rgb(0, 255, 255), Rgb(255, 248, 196), Rgb(185, 93, 0), Rgb(0, 255, 255), Rgb(255, 248, 196), Rgb(88, 255, 176),
  };
  return kColors;
}

void Blood::OnCreated() { blood = GetComponent<platform::ParticleSystem>(); }

void Blood::OnFirstFrame() {
  colors = WeaponColors();
  // Read as unsigned, a negative stored index is beyond the table too.
  const auto weapon = static_cast<std::size_t>(static_cast<unsigned>(GetWorld().Store().GetInt(store_key::kWeapon, 0)));
  if (blood && weapon < colors.size()) blood->startColor = colors[weapon];
}

void Blood::OnFrame() {
  // This holds on every frame spent in the death state; the play flag lets only the first call
  // start the burst.
  if (blood && terroristAnim && terroristAnim->IsInState(animation::kDie)) showMarks(false);
}

void Blood::showMarks(bool isRed) {
  if (!blood) return;
  if (isRed) {
    blood->Stop();
    blood->startColor = kBlastRed;
  }
  if (play) {
    play = false;
    blood->Play();
  }
}
