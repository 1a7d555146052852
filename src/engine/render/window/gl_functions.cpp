/*
 * Defines the GL function pointers and fills them by name, and keeps the GLES flag and context
 * counter that the rest of the module reads. All of it is plain global state without locking.
 */
#include "engine/render/window/gl_functions.h"

namespace engine::gl {

#define KESTRO_DEFINE_GL(type, name) type name = nullptr;
KESTRO_GL_FUNCTIONS(KESTRO_DEFINE_GL)
#undef KESTRO_DEFINE_GL

namespace {
bool embedded = false;
std::uint64_t context_id = 0;
bool context_alive = false;
}  // namespace

// Stops at the first failure, leaving the entries after it as they were, so the table is usable
// only when the result is null.
const char* Load(void* (*get_address)(const char*)) {
#define KESTRO_LOAD_GL(type, name)                                        \
    name = reinterpret_cast<type>(get_address("gl" #name));               \
    if (name == nullptr) return "gl" #name;
    KESTRO_GL_FUNCTIONS(KESTRO_LOAD_GL)
#undef KESTRO_LOAD_GL
    return nullptr;
}

bool IsEmbedded() { return embedded; }
void SetEmbedded(bool value) { embedded = value; }

std::uint64_t ContextId() { return context_id; }
void BeginContext() {
    // Raised before the context is marked alive, so the first context has id 1 and 0 can stand for
    // none.
    ++context_id;
    context_alive = true;
}
void EndContext() { context_alive = false; }
bool ContextAlive(std::uint64_t id) { return context_alive && id == context_id; }

}  // namespace engine::gl
