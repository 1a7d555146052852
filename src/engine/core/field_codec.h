/*
 * Converts field values to and from Json and copies them between objects, picking a FieldCodec
 * specialisation at compile time from the field's C++ type. Lists, optionals and records recurse
 * into the codecs of what they hold, handing down the ReferenceCodec or ReferenceRemap that
 * references need. A bad value throws FieldError; vectors and records add the index or key to the
 * message on its way up, while lenient records log it and go on. The conversions at the end serve
 * methods called by name, turning Arg values into parameters and results back into an Arg.
 */
#pragma once
// FieldCodec<V>: how one field type is written to JSON, read back and copied
// for Instantiate. Scene files, the auto-save and state dumps share these.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/enum_names.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

namespace engine {

// Only declared here because describer.h includes this header. Code that instantiates RecordType
// needs the full class from describer.h.
template <class T>
class Describer;

// Left undefined, so a field of a type without a specialisation fails to compile. Enable is there
// for the enum specialisation, which matches by a condition and not by one type.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {

// Must throw and not return: the codecs go straight on to convert the value as if their type check
// had passed.
[[noreturn]] void ThrowExpected(const char* expected, const Json& found);
Json WriteFloat(float value);
float ReadFloat(const Json& value);
int ReadInt(const Json& value);

// Components have a static Describe as well, so they are ruled out by name; otherwise they would
// count as plain values.
template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(Describer<T>& d) { T::Describe(d); };

// Turns a resolved entity into the T a field wants. Null stays null, an entity that is a T is used
// directly, and a scene object is searched for a T component. Anything else throws, so a reference
// of the wrong kind is reported and does not quietly become empty.
template <class T>
T* CastReference(Entity* entity, const Json& value) {
    if (entity == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(entity)) return typed;
    // A reference written as an object stands for its component of the wanted type.
    if constexpr (!std::is_same_v<T, SceneObject>) {
        if (auto* object = dynamic_cast<SceneObject*>(entity))
            if (T* typed = internal::RawLookup::First<T>(*object)) return typed;
    }
    throw FieldError("reference " + JsonExcerpt(value) + " is not a " + TypeNameOf<T>());
}

}  // namespace detail

// The type description of a plain record (a struct with a static Describe).
template <detail::Record R>
const TypeInfo& RecordType() {
    // Built once, on first use, and shared from then on. R::Describe must not lead back to
    // RecordType<R>, for instance through a list of R inside R, because the type name lookup would
    // re-enter this initialiser while it is still running.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        static TypeInfo made;
        made.name = TypeNameOf<R>();
        Describer<R> describer(made);
        R::Describe(describer);
        return made;
    }();
    return info;
}

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static Json Write(bool value, const ReferenceCodec&) { return value; }
    static void Read(bool& out, const Json& value, const ReferenceCodec&) {
        // Numbers do not pass for bools: 1 throws here and is not read as true.
        if (!value.is_boolean()) detail::ThrowExpected("bool", value);
        out = value.get<bool>();
    }
    static void Copy(bool& target, const bool& source, const ReferenceRemap&) { target = source; }
};

template <>
struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static Json Write(int value, const ReferenceCodec&) { return value; }
    static void Read(int& out, const Json& value, const ReferenceCodec&) { out = detail::ReadInt(value); }
    static void Copy(int& target, const int& source, const ReferenceRemap&) { target = source; }
};

template <>
struct FieldCodec<float> {
    static std::string TypeName() { return "float"; }
    static Json Write(float value, const ReferenceCodec&) { return detail::WriteFloat(value); }
    static void Read(float& out, const Json& value, const ReferenceCodec&) { out = detail::ReadFloat(value); }
    static void Copy(float& target, const float& source, const ReferenceRemap&) { target = source; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static Json Write(const std::string& value, const ReferenceCodec&) { return value; }
    static void Read(std::string& out, const Json& value, const ReferenceCodec&) {
        if (!value.is_string()) detail::ThrowExpected("string", value);
        out = value.get<std::string>();
    }
    static void Copy(std::string& target, const std::string& source, const ReferenceRemap&) { target = source; }
};

// Content files name the values; numbers are still read, and the game writes numbers, so its
// saved files keep their form.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return "enum " + TypeNameOf<E>(); }
    static Json Write(E value, const ReferenceCodec&) { return static_cast<int>(value); }
    static void Read(E& out, const Json& value, const ReferenceCodec&) {
        if constexpr (NamedEnum<E>) {
            if (value.is_string()) {
                const auto& names = EnumNames<E>::kNames;
                // The position in kNames is the value, so the names must follow the enumerators
                // from 0 without gaps. With {"None", "Horizontal", "Vertical"}, the string
                // "Vertical" matches at i = 2 and is stored as the enumerator with value 2.
                for (size_t i = 0; i < std::size(names); ++i)
                    if (names[i] == value.get<std::string>()) {
                        out = static_cast<E>(i);
                        return;
                    }
                // A misspelt name stops here and does not fall through to ReadInt, so the message
                // can name the enum.
                throw FieldError("no value named " + JsonExcerpt(value) + " in " + TypeName());
            }
        }
        out = static_cast<E>(detail::ReadInt(value));
    }
    static void Copy(E& target, const E& source, const ReferenceRemap&) { target = source; }
};

