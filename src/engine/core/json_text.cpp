#include "engine/core/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "floats out of range must become infinities");

// Walks the value with a stack of its own, so no depth of nesting can exhaust
// the call stack. Stops once `limit` characters are written.
class CompactWriter {
public:
    CompactWriter(std::string& out, size_t limit) : out_(out), limit_(limit) {}

    void Write(const Json& value) {
        Begin(value);
        while (!open_.empty()) {
            if (out_.size() > limit_) return;
            Frame& frame = open_.back();
            const Json& container = *frame.container;
            if (frame.next == container.size()) {
                out_ += container.is_object() ? '}' : ']';
                open_.pop_back();
                continue;
            }
            const size_t index = frame.next++;
            if (index > 0) out_ += ',';
            if (container.is_object()) {
                const auto& [key, element] = container.get_ref<const Json::object_t&>().begin()[index];
                WriteString(key);
                out_ += ':';
                Begin(element);
            } else {
                Begin(container.get_ref<const Json::array_t&>()[index]);
            }
        }
    }

private:
    struct Frame {
        const Json* container;
        size_t next;  // the member being written is the one before it
    };

    // Writes a plain value whole, or the opening of a container.
    void Begin(const Json& value) {
        switch (value.type()) {
            case Json::value_t::null: out_ += "null"; return;
            case Json::value_t::boolean: out_ += value.get<bool>() ? "true" : "false"; return;
            case Json::value_t::number_integer: WriteNumber(value.get<std::int64_t>()); return;
            case Json::value_t::number_unsigned: WriteNumber(value.get<std::uint64_t>()); return;
            case Json::value_t::number_float: WriteFloat(value.get<double>()); return;
            case Json::value_t::string: WriteString(value.get_ref<const std::string&>()); return;
            case Json::value_t::array: out_ += '['; break;
            case Json::value_t::object: out_ += '{'; break;
            case Json::value_t::binary:
            case Json::value_t::discarded: Fail("a binary value");
        }
        open_.push_back({&value, 0});
    }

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

    // The path is made only here, from the open containers, so writing pays nothing for it.
    [[noreturn]] void Fail(const char* what) const {
        std::string path;
        for (const Frame& frame : open_) {
            if (frame.next == 0) continue;
            const size_t index = frame.next - 1;
            if (frame.container->is_object()) {
                if (!path.empty()) path += '.';
                path += frame.container->get_ref<const Json::object_t&>().begin()[index].first;
            } else {
                path += '[' + std::to_string(index) + ']';
            }
        }
        throw JsonWriteError(std::string("cannot write ") + what + " at " + (path.empty() ? "the top level" : path));
    }

    std::string& out_;
    const size_t limit_;
    std::vector<Frame> open_;  // innermost last
};

}  // namespace

std::string WriteCompactJson(const Json& value) {
    std::string out;
    CompactWriter(out, std::string::npos).Write(value);
    return out;
}

std::string JsonExcerpt(const Json& value) {
    std::string out;
    try {
        CompactWriter(out, kExcerptLength).Write(value);
    } catch (const JsonWriteError&) {
        // Only values made in code hold what JSON cannot say; name the type instead.
        return std::string("<") + value.type_name() + ">";
    }
    return TextExcerpt(out);
}

std::string TextExcerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine
