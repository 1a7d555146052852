"""The weapons of the player rig with their view models and clips, shells, marks,
tracers and arrows, and what shots and the use ray meet in scene 2: a loose
crate, a breakable barrel, an explosive barrel, night-vision goggles and the
weapon bench."""
import pictures

NIGHT_VISION_PICTURE = "night_vision"
VIEW_POSITION = [0.16, -0.15, 0.42]  # weapons in hand sit low and right of the view
METAL = [0.5, 0.52, 0.56, 1]
STEEL = [0.55, 0.57, 0.6, 1]
WOOD = [0.42, 0.28, 0.16, 1]
ARROW = 17            # the bow's arrow in the projectile pool
EXPLOSIVE_ARROW = 16  # the spell's arrow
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
    ("Bow", [part("Grip", "Box", (0, 0, 0.1), (0.032, 0.1, 0.036), [0.3, 0.2, 0.12, 1]),
             # The limbs bend back toward the archer; the string runs between their tips.
             {**part("Upper limb", "Box", (0, 0.195, 0.061), (0.024, 0.3, 0.02), WOOD), "rotation": [-15, 0, 0]},
             {**part("Lower limb", "Box", (0, -0.195, 0.061), (0.024, 0.3, 0.02), WOOD), "rotation": [15, 0, 0]},
             part("String", "Box", (0, 0, 0.022), (0.004, 0.68, 0.004), [0.8, 0.78, 0.7, 1]),
             # Drawn back while fire is held.
             {"id": "bow_draw", "name": "Draw", "children": [
                 part("Nocked arrow", "Box", (-0.022, 0, 0.26), (0.01, 0.01, 0.5), WOOD)]}],
     {"haveWeapon": True, "ammo": 6, "bulletsPerClip": 0, "bulletsToReload": 0, "doReload": False,
      "fireOnRelease": True, "maxHoldTime": 1.0, "projectilePoolIndex": ARROW, "projectileForce": 30,
      "fireDamageAddArrow": 40, "fireRate": 0.8}),
    ("Colt", [part("Slide", "Box", (0, 0.02, 0.07), (0.03, 0.035, 0.16), METAL),
              part("Grip", "Box", (0, -0.03, 0.0), (0.028, 0.07, 0.035), [0.36, 0.25, 0.16, 1]),
              part("Magazine", "Box", (0, -0.03, 0.0), (0.02, 0.066, 0.026), [0.2, 0.2, 0.22, 1]),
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


BRASS = [0.78, 0.6, 0.25, 1]
UNLIT, UNLIT_TRANSPARENT = 0, 2  # MeshRenderer shaders, by number
CLIP_SECONDS = {"ready": 0.35, "fire": 0.16}  # a reload lasts the weapon's reload time
RECOVER_SECONDS = 0.15  # after a blow lands, back to rest


def turned(parts):
    """Cylinders stand along y; in a view model they point along the view."""
    for p in parts:
        if p.get("components") and p["components"][0]["fields"]["mesh"] == "Cylinder":
            p.setdefault("rotation", [90, 0, 0])
    return parts


def muzzle_flash(z):
    """Hidden at the muzzle until a shot: a bright star, its hot core and a short flash of light."""
    glow = {"type": "MeshRenderer", "fields": {"color": [1, 0.72, 0.25, 0.85], "shader": UNLIT_TRANSPARENT}}
    return {"name": "Muzzle flash", "active": False, "position": [0, 0.02, z], "children": [
        {"name": "Star", "scale": [0.13, 0.025, 0.005], "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}}, glow]},
        {"name": "Star 2", "scale": [0.025, 0.13, 0.005], "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}}, glow]},
        {"name": "Core", "scale": [0.035, 0.035, 0.05], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
            {"type": "MeshRenderer", "fields": {"color": [1, 0.95, 0.75, 1], "shader": UNLIT}}]},
        {"name": "Light", "position": [0, 0, 0.05], "components": [{"type": "LightComponent", "fields": {
            "type": "Point", "color": [1, 0.75, 0.4, 1], "intensity": 1.5, "range": 2.5}}]}]}


def clip_name(weapon_name, kind):
    return f"view_{weapon_name.lower()}_{kind}"


def key(time, value):
    return {"time": time, "value": value}


def curve(path, what, keys):
    return {"path": path, "transform": what, "keys": keys}


def view_model_curves(name, kind, seconds):
    """What each clip moves: the whole model, and the Colt's slide and magazine."""
    if kind == "ready":  # up from below the view
        return [curve("Model", "position", [key(0, [0, -0.14, -0.04]), key(seconds, [0, 0, 0])]),
                curve("Model", "rotation", [key(0, [35, 0, 0]), key(seconds, [0, 0, 0])])]
    if kind == "fire" and name in ("Knife", "Blade"):  # drawn back, thrust home as the blow lands, and back
        land = seconds - RECOVER_SECONDS
        return [curve("Model", "position", [key(0, [0, 0, 0]), key(land * 0.6, [0.02, 0.03, -0.06]),
                                            key(land, [-0.04, 0.02, 0.16]), key(seconds, [0, 0, 0])]),
                curve("Model", "rotation", [key(0, [0, 0, 0]), key(land * 0.6, [-15, 10, 0]),
                                            key(land, [10, -12, 0]), key(seconds, [0, 0, 0])])]
    if kind == "fire":  # the muzzle jumps and settles
        curves = [curve("Model", "rotation", [key(0, [0, 0, 0]), key(0.04, [-9, 0, 0]), key(seconds, [0, 0, 0])])]
        if name == "Colt":  # the slide comes back and returns
            curves.append(curve("Model/Slide", "position", [key(0, [0, 0.02, 0.07]), key(0.04, [0, 0.02, 0.04]),
                                                            key(seconds, [0, 0.02, 0.07])]))
        return curves
    # reload: tilt the weapon in, the magazine drops out and a fresh one goes in, then back up
    t = seconds
    curves = [curve("Model", "rotation", [key(0, [0, 0, 0]), key(0.2 * t, [18, 0, -35]), key(0.8 * t, [18, 0, -35]),
                                          key(t, [0, 0, 0])]),
              curve("Model", "position", [key(0, [0, 0, 0]), key(0.2 * t, [0, -0.04, 0]), key(0.8 * t, [0, -0.04, 0]),
                                          key(t, [0, 0, 0])])]
    if name == "Colt":
        curves.append(curve("Model/Magazine", "position", [key(0, [0, -0.03, 0]), key(0.3 * t, [0, -0.03, 0]),
                                                           key(0.45 * t, [0, -0.2, 0]), key(0.6 * t, [0, -0.2, 0]),
                                                           key(0.75 * t, [0, -0.03, 0])]))
    return curves


def clips_of(name, fields):
    """The clips a weapon has: every weapon is drawn and used; magazine weapons reload."""
    seconds = {"ready": CLIP_SECONDS["ready"], "fire": CLIP_SECONDS["fire"]}
    if fields.get("meleeSwingDelay"):  # a blow's clip lasts its swing
        seconds["fire"] = fields["meleeSwingDelay"] + RECOVER_SECONDS
    if fields.get("doReload", True) and fields.get("bulletsPerClip", 8) > 0 and not fields.get("meleeActive"):
        seconds["reload"] = fields.get("reloadTime", 1.0)
    return seconds


def view_model_clips():
    """File name -> animation clip, written to content/anim/."""
    return {clip_name(name, kind): {"type": "AnimationClip", "length": seconds, "wrap": "once",
                                    "curves": view_model_curves(name, kind, seconds)}
            for name, _, fields in WEAPONS if name != "Unarmed"
            for kind, seconds in clips_of(name, fields).items()}


SOUNDS = {"Knife": {"meleeSnd": "blade_swing"}, "Blade": {"meleeSnd": "blade_swing"}, "Unarmed": {"meleeSnd": "blade_swing"},
          "Bow": {"fireSnd": "bow_release"}, "Colt": {"fireSnd": "colt_fire"}, "AK47": {"fireSnd": "rifle_fire"},
          "Shotgun": {"fireSnd": "shotgun_fire"}}
IMPACT_SOUNDS = {"defaultImpactSounds": ["impact_default"], "woodImpactSounds": ["impact_wood"],
                 "metalImpactSounds": ["impact_metal"], "stoneImpactSounds": ["impact_stone"],
                 "fleshImpactSounds": ["impact_flesh"], "waterImpactSounds": ["impact_water"],
                 "glassImpactSounds": ["impact_metal"], "defaultImpactSoundsMelee": ["impact_default"],
                 "woodImpactSoundsMelee": ["impact_wood"], "metalImpactSoundsMelee": ["impact_metal"],
                 "stoneImpactSoundsMelee": ["impact_stone"], "fleshImpactSoundsMelee": ["impact_flesh"]}


def sound_fields(number, name):
    """The weapon's sounds: its own source for shots, and one on a child for the rest."""
    source = lambda object_id: {"ref": object_id, "component": "AudioSource"}
    return {**SOUNDS[name], "noammoSnd": "dry_fire", "reloadSnd": "weapon_reload",
            "firefx": source(f"weapon_{number}"), "otherfx": source(f"weapon_{number}_other")}


def view_model(name, fields, firearm):
    clips = clips_of(name, fields) if name != "Unarmed" else {}
    model = {"type": "WeaponViewModel", "fields": {
        **{f"{kind}Anim": clip_name(name, kind) for kind in clips},
        **({"muzzleFlash": {"ref": f"{name.lower()}_flash"}} if firearm else {}),
        **({"shell": {"ref": "shell"}, "shellEjectPosition": {"ref": f"{name.lower()}_port", "component": "Transform"}}
           if fields.get("spawnShell") else {}),
        **({"drawnPart": {"ref": "bow_draw", "component": "Transform"}} if fields.get("fireOnRelease") else {})}}
    animation = {"type": "Animation", "fields": {
        "clips": [clip_name(name, kind) for kind in clips], "play_automatically": False}}
    return [animation, model] if clips else [model]


def weapon(number, name, parts, fields):
    firearm = fields.get("spawnShell", False)
    children = turned(parts)
    if firearm:
        flash = muzzle_flash(max(p["position"][2] + p["scale"][2] / 2 for p in parts) + 0.02)
        flash["id"] = f"{name.lower()}_flash"
        children = children + [flash, {"id": f"{name.lower()}_port", "name": "Shell port", "position": [0.03, 0.04, 0.04],
                                       "rotation": [0, 0, 0]}]
    quiet_source = {"type": "AudioSource", "fields": {"play_on_awake": False, "spatial_blend": 0}}
    return {"id": f"weapon_{number}", "name": name, "position": VIEW_POSITION,
            "components": [quiet_source,
                           {"type": "WeaponBehavior", "fields": {"weaponNumber": number, **fields,
                                                                 **sound_fields(number, name)}},
                           *view_model(name, fields, firearm)],
            "children": [{"name": "Model", "children": children},
                         {"id": f"weapon_{number}_other", "name": "Other sounds", "components": [quiet_source]}]}


def weapons_rig(player_id, camera_id):
    """The `Weapons` root under the camera: the switcher, the aim, the impacts and the arrows."""
    pool = [None] * (ARROW + 1)
    pool[ARROW] = {"ref": "arrow"}
    pool[EXPLOSIVE_ARROW] = {"ref": "explosive_arrow"}
    return {"id": "weapons", "name": "Weapons", "tag": "gun", "components": [
        {"type": "PlayerWeapons", "fields": {
            "weaponOrder": [{"ref": f"weapon_{n}"} for n in range(len(WEAPONS))],
            "FPSPlayerComponent": {"ref": player_id, "component": "FPSPlayer"},
            "CameraControlComponent": {"ref": camera_id, "component": "CameraControl"},
            "mainCamTransform": {"ref": camera_id, "component": "Transform"},
            "WeaponEffectsComponent": {"ref": "weapons", "component": "WeaponEffects"},
            "projectilePool": {"ref": "weapons", "component": "ProjectilePool"}}},
        {"type": "Ironsights", "fields": {"FPSPlayerComponent": {"ref": player_id, "component": "FPSPlayer"}}},
        {"type": "WeaponEffects", "fields": {
            **{f"{kind}Impact": {"ref": f"impact_{kind}"} for kind in IMPACTS},
            "npcTracerParticles": {"ref": "tracer"}, "bubbleParticles": {"ref": "bubbles"},
            "bulletMark": {"ref": "bullet_mark"}, **IMPACT_SOUNDS}},
        {"type": "ProjectilePool", "fields": {"projectiles": pool}}],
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


def explosive_arrow():
    """The spell's arrow: a red charge at its head, blowing up where it lands."""
    return {"id": "explosive_arrow", "name": "Explosive arrow", "active": False, "components": [
        {"type": "Rigidbody", "fields": {"use_gravity": False}},
        {"type": "BoxCollider", "fields": {"size": [0.06, 0.06, 0.7], "is_trigger": True}},
        {"type": "ExplosiveObject", "fields": {"radius": 4, "damage": 200, "force": 10,
                                                "explosionEffect": {"ref": "explosion"},
                                                "explosionSound": "explosion"}},
        {"type": "ArrowObject", "fields": {"damage": 50}}],
        "children": [part("Shaft", "Box", (0, 0, 0), (0.015, 0.015, 0.7), WOOD),
                     part("Charge", "Cylinder", (0, 0, 0.3), (0.05, 0.06, 0.05), [0.7, 0.1, 0.08, 1])]}


def shell():
    """A spent case the firearms throw out to the right; it falls and is gone after a while."""
    return {"id": "shell", "name": "Shell", "layer": 8, "active": False, "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.01}},
        {"type": "BoxCollider", "fields": {"size": [0.012, 0.012, 0.024]}}],
        "children": [part("Case", "Cylinder", (0, 0, 0), (0.011, 0.012, 0.011), BRASS)]}


def bullet_mark():
    """A shot's mark: a dark hole in a ring of chipped, lighter surface, so it reads in the dark."""
    def disc(name, z, diameter, colour):  # a flat cylinder turned to face along its forward
        return {"name": name, "position": [0, 0, z], "rotation": [90, 0, 0], "scale": [diameter, 0.002, diameter],
                "components": [{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                               {"type": "MeshRenderer", "fields": {"color": colour, "shader": UNLIT}}]}
    return {"id": "bullet_mark", "name": "Bullet mark", "active": False, "children": [
        disc("Rim", 0, 0.065, [0.5, 0.47, 0.42, 1]), disc("Hole", 0.002, 0.035, [0.03, 0.025, 0.02, 1])]}


def particles(id_, name, colour, count, speed, lifetime, size, additive=False, cone=2):
    return {"id": id_, "name": name, "components": [{"type": "ParticleSystemComponent", "fields": {
        "play_on_awake": False, "looping": False, "duration": 0.1, "emission_rate": 0, "lifetime": lifetime,
        "speed": speed, "size": size, "bursts": [{"time": 0, "count": count}], "cone_angle": cone,
        "start_color": colour, "additive": additive}}]}


def blast(id_, name, count):
    """Fire thrown out every way, fading to smoke."""
    made = particles(id_, name, [1, 0.6, 0.2, 1], count, 6, 0.7, 0.3, additive=True, cone=180)
    made["components"][0]["fields"]["end_color"] = [0.2, 0.18, 0.16, 0]
    return made


def effects():
    """The tracers, the bubbles of shots under water and the blast, parked until played."""
    return [particles("tracer", "Tracer", [1, 0.85, 0.5, 1], 6, 60, 0.08, 0.04, additive=True),
            particles("bubbles", "Bubbles", [0.8, 0.9, 1, 0.6], 10, 1.5, 0.8, 0.03), blast("explosion", "Explosion", 60)]


def rig_extras():
    """What the rig's weapons copy or play: the explosive arrow, shells, marks, tracers, bubbles, the blast."""
    return [explosive_arrow(), shell(), bullet_mark(), *effects()]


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
        {"id": "explosive_barrel", "name": "Explosive barrel", "tag": "Metal", "position": [-6, 0.6, 9], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.7, 1.2, 0.7]}},
            {"type": "ExplosiveObject", "fields": {"explosionEffect": {"ref": "barrel_blast"},
                                                    "explosionSound": "explosion"}}],
         "children": [part("Look", "Cylinder", (0, 0, 0), (0.7, 0.6, 0.7), [0.62, 0.12, 0.08, 1])]},
        blast("barrel_blast", "Barrel blast", 80),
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
