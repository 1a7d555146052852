// Contact events, computed after each step by comparing this step's sorted
// pair list with the last one.
//  - Solid contacts come from Bullet's manifolds (pairs with a dynamic body).
//  - Trigger overlaps come from our own exact test of each enabled trigger
//    against the non-trigger bodies in its bounds, so static and kinematic
//    bodies and characters count too and sleeping never hides an overlap.
#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Manifold points closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;

struct CandidateCollector : btBroadphaseAabbCallback {
    explicit CandidateCollector(std::vector<btCollisionObject*>& out) : out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Bullet keeps the owning collision object in the proxy's client pointer.
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*>& out;
};

struct OverlapResult : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Exact touching counts as overlap; a point reported across a remaining gap does not set
        // the flag.
        if (point.getDistance() <= 0) overlapping = true;
        return 0;
    }
    bool overlapping = false;
};

// Calls on_new / on_kept / on_gone while walking two sorted key lists.
template <typename Current, typename KeyOf, typename OnNew, typename OnKept, typename OnGone>
void Diff(const std::vector<Current>& current, const std::vector<uint64_t>& previous, KeyOf key_of,
          OnNew on_new, OnKept on_kept, OnGone on_gone) {
    // A merge walk: both lists must be in ascending key order with no repeats. With current {3,7}
    // and previous {3,5}, 3 is kept, 5 is gone and 7 is new. A repeated key in the current list
    // would be reported once as kept and again as new.
    size_t i = 0;
    size_t j = 0;
    while (i < current.size() || j < previous.size()) {
        // The end-of-list tests come before the comparisons, so neither list is indexed past its
        // end.
        if (j == previous.size() || (i < current.size() && key_of(current[i]) < previous[j])) {
            on_new(current[i++]);
        } else if (i == current.size() || previous[j] < key_of(current[i])) {
            on_gone(previous[j++]);
        } else {
            on_kept(current[i++]);
            ++j;
        }
    }
}

// Keys are (trigger, other).
TriggerEvent MakeTriggerEvent(const PhysicsWorldImpl& impl, TriggerEventType type, uint64_t key) {
    // Ids and user data are read from the body slots at this moment, so both slots must still hold
    // the bodies that the key was made for.
    TriggerEvent e;
    e.type = type;
    e.trigger = impl.IdOf(KeyFirst(key));
    e.other = impl.IdOf(KeySecond(key));
    e.trigger_user_data = impl.bodies[KeyFirst(key)].user_data;
    e.other_user_data = impl.bodies[KeySecond(key)].user_data;
    return e;
}

CollisionEvent MakeCollisionEvent(const PhysicsWorldImpl& impl, CollisionEventType type,
                                  uint64_t key) {
    CollisionEvent e;
    e.type = type;
    e.body_a = impl.IdOf(KeyFirst(key));
    e.body_b = impl.IdOf(KeySecond(key));
    e.user_data_a = impl.bodies[KeyFirst(key)].user_data;
    e.user_data_b = impl.bodies[KeySecond(key)].user_data;
    return e;
}

}  // namespace

// Reduces Bullet's manifolds to one sample per touching pair, then compares them with
// contact_pairs from the last step. A new pair raises Enter with contact details, and a vanished
// pair raises Exit with only the two bodies filled in. It has to run after the step, while
// pre_step_velocity still holds the values from before it.
void PhysicsWorldImpl::GatherCollisionEvents() {
    std::vector<ContactSample>& current = contact_scratch;
    current.clear();
    const int manifold_count = dispatcher->getNumManifolds();
    for (int m = 0; m < manifold_count; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        // A manifold can outlive the touch and hold points with a gap, so only points within
        // kTouchDistance are considered, and the one with the smallest distance stands for the
        // pair. Distances of 0.005 and -0.02 select the second.
        const btManifoldPoint* deepest = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() <= kTouchDistance &&
                (!deepest || point.getDistance() < deepest->getDistance())) {
                deepest = &point;
            }
        }
        // No point is close enough, so the pair counts as apart and raises Exit if it touched last
        // step.
        if (!deepest) continue;
        const auto slot0 = uint32_t(manifold->getBody0()->getUserIndex());
        const auto slot1 = uint32_t(manifold->getBody1()->getUserIndex());
        ContactSample sample;
        // The key ignores Bullet's body order, so the normal has to be made independent of it too:
        // it ends up pointing towards the body with the lower slot, whichever one Bullet stored
        // first.
        sample.key = UnorderedPairKey(slot0, slot1);
        sample.point = (deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f;
        // Bullet's normal points from body1 towards body0.
        sample.normal = slot0 < slot1 ? deepest->m_normalWorldOnB : -deepest->m_normalWorldOnB;
        current.push_back(sample);
    }
    // Diff needs ascending, unique keys. One pair can own several manifolds, and a leftover
    // duplicate would raise a false Enter.
    std::sort(current.begin(), current.end(),
              [](const ContactSample& a, const ContactSample& b) { return a.key < b.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ContactSample& a, const ContactSample& b) { return a.key == b.key; }),
                  current.end());

    // The solver has already changed a dynamic body's velocity by now, so the impact speed comes
    // from the copy taken before the step. Other bodies report their current velocity, or zero
    // when they have no rigid body.
    auto velocity = [&](uint32_t slot) {
        const Body& body = bodies[slot];
        if (body.type == BodyType::Dynamic) return pre_step_velocity[slot];
        return body.rigid ? body.rigid->getLinearVelocity() : btVector3(0, 0, 0);
    };
    Diff(
        current, contact_pairs, [](const ContactSample& s) { return s.key; },
        [&](const ContactSample& s) {
            CollisionEvent e = MakeCollisionEvent(*this, CollisionEventType::Enter, s.key);
            e.point = ToEngine(s.point);
            e.normal = ToEngine(s.normal);
            e.relative_velocity = ToEngine(velocity(KeyFirst(s.key)) - velocity(KeySecond(s.key)));
            events.collisions.push_back(e);
        },
        [](const ContactSample&) {},
        [&](uint64_t key) {
            events.collisions.push_back(MakeCollisionEvent(*this, CollisionEventType::Exit, key));
        });

    // Only the keys are kept for the next comparison, and only after Diff has finished reading the
    // old ones.
    contact_pairs.clear();
    for (const ContactSample& s : current) contact_pairs.push_back(s.key);
}