// Vectors, colours and rotations are arrays of floats: [x, y, z], [r, g, b, a], [x, y, z, w].
template <class V>
struct FloatArrayCodec {
    // V must consist of nothing but adjacent floats, since Write and Read view it as a float
    // array. A Vector3 of 12 bytes gives 12 / 4 = 3 elements.
    static constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(float));
    static std::string TypeName() { return "float[" + std::to_string(kSize) + "]"; }
    static Json Write(const V& value, const ReferenceCodec&) {
        Json array = Json::array();
        const float* data = reinterpret_cast<const float*>(&value);
        for (int i = 0; i < kSize; ++i) array.push_back(detail::WriteFloat(data[i]));
        return array;
    }
    static void Read(V& out, const Json& value, const ReferenceCodec&) {
        if (!value.is_array() || static_cast<int>(value.size()) != kSize)
            throw FieldError("expected an array of " + std::to_string(kSize) + " numbers, found " + JsonExcerpt(value));
        // Reached only with exactly kSize elements, so an array of the wrong length has already
        // thrown with `out` untouched.
        float* data = reinterpret_cast<float*>(&out);
        for (int i = 0; i < kSize; ++i) data[i] = detail::ReadFloat(value[static_cast<size_t>(i)]);
    }
    static void Copy(V& target, const V& source, const ReferenceRemap&) { target = source; }
};
template <> struct FieldCodec<Vector2> : FloatArrayCodec<Vector2> {};
template <> struct FieldCodec<Vector3> : FloatArrayCodec<Vector3> {};
template <> struct FieldCodec<Vector4> : FloatArrayCodec<Vector4> {};
template <> struct FieldCodec<Quaternion> : FloatArrayCodec<Quaternion> {};

// The same values as objects ({"x","y","z"} / {"x","y","z","w"}), for kFieldXyz fields.
// A missing component keeps its value.
template <class V>
struct XyzObjectCodec {
    // Indexed in step with V's own elements; a three-float type uses the first three keys and
    // never touches "w".
    static constexpr const char* kKeys[] = {"x", "y", "z", "w"};
    static constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(float));
    static Json Write(const V& value, const ReferenceCodec&) {
        Json object = Json::object();
        for (int i = 0; i < kSize; ++i) object[kKeys[i]] = detail::WriteFloat(value[i]);
        return object;
    }
    static void Read(V& out, const Json& value, const ReferenceCodec&) {
        if (!value.is_object()) detail::ThrowExpected("object", value);
        // Works on a copy, so an unreadable component leaves `out` as it was. Starting from the
        // current value is also what keeps missing components: (1, 2, 3) read from {"y": 5}
        // becomes (1, 5, 3). Keys outside kKeys are not looked at.
        V read = out;
        for (int i = 0; i < kSize; ++i) {
            const auto found = value.find(kKeys[i]);
            if (found != value.end()) read[i] = detail::ReadFloat(*found);
        }
        out = read;
    }
};

// A field's codec as its description's flags choose it.
template <class V>
struct FieldShape {
    // For other types kFieldXyz has no effect. Testing this with if constexpr also keeps
    // XyzObjectCodec from being instantiated for types such as bool, which cannot be indexed. The
    // flag changes only the Json form, so copying needs no counterpart here.
    static constexpr bool kHasXyz = std::is_same_v<V, Vector3> || std::is_same_v<V, Quaternion>;
    static Json Write(const V& value, unsigned flags, const ReferenceCodec& codec) {
        if constexpr (kHasXyz)
            if (flags & kFieldXyz) return XyzObjectCodec<V>::Write(value, codec);
        return FieldCodec<V>::Write(value, codec);
    }
    static void Read(V& out, const Json& value, unsigned flags, const ReferenceCodec& codec) {
        if constexpr (kHasXyz)
            if (flags & kFieldXyz) return XyzObjectCodec<V>::Read(out, value, codec);
        FieldCodec<V>::Read(out, value, codec);
    }
};

