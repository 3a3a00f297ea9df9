// The coin burst of a shot money prop: what each burst pays and how the coins
// fly to the counter, on the game clock.

#include "shop/CoinsAnim.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/MainMenu.h"

namespace {

// Drives the coin burst on a small hand-built HUD and compares the balance with the coins in
// flight. Build wires the objects, a test then sets the burst's speed or coin count, calls
// AddCoins and moves the world on by frames or seconds. Coins are found as children of the spawn
// point, and what they pay is read from the shared balance MainMenu::money. The parameterised
// suites reuse the fixture for shares and time scales, while the last suite loads the level_hud
// prefab to check places on the screen.
class CoinsAnimTest : public gametest::GameTest {
 protected:
  // A HUD with a spawn point and a counter side by side, and an inactive coin
  // image; `wired` false leaves the burst without its counter.
  void Build(bool wired = true) {
    // The burst is added and wired while the HUD is off, so it first becomes active with its
    // references set. On an active HUD it would be live with all of them still empty.
    hud_.SetActive(false);
    start_.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    counter_.GetTransform().SetLocalPosition({400.0f, 800.0f, 0.0f});
    coin_.AddComponent<platform::Image>();
    // The template is off, so a coin in flight must have been switched on by the burst, which the
    // first test checks.
    coin_.SetActive(false);
    burst_ = &hud_.AddComponent<CoinsAnim>();
    burst_->_coin = coin_;
    burst_->_startPos = start_;
    if (wired) burst_->_endPos = counter_;
    hud_.SetActive(true);
  }

  // A landed coin is left out as soon as it is marked for destruction, even if it still hangs
  // under its parent. The template is a child of the HUD here, not of the spawn point, so it is
  // not counted.
  [[nodiscard]] std::vector<platform::GameObject*> Flying() const {
    std::vector<platform::GameObject*> coins;
    for (platform::Transform* child : start_.GetTransform().Children()) {
      if (!child->GetGameObject().IsBeingDestroyed()) coins.push_back(&child->GetGameObject());
    }
    return coins;
  }

  // Runs frames until every coin has landed, noting each change of the balance.
  std::vector<int> Payments(int maxFrames = 600) {
    std::vector<int> payments;
    int balance = MainMenu::money;
    // The loop runs all of maxFrames without looking at the coins, so the number must cover the
    // slowest flight. Two coins landing in the same frame would be noted as one payment of their
    // sum.
    for (int frame = 0; frame < maxFrames; ++frame) {
      Frames(1);
      if (MainMenu::money != balance) payments.push_back(MainMenu::money - balance);
      balance = MainMenu::money;
    }
    return payments;
  }

  // Must stay the first of these members: the next three are made as its children, and members are
  // initialised in the order of declaration.
  platform::GameObject& hud_ = world_.CreateObject("HUD");
  platform::GameObject& start_ = world_.CreateObject("Burst", &hud_.GetTransform());
  platform::GameObject& counter_ = world_.CreateObject("Counter", &hud_.GetTransform());
  platform::GameObject& coin_ = world_.CreateObject("Coin", &hud_.GetTransform());
  // Null until Build has run, so each test calls Build before touching it.
  CoinsAnim* burst_ = nullptr;
};

TEST_F(CoinsAnimTest, TheLevelsBurstPaysFiftyInTenCoinsOfFiveSpawnedATenthOfASecondApart) {
  Build();
  EXPECT_EQ(Level::coinsAnim.Get(), burst_) << "the HUD's burst is published when made";
  // Slow coins, so that the first is still on its way when the second comes.
  burst_->_speed = 1.0f;
  MainMenu::money = 100;
  // The arguments are the sum to pay, the delay in seconds and the furthest a coin may spring from
  // the spawn point on each axis.
  burst_->AddCoins(50, 0.0f, 5.0f);
  Frames(1);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_TRUE(Flying().front()->ActiveSelf());
  // At about 0.05 s the second coin is not due yet. The next wait ends at about 0.15 s, after the
  // second coin but before the third.
  Seconds(0.05);
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.1);
  EXPECT_EQ(Flying().size(), 2u);

  // No coin has landed yet, so the list takes in all ten payments and the balance goes from 100 to
  // 150.
  const std::vector<int> payments = Payments();
  EXPECT_EQ(payments, std::vector<int>(10, 5));
  EXPECT_EQ(MainMenu::money, 150);
  EXPECT_TRUE(Flying().empty());
}

