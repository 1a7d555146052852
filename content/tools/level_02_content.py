"""Scene 2, the graybox arena, and the templates its level driver copies."""

RANDOM_ZOMBIE = "RandomZombie"


def random_zombie_template():
    """A stand-in for the zombies random spawning places: a body that blocks and can be seen."""
    return {"id": "zombie", "name": "Zombie", "tag": "Untagged", "layer": 13, "components": [
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}}],
        "children": [{"name": "Body", "position": [0, 0.9, 0], "scale": [0.7, 0.9, 0.7], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
            {"type": "MeshRenderer", "fields": {"color": [0.3, 0.36, 0.26, 1]}}]}]}


def templates():
    """File name -> template, written to content/templates/."""
    return {RANDOM_ZOMBIE: random_zombie_template()}
