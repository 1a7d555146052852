#pragma once
// A world with the physics service and helpers to build objects with
// physics components, for the component-layer tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine::test {

// Writes every physics callback it receives as "<event> <other object>".
class ContactLog final : public Component {
    KESTRO_COMPONENT(ContactLog, Component)

public:
    std::vector<std::string> events;

    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Object().Name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Object().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("collision " + collision.object->Name());
        last_collision = collision;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    Collision last_collision;
};

// Beside a character controller: names each collider it runs into and pushes
// the dynamic ones along the move, the way game code pushes props.
class HitPusher final : public Component {
    KESTRO_COMPONENT(HitPusher, Component)

public:
    std::vector<std::string> hits;
    float push_speed = 2.0f;

    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit.object->Name());
        if (hit.rigidbody && !hit.rigidbody->is_kinematic) {
            const Vector3 along(hit.move_direction.x, 0.0f, hit.move_direction.z);
            hit.rigidbody->SetVelocity(along * push_speed + Vector3(0, hit.rigidbody->Velocity().y, 0));
        }
    }
};

class ComponentScene {
public:
    static constexpr float kStep = 0.02f;

    ComponentScene() {
        physics = &world.AddService(std::make_unique<PhysicsService>());
    }

    SceneObject& Object(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                     int layer = 0) {
        SceneObject& object = Object(name, position, layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.is_trigger = trigger;
        return box;
    }

    // A box with a rigid body (and a contact log), dynamic unless kinematic.
    Rigidbody& Body(const std::string& name, const Vector3& position, const Vector3& size, bool kinematic = false) {
        SceneObject& object = Object(name, position);
        object.AddComponent<BoxCollider>().size = size;
        auto& body = object.AddComponent<Rigidbody>();
        body.is_kinematic = kinematic;
        object.AddComponent<ContactLog>();
        return body;
    }

    static ContactLog& Log(const Component& on) { return *on.GetComponent<ContactLog>(); }
    static ContactLog& AddLog(Component& on) { return on.Object().AddComponent<ContactLog>(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }

    World world;
    PhysicsService* physics = nullptr;
};

}  // namespace engine::test
