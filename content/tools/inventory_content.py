"""The inventory in scene 1: the inventory page (six weapon slots, the supplies,
twelve puzzle slots, scrap), the HUD's pickup alert, arrow-craft timer, scrap
conversion and carried-weapon panel, the pick-up button template, the pool's
highlight particles, and the items' pictures. Used by generate_game_flow_content.py
and menu_content.py."""
import menu_content
import pictures

ALERT_CONTROLLER = "pickup_alert"
WEAPON_NAMES = ["Knife", "Bow", "Colt", "Blade", "AK47", "Shotgun"]  # by weapon number - 1
WEAPONS_WITH_MAGAZINES = {"Colt", "AK47", "Shotgun"}
KIT_SLOTS, DRINK_SLOTS, PUZZLE_SLOTS = 2, 2, 12
PUZZLE_NAMES = {0: "key"}  # puzzle number -> its picture
SLOT = [0.14, 0.14, 0.16, 1]
FRAME = [0.07, 0.07, 0.085, 1]  # an empty slot's place, so the page shows every slot it has
COUNT_FONT = 34
HIGHLIGHT_COLOURS = {"weapon": [0.95, 0.75, 0.3, 0.8], "health": [0.9, 0.2, 0.2, 0.8],
                     "water": [0.35, 0.65, 1, 0.8], "wood": [0.75, 0.5, 0.25, 0.8], "puzzle": [0.5, 0.95, 0.5, 0.8]}
# Item pictures: name -> (shape, colour).
ICONS = {
    "knife": ("blade", (200, 205, 215)), "bow": ("bow", (170, 120, 70)), "colt": ("pistol", (170, 175, 185)),
    "blade": ("blade", (225, 225, 235)), "ak47": ("rifle", (150, 150, 160)), "shotgun": ("rifle", (140, 110, 80)),
    "pistol_ammo": ("bullets", (215, 170, 60)), "arrows": ("bullets", (170, 120, 70)),
    "health_kit": ("cross", (225, 45, 40)), "water": ("drop", (90, 160, 240)), "key": ("key", (225, 190, 70)),
    "wood": ("logs", (150, 100, 55)), "scrap": ("gear", (160, 165, 170)),
}
AMMO_ICONS = {"Bow": "arrows", "Colt": "pistol_ammo", "AK47": "pistol_ammo", "Shotgun": "pistol_ammo"}
# HUD places beside the lasting parts of menu_content.HUD_PLACES (checked by its layout check).
HUD_PLACES = {
    "pickup_alert": {"anchor": (0.5, 1), "position": (0, -270), "size": (240, 80)},
    "craft_timer": {"anchor": (0.5, 1), "position": (200, -270), "size": (64, 64)},
    "scrap_shown": {"anchor": (0.5, 1), "position": (-210, -270), "size": (140, 64)},
}


def icon_picture(shape, colour, size=64):
    """A light pictogram on a clear ground."""
    def inside(x, y):
        u, v = x / size, y / size
        if shape == "cross":
            return (0.38 < u < 0.62 and 0.15 < v < 0.85) or (0.15 < u < 0.85 and 0.38 < v < 0.62)
        if shape == "drop":
            return (u - 0.5) ** 2 + (v - 0.62) ** 2 < 0.28 ** 2 or (abs(u - 0.5) < (v - 0.1) * 0.55 and v < 0.62)
        if shape == "key":
            ring = 0.06 < (u - 0.3) ** 2 * 4 + (v - 0.5) ** 2 * 4 < 0.2
            return ring or (0.45 < u < 0.9 and 0.46 < v < 0.54) or (0.75 < u < 0.82 and 0.54 < v < 0.68)
        if shape == "pistol":
            return (0.15 < u < 0.85 and 0.3 < v < 0.45) or (0.55 < u < 0.75 and 0.45 < v < 0.8)
        if shape == "rifle":
            return (0.05 < u < 0.95 and 0.4 < v < 0.52) or (0.6 < u < 0.7 and 0.52 < v < 0.75)
        if shape == "blade":
            return (0.1 < u < 0.75 and 0.44 < v < 0.54 and v - 0.44 < (0.75 - u)) or (0.75 < u < 0.92 and 0.4 < v < 0.6)
        if shape == "bow":
            return 0.34 ** 2 < (u - 0.2) ** 2 + (v - 0.5) ** 2 < 0.4 ** 2 and u > 0.2 or (0.2 < u < 0.24 and 0.12 < v < 0.88)
        if shape == "bullets":
            return any(abs(u - cx) < 0.07 and 0.25 < v < 0.8 for cx in (0.3, 0.5, 0.7))
        if shape == "logs":
            return any((u - 0.5) ** 2 * 0.2 + (v - cy) ** 2 < 0.11 ** 2 for cy in (0.35, 0.65))
        if shape == "gear":
            r = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
            return 0.12 < r < 0.3 or (0.3 <= r < 0.4 and (int((u + v) * 10) % 2 == 0))
        return False
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            row += (*colour, 255) if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0)
        rows.append(row)
    return pictures.png(size, size, rows, alpha=True)


