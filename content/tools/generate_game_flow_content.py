#!/usr/bin/env python3
"""Writes the game-flow content: the build list, the splash and main-menu scenes,
level 2 and the placeholders 3..20, the level templates, the menu's background and one concept picture per build index.

Run from anywhere: python3 content/tools/generate_game_flow_content.py
"""
import json
from pathlib import Path

import inventory_content
import level_02_content
import level_02_damage
import level_02_weapons
import level_02_triggers
import level_02_zombies
import menu_content
import pictures
import results_screen

CONTENT = Path(__file__).resolve().parent.parent
LEVEL_END = 20
MENU_PICTURE_SEED = 100  # apart from the build indices, so the menu's picture is its own
LOADING_GUIDANCE = "Keep to the light. Listen before you move, and never let them get behind you."
POOL_NAMES = [
    "highlight_pickup", "highlight_pickup_weapon", "highlight_pickup_health", "highlight_pickup_water",
    "highlight_pickup_wood", "highlight_pickup_puzzle", "zombie_death_particle", "ChoochakBlood",
]


def scene_name(index):
    return {0: "splash", 1: "main_menu"}.get(index, f"level_{index:02d}")


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def splash_scene():
    return {
        "name": "splash",
        "objects": [
            {"id": "splash", "name": "Splash", "components": [
                {"type": "Canvas"}, menu_content.rect(stretch=True),
                {"type": "SplashScreen"},
                {"type": "Animator", "fields": {"controller": "splash_controller"}},
            ], "children": [
                menu_content.image("splash_background", "Background", menu_content.BACKGROUND, stretch=True),
                menu_content.label("Title", "KESTRO", font=96, colour=menu_content.ACCENT, size=(900, 140)),
                menu_content.label("Tagline", "Stay in the light", font=30, position=(0, -90), size=(900, 50)),
                menu_content.image("splash_fade", "Fade", [0, 0, 0, 0], stretch=True),
            ]},
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "fields": {"clear_flags": 2, "background_color": menu_content.BACKGROUND}}]},
        ],
    }


def main_menu_scene():
    loading_details = [{"loadingImage": f"concept_{i:02d}"} for i in range(LEVEL_END + 1)]
    templates = [level_02_damage.death_particle(name) or inventory_content.pool_template(name) for name in POOL_NAMES]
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
                    **inventory_content.hub_fields(),
                }},
                {"type": "ScoreManager"},
                *menu_content.hub_components(),
            ], "children": [
                {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
                 "children": [{"name": "ScoreCounter", "components": [
                     menu_content.rect(**menu_content.HUD_PLACES["score"]),
                     {"type": "Text", "fields": {"text": "0", "font_size": 44, "alignment": "MiddleCenter",
                                                 "color": menu_content.TEXT}}]},
                     *[inventory_content.carried_panel() if c.get("id") == "carried" else c
                       for c in menu_content.hud_children()], *inventory_content.hud_children()]},
                {"id": "main_ui", "name": "Main_UI", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
                 "children": menu_content.main_ui_children()},
                *menu_content.hub_children(),
                inventory_content.inventory_page(), inventory_content.pickup_button_template(),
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
                    menu_content.image("loading_backdrop", "Backdrop", menu_content.BACKGROUND, stretch=True),
                    menu_content.image("loading_concept", "Concept", [1, 1, 1, 0], stretch=True),
                    menu_content.image("loading_guidance_bg", "GuidanceBg", [0, 0, 0, 0.7],
                                       anchor=(0.5, 0), position=(0, 60), size=(1280, 80)),
                    {"id": "loading_guidance", "name": "Guidance", "components": [
                        menu_content.rect(anchor=(0.5, 0), position=(0, 60), size=(1000, 80)),
                        {"type": "Text", "fields": {"text": LOADING_GUIDANCE, "font_size": 28,
                                                    "alignment": "MiddleCenter", "color": menu_content.TEXT}}]},
                    # The circle's track, so that its fill reads against any picture.
                    menu_content.image("loading_circle_track", "ProgressTrack", [0, 0, 0, 0.6],
                                       anchor=(1, 0), position=(-80, 190), size=(88, 88)),
                    {"id": "loading_circle", "name": "ProgressCircle", "components": [
                        menu_content.rect(anchor=(1, 0), position=(-80, 190), size=(80, 80)),
                        {"type": "Image", "fields": {"fill_method": "Radial", "fill_amount": 0,
                                                     "color": menu_content.ACCENT}}]},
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
    if index == 2:
        return level_02_content.scene()
    return {
        "name": scene_name(index),
        "objects": [
            {"id": "floor", "name": "Floor", "components": [
                {"type": "BoxCollider", "fields": {"size": [40, 0.2, 40]}}],
             "children": [{"name": "Ground", "scale": [40, 0.2, 40], "components": [
                 {"type": "MeshFilter", "fields": {"mesh": "Box"}},
                 {"type": "MeshRenderer", "fields": {"color": [0.32, 0.3, 0.27, 1]}}]}]},
            *menu_content.night_lights(),
            menu_content.night_atmosphere(),
            {"id": "player", "name": "Player", "tag": "Player", "position": [0, 1, 0],
             "components": menu_content.player_components()},
            menu_content.ambience(),
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, 0],
             "components": [{"type": "Camera"},
                            {"type": "CameraControl", "fields": {"playerObj": {"ref": "player"}}}]},
            {"id": "level", "name": "Level", "components": [
                {"type": "BaseSceneGameplay", "fields": {"show_HUD_AfterSeconds": 0.5}}]},
            *(results_screen.objects() if index == LEVEL_END else []),
        ],
    }


