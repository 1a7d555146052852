"""The player's part of the spells: the near-zombie scanner the auto-fire spell switches
on for a moment, and the length of the slow-motion spell."""

SCANNER_RADIUS = 8
SLOW_MOTION_SECONDS = 5


def player_fields():
    # The scanner is off until a cast, when it would never have started: the player holds it from the first.
    return {"slowMotionTime": SLOW_MOTION_SECONDS, "zombieScanner": {"ref": "zombie_scanner"}}


def zombie_scanner():
    # On layer 2, so shots and the use ray pass through it.
    # Off until a cast switches it on, so that it meets the zombies already near afresh.
    return {"id": "zombie_scanner", "name": "ZombieScanner", "layer": 2, "active": False, "components": [
        {"type": "SphereCollider", "fields": {"radius": SCANNER_RADIUS, "is_trigger": True}},
        {"type": "ZombieScaner", "fields": {"fpsPlayer": {"ref": "player", "component": "FPSPlayer"}}}]}