// Under the spawn point, at the spawn point's own local position: the HUD lays
// the spawn point out so that this lands where the burst should spring.
TEST_F(CoinsAnimTest, CoinsSpringScatteredAroundTheSpawnPointsOwnPlace) {
  Build();
  start_.GetTransform().SetLocalPosition({50.0f, 60.0f, 0.0f});
  // At speed zero the coins stay where they sprang, so their places can be read later and none of
  // them pays.
  burst_->_speed = 0.0f;
  burst_->AddCoins(50, 0.0f, 5.0f);
  // The tenth coin springs about 0.9 s after the first, so 1.5 s brings out all ten.
  Seconds(1.5);
  const std::vector<platform::GameObject*> coins = Flying();
  ASSERT_EQ(coins.size(), 10u);
  for (const platform::GameObject* coin : coins) {
    const glm::vec3 at = coin->GetTransform().LocalPosition();
    // These places are relative to the spawn point, which itself lies at (50, 60), so seen from
    // the HUD the coins spring around (100, 120).
    EXPECT_LE(std::abs(at.x - 50.0f), 5.0f);
    EXPECT_LE(std::abs(at.y - 60.0f), 5.0f);
    EXPECT_EQ(at.z, 0.0f);
  }
  EXPECT_NE(coins[0]->GetTransform().LocalPosition(), coins[1]->GetTransform().LocalPosition());
  EXPECT_EQ(MainMenu::money, 0);
}

struct Share {
  const char* name;
  int count;
  int coinsPerBurst;
  int paid;
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const Share& given, std::ostream* out) { *out << given.name; }

class ShareTest : public CoinsAnimTest, public testing::WithParamInterface<Share> {};

TEST_P(ShareTest, EachCoinPaysTheWholeShareOfTheBurst) {
  Build();
  burst_->_countCoin = GetParam().coinsPerBurst;
  burst_->AddCoins(GetParam().count, 0.0f, 5.0f);
  Payments();
  EXPECT_EQ(MainMenu::money, GetParam().paid);
}

// The share is a whole-number division: 50 over 3 coins gives 16 each and 48 in all, 55 over 10
// gives 5 each and drops the last 5, and 7 over 10 gives 0. A burst of no coins pays nothing.
INSTANTIATE_TEST_SUITE_P(Bursts, ShareTest,
                         testing::Values(Share{"Even", 50, 10, 50}, Share{"RemainderLost", 55, 10, 50},
                                         Share{"LessThanACoinEach", 7, 10, 0}, Share{"NoCoins", 50, 0, 0},
                                         Share{"ThreeCoins", 50, 3, 48}),
                         [](const testing::TestParamInfo<Share>& share) { return std::string(share.param.name); });

TEST_F(CoinsAnimTest, TheBurstWaitsItsDelayOnTheGameClock) {
  Build();
  world_.GetTime().SetTimeScale(0.5f);
  Frames(1);
  burst_->AddCoins(50, 0.5f, 5.0f);
  // At half speed the delay of 0.5 game seconds lasts a full second here: 0.9 s is 0.45 on the
  // game clock, and 1.1 s is 0.55.
  Seconds(0.9);
  EXPECT_TRUE(Flying().empty());
  Seconds(0.2);
  EXPECT_FALSE(Flying().empty());
}

TEST_F(CoinsAnimTest, ACoinSpawnedOnTheCounterPaysInItsFirstFrame) {
  Build();
  // With no scatter either, the coin starts with no distance to cover and so no direction to fly
  // in; it must count as landed at once.
  counter_.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  burst_->_countCoin = 1;
  burst_->AddCoins(50, 0.0f, 0.0f);
  Frames(1);
  EXPECT_EQ(MainMenu::money, 50);
  EXPECT_TRUE(Flying().empty());
}

class FlightTest : public CoinsAnimTest, public testing::WithParamInterface<float> {};

