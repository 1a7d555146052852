#pragma once
// Play statistics on the hub's object: the running level's kills and head shots,
// added with the level's play time to the totals kept in the preferences.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ScoreManager : public engine::Component {
    KESTRO_COMPONENT(ScoreManager, engine::Component)

public:
    float totalTime = 0.0f;  // "TotalTime" after the last addition
    int killAmounts = 0;
    int headShotAmounts = 0;

    // One kill, and one head shot when asked.
    void AddScore(bool isHeadShot);
    // Adds the seconds, then the level's counts, to the stored totals; the counts start over.
    void AddTime(float timeAmount);
};

}  // namespace kestro
