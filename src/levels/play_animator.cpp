/*
 * Registers PlayAnimator and lets NextAnimator be called by name; an empty nextAnim ends the chain
 * without a report.
 */
#include "levels/play_animator.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PlayAnimator)

void PlayAnimator::Describe(engine::Describer<PlayAnimator>& d) {
    d.Field("nextAnim", &PlayAnimator::nextAnim).Method("NextAnimator", &PlayAnimator::NextAnimator);
}

void PlayAnimator::NextAnimator() {
    if (nextAnim) nextAnim->SetActive(true);
}

}  // namespace kestro
