/*
 * Keeps scene objects for reuse in two maps keyed by name: `pool` holds the templates,
 * `availableItems` a stack of parked copies for each. OnCreate creates both and FillPool stocks
 * them; GetItem pops a copy and falls back on CreateExtrasOf when the stack is empty. RecycleItem
 * and CreateExtrasOf both park through AddAvailableItem, so an object is hidden before it enters a
 * stack.
 */
#include "game_flow/object_pool.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace kestro {
namespace {

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as an
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

KESTRO_REGISTER(ObjectPool)

void ObjectPool::Describe(engine::Describer<ObjectPool>& d) {
    d.Field("dirt_yard", &ObjectPool::dirt_yard)
        .Field("SafeSpawnZone", &ObjectPool::SafeSpawnZone)
        .Field("instantiate_counter", &ObjectPool::instantiate_counter)
        .Field("objectsToAdd", &ObjectPool::objectsToAdd)
        .Method("GetItem", &ObjectPool::GetItem)
        .Method("RecycleItem", &ObjectPool::RecycleItem)
        .Method("AddItem", &ObjectPool::AddItem)
        .Method("EmptyPool", &ObjectPool::EmptyPool)
        .Method("FillPool", &ObjectPool::FillPool);
}

void ObjectPool::OnCreate() {
    // Must come before FillPool, because the copies made there are moved to SafeSpawnZone. Without
    // a yard the described value stands.
    if (engine::Transform* yard = dirt_yard.Get()) SafeSpawnZone = yard->Position();
    pool.emplace();
    availableItems.emplace();
    FillPool();
}

void ObjectPool::FillPool() {
    // Fills only a pool that exists and is empty, so a second call does nothing until EmptyPool
    // has run.
    if (!pool || !pool->empty()) return;
    for (const auto& handle : objectsToAdd) {
        engine::SceneObject* template_object = handle.Get();
        if (template_object == nullptr) continue;
        const std::string name = LowerCase(template_object->Name());
        // Names that differ only in case count as one: after "Blood", a template called "blood" is
        // skipped and the first stays.
        if (pool->contains(name)) continue;
        // The entry has to be in place first, since CreateExtrasOf looks the template up by name
        // and throws if it is missing.
        pool->emplace(name, handle);
        CreateExtrasOf(name);
    }
}

void ObjectPool::CreateExtrasOf(std::string_view objName) {
    const std::string name = LowerCase(objName);
    engine::SceneObject* template_object = nullptr;
    if (pool)
        if (const auto found = pool->find(name); found != pool->end()) template_object = found->second.Get();
    if (template_object == nullptr)
        throw std::runtime_error("ObjectPool: CreateExtrasOf: The object '" + name + "' is not present in the pool.");
    engine::World& world = Object().GetWorld();
    // A count of zero or less creates nothing and is no error.
    for (int i = 0; i < instantiate_counter; ++i) {
        engine::Ref<engine::SceneObject> copy = world.Instantiate(*template_object);
        if (copy) AddAvailableItem(name, *copy);
    }
}

engine::Ref<engine::SceneObject> ObjectPool::GetItem(std::string_view itemName,
                                                      int how_many_to_instantiate_if_not_available) {
    // Stays set after the call and is what CreateExtrasOf reads. With 3 and an empty stack, three
    // copies are made, one is lent and two stay parked; with 0 the caller gets an empty reference.
    instantiate_counter = how_many_to_instantiate_if_not_available;
    const std::string name = LowerCase(itemName);
    if (!pool) throw std::runtime_error("ObjectPool: GetItem: pool was null! donno what to do");
    if (!pool->contains(name))
        throw std::runtime_error("ObjectPool: GetItem(): the item " + name +
                                 " is not in the object pool. probably a mistake in typing the objects name. if not, "
                                 "try adding it via the inspector to ObjectPool.objectsToAdd");
    return SearchForAvailableItems(name);
}

engine::Ref<engine::SceneObject> ObjectPool::SearchForAvailableItems(std::string_view name) {
    Stack& stack = (*availableItems)[std::string(name)];
    // Parked instances someone destroyed are gone; skip them.
    std::erase_if(stack, [](const engine::Ref<engine::SceneObject>& item) { return !item; });
    if (stack.empty()) CreateExtrasOf(name);
    // CreateExtrasOf pushes into this same map entry, so the stack is looked at again before
    // anything is taken.
    Stack& refilled = (*availableItems)[std::string(name)];
    if (refilled.empty()) return {};
    engine::Ref<engine::SceneObject> item = refilled.back();
    refilled.pop_back();
    item->GetTransform().SetParent(nullptr);
    return item;
}

void ObjectPool::RecycleItem(engine::SceneObject* item, std::string_view nameOfTheCategoryToBeRecycledIn) {
    if (item == nullptr) return;
    // Lent by lower-cased name, so parked by it too: "ChoochakBlood" must come back.
    AddAvailableItem(LowerCase(nameOfTheCategoryToBeRecycledIn), *item);
}

bool ObjectPool::AddItem(engine::SceneObject* item) {
    if (item == nullptr || !availableItems) return false;
    availableItems->try_emplace(item->Name());
    return true;
}

void ObjectPool::EmptyPool() {
    // Both maps are replaced by empty ones, not removed: FillPool can stock them again, and until
    // then GetItem throws for any name.
    pool.emplace();
    availableItems.emplace();
}

void ObjectPool::AddAvailableItem(std::string_view nameOfTheCategoryToBeAddedTo, engine::SceneObject& item) {
    HideInTheDark(item);
    if (!availableItems) availableItems.emplace();
    (*availableItems)[std::string(nameOfTheCategoryToBeAddedTo)].push_back(engine::Ref<engine::SceneObject>(item));
}

void ObjectPool::HideInTheDark(engine::SceneObject& GO) {
    GO.SetActive(false);
    GO.GetTransform().SetPosition(SafeSpawnZone);
    GO.GetTransform().SetParent(dirt_yard.Get(), true);
}

}  // namespace kestro
