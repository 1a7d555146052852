#pragma once
// EnumNames<E>: the names data files use for an enumeration's values, declared
// beside the enumeration. Values are 0, 1, 2... in the order of the names:
//
//   enum class FillMethod { None, Horizontal, Vertical, Radial };
//   template <> struct engine::EnumNames<FillMethod> {
//       static constexpr std::string_view kNames[] = {"None", "Horizontal", "Vertical", "Radial"};
//   };
#include <string_view>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::kNames; };

}  // namespace engine
