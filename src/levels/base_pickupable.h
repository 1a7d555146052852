/*
 * Splits a pickup into an interface and a component that answers it from three stored values, with
 * name tables for both enums at the end. A derived class has to override PickUpItem and
 * RemovePickup to give them an effect.
 */
#pragma once
// An early pickup base that no level uses: what a pickup is, and empty take and remove steps.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/enum_names.h"

namespace kestro::pickupables {

enum class PickupFeature { CONSUMABLE = 0, NON_CONSUMABLE = 1 };
enum class PickupType { WEAPON = 0, AMMO = 1, HEALTH = 2, FOOD = 3, ITEM = 4 };

class IPickupable {
public:
    virtual ~IPickupable() = default;
    virtual int number() const = 0;
    virtual PickupFeature pickupFeature() const = 0;
    virtual PickupType type() const = 0;
    virtual void PickUpItem() = 0;
    virtual void RemovePickup() = 0;
};

class BasePickupable : public engine::Component, public IPickupable {
    KESTRO_COMPONENT(BasePickupable, engine::Component)

public:
    int number() const override { return _number; }
    PickupFeature pickupFeature() const override { return _feature; }
    PickupType type() const override { return _type; }
    void PickUpItem() override {}
    void RemovePickup() override {}

private:
    int _number = 1;
    PickupFeature _feature = PickupFeature::CONSUMABLE;
    PickupType _type = PickupType::WEAPON;
};

}  // namespace kestro::pickupables

// Each name sits at the index of its enumerator's value, so kNames[1] is NON_CONSUMABLE, and a new
// enumerator needs its name in the same place. The specialisation stands outside kestro because
// the template belongs to engine.
template <>
struct engine::EnumNames<kestro::pickupables::PickupFeature> {
    static constexpr std::string_view kNames[] = {"CONSUMABLE", "NON_CONSUMABLE"};
};
template <>
struct engine::EnumNames<kestro::pickupables::PickupType> {
    static constexpr std::string_view kNames[] = {"WEAPON", "AMMO", "HEALTH", "FOOD", "ITEM"};
};
