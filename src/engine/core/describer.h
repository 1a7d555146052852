#pragma once
// Describer<T>: how a class declares its reflected fields and callable methods,
// once, next to the class:
//
//   class Door : public engine::Component {
//       KESTRO_COMPONENT(Door, engine::Component)
//   public:
//       float speed = 2.0f;
//       void Open();
//   };
//   KESTRO_REGISTER(Door)
//   void Door::Describe(engine::Describer<Door>& d) { d.Field("speed", &Door::speed).Method("Open", &Door::Open); }
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"

namespace engine {

template <class T>
class Describer {
public:
    explicit Describer(TypeInfo& info) : info_(info) {}

    // `member` may be a base class's (records list their base's fields first).
    // `valid` names the values a read may keep; any other keeps the field's value.
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Describer& Field(std::string name, V C::*member, unsigned flags = kFieldNone,
                     std::type_identity_t<ValidValues<V>> valid = {}) {
        return FieldAt<V>(std::move(name), flags, std::move(valid),
                          [member](auto& object) -> auto& { return object.*member; });
    }

    // A field of a settings struct the class holds, written as one of the class's own:
    //   d.Field("threshold", &Bloom::settings, &BloomFilter::threshold)
    template <class S, class V>
    Describer& Field(std::string name, S T::*holder, V S::*member, unsigned flags = kFieldNone) {
        return FieldAt<V>(std::move(name), flags, {},
                          [holder, member](auto& object) -> auto& { return (object.*holder).*member; });
    }

