/*
 * Puts a score manager, three default difficulty levels and a player into the level, then builds
 * the parts of a fight as tests ask for them. An NPC comes back as plain pointers that own
 * nothing, and a hit source made from the player or from an NPC's object describes a shot.
 * Templates go through the content folder: they are written as JSON and loaded back by name.
 */
#include "damage_fixture.h"

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/clip_generator.h"
#include "engine/core/describer.h"
#include "engine/persistence/file_io.h"

namespace kestro::testing {

KESTRO_REGISTER(StandInBrain)

void StandInBrain::Describe(engine::Describer<StandInBrain>&) {}

DamageTest::DamageTest() {
    score_ = &hub_->Object().AddComponent<ScoreManager>();
    hub_->scoreManager = score_;
    hub_->difficulityLevel = {DifficulityLevel{}, DifficulityLevel{}, DifficulityLevel{}};
    hub_->diffLevel = 1;
    // Comes after the hub is filled, so player parts that look up the score or difficulty while
    // being built find them.
    BuildPlayer();
}

Npc DamageTest::MakeNpc(const engine::Vector3& position, float hitPoints) {
    Npc npc;
    // Until EndConstruction the new components are not switched on, so hitPoints, AIComponent and
    // the head's multiplier are in place before any start-up code can read them.
    world_.BeginConstruction();
    npc.object = &world_.CreateObject("Zombie");
    npc.object->SetTag("Enemy");
    npc.object->SetLayer(13);
    npc.object->GetTransform().SetPosition(position);
    npc.brain = &npc.object->AddComponent<StandInBrain>();
    npc.health = &npc.object->AddComponent<CharacterDamage>();
    npc.health->hitPoints = hitPoints;
    // Heights are local to the NPC's root: with the NPC at {0, 0, 10} the head ends up at {0, 1.7,
    // 10}.
    auto part = [&](const char* name, float height) {
        engine::SceneObject& object = world_.CreateObject(name, &npc.object->GetTransform());
        object.SetLayer(13);
        object.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
        LocationDamage& location = object.AddComponent<LocationDamage>();
        location.AIComponent = *npc.brain;
        return &location;
    };
    npc.head = part("Head", 1.7f);
    npc.head->damageMultiplier = 4.0f;
    // The chest gets neither multiplier nor clip and keeps the component's defaults.
    npc.head->headShot = engine::AudioClipAsset::Make(engine::GenerateTone("head", 440.0f, {.seconds = 0.2, .sample_rate = 8000}));
    npc.chest = part("Chest", 1.2f);
    world_.EndConstruction();
    return npc;
}

// The direction is a fixed +z, not aimed, which suits MakeNpc's default spot 10 units up that
// axis.
HitSource DamageTest::PlayerShot() const {
    HitSource source;
    source.attackerPosition = player_object_->GetTransform().Position();
    source.attacker = player_object_->GetTransform();
    source.direction = {0.0f, 0.0f, 1.0f};
    source.isPlayer = true;
    return source;
}

// isPlayer keeps its default here; that and the attacker are what set this apart from PlayerShot.
HitSource DamageTest::NpcShot(engine::SceneObject& attacker) const {
    HitSource source;
    source.attackerPosition = attacker.GetTransform().Position();
    source.attacker = attacker.GetTransform();
    source.direction = {0.0f, 0.0f, 1.0f};
    return source;
}

engine::AssetRef<engine::Template> DamageTest::BareTemplate(const std::string& name) const {
    std::filesystem::create_directories(content_ / "templates");
    // BareTemplate("Drop") writes templates/Drop.json holding {"name": "Drop"}. The name is pasted
    // in unchanged, so it must be valid both as a file name and inside a JSON string.
    engine::WriteTextFileAtomic(content_ / "templates" / (name + ".json"), R"({"name": ")" + name + R"("})");
    return engine::Template::Load(content_, name);
}

}  // namespace kestro::testing
