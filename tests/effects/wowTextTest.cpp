// The praise captions: which captions a run of kills shows and when, and how
// long a caption lives and moves, on the game clock.

#include "effects/wowText.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"

namespace {

// Each name serves for a template and for its copies, so a test finds a caption on show by its
// template's name. The five have to differ.
constexpr const char* kHeadShot = "Head shot caption";
constexpr const char* kDouble = "Double kill caption";
constexpr const char* kTriple = "Triple kill caption";
constexpr const char* kExplosion = "Explosion caption";
constexpr const char* kBamm = "Bamm caption";

// Tests call Build first, since captions_ is null until then. After that they call the caption
// methods as the game would and look for copies under gameUI_.
class WowTextTest : public gametest::GameTest {
 protected:
  // The game UI with its five caption templates; `without` leaves one out.
  void Build(const std::string& without = "") {
    // The UI stays off until all five templates are set, because the component looks for missing
    // ones when it wakes. Switched on earlier, it would report templates that were only not
    // assigned yet.
    gameUI_.SetActive(false);
    captions_ = &gameUI_.AddComponent<wowText>();
    captions_->headSHotPref = Template(kHeadShot, without);
    captions_->doubleHitPref = Template(kDouble, without);
    captions_->tripleHipPref = Template(kTriple, without);
    captions_->explosionPref = Template(kExplosion, without);
    captions_->bammPref = Template(kBamm, without);
    gameUI_.SetActive(true);
  }

  // Returns null for the name to be left out, so its field stays empty and the component has a
  // missing template to report.
  platform::GameObject* Template(const std::string& name, const std::string& without) {
    if (name == without) return nullptr;
    platform::GameObject& caption = world_.CreateObject(name, &gameUI_.GetTransform());
    // The drift starts from this y of -100, so the expected end height in the life test depends on
    // it.
    caption.GetTransform().SetLocalPosition({0.0f, -100.0f, 0.0f});
    caption.AddComponent<platform::Text>().text = name;
    caption.SetActive(false);
    return &caption;
  }

  // The copies of a template now on show (the template itself stays hidden).
  [[nodiscard]] std::vector<platform::GameObject*> Shown(const std::string& name) const {
    std::vector<platform::GameObject*> shown;
    for (platform::Transform* child : gameUI_.GetTransform().Children()) {
      platform::GameObject& object = child->GetGameObject();
      // The name leaves out other captions, the active flag the hidden template, and the last test
      // a caption whose life has ended but which stays a child until the frame is over.
      if (object.Name() == name && object.ActiveSelf() && !object.IsBeingDestroyed()) shown.push_back(&object);
    }
    return shown;
  }

  [[nodiscard]] int Count(const std::string& name) const { return static_cast<int>(Shown(name).size()); }

