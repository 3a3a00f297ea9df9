#pragma once

#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// The members a range can bound: ints and floats, not flags.
template <class M>
concept NumberMember = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

// Fills in a TypeInfo from a component type's static Describe:
//
//   static void Describe(TypeBuilder<Mover>& type) {
//     type.Name("Mover")
//         .Field("speed", &Mover::speed).Above(0).Unit("world units a second")
//         .Field("stops", &Mover::stops).Range(0, 8)
//         .Operation("Go", &Mover::Go);
//   }
//
// What follows a Field, up to the next one, says more of that field: its unit
// and, for an int or a float, the values a file may give it (a load outside
// them fails, naming the range). Its default is whatever a freshly made T
// holds. Fields may be members of a base class of T. Operations take nothing
// or one bool, int, float, string or Handle<GameObject>; one that returns a
// Routine is started as a routine of the component when called by name.
template <class T>
class TypeBuilder {
 public:
  template <class M>
  class FieldBuilder;

  explicit TypeBuilder(TypeInfo& info) noexcept : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name_ = std::move(name);
    return *this;
  }

  template <class C, class M>
  FieldBuilder<M> Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the type or a base of it");
    info_.fields_.emplace_back(std::move(name), std::make_unique<MemberField<C, M>>(member));
    return FieldBuilder<M>(info_, info_.fields_.size() - 1);
  }

  // A field naming an asset file, `folder`/<name>.json, which must be in the
  // asset folders when a scene is loaded; empty names none. A name that
  // `builtIn` accepts (a primitive mesh) needs no file.
  template <class C>
  TypeBuilder& AssetField(std::string name, std::string C::*member, std::string folder,
                          bool (*builtIn)(std::string_view) = nullptr) {
    static_assert(std::is_base_of_v<C, T>, "AssetField: the member must belong to the type or a base of it");
    info_.fields_.emplace_back(std::move(name),
                               std::make_unique<AssetNameField<C>>(member, std::move(folder), builtIn));
    return *this;
  }

  template <class C, class R>
  TypeBuilder& Operation(std::string name, R (C::*function)()) {
    static_assert(std::is_base_of_v<C, T>, "Operation: the function must belong to the type or a base of it");
    info_.operations_.push_back(OperationInfo{std::move(name), OperationInfo::Parameter::None,
                                              [function](Component& component, const Argument&) {
                                                Invoke<C>(component, [&](C& self) { return (self.*function)(); });
                                              }});
    return *this;
  }

  template <class C, class R, class A>
  TypeBuilder& Operation(std::string name, R (C::*function)(A)) {
    static_assert(std::is_base_of_v<C, T>, "Operation: the function must belong to the type or a base of it");
    using Value = std::remove_cvref_t<A>;
    info_.operations_.push_back(OperationInfo{std::move(name), ParameterOf<Value>(),
                                              [function](Component& component, const Argument& argument) {
                                                Value value = Convert<Value>(argument);
                                                Invoke<C>(component, [&](C& self) { return (self.*function)(value); });
                                              }});
    return *this;
  }

 private:
  template <class C, class M>
  class MemberField : public FieldAccess {
   public:
    explicit MemberField(M C::*member) noexcept : member_(member) {}
    void Load(Component& target, const nlohmann::json& value, ReferenceResolver& references) const override {
      FieldCodec<M>::Load(Of(target), value, references);
    }
    [[nodiscard]] nlohmann::json Save(const Component& source) const override {
      return FieldCodec<M>::Save(Of(source));
    }
    void Copy(const Component& source, Component& target, const ObjectRemap& remap) const override {
      FieldCodec<M>::Copy(Of(source), Of(target), remap);
    }
    [[nodiscard]] std::string_view Expected() const override { return FieldCodec<M>::Expected(); }

   protected:
    M& Of(Component& component) const { return static_cast<C&>(static_cast<T&>(component)).*member_; }
    const M& Of(const Component& component) const {
      return static_cast<const C&>(static_cast<const T&>(component)).*member_;
    }

   private:
    M C::*member_;
  };

  template <class C>
  class AssetNameField final : public MemberField<C, std::string> {
   public:
    AssetNameField(std::string C::*member, std::string folder, bool (*builtIn)(std::string_view))
        : MemberField<C, std::string>(member), folder_(std::move(folder)), builtIn_(builtIn) {}
    void Load(Component& target, const nlohmann::json& value, ReferenceResolver& references) const override {
      std::string name;
      FieldCodec<std::string>::Load(name, value, references);
      const bool builtIn = builtIn_ != nullptr && builtIn_(name);
      if (!name.empty() && !builtIn) references.RequireAsset(folder_, name);
      this->Of(target) = std::move(name);
    }

   private:
    std::string folder_;
    bool (*builtIn_)(std::string_view);
  };

  template <class C, class Call>
  static void Invoke(Component& component, Call&& call) {
    C& self = static_cast<C&>(static_cast<T&>(component));
    if constexpr (std::is_same_v<decltype(call(self)), Routine>) {
      component.StartRoutine(call(self));
    } else {
      call(self);
    }
  }

  template <class Value>
  static constexpr OperationInfo::Parameter ParameterOf() {
    if constexpr (std::is_same_v<Value, bool>) {
      return OperationInfo::Parameter::Bool;
    } else if constexpr (std::is_same_v<Value, int>) {
      return OperationInfo::Parameter::Int;
    } else if constexpr (std::is_same_v<Value, float>) {
      return OperationInfo::Parameter::Float;
    } else if constexpr (std::is_same_v<Value, Handle<GameObject>>) {
      return OperationInfo::Parameter::Object;
    } else {
      static_assert(std::is_same_v<Value, std::string>,
                    "Operation: the parameter must be bool, int, float, string or Handle<GameObject>");
      return OperationInfo::Parameter::String;
    }
  }

  // Only called with arguments the operation Accepts.
  template <class Value>
  static Value Convert(const Argument& argument) {
    if constexpr (std::is_same_v<Value, float>) {
      if (const int* whole = std::get_if<int>(&argument)) return static_cast<float>(*whole);
    }
    const Value* exact = std::get_if<Value>(&argument);
    return exact != nullptr ? *exact : Value{};
  }

  TypeInfo& info_;
};

