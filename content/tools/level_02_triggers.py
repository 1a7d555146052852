"""Level 2's generic triggers: the automatic door, the sign, the alarm, the lights that
come on in turn, the kill zone and the end of the level. trigger_objects() gives their
scene objects; trigger_assets() the clips and controllers they play, by asset name.
The object names are a contract with scripted sessions (see the level's design notes).
"""

WOOD = [0.3, 0.2, 0.12, 1]
METAL = [0.22, 0.23, 0.25, 1]
LAMP_GLOW = [1, 0.78, 0.45, 1]
ALARM_RED = [0.62, 0.09, 0.07, 1]
SIGN_PALE = [0.75, 0.7, 0.6, 1]
LAMP_DELAY = 0.6  # seconds between the lamps


def box_trigger(size, center=(0, 1.5, 0)):
    return {"type": "BoxCollider", "fields": {"is_trigger": True, "size": list(size), "center": list(center)}}


def block(name, position, scale, colour, mesh="Box", solid=False, glow=False, **extra):
    look = {"color": colour, "shader": 0} if glow else {"color": colour}  # 0: unlit, so it reads as a light
    components = [{"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": look}]
    if solid:
        components.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": list(position), "scale": list(scale), "components": components, **extra}


def event_receiver(controller):
    """A disabled animator whose one state calls the receiver when a trigger enables it."""
    return [{"type": "Animator", "fields": {"enabled": False, "controller": controller}},
            {"type": "KestroAnimationEvents"}]


def door():
    return {"id": "door", "name": "Door", "position": [0, 0, 8], "components": [
        box_trigger((3, 3, 6)),
        {"type": "Animation", "fields": {"clip": "door_open", "play_automatically": False}},
        {"type": "Door"},
    ], "children": [
        block("PostLeft", (-1.25, 1.3, 0), (0.25, 2.6, 0.25), WOOD, solid=True),
        block("PostRight", (1.25, 1.3, 0), (0.25, 2.6, 0.25), WOOD, solid=True),
        block("Lintel", (0, 2.7, 0), (2.75, 0.25, 0.25), WOOD, solid=True),
        # Turned by the clip about its left edge; kinematic, so it moves its collider and stays off the navmesh.
        {"name": "Hinge", "position": [-1.05, 0, 0], "children": [
            {"name": "Panel", "position": [1.05, 1.25, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [2.1, 2.5, 0.1]}},
                {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}}],
             "children": [block("Boards", (0, 0, 0), (2.1, 2.5, 0.1), WOOD)]}]},
    ]}


def sign():
    return {"id": "sign", "name": "Sign", "position": [-3, 0, 6], "components": [
        box_trigger((3, 3, 3)), {"type": "SignInteractableObject"},
    ], "children": [
        # The first child is what shows while the player is near: a pale board with a warning stripe.
        {"name": "Board", "active": False, "position": [0, 1.7, 0], "children": [
            block("Plank", (0, 0, 0), (1.6, 0.6, 0.05), SIGN_PALE),
            block("Stripe", (0, 0, -0.03), (1.3, 0.12, 0.02), ALARM_RED)]},
        block("Post", (0, 0.7, 0), (0.12, 1.4, 0.12), WOOD),
    ]}


def alarm():
    return {"id": "alarm", "name": "Alarm", "position": [4, 0, 4], "components": [
        box_trigger((3, 3, 3)), {"type": "TriggerSfx", "fields": {"_audioClip": "alarm"}},
    ], "children": [
        block("Pole", (0, 1, 0), (0.1, 2, 0.1), METAL, mesh="Cylinder"),
        block("Siren", (0, 2.1, 0), (0.3, 0.2, 0.3), ALARM_RED, mesh="Cylinder", glow=True),
    ]}


def lamp(index, z):
    return {"id": f"lamp{index}", "name": f"Lamp{index}", "active": False, "position": [1.5, 2.6, z],
            "components": [{"type": "LightComponent", "fields": {
                "type": "Point", "color": LAMP_GLOW, "intensity": 4, "range": 10}}],
            "children": [block("Bulb", (0, 0, 0), (0.4, 0.4, 0.4), LAMP_GLOW, mesh="Sphere", glow=True)]}


def lights():
    zs = (-2.5, 0, 2.5)  # a row along the right side, the first nearest the start
    return {"id": "lights", "name": "Lights", "position": [7, 0, 11], "components": [
        box_trigger((3, 3, 7)),
        {"type": "TriggerActiveObject", "fields": {
            "objectsToActivate": [{"ref": f"lamp{i}"} for i in range(1, 4)], "activationDelay": LAMP_DELAY}},
    ], "children": [
        *[lamp(i, z) for i, z in enumerate(zs, start=1)],
        *[block(f"Post{i}", (1.5, 1.25, z), (0.12, 2.5, 0.12), METAL, mesh="Cylinder")
          for i, z in enumerate(zs, start=1)],
    ]}


def kill_zone():
    return {"id": "kill_zone", "name": "Kill zone", "position": [-10, 0, -10], "components": [
        box_trigger((3, 2, 3), center=(0, 1, 0)),
        {"type": "SimpleActiveAnimator", "fields": {"_animator": {"ref": "kill_zone", "component": "Animator"}}},
        {"type": "AudioSource", "fields": {"clip": "kill_zone_hit", "play_on_awake": False}},
        *event_receiver("kill_zone_events"),
    ], "children": [block("Spikes", (0, 0.15, 0), (3, 0.1, 3), [0.25, 0.05, 0.04, 1])]}


def end_trigger():
    return {"id": "end_trigger", "name": "End trigger", "position": [0, 0, 18], "components": [
        box_trigger((4, 3, 2)),
        {"type": "TriggerActiveAnimator", "fields": {"_animator": {"ref": "end_trigger", "component": "Animator"}}},
        *event_receiver("end_trigger_events"),
    ], "children": [
        block("ExitLeft", (-2, 1.3, 0), (0.2, 2.6, 0.2), METAL),
        block("ExitRight", (2, 1.3, 0), (0.2, 2.6, 0.2), METAL),
        block("ExitTop", (0, 2.6, 0), (4.2, 0.2, 0.2), METAL),
    ]}


def trigger_objects():
    return [door(), sign(), alarm(), lights(), kill_zone(), end_trigger()]


def one_event_state(name, method, at):
    return {"type": "AnimatorController", "states": [
        {"name": name, "length": at, "events": [{"time": at, "method": method}]}]}


def trigger_assets():
    return {
        # The door swings open away from the player in 1.2 s; leaving plays it backwards.
        "door_open": {"type": "AnimationClip", "length": 1.2, "wrap": "once", "curves": [
            {"path": "Hinge", "transform": "rotation",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, -100, 0]}]}]},
        # A beat after the player walks in, the level ends.
        "end_trigger_events": one_event_state("Leaving", "GoToNextScene", 0.25),
        "kill_zone_events": one_event_state("Caught", "Death", 0.1),
    }
