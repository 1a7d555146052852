/*
 * Lets a test state an expected callback order as a list of strings, each made of a probe's label
 * and the event. Hooks let the test act from inside a callback, while the plain fields and methods
 * serve the reflection and message tests. The trace outlives every World, so a test has to clear
 * it before the part it compares.
 */
#pragma once
// Test components that record their lifecycle calls into one shared trace.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace engine::testing {

std::vector<std::string>& Trace();

class Probe : public Component {
    KESTRO_COMPONENT(Probe, Component)

public:
    explicit Probe(std::string name = "probe") : label(std::move(name)) {}
    std::string label;
    int counter = 0;
    float speed = 1.5f;
    std::vector<int> numbers;
    Ref<SceneObject> target;
    Vector3 aim_point{0.0f};
    Vector3 aim_direction{0.0f};
    std::function<void(Probe&)> on_create, on_enable, on_start, on_frame;

    void OnCreate() override { Record("create", on_create); }
    void OnEnable() override { Record("enable", on_enable); }
    void OnStart() override { Record("start", on_start); }
    void OnFrame() override { Record("frame", on_frame); }
    void OnPhysicsStep() override { Trace().push_back(label + ".physics"); }
    void OnLateFrame() override { Trace().push_back(label + ".late"); }
    void OnDisable() override { Trace().push_back(label + ".disable"); }
    void OnDestroy() override { Trace().push_back(label + ".destroy"); }

    void Bump() { ++counter; }
    void AddAmount(int amount) { counter += amount; }
    // Takes one argument by reference and one by value, so calls by name cover both forms.
    void Aim(const Vector3& point, Vector3 direction) {
        aim_point = point;
        aim_direction = direction;
    }

private:
    void Record(const char* what, const std::function<void(Probe&)>& hook) {
        // The entry is written before the hook runs, so whatever the hook causes is traced after
        // it, and a hook that throws still leaves its entry.
        Trace().push_back(label + "." + what);
        if (hook) hook(*this);
    }
};

// Same callbacks, started before every class of priority 0.
class EarlyProbe : public Probe {
    KESTRO_COMPONENT(EarlyProbe, Probe)

public:
    using Probe::Probe;
};

// Overrides one callback of its base: only the most-derived one runs.
class DerivedProbe : public Probe {
    KESTRO_COMPONENT(DerivedProbe, Probe)

public:
    using Probe::Probe;
    void OnEnable() override { Trace().push_back(label + ".derived-enable"); }
};

// The label is what shows in the trace and may differ from the object's name.
inline Probe& AddProbe(SceneObject& object, const std::string& label) { return object.AddComponent<Probe>(label); }

// Owns routines without tracing anything itself.
class Quiet : public Component {
    KESTRO_COMPONENT(Quiet, Component)
};

}  // namespace engine::testing
