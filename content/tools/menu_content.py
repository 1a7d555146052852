"""The main-menu scene's interface: the menu, difficulty chooser, settings page
with the touch-layout editor, yes/no modal, pause page, HUD and the on-screen
touch rig, laid out in canvas pixels of a 1280 x 720 canvas. Used by
generate_game_flow_content.py, which places these objects under the hub.
"""

PAGE_CONTROLLER = "ui_page"
SAVE_INDICATOR_CONTROLLER = "save_indicator"
# One look: near-black pages, dark buttons, light text and one blood-red accent.
BACKGROUND = [0.03, 0.03, 0.04, 1]
PANEL = [0.06, 0.06, 0.075, 1]
BUTTON = [0.14, 0.14, 0.16, 1]
ACCENT = [0.62, 0.09, 0.07, 1]
TEXT = [0.88, 0.86, 0.82, 1]
TRACK = [0.2, 0.2, 0.23, 1]
CHOSEN_TEXT = [0.95, 0.35, 0.3, 1]
DIM = BACKGROUND  # a page's backdrop: hides the page below and takes its touches
TITLE_FONT, HEADING_FONT, BUTTON_FONT, BODY_FONT = 72, 48, 28, 24
NIGHT_AMBIENT = [0.08, 0.08, 0.1, 1]
NIGHT_FOG = [0.035, 0.04, 0.055, 1]
NIGHT_FOG_END = 30
GRAPHIC_SETTINGS = ["VERYLOW", "LOW", "MEDIUM", "HIGH", "VERYHIGH"]
GRAPHIC_NAMES = ["Very low", "Low", "Medium", "High", "Very high"]
RING_SPRITES = {"ring_outer": (1.0, 0.8), "ring_inner": (0.72, 0.56)}  # radii, fractions of the half size
MOVABLE_BUTTONS = [  # name, action, anchor, anchored position
    ("Fire", "Fire", [1, 0], [-150, 170]),
    ("Jump", "Jump", [1, 0], [-290, 110]),
    ("Reload", "Reload", [1, 0], [-120, 320]),
    ("Use", "Use", [1, 0], [-300, 260]),
]
FIXED_BUTTONS = [("Run", "Sprint", [0, 0], [300, 120]), ("AutoAimTouch", "AutoAim", [1, 1], [-120, -220]),
                 ("PauseTouch", "PauseMenu", [1, 1], [-70, -70])]
TOUCH_LABELS = {"Fire": "FIRE", "Jump": "JUMP", "Reload": "RELOAD", "Use": "USE", "Run": "RUN",
                "AutoAimTouch": "AIM", "PauseTouch": "PAUSE"}
TOUCH_BUTTON_SIZE = 110
# Canvas widths at 720 px height: 16:9, 4:3 and 21:9.
ASPECT_WIDTHS = {"16:9": 1280, "4:3": 960, "21:9": 1680}


def page_controller():
    """Shows a page on "startloading", hides it on "finishedloading"."""
    triggers = ["init", "startloading", "finishedloading", "destroy", "setidle"]
    return {
        "type": "AnimatorController",
        "parameters": [{"name": t, "type": "trigger"} for t in triggers]
                      + [{"name": "IsContinueEnabled", "type": "bool"}],
        "states": [
            {"name": "Hidden", "loop": True, "events": [{"time": 0, "method": "HidePage"}]},
            {"name": "Shown", "loop": True, "events": [{"time": 0, "method": "ShowPage"}]},
        ],
        "transitions": [
            {"from": "any", "to": "Shown", "can_transition_to_self": True,
             "conditions": [{"parameter": "startloading", "mode": "if"}]},
            {"from": "any", "to": "Hidden", "can_transition_to_self": True,
             "conditions": [{"parameter": "finishedloading", "mode": "if"}]},
        ],
    }


def save_indicator_controller():
    """On "startloading" the ring and its label fade in, stay while the ring fills, and fade out."""
    def alpha(path, component, keys):
        return {"path": path, "component": component, "field": "color.a",
                "keys": [{"time": t, "value": v} for t, v in keys]}
    shown = [(0, 0), (0.25, 1), (2.0, 1), (2.5, 0)]
    return {
        "type": "AnimatorController",
        "parameters": [{"name": "startloading", "type": "trigger"}],
        "states": [
            {"name": "Hidden", "loop": True, "curves": [alpha("", "Image", [(0, 0)]),
                                                        alpha("Label", "Text", [(0, 0)])]},
            {"name": "Saving", "length": 2.5, "curves": [alpha("", "Image", shown), alpha("Label", "Text", shown)]},
        ],
        "transitions": [
            {"from": "any", "to": "Saving", "can_transition_to_self": True,
             "conditions": [{"parameter": "startloading", "mode": "if"}]},
            {"from": "Saving", "to": "Hidden", "has_exit_time": True, "exit_time": 1},
        ],
    }


