/*
 * Exercises access by name: fields read and written as JSON through class descriptions, methods
 * called by message or from a scene event list, and events raised to several handlers. NameCodec
 * turns object references into names and looks them up again in the world, so the tests can write
 * references as plain strings. Input of the wrong shape has to end in a FieldError, and the tests
 * compare its text, so changes to the wording show up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/scene_event.h"
#include "probe.h"

namespace engine::testing {

enum class Shade { Dark, Bright };

// A record that holds a settings struct, as components hold their server's.
struct LampSettings {
    Shade shade = Shade::Dark;
    float power = 1.0f;
};
struct Lamp {
    LampSettings settings;
    static void Describe(Describer<Lamp>& d) {
        // Chaining two member pointers makes the inner struct's members fields of Lamp itself, so
        // the JSON has shade and power at the top with no settings level.
        d.Field("shade", &Lamp::settings, &LampSettings::shade).Field("power", &Lamp::settings, &LampSettings::power);
    }
};

}  // namespace engine::testing

// The names stand in the order of the enum's values, so Bright is at index 1. The specialization
// has to be declared before anything instantiates the codec for Shade.
template <>
struct engine::EnumNames<engine::testing::Shade> {
    static constexpr std::string_view kNames[] = {"Dark", "Bright"};
};

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class NameCodec final : public ReferenceCodec {
public:
    explicit NameCodec(World& world) : world_(world) {}
    Json WriteReference(const Entity* target) const override {
        // Only scene objects have a written form here; a null target or another kind of entity
        // becomes JSON null.
        if (auto* object = dynamic_cast<const SceneObject*>(target)) return object->Name();
        return nullptr;
    }
    Entity* ReadReference(const Json& value) const override {
        if (value.is_null()) return nullptr;
        // FindByName sees active objects only, so a reference to an inactive object fails just
        // like one to a missing name.
        const auto object = world_.FindByName(value.get<std::string>());
        if (!object) throw FieldError("no object " + value.dump());
        return object.Get();
    }

private:
    World& world_;
};

TEST(ReflectionTest, FieldsAreReadAndWrittenByNameThroughTheClassDescription) {
    World world;
    NameCodec codec(world);
    SceneObject& object = world.CreateObject("o");
    world.CreateObject("target");
    Probe& probe = AddProbe(object, "p");
    const TypeInfo* type = TypeRegistry::Find("Probe");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(&probe.Type(), type);
    EXPECT_TRUE(type->FindField("counter")->Saved());
    EXPECT_NE(type->FindField("enabled"), nullptr);  // from the base class

    SetField(probe, "speed", 2.25, codec);
    SetField(probe, "numbers", Json::array({3, 4}), codec);
    SetField(probe, "target", "target", codec);
    SetField(probe, "enabled", false, codec);
    EXPECT_EQ(probe.speed, 2.25f);
    EXPECT_EQ(probe.numbers, (std::vector<int>{3, 4}));
    EXPECT_EQ(probe.target->Name(), "target");
    EXPECT_FALSE(probe.Enabled());
    // 2.25 is exact in binary, so the float prints back as the same text.
    EXPECT_EQ(GetField(probe, "speed", codec).dump(), "2.25");
    EXPECT_EQ(GetField(probe, "target", codec), "target");

    struct Bad {
        const char* field;
        Json value;
        const char* message;
    } bad[] = {
        {"speed", "fast", "expected float, found \"fast\""},
        {"counter", 1.5, "expected int, found 1.5"},
        {"numbers", Json::array({1, "x"}), "[1]: expected int, found \"x\""},
        {"nothing", 1, "unknown field 'nothing' of Probe"},
    };
    // The messages are compared in full. For the array, the text begins with the index of the
    // element that failed, 1, and not with the field's name.
    for (const auto& b : bad) {
        try {
            SetField(probe, b.field, b.value, codec);
            // Reached only when SetField did not throw, which must fail the test.
            ADD_FAILURE() << b.field;
        } catch (const FieldError& error) {
            EXPECT_STREQ(error.what(), b.message);
        }
    }
}

TEST(ReflectionTest, HeldSettingsAreFieldsOfTheHolderAndEnumsReadByNameOrNumber) {
    World world;
    NameCodec codec(world);
    Lamp lamp;
    FieldCodec<Lamp>::Read(lamp, Json::parse(R"({"shade": "Bright", "power": 2})"), codec);
    EXPECT_EQ(lamp.settings.shade, Shade::Bright);
    EXPECT_EQ(lamp.settings.power, 2.0f);
    // Enums are written as numbers, so Bright comes back as 1 although it was read by name.
    EXPECT_EQ(FieldCodec<Lamp>::Write(lamp, codec), Json::parse(R"({"shade": 1, "power": 2.0})"));
    // Maps every reference to itself; Copy requires a remap even though Lamp holds no references.
    struct : ReferenceRemap {
        Entity* Map(Entity* source) const override { return source; }
    } same;
    Lamp copy;
    FieldCodec<Lamp>::Copy(copy, lamp, same);
    EXPECT_EQ(copy.settings.shade, Shade::Bright);
    FieldCodec<Lamp>::Read(lamp, Json::parse(R"({"shade": 0})"), codec);  // files written with numbers
    EXPECT_EQ(lamp.settings.shade, Shade::Dark);
    try {
        FieldCodec<Lamp>::Read(lamp, Json::parse(R"({"shade": "Dim"})"), codec);
        ADD_FAILURE() << "Dim";
    } catch (const FieldError& error) {
        // The field's name leads the message. Only the start is compared, leaving out how the
        // enum's type name is printed.
        EXPECT_THAT(error.what(), ::testing::StartsWith("shade: no value named \"Dim\" in enum "));
    }
    // The failed read left the value from the previous read in place.
    EXPECT_EQ(lamp.settings.shade, Shade::Dark);
}

TEST(ReflectionTest, SendMessageUpwardsReachesTheObjectAndItsParentsAndNeedsNoReceiver) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& middle = world.CreateObject("middle", &root.GetTransform());
    SceneObject& leaf = world.CreateObject("leaf", &middle.GetTransform());
    Probe& root_probe = AddProbe(root, "root");
    Probe& leaf_probe = AddProbe(leaf, "leaf");
    leaf.SendMessageUpwards("Bump");
    leaf.SendMessageUpwards("AddAmount", Arg(5));
    middle.SendMessageUpwards("NobodyAnswers");
    middle.SendMessage("Bump");  // middle has no receiver
    // Bump adds 1 and AddAmount adds 5. Both probes end at 6 because a message goes on past the
    // first receiver and passes through middle, which has none.
    EXPECT_EQ(leaf_probe.counter, 6);
    EXPECT_EQ(root_probe.counter, 6);
}

TEST(ReflectionTest, SceneEventListsCallBoundMethodsThenListeners) {
    World world;
    SceneObject& object = world.CreateObject("o");
    SceneObject& door = world.CreateObject("door");
    Probe& probe = AddProbe(object, "p");
    SceneEventList list;
    // A call is bound to either a component or an object, and the other handle stays empty.
    list.calls.push_back({{}, Ref<Component>(probe), "AddAmount", {Arg(3)}});
    list.calls.push_back({Ref<SceneObject>(door), {}, "SetActive", {Arg(false)}});
    int heard = 0;
    list.AddListener(probe, [&] { heard = probe.counter; });
    list.Invoke();
    EXPECT_EQ(probe.counter, 3);
    EXPECT_FALSE(door.ActiveSelf());
    // The listener saw 3 and not 0, so the bound AddAmount had already run.
    EXPECT_EQ(heard, 3);
}

TEST(ReflectionTest, SceneEventListsCarryVectorArgumentsThroughData) {
    World world;
    NameCodec codec(world);
    SceneObject& object = world.CreateObject("gun");
    Probe& probe = AddProbe(object, "p");
    SceneEventList list;
    // The codec resolves gun to an object, so Aim has to be found on the Probe that object
    // carries.
    FieldCodec<SceneEventList>::Read(list, Json::parse(R"([{"target": "gun", "method": "Aim",
        "args": [{"vector": [1, 2.5, -3]}, {"vector": [0, 0, 1]}]}])"), codec);
    list.Invoke();
    EXPECT_EQ(probe.aim_point, Vector3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(probe.aim_direction, Vector3(0.0f, 0.0f, 1.0f));
    // The components are floats, so the 1 that was read is written as 1.0.
    EXPECT_EQ(FieldCodec<SceneEventList>::Write(list, codec)[0]["args"][0].dump(), R"({"vector":[1.0,2.5,-3.0]})");
    EXPECT_EQ(ArgToText(list.calls[0].args[0]), "(1.0, 2.5, -3.0)");

    try {
        FieldCodec<SceneEventList>::Read(list, Json::parse(R"([{"target": "gun", "method": "Aim",
            "args": [{"vector": [1, 2]}]}])"), codec);
        ADD_FAILURE() << "a two-number vector was read";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "expected an array of 3 numbers, found [1,2]");
    }
}

// Derives from Entity directly, so it can own event handlers without being a component or
// belonging to a World.
struct Listener : Entity {
    Listener(std::vector<std::string>* heard, std::string listener_name) : log(heard), name(std::move(listener_name)) {}
    std::vector<std::string>* log;
    std::string name;
    void Heard(int value) { log->push_back(name + std::to_string(value)); }
};

TEST(EventTest, RaisesOverASnapshotInOrderWithEachHandlerIsolated) {
    World world;
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    Event<int> event;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    event.Add(a, &Listener::Heard);
    event.Add(a, &Listener::Heard);  // twice: no effect
    event.Add(world.CreateObject("thrower"), "thrower", [&](int) {
        event.Remove(b, &Listener::Heard);  // removed during the raise: still called this time
        event.Add(c, &Listener::Heard);     // added during the raise: called from the next one on
        throw std::runtime_error("snapshot failed");
    });
    // Added after the thrower, so b has not yet been called when the thrower removes it.
    event.Add(b, &Listener::Heard);
    event.Raise(1);
    event.Raise(2);
    Log::SetConsoleEnabled(true);
    // a appears once per raise in spite of being added twice. c joins during the first raise and
    // is first heard in the second, where b is gone.
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a2", "c2"));
    // The thrower fails once in each raise, and the handlers after it are still called.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine::testing
