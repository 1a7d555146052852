// Turns the world's contact events into component callbacks, after the step.
// Trigger pairs are tracked per collider (not per body), so a body rebuilt
// because its shape or rigid body changed keeps its overlaps without a new enter.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/body_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The trigger's slot takes the high half, so slots 3 and 7 give 0x0000000300000007. The order
// matters: (3, 7) and (7, 3) are different pairs, and DeliverTriggers splits the halves again in
// the same order.
uint64_t TriggerKey(uint32_t trigger_slot, uint32_t other_slot) { return (uint64_t(trigger_slot) << 32) | other_slot; }

// Calls `deliver` on every enabled component of the object, if it is active.
// Handles, because a callback may destroy or switch off what comes next. They
// go on top of `receivers` and leave it afterwards, read by index because a
// callback that delivers again grows it.
template <class F>
void DeliverTo(SceneObject& object, std::vector<Ref<Component>>& receivers, F&& deliver) {
    if (!object.ActiveInHierarchy()) return;
    const size_t first = receivers.size();
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled()) receivers.emplace_back(component.get());
    // The list is closed before the first call, so components that a callback adds or enables are
    // not called in this delivery.
    const size_t end = receivers.size();
    for (size_t i = first; i < end; ++i) {
        // Checked again just before each call, because an earlier callback in this loop may have
        // destroyed the component, disabled it or deactivated its object.
        Component* component = receivers[i].Get();
        if (component != nullptr && component->IsActiveAndEnabled() && component->Object().ActiveInHierarchy())
            World::Guard([&] { deliver(*component); });
    }
    // Drops only this call's entries. If an outer delivery holds entries 0 to 3, a nested one
    // works from 4 upwards and cuts back to 4, so the outer loop's indices stay good.
    receivers.resize(first);
}

}  // namespace

// Tells both sides about each other, the trigger's object first. The slots index colliders_
// unchecked, so callers must pass valid ones.
void PhysicsService::DeliverTrigger(Contact contact, uint32_t trigger_slot, uint32_t other_slot) {
    const auto send = [contact](Component& receiver, Collider& other) {
        switch (contact) {
            case Contact::Enter: receiver.OnTriggerEnter(other); break;
            case Contact::Stay: receiver.OnTriggerStay(other); break;
            case Contact::Exit: receiver.OnTriggerExit(other); break;
        }
    };
    // Local handles, since a callback on either side may destroy a collider; the tests below and
    // inside the lambdas then skip what is left to send.
    const Ref<Collider> trigger = colliders_[trigger_slot];
    const Ref<Collider> other = colliders_[other_slot];
    if (!trigger || !other) return;
    DeliverTo(trigger->Object(), receivers_, [&](Component& receiver) {
        if (other) send(receiver, *other);
    });
    if (!trigger || !other) return;
    DeliverTo(other->Object(), receivers_, [&](Component& receiver) {
        if (trigger) send(receiver, *trigger);
    });
}

// Compares this step's overlaps with those of the step before, held in trigger_pairs_. A key found
// only in the new list is an enter, only in the old one an exit, and in both a stay.
void PhysicsService::DeliverTriggers(const PhysicsEvents& events) {
    // Everything overlapping now: the world reports enter or stay for each pair every step.
    std::vector<uint64_t>& now = pair_scratch_;
    now.clear();
    for (const TriggerEvent& event : events.triggers) {
        // Exits are worked out below from a pair's absence, so the world's own exit reports are
        // not used.
        if (event.type == TriggerEventType::Exit) continue;
        const uint32_t trigger = SlotOf(event.trigger);
        const uint32_t other = SlotOf(event.other);
        // UINT32_MAX from SlotOf must not reach the colliders_ lookups below.
        if (trigger == UINT32_MAX || other == UINT32_MAX) continue;
        // Static scenery overlapping a static trigger is not an event.
        if (colliders_[trigger]->mode_ == ColliderMode::Static && colliders_[other]->mode_ == ColliderMode::Static)
            continue;
        now.push_back(TriggerKey(trigger, other));
    }
    // The merge needs both lists sorted and free of duplicates. With 5 twice in the new list and
    // once in the old, the merge would report a stay and then a false enter.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<std::pair<Contact, uint64_t>>& changes = contact_changes_;
    changes.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < now.size() || j < trigger_pairs_.size()) {
        // With old keys {10, 20} and new keys {20, 30} the walk gives exit 10, stay 20, enter 30.
        // Once the old list is used up, the remaining new keys are all enters.
        if (j == trigger_pairs_.size() || (i < now.size() && now[i] < trigger_pairs_[j])) {
            changes.emplace_back(Contact::Enter, now[i++]);
        } else if (i == now.size() || trigger_pairs_[j] < now[i]) {
            changes.emplace_back(Contact::Exit, trigger_pairs_[j++]);
        } else {
            changes.emplace_back(Contact::Stay, now[i++]);
            ++j;
        }
    }
    // The new set is in place before any callback runs, so a pair that a callback drops from it is
    // noticed by the search below. That search needs trigger_pairs_ to stay sorted, whoever
    // removes from it. From here `now` holds the previous step's keys.
    trigger_pairs_.swap(now);

    for (const auto& [contact, key] : changes) {
        const auto trigger = uint32_t(key >> 32);
        const auto other = uint32_t(key & 0xFFFFFFFFu);
        // Dropped by a callback before its turn: a switched-off side hears nothing more.
        if (contact != Contact::Exit && !std::binary_search(trigger_pairs_.begin(), trigger_pairs_.end(), key))
            continue;
        // If Live returns null for one side, neither side is called, not even for an exit.
        if (Live(trigger) == nullptr || Live(other) == nullptr) continue;
        DeliverTrigger(contact, trigger, other);
    }
}