// The values a field accepts when read; `text` says which, for the log.
template <class V>
struct ValidValues {
    // When set, Describer reads into a temporary and stores it only if this returns true;
    // otherwise it throws with `text` in the message.
    std::function<bool(const V&)> accepts;  // empty: any value of the type
    std::string text;
};

// Both ends are included: InRange(1, 10) accepts 1 and 10, rejects 0 and 11, and describes itself
// as "1..10". The test needs only operator<.
template <class V>
ValidValues<V> InRange(V lowest, V highest) {
    // The cast lets enum bounds be printed too, as their numbers, since std::to_string does not
    // take a scoped enum.
    const auto number = [](V value) { return std::to_string(static_cast<long long>(value)); };
    return {[lowest, highest](const V& value) { return !(value < lowest) && !(highest < value); },
            number(lowest) + ".." + number(highest)};
}

template <class E>
struct FieldCodec<std::vector<E>> {
    static std::string TypeName() { return "list<" + FieldCodec<E>::TypeName() + ">"; }
    static Json Write(const std::vector<E>& value, const ReferenceCodec& codec) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(FieldCodec<E>::Write(element, codec));
        return array;
    }
    static void Read(std::vector<E>& out, const Json& value, const ReferenceCodec& codec) {
        if (!value.is_array()) detail::ThrowExpected("array", value);
        // Elements are read into a fresh list that replaces `out` only at the end. A throw
        // therefore leaves the old list whole, and keys missing from an element fall back to E's
        // defaults, not to what the old list held at that index.
        std::vector<E> read(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            try {
                FieldCodec<E>::Read(read[i], value[i], codec);
            } catch (const FieldError& error) {
                // One unreadable element of a forgiving record costs that element, not the whole list.
                if constexpr (detail::Record<E>) {
                    // A lenient record handles errors in its own fields, so what arrives here is
                    // an element that is not an object at all. Its slot stays, filled with a
                    // default: [{}, 7] still gives two elements, and later indexes do not shift.
                    if (RecordType<E>().lenient) {
                        Log::Warning(RecordType<E>().name + " [" + std::to_string(i) + "] keeps its default: " +
                                     error.what());
                        read[i] = E{};
                        continue;
                    }
                }
                // Each level puts its own position in front, so nested errors read as a path: a
                // strict record's bad "speed" in element 3 is reported as "[3]: speed: ...".
                throw FieldError("[" + std::to_string(i) + "]: " + error.what());
            }
        }
        out = std::move(read);
    }
    static void Copy(std::vector<E>& target, const std::vector<E>& source, const ReferenceRemap& remap) {
        // Elements are then copied one by one through their codec, not by assigning the vector, so
        // that references inside them are remapped.
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) FieldCodec<E>::Copy(target[i], source[i], remap);
    }
};