def save_indicator():
    """The HUD's sign that a checkpoint is being saved: a filling ring with a word beside it."""
    return {"id": "save_indicator", "name": "SaveIndicator", "components": [
        rect(anchor=(0.5, 1), position=(60, -118), size=(44, 44)),
        {"type": "Image", "fields": {"color": TEXT, "fill_method": "Radial", "fill_amount": 0}},
        {"type": "Animator", "fields": {"controller": SAVE_INDICATOR_CONTROLLER}},
        {"type": "SaveUIIndicator"}],
        "children": [label("Label", "Saving", font=BODY_FONT, position=(-90, 0), size=(120, 40))]}


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}}
    return {"type": "UiRect", "fields": {"anchor_min": list(anchor), "anchor_max": list(anchor),
                                         "anchored_position": list(position), "size_delta": list(size)}}


def image(id_, name, colour, active=True, **where):
    return {"id": id_, "name": name, "active": active,
            "components": [rect(**where), {"type": "Image", "fields": {"color": colour}}]}


def label(name, text, font=BUTTON_FONT, colour=TEXT, **where):
    return {"name": name, "components": [rect(**where), {"type": "Text", "fields": {
        "text": text, "font_size": font, "alignment": "MiddleCenter", "color": colour}}]}


def labelled(widget, text):
    """A HUD button's short label of its action, drawn over its picture."""
    widget.setdefault("children", []).append(label("Label", text, font=20, colour=[0.08, 0.08, 0.1, 1], stretch=True))
    return widget


def button(id_, name, text, colour, calls=None, font=BUTTON_FONT, **where):
    fields = {"on_click": calls} if calls else {}
    return {"id": id_, "name": name, "components": [
        rect(**where), {"type": "Image", "fields": {"color": colour}}, {"type": "Button", "fields": fields}],
        "children": [label("Label", text, font=font, stretch=True)]}


def small_button(id_, name, text, **where):
    return button(id_, name, text, BUTTON, font=BODY_FONT, **where)


def call(ref, component, method, *args):
    entry = {"target": {"ref": ref, "component": component}, "method": method}
    if args:
        entry["args"] = list(args)
    return entry


def page(id_, name, components, children, active=True, order=None):
    extra = [{"type": "Canvas", "fields": {"sort_order": order}}] if order is not None else []
    return {"id": id_, "name": name, "active": active, "components": extra + [
        rect(stretch=True), {"type": "Animator", "fields": {"controller": PAGE_CONTROLLER, "update_mode": "Unscaled"}},
        {"type": "PageVisibility"}, *components], "children": children}


def main_menu_page():
    return page("menu", "Menu", [
        {"type": "AudioSource", "fields": {"play_on_awake": False}},
        {"type": "MainMenuUI", "fields": {
            "_continue_story_btn": {"ref": "menu_continue", "component": "Button"},
            "_new_game_btn": {"ref": "menu_new_game", "component": "Button"},
            "_settingBtn": {"ref": "menu_settings", "component": "Button"},
            "_exit_btn": {"ref": "menu_exit", "component": "Button"},
            "asource": {"ref": "menu", "component": "AudioSource"},
            "click_sound": "menu_click", "not_allowed_sound": "menu_refused",
            "animator_diff": {"ref": "difficulty", "component": "Animator"},
            "cameraForBrightness": {"ref": "preview_camera"},
            "settingsMenu": {"ref": "settings", "component": "SettingsMenu"}}},
    ], [
        {"id": "menu_background", "name": "Background", "components": [
            rect(stretch=True), {"type": "Image", "fields": {"sprite": "menu_background"}}]},
        label("Title", "KESTRO", font=TITLE_FONT, colour=ACCENT, anchor=(0.5, 1), position=(0, -110), size=(700, 100)),
        button("menu_continue", "Continue", "Continue", ACCENT, position=(0, 90), size=(360, 72)),
        button("menu_new_game", "NewGame", "New game", BUTTON, position=(0, 0), size=(360, 72)),
        button("menu_settings", "Settings", "Settings", BUTTON, position=(0, -90), size=(360, 72)),
        button("menu_exit", "Exit", "Exit", BUTTON, position=(0, -180), size=(360, 72)),
    ])


