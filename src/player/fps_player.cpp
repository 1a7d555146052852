#include "player/fps_player.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(FPSPlayer)

void FPSPlayer::Describe(engine::Describer<FPSPlayer>& d) {
    d.Field("hitPoints", &FPSPlayer::hitPoints)
        .Field("scrapsAmount", &FPSPlayer::scrapsAmount)
        .Field("thirstPoints", &FPSPlayer::thirstPoints)
        .Field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent)
        .Field("MouseLookComponent", &FPSPlayer::MouseLookComponent)
        .Field("InputComponent", &FPSPlayer::InputComponent)
        .Field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent)
        .Field("crosshairEnabled", &FPSPlayer::crosshairEnabled);
}

}  // namespace kestro
