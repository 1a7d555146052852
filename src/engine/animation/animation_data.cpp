/*
 * Walks a parsed JSON tree through small views, each holding a pointer to one value and the key
 * path that led there. Indexing extends the path, the typed readers check the value's kind before
 * converting it, and errors found in a value go through Fail, which puts the path in front. The
 * views own no JSON, so the parsed document must outlive them.
 */
#include "engine/animation/animation_data.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Readers for missing keys point here, so it has to live as long as the program and not just for
// one call.
const Json kNull = nullptr;

}  // namespace

Json DataReader::ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimationDataError("cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        throw AnimationDataError(std::string("not valid JSON: ") + error.what());
    }
}

DataReader DataReader::operator[](std::string_view key) const {
    const std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    // A missing parent is caught here under its own path: reading "a" and then "b" when "a" is
    // absent gives "a: expected an object".
    if (!value_->is_object()) Fail("expected an object");
    auto it = value_->find(key);
    // Both arms are const lvalues, so the reader points at the stored value and not at a temporary
    // copy.
    return DataReader(it == value_->end() ? kNull : *it, path);
}

bool DataReader::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

void DataReader::Fail(std::string_view problem) const {
    throw AnimationDataError((path_.empty() ? std::string() : path_ + ": ") + std::string(problem));
}

float DataReader::Float(std::optional<float> fallback) const {
    // An explicit null in the data counts as missing and takes the fallback too.
    if (IsNull() && fallback) return *fallback;
    if (IsNull()) Fail("is missing");
    if (!value_->is_number()) Fail("expected a number, found " + JsonExcerpt(*value_));
    const double number = value_->get<double>();
    if (!std::isfinite(number)) Fail("expected a finite number");
    return static_cast<float>(number);
}

bool DataReader::Bool(std::optional<bool> fallback) const {
    if (IsNull() && fallback) return *fallback;
    if (IsNull()) Fail("is missing");
    if (!value_->is_boolean()) Fail("expected true or false, found " + JsonExcerpt(*value_));
    return value_->get<bool>();
}

std::string DataReader::String(std::optional<std::string> fallback) const {
    if (IsNull() && fallback) return *fallback;
    if (IsNull()) Fail("is missing");
    if (!value_->is_string()) Fail("expected a string, found " + JsonExcerpt(*value_));
    return value_->get<std::string>();
}

float DataReader::ClipTime(float clip_length) const {
    const float time = Float();
    // Both ends are allowed, so an event may sit exactly on the clip's end.
    if (time < 0.0f || time > clip_length) {
        std::ostringstream problem;
        problem << "must lie within the clip (0.." << clip_length << " seconds)";
        Fail(problem.str());
    }
    return time;
}

std::vector<DataReader> DataReader::Elements() const {
    std::vector<DataReader> elements;
    if (IsNull()) return elements;
    if (!value_->is_array()) Fail("expected an array, found " + JsonExcerpt(*value_));
    for (size_t i = 0; i < value_->size(); ++i)
        elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
    return elements;
}

Arg DataReader::Argument() const {
    if (IsNull()) return std::monostate{};
    if (value_->is_boolean()) return value_->get<bool>();
    // Integers are tested first because is_number also accepts them: 2 becomes an int, 2.0 a
    // float.
    if (value_->is_number_integer()) return value_->get<int>();
    if (value_->is_number()) return Float();
    if (value_->is_string()) return value_->get<std::string>();
    Fail("expected a bool, number or string argument, found " + JsonExcerpt(*value_));
}

}  // namespace engine
