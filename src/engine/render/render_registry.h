#pragma once
// The live (enabled and active) render components of one world, in the order
// they were enabled, so the render service and the state dump find them without
// walking every object. Headless runs keep one too. Add it before the objects:
// components join in OnEnable and leave in OnDisable, and the world disables
// every live component before it destroys one or its services, so no pointer
// outlives its component.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

class Camera;
class LightComponent;
class MeshRenderer;
class ParticleSystemComponent;
class VideoPlayerComponent;

class RenderRegistry final : public WorldService {
public:
    // Nothing is listed in a world without a registry.
    template <class T>
    static void Join(T& component) {
        if (RenderRegistry* registry = component.Object().GetWorld().template GetService<RenderRegistry>())
            registry->List<T>().push_back(&component);
    }
    template <class T>
    static void Leave(T& component) {
        if (RenderRegistry* registry = component.Object().GetWorld().template GetService<RenderRegistry>())
            std::erase(registry->List<T>(), &component);
    }

    template <class T>
    const std::vector<T*>& Live() const {
        return std::get<std::vector<T*>>(lists_);
    }

private:
    template <class T>
    std::vector<T*>& List() {
        return std::get<std::vector<T*>>(lists_);
    }

    std::tuple<std::vector<Camera*>, std::vector<LightComponent*>, std::vector<MeshRenderer*>,
               std::vector<ParticleSystemComponent*>, std::vector<VideoPlayerComponent*>>
        lists_;
};

}  // namespace engine
