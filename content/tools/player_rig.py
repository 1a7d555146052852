#!/usr/bin/env python3
"""Writes the player rig, content/templates/PlayerRoot.json: the player body
(sound sources first, FPSPlayer, InputControl, the walker on its capsule), the
lean collider, the main camera with its filters and the earthquake shake as its
second child and the weapon root; and the HUD read-outs the player makes at
start (health and thirst numbers in the HUD's ring, hunger, the reticle and the
hit marker), each a template with its own canvas. Levels place the rig with
{"template": "PlayerRoot"}; at start the player takes the root apart, so
Player, Main Camera and Weapons end up as roots of the scene.

Run from anywhere: python3 content/tools/player_rig.py
"""
import json
from pathlib import Path

import level_02_weapons as weapons
import menu_content
import player_spells
from player_rig_look import FADE_TEMPLATE, camera_look_components, look_pivot_object, player_look_components

CONTENT = Path(__file__).resolve().parent.parent
STANDING_HEIGHT = 1.8
EYE_HEIGHT = 0.15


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
        **{field: name for name, (field, _) in READ_OUTS.items()}, "levelLoadFadeObj": FADE_TEMPLATE,
        "PlayerWeaponsComponent": {"ref": "weapons", "component": "PlayerWeapons"},
        "mainCamTransform": {"ref": "camera", "component": "Transform"},
        "reticleColor": [1, 1, 1, 1], "hitmarkerColor": [0.9, 0.15, 0.1, 1],
        **player_spells.player_fields(),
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
                {"type": "FPSRigidBodyWalker", "fields": walker_fields()},
                {"type": "CharacterController", "fields": {"height": STANDING_HEIGHT, "radius": 0.4}},
                *player_look_components(),
            ], "children": [look_pivot_object(STANDING_HEIGHT / 2 - EYE_HEIGHT), lean, player_spells.zombie_scanner()]}


def main_camera():
    return {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
            "position": [0, STANDING_HEIGHT - EYE_HEIGHT, 0],
            "components": [
                {"type": "Camera", "fields": {"near_clip_plane": 0.05}},
                *camera_look_components("player", "weapons"),
                {"type": "Bloom"},
                {"type": "Antialiasing"},
            ], "children": [
                {"name": "Listener", "components": [{"type": "AudioListener"}]},
                {"name": "Shake", "components": [{"type": "EarthquakeShake", "fields": {"enabled": False}}]},
                weapons.weapons_rig("player", "camera"),
            ]}


def read_out(name, *widgets):
    """A HUD read-out on its own canvas, drawn above the hub's HUD."""
    return {"name": name, "components": [
        {"type": "Canvas", "fields": {"sort_order": 1}}, menu_content.rect(stretch=True), {"type": "NumberText"}],
        "children": list(widgets)}


def number(name, font, position, colour=menu_content.TEXT):
    """The shown number: the read-out's second NumberText, with its label."""
    return read_out(name, {"name": "Value", "components": [
        menu_content.rect(anchor=(0, 1), position=position, size=(120, font + 12)),
        {"type": "Text", "fields": {"text": "0", "font_size": font, "alignment": "MiddleCenter", "color": colour}},
        {"type": "NumberText", "fields": {"textColor": colour}}]})


def reticle():
    return read_out("Reticle", {"name": "Dot", "components": [
        menu_content.rect(size=(6, 6)), {"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}}]})


def hitmarker():
    return read_out("Hitmarker", {"name": "Mark", "components": [
        menu_content.rect(size=(40, 40)),
        {"type": "Text", "fields": {"text": "x", "font_size": 32, "alignment": "MiddleCenter"}}]})


X, Y = menu_content.HUD_PLACES["ring"]["position"]  # the numbers sit in and under the HUD's ring
READ_OUTS = {  # template name: the FPSPlayer field naming it, and its content
    "HealthGui": ("healthGuiObj", lambda: number("HealthGui", 30, (X, Y))),
    "ThirstGui": ("thirstGuiObj", lambda: number("ThirstGui", 20, (X, Y - 68), colour=[0.55, 0.75, 0.95, 1])),
    "HungerGui": ("hungerGuiObj", lambda: number("HungerGui", 20, (X, Y - 94))),
    "ReticleGui": ("CrosshairGuiObj", reticle),
    "HitmarkerGui": ("hitmarkerGuiObj", hitmarker),
}


def player_root():
    return {"id": "rig", "name": "PlayerRoot", "children": [
        player(), main_camera(), weapons.arrow(), *(weapons.impact(kind) for kind in weapons.IMPACTS),
        *weapons.rig_extras()]}


def rig_instance(position, rotation=(0, 0, 0)):
    """The rig placed in a level, feet at `position`."""
    return {"id": "player_rig", "template": "PlayerRoot",
            "overrides": {"position": list(position), "rotation": list(rotation)}}


def block_look(size, colour):
    """The box seen: a child scaled to the collider's size."""
    return {"name": "Look", "scale": list(size), "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Box"}}, {"type": "MeshRenderer", "fields": {"color": colour}}]}


def ledge(position, height=4.0, size=3.0):
    """A block to climb at its front (-z) face and to fall from: a drop of `height` hurts."""
    x, y, z = position
    climb_depth = 0.8
    return {"id": "ledge", "name": "Ledge", "tag": "Stone", "position": [x, y + height / 2, z], "components": [
        {"type": "BoxCollider", "fields": {"size": [size, height, size]}}], "children": [
        block_look((size, height, size), [0.36, 0.35, 0.33, 1]),
        {"id": "ledge_climb", "name": "Climb", "position": [0, 0.1, -(size + climb_depth) / 2],
         "components": [
             {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [size, height + 0.2, climb_depth]}},
             {"type": "EdgeClimbTrigger"}]}]}


def pond(position, depth=2.6, size=5.0):
    """Standing water over the floor, deeper than the player is tall: a place to drown."""
    x, y, z = position
    return {"id": "pond", "name": "Pond", "tag": "Water", "position": [x, y + depth / 2, z], "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [size, depth, size]}},
        {"type": "AudioSource", "fields": {"clip": "underwater", "play_on_awake": False, "loop": True}},
        {"type": "WaterZone", "fields": {
            "fpsWeapon": {"ref": "player_rig/weapons"},
            "underwaterSound": {"ref": "pond", "component": "AudioSource"}}}], "children": [
        block_look((size, depth, size), [0.05, 0.16, 0.2, 1])]}


def write_template(name, data):
    path = CONTENT / "templates" / f"{name}.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    write_template("PlayerRoot", player_root())
    for name, (_, make) in READ_OUTS.items():
        write_template(name, make())


if __name__ == "__main__":
    main()
