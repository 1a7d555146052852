#!/usr/bin/env python3
"""Writes the game-flow content: the build list, the splash and main-menu scenes,
level placeholders 2..20 and one small concept picture per build index.

Run from anywhere: python3 content/tools/generate_game_flow_content.py
"""
import json
import struct
import zlib
from pathlib import Path

import menu_content

CONTENT = Path(__file__).resolve().parent.parent
LEVEL_END = 20
POOL_NAMES = [
    "highlight_pickup", "highlight_pickup_weapon", "highlight_pickup_health", "highlight_pickup_water",
    "highlight_pickup_wood", "highlight_pickup_puzzle", "zombie_death_particle", "ChoochakBlood",
]


def scene_name(index):
    return {0: "splash", 1: "main_menu"}.get(index, f"level_{index:02d}")


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def png(width, height, pixel):
    """A small RGB PNG; pixel(x, y) gives (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def concept_picture(index):
    # A dark vertical gradient with a band whose height tells the build index apart.
    band = 8 + index * 2

    def pixel(x, y):
        shade = 20 + y // 2
        if abs(y - band) < 2:
            return (200, 60 + index * 8, 40)
        return (shade, shade // 2, shade // 3 + (x % 16))

    return png(64, 64, pixel)


def splash_scene():
    return {
        "name": "splash",
        "objects": [
            {"id": "splash", "name": "Splash", "components": [
                {"type": "SplashScreen"},
                {"type": "Animator", "fields": {"controller": "splash_controller"}},
            ]},
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        ],
    }


def main_menu_scene():
    loading_details = [{"loadingImage": f"concept_{i:02d}"} for i in range(LEVEL_END + 1)]
    templates = [{"name": name, "active": False} for name in POOL_NAMES]
    return {
        "name": "main_menu",
        "objects": [
            {"id": "hub", "name": "GameManager", "components": [
                {"type": "GameManager", "fields": {
                    "loadScreenManager": {"ref": "loading", "component": "LoadingScreenManager"},
                    "audioManager": {"ref": "hub", "component": "AudioManager"},
                    "pool": {"ref": "pool", "component": "ObjectPool"},
                    "HUD": {"ref": "hud"},
                    "Main_UI": {"ref": "main_ui"},
                    "difficulityLevel": [
                        {"isMaxPayneMode": True, "isOnAutoAim": True, "zombieHealth": -20, "zombieSpeed": -10,
                         "ammoPerZombie": 6},
                        {"isMaxPayneMode": True, "isOnAutoAim": False, "zombieHealth": 0, "zombieSpeed": 0,
                         "ammoPerZombie": 4},
                        {"isMaxPayneMode": False, "isOnAutoAim": False, "zombieHealth": 25, "zombieSpeed": 15,
                         "ammoPerZombie": 2},
                    ],
                    **menu_content.hub_fields(),
                }},
                {"type": "ScoreManager"},
                *menu_content.hub_components(),
            ], "children": [
                {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
                 "children": [{"name": "ScoreCounter", "components": [
                     {"type": "UiRect"}, {"type": "Text", "fields": {"text": "0"}}]},
                     *menu_content.hud_children()]},
                {"id": "main_ui", "name": "Main_UI", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
                 "children": menu_content.main_ui_children()},
                *menu_content.hub_children(),
                # Drawn above the menus and the HUD; its full-screen picture takes every touch.
                {"id": "loading", "name": "LoadingScreen", "active": False, "components": [
                    {"type": "Canvas", "fields": {"sort_order": 100}}, menu_content.rect(stretch=True),
                    {"type": "LoadingScreenManager", "fields": {
                        "loadingDetails": loading_details,
                        "_loadingCircle": {"ref": "loading_circle", "component": "Image"},
                        "_conceptImageWhileLoading": {"ref": "loading_concept", "component": "Image"},
                        "_levelGuidanceBg": {"ref": "loading_guidance_bg", "component": "Image"},
                        "_levelGuidance": {"ref": "loading_guidance", "component": "Text"},
                    }},
                ], "children": [
                    menu_content.image("loading_concept", "Concept", [1, 1, 1, 0], stretch=True),
                    menu_content.image("loading_guidance_bg", "GuidanceBg", [0, 0, 0, 0],
                                       anchor=(0.5, 0), position=(0, 60), size=(1280, 80)),
                    {"id": "loading_guidance", "name": "Guidance", "components": [
                        menu_content.rect(anchor=(0.5, 0), position=(0, 60), size=(1200, 80)),
                        {"type": "Text", "fields": {"text": " ", "font_size": 24, "alignment": "MiddleCenter"}}]},
                    {"id": "loading_circle", "name": "ProgressCircle", "components": [
                        menu_content.rect(anchor=(1, 0), position=(-80, 80), size=(80, 80)),
                        {"type": "Image", "fields": {"fill_method": "Radial", "fill_amount": 0}}]},
                ]},
                {"id": "pool", "name": "ObjectPool", "components": [
                    {"type": "ObjectPool", "fields": {
                        "dirt_yard": {"ref": "dirt_yard", "component": "Transform"},
                        "objectsToAdd": [{"ref": f"pool_templates/{name}"} for name in POOL_NAMES],
                    }},
                ], "children": [
                    {"id": "dirt_yard", "name": "DirtYard", "position": [0, -1000, 0]},
                    {"id": "pool_templates", "name": "Templates", "children": templates},
                ]},
            ]},
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        ],
    }


def level_scene(index):
    return {
        "name": scene_name(index),
        "objects": [
            {"id": "floor", "name": "Floor", "components": [
                {"type": "BoxCollider", "fields": {"size": [40, 0.2, 40]}}],
             "children": [{"name": "Ground", "scale": [40, 0.2, 40], "components": [
                 {"type": "MeshFilter", "fields": {"mesh": "Box"}},
                 {"type": "MeshRenderer", "fields": {"color": [0.32, 0.3, 0.27, 1]}}]}]},
            {"id": "light", "name": "Sun", "rotation": [50, 30, 0],
             "components": [{"type": "LightComponent", "fields": {"type": "Directional"}}]},
            {"id": "player", "name": "Player", "tag": "Player", "position": [0, 1, 0],
             "components": menu_content.player_components()},
            menu_content.ambience(),
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, 0],
             "components": [{"type": "Camera"},
                            {"type": "CameraControl", "fields": {"playerObj": {"ref": "player"}}}]},
            {"id": "level", "name": "Level", "components": [
                {"type": "BaseSceneGameplay", "fields": {"show_HUD_AfterSeconds": 0.5}}]},
        ],
    }


def splash_controller():
    return {
        "type": "AnimatorController",
        "states": [{"name": "Show", "length": 3, "events": [{"time": 3, "method": "EndSplashScreen"}]}],
    }


def main():
    write_json(CONTENT / "build.json", {"scenes": [scene_name(i) for i in range(LEVEL_END + 1)]})
    write_json(CONTENT / "scenes" / "splash.json", splash_scene())
    write_json(CONTENT / "scenes" / "main_menu.json", main_menu_scene())
    for index in range(2, LEVEL_END + 1):
        write_json(CONTENT / "scenes" / f"{scene_name(index)}.json", level_scene(index))
    write_json(CONTENT / "anim" / "splash_controller.json", splash_controller())
    write_json(CONTENT / "anim" / f"{menu_content.PAGE_CONTROLLER}.json", menu_content.page_controller())
    pictures = CONTENT / "textures" / "concepts"
    pictures.mkdir(parents=True, exist_ok=True)
    for index in range(LEVEL_END + 1):
        (pictures / f"concept_{index:02d}.png").write_bytes(concept_picture(index))


if __name__ == "__main__":
    main()
