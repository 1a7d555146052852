#!/usr/bin/env python3
"""Writes the player rig, content/templates/PlayerRoot.json: the player body
(sound sources first, FPSPlayer, InputControl, the walker on its capsule), the
lean collider, the main camera with its filters and the earthquake shake as its
second child, the weapon root and the HUD read-outs. Levels place it with
{"template": "PlayerRoot"}; at start the player takes the root apart, so
Player, Main Camera, Weapons and PlayerHUD end up as roots of the scene.

Run from anywhere: python3 content/tools/player_rig.py
"""
import json
from pathlib import Path

import menu_content
from player_rig_look import camera_look_components, player_look_components

CONTENT = Path(__file__).resolve().parent.parent
STANDING_HEIGHT = 1.8
EYE_HEIGHT = 0.15
# Read-outs sit in the health ring's corner of the HUD (the ring is at (70, -150)).
RING_CENTRE = (70, -150)


def sound_source():
    return {"type": "AudioSource", "fields": {"play_on_awake": False}}


def player_fields():
    return {
        "usePlayerThirst": True,
        "painLittle": ["pain_little_1", "pain_little_2"],
        "painBig": ["pain_big_1", "pain_big_2"],
        "paintVomiti": "pain_vomit", "painDrown": "pain_drown",
        "die": "player_die", "dieDrown": "player_die_drown",
        "catchBreath": "catch_breath", "catchBreath_injured": "catch_breath_injured",
        "healthGuiObj": {"ref": "hud/Health"},
        "thirstGuiObj": {"ref": "hud/Thirst"},
        "hungerGuiObj": {"ref": "hud/Hunger"},
        "CrosshairGuiObj": {"ref": "hud/Reticle"},
        "hitmarkerGuiObj": {"ref": "hud/Hitmarker"},
        "reticleColor": [1, 1, 1, 1], "hitmarkerColor": [0.9, 0.15, 0.1, 1],
    }


def walker_fields():
    return {
        "capsule": {"ref": "player", "component": "CharacterController"},
        "leanObj": {"ref": "lean"},
        "leanCol": {"ref": "lean", "component": "CapsuleCollider"},
        "standingHeight": STANDING_HEIGHT, "eyeHeight": EYE_HEIGHT,
        "footSteps": [{"tag": "Dirt", "clips": ["step_dirt_1", "step_dirt_2"]},
                      {"tag": "Stone", "clips": ["step_stone_1", "step_stone_2"]}],
    }


def player():
    lean = {"id": "lean", "name": "Lean", "layer": 20, "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": STANDING_HEIGHT}},
        {"type": "LeanColliderDamage"}]}
    return {"id": "player", "name": "Player", "tag": "Player", "layer": 11,
            "position": [0, STANDING_HEIGHT / 2, 0],
            "components": [
                sound_source(), sound_source(),
                {"type": "FPSPlayer", "fields": player_fields()},
                {"type": "InputControl"},
                {"type": "FPSRigidBodyWalker", "fields": walker_fields()},
                {"type": "CharacterController", "fields": {"height": STANDING_HEIGHT, "radius": 0.4}},
                *player_look_components(),
            ], "children": [lean]}


def main_camera():
    return {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
            "position": [0, STANDING_HEIGHT - EYE_HEIGHT, 0],
            "components": [
                {"type": "Camera", "fields": {"near_clip_plane": 0.05}},
                {"type": "CameraControl", "fields": {"playerObj": {"ref": "player"}}},
                {"type": "BloodOnScreen", "fields": {"enabled": False}},
                {"type": "Bloom"},
                {"type": "Antialiasing"},
                *camera_look_components(),
            ], "children": [
                {"name": "Listener", "components": [{"type": "AudioListener"}]},
                {"name": "Shake", "components": [{"type": "EarthquakeShake", "fields": {"enabled": False}}]},
            ]}


def number(name, font, position, colour=menu_content.TEXT):
    """A read-out template, switched off: the player makes the shown copy."""
    return {"name": name, "active": False, "components": [
        menu_content.rect(anchor=(0, 1), position=position, size=(120, font + 12)),
        {"type": "Text", "fields": {"text": "0", "font_size": font, "alignment": "MiddleCenter",
                                    "color": colour}},
        {"type": "NumberText", "fields": {"textColor": colour}}]}


def hud():
    x, y = RING_CENTRE
    return {"id": "hud", "name": "PlayerHUD", "components": [
        {"type": "Canvas"}, menu_content.rect(stretch=True)], "children": [
        number("Health", 30, (x, y)),
        number("Thirst", 20, (x, y - 68), colour=[0.55, 0.75, 0.95, 1]),
        number("Hunger", 20, (x, y - 94)),
        {"name": "Reticle", "active": False, "components": [
            menu_content.rect(size=(6, 6)), {"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}}]},
        {"name": "Hitmarker", "active": False, "components": [
            menu_content.rect(size=(40, 40)),
            {"type": "Text", "fields": {"text": "x", "font_size": 32, "alignment": "MiddleCenter"}}]},
    ]}


def player_root():
    return {"id": "rig", "name": "PlayerRoot", "children": [
        player(), main_camera(), {"id": "weapons", "name": "Weapons", "tag": "gun"}, hud()]}


def main():
    path = CONTENT / "templates" / "PlayerRoot.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(player_root(), indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
