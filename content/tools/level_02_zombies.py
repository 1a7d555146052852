"""The zombies and the ally of scene 2, the random zombie the level driver copies, and
the NPCs' clips. The zombies live in a walled yard east of the arena, out of sight
and hearing of the arena, so they wait for the player there: `Zombie1` patrols
`Route1`, `Zombie2` stands watch, `Blind zombie` waits for its `Ambush trigger`
and the `Vomiter` spits from afar. The `Ally` stands in the arena; a use makes it
follow, and the `Lead zone` starts its `Lead trigger` chain."""

FLESH = [0.5, 0.58, 0.42, 1]
CLOTH = [0.34, 0.3, 0.27, 1]
LAMP_GLOW = [1.0, 0.8, 0.5, 1]
ALLY_SKIN = [0.62, 0.5, 0.4, 1]
ALLY_CLOTH = [0.2, 0.28, 0.45, 1]
STONE = [0.3, 0.3, 0.32, 1]

YARD_X = (21, 81)  # the yard runs along x beside the arena's east wall, over the arena's z
YARD_HALF_Z = 20
YARD_WALL_HEIGHT = 3

# A body part: its name, its box or capsule, where its pivot sits on the model, and
# where the part hangs from the pivot. Arms and legs pivot at the shoulder and hip.
PARTS = [
    ("Torso", "Capsule", (0, 1.15, 0), (0, 0, 0), (0.44, 0.35, 0.3)),
    ("Head", "Box", (0, 1.62, 0), (0, 0.12, 0.02), (0.26, 0.28, 0.26)),
    ("Left arm", "Box", (-0.3, 1.42, 0), (0, -0.3, 0), (0.12, 0.62, 0.12)),
    ("Right arm", "Box", (0.3, 1.42, 0), (0, -0.3, 0), (0.12, 0.62, 0.12)),
    ("Left leg", "Box", (-0.12, 0.85, 0), (0, -0.42, 0), (0.16, 0.85, 0.16)),
    ("Right leg", "Box", (0.12, 0.85, 0), (0, -0.42, 0), (0.16, 0.85, 0.16)),
]
ARMS_OUT = -80  # zombies reach forward
CLIPS = ["idle", "walk", "run", "shoot", "hitReaction", "die"]


def part_colour(name, skin, cloth):
    return cloth if name in ("Torso", "Left leg", "Right leg") else skin


def body_part(prefix, name, mesh, pivot, hang, size, skin, cloth):
    """A part on layer 13 tagged "Flesh": its collider, a kinematic body for the ragdoll,
    its damage receiver passing hits to the brain's health (the head doubled), and its
    joint to the torso for that ragdoll."""
    collider = ({"type": "CapsuleCollider", "fields": {"center": list(hang), "radius": size[0] / 2,
                                                       "height": size[1] * 2}}
                if mesh == "Capsule" else {"type": "BoxCollider", "fields": {"center": list(hang), "size": list(size)}})
    components = [collider, {"type": "Rigidbody", "fields": {"is_kinematic": True, "mass": 8}},
                  {"type": "LocationDamage", "fields": {"AIComponent": {"ref": prefix, "component": "AI"},
                                                        "damageMultiplier": 2 if name == "Head" else 1}}]
    if name != "Torso":
        # Off until the ragdoll makes the bodies dynamic: a joint needs one dynamic side.
        components.append({"type": "ConeTwistJoint", "fields": {"enabled": False,
            "connected_body": {"ref": f"{prefix}_torso", "component": "Rigidbody"},
            "axis": [0, 1, 0], "swing_limit": 60, "twist_limit": 30}})
    look_scale = [size[0], size[1] * (1.6 if mesh == "Capsule" else 1), size[2]]
    return {"id": f"{prefix}_{name.lower().replace(' ', '_')}", "name": name, "tag": "Flesh", "layer": 13,
            "position": list(pivot), "components": components,
            "children": [{"name": "Look", "position": list(hang), "scale": look_scale, "components": [
                {"type": "MeshFilter", "fields": {"mesh": mesh}},
                {"type": "MeshRenderer", "fields": {"color": part_colour(name, skin, cloth)}}]}]}


def sound(**fields):
    return {"type": "AudioSource", "fields": {"play_on_awake": False, "spatial_blend": 1, **fields}}


