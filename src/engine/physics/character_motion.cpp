// The capsule character controller: swept collide-and-slide with step-up,
// a slope limit and a ground probe. It is a kinematic collision object, so it
// is seen by queries, triggers and dynamic bodies, but it applies no force.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Bounds both the slide loop and the penetration loop, so a tight corner cannot keep either one
// running.
constexpr int kMaxSlides = 4;
// Moves shorter than this count as no move. It is also the tolerance when Move compares the
// progress of its two attempts.
constexpr btScalar kMinMove = 1e-5f;
const btVector3 kUp(0, 1, 0);

// The default value means nothing was hit. `fraction` is a share of the whole swept distance,
// which in Advance includes the extra skin width, and `object` is borrowed from the world.
struct SweepHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

// What the character can stand on or bump into: solid bodies its filter allows.
bool Blocks(const PhysicsWorldImpl& impl, const btCollisionObject* self, const btCollisionObject* ignored,
            const btCollisionObject* other) {
    // Triggers have no contact response, so they never block. Passing null for `ignored` leaves no
    // body out besides the character itself.
    return other != self && other != ignored && other->hasContactResponse() &&
           impl.CanTouch(self, other);
}

// Keeps the nearest blocking hit of one sweep. Overriding needsCollision replaces Bullet's own
// group and mask test with the engine's layer rules.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorldImpl& impl, const btCollisionObject* self,
                  const btCollisionObject* ignored, const btVector3& direction)
        : impl(impl), self(self), ignored(ignored), direction(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(impl, self, ignored, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool in_world) override {
        // Bullet may report the normal in the hit object's local space; it has to be rotated into
        // world space before it is compared with the sweep direction.
        btVector3 normal = in_world ? result.m_hitNormalLocal
                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        normal.safeNormalize();
        // Surfaces we move along or away from do not block.
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        // Lowering the closest fraction makes Bullet pass over farther hits. The early return
        // above leaves it unchanged, so a surface that does not block cannot hide one behind it.
        m_closestHitFraction = result.m_hitFraction;
        hit = {true, result.m_hitFraction, result.m_hitPointLocal, normal, result.m_hitCollisionObject};
        return result.m_hitFraction;
    }
    const PhysicsWorldImpl& impl;
    const btCollisionObject* self;
    const btCollisionObject* ignored;
    btVector3 direction;
    SweepHit hit;
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const PhysicsWorldImpl& impl, const btCollisionObject* self, const btVector3& from,
              const btVector3& to)
        : ClosestRayResultCallback(from, to), impl(impl), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(impl, self, nullptr, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    const PhysicsWorldImpl& impl;
    const btCollisionObject* self;
};

// Keeps only the deepest overlap. `deepest` starts at 0 and penetration distances are negative, so
// contacts that merely touch or have a gap are dropped.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorldImpl& impl, const btCollisionObject* self)
        : impl(impl), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(impl, self, nullptr, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // Bullet's normal points from the second object towards the first.
            push = wrap0->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
    }
    const PhysicsWorldImpl& impl;
    const btCollisionObject* self;
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};
};

// Moves one character within a single call; it borrows the body's state, collision object and
// shape and owns none of them. Move tries paths with Slide, which only computes positions, and
// commits the chosen one with Place. Carry does the same for platform motion. The cast to a convex
// shape holds because CreateCharacter gives its bodies a capsule.
class CharacterMover {
public:
    CharacterMover(PhysicsWorldImpl& impl, Body& body)
        : impl_(impl),
          state_(*body.character),
          self_(body.object.get()),
          shape_(static_cast<const btConvexShape*>(body.shape.get())) {}

    btVector3 Position() const { return self_->getWorldTransform().getOrigin(); }
    // The position is the capsule's centre: with half segment 0.5 and radius 0.5, a centre at y =
    // 1 puts the feet at 0.
    btScalar FeetHeight(const btVector3& center) const {
        return center.y() - state_.half_segment - state_.radius;
    }

    // The identity rotation keeps the capsule upright. The bounding box is refreshed at once,
    // since queries made before the next step would otherwise look for the character in its old
    // place.
    void Place(const btVector3& position) {
        self_->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        impl_.world->updateSingleAabb(self_);
    }