def item_pictures():
    """File name (under content/textures/items/) -> PNG bytes."""
    return {f"{name}.png": icon_picture(*made) for name, made in ICONS.items()}


def pool_template(name):
    """A pooled object; the highlights carry the particles a pickup shows while it can be taken."""
    kind = name.removeprefix("highlight_pickup_") if name.startswith("highlight_pickup") else None
    if kind is None:
        return {"name": name, "active": False}
    colour = HIGHLIGHT_COLOURS.get(kind, HIGHLIGHT_COLOURS["puzzle"])
    return {"name": name, "active": False, "components": [{"type": "ParticleSystemComponent", "fields": {
        "play_on_awake": False, "looping": True, "duration": 1, "emission_rate": 12, "lifetime": 1.2, "speed": 0.4,
        "size": 0.06, "start_color": colour, "end_color": [colour[0], colour[1], colour[2], 0],
        "cone_angle": 20, "gravity": [0, 0.3, 0], "additive": True}}]}


def text(name, value, font, colour=menu_content.TEXT, **where):
    return {"name": name, "components": [menu_content.rect(**where), {"type": "Text", "fields": {
        "text": value, "font_size": font, "alignment": "MiddleCenter", "color": colour}}]}


def slot_button(ref, component):
    return {"type": "Button", "fields": {"on_click": [menu_content.call(ref, component, "OnTap")]}}


def weapon_slot(index, name):
    id_ = f"weapon_view_{index}"
    return {"id": id_, "name": name, "active": False, "components": [
        menu_content.rect(position=(-475 + index * 190, 150), size=(170, 110)),
        {"type": "Image", "fields": {"color": SLOT}}, slot_button(id_, "WeaponView"),
        {"type": "WeaponView", "fields": {"icon": name.lower(), **({"ammo_icon": AMMO_ICONS[name]} if name in AMMO_ICONS else {}),
                                          "ammo_txt": {"ref": f"{id_}_ammo", "component": "Text"}}}],
        "children": [text("Name", name, menu_content.BODY_FONT, position=(0, 28), size=(160, 36)),
                     {"id": f"{id_}_ammo", **text("Ammo", "\u06f0", COUNT_FONT, colour=menu_content.CHOSEN_TEXT,
                                                  position=(0, -22), size=(160, 40))}]}