def npc(prefix, name, position, yaw, brain, attack, skin=FLESH, cloth=CLOTH, tag="Enemy", extra=()):
    """An NPC as the game expects it: brain, health, attack, agent and sounds on the
    root; the model with its clips below it, turned by the brain."""
    return {"id": prefix, "name": name, "tag": tag, "layer": 13, "position": list(position),
            "rotation": [0, yaw, 0], "components": [
                sound(), sound(), sound(),
                {"type": "NavMeshAgent", "fields": {"radius": 0.4, "height": 1.8, "angular_speed": 240,
                                                    "stopping_distance": 0.3}},
                {"type": "AI", "fields": {
                    "objectWithAnims": {"ref": f"{prefix}_model", "component": "Transform"},
                    "footstepsFx": {"ref": prefix, "component": "AudioSource", "index": 1},
                    "vocalFx": {"ref": prefix, "component": "AudioSource", "index": 2},
                    "footSteps": ["step_dirt_1", "step_dirt_2"], "walkStepTime": 0.7, "runStepTime": 0.35,
                    "effectors": [{"ref": f"{prefix}_left_arm", "component": "Transform"},
                                  {"ref": f"{prefix}_right_arm", "component": "Transform"}],
                    **brain}},
                {"type": "CharacterDamage", "fields": {"removeBody": True}},
                {"type": "RemoveBody", "fields": {"center_transform": {"ref": f"{prefix}_torso", "component": "Transform"}}},
                {"type": "NPCAttack", "fields": attack},
                *extra],
            "children": [{"id": f"{prefix}_model", "name": "Model", "components": [
                {"type": "Animation", "fields": {"clips": CLIPS, "play_automatically": False}}],
                "children": [body_part(prefix, *p, skin, cloth) for p in PARTS]}]}


ZOMBIE_BRAIN = {"factionNum": 2, "runSpeed": 3.2, "walkSpeed": 1.0, "shootRange": 1.6, "shootAngle": 30,
                "delayShootTime": 0.3, "stayFx": ["zombie_growl"], "alertSnds": ["zombie_alert"],
                "tauntSnds": ["zombie_growl"], "hasIdleAnimStateSetSpeed": True}
BITE = {"burstShots": 1, "damage": 10, "isMeleeAttack": True, "firesnd": ["zombie_bite"]}


def zombie(prefix, name, position, yaw=0, **brain):
    return npc(prefix, name, position, yaw, {**ZOMBIE_BRAIN, **brain}, BITE)


def random_zombie_template():
    """The zombie random spawning places: it stands watch where it appears."""
    return zombie("zombie", "Zombie", (0, 0, 0))


def templates():
    return {"RandomZombie": random_zombie_template()}


def vomiter():
    """A ranged zombie: its strike sprays a stream that hurts what it reaches."""
    stream = {"id": "vomit", "name": "Vomit", "position": [0, 1.5, 0.3], "components": [
        {"type": "ParticleSystemComponent", "fields": {
            "play_on_awake": False, "looping": False, "duration": 0.6, "emission_rate": 60, "lifetime": 0.9,
            "speed": 12, "size": 0.18, "cone_angle": 6, "gravity": [0, -6, 0],
            "start_color": [0.45, 0.55, 0.12, 1], "end_color": [0.35, 0.45, 0.1, 0.2],
            "collide": True, "collision_layers": (1 << 0) | (1 << 11)}},
        {"type": "RangeEnemyBullet"}]}
    made = npc("vomiter", "Vomiter", (66, 0, 14), 270,
               {**ZOMBIE_BRAIN, "shootRange": 9, "shootAngle": 8, "runSpeed": 2.0},
               {"burstShots": 1, "damage": 6, "isVomiting": True, "firesnd": ["zombie_vomit"],
                "vomitingParticle": {"ref": "vomit", "component": "ParticleSystemComponent"}},
               skin=[0.42, 0.46, 0.22, 1])
    made["children"][0]["children"].append(stream)
    return made


def route():
    return {"id": "route1", "name": "Route1", "position": [74, 0, 0], "components": [{"type": "WaypointGroup"}],
            "children": [{"id": f"waypoint{i}", "name": f"Waypoint{i}", "position": [0, 0, z]}
                         for i, z in ((1, -12), (2, 0), (3, 12))]}


def ambush():
    return {"id": "ambush_trigger", "name": "Ambush trigger", "position": [58, 0, -15], "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1.5, 0], "size": [4, 3, 4], "is_trigger": True}},
        sound(spatial_blend=0),
        {"type": "TriggerToAttack", "fields": {"ai": {"ref": "blind_zombie", "component": "AI"},
                                               "jmpScareAlert": "ambush_scare"}}]}


def block(id_, name, position, size, colour=STONE, tag="Stone"):
    return {"id": id_, "name": name, "tag": tag, "position": list(position), "components": [
        {"type": "BoxCollider", "fields": {"size": list(size)}}],
        "children": [{"name": "Look", "scale": list(size), "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Box"}},
            {"type": "MeshRenderer", "fields": {"color": colour}}]}]}


