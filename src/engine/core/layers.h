#pragma once
// Objects sit on one of 32 layers; physics masks and camera culling index them.
namespace engine {

inline constexpr int kLayerCount = 32;

}  // namespace engine
