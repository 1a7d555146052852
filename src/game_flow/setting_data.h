/*
 * Holds the player's settings as one comparable value and describes its fields for reading and
 * writing by name. The two choices are enums with range limits in the description, while the
 * numeric settings are described without any.
 */
#pragma once
// The game settings kept inside the progress record.
#include "engine/core/describer.h"
#include "engine/core/enum_names.h"

namespace kestro {

// The range in Describe names the first and last levels, so a level added at either end must move
// that bound too.
enum class Graphic_Setting { VERYLOW = 0, LOW = 1, MEDIUM = 2, HIGH = 3, VERYHIGH = 4 };
}  // namespace kestro

// The specialisation belongs to the engine's namespace, which is why the kestro namespace is
// closed before it and opened again after. It stands ahead of Describe so that it is declared
// before the enum's field is described.
template <>
struct engine::EnumNames<kestro::Graphic_Setting> {
    // Listed in enumerator order: MEDIUM is 2 and its name sits at index 2. A new level needs its
    // name at the matching place.
    static constexpr std::string_view kNames[] = {"VERYLOW", "LOW", "MEDIUM", "HIGH", "VERYHIGH"};
};

namespace kestro {
enum class Difficulty_Level { NORMAL = 0, EXTREME = 1 };

struct SettingData {
    Graphic_Setting graphic_setting = Graphic_Setting::VERYLOW;
    float master_vol = 0.0f;
    Difficulty_Level difficulty = Difficulty_Level::NORMAL;
    float brightness = 0.0f;
    float contrast = 0.0f;
    float widthRes = 0.0f;
    float heightRes = 0.0f;
    bool hasPostProcessing = false;

    // Leaves the member defaults: lowest graphics, normal difficulty, and zero for the volume,
    // brightness, contrast and resolution.
    SettingData() = default;
    // Master volume comes seventh.
    SettingData(Graphic_Setting s, Difficulty_Level dif, float bright, float cont, float wRes, float hRes, float mv,
                bool hasPost)
        : graphic_setting(s),
          master_vol(mv),
          difficulty(dif),
          brightness(bright),
          contrast(cont),
          widthRes(wRes),
          heightRes(hRes),
          hasPostProcessing(hasPost) {}
    // Accepts any content, so a true result says nothing about the ranges.
    bool is_valid() const { return true; }
    // Compares member by member and floats exactly, so a tiny difference in volume makes two
    // settings unequal.
    bool operator==(const SettingData&) const = default;

    static void Describe(engine::Describer<SettingData>& d) {
        d.Lenient()
            .Field("graphic_setting", &SettingData::graphic_setting, engine::kFieldNone,
                   engine::InRange(Graphic_Setting::VERYLOW, Graphic_Setting::VERYHIGH))
            .Field("master_vol", &SettingData::master_vol)
            .Field("difficulty", &SettingData::difficulty, engine::kFieldNone,
                   engine::InRange(Difficulty_Level::NORMAL, Difficulty_Level::EXTREME))
            .Field("brightness", &SettingData::brightness)
            .Field("contrast", &SettingData::contrast)
            .Field("widthRes", &SettingData::widthRes)
            .Field("heightRes", &SettingData::heightRes)
            .Field("hasPostProcessing", &SettingData::hasPostProcessing);
    }
};

}  // namespace kestro
