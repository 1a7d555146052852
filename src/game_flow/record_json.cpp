/*
 * Turns the saved records into JSON and back through one WriteRecord and one ReadRecord overload
 * per type. GameProgressionRecord is the root: its overloads call those of the nested records
 * directly or through the list helpers, down to the single pickup models. Writing copies the
 * values as they are, while reading checks enumerations and the level number before they replace
 * anything. The two directions share only their key strings, so a key has to be changed in both.
 */
#include "game_flow/record_json.h"

#include <string>

#include "engine/core/log.h"
#include "game_flow/game_progression_record.h"
#include "game_flow/helpers.h"

namespace kestro {
namespace {

using engine::Json;
using engine::ReadField;

// The element type picks the WriteRecord overload, so lists nest: a list of weapon records writes
// each one's own list of pickups. An empty vector gives an empty array.
template <class R>
Json WriteList(const std::vector<R>& list) {
    Json array = Json::array();
    for (const R& element : list) array.push_back(WriteRecord(element));
    return array;
}

// A list that is not an array keeps its default; each element reads forgivingly.
template <class R>
void ReadList(const Json& json, std::string_view key, std::vector<R>& out) {
    const auto found = json.find(key);
    // A missing key leaves `out` alone, whereas an empty array passes this test and clears it.
    if (found == json.end() || !found->is_array()) return;
    // Collected aside and moved in at the end, so `out` never holds a half-read list.
    std::vector<R> read;
    read.reserve(found->size());
    for (const Json& element : *found) {
        // Each element starts from its type's defaults, not from what `out` held at that position.
        // An element with damaged fields still takes its place, so the list keeps the array's
        // length.
        R value{};
        ReadRecord(element, value);
        read.push_back(std::move(value));
    }
    out = std::move(read);
}

// The nested record is read over its present contents, so keys missing inside the object keep
// their values too. Anything but an object is skipped as a whole.
template <class R>
void ReadNested(const Json& json, std::string_view key, R& out) {
    const auto found = json.find(key);
    if (found != json.end() && found->is_object()) ReadRecord(*found, out);
}

// Enumerations index tables (quality rows, pickup kinds); values outside keep the default.
template <class E>
void ReadEnum(const Json& json, std::string_view key, E& out, int last) {
    // Read into an int first, so that an unchecked number never reaches the enumeration. A missing
    // key ends here without a warning.
    int number = 0;
    if (!ReadField(json, key, number)) return;
    // `last` is the highest valid value and counts as valid: with last = 3, a stored 3 is taken,
    // while 4 and -1 are logged and `out` stays.
    if (number >= 0 && number <= last) {
        out = static_cast<E>(number);
        return;
    }
    engine::Log::Warning("Progress record: " + std::string(key) + " " + std::to_string(number) +
                         " is out of range 0.." + std::to_string(last) + "; kept " +
                         std::to_string(static_cast<int>(out)));
}

void WriteModelBase(Json& json, const KestroPickupModel& model) {
    // Enumerations are stored as their numbers, so reordering the enumerators would change the
    // meaning of existing saves.
    json["type"] = static_cast<int>(model.type);
    json["pickup_index"] = model.pickup_index;
    json["hash"] = model.hash;
}

void ReadModelBase(const Json& json, KestroPickupModel& out) {
    // ARROW serves as the upper bound; a pickup type numbered above it would be refused on load
    // until this bound is raised.
    ReadEnum(json, "type", out.type, static_cast<int>(Helpers::PickupType::ARROW));
    ReadField(json, "pickup_index", out.pickup_index);
    ReadField(json, "hash", out.hash);
}

// -1 (never played), the main menu or a level; anything else would load a scene that does not exist.
bool IsPlayableLevel(int level) { return level == -1 || (level >= Helpers::LEVEL_MAIN_MENU && level <= Helpers::LEVEL_END); }

}  // namespace

// Also the first step for the derived models, which add their own keys to the object returned
// here; that puts the base fields first.
Json WriteRecord(const KestroPickupModel& model) {
    Json json = Json::object();
    WriteModelBase(json, model);
    return json;
}

Json WriteRecord(const WeaponPickupModel& model) {
    // The cast selects the base overload. Without it the call would resolve to this same function
    // and recurse without end.
    Json json = WriteRecord(static_cast<const KestroPickupModel&>(model));
    json["ammo"] = model.ammo;
    return json;
}

Json WriteRecord(const AmmoPickupModel& model) {
    // Cast to the base for the same reason as in the weapon overload.
    Json json = WriteRecord(static_cast<const KestroPickupModel&>(model));
    json["ammo"] = model.ammo;
    return json;
}

Json WriteRecord(const DrinkPickupModel& model) {
    Json json = WriteRecord(static_cast<const KestroPickupModel&>(model));
    json["health_per_bottle"] = model.health_per_bottle;
    json["water_per_bottle"] = model.water_per_bottle;
    return json;
}

Json WriteRecord(const HealthkitModel& model) {
    Json json = WriteRecord(static_cast<const KestroPickupModel&>(model));
    json["healthPerKit"] = model.healthPerKit;
    return json;
}

Json WriteRecord(const WeaponRecord& record) {
    // Each inner pair becomes a key and its value, and the order of the pairs is the key order of
    // the saved object.
    return Json{{"weapon_number", record.weapon_number},
                {"ammo", record.ammo},
                {"is_among_the_two_carried", record.is_among_the_two_carried},
                {"is_equipped", record.is_equipped},
                {"pickups", WriteList(record.pickups)}};
}

Json WriteRecord(const DrinkRecord& record) {
    return Json{{"drink_number", record.drink_number}, {"bottles", WriteList(record.bottles)}};
}

Json WriteRecord(const HealthKitRecord& record) {
    return Json{{"health_kit_number", record.health_kit_number}, {"kits", WriteList(record.kits)}};
}

Json WriteRecord(const PuzzleRecord& record) {
    return Json{{"puzzle_number", record.puzzle_number}, {"hash", record.hash}, {"used", record.used}};
}

Json WriteRecord(const PlayerHealth& record) { return Json{{"health_status", record.health_status}}; }

Json WriteRecord(const PlayerThirst& record) { return Json{{"thirst_status", record.thirst_status}}; }

Json WriteRecord(const SettingData& record) {
    // Both enumerations go out as numbers, which ReadEnum checks against their ranges on the way
    // back.
    return Json{{"graphic_setting", static_cast<int>(record.graphic_setting)},
                {"master_vol", record.master_vol},
                {"difficulty", static_cast<int>(record.difficulty)},
                {"brightness", record.brightness},
                {"contrast", record.contrast},
                {"widthRes", record.widthRes},
                {"heightRes", record.heightRes},
                {"hasPostProcessing", record.hasPostProcessing}};
}

Json WriteRecord(const CheckpointData& record) {
    return Json{{"position", engine::ToJson(record.position)},
                {"rotation", engine::ToJson(record.rotation)},
                {"checkpoint_hash", record.checkpoint_hash}};
}

// Root of the save. A new field needs an entry here and a matching read in the
// GameProgressionRecord overload of ReadRecord; with only one of them, its value is lost between
// saving and loading.
Json WriteRecord(const GameProgressionRecord& record) {
    return Json{{"current_level", record.current_level},
                {"current_scrap", record.current_scrap},
                {"weapon_record", WriteList(record.weapon_record)},
                {"drink_record", WriteList(record.drink_record)},
                {"health_record", WriteList(record.health_record)},
                {"puzzle_record", WriteList(record.puzzle_record)},
                {"p_health", WriteRecord(record.p_health)},
                {"p_thirst", WriteRecord(record.p_thirst)},
                {"game_settings", WriteRecord(record.game_settings)},
                {"last_checkpoint", WriteRecord(record.last_checkpoint)}};
}

void ReadRecord(const Json& json, KestroPickupModel& out) { ReadModelBase(json, out); }

// The derived readers call ReadModelBase on the same flat object, since base and own fields are
// stored side by side and not nested.
void ReadRecord(const Json& json, WeaponPickupModel& out) {
    ReadModelBase(json, out);
    ReadField(json, "ammo", out.ammo);
}

void ReadRecord(const Json& json, AmmoPickupModel& out) {
    ReadModelBase(json, out);
    ReadField(json, "ammo", out.ammo);
}

void ReadRecord(const Json& json, DrinkPickupModel& out) {
    ReadModelBase(json, out);
    ReadField(json, "health_per_bottle", out.health_per_bottle);
    ReadField(json, "water_per_bottle", out.water_per_bottle);
}

void ReadRecord(const Json& json, HealthkitModel& out) {
    ReadModelBase(json, out);
    ReadField(json, "healthPerKit", out.healthPerKit);
}

// Fields are read independently of each other, so a damaged "ammo" still lets the weapon number
// and the pickups load.
void ReadRecord(const Json& json, WeaponRecord& out) {
    ReadField(json, "weapon_number", out.weapon_number);
    ReadField(json, "ammo", out.ammo);
    ReadField(json, "is_among_the_two_carried", out.is_among_the_two_carried);
    ReadField(json, "is_equipped", out.is_equipped);
    ReadList(json, "pickups", out.pickups);
}

void ReadRecord(const Json& json, DrinkRecord& out) {
    ReadField(json, "drink_number", out.drink_number);
    ReadList(json, "bottles", out.bottles);
}

void ReadRecord(const Json& json, HealthKitRecord& out) {
    ReadField(json, "health_kit_number", out.health_kit_number);
    ReadList(json, "kits", out.kits);
}

void ReadRecord(const Json& json, PuzzleRecord& out) {
    ReadField(json, "puzzle_number", out.puzzle_number);
    ReadField(json, "hash", out.hash);
    ReadField(json, "used", out.used);
}

void ReadRecord(const Json& json, PlayerHealth& out) { ReadField(json, "health_status", out.health_status); }

void ReadRecord(const Json& json, PlayerThirst& out) { ReadField(json, "thirst_status", out.thirst_status); }

void ReadRecord(const Json& json, SettingData& out) {
    // The bounds are the top enumerators of each type; a level added above VERYHIGH or EXTREME has
    // to be entered here as well, or it loads as the default.
    ReadEnum(json, "graphic_setting", out.graphic_setting, static_cast<int>(Graphic_Setting::VERYHIGH));
    ReadField(json, "master_vol", out.master_vol);
    ReadEnum(json, "difficulty", out.difficulty, static_cast<int>(Difficulty_Level::EXTREME));
    ReadField(json, "brightness", out.brightness);
    ReadField(json, "contrast", out.contrast);
    ReadField(json, "widthRes", out.widthRes);
    ReadField(json, "heightRes", out.heightRes);
    ReadField(json, "hasPostProcessing", out.hasPostProcessing);
}

void ReadRecord(const Json& json, CheckpointData& out) {
    ReadField(json, "position", out.position);
    ReadField(json, "rotation", out.rotation);
    ReadField(json, "checkpoint_hash", out.checkpoint_hash);
}

void ReadRecord(const Json& json, GameProgressionRecord& out) {
    // Goes through a local so that a refused number never touches `out`. LEVEL_END is accepted;
    // LEVEL_END + 1 is logged and the former level stays, while the rest of the record still
    // loads.
    int level = out.current_level;
    if (ReadField(json, "current_level", level)) {
        if (IsPlayableLevel(level)) {
            out.current_level = level;
        } else {
            engine::Log::Warning("Progress record: current_level " + std::to_string(level) +
                                 " names no level; kept " + std::to_string(out.current_level));
        }
    }
    ReadField(json, "current_scrap", out.current_scrap);
    ReadList(json, "weapon_record", out.weapon_record);
    ReadList(json, "drink_record", out.drink_record);
    ReadList(json, "health_record", out.health_record);
    ReadList(json, "puzzle_record", out.puzzle_record);
    // These four are single objects, not arrays, hence ReadNested: a save without "game_settings"
    // keeps the settings `out` came with.
    ReadNested(json, "p_health", out.p_health);
    ReadNested(json, "p_thirst", out.p_thirst);
    ReadNested(json, "game_settings", out.game_settings);
    ReadNested(json, "last_checkpoint", out.last_checkpoint);
}

}  // namespace kestro