def yard():
    west, east = YARD_X
    mid, length, h = (west + east) / 2, east - west, YARD_WALL_HEIGHT / 2
    return [
        block("yard_floor", "Yard floor", (mid, -0.1, 0), (length, 0.2, 2 * YARD_HALF_Z), [0.3, 0.28, 0.25, 1],
              tag="Dirt"),
        block("yard_north", "Yard north wall", (mid, h, YARD_HALF_Z), (length, YARD_WALL_HEIGHT, 0.4)),
        block("yard_south", "Yard south wall", (mid, h, -YARD_HALF_Z), (length, YARD_WALL_HEIGHT, 0.4)),
        block("yard_west", "Yard west wall", (west, h, 0), (0.4, YARD_WALL_HEIGHT, 2 * YARD_HALF_Z)),
        block("yard_east", "Yard east wall", (east, h, 0), (0.4, YARD_WALL_HEIGHT, 2 * YARD_HALF_Z)),
        # Cover to break a zombie's sight: the player hides behind it until he is forgotten.
        block("yard_wall", "Yard wall", (34, 1.25, -8), (6, 2.5, 0.4), [0.36, 0.35, 0.33, 1]),
    ]


def yard_lamp(index, position):
    """A lamp on a pole, so the zombies read against the night."""
    x, z = position
    return {"id": f"yard_lamp{index}", "name": f"Yard lamp {index}", "position": [x, 0, z], "children": [
        {"name": "Pole", "position": [0, 1.5, 0], "scale": [0.12, 1.5, 0.12], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
            {"type": "MeshRenderer", "fields": {"color": [0.3, 0.3, 0.32, 1]}}]},
        {"name": "Bulb", "position": [0, 3.1, 0], "scale": [0.35, 0.35, 0.35], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
            {"type": "MeshRenderer", "fields": {"color": LAMP_GLOW, "shader": 0}},
            {"type": "LightComponent", "fields": {"type": "Point", "color": LAMP_GLOW, "intensity": 3,
                                                  "range": 16}}]}]}


def ally():
    return npc("ally", "Ally", (-15, 0, 8), 90,
               {"factionNum": 1, "followOnUse": True, "runSpeed": 4.5, "walkSpeed": 1.4,
                "stayFx": ["ally_stay"], "stayFx2": "ally_stay", "followFx1": "ally_follow",
                "followFx2": "ally_follow", "moveToFx1": "ally_move", "moveToFx2": "ally_move",
                "jokeFx": "ally_joke", "hasIdleAnimStateSetSpeed": True},
               {"burstShots": 1, "damage": 10, "isMeleeAttack": True, "firesnd": ["zombie_bite"]},
               skin=ALLY_SKIN, cloth=ALLY_CLOTH, tag="Untagged")


LEAD_POINTS = [(-15, 0, -4), (-6, 0, -14), (6, 0, -16)]


def lead_chain():
    """Three links: the zone switches the chain on, the first link sends the ally to its
    point and arms the next, and so on; each link sits where the previous point is."""
    links = []
    starts = [(-9, 0, 8)] + LEAD_POINTS[:-1]
    for i, (start, point) in enumerate(zip(starts, LEAD_POINTS), 1):
        link = {"id": f"lead_link{i}", "name": f"Link {i}", "position": list(start), "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 1.5, 0], "size": [3, 3, 3], "is_trigger": True}},
            {"type": "MoveTrigger", "fields": {
                "npcToMove": {"ref": "ally", "component": "AI"},
                "movePosition": {"ref": f"lead_point{i}", "component": "Transform"},
                "runToGoal": True, "isStartingTrigger": i == 1, "followSnds": ["ally_move"],
                **({"nextMoveTrigger": {"ref": f"lead_link{i + 1}", "component": "MoveTrigger"}}
                   if i < len(LEAD_POINTS) else {})}}]}
        links.append(link)
        links.append({"id": f"lead_point{i}", "name": f"Point {i}", "position": list(point)})
    zone = {"id": "lead_zone", "name": "Lead zone", "position": list(starts[0]), "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1.5, 0], "size": [3, 3, 3], "is_trigger": True}},
        {"type": "TriggerActiveObject", "fields": {"objectsToActivate": [{"ref": "lead_trigger"}]}}]}
    return [zone, {"id": "lead_trigger", "name": "Lead trigger", "active": False, "children": links}]


