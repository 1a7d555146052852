// 1,000 raycasts of 50 m against 500 boxes and spheres scattered over
// 100 x 100 m: through the physics world, through the collider components and
// Physics::Raycast as game code casts, and straight through Bullet. Beside it a
// level as the game has them: rotated boxes, spheres and capsules (the player
// and zombies) on a bumpy triangle-mesh floor with walls, against Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::Vector3;

constexpr int kColliders = 500;
constexpr int kRays = 1000;
constexpr float kRayLength = 50.0f;

struct Collider {
    engine::ShapeType type;
    Vector3 position;
    float extent;  // box size, sphere or capsule radius (a capsule is four radii tall)
    engine::Quaternion rotation = engine::kIdentityRotation;
};

struct Ray {
    Vector3 origin;
    // Not of unit length: the horizontal part has length 1 and a small vertical part is added to
    // it.
    Vector3 direction;
};

struct Scene {
    std::vector<Collider> colliders;
    std::vector<Vector3> level_vertices;  // one static triangle mesh, empty for none
    std::vector<uint32_t> level_indices;
    std::vector<Ray> rays;
};

// Builds either the flat scatter of boxes and spheres or the level with rotations, capsules and a
// mesh floor. The fixed seed repeats the scene from run to run. Colliders and rays draw from one
// generator, so an added or removed draw changes everything generated after it.
Scene MakeScene(bool level) {
    Scene s;
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> across(-50.0f, 50.0f);
    std::uniform_real_distribution<float> height(0.0f, 3.0f);
    std::uniform_real_distribution<float> extent(0.5f, 2.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    for (int i = 0; i < kColliders; ++i) {
        const engine::ShapeType type =
            !level ? (i % 2 == 0 ? engine::ShapeType::Box : engine::ShapeType::Sphere)
                   : std::array{engine::ShapeType::Box, engine::ShapeType::Sphere, engine::ShapeType::Capsule}[i % 3];
        // Braces evaluate from left to right, so the draws come in a fixed order: x, height, z,
        // then extent.
        Collider collider{type, {across(random), height(random), across(random)}, extent(random)};
        // angleAxis needs a unit axis, hence the normalize. The scattered scene keeps the identity
        // rotation, and ComponentScene relies on that.
        if (level) collider.rotation = glm::angleAxis(angle(random), glm::normalize(Vector3(0.3f, 1.0f, 0.2f)));
        s.colliders.push_back(collider);
    }
    if (level) {
        // A 100 m floor of 2 m cells, gently bumped, with a 4 m wall rising along one edge.
        constexpr int kCells = 50;
        // 51 x 51 corner points for 50 x 50 cells, stored row by row with z outside. The index
        // formula below depends on this order.
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x) {
                const float wall = x == kCells ? 4.0f : 0.0f;
                // For the last column the clamp gives -50 + 2 * 49 + 2 = 50, 2 m beyond its
                // neighbour at 48. Its points are also 4 m higher, so the last strip of cells
                // forms the steep wall.
                s.level_vertices.push_back({-50.0f + 2.0f * std::min(x, kCells - 1) + (x == kCells ? 2.0f : 0.0f),
                                            0.3f * std::sin(0.4f * x) * std::cos(0.3f * z) + wall, -50.0f + 2.0f * z});
            }
        for (uint32_t z = 0; z < kCells; ++z)
            for (uint32_t x = 0; x < kCells; ++x) {
                // The four corners of a cell. For x = 3, z = 2 they are a = 105, b = 106, c = 156
                // and c + 1 = 157, which gives the triangles (105, 156, 106) and (106, 156, 157).
                // The whole floor has 5,000 triangles.
                const uint32_t a = z * (kCells + 1) + x;
                const uint32_t b = a + 1;
                const uint32_t c = a + kCells + 1;
                s.level_indices.insert(s.level_indices.end(), {a, c, b, b, c, c + 1});
            }
    }
    for (int i = 0; i < kRays; ++i) {
        const float a = angle(random);
        // With the dip the vertical part lies between -0.15 and -0.05. A level ray at angle 0
        // drops about 5 m over its 50 m, more than the greatest start height of 3 m.
        const float dip = level ? -0.1f : 0.0f;  // level rays also reach the floor
        s.rays.push_back({{across(random), height(random), across(random)},
                          {std::cos(a), 0.05f * std::sin(3 * a) + dip, std::sin(a)}});
    }
    return s;
}

// Lives until the program ends, so the scene classes can keep a plain reference to it.
const Scene& TheScene() {
    static const Scene scene = MakeScene(false);
    return scene;
}