def supply_slot(index, kind):
    """Kits then drinks, each one level down in its slot: the slot's position is the view's number."""
    view, name, count_field, sounds = {
        "kit": ("HealthkitView", "Health kit", "healthkit_numbers_txt",
                {"use_sound": "food_use", "full_sound": "not_allowed", "empty_sound": "not_allowed"}),
        "drink": ("DrinkView", "Water", "bottles_number_txt", {"use_sound": "drink_use", "empty_sound": "not_allowed"}),
    }[kind]
    id_ = f"supply_view_{index}"
    return {"name": f"Slot{index}", "components": [menu_content.rect(position=(-475 + index * 190, -5), size=(170, 110))],
            "children": [{"id": id_, "name": name, "active": False, "components": [
                menu_content.rect(stretch=True), {"type": "Image", "fields": {"color": SLOT}}, slot_button(id_, view),
                {"type": view, "fields": {"icon": "health_kit" if kind == "kit" else "water",
                                          count_field: {"ref": f"{id_}_count", "component": "Text"}, **sounds}}],
                "children": [text("Name", name, menu_content.BODY_FONT, position=(0, 28), size=(160, 36)),
                             {"id": f"{id_}_count", **text("Count", "\u06f0", COUNT_FONT,
                                                           colour=menu_content.CHOSEN_TEXT, position=(0, -22),
                                                           size=(160, 40))}]}]}


def puzzle_slot(index):
    picture = PUZZLE_NAMES.get(index, "")
    return {"id": f"puzzle_view_{index}", "name": f"Puzzle{index}", "active": False, "components": [
        menu_content.rect(position=(-550 + index * 100, -165), size=(88, 88)),
        {"type": "Image", "fields": {"color": SLOT}}, {"type": "PuzzleView", "fields": {"icon": picture} if picture else {}}],
        "children": [{"name": "Picture", "components": [menu_content.rect(size=(64, 64)), {
            "type": "Image", "fields": {"sprite": picture} if picture else {"color": [0, 0, 0, 0]}}]}]}


def frames(name, places, size):
    return {"name": name, "components": [menu_content.rect(stretch=True)], "children": [
        {"name": f"Frame{i}", "components": [menu_content.rect(position=p, size=size),
                                             {"type": "Image", "fields": {"color": FRAME}}]}
        for i, p in enumerate(places)]}


def heading(name, value, y):
    return text(name, value, menu_content.BODY_FONT, colour=menu_content.ACCENT, anchor=(0.5, 0.5),
                position=(-470, y), size=(300, 36))


def inventory_page():
    weapons = [weapon_slot(i, name) for i, name in enumerate(WEAPON_NAMES)]
    supplies = [supply_slot(i, "kit") for i in range(KIT_SLOTS)] + \
               [supply_slot(KIT_SLOTS + i, "drink") for i in range(DRINK_SLOTS)]
    return menu_content.page("inventory", "InventoryPage", [
        {"type": "TouchPanel"},
        {"type": "InventoryManager", "fields": {
            "pickupSystem": {"ref": "inventory", "component": "PickupSystem"},
            "carried_weapons_slot_I": [{"ref": f"carried_1_{i}_button", "component": "TouchButton"} for i in range(6)],
            "carried_weapons_slot_II": [{"ref": f"carried_2_{i}_button", "component": "TouchButton"} for i in range(6)],
            "inventory_sound": "menu_click", "sound_puzzle_use": "puzzle_use", "sound_puzzle_no_match": "not_allowed"}},
        {"type": "PickupSystem", "fields": {
            "pickup_alert": {"ref": "pickup_alert", "component": "Animator"},
            "newly_added_pickup": {"ref": "pickup_alert_icon", "component": "Image"},
            "newly_added_pickup_numbers": {"ref": "pickup_alert_count", "component": "Text"},
            "weapon_views": [{"ref": f"weapon_view_{i}", "component": "WeaponView"} for i in range(6)],
            "drink_views": [{"ref": f"supply_view_{KIT_SLOTS + i}", "component": "DrinkView"} for i in range(DRINK_SLOTS)],
            "healthkit_views": [{"ref": f"supply_view_{i}", "component": "HealthkitView"} for i in range(KIT_SLOTS)],
            "puzzle_views": [{"ref": f"puzzle_view_{i}", "component": "PuzzleView"} for i in range(PUZZLE_SLOTS)],
            "arrow_craft_timer": {"ref": "craft_timer", "component": "Animator"},
            "arrow_craft_countdown": 3,
            "scrapImage": {"ref": "scrap_shown_image", "component": "Image"},
            "amountOfScrap": {"ref": "scrap_shown_amount", "component": "Text"},
            "totalScrapUi": {"ref": "inventory_scrap_total", "component": "Text"}}},
    ], [
        menu_content.image("inventory_backdrop", "Backdrop", [0.02, 0.02, 0.03, 0.93], stretch=True),
        text("Title", "Inventory", menu_content.HEADING_FONT, colour=menu_content.ACCENT, anchor=(0.5, 1),
             position=(0, -50), size=(500, 70)),
        heading("WeaponsHeading", "Weapons", 225),
        frames("WeaponFrames", [(-475 + i * 190, 150) for i in range(len(WEAPON_NAMES))], (170, 110)),
        {"name": "Weapons", "components": [menu_content.rect(stretch=True)], "children": weapons},
        heading("SuppliesHeading", "Supplies", 70),
        frames("SupplyFrames", [(-475 + i * 190, -5) for i in range(KIT_SLOTS + DRINK_SLOTS + 1)], (170, 110)),
        {"name": "Supplies", "components": [menu_content.rect(stretch=True)], "children": supplies},
        text("ScrapLabel", "Scrap", menu_content.BODY_FONT, position=(285, 23), size=(160, 36)),
        {"id": "inventory_scrap_total", **text("ScrapTotal", "0", COUNT_FONT, position=(285, -27), size=(160, 40))},
        heading("PuzzlesHeading", "Puzzle items", -100),
        frames("PuzzleFrames", [(-550 + i * 100, -165) for i in range(PUZZLE_SLOTS)], (88, 88)),
        {"name": "Puzzles", "components": [menu_content.rect(stretch=True)],
         "children": [puzzle_slot(i) for i in range(PUZZLE_SLOTS)]},
        menu_content.button("inventory_close", "Close", "Close", menu_content.ACCENT,
                            [menu_content.call("inventory", "InventoryManager", "CloseInventory")],
                            position=(160, -285), size=(200, 56)),
        menu_content.button("inventory_exit", "MainMenu", "Main menu", menu_content.BUTTON,
                            [menu_content.call("inventory", "InventoryManager", "ExitGame")],
                            position=(-160, -285), size=(200, 56)),
    ], order=15)


