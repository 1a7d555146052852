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

    template <class V>
    Describer& Field(std::string name, V T::*member, unsigned flags = kFieldNone) {
        return FieldAt<V>(std::move(name), flags, [member](auto& object) -> auto& { return object.*member; });
    }

    // A field of a settings struct the class holds, written as one of the class's own:
    //   d.Field("threshold", &Bloom::settings, &BloomFilter::threshold)
    template <class S, class V>
    Describer& Field(std::string name, S T::*holder, V S::*member, unsigned flags = kFieldNone) {
        return FieldAt<V>(std::move(name), flags,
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
        info.parameter_types = {FieldCodec<std::decay_t<P>>::TypeName()...};
        info.invoke = [method](Component& target, std::span<const Arg> args) {
            Call(static_cast<T&>(target), method, args, std::index_sequence_for<P...>{});
        };
        info_.methods.push_back(std::move(info));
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
    Describer& FieldAt(std::string name, unsigned flags, Access access) {
        FieldInfo field;
        field.name = std::move(name);
        field.flags = flags;
        field.type_name = FieldCodec<V>::TypeName();
        field.write = [access](const void* object, const ReferenceCodec& codec) {
            return FieldCodec<V>::Write(access(*static_cast<const T*>(object)), codec);
        };
        field.read = [access](void* object, const Json& value, const ReferenceCodec& codec) {
            FieldCodec<V>::Read(access(*static_cast<T*>(object)), value, codec);
        };
        field.copy = [access](void* target, const void* source, const ReferenceRemap& remap) {
            FieldCodec<V>::Copy(access(*static_cast<T*>(target)), access(*static_cast<const T*>(source)), remap);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    template <class R, class... P, size_t... I>
    static void Call(T& target, R (T::*method)(P...), std::span<const Arg> args, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<R, Routine>) {
            target.StartRoutine((target.*method)(ArgAs<std::decay_t<P>>(args, I)...));
        } else {
            (target.*method)(ArgAs<std::decay_t<P>>(args, I)...);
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

template <class T>
const TypeInfo& MakeComponentType(const char* name) {
    static TypeInfo info;
    info.name = name;
    info.base = &T::Super::StaticType();
    info.priority = info.base->priority;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info.create = &CreateComponent<T>;
    Describer<T> describer(info);
    T::Describe(describer);
    TypeRegistry::Register(info);
    return info;
}

}  // namespace detail
}  // namespace engine

// In the source file: defines the type description and registers it by name.
#define KESTRO_REGISTER(Class)                                                                  \
    const ::engine::TypeInfo& Class::StaticType() {                                             \
        static const ::engine::TypeInfo& info = ::engine::detail::MakeComponentType<Class>(#Class); \
        return info;                                                                            \
    }                                                                                           \
    [[maybe_unused]] static const bool kestro_registered_##Class = (Class::StaticType(), true);