    // Pushes the capsule out of whatever it was teleported or moved into.
    btVector3 RecoverFromPenetration(btVector3 position) {
        // Each pass resolves the deepest contact and tests again, because leaving one body can
        // mean entering another. Overlaps of up to 0.001 are accepted. One of 0.05 moves the
        // capsule by 0.051, just clear of the surface, so the next pass does not find it again.
        for (int i = 0; i < kMaxSlides; ++i) {
            self_->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
            PenetrationCallback contacts(impl_, self_);
            impl_.world->contactTest(self_, contacts);
            if (contacts.deepest > -1e-3f) break;
            position += contacts.push * (-contacts.deepest + 1e-3f);
        }
        return position;
    }

    SweepHit Sweep(const btVector3& from, const btVector3& to, const btCollisionObject* ignored) const {
        const btVector3 motion = to - from;
        // Also keeps a zero vector away from normalized(), which would divide by zero.
        if (motion.length2() < kMinMove * kMinMove) return {};
        SweepCallback callback(impl_, self_, ignored, motion.normalized());
        impl_.world->convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), from),
                                     btTransform(btQuaternion::getIdentity(), to), callback);
        return callback.hit;
    }

    // How far the capsule can go along `direction`, up to `length`, keeping
    // skin_width to surfaces. The sweep reaches one skin further so a surface
    // just past the end still counts as touched.
    btScalar Advance(const btVector3& position, const btVector3& direction, btScalar length,
                     const btCollisionObject* ignored, SweepHit& hit) const {
        // Example with skin 0.02 and length 0.1: the sweep covers 0.12. A wall met head-on after
        // 0.06 gives fraction 0.5, and 0.06 - 0.02 allows 0.04 of travel.
        const btScalar reach = length + state_.skin_width;
        hit = Sweep(position, position + direction * reach, ignored);
        if (!hit.hit) return length;
        // At a slant, a gap of one skin measured along the normal needs a longer retreat along the
        // path: facing 0.5 doubles it. The floor of 0.05 caps the retreat at 20 skins, where a
        // grazing hit would otherwise divide by almost zero.
        const btScalar facing = std::max(btScalar(0.05f), std::abs(direction.dot(hit.normal)));
        // The lower bound stops a capsule already inside its skin distance from being moved
        // backwards; the upper one matters when the hit lies in the extra reach.
        return std::clamp(hit.fraction * reach - state_.skin_width / facing, btScalar(0), length);
    }

    void NoteHit(const SweepHit& hit, CharacterMoveResult& result) const {
        AddHit(hit, result);
        // Sorts by the normal's height alone, not by slope_limit: a steep face with normal y 0.3
        // counts as below even though the character cannot stand on it.
        if (hit.normal.y() > 0.1f) {
            result.hit_below = true;
        } else if (hit.normal.y() < -0.1f) {
            result.hit_above = true;
        } else {
            result.hit_sides = true;
        }
    }

    // Lists a body once per move, with its first contact; later slides against the same body add
    // nothing.
    void AddHit(const SweepHit& hit, CharacterMoveResult& result) const {
        const BodyId body = impl_.IdOf(hit.object);
        for (const CharacterHit& known : result.hits)
            if (known.body == body) return;
        result.hits.push_back({body, impl_.bodies[body.index].user_data, ToEngine(hit.point), ToEngine(hit.normal)});
    }

    // Ground the character can stand on. Edges give tilted normals, so a
    // steep contact under the capsule is checked against the faces beside it;
    // an edge counts only up to step_offset above where the feet started.
    bool Walkable(const SweepHit& hit, const btVector3& center, btVector3& ground_normal) const {
        // The plain case: the surface itself is flat enough. `ground_normal` is written only when
        // the result is true.
        if (hit.normal.y() >= state_.cos_slope_limit) {
            ground_normal = hit.normal;
            return true;
        }
        // A contact above the centre of the lower cap is on the capsule's side, not under it.
        if (hit.point.y() > center.y() - state_.half_segment) return false;
        if (hit.point.y() > feet_at_start_ + state_.step_offset + state_.skin_width) return false;
        // Flattened direction from the contact towards the capsule's axis. When the contact is
        // directly below the centre it stays close to zero, and both rays then fall on nearly the
        // same spot.
        btVector3 inward = center - hit.point;
        inward.setY(0);
        if (inward.length2() > 1e-8f) inward.normalize();
        // One ray lands 0.01 inside the edge and one 0.01 outside, each from 0.05 above the
        // contact to 0.01 below it. On a box edge with a tilted normal of y 0.6, too steep for a
        // 45 degree limit, the ray over the top face finds y 1 and the edge counts as ground.
        for (const btScalar side : {btScalar(0.01f), btScalar(-0.01f)}) {
            const btVector3 from = hit.point + inward * side + kUp * 0.05f;
            const btVector3 to = from - kUp * 0.06f;
            GroundRay ray(impl_, self_, from, to);
            impl_.world->rayTest(from, to, ray);
            if (ray.hasHit() && ray.m_hitNormalWorld.y() >= state_.cos_slope_limit) {
                ground_normal = ray.m_hitNormalWorld.normalized();
                return true;
            }
        }
        return false;
    }

    enum class SlideMode {
        Free,
        Sideways,  // steep surfaces act as vertical walls, so they are never climbed
        Down,      // stops on walkable ground, slides down steep ground
    };

    // Collide and slide; `landed` tells whether Down mode found ground.
    btVector3 Slide(btVector3 position, const btVector3& motion, SlideMode mode,
                    const btCollisionObject* ignored, CharacterMoveResult& result,
                    bool* landed = nullptr) const {
        // Each pass goes as far as it can, then turns what is left of the motion along the surface
        // it met. `remaining` shrinks by the distance covered and by the part that points into the
        // surface.
        btVector3 remaining = motion;
        for (int i = 0; i < kMaxSlides; ++i) {
            const btScalar length = remaining.length();
            if (length < kMinMove) break;
            const btVector3 direction = remaining / length;
            SweepHit hit;
            const btScalar travel = Advance(position, direction, length, ignored, hit);
            position += direction * travel;
            if (!hit.hit) break;
            NoteHit(hit, result);
            btVector3 ground_normal;
            if (mode == SlideMode::Down && Walkable(hit, position, ground_normal)) {
                if (landed) *landed = true;
                break;
            }
            btVector3 normal = hit.normal;
            // Take leftover (1, 0, 0) against normal (-0.8, 0.6, 0) with a 45 degree limit. Used
            // as it is, the normal would turn the motion into (0.36, 0.48, 0) and climb; flattened
            // to (-1, 0, 0) it leaves nothing. Walkable slopes keep their normal, so the character
            // does walk up those.
            if (mode == SlideMode::Sideways && normal.y() < state_.cos_slope_limit) {
                normal.setY(0);
                // A normal that points straight down has no horizontal part to slide along, so the
                // move ends here.
                if (normal.length2() < 1e-8f) break;
                normal.normalize();
            }
            const btVector3 leftover = direction * (length - travel);
            remaining = leftover - normal * leftover.dot(normal);
            // Stops once the slide has turned across or against the requested motion, which would
            // otherwise make the capsule jitter between the walls of a corner.
            if (remaining.dot(motion) <= 0) break;
        }
        return position;
    }

    // Each attempt collects its own hits, so those of the rejected path are never reported.
    struct Attempt {
        btVector3 position;
        bool landed = false;
        CharacterMoveResult result;
    };

    // Computes a whole move as rise, optional step lift, horizontal slide and drop, without
    // touching the character's state or its collision object. This lets Move run it twice from the
    // same start and compare.
    Attempt Try(const btVector3& start, const btVector3& horizontal, btScalar vertical, bool stepping) const {
        Attempt attempt;
        btVector3 position = start;
        if (vertical > 0) position = Slide(position, kUp * vertical, SlideMode::Free, nullptr, attempt.result);
        btScalar lifted = 0;
        if (stepping) {
            SweepHit ceiling;
            // Under a low ceiling the lift is shorter than step_offset, and only the height really
            // gained is taken back below. The ceiling is not reported as a hit.
            lifted = Advance(position, kUp, state_.step_offset, nullptr, ceiling);
            position += kUp * lifted;
        }
        position = Slide(position, horizontal, SlideMode::Sideways, nullptr, attempt.result);
        // Takes back the lift and adds any downward motion: lifted 0.3 with vertical -0.02 gives a
        // drop of 0.32.
        const btScalar drop = lifted + std::max(btScalar(0), -vertical);
        attempt.position = Slide(position, -kUp * drop, SlideMode::Down, nullptr, attempt.result,
                                 &attempt.landed);
        return attempt;
    }

    CharacterMoveResult Move(const btVector3& displacement) {
        const btVector3 start = RecoverFromPenetration(Position());
        // Must be set before Try, because Walkable measures the step height from it.
        feet_at_start_ = FeetHeight(start);
        const btScalar vertical = displacement.y();
        const btVector3 horizontal(displacement.x(), 0, displacement.z());
        // Reads `grounded` as the previous move left it, so this has to come before the reset
        // further down. In the air or while rising there is no stepping.
        const bool stepping = state_.grounded && vertical <= 0 && state_.step_offset > 0 &&
                              horizontal.length2() > kMinMove * kMinMove;
        Attempt attempt = Try(start, horizontal, vertical, false);
        if (stepping) {
            // Stepping wins when it lands on ground and gets at least as far.
            const Attempt stepped = Try(start, horizontal, vertical, true);
            // `stepping` guarantees a horizontal part long enough to normalize. The small
            // tolerance lets the stepped path win a tie.
            const btVector3 along = horizontal.normalized();
            if (stepped.landed &&
                (stepped.position - start).dot(along) >= (attempt.position - start).dot(along) - kMinMove) {
                attempt = stepped;
            }
        }

        CharacterMoveResult& result = attempt.result;
        state_.grounded = false;
        state_.ground_body = {};
        // An upward move skips the probe and ends ungrounded, so a jump leaves the ground at once
        // even while the floor is still in reach.
        if (vertical <= 0) {
            // The capsule rests about one skin above the floor, so the probe has to reach further
            // than that: skin 0.02 gives 0.045.
            const btScalar probe = state_.skin_width * 2 + 0.005f;
            const SweepHit ground = Sweep(attempt.position, attempt.position - kUp * probe, nullptr);
            btVector3 normal;
            if (ground.hit && Walkable(ground, attempt.position, normal)) {
                state_.grounded = true;
                state_.ground_body = impl_.IdOf(ground.object);
                state_.ground_normal = ToEngine(normal);
                result.hit_below = true;
                AddHit(ground, result);
            }
        }
        result.grounded = state_.grounded;
        result.ground_body = state_.ground_body;
        result.ground_normal = state_.grounded ? state_.ground_normal : ToEngine(kUp);
        Place(attempt.position);
        return result;
    }

    // Follows a platform's motion, passing through the platform itself.
    void Carry(const btVector3& offset, const btCollisionObject* platform) {
        // The hits are thrown away and the grounded state is left alone, so the character still
        // belongs to its platform afterwards.
        CharacterMoveResult ignored;
        Place(Slide(Position(), offset, SlideMode::Free, platform, ignored));
    }

