// Turning a BodyDesc into a Bullet rigid body, after checking it.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// NaN fails the comparison and infinity fails isfinite, so both are turned down along with zero
// and negative values.
bool Positive(float value) { return value > 0.0f && std::isfinite(value); }

// Empty when the shape is usable.
std::string ShapeProblem(const ColliderShape& shape) {
    switch (shape.type) {
        case ShapeType::Box:
            if (!Positive(shape.size.x) || !Positive(shape.size.y) || !Positive(shape.size.z)) {
                return "box size must be positive on every axis";
            }
            return {};
        case ShapeType::Sphere:
            return Positive(shape.radius) ? std::string() : "sphere radius must be positive";
        case ShapeType::Capsule:
            if (!Positive(shape.radius)) return "capsule radius must be positive";
            if (!Positive(shape.height)) return "capsule height must be positive";
            return {};
        case ShapeType::Mesh: {
            if (shape.vertices.empty()) return "mesh has no vertices";
            if (shape.indices.empty() || shape.indices.size() % 3 != 0) {
                return "mesh index count " + std::to_string(shape.indices.size()) +
                       " is not a positive multiple of 3";
            }
            // Bullet follows these indices into the vertex array, so one past the end would read
            // outside it. With 4 vertices, 0 to 3 pass and 4 is reported.
            for (uint32_t index : shape.indices) {
                if (index >= shape.vertices.size()) {
                    return "mesh index " + std::to_string(index) + " is out of range (" +
                           std::to_string(shape.vertices.size()) + " vertices)";
                }
            }
            for (const Vector3& vertex : shape.vertices) {
                if (!Finite(vertex)) return "mesh has a vertex that is not finite";
            }
            return {};
        }
    }
    return "unknown shape type";
}

// Returns the first problem found, or an empty string. CreateBody runs this before taking a slot,
// so a refused description leaves no half-built body behind.
std::string DescProblem(const BodyDesc& desc) {
    if (desc.layer >= static_cast<uint32_t>(kLayerCount)) {
        return "layer " + std::to_string(desc.layer) + " is out of range 0..31";
    }
    if (std::string problem = ShapeProblem(desc.shape); !problem.empty()) return problem;
    // CreateBody asks a dynamic body's shape for its local inertia, which Bullet's static triangle
    // mesh cannot supply.
    if (desc.shape.type == ShapeType::Mesh && desc.type == BodyType::Dynamic) {
        return "mesh shapes need a static or kinematic body";
    }
    if (!Finite(desc.position)) return "position is not finite";
    // The negated comparison makes a NaN length fail too. A near-zero length must not reach the
    // normalize in CreateBody, which divides by it.
    if (!(glm::length(desc.rotation) > 1e-6f)) return "rotation is not a valid quaternion";
    if (desc.type == BodyType::Dynamic) {
        if (!Positive(desc.motion.mass)) return "mass must be positive";
        if (!(desc.motion.linear_damping >= 0.0f) || !(desc.motion.angular_damping >= 0.0f)) {
            return "damping must not be negative";
        }
    }
    return {};
}

// Expects a shape that ShapeProblem has accepted. Only the mesh case writes to `body`; the other
// shapes need nothing beyond the returned object.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Body& body) {
    switch (shape.type) {
        case ShapeType::Box:
            // Bullet takes half extents: a size of 2 by 1 by 4 becomes 1 by 0.5 by 2.
            return std::make_unique<btBoxShape>(ToBullet(shape.size * 0.5f));
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        // Height here is the total, while Bullet wants the straight part between the cap centres:
        // height 2 and radius 0.5 give 1. A height below the diameter clamps to 0, which leaves a
        // sphere.
        case ShapeType::Capsule:
            return std::make_unique<btCapsuleShape>(
                shape.radius, std::max(0.0f, shape.height - 2.0f * shape.radius));
        case ShapeType::Mesh:
            break;
    }
    // The Bullet mesh points into arrays the body keeps alive.
    body.mesh_vertices.reserve(shape.vertices.size() * 3);
    for (const Vector3& v : shape.vertices) {
        body.mesh_vertices.insert(body.mesh_vertices.end(), {v.x, v.y, v.z});
    }
    body.mesh_indices.assign(shape.indices.begin(), shape.indices.end());
    // Both arrays are filled before their addresses are taken, since growing them later could move
    // the storage and leave Bullet with dangling pointers. Six indices make 2 triangles.
    body.mesh = std::make_unique<btTriangleIndexVertexArray>(
        int(body.mesh_indices.size() / 3), body.mesh_indices.data(), int(3 * sizeof(int)),
        int(shape.vertices.size()), body.mesh_vertices.data(), int(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(body.mesh.get(), true);
}

}  // namespace