# Random spawning places its zombies in the yard's far end, facing its east wall.
SPAWN_POINTS = [("spawn1", "Spawn1", (78, 0, -17)), ("spawn2", "Spawn2", (78, 0, 6)), ("spawn3", "Spawn3", (78, 0, 17))]
SCENE_ZOMBIES = ["zombie1", "zombie2", "blind_zombie", "vomiter"]


def level_objects():
    return [
        *yard(),
        *(yard_lamp(i, p) for i, p in enumerate([(35, 3), (56, -6), (72, 8)], 1)),
        route(),
        zombie("zombie1", "Zombie1", (74, 0, -12), waypointGroup={"ref": "route1", "component": "WaypointGroup"}),
        zombie("zombie2", "Zombie2", (40, 0, 0), 270),
        zombie("blind_zombie", "Blind zombie", (64, 0, -15), 270, isStop=True),
        ambush(),
        vomiter(),
        ally(),
        *lead_chain(),
    ]


def curve(path, keys, tangent="smooth"):
    return {"path": path, "transform": "rotation",
            "keys": [{"time": t, "value": list(v), "tangent": tangent} for t, v in keys]}


def limbs_swing(length, leg, arm_sway, lean=0):
    """A gait: legs swing against each other, arms sway a little out in front."""
    half = length / 2
    return [
        curve("Left leg", [(0, (leg, 0, 0)), (half, (-leg, 0, 0)), (length, (leg, 0, 0))]),
        curve("Right leg", [(0, (-leg, 0, 0)), (half, (leg, 0, 0)), (length, (-leg, 0, 0))]),
        curve("Left arm", [(0, (ARMS_OUT - arm_sway, 0, 0)), (half, (ARMS_OUT + arm_sway, 0, 0)),
                           (length, (ARMS_OUT - arm_sway, 0, 0))]),
        curve("Right arm", [(0, (ARMS_OUT + arm_sway, 0, 0)), (half, (ARMS_OUT - arm_sway, 0, 0)),
                            (length, (ARMS_OUT + arm_sway, 0, 0))]),
        curve("Torso", [(0, (lean, -4, 0)), (half, (lean, 4, 0)), (length, (lean, -4, 0))]),
    ]


def clip(length, wrap, curves):
    return {"type": "AnimationClip", "length": length, "wrap": wrap, "curves": curves}


def assets():
    """The NPCs' clips, named as the brain plays them."""
    return {
        "idle": clip(2.0, "loop", [
            curve("Torso", [(0, (4, 0, -3)), (1, (6, 0, 3)), (2, (4, 0, -3))]),
            curve("Head", [(0, (10, -8, 0)), (1, (14, 8, 0)), (2, (10, -8, 0))]),
            curve("Left arm", [(0, (ARMS_OUT + 30, 0, 0)), (1, (ARMS_OUT + 36, 0, 0)), (2, (ARMS_OUT + 30, 0, 0))]),
            curve("Right arm", [(0, (ARMS_OUT + 36, 0, 0)), (1, (ARMS_OUT + 30, 0, 0)), (2, (ARMS_OUT + 36, 0, 0))]),
            curve("Left leg", [(0, (0, 0, 0))]), curve("Right leg", [(0, (0, 0, 0))])]),
        "walk": clip(1.4, "loop", limbs_swing(1.4, 22, 6, lean=8)),
        "run": clip(0.7, "loop", limbs_swing(0.7, 40, 12, lean=16)),
        "shoot": clip(0.6, "once", [
            curve("Torso", [(0, (8, 0, 0)), (0.25, (28, 0, 0)), (0.6, (8, 0, 0))]),
            curve("Head", [(0, (10, 0, 0)), (0.25, (30, 0, 0)), (0.6, (10, 0, 0))]),
            curve("Left arm", [(0, (ARMS_OUT, 0, 0)), (0.25, (ARMS_OUT - 20, 0, -15)), (0.6, (ARMS_OUT, 0, 0))]),
            curve("Right arm", [(0, (ARMS_OUT, 0, 0)), (0.25, (ARMS_OUT - 20, 0, 15)), (0.6, (ARMS_OUT, 0, 0))])]),
        "hitReaction": clip(0.5, "once", [
            curve("Torso", [(0, (0, 0, 0)), (0.15, (-22, 0, 6)), (0.5, (0, 0, 0))]),
            curve("Head", [(0, (0, 0, 0)), (0.15, (-30, 0, 0)), (0.5, (0, 0, 0))])]),
        "die": clip(1.2, "once", [
            {"path": "", "transform": "rotation", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1.0, "value": [-88, 0, 0]}]},
            {"path": "", "transform": "position", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1.0, "value": [0, 0.2, 0]}]}]),
    }
