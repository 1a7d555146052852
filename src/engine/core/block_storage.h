#pragma once
// Storage for the many small entities of a world (components, objects, routine
// frames): chunks of one size are carved from large blocks, so the components of
// one class lie side by side and a walk over them reads memory in order instead
// of missing the cache on each. Main thread only, like the handle table.
// Freed chunks are reused by the next entity of their size; blocks are kept.
#include <cstddef>

namespace engine::block_storage {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

}  // namespace engine::block_storage
