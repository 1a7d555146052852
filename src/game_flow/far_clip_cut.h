#pragma once
// Cuts that hide the world set the main camera's far clip to 1 m and later bring back
// the far clip from before the first cut. `stored` keeps that far clip while `held`.
namespace kestro {

void CutFarClip(float& stored, bool& held);
// Restores only a far clip that a cut stored.
void RestoreFarClip(float stored, bool& held);

}  // namespace kestro
