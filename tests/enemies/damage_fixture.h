#pragma once
// A player in a level (the player tests' fixture) and NPCs built of a stand-in
// brain, a health component and body parts.
#include <string>
#include <vector>

#include "enemies/ai.h"
#include "enemies/character_damage.h"
#include "engine/scene/template.h"
#include "enemies/location_damage.h"
#include "enemies/npc_damage_brain.h"
#include "enemies/remove_body.h"
#include "game_flow/score_manager.h"
#include "player/player_fixture.h"

namespace kestro::testing {

// A brain that records what the health asks of it; its own brain work stays off.
class StandInBrain final : public AI {
    KESTRO_COMPONENT(StandInBrain, AI)

public:
    void OnEnable() override {}
    void OnStart() override {}

    bool boss = false;
    bool dieAnim = false;
    bool clipPlayer = false;
    int faction = 2;
    bool playerBehind = false;
    bool ignoreFriendly = false;
    bool grudge = false;
    bool screamer = false;
    std::vector<engine::Ref<engine::Collider>> bodyColliders;

    int hitReacts = 0;
    int hitReactionClips = 0;
    int deadEvents = 0;
    bool targetsPlayer = false;
    engine::Ref<engine::Transform> turnedOn;
    std::vector<std::string> fades;
    int clipDeaths = 0;
    int ragdollDeaths = 0;
    int unregistered = 0;

    bool IsBoss() const override { return boss; }
    bool HasDieAnim() const override { return dieAnim; }
    bool UsesClipPlayer() const override { return clipPlayer; }
    int FactionNum() const override { return faction; }
    float EyeHeight() const override { return 1.6f; }
    bool PlayerIsBehind() const override { return playerBehind; }
    bool IgnoreFriendlyFire() const override { return ignoreFriendly; }
    bool HasGrudge() const override { return grudge; }
    bool IsScreamer() const override { return screamer; }
    std::vector<engine::Ref<engine::Collider>> BodyColliders() const override { return bodyColliders; }
    void BossDamageEvent() override {}
    bool BossAllowHitReaction() override { return true; }
    void BossDeadEvent() override { ++deadEvents; }
    void AddHitReaction(const engine::AssetRef<engine::AnimationClip>&) override { ++hitReactionClips; }
    void HitReact() override { ++hitReacts; }
    void TargetPlayer(float) override { targetsPlayer = grudge = true; }
    void TargetAttacker(engine::Transform& attacker, NPCDamageBrain&) override {
        turnedOn = attacker;
        grudge = true;
    }
    void SetAttackedTime(float) override {}
    void StopVoice() override {}
    void CrossFade(const std::string& state, float) override { fades.push_back(state); }
    void UnregisterNPC() override { ++unregistered; }
    void StopForClipDeath() override { ++clipDeaths; }
    void StopForRagdoll() override { ++ragdollDeaths; }
    void SetAnimationEnabled(bool) override {}
};

struct Npc {
    engine::SceneObject* object = nullptr;
    StandInBrain* brain = nullptr;
    CharacterDamage* health = nullptr;
    LocationDamage* head = nullptr;
    LocationDamage* chest = nullptr;
};

class DamageTest : public PlayerTest {
protected:
    DamageTest();

    // A zombie at `position` with a head part (multiplier 4, a head-shot clip) and a chest part.
    Npc MakeNpc(const engine::Vector3& position = {0.0f, 0.0f, 10.0f}, float hitPoints = 100.0f);
    // The player's shot from where it stands.
    HitSource PlayerShot() const;
    HitSource NpcShot(engine::SceneObject& attacker) const;
    // A template of one bare object with that name.
    engine::AssetRef<engine::Template> BareTemplate(const std::string& name) const;

    ScoreManager* score_ = nullptr;
};

}  // namespace kestro::testing
