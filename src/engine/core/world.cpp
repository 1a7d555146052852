/*
 * Owns the scene objects and drives their components through creation, enabling, start, per-frame
 * callbacks and destruction. Changes to the hierarchy first settle the cached activity flags of a
 * whole subtree, and only then run callbacks, sorted by order key. Enabled components enter
 * ordered lists for the physics, frame and late phases, which Step walks in turn. Destroy requests
 * are queued and carried out near the end of Step, after those phases. Because callbacks can
 * change the world again, flags are set before the calls they guard and batches are held through
 * handles.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

World* current_world = nullptr;

// Puts the priority in the upper half and the sequence in the lower, so lower priorities run first
// and equal ones run in order of attachment. The bias makes negative priorities sort correctly as
// unsigned: -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000.
uint64_t MakeOrderKey(int priority, uint64_t sequence) {
    const auto biased = static_cast<uint64_t>(static_cast<int64_t>(priority) + (int64_t{1} << 31));
    return (biased << 32) | (sequence & 0xffffffffu);
}

bool ByOrder(const Component* a, const Component* b) { return a->OrderKey() < b->OrderKey(); }

// Execution order. The keys are read once each, not at every comparison, since
// many components lie apart in memory.
void SortByOrder(std::vector<Component*>& components) {
    if (std::is_sorted(components.begin(), components.end(), ByOrder)) return;
    std::vector<std::pair<uint64_t, Component*>> keyed;
    keyed.reserve(components.size());
    for (Component* component : components) keyed.emplace_back(component->OrderKey(), component);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].second;
}

// Translates entities of a source tree to their copies while fields are copied. An entity outside
// the copied tree maps to null.
class MapRemap final : public ReferenceRemap {
public:
    Entity* Map(Entity* source) const override {
        auto it = map.find(source);
        return it == map.end() ? nullptr : it->second;
    }
    std::unordered_map<const Entity*, Entity*> map;
};

}  // namespace

// Objects and their component lists lie apart in memory: asking for them a few
// objects ahead hides the wait for each.
template <class Objects>
void World::FetchAhead(const Objects& objects, size_t at) {
    constexpr size_t kAhead = 6;  // each step reads what the one before fetched
    // At index 0 this asks for object 18, the component array of object 12 and the components of
    // object 6. The entries ahead are dereferenced, so a caller may clear only those it has
    // already passed.
    if (at + 3 * kAhead < objects.size()) __builtin_prefetch(&*objects[at + 3 * kAhead]);
    if (at + 2 * kAhead < objects.size()) __builtin_prefetch(objects[at + 2 * kAhead]->components_.data());
    if (at + kAhead < objects.size())
        for (const auto& component : objects[at + kAhead]->components_) __builtin_prefetch(component.get());
}

// Hands out 0, 1, 2 and so on from one counter shared by all worlds in the process, so a slot
// number means the same in each of them.
int detail::NextServiceSlot() {
    static int next = 0;
    return next++;
}

// Worlds nest: the one that was current is remembered here and becomes current again in the
// destructor.
World::World() : routines_(std::make_unique<RoutineScheduler>(*this)), previous_(current_world) {
    current_world = this;
}

World::~World() {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    // Runs first, while services, routines and the current world still exist, because the
    // OnDisable and OnDestroy callbacks may use them.
    DestroyNow(roots);
    objects_.clear();
    service_slots_.clear();
    services_.clear();
    routines_.reset();
    if (current_world == this) current_world = previous_;
}

World& World::Current() {
    if (current_world == nullptr) throw std::logic_error("no world is running");
    return *current_world;
}

bool World::HasCurrent() { return current_world != nullptr; }

void World::LogFailure(const char* what) { Log::Error(what); }

// --- objects --------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.scene_id_ = current_scene_id_;
    // The object and its transform share one sequence number. Numbers only grow and objects are
    // appended, so objects_ stays sorted by creation order, which EraseDying needs for its binary
    // search.
    created.creation_order_ = next_sequence_;
    created.transform_->order_key_ = MakeOrderKey(0, next_sequence_++);
    if (construction_depth_ > 0) {
        // Keeps ComputeActive false until the outermost EndConstruction, so no callback runs on a
        // half-built object.
        created.constructing_ = true;
        constructed_.push_back(&created);
    }
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        created.transform_->SetParent(parent, false);
    } else {
        RefreshActivity(created);
    }
    return created;
}

SceneObject& World::CreateTemplate(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    // This flag keeps the template inactive and out of lookups, and the negative scene id keeps it
    // through UnloadSceneObjects. Its children stay inactive as well, since activity needs an
    // active parent.
    created.is_template_ = true;
    created.scene_id_ = -2;
    created.creation_order_ = next_sequence_++;
    objects_.push_back(std::move(object));
    return created;
}

void World::BeginConstruction() { ++construction_depth_; }

// Only the outermost call activates the batch, and a call without a matching BeginConstruction
// does nothing. Components are gathered for the whole batch before the first callback, so OnCreate
// already finds every object's activity settled.
void World::EndConstruction() {
    if (construction_depth_ == 0) return;
    if (--construction_depth_ > 0) return;
    std::vector<SceneObject*> batch = std::move(constructed_);
    // A moved-from vector has no guaranteed content, and callbacks below may start a new
    // construction that fills it again.
    constructed_.clear();
    for (SceneObject* object : batch) object->constructing_ = false;
    // Parents come before their children in the batch, so one pass settles activity.
    std::vector<Component*> turned_on;
    for (SceneObject* object : batch) {
        if (object->dying_) continue;
        object->active_in_hierarchy_ = ComputeActive(*object);
        if (!object->active_in_hierarchy_) continue;
        for (const auto& component : object->components_)
            if (component->receives_callbacks_ && !component->destroyed_) turned_on.push_back(component.get());
    }
    ActivateComponents(turned_on);
}

// Gives the component its place in the execution order. On an inactive object nothing more
// happens: the component is picked up when the object turns active. CloneTree relies on this,
// because fields must be filled in before OnCreate runs.
void World::OnComponentAttached(Component& component) {
    component.order_key_ = MakeOrderKey(component.Type().priority, next_sequence_++);
    if (!component.receives_callbacks_ || !component.object_->active_in_hierarchy_) return;
    std::vector<Component*> single{&component};
    ActivateComponents(single);
}

void World::OnComponentEnabledChanged(Component& component) {
    // Before creation the flag alone is enough, as ActivateComponents reads it after OnCreate.
    if (!component.created_ || component.destroyed_ || !component.object_->active_in_hierarchy_) return;
    if (component.enabled_) {
        if (!component.object_->IsDestroyRequested()) Enable(component);
    } else {
        Disable(component);
    }
}

void World::OnActiveChanged(SceneObject& object) { RefreshActivity(object); }

void World::OnParentChanged(SceneObject& object) {
    if (Transform* parent = object.transform_->Parent()) {
        // The whole subtree takes the new parent's scene id, so moving an object under a kept one
        // keeps it across loads too. An object that becomes a root retains the id it had.
        const int scene_id = parent->Object().scene_id_;
        std::vector<SceneObject*> tree;
        CollectTree(object, tree);
        for (SceneObject* member : tree) member->scene_id_ = scene_id;
    }
    RefreshActivity(object);
}

void World::KeepAcrossLoads(SceneObject& object) {
    std::vector<SceneObject*> tree;
    // Starts from the root because unloading judges a tree by its root alone. Marking just a child
    // would not save it when its root is destroyed.
    CollectTree(object.transform_->Root().Object(), tree);
    for (SceneObject* member : tree) member->scene_id_ = -1;
}

// --- activity ----------------------------------------------------------------

bool World::ComputeActive(const SceneObject& object) const {
    if (!object.active_self_ || object.is_template_ || object.constructing_ || object.dying_) return false;
    const Transform* parent = object.transform_->Parent();
    return parent == nullptr || parent->Object().active_in_hierarchy_;
}

// Updates flags from the top down and only records what changed, without running callbacks. It
// descends even where an object did not change, because a child below may still be out of date.
void World::CollectActivityChanges(SceneObject& object, std::vector<Component*>& turned_on,
                                   std::vector<SceneObject*>& turned_off) {
    const bool active = ComputeActive(object);
    if (active != object.active_in_hierarchy_) {
        object.active_in_hierarchy_ = active;
        if (active) {
            for (const auto& component : object.components_)
                if (component->receives_callbacks_ && !component->destroyed_) turned_on.push_back(component.get());
        } else {
            turned_off.push_back(&object);
        }
    }
    for (Transform* child : object.transform_->Children()) CollectActivityChanges(child->Object(), turned_on, turned_off);
}

void World::RefreshActivity(SceneObject& root) {
    std::vector<Component*> turned_on;
    std::vector<SceneObject*> turned_off;
    CollectActivityChanges(root, turned_on, turned_off);
    Deactivate(turned_off);
    ActivateComponents(turned_on);
}

// Collects live components from all the objects before disabling any, so that OnDisable follows
// execution order across the whole set and not object by object.
void World::Deactivate(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> live;
    for (size_t i = 0; i < objects.size(); ++i) {
        FetchAhead(objects, i);
        for (const auto& component : objects[i]->components_) {
            // Switching the object off ends its routines, enabled or not.
            routines_->StopAll(*component);
            if (component->live_) live.push_back(component.get());
        }
    }
    SortByOrder(live);
    // Between these two loops removals are only noted, then swept in one pass over each list.
    // Because the components are sorted, each search can continue where the last one ended.
    for (OrderedList* list : {&physics_list_, &frame_list_, &late_list_}) list->BeginRemovals();
    for (Component* component : live) Disable(*component);
    for (OrderedList* list : {&physics_list_, &frame_list_, &late_list_}) list->EndRemovals();
}

// Brings each component through OnCreate and OnEnable before moving on to the next. Every
// condition is read again per component, since an earlier callback may have switched off or
// destroyed its object.
void World::ActivateComponents(std::vector<Component*>& components) {
    SortByOrder(components);
    // Handles, because a callback may destroy what comes later in the batch.
    std::vector<Ref<Component>> batch(components.begin(), components.end());
    for (const auto& handle : batch) {
        Component* component = handle.Get();
        if (component == nullptr || component->destroyed_) continue;
        SceneObject& object = *component->object_;
        if (!object.active_in_hierarchy_ || object.dying_) continue;
        if (!component->created_) {
            // Set before the call so that OnCreate cannot run twice, and so that enabling the
            // component from inside OnCreate takes effect at once. The Enable below then finds it
            // live and returns.
            component->created_ = true;
            Guard([&] { component->OnCreate(); });
        }
        // Activity is tested again because OnCreate itself may have switched the object off.
        if (component->enabled_ && object.active_in_hierarchy_ && !object.IsDestroyRequested()) Enable(*component);
    }
}

// Makes a component live, lists it for the phases its type handles and queues its first start.
// OnEnable comes last, so a callback that disables the component again finds complete state to
// undo.
void World::Enable(Component& component) {
    if (component.live_ || !component.receives_callbacks_) return;
    component.live_ = true;
    const unsigned callbacks = component.Type().callbacks;
    for (OrderedList* list : {&physics_list_, &frame_list_, &late_list_})
        if ((callbacks & list->Bit()) != 0) list->Add(&component);
    // The two flags prevent a second OnStart: started_ covers a component enabled again later,
    // pending_start_ one toggled while it still waits in the queue.
    if (!component.started_ && !component.pending_start_) {
        component.pending_start_ = true;
        pending_starts_.push_back(&component);
    }
    Guard([&] { component.OnEnable(); });
}

void World::Disable(Component& component) {
    if (!component.live_) return;
    // Must precede the removals and the callback: the lists use this flag to tell stale entries
    // from those enabled again. The start queue is left alone, since RunPendingStarts skips
    // components that are not live.
    component.live_ = false;
    for (OrderedList* list : {&physics_list_, &frame_list_, &late_list_}) list->Remove(&component);
    Guard([&] { component.OnDisable(); });
}

// --- instantiate -------------------------------------------------------------

SceneObject& World::CloneTree(const SceneObject& original, Transform* parent) {
    MapRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto clone = [&](auto& self, const SceneObject& source, Transform* copy_parent) -> SceneObject& {
        SceneObject& copy = CreateObject(source.name_, copy_parent);
        copy.tag_ = source.tag_;
        copy.layer_ = source.layer_;
        // Written directly, without refreshing activity, because EndConstruction works it out for
        // the whole batch.
        copy.active_self_ = source.active_self_;
        copy.transform_->local_position_ = source.transform_->local_position_;
        copy.transform_->local_rotation_ = source.transform_->local_rotation_;
        copy.transform_->local_scale_ = source.transform_->local_scale_;
        remap.map[&source] = &copy;
        remap.map[source.transform_] = copy.transform_;
        // Starts at 1 because the transform already exists on the new object and its pose was
        // copied above.
        for (size_t i = 1; i < source.components_.size(); ++i) {
            const Component& component = *source.components_[i];
            if (component.destroyed_) continue;
            if (!component.Type().create) {
                Log::Error("Cannot copy a component of type " + component.Type().name);
                continue;
            }
            Component& added = copy.AddComponent(component.Type());
            remap.map[&component] = &added;
            pairs.emplace_back(&component, &added);
        }
        for (const Transform* child : source.transform_->Children()) self(self, child->Object(), copy.transform_);
        return copy;
    };
    SceneObject& root = clone(clone, original, parent);
    for (const auto& [source, copy] : pairs)
        for (const FieldInfo* field : source->Type().AllFields()) field->copy(copy, source, remap);
    return root;
}

Ref<SceneObject> World::Instantiate(const SceneObject& original) {
    BeginConstruction();
    SceneObject& copy = CloneTree(original, nullptr);
    // The copy becomes a root, so local values taken under a parent would place it elsewhere.
    // Position and rotation are set again from the original's world pose, while the scale stays
    // the local one.
    if (original.transform_->Parent() != nullptr) {
        copy.transform_->SetPosition(original.transform_->Position());
        copy.transform_->SetRotation(original.transform_->Rotation());
    }
    // Taken before EndConstruction, whose callbacks may already destroy the copy.
    Ref<SceneObject> result(copy);
    EndConstruction();
    return result;
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    BeginConstruction();
    SceneObject& copy = CloneTree(original, parent);
    copy.transform_->SetPosition(position);
    copy.transform_->SetRotation(rotation);
    Ref<SceneObject> result(copy);
    EndConstruction();
    return result;
}

Ref<SceneObject> World::Instantiate(const SceneObject& original, Transform* parent, bool keep_world_pose) {
    BeginConstruction();
    SceneObject& copy = CloneTree(original, parent);
    if (keep_world_pose) {
        copy.transform_->SetPosition(original.transform_->Position());
        copy.transform_->SetRotation(original.transform_->Rotation());
    }
    Ref<SceneObject> result(copy);
    EndConstruction();
    return result;
}

// --- destroy -----------------------------------------------------------------

void World::Destroy(SceneObject* object, float delay_seconds) {
    if (object == nullptr || object->dying_) return;
    if (delay_seconds > 0.0f) {
        // The deadline is in scaled game time, so it does not come nearer while the time scale is
        // 0. The object is not marked yet and stays fully usable until then.
        pending_destroys_.push_back({Ref<SceneObject>(object), {}, time_.time + delay_seconds});
        return;
    }
    if (object->destroy_requested_) return;
    // Blocks further enabling and starting, and drops repeated requests. The object itself lives
    // on until the deferred phase, which its deadline of minus infinity makes the next one.
    object->destroy_requested_ = true;
    pending_destroys_.push_back({Ref<SceneObject>(object), {}, -std::numeric_limits<double>::infinity()});
}

void World::Destroy(Component* component, float delay_seconds) {
    if (component == nullptr || component->destroyed_) return;
    // Components have no request mark, so the same one can be queued twice. The first entry
    // carried out releases the handle, and the later one then finds nothing to do.
    const double deadline = delay_seconds > 0.0f ? time_.time + delay_seconds : -std::numeric_limits<double>::infinity();
    pending_destroys_.push_back({{}, Ref<Component>(component), deadline});
}

// Runs outside the component phases, because during a phase the ordered lists still hold pointers
// to removed components. After 16 rounds any remaining requests wait for the next call, so
// callbacks that keep queuing destroys cannot hang the frame.
void World::RunDeferredDestroys() {
    // Destroys requested by OnDestroy callbacks are carried out in the same phase.
    for (int round = 0; round < 16 && !pending_destroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : pending_destroys_) (entry.deadline <= time_.time ? due : later).push_back(std::move(entry));
        // Put back before any callback runs, so that requests made by OnDestroy are appended here
        // and seen in the next round.
        pending_destroys_ = std::move(later);
        if (due.empty()) break;
        std::vector<SceneObject*> roots;
        for (auto& entry : due) {
            if (Component* component = entry.component.Get()) DestroyComponentNow(*component);
            if (SceneObject* object = entry.object.Get()) {
                object->destroy_requested_ = true;
                roots.push_back(object);
            }
        }
        DestroyNow(roots);
    }
}

void World::CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_->Children()) CollectTree(child->Object(), out);
}

// Marks all trees dying, disables their live components, then calls OnDestroy on everything that
// was created. Memory is freed only at the very end, so callbacks can still reach other objects of
// the same trees. Roots that repeat or lie inside another listed tree are handled once.
void World::DestroyNow(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> tree;
    for (SceneObject* root : roots)
        if (!root->dying_) CollectDying(*root, tree);
    if (tree.empty()) return;
    Deactivate(tree);

    std::vector<Transform*> parents;  // of the destroyed trees, staying
    for (size_t i = 0; i < tree.size(); ++i) {
        FetchAhead(tree, i);
        SceneObject& object = *tree[i];
        for (const auto& component : object.components_) {
            if (component->created_ && !component->destroyed_) Guard([&] { component->OnDestroy(); });
            component->destroyed_ = true;
            // Repeated after Deactivate because OnDisable or OnDestroy may have started new
            // routines.
            routines_->StopAll(*component);
        }
        object.ReleaseHandle();
        for (const auto& component : object.components_) component->ReleaseHandle();
        Transform* parent = object.transform_->Parent();
        if (parent != nullptr && !parent->Object().dying_) parents.push_back(parent);
    }
    // With duplicates gone, each surviving parent filters its children once, even if a hundred of
    // them died.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents)
        std::erase_if(parent->children_, [](const Transform* child) { return child->Object().dying_; });
    // Both queues hold plain pointers, so they must forget the dying objects before EraseDying
    // frees them.
    std::erase_if(pending_starts_, [](Component* component) { return component->destroyed_; });
    std::erase_if(constructed_, [](SceneObject* object) { return object->dying_; });
    EraseDying(tree);
}

// Marks the trees dying and lists them, parents before children; an object
// already dying is not listed again.
void World::CollectDying(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.dying_) {
        object.dying_ = true;
        out.push_back(&object);
    }
    for (Transform* child : object.transform_->Children()) CollectDying(child->Object(), out);
}


// Frees the dying objects, keeping the order of the rest. Objects stay in
// creation order, so the ones before the oldest dying one are not read.
void World::EraseDying(const std::vector<SceneObject*>& dying) {
    uint64_t oldest = dying.front()->creation_order_;
    for (const SceneObject* object : dying) oldest = std::min(oldest, object->creation_order_);
    auto first = std::lower_bound(objects_.begin(), objects_.end(), oldest,
                                  [](const std::unique_ptr<SceneObject>& object, uint64_t order) {
                                      return object->creation_order_ < order;
                                  });
    auto kept = first;
    for (auto it = first; it != objects_.end(); ++it) {
        FetchAhead(objects_, static_cast<size_t>(it - objects_.begin()));
        if ((*it)->dying_) {
            it->reset();
        } else {
            *kept++ = std::move(*it);
        }
    }
    objects_.erase(kept, objects_.end());
}

// Destroys one component at once and leaves its object in place. The transform is refused, since
// the object depends on it. OnDestroy is skipped for a component whose OnCreate never ran, and the
// start queue is cleaned before the memory goes.
void World::DestroyComponentNow(Component& component) {
    if (component.destroyed_ || &component == component.object_->transform_) return;
    routines_->StopAll(component);
    Disable(component);
    if (component.created_) Guard([&] { component.OnDestroy(); });
    component.destroyed_ = true;
    component.ReleaseHandle();
    std::erase(pending_starts_, &component);
    auto& components = component.object_->components_;
    std::erase_if(components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Destroys at once instead of queuing. Negative scene ids, as on kept objects and templates, are
// passed over.
void World::UnloadSceneObjects() {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (object->transform_->Parent() == nullptr && object->scene_id_ >= 0) roots.push_back(object.get());
    DestroyNow(roots);
}

// --- lookups -----------------------------------------------------------------

bool World::Findable(const SceneObject& object, bool include_inactive) const {
    if (object.is_template_ || object.dying_) return false;
    return include_inactive || object.active_in_hierarchy_;
}

// Scans in creation order, so the oldest active match wins; without one the result is an empty
// reference.
Ref<SceneObject> World::FindByName(std::string_view name) const {
    for (const auto& object : objects_)
        if (Findable(*object, false) && object->name_ == name) return Ref<SceneObject>(*object);
    return {};
}

Ref<SceneObject> World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (Findable(*object, false) && object->tag_ == tag) return Ref<SceneObject>(*object);
    return {};
}

std::vector<Ref<SceneObject>> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> found;
    for (const auto& object : objects_)
        if (Findable(*object, false) && object->tag_ == tag) found.emplace_back(*object);
    return found;
}

// Includes inactive roots, unlike the name and tag lookups.
std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->is_template_ && !object->dying_ && object->transform_->Parent() == nullptr)
            roots.push_back(object.get());
    return roots;
}

// --- the frame ---------------------------------------------------------------

void World::RunPendingStarts() {
    // Loops because OnStart may enable further components, which then start in this same frame.
    while (!pending_starts_.empty()) {
        std::vector<Component*> batch = std::move(pending_starts_);
        pending_starts_.clear();
        SortByOrder(batch);
        std::vector<Ref<Component>> handles(batch.begin(), batch.end());
        for (const auto& handle : handles) {
            Component* component = handle.Get();
            if (component == nullptr) continue;
            // Cleared before the checks, so a component skipped because it is disabled can be
            // queued again when it is next enabled.
            component->pending_start_ = false;
            if (!component->live_ || component->started_ || component->object_->IsDestroyRequested()) continue;
            component->started_ = true;
            Guard([&] { component->OnStart(); });
        }
    }
}

void World::RunPhysicsSteps() {
    if (time_.time_scale <= 0.0f || time_.fixed_delta_time <= 0.0f) return;
    // Time left over carries into the next frame: with a fixed step of 0.25 and a frame of 0.625,
    // two steps run and 0.125 remains.
    physics_accumulator_ += time_.delta_time;
    const float frame_delta = time_.delta_time;
    int steps = 0;
    while (physics_accumulator_ >= time_.fixed_delta_time) {
        if (steps++ >= time_.max_physics_steps_per_frame) {
            physics_accumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
            break;
        }
        physics_accumulator_ -= time_.fixed_delta_time;
        // Callbacks see the fixed step as the delta time while physics runs; the frame's own value
        // is restored after the loop.
        time_.delta_time = time_.fixed_delta_time;
        physics_list_.ForEach([](Component& c) {
            if (c.started_ && c.live_) Guard([&] { c.OnPhysicsStep(); });
        });
        for (auto& service : services_) service->OnFixedStep(time_.fixed_delta_time);
    }
    time_.delta_time = frame_delta;
}

void World::Step(float unscaled_delta) {
    time_.frame_count++;
    time_.unscaled_delta_time = unscaled_delta;
    time_.delta_time = unscaled_delta * time_.time_scale;
    time_.smooth_delta_time =
        time_.time_scale <= 0.0f ? 0.0f : time_.smooth_delta_time * 0.8f + time_.delta_time * 0.2f;
    time_.time += time_.delta_time;
    time_.real_time += unscaled_delta;

    for (auto& service : services_) service->OnInput();
    RunPhysicsSteps();
    // Comes before the frame phase, so a newly started component gets OnFrame at once. Its physics
    // steps begin in a later frame, since those have already run.
    RunPendingStarts();
    frame_list_.ForEach([](Component& c) {
        if (c.started_ && c.live_) Guard([&] { c.OnFrame(); });
    });
    routines_->ResumeTimed();
    for (auto& service : services_) service->OnAnimate();
    // A component first enabled during OnFrame may already be in this list, but the started_ test
    // holds it back until the next frame's starts.
    late_list_.ForEach([](Component& c) {
        if (c.started_ && c.live_) Guard([&] { c.OnLateFrame(); });
    });
    for (auto& service : services_) service->OnRender();
    routines_->ResumeEndOfFrame();
    RunDeferredDestroys();
    for (auto& service : services_) service->OnEndFrame();
}

// --- ordered component list --------------------------------------------------
// While a phase iterates, removals only clear `live_` (the entry stays, skipped)
// and additions wait in `added_`; Flush settles both once the phase is over.
// Outside a phase a removal empties its entry, found by key, without moving the rest.

void World::OrderedList::Add(Component* component) {
    // The entry is still in place and live_ is true again, so the next sweep keeps it.
    if ((component->listed_ & bit_) != 0) return;  // removed earlier in this phase and not yet flushed
    component->listed_ |= bit_;
    if (iterating_ > 0) {
        added_.push_back(component);
        return;
    }
    Insert(component);
}

void World::OrderedList::Insert(Component* component) {
    const uint64_t key = component->OrderKey();
    if (items_.empty() || items_.back().key < key) {
        items_.push_back({key, component});  // the usual case: the newest component
        return;
    }
    // Reached when an older component is enabled again or a newer one has a lower priority.
    auto at = std::lower_bound(items_.begin(), items_.end(), key,
                               [](const Entry& entry, uint64_t value) { return entry.key < value; });
    if (at != items_.end() && at->key == key) {
        at->component = component;  // back in the entry it left, not yet swept
        return;
    }
    items_.insert(at, {key, component});
}

void World::OrderedList::Remove(Component* component) {
    if ((component->listed_ & bit_) == 0) return;
    if (iterating_ > 0) {
        has_stale_ = true;
        // The bit stays set and the entry stays in place, so iterators of the running phase remain
        // valid.
        return;
    }
    if (batching_ > 0) {
        removed_.push_back({component->OrderKey(), component});  // stays listed until the sweep
        return;
    }
    component->listed_ &= static_cast<uint8_t>(~bit_);
    Empty(items_.begin(), {component->OrderKey(), component});
}

// Empties the entry of `gone`, at or after `from`; steps out from `from` first,
// so entries removed in order cost a few comparisons each.
std::vector<World::OrderedList::Entry>::iterator World::OrderedList::Empty(std::vector<Entry>::iterator from,
                                                                           const Entry& gone) {
    const auto end = items_.end();
    size_t step = 1;
    // Doubles the step until it reaches or passes the key. From index 0 to a target at 5 it moves
    // to 1, then 3, sees that index 7 is not smaller, and searches 3 to 7. Keys before `from` are
    // never seen, so callers must remove in ascending order.
    while (static_cast<size_t>(end - from) > step && from[static_cast<std::ptrdiff_t>(step)].key < gone.key) {
        from += static_cast<std::ptrdiff_t>(step);
        step *= 2;
    }
    const auto bound = static_cast<size_t>(end - from) > step ? from + static_cast<std::ptrdiff_t>(step) + 1 : end;
    const auto at = std::lower_bound(from, bound, gone.key, [](const Entry& entry, uint64_t key) { return entry.key < key; });
    if (at != end && at->component == gone.component) {
        at->component = nullptr;
        has_holes_ = true;
    } else {
        // Not among the settled entries, so it can only be waiting to be merged.
        std::erase(added_, gone.component);
    }
    return at;
}

void World::OrderedList::EndRemovals() {
    --batching_;
    // At every end, not only the outermost: a nested batch frees what it removed.
    std::erase_if(removed_, [this](const Entry& entry) {
        // Back before the sweep, or a repeat of one already taken: stays as it is.
        if (entry.component->live_ || (entry.component->listed_ & bit_) == 0) return true;
        // Clearing the bit here also makes a second record of the same component fail the test
        // above.
        entry.component->listed_ &= static_cast<uint8_t>(~bit_);
        return false;
    });
    const auto by_key = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    if (!std::is_sorted(removed_.begin(), removed_.end(), by_key)) std::sort(removed_.begin(), removed_.end(), by_key);
    auto from = items_.begin();
    for (const Entry& gone : removed_) from = Empty(from, gone);
    removed_.clear();
}

void World::OrderedList::Flush() {
    // Reads the component itself, so a component removed during a phase must stay in memory until
    // this has run.
    auto drop_stale = [this](Component* component) {
        if (component->live_) return false;
        component->listed_ &= static_cast<uint8_t>(~bit_);
        return true;
    };
    if (has_stale_) {
        // Empty entries must go before the merge, or a component that came back could share its
        // key with the hole it left.
        std::erase_if(items_, [&](const Entry& entry) { return entry.component == nullptr || drop_stale(entry.component); });
        std::erase_if(added_, drop_stale);
    } else if (has_holes_) {
        // Emptied entries only: no component needs reading.
        std::erase_if(items_, [](const Entry& entry) { return entry.component == nullptr; });
    }
    has_stale_ = has_holes_ = false;
    if (!added_.empty()) {
        SortByOrder(added_);
        // Marks where the old entries end. Both halves are sorted by key, as emptied entries kept
        // theirs, so a single merge restores the order.
        const auto middle = static_cast<std::ptrdiff_t>(items_.size());
        for (Component* component : added_) items_.push_back({component->OrderKey(), component});
        std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(),
                           [](const Entry& a, const Entry& b) { return a.key < b.key; });
        added_.clear();
    }
}

}  // namespace engine