private:
    PhysicsWorldImpl& impl_;
    CharacterState& state_;
    btCollisionObject* self_;
    const btConvexShape* shape_;
    // Set by Move for Walkable. Carry leaves it at 0, as its Free slide never asks what is
    // walkable.
    btScalar feet_at_start_ = 0;
};

// Null means the caller should give up: either the id was not found, or the body is an ordinary
// one, which is reported here.
Body* FindCharacter(PhysicsWorldImpl& impl, BodyId id, std::string_view call) {
    Body* body = impl.Find(id, call);
    if (body && !body->character) {
        PhysicsError(call, "body is not a character");
        return nullptr;
    }
    return body;
}

}  // namespace

BodyId PhysicsWorld::CreateCharacter(const CharacterDesc& desc) {
    constexpr std::string_view kCall = "CreateCharacter";
    if (!ValidLayer(desc.layer, kCall)) return {};
    // Only the first problem is reported, and no slot has been taken yet. The negated comparisons
    // also catch NaN, and a single component that is not finite spoils the sum of the position.
    const char* problem = nullptr;
    if (!(desc.radius > 0.0f) || !std::isfinite(desc.radius)) problem = "radius must be positive";
    else if (!(desc.height >= 2.0f * desc.radius) || !std::isfinite(desc.height)) problem = "height must be at least twice the radius";
    else if (!(desc.step_offset >= 0.0f)) problem = "step offset must not be negative";
    else if (!(desc.slope_limit >= 0.0f && desc.slope_limit <= 90.0f)) problem = "slope limit must be within 0..90 degrees";
    else if (!(desc.skin_width > 0.0f)) problem = "skin width must be positive";
    else if (!std::isfinite(desc.position.x + desc.position.y + desc.position.z)) problem = "position is not finite";
    if (problem) {
        PhysicsError(kCall, problem);
        return {};
    }

    const uint32_t slot = impl_->AllocateBodySlot();
    Body& body = impl_->bodies[slot];
    body.type = BodyType::Kinematic;
    body.enabled = desc.enabled;
    body.layer = desc.layer;
    body.excluded_layers = desc.excluded_layers;
    body.user_data = desc.user_data;
    auto state = std::make_unique<CharacterState>();
    state->radius = desc.radius;
    // Distance from the centre to either cap's centre: height 1.8 and radius 0.3 give 0.6.
    state->half_segment = desc.height * 0.5f - desc.radius;
    state->step_offset = desc.step_offset;
    // Stored as a cosine so a slope test is one comparison with normal.y. The small allowance
    // keeps a slope exactly at the limit walkable despite rounding.
    state->cos_slope_limit = std::cos(glm::radians(desc.slope_limit)) - 1e-4f;
    state->skin_width = desc.skin_width;
    state->ride_platforms = desc.ride_platforms;
    body.character = std::move(state);
    body.shape = std::make_unique<btCapsuleShape>(desc.radius, 2.0f * body.character->half_segment);

    // A plain collision object, not a rigid body: it has no mass or velocity, and only the mover
    // changes its position.
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(body.shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(desc.position)));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    object->setUserIndex(int(slot));
    object->setUserIndex2(0);
    body.object = std::move(object);

    if (body.enabled) impl_->AddToWorld(body);
    return impl_->IdOf(slot);
}