const Scene& TheLevel() {
    static const Scene scene = MakeScene(true);
    return scene;
}

// Extents are read as in BulletScene, or the two sides would cast against different shapes. The
// default case stands for capsules, the one other type that MakeScene produces.
engine::ColliderShape ShapeOf(const Collider& c) {
    switch (c.type) {
        case engine::ShapeType::Box: return engine::ColliderShape::Box(Vector3(c.extent));
        case engine::ShapeType::Sphere: return engine::ColliderShape::Sphere(c.extent);
        default: return engine::ColliderShape::Capsule(c.extent, 4.0f * c.extent);
    }
}

class EngineScene {
public:
    explicit EngineScene(const Scene& scene = TheScene()) : scene_(scene) {
        for (const Collider& c : scene.colliders) {
            engine::BodyDesc desc;
            desc.shape = ShapeOf(c);
            desc.position = c.position;
            desc.rotation = c.rotation;
            world.CreateBody(desc);
        }
        if (!scene.level_indices.empty()) {
            engine::BodyDesc desc;
            desc.shape = engine::ColliderShape::Mesh(scene.level_vertices, scene.level_indices);
            world.CreateBody(desc);
        }
        // One step runs before the first cast, so the timed casts do not include the first step's
        // work.
        world.Step(1.0f / 60.0f);
    }

    // The number of hits doubles as a check: engine and Bullet scenes built from the same data
    // should report about the same count.
    int CastAll() const {
        int hits = 0;
        engine::PhysicsHit hit;
        for (const Ray& ray : scene_.rays) {
            hits += world.Raycast(ray.origin, ray.direction, kRayLength, hit) ? 1 : 0;
        }
        return hits;
    }

private:
    const Scene& scene_;
    // Zero gravity, so the step in the constructor does not pull the bodies from their places.
    engine::PhysicsWorld world{Vector3(0.0f)};
};

// The same colliders as scene objects with collider components.
class ComponentScene {
public:
    // Covers only the scattered scene: it treats what is not a box as a sphere and applies no
    // rotation. To use it for the level it would need capsules, rotations and the mesh.
    ComponentScene() {
        world.AddService(std::make_unique<engine::PhysicsService>());
        for (const Collider& c : TheScene().colliders) {
            engine::SceneObject& object = world.CreateObject("collider");
            object.GetTransform().SetPosition(c.position);
            if (c.type == engine::ShapeType::Box) {
                object.AddComponent<engine::BoxCollider>().size = Vector3(c.extent);
            } else {
                object.AddComponent<engine::SphereCollider>().radius = c.extent;
            }
        }
        world.Step(world.GetTime().fixed_delta_time);
    }

    int CastAll() const {
        int hits = 0;
        engine::RaycastHit hit;
        for (const Ray& ray : TheScene().rays) {
            // The call names no world, unlike the cast in EngineScene, so its time includes
            // whatever it takes to get from the static function to the physics world.
            hits += engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, hit) ? 1 : 0;
        }
        return hits;
    }

private:
    engine::World world;
};

