"""The generic level triggers of scene 2 (door, sign, alarm, lights, kill zone, end trigger)."""


def trigger_objects():
    """Scene objects of the triggers, added to level_02 beside its own."""
    return []
