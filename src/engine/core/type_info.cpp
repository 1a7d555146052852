/*
 * Keeps the registry of types by name, searches a type and its bases for fields and methods, and
 * converts numbers to and from JSON strictly. GetField and SetField go from a component's type to
 * the field's description and call its write or read function. An unknown field there, or a value
 * of the wrong kind, throws FieldError, whereas the Find methods return null.
 */
#include "engine/core/type_info.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    // Built at the first call, so a type registered during static initialisation finds it ready
    // whatever the file order. std::less<> lets Find search by string_view without building a
    // string.
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

}  // namespace

Json ReferenceCodec::WriteAsset(const Asset* asset) const { return asset ? Json(asset->Name()) : Json(nullptr); }

// The default accepts only null; a codec that can load assets must override it.
std::shared_ptr<Asset> ReferenceCodec::ReadAsset(const Json& value) const {
    if (value.is_null()) return nullptr;
    throw FieldError("assets cannot be read here: " + JsonExcerpt(value));
}

// The most derived class is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view field_name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base)
        for (const auto& field : type->fields)
            if (field.name == field_name) return &field;
    return nullptr;
}

const FieldInfo* TypeInfo::FindRenamedField(std::string_view old_key) const {
    const std::string key = SnakeCaseKey(old_key);
    // A key the conversion leaves unchanged is not in the old style, so it gives null even if a
    // field has that name.
    return key == old_key ? nullptr : FindField(key);
}

std::string SnakeCaseKey(std::string_view key) {
    std::string snake;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') {
            // Each capital starts a new word except at the very front: "isTrigger" gives
            // "is_trigger", and "HTTPPort" gives "h_t_t_p_port".
            if (!snake.empty()) snake += '_';
            snake += static_cast<char>(c - 'A' + 'a');
        } else {
            snake += c;
        }
    }
    return snake;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method_name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base)
        for (const auto& method : type->methods)
            if (method.name == method_name) return &method;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base)
        if (type == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    ForEachField([&](const FieldInfo& field) { all.push_back(&field); });
    return all;
}

// Only the address is kept, so the type must outlive its use here; a second type of the same name
// replaces the first.
void TypeRegistry::Register(const TypeInfo& type) { Registry()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

// The result is in name order, because the map is sorted.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Registry()) all.push_back(type);
    return all;
}

Json GetField(const Component& component, std::string_view field_name, const ReferenceCodec& codec) {
    const FieldInfo* field = component.Type().FindField(field_name);
    if (field == nullptr) throw FieldError("unknown field '" + std::string(field_name) + "' of " + component.Type().name);
    return field->write(&component, codec);
}

void SetField(Component& component, std::string_view field_name, const Json& value, const ReferenceCodec& codec) {
    const FieldInfo* field = component.Type().FindField(field_name);
    if (field == nullptr) throw FieldError("unknown field '" + std::string(field_name) + "' of " + component.Type().name);
    field->read(&component, value, codec);
}

std::string ArgToText(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Going through WriteFloat prints 0.1f as "0.1" and not with the longer digits of its
        // double value.
        std::string operator()(float f) const { return detail::WriteFloat(f).dump(); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Color& c) const {
            return "(" + detail::WriteFloat(c.r).dump() + ", " + detail::WriteFloat(c.g).dump() + ", " +
                   detail::WriteFloat(c.b).dump() + ", " + detail::WriteFloat(c.a).dump() + ")";
        }
        std::string operator()(const Vector3& v) const {
            return "(" + detail::WriteFloat(v.x).dump() + ", " + detail::WriteFloat(v.y).dump() + ", " +
                   detail::WriteFloat(v.z).dump() + ")";
        }
        // Tested first, so an empty handle prints "null" and is not followed.
        std::string operator()(const Ref<SceneObject>& o) const { return o ? o->Name() : "null"; }
        std::string operator()(const Ref<Component>& c) const { return c ? c->Name() : "null"; }
    };
    return std::visit(Visitor{}, arg);
}

namespace detail {

// Has to throw on every path: ReadInt ends with this call and has no value to return after it.
void ThrowExpected(const char* expected, const Json& found) {
    throw FieldError(std::string("expected ") + expected + ", found " + JsonExcerpt(found));
}

Json WriteFloat(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    // Shortest text that reads back to the same 32-bit value, stored as a double
    // that prints the same digits.
    char buffer[32];
    // Widened directly, 0.1f would be about 0.10000000149; its shortest text "0.1", parsed as a
    // double, prints as 0.1 again.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0.0;
    std::from_chars(buffer, result.ptr, shortest);
    return Json(shortest);
}

float ReadFloat(const Json& value) {
    if (!value.is_number()) ThrowExpected("float", value);
    // Beyond the float range the conversion is undefined; an infinity would never write back.
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, which fails the comparison, is refused as well.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) ThrowExpected("float", value);
    return static_cast<float>(number);
}

int ReadInt(const Json& value) {
    constexpr auto kLowest = std::numeric_limits<int>::min();
    constexpr auto kHighest = std::numeric_limits<int>::max();
    // Unsigned values are compared as 64-bit unsigned first, since one above the signed range
    // could wrap to a negative number if read as int64_t.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)) return value.get<int>();
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number >= kLowest && number <= kHighest) return static_cast<int>(number);
    } else if (value.is_number_float()) {
        // A whole number written as a float ("5.0") is that whole number.
        const double number = value.get<double>();
        // 5.0 passes the floor test and 5.5 fails it; infinity passes it but fails the range. The
        // range is checked before the cast, which is undefined for values outside int.
        if (std::floor(number) == number && number >= kLowest && number <= kHighest) return static_cast<int>(number);
    }
    ThrowExpected("int", value);
}

}  // namespace detail
}  // namespace engine
