#pragma once
// The localised texts of one language; the localisation issue fills in the tables.
#include "engine/core/asset.h"

namespace kestro {

class SubtiteLang : public engine::Asset {};

}  // namespace kestro
