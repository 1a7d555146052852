#pragma once
// Scene event lists: calls bound in data (target, method name, constant
// arguments), plus listeners added at run time by their owners. Used by UI
// buttons and by components that expose hooks to level designers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/subscribers.h"
#include "engine/core/type_info.h"

namespace engine {

struct SceneCall {
    Ref<SceneObject> target_object;   // "SetActive" is called on the object itself,
    Ref<Component> target_component;  // anything else on the component (or the object's first that answers)
    std::string method;
    std::vector<Arg> args;
};

class SceneEventList {
public:
    std::vector<SceneCall> calls;

    // Dropped, without a call, once the owner is destroyed.
    void AddListener(Entity& owner, std::function<void()> listener) { listeners_.Add(owner, {}, std::move(listener)); }
    void RemoveListener(const Entity& owner) { listeners_.RemoveAll(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }
    // Bound calls in order, then listeners in order; each one guarded.
    void Invoke();

private:
    Subscribers<std::function<void()>> listeners_;
};

// Calls one bound call; false (and an error in the log) when nothing answers it.
bool InvokeSceneCall(const SceneCall& call);

template <>
struct FieldCodec<SceneEventList> {
    static std::string TypeName() { return "events"; }
    static Json Write(const SceneEventList& value, const ReferenceCodec& codec);
    static void Read(SceneEventList& out, const Json& value, const ReferenceCodec& codec);
    static void Copy(SceneEventList& target, const SceneEventList& source, const ReferenceRemap& remap);
};

}  // namespace engine
