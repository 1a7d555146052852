#pragma once
// Thrown for bad input to the render layer (files, fonts, contexts); the text
// names the file or setting that is wrong.
#include <stdexcept>
#include <string>

namespace engine {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace engine
