"""What the player takes into the inventory in scene 2: the Colt, its rounds, a
health kit, water, a key, wood for arrows and scrap, and the three supply
balancers with the supplies they place. Taken pickups stay gone through the
level's snapshot. Walk-in pickups get 5 m triggers: keep them clear of the other
triggers of the arena."""

COLT = 3
KEY = 0  # puzzle number
SUPPLIES = "Supply templates"  # the balancers copy these; they stay switched off


def look(mesh, scale, colour, position=(0, 0, 0)):
    return {"name": "Look", "position": list(position), "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": {"color": colour}}]}


def pickup(id_, name, position, component, fields, shape, box=(0.6, 0.4, 0.6), tag="Untagged", active=True):
    """A pickup: its box (a trigger, as every one here is walked into), an empty first child where its
    highlight hangs, and its look."""
    return {"id": id_, "name": name, "tag": tag, "active": active, "position": list(position), "components": [
        {"type": "BoxCollider", "fields": {"size": list(box), "is_trigger": True}}, {"type": component, "fields": fields}],
        "children": [{"name": "Highlight", "position": [0, 0.3, 0]}, shape]}


def pistol():
    return pickup("pistol_pickup", "Pistol pickup", (8, 0.3, -2), "WeaponPickup", {
        "weaponNumber": COLT, "ammo": 12, "pickupSound": "weapon_pickup", "itemIndicatorImage": "colt"},
        look("Box", (0.35, 0.12, 0.2), [0.5, 0.52, 0.56, 1]))


def ammo(id_="pistol_ammo", name="Pistol ammo", position=(-6, 0.3, 14), active=True):
    return pickup(id_, name, position, "AmmoPickup", {
        "weaponNumber": COLT, "ammoToAdd": 12, "pickupSound": "ammo_pickup", "fullSound": "not_allowed",
        "not_found_clip": "not_allowed", "itemIndicatorImage": "pistol_ammo"},
        look("Box", (0.3, 0.2, 0.2), [0.55, 0.45, 0.15, 1]), active=active)


def health_kit(id_="health_kit", name="Health kit", position=(14, 0.3, 2), kits=1, per_kit=25, active=True):
    return pickup(id_, name, position, "HealthPickup", {
        "health_kit_number": 0, "numberOfKits": kits, "healthPerKit": per_kit, "pickupSound": "food_pickup",
        "itemIndicatorImage": "health_kit"},
        look("Box", (0.4, 0.25, 0.3), [0.75, 0.12, 0.1, 1]), active=active)


def water(id_="water", name="Water", position=(-5, 0.4, -3), active=True):
    # Walked into or used: its box is a trigger.
    return pickup(id_, name, position, "DrinkPickup", {
        "drink_number": 0, "number_of_bottles": 1, "pickupSound": "drink_pickup", "fullSound": "not_allowed",
        "hasAutoPickPuzzleItem": True}, look("Cylinder", (0.15, 0.25, 0.15), [0.3, 0.55, 0.85, 1]),
        box=(1, 1, 1), tag="Usable", active=active)


def key():
    return pickup("key", "Key", (5, 0.4, -3), "PuzzlePickup", {
        "puzzle_number": KEY, "pickupSound": "puzzle_pickup", "hasAutoPickPuzzleItem": True, "itemIndicatorImage": "key"},
        look("Box", (0.25, 0.05, 0.08), [0.85, 0.7, 0.25, 1]), box=(1, 1, 1), tag="Usable")


def wood():
    return pickup("wood", "Wood", (14, 0.3, 9), "WoodPickup", {
        "arrow_amount": 5, "pickupSound": "food_pickup", "itemIndicatorImage": "wood"},
        look("Cylinder", (0.15, 0.4, 0.15), [0.45, 0.3, 0.15, 1]))


def scrap():
    return {"id": "scrap", "name": "Scrap", "position": [0, 0.2, -14], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "is_trigger": True}},
        {"type": "ScrapItem", "fields": {"amountOfScrap": 5, "itemImage": "scrap"}}],
        "children": [look("Box", (0.4, 0.2, 0.4), [0.5, 0.5, 0.52, 1])]}


def balancers():
    return [
        {"id": "supply_templates", "name": SUPPLIES, "active": False, "children": [
            ammo("spare_ammo", "Spare ammo", (0, 0, 0)), water("spare_water", "Spare water", (0, 0, 0)),
            health_kit("spare_kit", "Spare kit", (0, 0, 0)),
            health_kit("spare_small_kit", "Spare small kit", (0, 0, 0), per_kit=10)]},
        {"id": "ammo_balance", "name": "Ammo balance", "position": [-4, 0.3, -17], "components": [
            {"type": "AmmoSystem", "fields": {"ammoObjects": [{"ref": "spare_ammo"}], "amountCheck": 40}}]},
        {"id": "water_balance", "name": "Water balance", "position": [4, 0.4, -17], "components": [
            {"type": "WaterBalance", "fields": {"waterBottle": {"ref": "spare_water"}}}]},
        {"id": "health_balance", "name": "Health balance", "position": [10, 0.3, -17], "components": [
            {"type": "HealthSystemBalance", "fields": {"healthKit": {"ref": "spare_kit"},
                                                       "smallHealthKit": {"ref": "spare_small_kit"}, "isSmall": True}}]},
    ]


PICKUPS = [("pistol_pickup", "WeaponPickup"), ("pistol_ammo", "AmmoPickup"), ("health_kit", "HealthPickup"),
           ("water", "DrinkPickup"), ("key", "PuzzlePickup"), ("wood", "WoodPickup")]


def snapshot_fields():
    """The snapshot's lists of what must stay taken."""
    listed = [{"ref": id_, "component": component} for id_, component in PICKUPS]
    return {"allPickupAbleObjects": listed, "currentPickupAbleObjects": listed}


def level_objects():
    return [pistol(), ammo(), health_kit(), water(), key(), wood(), scrap(), *balancers()]
