#pragma once
// Reflection: one description per class, shared by the scene loader, the
// component auto-save, named messages, scene event lists and state dumps.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/handle.h"
#include "engine/core/json_text.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class SceneObject;

// A constant argument of a call bound in data, or passed to a named message.
// Vectors are positions and directions.
using Arg =
    std::variant<std::monostate, bool, int, float, std::string, Color, Vector3, Ref<SceneObject>, Ref<Component>>;

enum FieldFlag : unsigned {
    kFieldNone = 0,
    kFieldSaved = 1u << 0,  // kept by the component auto-save
    kFieldXyz = 1u << 1,    // a vector or rotation as {"x","y","z"} / {"x","y","z","w"}, not an array
};

class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How references and assets are written and read; the scene loader, the
// auto-save and the state dump each give their own.
class ReferenceCodec {
public:
    virtual ~ReferenceCodec() = default;
    virtual Json WriteReference(const Entity* target) const = 0;
    // Returns nullptr for an empty reference; throws FieldError for a dangling one.
    virtual Entity* ReadReference(const Json& value) const = 0;
    virtual Json WriteAsset(const Asset* asset) const;
    virtual std::shared_ptr<Asset> ReadAsset(const Json& value) const;
};

// Maps the entities of a copied tree to their copies (Instantiate).
class ReferenceRemap {
public:
    virtual ~ReferenceRemap() = default;
    virtual Entity* Map(Entity* source) const = 0;
};

struct FieldInfo {
    std::string name;
    unsigned flags = kFieldNone;
    std::string type_name;
    std::function<Json(const void* object, const ReferenceCodec& codec)> write;
    std::function<void(void* object, const Json& value, const ReferenceCodec& codec)> read;
    std::function<void(void* target, const void* source, const ReferenceRemap& remap)> copy;

    bool Saved() const { return (flags & kFieldSaved) != 0; }
};

struct MethodInfo {
    std::string name;
    std::vector<std::string> parameter_types;
    // The method's result as an argument value; empty for void, routines and other types.
    std::function<Arg(Component& target, std::span<const Arg> args)> invoke;
};

// The per-frame callbacks a component class overrides; the world lists a
// component only for those, so a class without OnLateFrame costs nothing there.
enum FrameCallback : unsigned {
    kCallsPhysicsStep = 1u << 0,
    kCallsFrame = 1u << 1,
    kCallsLateFrame = 1u << 2,
    kCallsAll = kCallsPhysicsStep | kCallsFrame | kCallsLateFrame,
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    int priority = 0;  // lower runs first in every lifecycle phase
    // Records read from players' files: a value that cannot be read keeps the
    // field's value with a warning naming the key, and unknown keys are ignored.
    bool lenient = false;
    unsigned callbacks = kCallsAll;  // FrameCallback bits; all unless registration saw otherwise
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes and records

    const FieldInfo* FindField(std::string_view field_name) const;
    // The field a key of the old camelCase data dialect stands for ("isTrigger": is_trigger).
    const FieldInfo* FindRenamedField(std::string_view old_key) const;
    const MethodInfo* FindMethod(std::string_view method_name) const;
    bool IsA(const TypeInfo& other) const;
    // Base class fields first, then this class's, each in declaration order.
    template <class F>
    void ForEachField(F&& visit) const {
        if (base != nullptr) base->ForEachField(visit);
        for (const auto& field : fields) visit(field);
    }
    std::vector<const FieldInfo*> AllFields() const;
};

// "isTrigger" -> "is_trigger": data keys used to be camelCase and are now the member names.
std::string SnakeCaseKey(std::string_view key);

class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

// Reads and writes one reflected field by name (tests, scripted sessions, tools).
Json GetField(const Component& component, std::string_view field_name, const ReferenceCodec& codec);
void SetField(Component& component, std::string_view field_name, const Json& value, const ReferenceCodec& codec);

std::string ArgToText(const Arg& arg);

}  // namespace engine