class BulletScene {
public:
    explicit BulletScene(const Scene& scene = TheScene())
        : scene_(scene), dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        for (const Collider& c : scene.colliders) {
            std::unique_ptr<btCollisionShape> shape;
            if (c.type == engine::ShapeType::Box) {
                // Bullet takes half extents, so a 2 m box is passed as 1, 1, 1.
                shape = std::make_unique<btBoxShape>(btVector3(c.extent, c.extent, c.extent) * 0.5f);
            } else if (c.type == engine::ShapeType::Sphere) {
                shape = std::make_unique<btSphereShape>(c.extent);
            } else {
                // Bullet's height is the distance between the centres of the two end spheres,
                // without the caps. A radius of 0.5 gives 1 + 2 * 0.5 = 2 m in all, the four radii
                // that ShapeOf passes as full height.
                shape = std::make_unique<btCapsuleShape>(c.extent, 2.0f * c.extent);
            }
            Add(std::move(shape), btTransform(btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w),
                                              btVector3(c.position.x, c.position.y, c.position.z)));
        }
        if (!scene.level_indices.empty()) {
            for (const Vector3& v : scene.level_vertices) level_vertices.insert(level_vertices.end(), {v.x, v.y, v.z});
            level_indices.assign(scene.level_indices.begin(), scene.level_indices.end());
            // The array keeps pointers into the two vectors and copies nothing, so both must be
            // filled first and must not be resized later. The strides are in bytes: three indices
            // per triangle and three scalars per vertex.
            level_mesh = std::make_unique<btTriangleIndexVertexArray>(
                int(level_indices.size() / 3), level_indices.data(), int(3 * sizeof(int)),
                int(scene.level_vertices.size()), level_vertices.data(), int(3 * sizeof(btScalar)));
            // The shape refers to level_mesh for its triangles, so level_mesh has to outlive it.
            Add(std::make_unique<btBvhTriangleMeshShape>(level_mesh.get(), true), btTransform::getIdentity());
        }
        world.performDiscreteCollisionDetection();
    }

    // The world holds raw pointers to the objects, and members are destroyed in reverse order, so
    // the objects go before the world. Taking them out here keeps the world's destructor from
    // reaching freed objects.
    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    int CastAll() const {
        int hits = 0;
        for (const Ray& ray : scene_.rays) {
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            // Bullet casts between two points, so the direction is made unit length first. Without
            // that, a level ray along (1, -0.1, 0) would reach 50.25 m instead of 50.
            const btVector3 direction = btVector3(ray.direction.x, ray.direction.y, ray.direction.z).normalized();
            const btVector3 to = from + direction * kRayLength;
            // Keeps the nearest hit only, in line with the engine casts, which fill a single hit.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        return hits;
    }

private:
    // The object and the world store raw pointers, while the two vectors own the shape and the
    // object. Moving a unique_ptr leaves its target in place, so the stored pointers stay valid.
    void Add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    const Scene& scene_;
    std::vector<btScalar> level_vertices;  // the Bullet mesh points into these
    std::vector<int> level_indices;
    std::unique_ptr<btTriangleIndexVertexArray> level_mesh;
    // The declaration order from here to world is needed: the dispatcher takes the configuration's
    // address, and world takes those of all three. They are built in this order and destroyed in
    // reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

template <class Scene>
void BM_Raycast1000(benchmark::State& state) {
    // Built before the loop, so only the casts are timed. The parameter Scene stands for one of
    // the scene classes and hides the data struct of that name.
    const Scene scene;
    int hits = 0;
    // Keeps the count of the last pass. The scene does not change between passes, so one pass
    // speaks for all of them.
    for (auto _ : state) benchmark::DoNotOptimize(hits = scene.CastAll());
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast1000<EngineScene>)->Name("BM_Raycast1000_Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000<BulletScene>)->Name("BM_Raycast1000_Bullet")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000<ComponentScene>)->Name("BM_Raycast1000_Components")->Unit(benchmark::kMicrosecond);

// Our path and Bullet's interleaved in each iteration, so the ratio is immune to drift.
template <class Ours>
void InterleaveWithBullet(benchmark::State& state, const Ours& ours, const BulletScene& direct) {
    using Clock = std::chrono::steady_clock;
    double ours_seconds = 0;
    double direct_seconds = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(hits = ours.CastAll());
        const auto t1 = Clock::now();
        // The count is not reported, but the result must still be consumed or the compiler could
        // drop the casts.
        benchmark::DoNotOptimize(direct.CastAll());
        const auto t2 = Clock::now();
        ours_seconds += std::chrono::duration<double>(t1 - t0).count();
        direct_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    // Microseconds for one pass of 1,000 rays, so the same number also reads as nanoseconds per
    // ray: 120 us a pass is 120 ns a ray.
    state.counters["ours_us"] = ours_seconds / n * 1e6;
    state.counters["bullet_us"] = direct_seconds / n * 1e6;
    state.counters["ratio"] = ours_seconds / direct_seconds;
    state.counters["hits"] = hits;
}

template <class Scene>
void BM_Raycast1000_Ratio(benchmark::State& state) {
    // Both temporaries live until the call returns, so building and destroying them falls outside
    // the timed loop.
    InterleaveWithBullet(state, Scene(), BulletScene());
}
BENCHMARK(BM_Raycast1000_Ratio<EngineScene>)->Name("BM_Raycast1000_Ratio")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000_Ratio<ComponentScene>)->Name("BM_Raycast1000_ComponentsRatio")->Unit(benchmark::kMicrosecond);

// The level. Target: at most 1.2x Bullet.
void BM_RaycastLevel_Ratio(benchmark::State& state) {
    // Both sides get the same static level, so they share shapes, rotations, floor and rays.
    // ComponentScene takes no scene argument and has no level variant.
    InterleaveWithBullet(state, EngineScene(TheLevel()), BulletScene(TheLevel()));
}
BENCHMARK(BM_RaycastLevel_Ratio)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