def alert_controller():
    """The pickup alert fades in on "startloading" or "setidle", stays, and fades out by 3 s."""
    shown = [(0, 0), (0.2, 1), (2.6, 1), (3.0, 0)]

    def alpha(path, component, top=1.0):
        return {"path": path, "component": component, "field": "color.a",
                "keys": [{"time": t, "value": v * top} for t, v in shown]}

    hidden = [{"path": p, "component": c, "field": "color.a", "keys": [{"time": 0, "value": 0}]}
              for p, c in [("", "Image"), ("Icon", "Image"), ("Count", "Text")]]
    # The panel stays see-through, so the night still shows behind the alert.
    alert = {"name": "Alert", "length": 3,
             "curves": [alpha("", "Image", 0.65), alpha("Icon", "Image"), alpha("Count", "Text")]}
    return {
        "type": "AnimatorController",
        "parameters": [{"name": t, "type": "trigger"} for t in ["startloading", "setidle"]],
        "states": [{"name": "Hidden", "loop": True, "curves": hidden}, alert],
        "transitions": [
            *[{"from": "any", "to": "Alert", "can_transition_to_self": True,
               "conditions": [{"parameter": t, "mode": "if"}]} for t in ["startloading", "setidle"]],
            {"from": "Alert", "to": "Hidden", "has_exit_time": True, "exit_time": 1},
        ],
    }


