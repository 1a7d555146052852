"""Scene 2, the graybox arena where the game's systems meet, and the templates its
level driver copies. The object names are a contract (docs of the level): scripted
sessions use them and later content adds its objects beside them."""
import level_02_damage
import level_02_pickups
import level_02_triggers
import level_02_weapons
import level_02_zombies
import menu_content
import player_rig
import player_rig_look

RANDOM_ZOMBIE = "RandomZombie"
HALF = 20  # the arena runs from -HALF to HALF on x and z
WALL_HEIGHT = 3
STONE = [0.3, 0.3, 0.32, 1]


def templates():
    """File name -> template, written to content/templates/."""
    return level_02_zombies.templates()


def block(id_, name, tag, position, size, colour):
    """A solid box on layer 0: its collider, and its look as a child so the collider keeps scale 1."""
    return {"id": id_, "name": name, "tag": tag, "position": list(position), "components": [
        {"type": "BoxCollider", "fields": {"size": list(size)}}],
        "children": [{"name": "Look", "scale": list(size), "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Box"}},
            {"type": "MeshRenderer", "fields": {"color": colour}}]}]}


def arena():
    """The floor, four walls round it, a wall to hide behind and a low ledge."""
    h = WALL_HEIGHT / 2
    return [
        block("floor", "Floor", "Dirt", (0, -0.1, 0), (2 * HALF, 0.2, 2 * HALF), [0.32, 0.3, 0.27, 1]),
        block("wall_north", "North wall", "Stone", (0, h, HALF), (2 * HALF, WALL_HEIGHT, 0.4), STONE),
        block("wall_south", "South wall", "Stone", (0, h, -HALF), (2 * HALF, WALL_HEIGHT, 0.4), STONE),
        block("wall_east", "East wall", "Stone", (HALF, h, 0), (0.4, WALL_HEIGHT, 2 * HALF), STONE),
        block("wall_west", "West wall", "Stone", (-HALF, h, 0), (0.4, WALL_HEIGHT, 2 * HALF), STONE),
        block("wall", "Wall", "Stone", (0, 1.25, 11), (5, 2.5, 0.4), [0.36, 0.35, 0.33, 1]),
        block("low_ledge", "Low ledge", "Stone", (-7, 0.2, 4), (3, 0.4, 2), [0.34, 0.33, 0.3, 1]),
    ]


SPAWN_POINTS = level_02_zombies.SPAWN_POINTS


def driver():
    return {"id": "level", "name": "Level", "components": [{"type": "BaseSceneGameplay", "fields": {
        "show_HUD_AfterSeconds": 0.5,
        "randZombiesPrfbs": [RANDOM_ZOMBIE],
        "randZombieNumber": 2,
        "randSpawnPoints": [{"ref": id_, "component": "Transform"} for id_, _, _ in SPAWN_POINTS],
        "initialZombiesInScene": [{"ref": id_} for id_ in level_02_zombies.SCENE_ZOMBIES],
        "player_interactable_awareness_zone": 4,
        "zombie_alert_zone": 30}}]}


def snapshot():
    """What must stay as saved; the fog and the far distance of the level until a save keeps others."""
    return {"id": "snapshot", "name": "Snapshot", "components": [{"type": "SaveDataEx", "fields": {
        "currentColor": menu_content.NIGHT_FOG, "currentFar": menu_content.NIGHT_FOG_END,
        **level_02_pickups.snapshot_fields()}}]}


def checkpoint(id_, name, position):
    return {"id": id_, "name": name, "position": list(position), "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 2, 1.5], "is_trigger": True}},
        {"type": "Checkpoint", "fields": {"hasTrigger": True}}]}


def scene():
    return {
        "name": "level_02",
        "objects": [
            *arena(),
            *menu_content.night_lights(),
            menu_content.night_atmosphere(),
            player_rig.rig_instance((0, 0, 0)),
            player_rig.ledge((13, 0, -12)),
            player_rig.pond((-12, 0, -12)),
            *player_rig_look.look_target_objects(),
            menu_content.ambience(),
            driver(),
            *({"id": id_, "name": name, "position": list(position)} for id_, name, position in SPAWN_POINTS),
            snapshot(),
            {"id": "npc_manager", "name": "NPC Manager", "components": [{"type": "NPCRegistry"}]},
            checkpoint("checkpoint_a", "Checkpoint A", (0, 1, 6)),
            checkpoint("checkpoint_b", "Checkpoint B", (8, 1, -6)),
            *level_02_triggers.trigger_objects(),
            *level_02_weapons.level_objects(),
            *level_02_pickups.level_objects(),
            *level_02_zombies.level_objects(),
            *level_02_damage.level_objects(),
        ],
    }
