// The inspector's field editing: which control each described field gets, and
// that an edit goes in through the field's description as a scene load's
// value would, with a clear message and the old value kept when it is refused.

#include "platform/debug/FieldEditor.h"

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/AssetPaths.h"
#include "platform/scene_io/SceneLoader.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// A turret with a field of every kind the inspector tells apart.
class Turret : public Component {
 public:
  // Range and Unit calls apply to the field named just before them, so their place in the chain
  // matters. Range(0, 5) takes both ends: the tests below write 5 and have 7 refused. Above(0)
  // leaves zero itself out, so a reload of 0.0 is refused, and the unit "s" appears in that
  // message.
  static void Describe(TypeBuilder<Turret>& type) {
    type.Name("Turret")
        .Field("armed", &Turret::armed)
        .Field("shells", &Turret::shells).Range(0, 5)
        .Field("reload", &Turret::reload).Above(0).Unit("s")
        .Field("label", &Turret::label)
        .Field("aim", &Turret::aim)
        .Field("paint", &Turret::paint)
        .Field("target", &Turret::target)
        .AssetField("clip", &Turret::clip, "clips");
  }

  bool armed = true;
  int shells = 2;
  float reload = 1.5f;
  std::string label = "north";
  glm::vec3 aim{0.0f, 1.0f, 2.0f};
  Color paint{1.0f, 0.5f, 0.0f, 1.0f};
  Handle<GameObject> target;
  std::string clip;
};

class FieldEditorTest : public testing::Test {
 protected:
  // type_ is bound in the initialiser list from world_, so world_ has to be declared before it;
  // loader_ likewise takes its path from folder_. Both orders come from the member declarations
  // below, not from this constructor.
  FieldEditorTest() : type_(world_.Types().Register<Turret>()) {
    // The clip field is checked against the files in the asset folders, so this one has to exist
    // for "recoil" to be accepted and for the misspelt "recoli" to be refused.
    folder_.Write("clips/recoil.json", R"({"length": 0.2, "tracks": []})");
    world_.SetSceneSource(&loader_);
    GameObject& tower = world_.CreateObject("Tower");
    // Placing the turret under the tower gives it the path 'Tower/Turret', which the refusal
    // messages quote.
    turret_ = &world_.CreateObject("Turret", &tower.GetTransform()).AddComponent<Turret>();
    turret_->target = &tower;
  }

  // The result of the lookup is dereferenced unchecked, so the name must be one that Describe
  // lists.
  [[nodiscard]] const FieldInfo& Field(const char* name) const { return *type_.FindField(name); }
  // Returns an empty string when the edit went in, and otherwise the message saying why it was
  // refused.
  [[nodiscard]] std::string Write(const char* field, const nlohmann::json& value) {
    return FieldEditor::Write(world_, *turret_, Field(field), value);
  }

  Log log_{Log::Options{.toStandardError = false}};
  World world_{log_};
  const TypeInfo& type_;
  testsupport::TemporaryDirectory folder_;
  SceneLoader loader_{AssetPaths({folder_.Path()})};
  Turret* turret_ = nullptr;
};

TEST_F(FieldEditorTest, EachFieldGetsTheControlItsWrittenFormAllows) {
  struct Case {
    const char* field;
    FieldEditor::Kind kind;
    std::size_t count;
  };
  const std::vector<Case> cases = {
      {"armed", FieldEditor::Kind::Flag, 1},    {"shells", FieldEditor::Kind::Whole, 1},
      {"reload", FieldEditor::Kind::Number, 1}, {"label", FieldEditor::Kind::Text, 1},
      {"aim", FieldEditor::Kind::Numbers, 3},   {"paint", FieldEditor::Kind::Colour, 4},
      {"target", FieldEditor::Kind::Shown, 1},  {"clip", FieldEditor::Kind::Text, 1},
  };
  for (const Case& c : cases) {
    const FieldEditor editor(*turret_, Field(c.field));
    EXPECT_EQ(editor.GetKind(), c.kind) << c.field;
    EXPECT_EQ(editor.Count(), c.count) << c.field;
  }
  // The vector is compared in its written form, an array of three numbers, and the handle below as
  // an object holding the target's path.
  EXPECT_EQ(FieldEditor(*turret_, Field("aim")).Value(), nlohmann::json({0.0, 1.0, 2.0}));
  EXPECT_EQ(FieldEditor(*turret_, Field("target")).Value(), nlohmann::json({{"ref", "Tower"}}));
}

TEST_F(FieldEditorTest, AFieldOnlyShownReadsAsThePathItNames) {
  EXPECT_EQ(FieldEditor(*turret_, Field("target")).ShownText(), "Tower");
  // A handle that names nothing still has to read as something, so the text is "none" rather than
  // empty.
  turret_->target = nullptr;
  EXPECT_EQ(FieldEditor(*turret_, Field("target")).ShownText(), "none");
}

TEST_F(FieldEditorTest, AnEditTheDescriptionTakesGoesIntoTheComponent) {
  EXPECT_EQ(Write("armed", false), "");
  // Five is the upper end of the range and is still accepted.
  EXPECT_EQ(Write("shells", 5), "");
  EXPECT_EQ(Write("reload", 0.25), "");
  EXPECT_EQ(Write("aim", {3.0, -1.0, 0.5}), "");
  EXPECT_EQ(Write("paint", {0.0, 0.0, 1.0, 0.5}), "");
  EXPECT_EQ(Write("clip", "recoil"), "");
  EXPECT_FALSE(turret_->armed);
  EXPECT_EQ(turret_->shells, 5);
  EXPECT_FLOAT_EQ(turret_->reload, 0.25f);
  EXPECT_EQ(turret_->aim, glm::vec3(3.0f, -1.0f, 0.5f));
  EXPECT_FLOAT_EQ(turret_->paint.b, 1.0f);
  EXPECT_FLOAT_EQ(turret_->paint.a, 0.5f);
  EXPECT_EQ(turret_->clip, "recoil");
}

TEST_F(FieldEditorTest, ARefusedEditSaysWhereAndWhatWasExpectedAndKeepsTheOldValue) {
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* message;
  };
  // The part after the slash in "aim/1" is the index of the bad element counted from zero, here
  // the "up" between 1.0 and 2.0. The target case writes the very reference the field already
  // holds, which shows that the refusal depends on the kind of field and not on the value.
  const std::vector<Case> cases = {
      {"shells", 7, "'Tower/Turret' Turret.shells: expected an integer from 0 to 5, got 7"},
      {"reload", 0.0, "'Tower/Turret' Turret.reload: expected a number more than 0 s, got 0.0"},
      {"aim", {1.0, "up", 2.0}, "'Tower/Turret' Turret.aim/1: expected [x, y, z], got \"up\""},
      {"clip", "recoli", "'Tower/Turret' Turret.clip: no clips/recoli.json in the asset folders"},
      {"target", {{"ref", "Tower"}},
       "'Tower/Turret' Turret.target: a reference to another object is shown here, not edited"},
  };
  for (const Case& c : cases) {
    // Taken afresh for each case through the field's own Save, so one comparison works for
    // numbers, arrays, text and references alike.
    const nlohmann::json before = Field(c.field).Save(*turret_);
    EXPECT_EQ(Write(c.field, c.value), c.message) << c.field;
    EXPECT_EQ(Field(c.field).Save(*turret_), before) << c.field << " changed though refused";
  }
}

}  // namespace
}  // namespace platform
