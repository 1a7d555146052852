#include "player/fps_player.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "player/weapons/player_weapons.h"

namespace kestro {

KESTRO_REGISTER(FPSPlayer)

void FPSPlayer::Describe(engine::Describer<FPSPlayer>& d) {
    d.Field("MouseLookComponent", &FPSPlayer::MouseLookComponent)
        .Field("InputComponent", &FPSPlayer::InputComponent)
        .Field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent)
        .Field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent)
        .Field("mainCamTransform", &FPSPlayer::mainCamTransform)
        .Field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .Field("reachDistance", &FPSPlayer::reachDistance)
        .Field("rayMask", &FPSPlayer::rayMask)
        .Field("usePressTime", &FPSPlayer::usePressTime)
        .Field("useReleaseTime", &FPSPlayer::useReleaseTime)
        .Field("useState", &FPSPlayer::useState)
        .Field("pickUpBtnState", &FPSPlayer::pickUpBtnState)
        .Field("canBackstab", &FPSPlayer::canBackstab)
        .Field("crosshairTextureState", &FPSPlayer::crosshairTextureState)
        .Field("hitTime", &FPSPlayer::hitTime)
        .Method("UpdateHitTime", &FPSPlayer::UpdateHitTime)
        .Method("UpdateReticle", &FPSPlayer::UpdateReticle);
}

void FPSPlayer::UpdateHitTime() { hitTime = static_cast<float>(Object().GetWorld().GetTime().time); }

}  // namespace kestro