// Turns a decay rate per second into Bullet's damping, the share of velocity lost in one second.
// Bullet scales velocity by (1 - damping)^dt, which then equals exp(-rate * dt). Rate 0 gives 0,
// and rate 1 gives about 0.632, so about 37% of the speed is left after a second.
float BulletDamping(float rate) { return 1.0f - std::exp(-rate); }

ColliderShape ColliderShape::Box(const Vector3& size) {
    ColliderShape shape;
    shape.type = ShapeType::Box;
    shape.size = size;
    return shape;
}

ColliderShape ColliderShape::Sphere(float radius) {
    ColliderShape shape;
    shape.type = ShapeType::Sphere;
    shape.radius = radius;
    return shape;
}

ColliderShape ColliderShape::Capsule(float radius, float height) {
    ColliderShape shape;
    shape.type = ShapeType::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

ColliderShape ColliderShape::Mesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    ColliderShape shape;
    shape.type = ShapeType::Mesh;
    shape.vertices = std::move(vertices);
    shape.indices = std::move(indices);
    return shape;
}

namespace {

// The largest sphere about the centre that fits inside a convex shape.
float InnerRadius(const ColliderShape& shape) {
    switch (shape.type) {
        // The thinnest side decides: a box of 0.1 by 0.1 by 1 gives 0.05.
        case ShapeType::Box: return 0.5f * std::min({shape.size.x, shape.size.y, shape.size.z});
        case ShapeType::Sphere:
        case ShapeType::Capsule: return shape.radius;
        case ShapeType::Mesh: break;
    }
    return 0.0f;
}

}  // namespace

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (std::string problem = DescProblem(desc); !problem.empty()) {
        PhysicsError("CreateBody", problem);
        return {};
    }
    const uint32_t slot = impl_->AllocateBodySlot();
    Body& body = impl_->bodies[slot];
    body.type = desc.type;
    body.enabled = desc.enabled;
    body.is_trigger = desc.is_trigger;
    body.layer = desc.layer;
    body.excluded_layers = desc.excluded_layers;
    body.user_data = desc.user_data;
    body.shape = MakeShape(desc.shape, body);

    const bool dynamic = desc.type == BodyType::Dynamic;
    // Zero mass is how Bullet marks a body that forces cannot move, so static and kinematic bodies
    // get it whatever the description says.
    const float mass = dynamic ? desc.motion.mass : 0.0f;
    body.motion = desc.motion;
    btVector3 inertia(0, 0, 0);
    if (dynamic) body.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    // There is no motion state, so Bullet takes the starting pose from this transform.
    info.m_startWorldTransform = ToBullet(desc.position, glm::normalize(desc.rotation));
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = BulletDamping(desc.motion.linear_damping);
    info.m_angularDamping = BulletDamping(desc.motion.angular_damping);
    auto rigid = std::make_unique<btRigidBody>(info);
    // A non-owning pointer to the rigid body; ownership passes to body.object further down.
    body.rigid = rigid.get();

    // New flags are added to the present ones because Bullet's constructor has already set the
    // static flag for zero mass.
    int flags = rigid->getCollisionFlags();
    if (desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected but nothing is pushed; the character mover also passes through
    // bodies without contact response.
    if (desc.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    rigid->setUserIndex(int(slot));
    rigid->setUserIndex2(0);
    // Bullet gives a body the world's gravity when it is added to the world, unless this flag is
    // set. Without the flag, the zero gravity set here would be overwritten.
    if (dynamic && !desc.motion.use_gravity) {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    } else if (dynamic) {
        rigid->setGravity(impl_->world->getGravity());
    }
    if (dynamic && desc.freeze_rotation) rigid->setAngularFactor(0.0f);
    if (dynamic) {
        // Continuous collision: a body moving more than its thinnest half-size in
        // one step is swept, so small fast ones (arrows) cannot tunnel through walls.
        const float inner = InnerRadius(desc.shape);
        rigid->setCcdMotionThreshold(inner);
        rigid->setCcdSweptSphereRadius(inner);
    }
    body.object = std::move(rigid);

    // A disabled body is fully built and gets an id, but stays out of the world.
    if (body.enabled) impl_->AddToWorld(body);
    return impl_->IdOf(slot);
}

}  // namespace engine