template <class E, size_t N>
struct FieldCodec<std::array<E, N>> {
    // std::array<int, 4> is named "int[4]". A std::array<float, 3> gets "float[3]", the same name
    // as a Vector3, and takes the same Json form.
    static std::string TypeName() { return FieldCodec<E>::TypeName() + "[" + std::to_string(N) + "]"; }
    static Json Write(const std::array<E, N>& value, const ReferenceCodec& codec) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(FieldCodec<E>::Write(element, codec));
        return array;
    }
    static void Read(std::array<E, N>& out, const Json& value, const ReferenceCodec& codec) {
        // The length is part of the type, so a shorter or longer array is refused before any
        // element is read.
        if (!value.is_array() || value.size() != N)
            throw FieldError("expected an array of " + std::to_string(N) + ", found " + JsonExcerpt(value));
        for (size_t i = 0; i < N; ++i) FieldCodec<E>::Read(out[i], value[i], codec);
    }
    static void Copy(std::array<E, N>& target, const std::array<E, N>& source, const ReferenceRemap& remap) {
        for (size_t i = 0; i < N; ++i) FieldCodec<E>::Copy(target[i], source[i], remap);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "ref<" + TypeNameOf<T>() + ">"; }
    static Json Write(const Ref<T>& value, const ReferenceCodec& codec) {
        T* target = value.Get();
        // An empty reference is passed on as null, leaving its written form to the ReferenceCodec.
        return codec.WriteReference(target ? Ref<T>::AsEntity(target) : nullptr);
    }
    static void Read(Ref<T>& out, const Json& value, const ReferenceCodec& codec) {
        // The codec finds the entity and CastReference checks its type. `out` is assigned only
        // after both succeed, so a throw keeps the previous reference.
        out = Ref<T>(detail::CastReference<T>(codec.ReadReference(value), value));
    }
    static void Copy(Ref<T>& target, const Ref<T>& source, const ReferenceRemap& remap) {
        T* pointer = source.Get();
        if (pointer == nullptr) {
            target = Ref<T>();
            return;
        }
        // Map gives the counterpart of an entity that was copied along, and the reference moves to
        // it. Null means the target has no counterpart, so the copy goes on pointing at the same
        // entity as the source. The const_cast is there because Map takes a mutable pointer.
        Entity* mapped = remap.Map(const_cast<Entity*>(Ref<T>::AsEntity(pointer)));
        target = mapped ? Ref<T>(dynamic_cast<T*>(mapped)) : source;
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string TypeName() { return "asset<" + TypeNameOf<T>() + ">"; }
    static Json Write(const AssetRef<T>& value, const ReferenceCodec& codec) { return codec.WriteAsset(value.get()); }
    static void Read(AssetRef<T>& out, const Json& value, const ReferenceCodec& codec) {
        std::shared_ptr<Asset> asset = codec.ReadAsset(value);
        // No asset is a valid value and clears the field, whereas an asset of another type throws
        // below and leaves the field alone.
        if (asset == nullptr) {
            out = nullptr;
            return;
        }
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (typed == nullptr) throw FieldError("asset '" + asset->Name() + "' is not a " + TypeNameOf<T>());
        out = std::move(typed);
    }
    // Assets are not remapped: source and copy refer to the same one.
    static void Copy(AssetRef<T>& target, const AssetRef<T>& source, const ReferenceRemap&) { target = source; }
};

// Plain records: an object whose keys are the record's fields in declaration order.
template <detail::Record R>
struct FieldCodec<R> {
    static std::string TypeName() { return RecordType<R>().name; }
    static Json Write(const R& value, const ReferenceCodec& codec) {
        Json object = Json::object();
        for (const auto& field : RecordType<R>().fields) object[field.name] = field.write(&value, codec);
        return object;
    }
    static void Read(R& out, const Json& value, const ReferenceCodec& codec) {
        if (!value.is_object()) detail::ThrowExpected("object", value);
        const TypeInfo& type = RecordType<R>();
        // Walks the keys in the data, not the fields of the record, so a field that the data omits
        // keeps whatever `out` already held. Callers set defaults before reading.
        for (const auto& [key, element] : value.items()) {
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                if (type.lenient) continue;
                throw FieldError("unknown field '" + key + "' of " + type.name);
            }
            try {
                field->read(&out, element, codec);
            } catch (const FieldError& error) {
                // A strict record passes the error up with its key in front and reads no further.
                // A lenient one logs it and continues with the next key.
                if (!type.lenient) throw FieldError(key + ": " + error.what());
                Log::Warning(type.name + ": \"" + key + "\" keeps its value: " + error.what());
            }
        }
    }
    static void Copy(R& target, const R& source, const ReferenceRemap& remap) {
        // Goes through the described fields, so a member that Describe does not list is neither
        // copied here nor written by Write.
        for (const auto& field : RecordType<R>().fields) field.copy(&target, &source, remap);
    }
};

// Records on their own, as in save files, which hold no references.
class NoReferenceCodec final : public ReferenceCodec {
public:
    // A set reference is written as null as well, which is the one form ReadReference accepts, so
    // a written record can be read back with its references empty.
    Json WriteReference(const Entity*) const override { return nullptr; }
    Entity* ReadReference(const Json& value) const override {
        if (!value.is_null()) throw FieldError("a record on its own holds no references");
        return nullptr;
    }
};

template <detail::Record R>
Json RecordToJson(const R& record) {
    return FieldCodec<R>::Write(record, NoReferenceCodec());
}