def hud_children():
    """The HUD's inventory parts: the pickup alert, the arrow-craft timer and the scrap conversion."""
    alert = HUD_PLACES["pickup_alert"]
    return [
        {"id": "pickup_alert", "name": "PickupAlert", "active": False, "components": [
            menu_content.rect(**alert), {"type": "Image", "fields": {"color": [0, 0, 0, 0.65]}},
            {"type": "Animator", "fields": {"controller": ALERT_CONTROLLER}}],
         "children": [{"id": "pickup_alert_icon", "name": "Icon", "components": [
             menu_content.rect(position=(-70, 0), size=(64, 64)), {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]},
             {"id": "pickup_alert_count", **text("Count", "", 40, position=(40, 0), size=(140, 64))}]},
        {"id": "craft_timer", "name": "ArrowCraftTimer", "components": [
            menu_content.rect(**HUD_PLACES["craft_timer"]),
            {"type": "Image", "fields": {"sprite": "ring_outer", "color": [0.75, 0.5, 0.25, 1], "fill_method": "Radial",
                                         "fill_amount": 0}},
            {"type": "Animator", "fields": {"controller": menu_content.PAGE_CONTROLLER}}, {"type": "PageVisibility"}]},
        {"name": "ScrapShown", "components": [menu_content.rect(**HUD_PLACES["scrap_shown"])], "children": [
            {"id": "scrap_shown_image", "name": "Picture", "components": [
                menu_content.rect(position=(-40, 0), size=(56, 56)), {"type": "Image", "fields": {"enabled": False}}]},
            {"id": "scrap_shown_amount", "name": "Amount", "components": [
                menu_content.rect(position=(30, 0), size=(80, 56)),
                {"type": "Text", "fields": {"enabled": False, "text": "", "font_size": 36, "alignment": "MiddleCenter",
                                            "color": menu_content.TEXT}}]}]},
    ]


def carried_panel():
    """The HUD's two carried-weapon slots: per slot one panel per weapon, shown while it is carried, with
    its ammo label and an invisible selection button over it."""
    where = menu_content.HUD_PLACES["carried"]
    left, top = where["position"]  # the panel is anchored top left, as its buttons are

    def panel(slot, index, name):
        x = -70 if slot == 1 else 70
        return {"id": f"carried_{slot}_{index}", "name": f"Slot{slot}{name}", "active": False, "components": [
            menu_content.rect(position=(x, 0), size=(130, 80)), {"type": "Image", "fields": {"color": SLOT}},
            {"type": "BaseObserverCarriedWeapon", "fields": {
                "weapon_number": index, "weapon_has_magazines": name in WEAPONS_WITH_MAGAZINES,
                "ammo_txt": {"ref": f"carried_{slot}_{index}_ammo", "component": "Text"}}}],
            "children": [text("Name", name, 20, position=(0, 20), size=(120, 30)),
                         {"id": f"carried_{slot}_{index}_ammo", **text("Ammo", "", 26, position=(0, -15), size=(120, 36))},
                         {"id": f"carried_{slot}_{index}_button", "name": "Select", "components": [{"type": "TouchButton", "fields": {
                             "action": f"Select Weapon {index + 1}", "anchor": [0, 1], "pivot": [0.5, 0.5],
                             "anchored_position": [left + x, top], "size": [130, 80],
                             "neutral_color": [1, 1, 1, 0], "label": ""}}]}]}

    return {"id": "carried", "name": "CarriedWeapons", "components": [
        menu_content.rect(**where), {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 0.6]}}, {"type": "TouchPanel"}],
        "children": [panel(slot, i, name) for slot in (1, 2) for i, name in enumerate(WEAPON_NAMES)]}


def pickup_button_template():
    """The HUD's pick-up button that walk-in pickups copy into the list, pulsing."""
    return {"id": "pickup_button", "name": "PickupButton", "active": False, "components": [
        menu_content.rect(size=(140, 140)), {"type": "Image", "fields": {"color": [1, 1, 1, 0.3]}},
        {"type": "Button"},
        {"type": "ItemPickupEvent", "fields": {"image": {"ref": "pickup_button_picture", "component": "Image"}}}],
        "children": [{"id": "pickup_button_picture", "name": "Picture", "components": [
            menu_content.rect(size=(100, 100)), {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]}]}


def hub_fields():
    return {"inventoryManager": {"ref": "inventory", "component": "InventoryManager"},
            "closeButton": {"ref": "inventory_close"},
            "itemPickupEventPrefab": {"ref": "pickup_button", "component": "ItemPickupEvent"}}
