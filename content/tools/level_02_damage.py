"""What the damage code meets in scene 2: a shooting dummy that dies into a ragdoll
and is taken away by its corpse timer, and the pooled death particles."""

CLOTH = [0.7, 0.64, 0.52, 1]
SKIN = [0.78, 0.68, 0.58, 1]
DEATH_PARTICLES = {"zombie_death_particle": [0.35, 0.32, 0.3, 1], "ChoochakBlood": [0.45, 0.03, 0.03, 1]}


def look(mesh, scale, colour):
    return {"name": "Look", "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": {"color": colour}}]}


def dummy():
    """A brainless stand-in on the NPC layer: its torso and head hang on a joint and fall loose when it dies."""
    return {"id": "dummy", "name": "Dummy", "tag": "Enemy", "layer": 13, "position": [5, 0.7, -3],
            "rotation": [0, 90, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 1.4, 0.3]}},
        {"type": "Rigidbody", "fields": {"mass": 3, "is_kinematic": True}},
        {"type": "CharacterDamage", "fields": {"hitPoints": 30, "attackForce": 6, "removeBody": True, "bodyStayTime": 15}},
        {"type": "RemoveBody", "fields": {"center_transform": {"ref": "dummy", "component": "Transform"}}}],
        "children": [
            look("Box", (0.5, 1.4, 0.3), CLOTH),
            {"id": "dummy_head", "name": "Head", "layer": 13, "position": [0, 0.95, 0], "components": [
                {"type": "SphereCollider", "fields": {"radius": 0.2}},
                {"type": "Rigidbody", "fields": {"mass": 1, "is_kinematic": True}},
                # Made when the body goes limp: kinematic bodies take no joint.
                {"type": "ConeTwistJoint", "fields": {
                    "enabled": False, "connected_body": {"ref": "dummy", "component": "Rigidbody"},
                    "anchor": [0, -0.25, 0], "axis": [0, 1, 0], "swing_limit": 45, "twist_limit": 20}}],
             "children": [look("Sphere", (0.4, 0.4, 0.4), SKIN)]}]}


def level_objects():
    # A lamp over the Dummy: at night its fall would be a shadow in the dark.
    lamp = {"id": "dummy_lamp", "name": "Dummy lamp", "position": [4, 2.4, -4.5], "components": [{"type": "LightComponent", "fields": {
        "type": "Point", "color": [1, 0.85, 0.65, 1], "intensity": 2, "range": 6}}]}
    return [dummy(), lamp]


def death_particle(name):
    """The hub's pooled death particle of that name (None for other pooled objects): a puff that goes back to the pool."""
    if name not in DEATH_PARTICLES:
        return None
    return {"name": name, "active": False, "components": [
        {"type": "ParticleSystemComponent", "fields": {
            "play_on_awake": False, "looping": False, "duration": 0.3, "emission_rate": 0, "lifetime": 1.2,
            "speed": 1.2, "size": 0.25, "bursts": [{"time": 0, "count": 30}],
            "start_color": DEATH_PARTICLES[name], "gravity": [0, 0.5, 0]}},
        {"type": "ZombieDeathParticle"}]}
