// 1,000 raycasts of 50 m against 500 boxes and spheres scattered over
// 100 x 100 m: through the physics world, through the collider components and
// Physics::Raycast as game code casts, and straight through Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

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
    bool is_box;
    Vector3 position;
    float extent;  // box size or sphere radius
};

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

struct Scene {
    std::vector<Collider> colliders;
    std::vector<Ray> rays;
};

const Scene& TheScene() {
    static const Scene scene = [] {
        Scene s;
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_real_distribution<float> height(0.0f, 3.0f);
        std::uniform_real_distribution<float> extent(0.5f, 2.0f);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int i = 0; i < kColliders; ++i) {
            s.colliders.push_back({i % 2 == 0, {across(random), height(random), across(random)}, extent(random)});
        }
        for (int i = 0; i < kRays; ++i) {
            const float a = angle(random);
            s.rays.push_back({{across(random), height(random), across(random)},
                              {std::cos(a), 0.05f * std::sin(3 * a), std::sin(a)}});
        }
        return s;
    }();
    return scene;
}

class EngineScene {
public:
    EngineScene() {
        for (const Collider& c : TheScene().colliders) {
            engine::BodyDesc desc;
            desc.shape = c.is_box ? engine::ColliderShape::Box(Vector3(c.extent))
                                  : engine::ColliderShape::Sphere(c.extent);
            desc.position = c.position;
            world.CreateBody(desc);
        }
        world.Step(1.0f / 60.0f);
    }

    int CastAll() const {
        int hits = 0;
        engine::PhysicsHit hit;
        for (const Ray& ray : TheScene().rays) {
            hits += world.Raycast(ray.origin, ray.direction, kRayLength, hit) ? 1 : 0;
        }
        return hits;
    }

private:
    engine::PhysicsWorld world{Vector3(0.0f)};
};

// The same colliders as scene objects with collider components.
class ComponentScene {
public:
    ComponentScene() {
        world.AddService(std::make_unique<engine::PhysicsService>());
        for (const Collider& c : TheScene().colliders) {
            engine::SceneObject& object = world.CreateObject("collider");
            object.GetTransform().SetPosition(c.position);
            if (c.is_box) {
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
            hits += engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, hit) ? 1 : 0;
        }
        return hits;
    }

private:
    engine::World world;
};

class BulletScene {
public:
    BulletScene() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        for (const Collider& c : TheScene().colliders) {
            std::unique_ptr<btCollisionShape> shape;
            if (c.is_box) {
                shape = std::make_unique<btBoxShape>(btVector3(c.extent, c.extent, c.extent) * 0.5f);
            } else {
                shape = std::make_unique<btSphereShape>(c.extent);
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                  btVector3(c.position.x, c.position.y, c.position.z)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.performDiscreteCollisionDetection();
    }

    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    int CastAll() const {
        int hits = 0;
        for (const Ray& ray : TheScene().rays) {
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            const btVector3 direction = btVector3(ray.direction.x, ray.direction.y, ray.direction.z).normalized();
            const btVector3 to = from + direction * kRayLength;
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        return hits;
    }

private:
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

template <class Scene>
void BM_Raycast1000(benchmark::State& state) {
    const Scene scene;
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = scene.CastAll());
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast1000<EngineScene>)->Name("BM_Raycast1000_Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000<BulletScene>)->Name("BM_Raycast1000_Bullet")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000<ComponentScene>)->Name("BM_Raycast1000_Components")->Unit(benchmark::kMicrosecond);

// Our path and Bullet's interleaved in each iteration, so the ratio is immune to drift.
template <class Scene>
void BM_Raycast1000_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Scene ours;
    const BulletScene direct;
    double ours_seconds = 0;
    double direct_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ours.CastAll());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(direct.CastAll());
        const auto t2 = Clock::now();
        ours_seconds += std::chrono::duration<double>(t1 - t0).count();
        direct_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = ours_seconds / n * 1e6;
    state.counters["bullet_us"] = direct_seconds / n * 1e6;
    state.counters["ratio"] = ours_seconds / direct_seconds;
}
BENCHMARK(BM_Raycast1000_Ratio<EngineScene>)->Name("BM_Raycast1000_Ratio")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000_Ratio<ComponentScene>)->Name("BM_Raycast1000_ComponentsRatio")->Unit(benchmark::kMicrosecond);

}  // namespace
