// A hit zone finds the target it belongs to when its scene loads.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "actors/Enemy.h"
#include "actors/GetEnemys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/GameTest.h"

namespace {

using nlohmann::json;

// Loads scenes in which hit zones name their target by a text path, then checks which Enemy each
// zone holds or what it logged instead. Load builds the scene as JSON round the zones it is given,
// and EnemyOf reads the result back from a loaded zone.
class GetEnemysTest : public gametest::GameSceneTest {
 protected:
  // nlohmann turns a braced list of pairs that each begin with a string into an object, and other
  // lists into arrays. That is why each component has its own extra pair of braces.
  static json Zone(const std::string& name, const std::string& enemyPath) {
    return {{"name", name},
            {"tag", "Char"},
            {"components", {{{"type", "SphereCollider"}}, {{"type", "GetEnemys"}, {"enemyPath", enemyPath}}}}};
  }

  // The zones come first in the scene, before the targets they name.
  void Load(const json& zones) {
    const json target = {{"name", "Guard"}, {"components", {{{"type", "Enemy"}, {"charID", 1}, {"reward", 40}}}}};
    json objects = json::array();
    objects.push_back({{"name", "Zones"}, {"children", zones}});
    objects.push_back({{"name", "Enemies"}, {"children", json::array({target})}});
    // A second Guard under an inactive parent: the bare name must still lead to the active one,
    // and the path to this one must find nothing.
    objects.push_back({{"name", "Asleep"}, {"active", false}, {"children", json::array({target})}});
    objects.push_back({{"name", "Crate"}});
    WriteScene("zones", json{{"objects", objects}}.dump());
    world_.LoadSceneNow("zones");
  }

  platform::Handle<Enemy> EnemyOf(const std::string& zone) {
    return world_.Find("Zones/" + zone)->GetComponent<GetEnemys>()->GetEnemy();
  }
};

TEST_F(GetEnemysTest, AZoneFindsItsTargetByNameOrPath) {
  Load(json::array(
      {Zone("Hypercasual_char_Head", "Guard"), Zone("Body", "Enemies/Guard"), Zone("Root", "/Enemies/Guard")}));
  const platform::Handle<Enemy> guard = world_.Find("Enemies/Guard")->GetComponent<Enemy>();
  for (const std::string zone : {"Hypercasual_char_Head", "Body", "Root"}) {
    EXPECT_EQ(EnemyOf(zone), guard) << zone;
  }
  EXPECT_EQ(EnemyOf("Body")->reward, 40);
  EXPECT_EQ(EnemyOf("Body")->charID, 1);
  EXPECT_FALSE(log_.Captured("GetEnemys"));
}

TEST_F(GetEnemysTest, AZoneWhosePathFindsNoTargetStaysEmptyAndSaysWhichZoneAndPath) {
  struct Case {
    std::string enemyPath;
    std::string said;
  };
  const Case cases[] = {
      {"Nobody", "Zones/Lost: GetEnemys.enemyPath \"Nobody\" names no active object"},
      {"Asleep/Guard", "Zones/Lost: GetEnemys.enemyPath \"Asleep/Guard\" names no active object"},
      {"Crate", "Zones/Lost: GetEnemys.enemyPath \"Crate\" names an object without an Enemy"},
  };
  for (const Case& c : cases) {
    // Cleared on each pass, so the expected line must come from this load and not from an earlier
    // case.
    log_.ClearCaptured();
    Load(json::array({Zone("Lost", c.enemyPath)}));
    EXPECT_FALSE(EnemyOf("Lost")) << c.enemyPath;
    EXPECT_TRUE(log_.Captured(c.said)) << c.enemyPath;
  }
}

}  // namespace
