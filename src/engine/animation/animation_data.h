#pragma once
// Reading animation data assets with errors that name the key path
// ("transitions[2].conditions[0].mode: unknown value 'iff'").
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A view of one value inside a data asset; a missing key reads as null.
class DataReader {
public:
    DataReader(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

    // Parses a whole file; syntax errors name the line.
    static Json ParseFile(const std::filesystem::path& file);

    DataReader operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    bool IsNull() const { return value_->is_null(); }
    const Json& Value() const { return *value_; }
    const std::string& Path() const { return path_; }

    // A fallback makes the value optional; without one a missing value is an error.
    float Float(std::optional<float> fallback = {}) const;
    bool Bool(std::optional<bool> fallback = {}) const;
    std::string String(std::optional<std::string> fallback = {}) const;
    // Seconds into a clip of that length: required, within 0..length.
    float ClipTime(float clip_length) const;
    // The elements of an array; a missing key gives none.
    std::vector<DataReader> Elements() const;
    // A constant call argument: bool, int, float or string; missing gives none.
    Arg Argument() const;

    template <class E>
    E Choice(std::initializer_list<std::pair<std::string_view, E>> choices, std::optional<E> fallback = {}) const {
        if (IsNull() && fallback) return *fallback;
        const std::string text = String();
        for (const auto& [name, value] : choices)
            if (name == text) return value;
        std::string expected;
        for (const auto& choice : choices) expected += (expected.empty() ? "" : ", ") + std::string(choice.first);
        Fail("unknown value '" + text + "' (expected one of " + expected + ")");
    }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    const Json* value_;
    std::string path_;
};

}  // namespace engine