// Throws FieldError when `value` is not an object (or, unless the record is lenient, a field is wrong).
template <detail::Record R>
void RecordFromJson(const Json& value, R& out) {
    // A reference field in `value` must be null, since NoReferenceCodec has no entities to look
    // up.
    FieldCodec<R>::Read(out, value, NoReferenceCodec());
}

// A record that may be absent: null in data.
template <class V>
struct FieldCodec<std::optional<V>> {
    static std::string TypeName() { return "optional<" + FieldCodec<V>::TypeName() + ">"; }
    static Json Write(const std::optional<V>& value, const ReferenceCodec& codec) {
        return value ? FieldCodec<V>::Write(*value, codec) : Json(nullptr);
    }
    static void Read(std::optional<V>& out, const Json& value, const ReferenceCodec& codec) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        // Starts from a new V even when `out` holds one, so fields missing from the data take V's
        // defaults and not the old values. `out` changes only once the read has succeeded.
        V read{};
        FieldCodec<V>::Read(read, value, codec);
        out = std::move(read);
    }
    static void Copy(std::optional<V>& target, const std::optional<V>& source, const ReferenceRemap& remap) {
        if (!source) {
            target.reset();
            return;
        }
        // The inner Copy writes into an existing V, so one is created first if the target is
        // empty.
        if (!target) target.emplace();
        FieldCodec<V>::Copy(*target, *source, remap);
    }
};

// Converts a bound constant argument to a method's parameter type.
template <class P>
P ArgAs(std::span<const Arg> args, size_t index) {
    // A call may give fewer arguments than the method has parameters; the rest get default values
    // such as 0, false or an empty string.
    if (index >= args.size()) return P{};
    const Arg& arg = args[index];
    if constexpr (std::is_same_v<P, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    } else if constexpr (std::is_same_v<P, int> || std::is_enum_v<P>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
        // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
        if (auto* f = std::get_if<float>(&arg)) return static_cast<P>(static_cast<int>(*f));
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<P>(*b ? 1 : 0);
    } else if constexpr (std::is_same_v<P, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        // For a string_view parameter the result points into the string held by `args`, so it is
        // valid only as long as that storage is.
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
    } else if constexpr (std::is_same_v<P, Color>) {
        if (auto* c = std::get_if<Color>(&arg)) return *c;
    } else if constexpr (std::is_same_v<P, Vector3>) {
        if (auto* v = std::get_if<Vector3>(&arg)) return *v;
    } else if constexpr (std::is_same_v<P, Ref<SceneObject>>) {
        if (auto* o = std::get_if<Ref<SceneObject>>(&arg)) return *o;
        // A component argument stands for the object it is on; an empty one gives an empty
        // reference.
        if (auto* c = std::get_if<Ref<Component>>(&arg)) return c->Get() ? Ref<SceneObject>(&(*c)->Object()) : P{};
    } else if constexpr (requires(P p) { p.Get(); }) {
        // Ref<SomeComponent>: from a component argument, or an object's component of that type.
        using Target = std::remove_pointer_t<decltype(std::declval<P>().Get())>;
        // A component argument must itself be a Target. If it is not, the result is empty and its
        // object is not searched, unlike an object argument, for which GetComponent does the
        // lookup.
        if (auto* c = std::get_if<Ref<Component>>(&arg)) return P(dynamic_cast<Target*>(c->Get()));
        if (auto* o = std::get_if<Ref<SceneObject>>(&arg))
            if (SceneObject* object = o->Get()) return P(object->GetComponent<Target>());
    } else if constexpr (std::is_pointer_v<P>) {
        // Converts by the matching Ref rules above, then takes the raw pointer. The method
        // receives null when nothing matched, so it has to allow for that.
        return ArgAs<Ref<std::remove_pointer_t<P>>>(args, index).Get();
    }
    // Reached when the argument holds a type with no conversion to P, such as a string for an int.
    // The method is still called, with a default value.
    return P{};
}

// A method's result as an argument value; types an argument cannot hold give an empty one.
template <class R>
Arg ResultArg(const R& result) {
    if constexpr (std::is_same_v<R, Ref<SceneObject>>) {
        return result;
    } else if constexpr (requires { Ref<Component>(result); }) {
        // Every kind of component reference is stored as Ref<Component>, the component form ArgAs
        // looks for; it casts back to the specific type there.
        return Ref<Component>(result);
    } else if constexpr (std::is_constructible_v<Arg, R>) {
        return Arg(result);
    } else {
        return {};
    }
}

}  // namespace engine