def splash_controller():
    return {
        "type": "AnimatorController",
        # The title fades in from black and out to black, where the menu takes over.
        "states": [{"name": "Show", "length": 3, "events": [{"time": 3, "method": "EndSplashScreen"}], "curves": [
            {"path": "Fade", "component": "Image", "field": "color.a", "keys": [
                {"time": 0, "value": 1, "tangent": "linear"}, {"time": 0.8, "value": 0},
                {"time": 2.3, "value": 0, "tangent": "linear"}, {"time": 3, "value": 1}]}]}],
    }


def main():
    menu_content.HUD_PLACES.update(inventory_content.HUD_PLACES)
    menu_content.check_hud_layout()
    write_json(CONTENT / "build.json", {"scenes": [scene_name(i) for i in range(LEVEL_END + 1)]})
    write_json(CONTENT / "scenes" / "splash.json", splash_scene())
    write_json(CONTENT / "scenes" / "main_menu.json", main_menu_scene())
    for index in range(2, LEVEL_END + 1):
        write_json(CONTENT / "scenes" / f"{scene_name(index)}.json", level_scene(index))
    for name, made in level_02_content.templates().items():
        write_json(CONTENT / "templates" / f"{name}.json", made)
    write_json(CONTENT / "anim" / "splash_controller.json", splash_controller())
    write_json(CONTENT / "anim" / f"{inventory_content.ALERT_CONTROLLER}.json", inventory_content.alert_controller())
    write_json(CONTENT / "anim" / f"{menu_content.PAGE_CONTROLLER}.json", menu_content.page_controller())
    write_json(CONTENT / "anim" / f"{menu_content.SAVE_INDICATOR_CONTROLLER}.json",
               menu_content.save_indicator_controller())
    for name, asset in level_02_triggers.trigger_assets().items():
        write_json(CONTENT / "anim" / f"{name}.json", asset)
    for name, asset in level_02_weapons.view_model_clips().items():
        write_json(CONTENT / "anim" / f"{name}.json", asset)
    for name, asset in level_02_zombies.assets().items():
        write_json(CONTENT / "anim" / f"{name}.json", asset)
    textures = CONTENT / "textures"
    (textures / "concepts").mkdir(parents=True, exist_ok=True)
    for index in range(LEVEL_END + 1):
        (textures / "concepts" / f"concept_{index:02d}.png").write_bytes(pictures.night_picture(index))
    (textures / "menu").mkdir(parents=True, exist_ok=True)
    (textures / "menu" / "menu_background.png").write_bytes(pictures.night_picture(MENU_PICTURE_SEED))
    (textures / "items").mkdir(parents=True, exist_ok=True)
    (textures / "items" / f"{level_02_weapons.NIGHT_VISION_PICTURE}.png").write_bytes(
        level_02_weapons.night_vision_picture())
    for name, made in inventory_content.item_pictures().items():
        (textures / "items" / name).write_bytes(made)
    (textures / "hud").mkdir(parents=True, exist_ok=True)
    for name, (outer, inner) in menu_content.RING_SPRITES.items():
        (textures / "hud" / f"{name}.png").write_bytes(pictures.ring(128, outer, inner))


if __name__ == "__main__":
    main()
