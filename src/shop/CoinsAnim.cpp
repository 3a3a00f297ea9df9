#include "shop/CoinsAnim.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/MoveTowards.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shared/LevelShared.h"
#include "shared/SoundNames.h"
#include "ui/MainMenu.h"

namespace {
// Closer than this to the counter, in the HUD's units, a coin has landed.
constexpr float kLanded = 0.005f;
// The HUD's units are reference pixels: the speed is given in hundreds.
constexpr float kSpeedUnit = 100.0f;
// A growing coin gains this much scale a frame, however fast it flies.
constexpr float kGrowthPerFrame = 0.03f;
// Each coin of a burst chimes this much higher than the one before it.
constexpr float kCoinPitchStep = 0.05f;
}  // namespace

void CoinsAnim::OnCreated() {
  LevelShared::coinsAnim = *this;
  if (_coin && _startPos && _endPos) return;
  GetWorld().GetLog().Error(
      "{}: CoinsAnim needs \"_coin\" (the coin image to copy), \"_startPos\" (where a burst springs) and \"_endPos\" "
      "(the coin counter), placed in one frame; no coins fly",
      GetTransform().Path());
  SetEnabled(false);
}

void CoinsAnim::AddCoins(int count, float delay, float spread) {
  if (!_coin || !_startPos || !_endPos) return;
  noise = spread;
  coinsCount = count;
  StartRoutine(Wait(delay));
}

platform::Routine CoinsAnim::Wait(float delay) {
  co_await platform::Wait(delay);
  StartRoutine(SpawnCoins());
}

platform::Routine CoinsAnim::SpawnCoins() {
  for (int i = 0; i < _countCoin; ++i) {
    if (!_coin || !_startPos) co_return;
    StartRoutine(MoveCoin(SpawnCoin(), i));
    co_await platform::Wait(_delaySpawnCoin);
  }
}

platform::GameObject& CoinsAnim::SpawnCoin() {
  platform::World& world = GetWorld();
  platform::GameObject& coin = world.Instantiate(*_coin, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  platform::Transform& start = _startPos->GetTransform();
  coin.GetTransform().SetParent(&start, false);
  platform::Random& random = world.GetRandom();
  const float x = random.Range(-noise, noise);
  const float y = random.Range(-noise, noise);
  coin.GetTransform().SetLocalPosition(start.LocalPosition() + glm::vec3(x, y, 0.0f));
  coin.SetActive(true);
  return coin;
}

platform::Routine CoinsAnim::MoveCoin(platform::Handle<platform::GameObject> coin, int order) {
  // The flight speeds up every frame, while the coin grows back by a fixed step
  // a frame: a quick flight can land before the coin is full size.
  float multiplier = 1.0f;
  const float fullScaleX = coin->GetTransform().LocalScale().x;
  coin->GetTransform().SetLocalScale(glm::vec3(0.0f));
  while (true) {
    if (!coin || !_endPos) co_return;
    platform::Transform& moving = coin->GetTransform();
    const glm::vec3 end = _endPos->GetTransform().LocalPosition();
    if (glm::distance(moving.LocalPosition(), end) <= kLanded) break;
    const float step = GetWorld().GetTime().DeltaTime() * _speed * multiplier * kSpeedUnit;
    moving.SetLocalPosition(
        glm::vec3(platform::MoveTowards(glm::vec2(moving.LocalPosition()), glm::vec2(end), step), 0.0f));
    if (moving.LocalScale().x < fullScaleX) {
      moving.SetLocalScale(moving.LocalScale() + glm::vec3(kGrowthPerFrame, kGrowthPerFrame, 0.0f));
    }
    multiplier += 1.0f;
    co_await platform::NextFrame();
  }
  // A burst set to no coins while some still fly pays nothing for them.
  if (_countCoin > 0) MainMenu::money += coinsCount / _countCoin;
  platform::Audio::Of(GetWorld()).Play(sound::kCoin, {.pitch = 1.0f + kCoinPitchStep * static_cast<float>(order)});
  GetWorld().Destroy(*coin);
}