// Rebuilds the list of overlapping pairs from scratch on each call, then compares it with
// trigger_pairs. The broadphase gives candidates by bounding box, and an exact pair test confirms
// them.
void PhysicsWorldImpl::GatherTriggerEvents() {
    std::vector<uint64_t>& current = pair_scratch;
    current.clear();
    for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
        Body& trigger = bodies[slot];
        // A trigger skipped here adds no pairs, so overlaps of it still in trigger_pairs come out
        // as Exit.
        if (!trigger.alive || !trigger.enabled || !trigger.is_trigger) continue;
        btCollisionObject* object = trigger.object.get();
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        candidate_scratch.clear();
        CandidateCollector collect(candidate_scratch);
        broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, collect);
        for (btCollisionObject* other : candidate_scratch) {
            // Trigger against trigger raises nothing.
            if (other == object || !other->hasContactResponse() || !CanTouch(object, other)) continue;
            OverlapResult result;
            world->contactPairTest(object, other, result);
            // The order in the key matters: the trigger comes first and the other body second, as
            // MakeTriggerEvent expects.
            if (result.overlapping) current.push_back(PairKey(slot, uint32_t(other->getUserIndex())));
        }
    }
    std::sort(current.begin(), current.end());

    auto event = [&](TriggerEventType type, uint64_t key) {
        events.triggers.push_back(MakeTriggerEvent(*this, type, key));
    };
    // Unlike solid contacts, a pair that persists raises an event, Stay, on each pass.
    Diff(
        current, trigger_pairs, [](uint64_t key) { return key; },
        [&](uint64_t key) { event(TriggerEventType::Enter, key); },
        [&](uint64_t key) { event(TriggerEventType::Stay, key); },
        [&](uint64_t key) { event(TriggerEventType::Exit, key); });
    // `current` refers to pair_scratch, so the swap stores the new list and leaves the old buffer
    // to be cleared and reused next time.
    trigger_pairs.swap(current);
}

void PhysicsWorldImpl::ForgetPairs(uint32_t slot, bool raise_exits) {
    // Removing the pairs now stops the next Diff from raising Exit for a slot that may no longer
    // hold this body. With raise_exits set, the exits go to `pending` instead of `events`, marked
    // as destroyed. They read the slot's id and user data, so call this before the slot is
    // cleared.
    std::erase_if(trigger_pairs, [&](uint64_t key) {
        if (KeyFirst(key) != slot && KeySecond(key) != slot) return false;
        if (raise_exits) {
            TriggerEvent e = MakeTriggerEvent(*this, TriggerEventType::Exit, key);
            e.destroyed = true;
            pending.triggers.push_back(e);
        }
        return true;
    });
    std::erase_if(contact_pairs, [&](uint64_t key) {
        if (KeyFirst(key) != slot && KeySecond(key) != slot) return false;
        if (raise_exits) {
            CollisionEvent e = MakeCollisionEvent(*this, CollisionEventType::Exit, key);
            e.destroyed = true;
            pending.collisions.push_back(e);
        }
        return true;
    });
}

}  // namespace engine