// Returned by TypeBuilder::Field: describes the rest of the type as TypeBuilder
// does, and more of the field just added. Bounds are inclusive (AtLeast,
// AtMost, Range) or not (Above, Below); Whole asks a float for a whole number.
template <class T>
template <class M>
class TypeBuilder<T>::FieldBuilder : public TypeBuilder<T> {
 public:
  FieldBuilder(TypeInfo& info, std::size_t field) noexcept : TypeBuilder<T>(info), field_(field) {}

  FieldBuilder& Unit(std::string unit) {
    Described().unit_ = std::move(unit);
    return *this;
  }

  FieldBuilder& Range(double minimum, double maximum) noexcept
    requires NumberMember<M>
  {
    Described().range_.AtLeast(minimum).AtMost(maximum);
    return *this;
  }
  FieldBuilder& AtLeast(double minimum) noexcept
    requires NumberMember<M>
  {
    Described().range_.AtLeast(minimum);
    return *this;
  }
  FieldBuilder& Above(double minimum) noexcept
    requires NumberMember<M>
  {
    Described().range_.Above(minimum);
    return *this;
  }
  FieldBuilder& AtMost(double maximum) noexcept
    requires NumberMember<M>
  {
    Described().range_.AtMost(maximum);
    return *this;
  }
  FieldBuilder& Below(double maximum) noexcept
    requires NumberMember<M>
  {
    Described().range_.Below(maximum);
    return *this;
  }
  FieldBuilder& Whole() noexcept
    requires std::is_floating_point_v<M>
  {
    Described().range_.Whole();
    return *this;
  }

 private:
  // By position: describing the next field may move the list.
  FieldInfo& Described() noexcept { return this->info_.fields_[field_]; }

  std::size_t field_;
};

}  // namespace platform
