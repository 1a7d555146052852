#pragma once
// A small test component for scripted steps: fields of several kinds, methods
// with and without arguments, one that throws, and a per-frame counter.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace app::testing {

// A nested record, for keys inside a field.
struct GadgetRecord {
    int level = 1;
    std::vector<std::string> names{"a"};
    static void Describe(engine::Describer<GadgetRecord>& d);
};

class Gadget : public engine::Component {
    KESTRO_COMPONENT(Gadget, engine::Component)

public:
    float speed = 2.5f;
    int uses = 0;
    int frames = 0;
    std::string label = "gadget";
    engine::Ref<engine::SceneObject> partner;
    GadgetRecord record;

    void OnFrame() override { ++frames; }
    void Use() { ++uses; }
    void UseTimes(int times) { uses += times; }
    void Jam() { throw std::runtime_error("jammed"); }
    int Uses() { return uses; }
    // The object of the argument, given back: references in and out.
    engine::Ref<engine::SceneObject> Partnered(engine::SceneObject* object) { return engine::Ref<engine::SceneObject>(object); }
};

// Answers Use too, so a call on the object reaches both.
class Counter : public engine::Component {
    KESTRO_COMPONENT(Counter, engine::Component)

public:
    int uses = 0;
    void Use() { ++uses; }
};

}  // namespace app::testing
