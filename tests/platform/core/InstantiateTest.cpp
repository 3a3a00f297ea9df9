// Copying objects and prefabs: World::Instantiate and InstantiatePrefab.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "FakeSceneSource.h"
#include "Probe.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::FakeSceneSource;
using coretest::Hook;
using coretest::Journal;
using coretest::Probe;
using coretest::TakeJournal;
using coretest::Without;
using Entries = std::vector<std::string>;

// A component with a field of every kind a scene file can set, references
// among them.
class Linker : public Component {
 public:
  // The fields named here are the ones a copy takes over. A field left out keeps its default in
  // the copy, as the undescribed one shows.
  static void Describe(TypeBuilder<Linker>& type) {
    type.Name("Linker")
        .Field("target", &Linker::target)
        .Field("probe", &Linker::probe)
        .Field("parts", &Linker::parts)
        .Field("hp", &Linker::hp)
        .Field("speed", &Linker::speed)
        .Field("title", &Linker::title)
        .Field("offset", &Linker::offset)
        .Field("tint", &Linker::tint)
        .Field("aim", &Linker::aim)
        .Field("armed", &Linker::armed);
  }

  Handle<GameObject> target;
  Handle<Probe> probe;
  std::vector<Handle<GameObject>> parts;
  int hp = 0;
  float speed = 0.0f;
  std::string title;
  glm::vec3 offset{0.0f};
  Color tint;
  // GLM takes w first, so this is the rotation that turns nothing.
  glm::quat aim{1.0f, 0.0f, 0.0f, 0.0f};
  bool armed = false;
  int undescribed = 0;  // copies start from the default

 protected:
  // Where the object is when it is set up, for the placed copies.
  void OnCreated() override {
    // The position goes into the same journal as the probes' hooks, so its order among them can be
    // checked. std::to_string writes six decimals, which is why the tests expect texts such as
    // 1.000000.
    const glm::vec3 at = GetTransform().Position();
    Journal().push_back("set up at " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                        std::to_string(at.z));
  }
};

