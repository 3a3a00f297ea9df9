#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
}

// The HUD's coin burst: when a money prop is shot, coins spring up at a point
// of the HUD, grow from nothing and fly ever faster to the coin counter, each
// adding its share to the balance in memory as it lands, so the counter counts
// up coin by coin.
//
// The flight compares the coin's local position under `_startPos` with
// `_endPos`'s own local position, so the HUD places the two in one frame.
class CoinsAnim final : public platform::Component {
 public:
  // The coin image copied for each coin.
  platform::Handle<platform::GameObject> _coin;
  // Where a burst springs; the coins are placed under it.
  platform::Handle<platform::GameObject> _startPos;
  // The coin counter the coins fly to.
  platform::Handle<platform::GameObject> _endPos;
  float _speed = 20.0f;
  // Coins per burst, and seconds between two of them.
  int _countCoin = 10;
  float _delaySpawnCoin = 0.1f;
  // Paid by the current burst, shared out over its coins.
  int coinsCount = 0;
  // Half-width of the spawn scatter.
  float noise = 5.0f;

  // A burst paying `count` after `delay` seconds, scattered by `spread`. A
  // burst started while coins still fly sets the share those coins pay too.
  void AddCoins(int count, float delay, float spread);

  platform::Routine Wait(float delay);
  platform::Routine SpawnCoins();
  platform::Routine MoveCoin(platform::Handle<platform::GameObject> coin, int order);
  platform::GameObject& SpawnCoin();

  static void Describe(platform::TypeBuilder<CoinsAnim>& type) {
    type.Name("CoinsAnim")
        .Field("_coin", &CoinsAnim::_coin)
        .Field("_startPos", &CoinsAnim::_startPos)
        .Field("_endPos", &CoinsAnim::_endPos)
        .Field("_speed", &CoinsAnim::_speed)
        .Field("_countCoin", &CoinsAnim::_countCoin)
        .Field("_delaySpawnCoin", &CoinsAnim::_delaySpawnCoin)
        .Field("coinsCount", &CoinsAnim::coinsCount)
        .Field("noise", &CoinsAnim::noise);
  }

 protected:
  void OnCreated() override;
};
