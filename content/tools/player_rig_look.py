"""The look and camera components of the player rig (player_rig.py): the
player's camera look and the camera's own; empty until they are built."""


def player_look_components():
    return []


def camera_look_components():
    return []