    // A field read and written through accessors (engine state such as `enabled`).
    template <class G, class S>
    Describer& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S), unsigned flags = kFieldNone) {
        using V = std::decay_t<G>;
        FieldInfo field;
        field.name = std::move(name);
        field.flags = flags;
        field.type_name = FieldCodec<V>::TypeName();
        field.write = [getter](const void* object, const ReferenceCodec& codec) {
            return FieldCodec<V>::Write((static_cast<const T*>(object)->*getter)(), codec);
        };
        field.read = [getter, setter](void* object, const Json& value, const ReferenceCodec& codec) {
            V current = (static_cast<T*>(object)->*getter)();
            FieldCodec<V>::Read(current, value, codec);
            (static_cast<T*>(object)->*setter)(current);
        };
        field.copy = [getter, setter](void* target, const void* source, const ReferenceRemap&) {
            (static_cast<T*>(target)->*setter)((static_cast<const T*>(source)->*getter)());
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A method that data may call by name (messages, scene events, animation
    // events), with up to two constant arguments. A method returning a Routine
    // is started on the component.
    template <class R, class... P>
    Describer& Method(std::string name, R (T::*method)(P...)) {
        MethodInfo info;
        info.name = std::move(name);
        info.parameter_types = {ParameterTypeName<std::decay_t<P>>()...};
        info.invoke = [method](Component& target, std::span<const Arg> args) {
            return Call(static_cast<T&>(target), method, args, std::index_sequence_for<P...>{});
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    // Read forgivingly: see TypeInfo::lenient.
    Describer& Lenient() {
        info_.lenient = true;
        return *this;
    }

    // Engine state shown to dumps and scripted sessions; writing it is refused and copies skip it.
    template <class G>
    Describer& ReadOnly(std::string name, G (T::*getter)() const) {
        using V = std::decay_t<G>;
        FieldInfo field;
        field.name = name;
        field.type_name = FieldCodec<V>::TypeName();
        field.write = [getter](const void* object, const ReferenceCodec& codec) {
            return FieldCodec<V>::Write((static_cast<const T*>(object)->*getter)(), codec);
        };
        field.read = [name](void*, const Json&, const ReferenceCodec&) {
            throw FieldError("'" + name + "' is read-only");
        };
        field.copy = [](void*, const void*, const ReferenceRemap&) {};
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Lower runs earlier in every lifecycle phase; the default is 0.
    Describer& Priority(int priority) {
        info_.priority = priority;
        return *this;
    }

private:
    // `access` maps a const or mutable T to the field's storage.
    template <class V, class Access>
    Describer& FieldAt(std::string name, unsigned flags, ValidValues<V> valid, Access access) {
        using Codec = FieldShape<V>;
        FieldInfo field;
        field.name = std::move(name);
        field.flags = flags;
        field.type_name = FieldCodec<V>::TypeName();
        field.write = [access, flags](const void* object, const ReferenceCodec& codec) {
            return Codec::Write(access(*static_cast<const T*>(object)), flags, codec);
        };
        field.read = [access, flags, valid](void* object, const Json& value, const ReferenceCodec& codec) {
            V& target = access(*static_cast<T*>(object));
            if (!valid.accepts) return Codec::Read(target, value, flags, codec);
            V read = target;
            Codec::Read(read, value, flags, codec);
            if (!valid.accepts(read)) throw FieldError(JsonExcerpt(value) + " is outside " + valid.text);
            target = std::move(read);
        };
        field.copy = [access](void* target, const void* source, const ReferenceRemap& remap) {
            FieldCodec<V>::Copy(access(*static_cast<T*>(target)), access(*static_cast<const T*>(source)), remap);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    template <class P>
    static std::string ParameterTypeName() {
        if constexpr (std::is_same_v<P, std::string_view>) {
            return FieldCodec<std::string>::TypeName();
        } else if constexpr (std::is_pointer_v<P>) {
            return FieldCodec<Ref<std::remove_pointer_t<P>>>::TypeName();
        } else {
            return FieldCodec<P>::TypeName();
        }
    }

    template <class R, class... P, size_t... I>
    static Arg Call(T& target, R (T::*method)(P...), std::span<const Arg> args, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<R, Routine>) {
            target.StartRoutine((target.*method)(ArgAs<std::decay_t<P>>(args, I)...));
            return {};
        } else if constexpr (std::is_void_v<R>) {
            (target.*method)(ArgAs<std::decay_t<P>>(args, I)...);
            return {};
        } else {
            return ResultArg((target.*method)(ArgAs<std::decay_t<P>>(args, I)...));
        }
    }

    TypeInfo& info_;
};

namespace detail {

template <class T>
std::unique_ptr<Component> CreateComponent() {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        return std::make_unique<T>();
    } else {
        return nullptr;
    }
}

// A callback still Component's own is not overridden; one declared in T or a
// base between (even privately, which makes it unnamable here) is.
using PlainCallback = void (Component::*)();
template <class T>
constexpr unsigned OverriddenCallbacks() {
    unsigned bits = 0;
    if (!requires { { &T::OnPhysicsStep } -> std::same_as<PlainCallback>; }) bits |= kCallsPhysicsStep;
    if (!requires { { &T::OnFrame } -> std::same_as<PlainCallback>; }) bits |= kCallsFrame;
    if (!requires { { &T::OnLateFrame } -> std::same_as<PlainCallback>; }) bits |= kCallsLateFrame;
    return bits;
}

template <class T>
const TypeInfo& MakeComponentType(const char* name) {
    static TypeInfo info;
    info.name = name;
    info.base = &T::Super::StaticType();
    info.priority = info.base->priority;
    info.callbacks = OverriddenCallbacks<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info.create = &CreateComponent<T>;
    Describer<T> describer(info);
    T::Describe(describer);
    TypeRegistry::Register(info);
    return info;
}

}  // namespace detail
}  // namespace engine

// In the source file: defines the type description, registered by name on its
// first use (each module's Register...Types function uses every one of its types).
#define KESTRO_REGISTER(Class)                                                                  \
    const ::engine::TypeInfo& Class::StaticType() {                                             \
        static const ::engine::TypeInfo& info = ::engine::detail::MakeComponentType<Class>(#Class); \
        return info;                                                                            \
    }
