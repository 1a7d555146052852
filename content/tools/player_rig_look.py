#!/usr/bin/env python3
"""The look side of the player rig: the input actions on the player, the look pivot,
the player camera, the level-load fade and level_02's look-at sequence.

The rig template (player_rig.py) imports these; the fade is a template of its own
("LevelLoadFade", for the player's `levelLoadFadeObj`). Run alone, it writes that template:
python3 content/tools/player_rig_look.py
"""
import json
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent
FADE_TEMPLATE = "LevelLoadFade"


def player_look_components():
    """Components of the `Player` object that turn the input actions into its fields."""
    return [{"type": "InputControl"}]


def look_pivot_object(eye_height=0.6):
    """The camera pivot, a child of `Player` at eye height above its origin: it turns with
    the look input, and the main camera sits on it."""
    return {"name": "Look pivot", "position": [0, eye_height, 0], "components": [{"type": "SmoothMouseLook"}]}


def camera_look_components(player_id="player", weapons_id=None):
    """Components of `Main Camera` beside its `Camera`: the player camera (with the ids of the
    player and of the weapon holder in the rig) and the blood it spreads over the screen at
    death (off until then)."""
    control = {"playerObj": {"ref": player_id}}
    if weapons_id is not None:
        control["weaponObj"] = {"ref": weapons_id}
    return [
        {"type": "CameraControl", "fields": control},
        {"type": "BloodOnScreen", "fields": {"enabled": False, "amount": 0}},
    ]


def level_load_fade_object():
    """The full-screen fade the player makes at start and at death. Its camera draws nothing
    and comes after the main camera, so its filters (brightness and contrast from the
    settings, the chromatic split when enabled) run over the finished picture for as long as
    the level lasts; only the overlay goes once a fade in is over. The overlay's canvas lies
    under the HUD and the pages, so the game-over page reads over the black."""
    return {"id": "fade", "name": "Level load fade", "components": [
        {"type": "Camera", "fields": {"clear_flags": 4, "culling_mask": 0, "depth": 50}},
        {"type": "ChromaticAberration", "fields": {"enabled": False}},
        {"type": "LevelLoadFade", "fields": {"LevelLoadFadeobj": {"ref": "fade_overlay"}}},
    ], "children": [
        {"id": "fade_overlay", "name": "Overlay", "components": [
            {"type": "Canvas", "fields": {"sort_order": -10}},
            {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 1], "raycast_target": False}}]},
    ]}


def look_target_objects(target_position=(-17, 1.4, 9), trigger_position=(-14, 1, 3)):
    """level_02's look-at sequence: a pale figure that the view is turned to for 3 s when the
    player walks into the trigger before it (once per level load). Both stand in the quiet
    west of the arena, away from the other triggers."""
    return [
        {"id": "look_target", "name": "Look target", "position": list(target_position), "components": [
            {"type": "CameraTargetLook", "fields": {"rotationSpeed": 1, "lookingTime": 3}},
        ], "children": [
            {"name": "Figure", "scale": [0.45, 1.7, 0.3], "components": [
                {"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
                {"type": "MeshRenderer", "fields": {"color": [0.75, 0.72, 0.66, 1]}}]},
        ]},
        {"id": "look_trigger", "name": "Look trigger", "position": list(trigger_position), "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [3, 2, 3]}},
            {"type": "StartLookAtTarget", "fields": {
                "_cameraTargetLook": {"ref": "look_target", "component": "CameraTargetLook"}}},
        ]},
    ]


def templates():
    """File name -> template, written to content/templates/."""
    return {FADE_TEMPLATE: level_load_fade_object()}


def main():
    for name, made in templates().items():
        path = CONTENT / "templates" / f"{name}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(made, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
