"""The weapons of the player rig, and what shots and the use ray meet in scene 2:
a loose crate, a breakable barrel, night-vision goggles and the weapon bench."""
import pictures

NIGHT_VISION_PICTURE = "night_vision"
VIEW_POSITION = [0.16, -0.15, 0.42]  # weapons in hand sit low and right of the view
METAL = [0.5, 0.52, 0.56, 1]
STEEL = [0.55, 0.57, 0.6, 1]
WOOD = [0.42, 0.28, 0.16, 1]
IMPACTS = ["dirt", "metal", "wood", "water", "glass", "flesh", "stone"]


def part(name, mesh, position, scale, colour):
    return {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": {"color": colour}}]}


# Each weapon: its name, its view model and its settings (ammunition as a fresh game holds it).
WEAPONS = [
    ("Unarmed", [], {"haveWeapon": True, "meleeActive": True, "unarmed": True, "canZoom": False,
                     "offhandMeleeDamage": 5, "range": 1.5, "meleeSwingDelay": 0.2, "bulletsPerClip": 0,
                     "bulletsToReload": 0}),
    ("Knife", [part("Blade", "Box", (0, 0.02, 0.12), (0.02, 0.04, 0.22), STEEL),
               part("Handle", "Cylinder", (0, 0, -0.02), (0.03, 0.06, 0.03), WOOD)],
     {"haveWeapon": True, "meleeActive": True, "canZoom": False, "offhandMeleeDamage": 30, "range": 1.8,
      "meleeSwingDelay": 0.25, "bulletsPerClip": 0, "bulletsToReload": 0}),
    ("Bow", [part("Limb", "Box", (0, 0, 0.1), (0.03, 0.7, 0.03), WOOD),
             part("String", "Box", (0, 0, 0.06), (0.005, 0.68, 0.005), STEEL)],
     {"haveWeapon": True, "ammo": 6, "bulletsPerClip": 0, "bulletsToReload": 0, "doReload": False,
      "fireOnRelease": True, "maxHoldTime": 1.0, "projectilePoolIndex": 0, "projectileForce": 30,
      "fireDamageAddArrow": 40, "fireRate": 0.8}),
    ("Colt", [part("Slide", "Box", (0, 0.02, 0.07), (0.03, 0.035, 0.16), METAL),
              part("Grip", "Box", (0, -0.03, 0.0), (0.028, 0.07, 0.035), [0.36, 0.25, 0.16, 1]),
              part("Muzzle", "Cylinder", (0, 0.02, 0.155), (0.014, 0.012, 0.014), STEEL)],
     {"haveWeapon": True, "ammo": 24, "bulletsPerClip": 8, "bulletsToReload": 8, "spawnShell": True,
      "semiAuto": True, "damage": 20, "force": 20, "fireRate": 0.25, "reloadTime": 1.2, "upgradable": True}),
    ("Blade", [part("Blade", "Box", (0, 0.02, 0.3), (0.02, 0.06, 0.6), STEEL)],
     {"meleeActive": True, "canZoom": False, "offhandMeleeDamage": 45, "range": 2.2, "meleeSwingDelay": 0.35,
      "bulletsPerClip": 0, "bulletsToReload": 0}),
    ("AK47", [part("Body", "Box", (0, 0, 0.2), (0.06, 0.09, 0.6), METAL)],
     {"ammo": 60, "bulletsPerClip": 30, "bulletsToReload": 30, "spawnShell": True, "damage": 25, "force": 20,
      "fireRate": 0.1, "reloadTime": 2.0, "upgradable": True}),
    ("Shotgun", [part("Barrel", "Cylinder", (0, 0, 0.25), (0.04, 0.3, 0.04), METAL)],
     {"ammo": 12, "bulletsPerClip": 6, "bulletsToReload": 1, "spawnShell": True, "damage": 12, "force": 30,
      "projectileCount": 6, "shotSpread": 3, "fireRate": 0.9, "reloadTime": 0.5, "upgradable": True}),
]


def weapon(number, name, parts, fields):
    # Turn the parts so the view models point along the view; cylinders stand along y.
    for p in parts:
        if p["components"][0]["fields"]["mesh"] == "Cylinder" and name != "Knife":
            p["rotation"] = [90, 0, 0]
    return {"id": f"weapon_{number}", "name": name, "position": VIEW_POSITION,
            "components": [{"type": "WeaponBehavior", "fields": {"weaponNumber": number, **fields}}],
            "children": parts}


def weapons_rig(player_id, camera_id):
    """The `Weapons` root under the camera: the switcher, the impacts and the arrows."""
    return {"id": "weapons", "name": "Weapons", "tag": "gun", "components": [
        {"type": "PlayerWeapons", "fields": {
            "weaponOrder": [{"ref": f"weapon_{n}"} for n in range(len(WEAPONS))],
            "FPSPlayerComponent": {"ref": player_id, "component": "FPSPlayer"},
            "CameraControlComponent": {"ref": camera_id, "component": "CameraControl"},
            "mainCamTransform": {"ref": camera_id, "component": "Transform"},
            "WeaponEffectsComponent": {"ref": "weapons", "component": "WeaponEffects"},
            "projectilePool": {"ref": "weapons", "component": "ProjectilePool"}}},
        {"type": "WeaponEffects", "fields": {f"{kind}Impact": {"ref": f"impact_{kind}"} for kind in IMPACTS}},
        {"type": "ProjectilePool", "fields": {"projectiles": [{"ref": "arrow"}]}}],
        "children": [weapon(n, name, parts, fields) for n, (name, parts, fields) in enumerate(WEAPONS)] + [
            # A faint light at hand: at night the weapon in hand would read as a black shape.
            {"name": "Hand light", "position": [0.05, 0.15, 0.1], "components": [{"type": "LightComponent", "fields": {
                "type": "Point", "color": [0.9, 0.85, 0.75, 1], "intensity": 1.5, "range": 1.2}}]}]}


def impact(kind):
    colours = {"dirt": [0.4, 0.33, 0.25, 1], "flesh": [0.5, 0.05, 0.05, 1], "water": [0.6, 0.7, 0.8, 1]}
    return {"id": f"impact_{kind}", "name": f"{kind.capitalize()} impact", "components": [
        {"type": "ParticleSystemComponent", "fields": {
            "play_on_awake": False, "looping": False, "duration": 0.1, "emission_rate": 0, "lifetime": 0.4,
            "speed": 2, "size": 0.05, "bursts": [{"time": 0, "count": 12}],
            "start_color": colours.get(kind, [0.7, 0.7, 0.65, 1]), "gravity": [0, -6, 0]}}]}


def arrow():
    """The arrow the bow's shots copy: parked off, flies as a trigger until it lands."""
    return {"id": "arrow", "name": "Arrow", "active": False, "components": [
        {"type": "Rigidbody", "fields": {"use_gravity": False}},
        {"type": "BoxCollider", "fields": {"size": [0.04, 0.04, 0.7], "is_trigger": True}},
        {"type": "AmmoPickup", "fields": {"enabled": False, "weaponNumber": 2, "ammoToAdd": 1,
                                             "hasCustomCollider": True}},
        {"type": "ArrowObject", "fields": {"damage": 50}}],
        "children": [part("Shaft", "Box", (0, 0, 0), (0.015, 0.015, 0.7), WOOD)]}


def level_objects():
    """Scene objects of scene 2 for shots and the use ray."""
    return [
        {"id": "crate", "name": "Crate", "tag": "Wood", "position": [0, 0.5, 4], "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
            {"type": "Rigidbody", "fields": {"mass": 5}}],
         "children": [part("Look", "Box", (0, 0, 0), (1, 1, 1), [0.45, 0.32, 0.18, 1])]},
        {"id": "barrel", "name": "Barrel", "tag": "Metal", "layer": 1, "position": [-2, 0.6, 6], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.7, 1.2, 0.7]}}, {"type": "BreakableObject"}],
         "children": [part("Look", "Cylinder", (0, 0, 0), (0.7, 0.6, 0.7), [0.3, 0.34, 0.3, 1])]},
        {"id": "night_vision", "name": "Night vision", "tag": "Usable", "position": [-1, 0.9, 2.5], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.3, 0.4]}},
            {"type": "AudioSource", "fields": {"play_on_awake": False, "clip": "night_vision_on"}},
            {"type": "PickupNightVision", "fields": {"sign": {"ref": "night_vision_sign"},
                                                      "itemIndicatorImage": NIGHT_VISION_PICTURE}}],
         "children": [part("Look", "Box", (0, 0, 0), (0.3, 0.12, 0.15), [0.15, 0.35, 0.15, 1])]},
        {"id": "night_vision_sign", "name": "Night vision sign", "position": [-1, 1.4, 2.5],
         "children": [part("Look", "Sphere", (0, 0, 0), (0.08, 0.08, 0.08), [0.2, 0.9, 0.3, 1])]},
        {"id": "bench", "name": "Crafting bench", "tag": "Usable", "position": [5, 0.45, 2], "components": [
            {"type": "BoxCollider", "fields": {"size": [1.6, 0.9, 0.8]}},
            {"type": "CraftingBench", "fields": {
                "camUi": {"ref": "bench_camera"},
                "weaponSpot": {"ref": "bench_spot", "component": "Transform"},
                "weaponSpotPack": {"ref": "bench_pack", "component": "Transform"}}}],
         "children": [part("Look", "Box", (0, 0, 0), (1.6, 0.9, 0.8), WOOD),
                      {"id": "bench_camera", "name": "Bench camera", "active": False, "position": [0, 1.2, -1]},
                      {"id": "bench_spot", "name": "Weapon spot", "position": [0, 0.55, 0]},
                      {"id": "bench_pack", "name": "Weapon pack", "position": [0, -2, 0]}]},
    ]


def night_vision_picture():
    """The goggles' picture for the HUD's item indicator: two green lenses on dark."""
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            lens = min((x - cx) ** 2 + (y - 32) ** 2 for cx in (20, 44)) < 11 ** 2
            bridge = 28 <= y <= 34 and 20 <= x <= 44
            row += (60, 200, 90) if lens else (30, 60, 35) if bridge else (10, 14, 12)
        rows.append(row)
    return pictures.png(size, size, rows)
