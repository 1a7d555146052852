#pragma once
// A callable passed down a call without being stored: unlike std::function it
// never allocates, so hot paths can take a lambda with any captures. The
// callable must outlive the call it is passed to.
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& callable)  // implicit: passed like a lambda
        : callable_(const_cast<void*>(static_cast<const void*>(&callable))),
          call_([](void* target, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(target))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

private:
    void* callable_;
    R (*call_)(void*, Args...);
};

}  // namespace engine
