#pragma once
// Hands the UI widgets' draw list to the renderer's 2D pass each frame.
namespace engine {
class World;
class RenderService;
}  // namespace engine

namespace app {

void ConnectUiToRenderer(engine::World& world, engine::RenderService& renderer);

}  // namespace app
