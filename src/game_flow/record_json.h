#pragma once
// The JSON shape of the saved records: objects whose keys are the field names in
// declaration order, positions as {"x","y","z"}, rotations as {"x","y","z","w"},
// item models with their base fields first. Reading is forgiving: a missing key or
// a value of the wrong type keeps the field's default, so one damaged value does
// not cost the whole save. The same shape serves reflection (scenes, state dumps).
#include "engine/core/field_codec.h"
#include "engine/persistence/json_record.h"
#include "game_flow/checkpoint_data.h"
#include "game_flow/inventory_records.h"
#include "game_flow/player_vitals_records.h"
#include "game_flow/setting_data.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class GameProgressionRecord;

engine::Json WriteRecord(const KestroPickupModel& model);
engine::Json WriteRecord(const WeaponPickupModel& model);
engine::Json WriteRecord(const AmmoPickupModel& model);
engine::Json WriteRecord(const DrinkPickupModel& model);
engine::Json WriteRecord(const HealthkitModel& model);
engine::Json WriteRecord(const WeaponRecord& record);
engine::Json WriteRecord(const DrinkRecord& record);
engine::Json WriteRecord(const HealthKitRecord& record);
engine::Json WriteRecord(const PuzzleRecord& record);
engine::Json WriteRecord(const PlayerHealth& record);
engine::Json WriteRecord(const PlayerThirst& record);
engine::Json WriteRecord(const SettingData& record);
engine::Json WriteRecord(const CheckpointData& record);
engine::Json WriteRecord(const GameProgressionRecord& record);

// `out` starts as the default to keep; present keys of the right type replace it.
void ReadRecord(const engine::Json& json, KestroPickupModel& out);
void ReadRecord(const engine::Json& json, WeaponPickupModel& out);
void ReadRecord(const engine::Json& json, AmmoPickupModel& out);
void ReadRecord(const engine::Json& json, DrinkPickupModel& out);
void ReadRecord(const engine::Json& json, HealthkitModel& out);
void ReadRecord(const engine::Json& json, WeaponRecord& out);
void ReadRecord(const engine::Json& json, DrinkRecord& out);
void ReadRecord(const engine::Json& json, HealthKitRecord& out);
void ReadRecord(const engine::Json& json, PuzzleRecord& out);
void ReadRecord(const engine::Json& json, PlayerHealth& out);
void ReadRecord(const engine::Json& json, PlayerThirst& out);
void ReadRecord(const engine::Json& json, SettingData& out);
void ReadRecord(const engine::Json& json, CheckpointData& out);
void ReadRecord(const engine::Json& json, GameProgressionRecord& out);

template <class R>
concept SavedRecord = requires(const R& record, R& out, const engine::Json& json) {
    { WriteRecord(record) } -> std::same_as<engine::Json>;
    ReadRecord(json, out);
};

}  // namespace kestro

namespace engine {

// Reflected fields holding saved records use the save file's shape.
template <class R>
    requires kestro::SavedRecord<R>
struct FieldCodec<R> {
    static std::string TypeName() { return TypeNameOf<R>(); }
    static Json Write(const R& value, const ReferenceCodec&) { return kestro::WriteRecord(value); }
    static void Read(R& out, const Json& value, const ReferenceCodec&) {
        if (!value.is_object()) detail::ThrowExpected("object", value);
        R read = out;
        kestro::ReadRecord(value, read);
        out = std::move(read);
    }
    static void Copy(R& target, const R& source, const ReferenceRemap&) { target = source; }
};

}  // namespace engine
