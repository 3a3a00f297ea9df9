/*
 * Holds the codec parts that need no template: the shared error and number helpers, and the colour
 * and argument codecs. Loaders check the JSON's shape first and assign the target last, so a value
 * that throws leaves the target as it was. Object references inside an argument go through the
 * handle codec, for loading, saving and copying alike.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <variant>

#include "platform/core/JsonExcerpt.h"
#include "platform/core/Scene.h"

namespace platform {
namespace codec_detail {

// The pointer is relative to the value being read; the list codec puts its own index in front, so
// "/2" inside item 4 becomes "/4/2".
void Fail(std::string_view expected, const nlohmann::json& got, std::string pointer) {
  throw FieldError("expected " + std::string(expected) + ", got " + JsonExcerpt::Of(got), std::move(pointer));
}

float Number(const nlohmann::json& value, std::string_view expected, std::string pointer) {
  if (!value.is_number()) Fail(expected, value, std::move(pointer));
  const double number = value.get<double>();
  // Checked as a double, before narrowing: 1e39 is finite there but above float's limit of about
  // 3.4e38, and casting it would be undefined.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    Fail(expected, value, std::move(pointer));
  }
  return static_cast<float>(number);
}

nlohmann::json SaveReference(const GameObject& target) {
  if (target.GetScene().IsTemplateStore()) return {{"prefab", target.GetTransform().Root().GetGameObject().Name()}};
  return {{"ref", target.GetTransform().Path()}};
}

}  // namespace codec_detail

void FieldCodec<Color>::Load(Color& target, const nlohmann::json& value, ReferenceResolver&) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) codec_detail::Fail(Expected(), value);
    // Reads two hex digits at the given offset: "80" is 128, and 128 / 255 gives about 0.502.
    auto channel = [&text](std::size_t at) {
      return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    target = Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) codec_detail::Fail(Expected(), value);
  // Alpha keeps this 1 when the array has three entries.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    channels[i] = codec_detail::Number(value[i], Expected(), "/" + std::to_string(i));
  }
  target = Color{channels[0], channels[1], channels[2], channels[3]};
}

void FieldCodec<Argument>::Load(Argument& target, const nlohmann::json& value, ReferenceResolver& references) {
  if (value.is_boolean()) {
    target = value.get<bool>();
  } else if (value.is_number_integer()) {
    // Integers are caught before the general number test, which they would also pass: 3 is stored
    // as an int, 3.0 as a float.
    int whole = 0;
    FieldCodec<int>::Load(whole, value, references);
    target = whole;
  } else if (value.is_number()) {
    target = codec_detail::Number(value, Expected());
  } else if (value.is_string()) {
    target = value.get<std::string>();
  } else if (value.is_object()) {
    Handle<GameObject> object;
    FieldCodec<Handle<GameObject>>::Load(object, value, references);
    target = object;
  } else {
    codec_detail::Fail(Expected(), value);
  }
}

nlohmann::json FieldCodec<Argument>::Save(const Argument& value) {
  // The lambda names its return type because std::visit needs the same one from every alternative.
  return std::visit(
      [](const auto& argument) -> nlohmann::json {
        using Kind = std::decay_t<decltype(argument)>;
        if constexpr (std::is_same_v<Kind, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Kind, Handle<GameObject>>) {
          return FieldCodec<Handle<GameObject>>::Save(argument);
        } else {
          return argument;
        }
      },
      value);
}

void FieldCodec<Argument>::Copy(const Argument& source, Argument& target, const ObjectRemap& remap) {
  // This settles every kind but an object handle, which is then looked up in the remap and stays
  // the source's object if it has no entry there.
  target = source;
  if (const auto* object = std::get_if<Handle<GameObject>>(&source)) {
    Handle<GameObject> copied;
    FieldCodec<Handle<GameObject>>::Copy(*object, copied, remap);
    target = copied;
  }
}

}  // namespace platform