// Frame n moves the coin by n times the first frame's step, whatever the
// distance, while its scale grows by 0.03 a frame: a long flight lands small.
TEST_P(FlightTest, TheCoinSpeedsUpEveryFrameAndGrowsByAFixedStep) {
  const float timeScale = GetParam();
  Build();
  world_.GetTime().SetTimeScale(timeScale);
  Frames(1);
  burst_->_countCoin = 1;
  burst_->AddCoins(10, 0.0f, 0.0f);
  const float firstStep = static_cast<float>(kFrame) * timeScale * 20.0f * 100.0f;
  // The spawn point sits at the HUD's origin, so the counter's position is also the direction of
  // flight.
  const glm::vec3 towards = glm::normalize(counter_.GetTransform().LocalPosition());
  float travelled = 0.0f;
  for (int frame = 1; frame <= 3; ++frame) {
    Frames(1);
    ASSERT_EQ(Flying().size(), 1u);
    const platform::Transform& coin = Flying().front()->GetTransform();
    // The steps add up to 1, 3 and then 6 times the first one over the three frames.
    travelled += firstStep * static_cast<float>(frame);
    EXPECT_NEAR(glm::distance(coin.LocalPosition(), towards * travelled), 0.0f, 0.01f) << "frame " << frame;
    EXPECT_NEAR(coin.LocalScale().x, 0.03f * static_cast<float>(frame), 1e-5f) << "frame " << frame;
  }
  float landingScale = 0.0f;
  for (int frame = 0; frame < 600 && !Flying().empty(); ++frame) {
    // Read before the frame runs, because the frame that lands the coin also takes it out of
    // Flying. The limit of 600 frames turns a coin that never lands into a failed check instead of
    // an endless loop.
    landingScale = Flying().front()->GetTransform().LocalScale().x;
    Frames(1);
  }
  EXPECT_TRUE(Flying().empty());
  EXPECT_LT(landingScale, 1.0f) << "landed before regaining the coin image's scale";
  EXPECT_EQ(MainMenu::money, 10);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FlightTest, testing::Values(1.0f, 0.3f));

TEST_F(CoinsAnimTest, WithoutItsCounterTheBurstIsReportedAndPaysNothing) {
  Build(false);
  // Build runs no frames, so the report has to come while the HUD is being set up and switched on.
  const std::vector<std::string> lines = log_.CapturedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("HUD"), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("\"_endPos\""), std::string::npos) << lines.front();
  EXPECT_FALSE(burst_->Enabled());

  burst_->AddCoins(50, 0.0f, 5.0f);
  Payments(120);
  EXPECT_EQ(MainMenu::money, 0);
  EXPECT_TRUE(Flying().empty());
}

// The level HUD's burst on phones of other shapes: the coins spring near the
// middle of the screen and land on the counter's coin icon.
class HudBurstTest : public gametest::GameSceneTest, public testing::WithParamInterface<glm::vec2> {};

TEST_P(HudBurstTest, CoinsSpringNearTheMiddleAndLandOnTheCountersCoin) {
  const glm::vec2 screen = GetParam();
  // The size is set before the scene loads, so that the HUD is laid out for this screen from the
  // start.
  world_.GetInput().SetScreenSize(screen);
  WriteScene("hud", R"({"objects": [{"prefab": "level_hud", "name": "HUD"}]})");
  world_.LoadSceneNow("hud");
  CoinsAnim* burst = world_.FindFirst<CoinsAnim>();
  ASSERT_NE(burst, nullptr);
  burst->_speed = 0.0f;
  burst->_countCoin = 1;
  burst->AddCoins(50, 0.0f, 0.0f);
  Frames(1);
  // In this prefab the template hangs under the spawn point as its first child, which makes the
  // new coin child 1.
  ASSERT_EQ(burst->_startPos->GetTransform().ChildCount(), 2) << "the template and one coin";
  platform::GameObject& coin = burst->_startPos->GetTransform().GetChild(1).GetGameObject();
  const platform::RectTransform* rect = coin.GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);

  const glm::vec2 spawn = rect->ScreenCenter();
  // On a screen 1080 wide this allows 216 to either side of 540.
  EXPECT_LT(std::abs(spawn.x - screen.x / 2.0f), screen.x * 0.2f) << spawn.x;
  EXPECT_LT(std::abs(spawn.y - screen.y / 2.0f), screen.y * 0.2f) << spawn.y;

  // The coin takes over the counter's local position although its own parent is the spawn point,
  // so it meets the icon only if the HUD's layout makes the two agree.
  coin.GetTransform().SetLocalPosition(burst->_endPos->GetTransform().LocalPosition());
  const platform::GameObject* icon = world_.Find("HUD/gameUI/Coins panel/Coin icon");
  ASSERT_NE(icon, nullptr);
  const glm::vec2 counter = icon->GetComponent<platform::RectTransform>()->ScreenCenter();
  EXPECT_LT(glm::distance(rect->ScreenCenter(), counter), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudBurstTest,
                         testing::Values(glm::vec2(1080.0f, 1920.0f), glm::vec2(1080.0f, 2400.0f),
                                         glm::vec2(1536.0f, 2048.0f), glm::vec2(720.0f, 1280.0f)));

}  // namespace
