#pragma once
// What a call throws, as text, so a test can compare exception messages.
#include <exception>
#include <string>

namespace engine::testing {

template <class Call>
std::string ThrownMessage(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

}  // namespace engine::testing
