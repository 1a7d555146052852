// The generic level triggers: who sets them off, what they switch, and the ones that fire once.
#include <functional>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "engine/core/world.h"
#include "game_flow/audio_manager.h"
#include "level_fixture.h"
#include "levels/auto_action.h"
#include "levels/disabled_script.h"
#include "levels/door.h"
#include "levels/puzzle_system.h"
#include "levels/sign_interactable_object.h"
#include "levels/simple_active_animator.h"
#include "levels/simple_active_object.h"
#include "levels/target_zone.h"
#include "levels/trigger_active_animator.h"
#include "levels/trigger_active_object.h"
#include "levels/trigger_de_active_object.h"
#include "levels/trigger_sfx.h"
#include "levels/zone_active_object.h"

namespace kestro {
namespace {

// Checks a family of trigger components against the same fixture, mostly by calling their enter
// and exit methods directly. One table-driven test builds each listed trigger on its own volume
// and gets back a predicate telling whether it has fired, then shows that the stranger leaves it
// false and the player makes it true. The remaining tests cover behaviour the table cannot
// express: leaving, destruction and incomplete scene data. Scene objects are wired while
// construction is open, and Started() then lets the components start with their fields filled in.
// CountedUse records how often a puzzle action is run.
class CountedUse : public PuzzleSystem {
public:
    int uses = 0;
    void Action() override { ++uses; }
};

// The members are public because the table's lambdas reach them through a LevelTriggersTest
// reference. Protected access from the class that TEST_F derives would not allow that.
class LevelTriggersTest : public testing::LevelTest {
public:
    // Makes a child that starts switched off, so that finding it active later is evidence that a
    // trigger fired. Being a child also matters to the zone and the sign, which look for their
    // object under themselves.
    engine::SceneObject& Off(const char* name, engine::SceneObject& under) {
        engine::SceneObject& object = world_.CreateObject(name, &under.GetTransform());
        object.SetActive(false);
        return object;
    }
    // Expects a box collider on the object, which Volume() provides. Several triggers switch
    // theirs off after firing, and that is how the tests recognise a trigger that is spent.
    bool BoxOn(engine::SceneObject& trigger) { return trigger.GetComponent<engine::BoxCollider>()->Enabled(); }

