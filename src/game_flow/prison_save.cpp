/*
 * Subscribes an empty handler to the checkpoint's save event on start and removes it on destroy,
 * so saving changes nothing here.
 */
#include "game_flow/prison_save.h"

#include "engine/core/describer.h"
#include "game_flow/checkpoint.h"

namespace kestro {

KESTRO_REGISTER(PrisonSave)

void PrisonSave::Describe(engine::Describer<PrisonSave>&) {}

void PrisonSave::OnStart() { Checkpoint::OnSaveGame.Add(*this, &PrisonSave::OnSave); }

void PrisonSave::OnDestroy() { Checkpoint::OnSaveGame.Remove(*this, &PrisonSave::OnSave); }

}  // namespace kestro
