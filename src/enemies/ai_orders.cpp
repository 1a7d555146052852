// The ally orders: the player's use toggles following (with an answer, and a
// joke after a long run of quick uses), ordered moves give a new home.
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "enemies/ai.h"

namespace kestro {
namespace {

constexpr float kToggleGap = 0.5f;
constexpr float kJokeGap = 0.5f;

}  // namespace

// Without a clip or a voice source the NPC stays silent. The pitch is drawn anew for each line,
// between 0.94 and 1.0, so repeats sound a little different.
void AI::Say(const Clip& clip) {
    if (!clip || !vocalFx) return;
    vocalFx->clip = clip;
    vocalFx->settings.pitch = engine::Random::Range(0.94f, 1.0f);
    vocalFx->settings.spatial_blend = 1.0f;
    vocalFx->Play();
}

// A joke started at 20 s with a 3 s jokeFx holds back the stay and follow answers until after 23
// s.
bool AI::NoJokePlaying() const { return !jokeFx || jokePlaying + static_cast<float>(jokeFx->Length()) < Now(); }

void AI::CommandNPC() {
    if (factionNum != 1 || !followOnUse) return;
    const float now = Now();
    // A use within half a second of the last accepted one toggles nothing, yet it still reaches
    // CountJoke below.
    if (now > commandedTime + kToggleGap) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerTransform)
            StartRoutine(RotateTowards(playerTransform->Position(), 10.0f, 2.0f, false));
        if (followPlayer) {
            const bool hasFirst = !stayFx.empty() && stayFx.front();
            if ((hasFirst || stayFx2) && NoJokePlaying())
                Say(engine::Random::Value() > 0.5f && !stayFx.empty() ? engine::Random::Pick(stayFx) : stayFx2);
            // Home becomes the spot where the ally was told to stay.
            startPosition = GetTransform().Position();
            followPlayer = false;
        } else {
            if ((followFx1 || followFx2) && NoJokePlaying()) Say(engine::Random::Value() > 0.5f ? followFx1 : followFx2);
            followPlayer = true;
        }
    }
    if (jokeFx) CountJoke();
}

// The first use of a run counts at once. With jokeActivate at 3, uses at 0, 0.3, 0.6 and 0.9 s
// count to 4 and the fourth plays the joke. A use half a second or more after the last one ends
// the run and is not counted itself.
void AI::CountJoke() {
    const float now = Now();
    float reference = talkedTime;
    if (jokeCount == 0) {
        reference = now;
        talkedTime = now;
    }
    if (now >= reference + kJokeGap) {
        jokeCount = 0;
        return;
    }
    talkedTime = now;
    jokeCount += 1;
    if (jokeCount <= jokeActivate) return;
    Say(jokeFx2 && engine::Random::Value() <= 0.5f ? jokeFx2 : jokeFx);
    jokePlaying = now;
    jokeCount = 0;
}

void AI::GoToPosition(const engine::Vector3& position, bool runToPos) {
    orderedMove = runToPos;
    cancelRotate = true;
    startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
    // The old target was chosen under the old faction, so both references go before the number
    // changes.
    target.Reset();
    TargetAIComponent.Reset();
    factionNum = factionChange;
}

}  // namespace kestro