class InstantiateTest : public testing::Test {
 protected:
  // Enemy (inactive template; tag Enemy, layer 9, Linker, Probe)
  //   Body (Probe "body", disabled)
  //     Head (Probe "head")
  //   Gun (inactive)
  // Street (outside the template)
  InstantiateTest()
      : street_(world_.CreateObject("Street")),
        enemy_(world_.CreateObject("Enemy")),
        body_(world_.CreateObject("Body", &enemy_.GetTransform())),
        head_(world_.CreateObject("Head", &body_.GetTransform())),
        gun_(world_.CreateObject("Gun", &enemy_.GetTransform())) {
    // The root is switched off before any component is added, so neither its own components nor
    // those on Body and Head are set up here.
    enemy_.SetActive(false);
    enemy_.SetTag("Enemy");
    enemy_.SetLayer(9);
    enemy_.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    enemy_.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    enemy_.GetTransform().SetLocalScale(glm::vec3(2.0f));
    head_.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    gun_.SetActive(false);

    Linker& linker = enemy_.AddComponent<Linker>();
    enemy_.AddComponent<Probe>().label = "enemy";
    Probe& body = body_.AddComponent<Probe>();
    body.label = "body";
    // Only this probe is disabled. The probe on the Head below stays enabled, as the flag belongs
    // to a component and is not handed down.
    body.SetEnabled(false);
    Probe& head = head_.AddComponent<Probe>();
    head.label = "head";

    linker.target = &head_;
    linker.probe = &head;
    // One list holds a child, an object outside the tree and the root itself, so a copy has to
    // decide for each entry whether to redirect it.
    linker.parts = {&body_, &street_, &enemy_};
    linker.hp = 3;
    linker.speed = 1.5f;
    linker.title = "grunt";
    linker.offset = {0.0f, 0.5f, -1.0f};
    linker.tint = Color{1.0f, 0.0f, 0.0f, 0.5f};
    linker.aim = QuatFromEuler({10.0f, 20.0f, 0.0f});
    linker.armed = true;
    // The value differs from the default, so a copy that took it over would be noticed.
    linker.undescribed = 99;
    // The journal is shared by all tests, so it starts empty whatever an earlier test or the
    // set-up left in it.
    Journal().clear();
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  GameObject& street_;
  GameObject& enemy_;
  GameObject& body_;
  GameObject& head_;
  GameObject& gun_;
};

TEST_F(InstantiateTest, ACopyRepeatsTheSubtreeWithItsPlacementFlagsAndFieldValues) {
  GameObject& copy = world_.Instantiate(enemy_);
  EXPECT_NE(&copy, &enemy_);
  EXPECT_EQ(copy.Name(), "Enemy");
  EXPECT_EQ(copy.Tag(), "Enemy");
  EXPECT_EQ(copy.Layer(), 9);
  EXPECT_EQ(copy.GetTransform().GetParent(), nullptr);
  EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  // The rotation was set from angles, so it is compared with the template's own quaternion instead
  // of one worked out again.
  EXPECT_EQ(copy.GetTransform().LocalRotation(), enemy_.GetTransform().LocalRotation());
  EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2.0f));

  // The paths start at the copy, so these are the copied parts and not the template's.
  Transform* head = copy.GetTransform().Find("Body/Head");
  Transform* gun = copy.GetTransform().Find("Gun");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(copy.GetTransform().ChildCount(), 2);
  EXPECT_EQ(copy.GetTransform().GetChild(0).GetGameObject().Name(), "Body");
  EXPECT_EQ(head->LocalPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
  EXPECT_FALSE(copy.ActiveSelf());  // the template was inactive
  EXPECT_FALSE(gun->GetGameObject().ActiveSelf());
  EXPECT_TRUE(head->GetGameObject().ActiveSelf());

  const Linker& linker = *copy.GetComponent<Linker>();
  EXPECT_EQ(linker.hp, 3);
  EXPECT_EQ(linker.speed, 1.5f);
  EXPECT_EQ(linker.title, "grunt");
  EXPECT_EQ(linker.offset, glm::vec3(0.0f, 0.5f, -1.0f));
  EXPECT_EQ(linker.tint, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(linker.aim, enemy_.GetComponent<Linker>()->aim);
  EXPECT_TRUE(linker.armed);
  EXPECT_EQ(linker.undescribed, 0);
  EXPECT_EQ(copy.GetComponent<Probe>()->label, "enemy");

  const Probe* body = copy.GetTransform().Find("Body")->GetGameObject().GetComponent<Probe>();
  EXPECT_EQ(body->label, "body");
  EXPECT_FALSE(body->Enabled());
  EXPECT_TRUE(head->GetGameObject().GetComponent<Probe>()->Enabled());
}

// A reference is redirected only when its target was copied along. The test covers both ways out
// of that rule: a target outside the template, and a target in the same tree but above the part
// being copied.
TEST_F(InstantiateTest, ReferencesIntoTheSubtreeGoToTheCopiesAndOthersStay) {
  GameObject& copy = world_.Instantiate(enemy_);
  const Linker& linker = *copy.GetComponent<Linker>();
  GameObject& copiedHead = copy.GetTransform().Find("Body/Head")->GetGameObject();
  GameObject& copiedBody = copy.GetTransform().Find("Body")->GetGameObject();

  EXPECT_EQ(linker.target.Get(), &copiedHead);
  EXPECT_EQ(linker.probe.Get(), copiedHead.GetComponent<Probe>());
  // Body and Enemy become their copies at the same places in the list, and Street stays the one
  // there is.
  EXPECT_EQ(linker.parts, (std::vector<Handle<GameObject>>{&copiedBody, &street_, &copy}));

  // The template is untouched.
  const Linker& original = *enemy_.GetComponent<Linker>();
  // Redirecting must happen in the copy alone, or the next copy would point into this one.
  EXPECT_EQ(original.target.Get(), &head_);
  EXPECT_EQ(original.parts, (std::vector<Handle<GameObject>>{&body_, &street_, &enemy_}));

  // A copy of part of the tree keeps its references to the rest of the original.
  Linker& headLinker = head_.AddComponent<Linker>();
  // Only Body is copied below, so Enemy lies outside the copied part although it is an ancestor,
  // and Head lies inside.
  headLinker.target = &enemy_;
  headLinker.parts = {&head_};
  GameObject& bodyCopy = world_.Instantiate(body_);
  GameObject& headCopy = bodyCopy.GetTransform().GetChild(0).GetGameObject();
  const Linker& copied = *headCopy.GetComponent<Linker>();
  EXPECT_EQ(copied.target.Get(), &enemy_);
  EXPECT_EQ(copied.parts, std::vector<Handle<GameObject>>{&headCopy});
}

TEST_F(InstantiateTest, AnInactiveTemplatesCopyRunsNoHookUntilActivated) {
  GameObject& copy = world_.Instantiate(enemy_);
  world_.Frame(1.0 / 60.0);
  // A whole frame passes without an entry, as the copy took over the inactive flag of its
  // template.
  EXPECT_EQ(TakeJournal(), Entries{});

  copy.SetActive(true);
  // Activation sets up the whole copy at once, without waiting for a frame. The Linker writes
  // first because it was added before the probe on the same object. Body is created but not
  // enabled, and that does not keep Head below it from being enabled.
  EXPECT_EQ(TakeJournal(), (Entries{"set up at 1.000000,2.000000,3.000000", "enemy:Created",
                                                 "enemy:Enabled", "body:Created", "head:Created", "head:Enabled"}));
  EXPECT_FALSE(enemy_.ActiveSelf());
}

TEST_F(InstantiateTest, AnActiveOriginalsCopyIsSetUpAtOnceInTreeOrder) {
  // Switching the original on runs its own set-up hooks, so the journal is emptied before the copy
  // is made.
  enemy_.SetActive(true);
  TakeJournal();
  world_.Instantiate(enemy_);
  EXPECT_EQ(TakeJournal(), (Entries{"set up at 1.000000,2.000000,3.000000", "enemy:Created", "enemy:Enabled",
                                    "body:Created", "head:Created", "head:Enabled"}));
  world_.Frame(1.0 / 60.0);
  // Each name comes twice because the original has not had a frame either, so it starts in the
  // same frame as its copy, and before it. Body is missing since its probe is disabled.
  EXPECT_EQ(Without(TakeJournal(), {"Frame", "LateFrame"}),
            (Entries{"enemy:FirstFrame", "head:FirstFrame", "enemy:FirstFrame", "head:FirstFrame"}));
}

TEST_F(InstantiateTest, APlacedCopyIsWhereItWasPutBeforeItsSetUpAndAParentedOneKeepsItsLocalPlacement) {
  enemy_.SetActive(true);
  TakeJournal();
  GameObject& placed = world_.Instantiate(enemy_, {5.0f, 0.0f, -2.0f}, QuatFromEuler({0.0f, 90.0f, 0.0f}));
  // The first entry is the Linker's, written from its set-up hook. Had the copy been placed
  // afterwards, it would still show the template's 1, 2, 3.
  EXPECT_EQ(TakeJournal().front(), "set up at 5.000000,0.000000,-2.000000");
  EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(5.0f, 0.0f, -2.0f));

  GameObject& parented = world_.Instantiate(enemy_, &street_.GetTransform());
  EXPECT_EQ(parented.GetTransform().GetParent(), &street_.GetTransform());
  // With only a parent given, the template's local placement is read relative to that parent.
  EXPECT_EQ(parented.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  // No scene is named in the call; the copy joins the scene of its parent.
  EXPECT_EQ(&parented.GetScene(), &street_.GetScene());
}

TEST_F(InstantiateTest, ACopyMadeInsideItsOwnOriginalCopiesTheTreeAsItWas) {
  enemy_.SetActive(true);
  // The copy is hung in turn under the root, the middle and the leaf of the very tree being
  // copied. A walk that read the children while adding to them could meet the copy itself and go
  // on without end.
  for (GameObject* parent : {&enemy_, &body_, &head_}) {
    SCOPED_TRACE("under " + parent->Name());
    GameObject& copy = world_.Instantiate(enemy_, &parent->GetTransform());
    EXPECT_EQ(copy.GetTransform().GetParent(), &parent->GetTransform());
    // The expected shape is that of the tree before the call: Body and Gun below the root, Head
    // below Body and nothing below Head or Gun. In the first round the original root has three
    // children by now, the copy still two.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    const Transform& body = copy.GetTransform().GetChild(0);
    EXPECT_EQ(body.GetGameObject().Name(), "Body");
    ASSERT_EQ(body.ChildCount(), 1);
    EXPECT_EQ(body.GetChild(0).ChildCount(), 0);
    EXPECT_EQ(copy.GetTransform().GetChild(1).ChildCount(), 0);
    // The copy has to be gone before the next round, which would otherwise copy it as a part of
    // the original and find one child too many.
    world_.Destroy(copy);
    world_.Frame(1.0 / 60.0);
  }
}

TEST_F(InstantiateTest, AComponentBeingDestroyedIsNotCopied) {
  // No frame follows, so the probe is doomed but not yet freed when the copy is made.
  world_.Destroy(*enemy_.GetComponent<Probe>());
  GameObject& copy = world_.Instantiate(enemy_);
  EXPECT_EQ(copy.GetComponent<Probe>(), nullptr);
  // Only the Linker is left on the copy.
  EXPECT_EQ(copy.Components().size(), 1u);
}

TEST_F(InstantiateTest, PrefabsAreBuiltOnceAndCopiedIntoTheActiveScene) {
  FakeSceneSource source;
  source.AddPrefab("bullet", [](World& world) -> GameObject& {
    // The template is staged in the world's template store, outside the active scene, and so runs
    // no hooks of its own.
    GameObject& bullet = world.CreateStagedObject("Bullet", world.TemplateStore());
    bullet.AddComponent<Probe>().label = "bullet";
    return bullet;
  });
  // Without a source the call does not throw; it returns null and leaves the reason in the log.
  EXPECT_EQ(world_.InstantiatePrefab("bullet"), nullptr);
  EXPECT_TRUE(log_.Captured("prefab 'bullet': this world has no asset source to load it from"));

  world_.SetSceneSource(&source);
  GameObject* first = world_.InstantiatePrefab("bullet");
  // The second call finds the template already built and only copies it, which is why the build
  // count below stays at one.
  GameObject* second = world_.InstantiatePrefab("bullet", &street_.GetTransform());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(source.prefabBuilds, 1);
  EXPECT_EQ(&first->GetScene(), &world_.ActiveScene());
  EXPECT_EQ(second->GetTransform().GetParent(), &street_.GetTransform());
  // Two copies give two pairs of entries. A third pair would mean that the template had been
  // brought to life as well.
  EXPECT_EQ(TakeJournal(), (Entries{"bullet:Created", "bullet:Enabled", "bullet:Created", "bullet:Enabled"}));
  // Both copies have the same name, but only the first is a root; the second lies under Street.
  EXPECT_EQ(world_.Find("/Bullet"), first);
  EXPECT_FALSE(world_.FindPrefabTemplate("bullet")->IsLive());

  // The source throws a LoadError for an unknown name. The world turns it into a null result and a
  // log line that carries the error's text, so a missing prefab does not stop the game.
  EXPECT_EQ(world_.InstantiatePrefab("rocket"), nullptr);
  EXPECT_TRUE(log_.Captured("prefab 'rocket' not made: rocket.json: no such prefab"));
}

}  // namespace
}  // namespace platform
