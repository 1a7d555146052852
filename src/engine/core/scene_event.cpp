/*
 * Runs the calls bound in scene data and converts them to and from JSON. A call is found by method
 * name at the moment it is invoked, so a name that nothing answers shows up as a logged error then
 * and not while reading. Reading, writing and copying deal with the bound calls alone; listeners
 * added at run time are left as they are.
 */
#include "engine/core/scene_event.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Picks the JSON form by the type the argument holds. An empty argument becomes null, and object
// and component references both go through the codec.
Json WriteArg(const Arg& arg, const ReferenceCodec& codec) {
    struct Visitor {
        const ReferenceCodec& codec;
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(int i) const { return i; }
        Json operator()(float f) const { return detail::WriteFloat(f); }
        Json operator()(const std::string& s) const { return s; }
        // The one-key wrapper is what lets ReadArg tell a color from a vector or a reference.
        Json operator()(const Color& c) const { return Json{{"color", FieldCodec<Color>::Write(c, codec)}}; }
        Json operator()(const Vector3& v) const { return Json{{"vector", FieldCodec<Vector3>::Write(v, codec)}}; }
        Json operator()(const Ref<SceneObject>& o) const { return codec.WriteReference(o.Get()); }
        Json operator()(const Ref<Component>& c) const { return codec.WriteReference(c.Get()); }
    };
    return std::visit(Visitor{codec}, arg);
}

// The JSON type decides the argument type, so 2 is read as an int and 2.0 as a float. The tagged
// objects must be tested before the reference fallback, which takes whatever is left.
Arg ReadArg(const Json& value, const ReferenceCodec& codec) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number_float()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() && value.contains("color")) {
        Color color{};
        FieldCodec<Color>::Read(color, value["color"], codec);
        return color;
    }
    if (value.is_object() && value.contains("vector")) {
        Vector3 vector{};
        FieldCodec<Vector3>::Read(vector, value["vector"], codec);
        return vector;
    }
    // A reference that resolves to nothing gives a null entity; both casts then fail and the
    // argument ends up empty.
    Entity* entity = codec.ReadReference(value);
    if (auto* object = dynamic_cast<SceneObject*>(entity)) return Ref<SceneObject>(object);
    if (auto* component = dynamic_cast<Component*>(entity)) return Ref<Component>(component);
    return std::monostate{};
}

}  // namespace

void SceneEventList::Invoke() {
    // Iterates over a copy, since a called method may change this list's calls while the loop is
    // running.
    const auto bound = calls;
    for (const auto& call : bound) InvokeSceneCall(call);
    listeners_.Raise([](const std::function<void()>& listener) { listener(); });
}

// An object target is tried before a component target, and the call goes to one receiver at most.
bool InvokeSceneCall(const SceneCall& call) {
    if (SceneObject* object = call.target_object.Get()) {
        // Handled before the component search, so a component method of the same name is not
        // reached through an object target.
        if (call.method == "SetActive") {
            object->SetActive(ArgAs<bool>(call.args, 0));
            return true;
        }
        for (const auto& component : object->Components()) {
            if (const MethodInfo* method = component->Type().FindMethod(call.method)) {
                World::Guard([&] { method->invoke(*component, call.args); });
                // The first component that has the method ends the search. Returning here also
                // means the loop does not step on through a list the method may have changed.
                return true;
            }
        }
        Log::Error("No component of '" + object->Name() + "' answers " + call.method);
        return false;
    }
    if (Component* component = call.target_component.Get()) {
        if (const MethodInfo* method = component->Type().FindMethod(call.method)) {
            World::Guard([&] { method->invoke(*component, call.args); });
            return true;
        }
        Log::Error(component->Type().name + " has no method " + call.method);
        return false;
    }
    return false;  // the target is gone: nothing to call
}

Json FieldCodec<SceneEventList>::Write(const SceneEventList& value, const ReferenceCodec& codec) {
    Json array = Json::array();
    for (const auto& call : value.calls) {
        Json entry = Json::object();
        // The object comes first here as in InvokeSceneCall, so the target saved is the one that
        // would be called.
        entry["target"] = call.target_object ? codec.WriteReference(call.target_object.Get())
                                             : codec.WriteReference(call.target_component.Get());
        entry["method"] = call.method;
        Json args = Json::array();
        for (const auto& arg : call.args) args.push_back(WriteArg(arg, codec));
        entry["args"] = args;
        array.push_back(entry);
    }
    return array;
}

void FieldCodec<SceneEventList>::Read(SceneEventList& out, const Json& value, const ReferenceCodec& codec) {
    if (!value.is_array()) detail::ThrowExpected("array of calls", value);
    // Calls gather in a local list and replace the old ones only at the end, so an entry that
    // throws leaves the previous calls intact.
    std::vector<SceneCall> calls;
    for (const auto& entry : value) {
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string())
            throw FieldError("a call needs a \"method\": " + JsonExcerpt(entry));
        SceneCall call;
        call.method = entry["method"].get<std::string>();
        // A missing target is accepted: both references stay empty, and invoking the call returns
        // false without logging.
        Entity* target = entry.contains("target") ? codec.ReadReference(entry["target"]) : nullptr;
        if (auto* object = dynamic_cast<SceneObject*>(target)) call.target_object = Ref<SceneObject>(object);
        if (auto* component = dynamic_cast<Component*>(target)) call.target_component = Ref<Component>(component);
        if (entry.contains("args")) {
            if (!entry["args"].is_array()) detail::ThrowExpected("array of arguments", entry["args"]);
            for (const auto& arg : entry["args"]) call.args.push_back(ReadArg(arg, codec));
            if (call.args.size() > 2) throw FieldError("a call takes at most two arguments: " + JsonExcerpt(entry));
        }
        calls.push_back(std::move(call));
    }
    out.calls = std::move(calls);
}

void FieldCodec<SceneEventList>::Copy(SceneEventList& target, const SceneEventList& source,
                                      const ReferenceRemap& remap) {
    // Copies everything first, then remaps the references in place, each serving as both source
    // and target. Plain values among the arguments need no further work.
    target.calls = source.calls;
    for (auto& call : target.calls) {
        FieldCodec<Ref<SceneObject>>::Copy(call.target_object, call.target_object, remap);
        FieldCodec<Ref<Component>>::Copy(call.target_component, call.target_component, remap);
        for (auto& arg : call.args) {
            if (auto* o = std::get_if<Ref<SceneObject>>(&arg)) FieldCodec<Ref<SceneObject>>::Copy(*o, *o, remap);
            if (auto* c = std::get_if<Ref<Component>>(&arg)) FieldCodec<Ref<Component>>::Copy(*c, *c, remap);
        }
    }
}

}  // namespace engine
