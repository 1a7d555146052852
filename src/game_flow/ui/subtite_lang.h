#pragma once
// The localised texts of one language. The tables themselves are still to come.
#include "engine/core/asset.h"

namespace kestro {

class SubtiteLang : public engine::Asset {};

}  // namespace kestro
