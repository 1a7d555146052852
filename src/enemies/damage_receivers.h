#pragma once
// What a weapon hit damages, by the layer of the object hit: NPC health and
// body parts (layer 13) and breakable props (layers 0 and 1).
#include "enemies/breakable_object.h"
#include "enemies/character_damage.h"
#include "enemies/hit_source.h"
#include "enemies/location_damage.h"