  platform::GameObject& gameUI_ = world_.CreateObject("gameUI");
  wowText* captions_ = nullptr;
};

TEST_F(WowTextTest, AHeadShotThatIsAlsoTheSecondKillShowsTheHeadShotAtOnceAndTheDoubleKillLater) {
  Build();
  // A single kill shows nothing but opens the window in which the next one counts as a double.
  captions_->DoubleHit();
  Seconds(1.0);
  captions_->HeadShot();
  captions_->DoubleHit();
  ASSERT_EQ(Count(kHeadShot), 1);
  ASSERT_EQ(Count(kDouble), 1);
  // Handles rather than pointers, as the captions destroy themselves when their time is up.
  platform::Handle<platform::GameObject> head = Shown(kHeadShot).front();
  platform::Handle<platform::GameObject> twice = Shown(kDouble).front();
  EXPECT_EQ(head->GetTransform().GetParent(), &gameUI_.GetTransform());
  EXPECT_EQ(head->GetTransform().LocalPosition(), glm::vec3(0.0f, -100.0f, 0.0f)) << "over the template's place";
  EXPECT_EQ(head->GetTransform().LocalScale(), glm::vec3(0.0f)) << "a caption starts from nothing";

  // The head shot pops at once and is already past 10 of its peak of 13. The double kill waits 0.4
  // s first: at 0.15 + 0.2 = 0.35 s it still has no size, and at 0.45 s it is growing.
  Seconds(0.15);
  EXPECT_GT(head->GetTransform().LocalScale().x, 10.0f);
  EXPECT_EQ(twice->GetTransform().LocalScale(), glm::vec3(0.0f));
  Seconds(0.2);
  EXPECT_EQ(twice->GetTransform().LocalScale(), glm::vec3(0.0f)) << "still waiting at 0.35 s";
  Seconds(0.1);
  EXPECT_GT(twice->GetTransform().LocalScale().x, 0.0f) << "popping at 0.45 s";
  EXPECT_EQ(Count(kTriple), 0);
}

// Kill times are in seconds from the start and must ascend, because the test steps the clock by
// their differences. The two counts are captions started over the whole run, not captions on show
// at its end.
struct Streak {
  const char* name;
  std::vector<double> killTimes;
  int doubles;
  int triples;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Streak& given, std::ostream* out) { *out << given.name; }

class StreakTest : public WowTextTest, public testing::WithParamInterface<Streak> {};

TEST_P(StreakTest, ShowsTheStreakCaptionsOfTheWindows) {
  Build();
  double now = 0.0;
  int doubles = 0;
  int triples = 0;
  for (const double at : GetParam().killTimes) {
    Seconds(at - now);
    now = at;
    // Earlier captions may run out between kills, so a count at the end would miss them. Counting
    // just before and after the call, with no frame between, gives exactly the captions this kill
    // started.
    const int doublesBefore = Count(kDouble);
    const int triplesBefore = Count(kTriple);
    captions_->DoubleHit();
    doubles += Count(kDouble) - doublesBefore;
    triples += Count(kTriple) - triplesBefore;
  }
  EXPECT_EQ(doubles, GetParam().doubles);
  EXPECT_EQ(triples, GetParam().triples);
}

// A double window lasts about 2.5 s from the kill that opened it, and kills inside it do not
// extend it. A double kill opens a triple window of 3 s. For kills at 0, 1, 2 and 3.5: the first
// opens the double window until 2.5, the second is a double and opens a triple window until 4, the
// third is both, and the fourth comes after 2.5 but before 4, so it is a triple only. That makes
// two of each.
INSTANTIATE_TEST_SUITE_P(
    Kills, StreakTest,
    testing::Values(Streak{"OneKill", {0.0}, 0, 0}, Streak{"TwoWithinTheWindow", {0.0, 2.4}, 1, 0},
                    Streak{"TwoFarApart", {0.0, 2.6}, 0, 0},
                    // The late second kill opened a window of its own.
                    Streak{"FarApartThenQuick", {0.0, 2.6, 3.0}, 1, 0},
                    // The third is inside both windows: triple and double together.
                    Streak{"ThreeQuick", {0.0, 1.0, 2.0}, 2, 1},
                    // The third is inside the triple window only, and opens a new double window.
                    Streak{"ThirdAfterTheDoubleWindow", {0.0, 1.0, 3.0}, 1, 1},
                    Streak{"FourthInsideTheFirstTripleWindow", {0.0, 1.0, 2.0, 3.5}, 2, 2},
                    // The second triple window runs until 5 s, but the first one's end closed the flag.
                    Streak{"FourthAfterTheFirstTripleWindow", {0.0, 1.0, 2.0, 4.2}, 2, 1}),
    [](const testing::TestParamInfo<Streak>& streak) { return std::string(streak.param.name); });

// One caption method, called through a member pointer, with the life its caption should have. The
// lifetime is in game seconds, so it is the same at any time scale.
struct Life {
  const char* name;
  void (wowText::*show)();
  const char* caption;
  float timeScale;
  // Game seconds from the call to the caption's end, and its largest scale.
  double lifetime;
  float peak;
};

void PrintTo(const Life& given, std::ostream* out) { *out << given.name; }

class CaptionLifeTest : public WowTextTest, public testing::WithParamInterface<Life> {};

TEST_P(CaptionLifeTest, LivesItsTimeOnTheGameClockPoppingDriftingAndFading) {
  const Life& life = GetParam();
  Build();
  world_.GetTime().SetTimeScale(life.timeScale);
  Frames(1);
  (captions_->*life.show)();
  ASSERT_EQ(Count(life.caption), 1);
  const platform::Handle<platform::GameObject> caption = Shown(life.caption).front();
  const platform::Text* text = caption->GetComponent<platform::Text>();

  float peak = 0.0f;
  float lastY = 0.0f;
  float lastAlpha = 1.0f;
  int frames = 0;
  // The values are read before each step, so after the loop they hold the caption's last living
  // frame. text belongs to the caption and is read only while the handle is true. The limit keeps
  // a caption that never ends from hanging the test.
  while (caption && frames < 1000) {
    peak = std::max(peak, caption->GetTransform().LocalScale().x);
    lastY = caption->GetTransform().LocalPosition().y;
    lastAlpha = text->GetColor().a;
    Frames(1);
    ++frames;
  }
  const double gameSeconds = frames * kFrame * life.timeScale;
  // The first wait ends at the next frame at the earliest.
  EXPECT_NEAR(gameSeconds, life.lifetime, 2.5 * kFrame * life.timeScale);
  // The pop's last frame may share its frame with the start of the shrink.
  EXPECT_GT(peak, life.peak - 1.0f);
  // The pop may fall just short of its peak between two frames, but it must not overshoot it.
  EXPECT_LE(peak, life.peak + 0.01f);
  // Two of the drift's three seconds towards y 200, from y -100.
  EXPECT_NEAR(lastY, 100.0f, 4.0f);
  // The caption has all but faded when it is destroyed, so it does not vanish in plain sight.
  EXPECT_LT(lastAlpha, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionLifeTest,
                         testing::Values(Life{"HeadShot", &wowText::HeadShot, kHeadShot, 1.0f, 2.1, 13.0f},
                                         Life{"Explosion", &wowText::Explosion, kExplosion, 1.0f, 2.1, 13.0f},
                                         Life{"BammPops", &wowText::Bamm, kBamm, 1.0f, 2.3, 20.0f},
                                         Life{"HeadShotInBulletTime", &wowText::HeadShot, kHeadShot, 0.3f, 2.1, 13.0f},
                                         Life{"BammInBulletTime", &wowText::Bamm, kBamm, 0.3f, 2.3, 20.0f}),
                         [](const testing::TestParamInfo<Life>& life) { return std::string(life.param.name); });

TEST_F(WowTextTest, AStreakCaptionWaitsAndPopsBeforeItsLife) {
  Build();
  captions_->DoubleHit();
  captions_->DoubleHit();
  ASSERT_EQ(Count(kDouble), 1);
  const platform::Handle<platform::GameObject> caption = Shown(kDouble).front();
  // The wait of 0.4 s and the life of 2.3 s make 2.7 s. The caption is checked at 2.6 s, when it
  // must still be there, and at 2.8 s, when it must be gone.
  Seconds(0.4 + 2.3 - 0.1);
  EXPECT_TRUE(caption);
  Seconds(0.2);
  EXPECT_FALSE(caption);
}

TEST_F(WowTextTest, AMissingTemplateIsReportedOnceAndOnlyItsCaptionIsSkipped) {
  Build(kDouble);
  // The report comes when the UI is switched on, before any caption is asked for.
  const std::vector<std::string> lines = log_.CapturedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("gameUI"), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("\"doubleHitPref\""), std::string::npos) << lines.front();

  // The second kill asks for the missing caption. It has to be passed over without a further log
  // line and without stopping the head shot after it.
  captions_->DoubleHit();
  captions_->DoubleHit();
  captions_->HeadShot();
  Frames(30);
  EXPECT_EQ(Count(kDouble), 0);
  EXPECT_EQ(Count(kHeadShot), 1);
  EXPECT_EQ(log_.CapturedLines().size(), 1u);
}

}  // namespace