def difficulty_page():
    colours = [BUTTON, BUTTON, ACCENT]
    return page("difficulty", "Difficulty", [], [
        image("difficulty_backdrop", "Backdrop", DIM, stretch=True),
        image("difficulty_panel", "Panel", PANEL, size=(520, 480)),
        label("Heading", "Difficulty", font=HEADING_FONT, colour=ACCENT, position=(0, 180), size=(480, 60)),
        *[button(f"difficulty_{i}", name, name, colours[i], [call("menu", "MainMenuUI", "SetDiff", i)],
                 position=(0, 85 - i * 95), size=(360, 72))
          for i, name in enumerate(["Easy", "Normal", "Hard"])],
        button("difficulty_back", "Back", "Back", BUTTON,
               [call("menu", "MainMenuUI", "SetLoadLock", False), call("difficulty", "PageVisibility", "HidePage")],
               position=(0, -190), size=(200, 50)),
    ])


ROW_LABEL_X = -460  # the centre of the settings rows' labels


def row_label(text, y):
    return label(text.replace("-", "") + "Label", text, font=BODY_FONT, position=(ROW_LABEL_X, y), size=(200, 40))


def slider(id_, name, method, y, max_value=20):
    calls = [call("settings", "SettingsMenu", method)] if method else []
    left, width = -200, 600
    return {"id": id_, "name": name, "components": [
        rect(position=(left + width / 2, y), size=(width, 16)), {"type": "Image", "fields": {"color": TRACK}},
        {"type": "Slider", "fields": {"min_value": 0, "max_value": max_value, "on_value_changed": calls,
                                      "fill_color": ACCENT, "handle_color": TEXT}}],
        "children": [label("Label", name, font=BODY_FONT, anchor=(0, 0.5), position=(ROW_LABEL_X - left, 0),
                           size=(200, 40))]}


def dropdown(id_, name, options, y):
    return {"id": id_, "name": name, "components": [
        rect(position=(420, y), size=(200, 50)), {"type": "Image", "fields": {"color": BUTTON}},
        {"type": "Dropdown", "fields": {"options": options, "caption_color": TEXT, "caption_font_size": BODY_FONT,
                                        "list_color": BUTTON, "chosen_color": ACCENT}}]}


