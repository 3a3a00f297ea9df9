// Enum fields, written in scene files by name.

#include <array>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/NoReferences.h"

namespace platform {
namespace {

enum class Blend { Alpha, Additive };

// The unnamed parameter only selects the overload by its type. The order of the pairs is the order
// in which an error lists the choices.
constexpr std::array<EnumName<Blend>, 2> NamesOf(Blend) {
  return {{{Blend::Alpha, "alpha"}, {Blend::Additive, "additive"}}};
}

TEST(EnumFieldTest, ReadsAndWritesNames) {
  NoReferences references;
  Blend blend = Blend::Alpha;
  FieldCodec<Blend>::Load(blend, "additive", references);
  EXPECT_EQ(blend, Blend::Additive);
  EXPECT_EQ(FieldCodec<Blend>::Save(Blend::Alpha), "alpha");
}

TEST(EnumFieldTest, AnUnknownNameOrANumberIsRefusedNamingTheChoices) {
  NoReferences references;
  Blend blend = Blend::Additive;
  // The first differs from a valid name only in its capital, and 1 is the underlying value of
  // Additive, so neither case nor number may slip through.
  for (const nlohmann::json& bad : {nlohmann::json("Additive"), nlohmann::json(1)}) {
    try {
      FieldCodec<Blend>::Load(blend, bad, references);
      ADD_FAILURE() << "accepted " << bad.dump();
    } catch (const FieldError& error) {
      EXPECT_EQ(std::string(error.what()), "expected one of \"alpha\" \"additive\", got " + bad.dump());
    }
  }
  // A refused load leaves the field at the value it had.
  EXPECT_EQ(blend, Blend::Additive);
}

}  // namespace
}  // namespace platform
