// The clip randomiser: each list gives one clip under the brain's name for it;
// the gaits keep looping and a death clip it adds is one the brain then uses.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "enemies/animation_data_ai.h"
#include "npc_fixture.h"

namespace kestro {
namespace {

using testing::NpcTest;

engine::AssetRef<engine::AnimationClip> Clip(const char* name) {
    auto clip = std::make_shared<engine::AnimationClip>(1.0f, engine::WrapMode::Default);
    clip->SetName(name);
    return clip;
}

class AnimationDataAiTest : public NpcTest {};

TEST_F(AnimationDataAiTest, ReplacedGaitsKeepLoopingAndTheRestPlayOnce) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 10.0f}, 0.0f, [](AI& brain, NPCAttack&) {
        engine::Animation& clips = brain.Object().AddComponent<engine::Animation>();
        clips.play_automatically = false;
        auto& random = brain.Object().AddComponent<AnimationDataAi>();
        random.walkAnimations = {Clip("shamble_a"), Clip("shamble_b")};
        random.shootAnimations = {Clip("lunge")};
        random.dieAnimations = {Clip("fall")};
    });
    Run(0.1f);
    const engine::Animation& clips = *npc.AnimationComponent;
    ASSERT_NE(clips.State("walk"), nullptr);
    EXPECT_EQ(clips.State("walk")->wrap_mode, engine::WrapMode::Loop);
    EXPECT_EQ(clips.State("shoot")->wrap_mode, engine::WrapMode::Once);
    EXPECT_EQ(clips.State("shoot")->Clip()->Name(), "lunge");
    EXPECT_EQ(clips.State("idle"), nullptr);  // an empty list changes nothing
    EXPECT_TRUE(npc.hasDieAnim);
}

}  // namespace
}  // namespace kestro