def settings_page():
    graphics = ["very_low", "low", "med", "high", "very_high"]
    return page("settings", "SettingsPage", [
        {"type": "SettingsMenu", "fields": {
            **{f"{g}_graphic_btn": {"ref": f"settings_{g}", "component": "Button"} for g in graphics},
            "medDifficultyBtn": {"ref": "settings_normal", "component": "Button"},
            "highDifficultyBtn": {"ref": "settings_extreme", "component": "Button"},
            "close_btn": {"ref": "settings_close", "component": "Button"},
            "default_setting": {"ref": "settings_reset", "component": "Button"},
            "audio_master_volume": {"ref": "settings_volume", "component": "Slider"},
            "cameraBrightness": {"ref": "preview_camera"},
            "animatorMenu": {"ref": "menu", "component": "Animator"},
            "rotateSensitivitySlider": {"ref": "settings_sensitivity", "component": "Slider"},
            "brightSlider": {"ref": "settings_brightness", "component": "Slider"},
            "contrastSlider": {"ref": "settings_contrast", "component": "Slider"},
            "dropdownGraphicSetting": {"ref": "settings_graphics", "component": "Dropdown"},
            "dropdownDifficulity": {"ref": "settings_difficulty", "component": "Dropdown"},
            "togglePost": {"ref": "settings_post", "component": "Toggle"},
            "green": CHOSEN_TEXT, "white": TEXT}},
    ], [
        image("settings_background", "Background", PANEL, stretch=True),
        label("Title", "Settings", font=HEADING_FONT, colour=ACCENT, anchor=(0.5, 1), position=(0, -60), size=(500, 70)),
        row_label("Graphics", 190),
        *[small_button(f"settings_{g}", f"Graphics{i}", name, position=(-300 + i * 130, 190), size=(120, 50))
          for i, (g, name) in enumerate(zip(graphics, GRAPHIC_NAMES))],
        dropdown("settings_graphics", "GraphicsLevel", GRAPHIC_NAMES, 190),
        row_label("Difficulty", 120),
        small_button("settings_normal", "Normal", "Normal", position=(-300, 120), size=(120, 50)),
        small_button("settings_extreme", "Extreme", "Extreme", position=(-170, 120), size=(120, 50)),
        dropdown("settings_difficulty", "DifficultyChoice", ["Easy", "Normal", "Hard"], 120),
        slider("settings_volume", "Volume", "ChangeMasterVolume", 45, max_value=1),
        slider("settings_sensitivity", "Sensitivity", "ChangeSensitivity", -10),
        slider("settings_brightness", "Brightness", "ChangeBrightness", -65),
        slider("settings_contrast", "Contrast", "ChangeContrast", -120),
        row_label("Post-processing", -190),
        {"id": "settings_post", "name": "PostProcessing", "components": [
            rect(position=(-300, -190), size=(50, 50)), {"type": "Image", "fields": {"color": BUTTON}},
            {"type": "Toggle", "fields": {"check_color": ACCENT}}]},
        button("settings_touch", "TouchLayout", "Touch layout", BUTTON,
               [call("touch_editor", "SetController", "OpenCustomContoller")], position=(390, -190), size=(260, 50)),
        button("settings_reset", "Reset", "Reset", BUTTON, position=(-160, -280), size=(200, 56)),
        button("settings_close", "Close", "Close", ACCENT, position=(160, -280), size=(200, 56)),
        {"id": "touch_editor", "name": "TouchEditor", "components": [
            {"type": "SetController", "fields": {
                "touchButtons": [{"ref": f"touch_{name.lower()}", "component": "TouchButton"}
                                 for name, *_ in MOVABLE_BUTTONS],
                "Crfpr": {"ref": "touch_editor_panel"}}}],
         # Its own page over the settings page; the rig draws over it and is dragged there.
         "children": [{"id": "touch_editor_panel", "name": "Panel", "active": False,
                       "components": [rect(stretch=True)], "children": [
                           image("touch_editor_background", "Background", BACKGROUND, stretch=True),
                           label("Title", "Touch layout", font=HEADING_FONT, colour=ACCENT, anchor=(0.5, 1),
                                 position=(0, -60), size=(500, 70)),
                           label("Hint", "Drag a button to where your thumb finds it.", font=BODY_FONT,
                                 anchor=(0.5, 1), position=(0, -120), size=(700, 40)),
                           button("touch_editor_done", "Done", "Done", ACCENT,
                                  [call("touch_editor", "SetController", "CloseCustomContoller")],
                                  anchor=(0.5, 0), position=(0, 60), size=(200, 56))]}]},
    ])


def modal_page():
    return page("modal", "Modal", [{"type": "GenericModal", "fields": {
        "yes_button": {"ref": "modal_yes", "component": "Button"},
        "no_button": {"ref": "modal_no", "component": "Button"},
        "question": {"ref": "modal_question", "component": "Text"}}}], [
        image("modal_backdrop", "Backdrop", DIM, stretch=True),
        image("modal_panel", "Panel", PANEL, size=(640, 320)),
        {"id": "modal_question", **label("Question", " ", position=(0, 60), size=(600, 120))},
        button("modal_yes", "Yes", "Yes", ACCENT, position=(-130, -90), size=(200, 64)),
        button("modal_no", "No", "No", BUTTON, position=(130, -90), size=(200, 64)),
    ])


def pause_page():
    return page("pause", "PausePage", [
        {"type": "TouchPanel"},
        {"type": "IngameMenu"},
    ], [
        image("pause_panel", "Panel", PANEL, size=(560, 420)),
        label("Title", "Paused", font=HEADING_FONT, colour=ACCENT, position=(0, 140), size=(400, 70)),
        button("pause_resume", "Resume", "Resume", BUTTON,
               [call("pause", "IngameMenu", "ExitPauseMenu", False)], position=(0, 20), size=(320, 70)),
        button("pause_menu", "MainMenu", "Main menu", BUTTON,
               [call("pause", "IngameMenu", "ExitPauseMenu", True)], position=(0, -80), size=(320, 70)),
    ], order=20)


