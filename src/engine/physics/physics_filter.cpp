// Collision filtering: the layer matrix and excluded layers live in Bullet's
// group/mask (one AND each way), pairwise ignores in a hash set consulted only
// for bodies that have any.
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Both sides must accept. If a is in group 1 << 3 and b's mask lacks bit 3, the pair is refused
// even when a's mask accepts b.
bool MasksMatch(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

struct WakeCallback : btBroadphaseAabbCallback {
    // Bullet calls this for each proxy whose box overlaps the tested one; returning true lets the
    // search go on.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Forced activation would mark static and kinematic objects active as well, so they are
        // left out here.
        if (!object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

}  // namespace

void PhysicsError(std::string_view call, std::string_view problem) {
    Log::Error("Physics: " + std::string(call) + ": " + std::string(problem));
}

// Callers shift 1u by the layer, which is undefined from 32 up, so this has to pass first. A
// negative int turned into uint32_t, such as -1, becomes 4294967295 and is refused.
bool ValidLayer(uint32_t layer, std::string_view call) {
    if (layer < static_cast<uint32_t>(kLayerCount)) return true;
    PhysicsError(call, "layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
}

// Pairs refused here get no contact points. That covers objects flagged as having no contact
// response and pairs in which neither side can be pushed; Bullet's own test decides the rest.
bool EngineDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

// Bullet asks this when a pair is about to enter its pair cache, not at each step. A later change
// of filter therefore needs RefreshFilter to have existing pairs judged again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!MasksMatch(a, b)) return false;
    return !impl_.PairIgnored(static_cast<const btCollisionObject*>(a->m_clientObject),
                              static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool PhysicsWorldImpl::PairIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
    // The second user index counts the ignored pairs a body is in. An ignored pair counts on both
    // bodies, so a zero on either side settles the question without a hash lookup.
    if (a->getUserIndex2() == 0 || b->getUserIndex2() == 0) return false;
    return ignored_pairs.contains(UnorderedPairKey(uint32_t(a->getUserIndex()),
                                                   uint32_t(b->getUserIndex())));
}

// Gives the same verdict as PairFilter for callers that hold collision objects. An object without
// a broadphase proxy is not in the world and touches nothing.
bool PhysicsWorldImpl::CanTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    const btBroadphaseProxy* proxy_a = a->getBroadphaseHandle();
    const btBroadphaseProxy* proxy_b = b->getBroadphaseHandle();
    if (!proxy_a || !proxy_b || !MasksMatch(proxy_a, proxy_b)) return false;
    return !PairIgnored(a, b);
}

void PhysicsWorldImpl::AddToWorld(Body& body) {
    if (body.rigid) {
        world->addRigidBody(body.rigid, GroupOf(body), MaskOf(body));
    } else {
        world->addCollisionObject(body.object.get(), GroupOf(body), MaskOf(body));
    }
    // Kinematic bodies and characters must stay awake so they wake what they touch.
    if (body.type == BodyType::Kinematic) {
        body.object->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.type == BodyType::Dynamic) {
        body.object->activate(true);
    }
    // Sleeping neighbours would otherwise not react to the newcomer.
    WakeBodiesAround(body.object.get());
}

void PhysicsWorldImpl::RemoveFromWorld(Body& body) {
    // Bodies asleep on top of this one would stay hanging in the air once it is gone.
    WakeBodiesAround(body.object.get());
    if (body.rigid) {
        world->removeRigidBody(body.rigid);
    } else {
        world->removeCollisionObject(body.object.get());
    }
}

void PhysicsWorldImpl::RefreshFilter(Body& body) {
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    // A body outside the world needs nothing here, because AddToWorld works out its group and mask
    // afresh.
    if (!body.enabled || !proxy) return;
    proxy->m_collisionFilterGroup = GroupOf(body);
    proxy->m_collisionFilterMask = MaskOf(body);
    // Bullet destroys the proxy and makes a new one with the same bits, which discards the cached
    // pairs. The bits must therefore be written first, and `proxy` must not be used after this
    // call.
    world->refreshBroadphaseProxy(body.object.get());
    WakeBodiesAround(body.object.get());
}

// Tests bounding boxes, not shapes, so it can also wake bodies that are near without touching.
void PhysicsWorldImpl::WakeBodiesAround(const btCollisionObject* object) {
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    WakeCallback wake;
    broadphase->aabbTest(min, max, wake);
}

void PhysicsWorld::IgnoreLayerCollision(uint32_t layer_a, uint32_t layer_b, bool ignore) {
    if (!ValidLayer(layer_a, "IgnoreLayerCollision") ||
        !ValidLayer(layer_b, "IgnoreLayerCollision")) {
        return;
    }
    // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 of masks[3] and bit 3 of
    // masks[5]. LayersCollide relies on this when it reads one side only.
    auto& masks = impl_->layer_masks;
    if (ignore) {
        masks[layer_a] &= ~(1u << layer_b);
        masks[layer_b] &= ~(1u << layer_a);
    } else {
        masks[layer_a] |= 1u << layer_b;
        masks[layer_b] |= 1u << layer_a;
    }
    // Proxies carry their own copy of the mask, so bodies on either layer have to be given the new
    // one.
    for (Body& body : impl_->bodies) {
        if (body.alive && (body.layer == layer_a || body.layer == layer_b)) {
            impl_->RefreshFilter(body);
        }
    }
}

bool PhysicsWorld::LayersCollide(uint32_t layer_a, uint32_t layer_b) const {
    if (!ValidLayer(layer_a, "LayersCollide") || !ValidLayer(layer_b, "LayersCollide")) {
        return false;
    }
    return (impl_->layer_masks[layer_a] & (1u << layer_b)) != 0;
}

void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore) {
    Body* body_a = impl_->Find(a, "IgnoreCollision");
    Body* body_b = impl_->Find(b, "IgnoreCollision");
    if (!body_a || !body_b) return;
    if (a == b) {
        PhysicsError("IgnoreCollision", "a body cannot ignore itself");
        return;
    }
    const uint64_t key = UnorderedPairKey(a.index, b.index);
    // The change is 0 when the pair already is in the wanted state, so repeated calls do not push
    // the per-body counts away from the number of pairs in the set.
    const int change = ignore ? (impl_->ignored_pairs.insert(key).second ? 1 : 0)
                              : (impl_->ignored_pairs.erase(key) ? -1 : 0);
    if (change == 0) return;
    body_a->object->setUserIndex2(body_a->object->getUserIndex2() + change);
    body_b->object->setUserIndex2(body_b->object->getUserIndex2() + change);
    // Refreshing one body is enough, since all its pairs are judged again, the one with b
    // included.
    impl_->RefreshFilter(*body_a);
}

bool PhysicsWorld::IsCollisionIgnored(BodyId a, BodyId b) const {
    if (!impl_->Find(a, "IsCollisionIgnored") || !impl_->Find(b, "IsCollisionIgnored")) {
        return false;
    }
    // Looks at pairwise ignores only; two bodies kept apart by their layers still give false.
    return impl_->ignored_pairs.contains(UnorderedPairKey(a.index, b.index));
}

}  // namespace engine
