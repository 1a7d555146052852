#pragma once
// Internal: the Bullet side of PhysicsWorld, shared by its source files.
// Every Bullet collision object stores its body slot in its user index and
// its count of pairwise ignores in user index 2.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_types.h"

namespace engine {

struct CharacterState {
    float radius = 0.4f;
    float half_segment = 0.5f;  // half the height of the straight part
    float step_offset = 0.3f;
    float cos_slope_limit = 0.7f;
    float skin_width = 0.02f;
    bool ride_platforms = true;
    bool grounded = false;
    BodyId ground_body;
    Vector3 ground_normal{0.0f, 1.0f, 0.0f};
};

struct Body {
    uint32_t generation = 0;
    bool alive = false;
    BodyType type = BodyType::Static;
    bool enabled = true;
    bool is_trigger = false;
    uint32_t layer = 0;
    uint32_t excluded_layers = 0;
    uint64_t user_data = 0;
    BodyMotion motion;  // as applied, dynamic bodies only
    std::vector<btScalar> mesh_vertices;
    std::vector<int> mesh_indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // the same object, when it is not a character
    bool has_target = false;       // kinematic pose waiting for the next step
    btTransform target = btTransform::getIdentity();
    std::unique_ptr<CharacterState> character;
};

struct Joint {
    uint32_t generation = 0;
    bool alive = false;
    BodyId a;
    BodyId b;  // invalid: fixed to the world
    float break_force = 0.0f;
    std::unique_ptr<btTypedConstraint> constraint;
    bool in_world = false;
};

// Triggers are handled by our own overlap pass after the step, and pairs
// without a dynamic body need no contacts, so Bullet skips both.
class EngineDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct PhysicsWorldImpl;

// Logs "Physics: <call>: <problem>".
void PhysicsError(std::string_view call, std::string_view problem);
bool ValidLayer(uint32_t layer, std::string_view call);
// Our damping is a decay rate per second; Bullet's is a fraction per second.
float BulletDamping(float rate);

// Broadphase pair filter: layers (via group/mask) plus pairwise ignores.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorldImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorldImpl& impl_;
};

struct ContactSample {
    uint64_t key = 0;  // UnorderedPairKey
    btVector3 point;
    btVector3 normal;  // from the higher slot towards the lower
};

inline uint64_t PairKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}
inline uint64_t UnorderedPairKey(uint32_t a, uint32_t b) {
    return a < b ? PairKey(a, b) : PairKey(b, a);
}
inline uint32_t KeyFirst(uint64_t key) { return uint32_t(key >> 32); }
inline uint32_t KeySecond(uint64_t key) { return uint32_t(key & 0xFFFFFFFFu); }

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(const Vector3& gravity);
    ~PhysicsWorldImpl();

    PairFilter pair_filter{*this};
    // Bullet, in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<EngineDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Body> bodies;
    std::vector<uint32_t> free_bodies;
    std::vector<Joint> joints;
    std::vector<uint32_t> free_joints;
    std::array<uint32_t, kLayerCount> layer_masks{};
    std::unordered_set<uint64_t> ignored_pairs;  // UnorderedPairKey of slots

    // Overlaps of the last step, sorted: trigger pairs keyed (trigger, other),
    // solid contacts keyed by UnorderedPairKey.
    std::vector<uint64_t> trigger_pairs;
    std::vector<uint64_t> contact_pairs;
    PhysicsEvents events;   // of the last step
    PhysicsEvents pending;  // raised between steps, delivered with the next
    std::vector<btVector3> pre_step_velocity;  // per slot, for collision events
    std::vector<ContactSample> contact_scratch;
    std::vector<uint64_t> pair_scratch;
    std::vector<btCollisionObject*> candidate_scratch;

    uint32_t AllocateBodySlot();  // marks it alive
    void ReleaseBodySlot(uint32_t slot);

    // Lookup. The name is the API call, for the error text.
    Body* Find(BodyId id, std::string_view call);
    const Body* Find(BodyId id, std::string_view call) const;
    Body* FindRigid(BodyId id, std::string_view call);  // dynamic bodies only
    BodyId IdOf(const btCollisionObject* object) const;
    BodyId IdOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

    // Filtering (physics_filter.cpp).
    int GroupOf(const Body& body) const { return int(1u << body.layer); }
    int MaskOf(const Body& body) const {
        return int(layer_masks[body.layer] & ~body.excluded_layers);
    }
    bool PairIgnored(const btCollisionObject* a, const btCollisionObject* b) const;
    bool CanTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    // Re-applies group/mask and rebuilds the body's broadphase pairs.
    void RefreshFilter(Body& body);
    void WakeBodiesAround(const btCollisionObject* object);

    // Pair state (contact_events.cpp). Drops every pair of `slot`; with
    // raise_exits the surviving side gets an exit with the next step.
    void ForgetPairs(uint32_t slot, bool raise_exits);
    void GatherCollisionEvents();
    void GatherTriggerEvents();

    // Joints (physics_joints.cpp).
    void AttachJointsOf(uint32_t slot);   // puts joints whose bodies are enabled into the world
    void DetachJointsOf(uint32_t slot);   // takes them out, keeping them
    void DestroyJointsOf(uint32_t slot);
    void DestroyJointSlot(uint32_t slot);
    void PrepareJoints(float dt);
    void CollectBrokenJoints();

    // Characters (character_motion.cpp).
    void CarryCharactersOnPlatforms();
};

}  // namespace engine