def touch_button(name, action, anchor, position, movable):
    id_ = f"touch_{name.lower()}"
    fields = {"action": action, "anchor": anchor, "pivot": [0.5, 0.5], "anchored_position": position,
              "size": [TOUCH_BUTTON_SIZE, TOUCH_BUTTON_SIZE], "neutral_color": [1, 1, 1, 0.6],
              "label": TOUCH_LABELS[name], "label_color": [0.02, 0.02, 0.03, 1]}
    components = [{"type": "TouchButton", "fields": fields}]
    if movable:
        components = [rect(anchor=anchor, position=position, size=(TOUCH_BUTTON_SIZE, TOUCH_BUTTON_SIZE))] + components + [
            {"type": "CustomController"}]
    return {"id": id_, "name": name, "components": components}


def touch_rig():
    return {"id": "touch_rig", "name": "TouchRig", "active": False, "components": [{"type": "TouchPanel"}],
            "children": [touch_button(*b, True) for b in MOVABLE_BUTTONS]
                        + [touch_button(*b, False) for b in FIXED_BUTTONS]}


# Where the HUD's lasting parts sit (canvas pixels); subtitles, prompts and flashes come and go over them.
HUD_PLACES = {
    "score": {"anchor": (0.5, 1), "position": (0, -50), "size": (300, 64)},
    "map_button": {"anchor": (1, 1), "position": (-200, -70), "size": (80, 80)},
    "carried": {"anchor": (0, 1), "position": (160, -60), "size": (280, 90)},
    "ring": {"anchor": (0, 1), "position": (70, -165), "size": (100, 100)},
    "auto_aim": {"anchor": (0, 1), "position": (180, -165), "size": (80, 80)},
    "slow_motion": {"anchor": (0, 1), "position": (270, -165), "size": (80, 80)},
    "pickup_list": {"anchor": (0, 0.5), "position": (120, -40), "size": (160, 300)},
}


def screen_box(anchor, position, size, width, height=720):
    """The rectangle (left, bottom, right, top) of a centred-pivot element on a canvas of this size."""
    cx, cy = anchor[0] * width + position[0], anchor[1] * height + position[1]
    return cx - size[0] / 2, cy - size[1] / 2, cx + size[0] / 2, cy + size[1] / 2


def check_hud_layout():
    """Fails the generation when rig buttons and lasting HUD parts overlap at any of the aspects."""
    rig = [(n, a, p, (TOUCH_BUTTON_SIZE, TOUCH_BUTTON_SIZE)) for n, _, a, p in MOVABLE_BUTTONS + FIXED_BUTTONS]
    hud = [(n, w.get("anchor", (0.5, 0.5)), w.get("position", (0, 0)), w["size"]) for n, w in HUD_PLACES.items()]
    for aspect, width in ASPECT_WIDTHS.items():
        boxes = [(n, screen_box(a, p, s, width)) for n, a, p, s in rig + hud]
        for i, (name, (l1, b1, r1, t1)) in enumerate(boxes):
            if l1 < 0 or b1 < 0 or r1 > width or t1 > 720:
                raise SystemExit(f"menu_content: {name} leaves the screen at {aspect}")
            for other, (l2, b2, r2, t2) in boxes[i + 1:]:
                if l1 < r2 and l2 < r1 and b1 < t2 and b2 < t1:
                    raise SystemExit(f"menu_content: {name} overlaps {other} at {aspect}")


