#include "engine/core/block_storage.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::align_val_t kBlockAlignment{64};

struct FreeChunk {
    FreeChunk* next;
};

struct BlockDeleter {
    void operator()(std::byte* block) const { ::operator delete(block, kBlockAlignment); }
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
        blocks_.emplace_back(static_cast<std::byte*>(::operator new(kBlockBytes, kBlockAlignment)));
        next_ = blocks_.back().get();
        end_ = next_ + kBlockBytes;
        KESTRO_POISON(next_, kBlockBytes);
    }

    std::size_t chunk_;
    FreeChunk* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<std::unique_ptr<std::byte, BlockDeleter>> blocks_;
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