CharacterMoveResult PhysicsWorld::MoveCharacter(BodyId id, const Vector3& displacement) {
    Body* body = FindCharacter(*impl_, id, "MoveCharacter");
    if (!body) return {};
    // Refused calls return an empty result and leave the position and grounded state as they were.
    if (!body->enabled) {
        PhysicsError("MoveCharacter", "character is disabled");
        return {};
    }
    if (!std::isfinite(displacement.x + displacement.y + displacement.z)) {
        PhysicsError("MoveCharacter", "displacement is not finite");
        return {};
    }
    return CharacterMover(*impl_, *body).Move(ToBullet(displacement));
}

// Answers from the state stored by the last move, without a new probe; an id that is not a
// character gives false.
bool PhysicsWorld::IsGrounded(BodyId id) const {
    const Body* body = FindCharacter(*impl_, id, "IsGrounded");
    return body && body->character->grounded;
}

BodyId PhysicsWorld::GroundBody(BodyId id) const {
    const Body* body = FindCharacter(*impl_, id, "GroundBody");
    return body ? body->character->ground_body : BodyId{};
}

// Has to run while platforms still stand at their old transform: once one has reached its target,
// the computed offset would be zero.
void PhysicsWorldImpl::CarryCharactersOnPlatforms() {
    for (Body& body : bodies) {
        if (!body.alive || !body.enabled || !body.character) continue;
        const CharacterState& state = *body.character;
        if (!state.ride_platforms || !state.grounded) continue;
        const BodyId ground = state.ground_body;
        if (ground.index >= bodies.size()) continue;
        const Body& platform = bodies[ground.index];
        // The generation check catches a slot that was reused after the platform was destroyed, so
        // the character does not ride an unrelated body.
        if (!platform.alive || platform.generation != ground.generation || !platform.enabled ||
            !platform.has_target) {
            continue;
        }
        // Where the point under the character goes when the platform reaches its target.
        const btVector3 position = body.object->getWorldTransform().getOrigin();
        // Puts the character in the platform's local space, then back out through the target pose.
        // A platform going from x = 0 to x = 1 takes a character at x = 0.5 to 1.5. A turning
        // platform swings the position round too, while the capsule stays upright.
        const btVector3 carried =
            platform.target * (platform.object->getWorldTransform().inverse() * position);
        CharacterMover(*this, body).Carry(carried - position, platform.object.get());
    }
}

}  // namespace engine