def hud_children():
    clear = [0, 0, 0, 0]
    return [
        labelled(image("map_button", "MapButton", [0.8, 0.8, 0.8, 0.7], **HUD_PLACES["map_button"]), "MAP"),
        image("carried", "CarriedWeapons", [0.2, 0.2, 0.2, 0.6], **HUD_PLACES["carried"]),
        labelled(image("auto_aim", "AutoAimButton", [0.9, 0.7, 0.1, 0.7], **HUD_PLACES["auto_aim"]), "AUTO"),
        labelled(image("slow_motion", "SlowMotionButton", [0.4, 0.7, 0.9, 0.7], **HUD_PLACES["slow_motion"]), "SLOW"),
        health_ring(),
        *[image(f"marker_{i}", f"AttackMarker{i}", [0.9, 0, 0, 0.6], active=False, position=p, size=s)
          for i, (p, s) in enumerate([((0, 250), (300, 30)), ((520, 0), (30, 300)), ((0, -250), (300, 30)),
                                      ((-520, 0), (30, 300))])],
        {"id": "item_prompt", "name": "ItemPrompt", "active": False, "components": [
            rect(anchor=(0.5, 0), position=(0, 200), size=(120, 120))],
         "children": [image("item_prompt_image", "Picture", [1, 1, 1, 1], stretch=True)]},
        {"id": "pickup_list", "name": "PickupButtons", "components": [rect(**HUD_PLACES["pickup_list"])]},
        {"id": "sub_bg", "name": "SubtitleBackground", "active": False, "components": [
            rect(anchor=(0.5, 0), position=(0, 70), size=(900, 70)),
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]},
        {"id": "sub_text", **label("Subtitle", "",  anchor=(0.5, 0), position=(0, 70), size=(880, 60))},
        {"id": "sub_interact", **label("Interaction", "", font=BODY_FONT, anchor=(0.5, 0), position=(0, 150),
                                       size=(880, 50))},
        image("blood", "BloodFlash", clear, stretch=True),
        image("poison", "PoisonFlash", clear, stretch=True),
        save_indicator(),
        image("fade", "Fade", [0, 0, 0, 0], active=False, stretch=True),
    ]


def health_ring():
    """Health on the outer ring, thirst on the inner one, each over a dim track."""
    where = HUD_PLACES["ring"]

    def ring_image(id_, name, sprite, colour, fill):
        fields = {"sprite": sprite, "color": colour}
        if fill:
            fields["fill_method"] = "Radial"
        return {"id": id_, "name": name, "components": [rect(stretch=True), {"type": "Image", "fields": fields}]}

    return {"id": "ring", "name": "HealthRing", "components": [
        rect(**where),
        {"type": "Health_circle", "fields": {
            "fine_color": [0.35, 0.8, 0.35, 1], "caution_color": [0.95, 0.7, 0.15, 1],
            "danger_color": [0.85, 0.1, 0.08, 1],
            "health_fill": {"ref": "ring_health", "component": "Image"},
            "thirst_fill": {"ref": "ring_thirst", "component": "Image"},
            "health_fill_Bg": {"ref": "ring_health_bg", "component": "Image"},
            "thirst_fill_Bg": {"ref": "ring_thirst_bg", "component": "Image"},
            "heart_beat_clip": "heart_beat"}}], "children": [
        ring_image("ring_health_bg", "HealthTrack", "ring_outer", [0, 0, 0, 0.55], False),
        ring_image("ring_health", "HealthFill", "ring_outer", [0.35, 0.8, 0.35, 1], True),
        ring_image("ring_thirst_bg", "ThirstTrack", "ring_inner", [0, 0, 0, 0.55], False),
        ring_image("ring_thirst", "ThirstFill", "ring_inner", [0.3, 0.6, 0.95, 1], True),
    ]}


def hub_fields():
    movable = [f"touch_{name.lower()}" for name, *_ in MOVABLE_BUTTONS]
    return {
        "CF2InputRig": {"ref": "touch_rig"},
        "qualitySettings": [{"type": level, "resolutionUnit": unit}
                            for level, unit in zip(GRAPHIC_SETTINGS, [1.5, 1.25, 1, 1, 1])],
        "disable_these_in_hidden_hud_mode": [{"ref": "touch_rig"}],
        "in_game_UI": [{"ref": "touch_rig", "component": "Transform"}],
        "HUDCustmaizable": [{"ref": i, "component": "UiRect"} for i in movable],
        "settingMenu": {"ref": "settings", "component": "SettingsMenu"},
        "mainMenu": {"ref": "menu", "component": "MainMenuUI"},
        "pauseMenu": {"ref": "pause", "component": "IngameMenu"},
        "yes_no_modal": {"ref": "modal", "component": "GenericModal"},
        "health_circle": {"ref": "ring", "component": "Health_circle"},
        "autoAimButton": {"ref": "auto_aim"},
        "maxPayneMode": {"ref": "slow_motion"},
        "runTouchButton": {"ref": "touch_run", "component": "TouchButton"},
        "AutoAimTouchButton": {"ref": "touch_autoaimtouch", "component": "TouchButton"},
        "fadeImage": {"ref": "fade", "component": "Image"},
        "map_button": {"ref": "map_button"},
        "carried_weapon_panel": {"ref": "carried"},
        "saveIndicator": {"ref": "save_indicator", "component": "SaveUIIndicator"},
        "itemIndicatorButton": {"ref": "item_prompt_image", "component": "Image"},
        "contentParentItemsView": {"ref": "pickup_list", "component": "Transform"},
        "bloodScreenImage": {"ref": "blood", "component": "Image"},
        "poisnScreenImage": {"ref": "poison", "component": "Image"},
        "subBg": {"ref": "sub_bg"},
        "subText": {"ref": "sub_text", "component": "Text"},
        "subTextInteract": {"ref": "sub_interact", "component": "Text"},
        "posDetectorEnemy": [{"ref": f"marker_{i}", "component": "Image"} for i in range(4)],
        "controllerData": {"posButtons": [position for *_, position in MOVABLE_BUTTONS]},
        "darkThemeNightVision": NIGHT_AMBIENT,
        "lightThemeNightVision": [0.3, 0.9, 0.3, 1],
    }


