#pragma once
// The reflection macro without the codec templates, for headers.
#include "engine/core/type_info.h"

namespace engine {
template <class T>
class Describer;
}

// In the class body: declares the reflection of a component class.
#define KESTRO_COMPONENT(Class, Base)                                        \
public:                                                                      \
    using Super = Base;                                                      \
    static const ::engine::TypeInfo& StaticType();                           \
    const ::engine::TypeInfo& Type() const override { return StaticType(); } \
    static void Describe(::engine::Describer<Class>& d);                     \
                                                                             \
private:
