#include "player/fps_player.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "player/weapons/player_weapons.h"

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
        .Field("zoomMode", &FPSPlayer::zoomMode)
        .Field("zoomed", &FPSPlayer::zoomed)
        .Field("zoomStart", &FPSPlayer::zoomStart)
        .Field("zoomEnd", &FPSPlayer::zoomEnd)
        .Field("zoomStartState", &FPSPlayer::zoomStartState)
        .Field("zoomEndState", &FPSPlayer::zoomEndState)
        .Field("zoomDelay", &FPSPlayer::zoomDelay)
        .Field("zoomBtnState", &FPSPlayer::zoomBtnState)
        .Field("zoomStopTime", &FPSPlayer::zoomStopTime)
        .Field("blockState", &FPSPlayer::blockState)
        .Field("hitTime", &FPSPlayer::hitTime)
        .Field("hitMarkerState", &FPSPlayer::hitMarkerState)
        .Field("hitMarkerText", &FPSPlayer::hitMarkerText)
        .Field("hitMarker", &FPSPlayer::hitMarker)
        .Field("hitmarkfx", &FPSPlayer::hitmarkfx)
        .Method("UpdateHitTime", &FPSPlayer::UpdateHitTime)
        .Method("UpdateReticle", &FPSPlayer::UpdateReticle);
}

void FPSPlayer::OnFrame() {
    UpdateZoom();
    UpdateHitMarker();
    UpdateUse();
}

void FPSPlayer::UpdateHitTime() { hitTime = static_cast<float>(Object().GetWorld().GetTime().time); }

}  // namespace kestro
