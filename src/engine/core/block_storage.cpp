#include "engine/core/block_storage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KESTRO_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define KESTRO_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KESTRO_POISON(address, size) ((void)(address), (void)(size))
#define KESTRO_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine::block_storage {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger entities are few; they go to the heap
// Blocks double from the first to the largest, so a class of few entities stays
// small; the largest are whole huge pages where the system allows, since a walk
// over many entities of several classes otherwise misses the address cache too.
constexpr std::size_t kFirstBlockBytes = 64 * 1024;
constexpr std::size_t kLargestBlockBytes = 2 * 1024 * 1024;

struct FreeChunk {
    FreeChunk* next;
};

struct Block {
    std::byte* memory;
    std::size_t bytes;
};

class SizeClass {
public:
    explicit SizeClass(std::size_t chunk) : chunk_(chunk) {}

    void* Allocate() {
        if (free_ != nullptr) {
            FreeChunk* chunk = free_;
            KESTRO_UNPOISON(chunk, chunk_);
            free_ = chunk->next;
            return chunk;
        }
        if (static_cast<std::size_t>(end_ - next_) < chunk_) AddBlock();
        std::byte* chunk = next_;
        next_ += chunk_;
        KESTRO_UNPOISON(chunk, chunk_);
        return chunk;
    }

    void Free(void* memory) {
#if defined(__SANITIZE_ADDRESS__)
        // A chunk freed twice would join the free list twice; report it as the heap would.
        if (__asan_address_is_poisoned(memory)) {
            std::fprintf(stderr, "block storage: chunk %p freed twice\n", memory);
            std::abort();
        }
#endif
        auto* chunk = static_cast<FreeChunk*>(memory);
        chunk->next = free_;
        free_ = chunk;
        KESTRO_POISON(chunk, chunk_);
    }

private:
    void AddBlock() {
        const std::size_t bytes =
            blocks_.empty() ? kFirstBlockBytes : std::min(2 * blocks_.back().bytes, kLargestBlockBytes);
        auto* memory = static_cast<std::byte*>(::operator new(bytes, std::align_val_t{bytes}));
#if defined(__linux__)
        if (bytes == kLargestBlockBytes) ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        blocks_.push_back({memory, bytes});
        next_ = memory;
        end_ = next_ + bytes;
        KESTRO_POISON(next_, bytes);
    }

    std::size_t chunk_;
    FreeChunk* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<Block> blocks_;  // kept for the life of the process
};

std::size_t ClassIndex(std::size_t size) { return (size + kGranule - 1) / kGranule; }

SizeClass& ClassFor(std::size_t size) {
    // Never destroyed: entities freed by other static destructors still return here.
    static auto* classes = new std::array<std::unique_ptr<SizeClass>, kLargest / kGranule + 1>();
    auto& slot = (*classes)[ClassIndex(size)];
    if (!slot) slot = std::make_unique<SizeClass>(ClassIndex(size) * kGranule);
    return *slot;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    return ClassFor(size).Allocate();
}

void Free(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(memory, size);
        return;
    }
    ClassFor(size).Free(memory);
}

}  // namespace engine::block_storage
