#include "player/fps_player.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace kestro {

KESTRO_REGISTER(FPSPlayer)

void FPSPlayer::Describe(engine::Describer<FPSPlayer>& d) {
    d.Field("MouseLookComponent", &FPSPlayer::MouseLookComponent)
        .Field("InputComponent", &FPSPlayer::InputComponent)
        .Field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent)
        .Field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .Field("hitTime", &FPSPlayer::hitTime)
        .Method("UpdateHitTime", &FPSPlayer::UpdateHitTime);
}

void FPSPlayer::UpdateHitTime() { hitTime = static_cast<float>(Object().GetWorld().GetTime().time); }

}  // namespace kestro