    engine::AssetRef<engine::AudioClipAsset> alarm_ =
        engine::AudioClipAsset::Make(engine::GenerateTone("alarm", 1000.0f, {.seconds = 0.1}));
};

// Builds one trigger on the volume and returns whether it has fired.
using TriggerCase = std::function<std::function<bool()>(LevelTriggersTest&, engine::SceneObject&)>;

TEST_F(LevelTriggersTest, OnlyThePlayerSetsATriggerOff) {
    auto clip = std::make_shared<engine::AnimationClip>(1.0f, engine::WrapMode::Once);
    clip->SetName("swing");
    auto& audio = hub_->Object().AddComponent<AudioManager>();
    audio.asource = hub_->Object().AddComponent<engine::AudioSource>();
    hub_->audioManager = audio;
    // A local copy can be captured by value in the sound case, both when building the trigger and
    // when comparing the clip afterwards.
    const auto alarm = alarm_;

    const std::pair<const char*, TriggerCase> cases[] = {
        {"SimpleActiveAnimator", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             auto& trigger = v.AddComponent<SimpleActiveAnimator>();
             // This trigger warns at start when its object has no audio source, and the loop below
             // accepts no warning from a fully wired trigger.
             auto& sound = v.AddComponent<engine::AudioSource>();
             sound.play_on_awake = false;
             sound.clip = t.alarm_;
             auto& animator = v.AddComponent<engine::Animator>();
             animator.SetEnabled(false);
             trigger._animator = animator;
             // The captures refer to scene objects and components, not to the lambda's own locals,
             // so the predicate can still be called after the builder has returned.
             return [&animator, &v, &t] { return animator.Enabled() && !t.BoxOn(v); };
         }},
        {"SimpleActiveObject", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             engine::SceneObject& target = t.Off("Target", v);
             v.AddComponent<SimpleActiveObject>().activeGameObject = target;
             return [&target] { return target.ActiveSelf(); };
         }},
        {"TriggerActiveAnimator", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             auto& trigger = v.AddComponent<TriggerActiveAnimator>();
             auto& animator = v.AddComponent<engine::Animator>();
             animator.SetEnabled(false);
             engine::SceneObject& herd = t.Off("Herd", v);
             trigger._animator = animator;
             // The herd is a second target behind its own flag. The predicate wants both the
             // animator and the herd on, so waking just one of them fails the case.
             trigger.hasZombieHerd = true;
             trigger.zombieHerd = herd;
             return [&animator, &herd, &v, &t] { return animator.Enabled() && herd.ActiveSelf() && !t.BoxOn(v); };
         }},
        {"TriggerActiveObject", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             engine::SceneObject& target = t.Off("Target", v);
             v.AddComponent<TriggerActiveObject>().objectsToActivate = {target};
             return [&target] { return target.ActiveSelf(); };
         }},
        {"TriggerDeActiveObject", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             engine::SceneObject& target = t.Off("Target", v);
             // This trigger works the other way round, so its target has to be on beforehand or
             // the predicate would be true before anyone entered.
             target.SetActive(true);
             v.AddComponent<TriggerDeActiveObject>()._gameObject = target;
             return [&target] { return !target.ActiveSelf(); };
         }},
        {"AutoAction", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             auto& use = v.AddComponent<CountedUse>();
             v.AddComponent<AutoAction>()._puzzleSystem = use;
             // Counting to exactly one catches a repeated action as well as a missing one.
             return [&use, &v, &t] { return use.uses == 1 && !t.BoxOn(v); };
         }},
        {"TriggerSfx", [alarm, &audio](auto&, engine::SceneObject& v) -> std::function<bool()> {
             v.AddComponent<TriggerSfx>()._audioClip = alarm;
             return [alarm, &audio] { return audio.asource->clip == alarm && !audio.asource->settings.loop; };
         }},
        {"ZoneActiveObject", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             // Children keep the order they are made in, so this is the first child, the one the
             // zone is expected to switch on.
             engine::SceneObject& child = t.Off("First", v);
             t.Off("Second", v);
             v.AddComponent<ZoneActiveObject>();
             return [&child, &v, &t] { return child.ActiveSelf() && !t.BoxOn(v); };
         }},
        {"SignInteractableObject", [](auto& t, engine::SceneObject& v) -> std::function<bool()> {
             engine::SceneObject& sign = t.Off("Sign", v);
             v.AddComponent<SignInteractableObject>();
             return [&sign] { return sign.ActiveSelf(); };
         }},
        {"Door", [clip](auto&, engine::SceneObject& v) -> std::function<bool()> {
             auto& anim = v.AddComponent<engine::Animation>();
             // The predicate asks whether the clip is playing, so it must not be started by
             // anything but the door.
             anim.play_automatically = false;
             anim.clip = clip;
             v.AddComponent<Door>();
             return [&anim] { return anim.IsPlaying("swing"); };
         }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        engine::SceneObject& volume = Volume(name);
        const std::function<bool()> fired = build(*this, volume);
        Started();
        // The builder hands back a predicate and not the trigger, so the call goes to each
        // component on the volume.
        for (const auto& component : volume.Components()) component->OnTriggerEnter(*stranger_);
        // The stranger's exit is sent too, since a door that reacted to it would start its clip
        // and a sign would change state.
        for (const auto& component : volume.Components()) component->OnTriggerExit(*stranger_);
        Step(0.05f);
        EXPECT_FALSE(fired());
        // No exit follows the player's entry before the check, because the sign hides again as
        // soon as the player leaves.
        for (const auto& component : volume.Components()) component->OnTriggerEnter(*player_);
        Step(0.05f);
        EXPECT_TRUE(fired());
        // Warnings begin with the component's name, so this prefix confines the check to the
        // trigger under test.
        EXPECT_FALSE(log_.ContainsPrefix(engine::LogLevel::Warning, std::string(name) + " on '"));
    }
}

TEST_F(LevelTriggersTest, TheSignShowsWhileThePlayerIsInside) {
    engine::SceneObject& volume = Volume("Sign");
    engine::SceneObject& sign = Off("Board", volume);
    auto& trigger = volume.AddComponent<SignInteractableObject>();
    Started();
    trigger.OnTriggerEnter(*player_);
    EXPECT_TRUE(sign.ActiveSelf());
    // Someone else leaving must not hide the sign while the player is still inside.
    trigger.OnTriggerExit(*stranger_);
    EXPECT_TRUE(sign.ActiveSelf());
    trigger.OnTriggerExit(*player_);
    EXPECT_FALSE(sign.ActiveSelf());
}