// Only the controller's object hears of these hits, in the order given. Direction and length
// describe the whole displacement and are the same in each report: (3, 0, 4) gives length 5 and
// direction (0.6, 0, 0.8).
void PhysicsService::DeliverCharacterHits(CharacterController& character, const Vector3& displacement,
                                          const std::vector<CharacterHit>& hits) {
    // A callback may destroy the controller, so after this line it is reached only through the
    // handle; once that is empty the remaining hits are skipped.
    const Ref<CharacterController> self = &character;
    const float length = glm::length(displacement);
    for (const CharacterHit& hit : hits) {
        const Ref<Collider> other = Live(SlotOf(hit.body));
        if (!self || !other) continue;
        ControllerColliderHit report;
        report.controller = self;
        report.collider = other;
        report.object = other->Object();
        report.rigidbody = other->AttachedRigidbody();
        report.point = hit.point;
        report.normal = hit.normal;
        report.move_direction = length > 0.0f ? displacement / length : Vector3(0.0f);
        report.move_length = length;
        DeliverTo(self->Object(), receivers_, [&](Component& receiver) { receiver.OnControllerColliderHit(report); });
    }
}

void PhysicsService::DeliverCollisions(const PhysicsEvents& events) {
    for (const CollisionEvent& event : events.collisions) {
        if (event.type != CollisionEventType::Enter) continue;
        const uint32_t slot_a = SlotOf(event.body_a);
        const uint32_t slot_b = SlotOf(event.body_b);
        if (Live(slot_a) == nullptr || Live(slot_b) == nullptr) continue;
        const Ref<Collider> a = colliders_[slot_a];
        const Ref<Collider> b = colliders_[slot_b];
        // Describes one side for the other. With a moving at (2, 0, 0) and b at rest,
        // event.relative_velocity is (2, 0, 0): a is told (-2, 0, 0) and b (2, 0, 0), each time
        // the other's velocity minus the receiver's. The normal is passed as it is to a and
        // reversed for b.
        const auto about = [&](Collider& other, float sign) {
            Collision collision;
            collision.collider = other;
            collision.object = other.Object();
            collision.rigidbody = other.AttachedRigidbody();
            collision.point = event.point;
            collision.normal = event.normal * sign;
            collision.relative_velocity = -event.relative_velocity * sign;
            return collision;
        };
        DeliverTo(a->Object(), receivers_, [&](Component& receiver) {
            if (b) receiver.OnCollisionEnter(about(*b, 1.0f));
        });
        if (!a || !b) continue;
        DeliverTo(b->Object(), receivers_, [&](Component& receiver) {
            if (a) receiver.OnCollisionEnter(about(*a, -1.0f));
        });
    }
}

void PhysicsService::DeliverJointBreaks(const PhysicsEvents& events) {
    for (const JointBreakEvent& event : events.joint_breaks) {
        for (BodyJoint* joint : joints_) {
            if (joint->joint_ != event.joint) continue;
            // CollectBrokenJoints has already freed this joint's slot, so the component lets go of
            // the stale id before it is destroyed.
            joint->joint_ = {};
            World::Current().Destroy(joint);
            // Stops at the match, so the loop does not go on over joints_ after Destroy.
            break;
        }
    }
}

}  // namespace engine
