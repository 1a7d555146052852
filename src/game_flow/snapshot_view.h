#pragma once
// Pieces the scene-state snapshots share: applying a saved far distance and
// walking an object list beside its saved list.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/camera/camera_component.h"
#include "engine/render/lights/render_settings.h"

namespace kestro {

// The fog end and the far clip take the saved distance; one below 5 (never saved,
// or saved while a cut held the camera short) changes nothing and becomes 40.
inline void ApplySavedFar(engine::Camera& camera, float& far_distance) {
    if (far_distance < 5.0f) {
        far_distance = 40.0f;
        return;
    }
    engine::RenderSettings::fog_end_distance = far_distance;
    camera.far_clip_plane = far_distance;
}

// Calls apply(object, saved) for each index both lists have: a scene edited after
// a save may list more or fewer objects than were saved.
template <class Object, class Saved, class Apply>
void ForEachPair(std::vector<Object>& objects, const std::vector<Saved>& saved, Apply&& apply) {
    const size_t count = std::min(objects.size(), saved.size());
    for (size_t i = 0; i < count; ++i) apply(objects[i], static_cast<Saved>(saved[i]));
}

// Each saved flag takes its live object's flag; a flag whose object is gone keeps its value.
template <class Object, class Read>
void CopyFlags(const std::vector<Object>& objects, std::vector<bool>& saved, Read&& read) {
    saved.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) saved[i] = read(*objects[i]);
}

}  // namespace kestro