TEST_F(LevelTriggersTest, AnythingEnteringATargetZoneDestroysItsParent) {
    // This zone has no parent. It warns when it starts, and a later entry must leave the zone
    // itself alive.
    engine::SceneObject& root_zone = Volume("Loose zone");
    auto& loose = root_zone.AddComponent<TargetZone>();
    engine::SceneObject& target = world_.CreateObject("Bottle");
    engine::SceneObject& zone = world_.CreateObject("Catch", &target.GetTransform());
    auto& catcher = zone.AddComponent<TargetZone>();
    // Construction is still open from the Volume() call above, so the collider is in place before
    // the zone starts even though it is added after it.
    zone.AddComponent<engine::BoxCollider>().is_trigger = true;
    Started();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "TargetZone on 'Loose zone': its object has no parent to destroy"));

    // Refs are taken before the entries because they turn false once their object is destroyed,
    // whereas the plain references could no longer be used.
    const engine::Ref<engine::SceneObject> caught(target);
    const engine::Ref<engine::SceneObject> root(root_zone);
    loose.OnTriggerEnter(*stranger_);
    // The stranger is enough here: unlike the other triggers, a target zone does not ask for the
    // player.
    catcher.OnTriggerEnter(*stranger_);
    Step(0.05f);
    EXPECT_FALSE(caught);
    EXPECT_TRUE(root);
}

TEST_F(LevelTriggersTest, ADisabledScriptSwapsItsObjectsWhenDestroyed) {
    Building();
    engine::SceneObject& holder = world_.CreateObject("Swap");
    engine::SceneObject& before = world_.CreateObject("Intact");
    engine::SceneObject& after = world_.CreateObject("Broken");
    after.SetActive(false);
    auto& swap = holder.AddComponent<DisabledScript>();
    swap.disableObject = before;
    swap.enabledObject = after;
    Started();
    engine::Destroy(&holder);
    // The swap is tied to the holder's destruction, which needs a frame to go through.
    Step(0.05f);
    EXPECT_FALSE(before.ActiveSelf());
    EXPECT_TRUE(after.ActiveSelf());
}

// Scene data with pieces missing is named once when the scene starts, and entering changes nothing else.
TEST_F(LevelTriggersTest, MissingSceneDataIsNamedOnceAndNothingBreaks) {
    auto& list = Volume("Lights").AddComponent<TriggerActiveObject>();
    // A plain object is used instead of Volume(), so the missing collider is among the things
    // reported.
    engine::SceneObject& bare = world_.CreateObject("Bare");
    auto& animator_trigger = bare.AddComponent<SimpleActiveAnimator>();
    auto& zone = bare.AddComponent<ZoneActiveObject>();
    auto& sign = bare.AddComponent<SignInteractableObject>();
    auto& door = bare.AddComponent<Door>();
    auto& use = bare.AddComponent<AutoAction>();
    engine::SceneObject& lamp = world_.CreateObject("Lamp");
    lamp.SetActive(false);
    // The empty entry sits at index 1, which the expected warning names, and the lamp before it
    // must still come on.
    list.objectsToActivate = {lamp, nullptr};
    Started();
    for (const char* line : {
             "SimpleActiveAnimator on 'Bare': no trigger collider on its object, so nothing can enter it",
             "SimpleActiveAnimator on 'Bare': _animator is empty",
             "SimpleActiveAnimator on 'Bare': no AudioSource on its object",
             "ZoneActiveObject on 'Bare': its object has no child to switch on",
             "SignInteractableObject on 'Bare': its object has no child to show as the sign",
             "Door on 'Bare': no Animation on its object",
             "AutoAction on 'Bare': _puzzleSystem is empty",
             "TriggerActiveObject on 'Lights': objectsToActivate[1] is empty",
         })
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, line)) << line;
    // Taken after the start, this count is the baseline: entering and leaving must not repeat a
    // complaint or add a new one.
    const int reported = log_.Count(engine::LogLevel::Warning);

    for (engine::Component* trigger : std::initializer_list<engine::Component*>{
             &animator_trigger, &zone, &sign, &door, &use, &list}) {
        trigger->OnTriggerEnter(*player_);
        trigger->OnTriggerExit(*player_);
    }
    // Half a second of frames gives delayed work time to run, so a late warning would be counted
    // too.
    Step(0.5f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), reported);
    EXPECT_TRUE(lamp.ActiveSelf());
}

}  // namespace
}  // namespace kestro
