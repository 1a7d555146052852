#include "engine/persistence/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "floats out of range must become infinities");

class CompactWriter {
public:
    explicit CompactWriter(std::string& out) : out_(out) {}

    void Write(const Json& value) {
        switch (value.type()) {
            case Json::value_t::null: out_ += "null"; return;
            case Json::value_t::boolean: out_ += value.get<bool>() ? "true" : "false"; return;
            case Json::value_t::number_integer: WriteNumber(value.get<std::int64_t>()); return;
            case Json::value_t::number_unsigned: WriteNumber(value.get<std::uint64_t>()); return;
            case Json::value_t::number_float: WriteFloat(value.get<double>()); return;
            case Json::value_t::string: WriteString(value.get_ref<const std::string&>()); return;
            case Json::value_t::array: WriteArray(value); return;
            case Json::value_t::object: WriteObject(value); return;
            case Json::value_t::binary:
            case Json::value_t::discarded: Fail("a binary value");
        }
    }

private:
    template <class Number>
    void WriteNumber(Number number) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
        out_.append(buffer, result.ptr);
    }

    void WriteFloat(double value) {
        if (std::isnan(value)) Fail("NaN");
        if (std::isinf(value)) Fail(value > 0 ? "infinity" : "-infinity");
        const float narrow = static_cast<float>(value);
        if (std::isinf(narrow)) Fail("a value beyond the 32-bit float range");
        // "-0" would read back as the integer 0 and lose its sign.
        if (narrow == 0.0f && std::signbit(narrow)) {
            out_ += "-0.0";
            return;
        }
        WriteNumber(narrow);
    }

    void WriteString(const std::string& text) {
        // Most keys and values are plain ASCII; the library escapes and checks the rest.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            return c >= 0x20 && c != '"' && c != '\\';
        });
        if (plain) {
            out_ += '"';
            out_ += text;
            out_ += '"';
            return;
        }
        try {
            out_ += Json(text).dump();
        } catch (const Json::type_error&) {
            Fail("a string that is not UTF-8");
        }
    }

    void WriteArray(const Json& array) {
        out_ += '[';
        const size_t path_size = path_.size();
        size_t index = 0;
        for (const Json& element : array) {
            if (index > 0) out_ += ',';
            path_ += '[';
            path_ += std::to_string(index++);
            path_ += ']';
            Write(element);
            path_.resize(path_size);
        }
        out_ += ']';
    }

    void WriteObject(const Json& object) {
        out_ += '{';
        const size_t path_size = path_.size();
        bool first = true;
        for (const auto& [key, element] : object.items()) {
            if (!first) out_ += ',';
            first = false;
            if (path_size > 0) path_ += '.';
            path_ += key;
            WriteString(key);
            out_ += ':';
            Write(element);
            path_.resize(path_size);
        }
        out_ += '}';
    }

    [[noreturn]] void Fail(const char* what) const {
        throw JsonWriteError(std::string("cannot write ") + what + " at " + (path_.empty() ? "the top level" : path_));
    }

    std::string& out_;
    std::string path_;
};

}  // namespace

std::string WriteCompactJson(const Json& value) {
    std::string out;
    CompactWriter(out).Write(value);
    return out;
}

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw JsonReadError(error.what());
    }
}

Json ToJson(const Vector3& value) { return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}}; }

Json ToJson(const Quaternion& value) {
    return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadValue(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const float number = value.get<float>();
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool ReadValue(const Json& value, Vector3& out) {
    if (!value.is_object()) return false;
    ReadField(value, "x", out.x);
    ReadField(value, "y", out.y);
    ReadField(value, "z", out.z);
    return true;
}

bool ReadValue(const Json& value, Quaternion& out) {
    if (!value.is_object()) return false;
    ReadField(value, "x", out.x);
    ReadField(value, "y", out.y);
    ReadField(value, "z", out.z);
    ReadField(value, "w", out.w);
    return true;
}

}  // namespace engine