def hub_components():
    """The hub object's own sound service, its source and the saved touch layout."""
    return [
        {"type": "AudioSource", "fields": {"play_on_awake": False}},
        {"type": "AudioManager", "fields": {
            "asource": {"ref": "hub", "component": "AudioSource"},
            **{f"{kind}_pickup": f"{kind}_pickup" for kind in ["ammo", "weapon", "food", "drink", "puzzle"]},
            **{f"{kind}_use": f"{kind}_use" for kind in ["ammo", "weapon", "food", "drink", "puzzle"]},
            "weapon_carry_err": "weapon_carry_error", "not_allowed": "not_allowed", "nightVision": "night_vision_on",
            "interactionSoundClips": ["wood_drawer", "metal_drawer", "shelf", "box"],
            "main_theme": "main_theme", "_mixerGroup": "SFX",
            "snapshotWithEffect": "Paused", "snapshotWithoutEffect": "Normal"}},
        {"type": "SaveDataMenu"},
    ]


def main_ui_children():
    return [main_menu_page(), difficulty_page(), settings_page(), modal_page()]


def hub_children():
    """Roots of the hub beside its HUD, menu and loading screen."""
    return [pause_page(), touch_rig(),
            {"id": "preview_camera", "name": "BrightnessPreview", "active": False, "components": [
                {"type": "Camera", "fields": {"depth": -1}}, {"type": "BrightnessContrastSaturation"}]}]


def night_atmosphere():
    """A moonlit night in fog: dark sky, stars, thin clouds and a low ambient light."""
    return {"id": "atmosphere", "name": "Atmosphere", "components": [{"type": "SceneAtmosphere", "fields": {
        "ambient_light": NIGHT_AMBIENT, "fog": True, "fog_color": NIGHT_FOG,
        "fog_start_distance": 3, "fog_end_distance": NIGHT_FOG_END,
        "sky_top_color": [0.006, 0.008, 0.02, 1], "sky_horizon_color": NIGHT_FOG, "sky_ground_color": NIGHT_FOG,
        "cloud_quality": 2, "cloud_cover": 0.35, "cloud_color": [0.07, 0.08, 0.1, 1],
        "star_density": 0.2, "moon_size": 1.8, "moon_direction": [0.35, 0.45, 0.82]}}]}


def night_lights():
    """A faint moon and one warm lantern."""
    return [
        {"id": "light", "name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "LightComponent", "fields": {
            "type": "Directional", "color": [0.55, 0.62, 0.85, 1], "intensity": 0.25}}]},
        {"id": "lantern", "name": "Lantern", "position": [3, 1.8, 6], "components": [
            {"type": "LightComponent", "fields": {
                "type": "Point", "color": [1, 0.62, 0.3, 1], "intensity": 3, "range": 12}}]},
    ]


def ambience():
    return {"id": "ambience", "name": "Ambience", "components": [
        {"type": "AudioSource", "fields": {"play_on_awake": False, "loop": True, "output_group": "Ambience"}},
        {"type": "AmbienManager", "fields": {"audioSourceAmbient": {"ref": "ambience", "component": "AudioSource"},
                                             "ambientMusic": ["ambience_wind"]}}]}


def player_components():
    return [{"type": "FPSPlayer", "fields": {
        "InputComponent": {"ref": "player", "component": "InputControl"},
        "MouseLookComponent": {"ref": "player", "component": "SmoothMouseLook"}}},
        {"type": "InputControl"}, {"type": "SmoothMouseLook"}]
