/*
 * Plain data for one graphics level: a screen size divisor, switches for lighting and effects, and
 * a reference to a scene object, all exposed to reflection through Describe.
 */
#pragma once
// One quality row of the hub's `qualitySettings`, chosen by the saved graphic setting.
#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "game_flow/setting_data.h"

namespace kestro {

struct QualitySettingData {
    Graphic_Setting type = Graphic_Setting::VERYLOW;
    // Must not be zero. With 2, a saved width of 1920 becomes 960; 1 leaves the size as it is.
    float resolutionUnit = 1.0f;  // the saved screen size is divided by it
    bool lightingEnabled = false;
    bool fogEnabled = false;
    bool CameraFilterPack_TV_VignettingEnabled = false;
    bool bloomOptimizedEnabled = false;
    bool HasChrome = false;
    engine::Ref<engine::SceneObject> fleshImpact;

    // Reflection knows a member only by the string given here, so a new member needs its own line.
    static void Describe(engine::Describer<QualitySettingData>& d) {
        d.Field("type", &QualitySettingData::type)
            .Field("resolutionUnit", &QualitySettingData::resolutionUnit)
            .Field("lightingEnabled", &QualitySettingData::lightingEnabled)
            .Field("fogEnabled", &QualitySettingData::fogEnabled)
            .Field("CameraFilterPack_TV_VignettingEnabled", &QualitySettingData::CameraFilterPack_TV_VignettingEnabled)
            .Field("bloomOptimizedEnabled", &QualitySettingData::bloomOptimizedEnabled)
            .Field("HasChrome", &QualitySettingData::HasChrome)
            .Field("fleshImpact", &QualitySettingData::fleshImpact);
    }
};

}  // namespace kestro
