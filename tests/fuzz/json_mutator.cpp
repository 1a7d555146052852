/*
 * Damages a JSON text at random so that a reader can be tried on cut, corrupted, mistyped and
 * oversized input. Mutate chains rounds of MutateOnce, each drawing one of ten kinds. Some kinds
 * edit the bytes directly, others build a raw fragment and have ReplaceValue put it where one
 * parsed value stood. Every draw takes from the one generator seeded in the constructor, so the
 * order of draws is part of what makes a run repeatable.
 */
#include "fuzz/json_mutator.h"

#include <array>
#include <vector>

#include "engine/persistence/json_record.h"

namespace fuzz {
namespace {

using engine::Json;

// A string no seed holds, swapped for the raw text after writing.
constexpr const char* kMarker = "@@fuzz-marker@@";

}  // namespace

std::string JsonMutator::Mutate(const std::string& seed, std::string& kind) {
    std::string text = MutateOnce(seed, kind);
    std::string ignored;
    // The size is tested before each extra round, so a text of 8 MiB or more is left alone, but
    // the last round may still push it past that.
    for (size_t extra = Below(4); extra > 0 && text.size() < (8u << 20); --extra) text = MutateOnce(text, ignored);
    return text;
}

std::string JsonMutator::MutateOnce(const std::string& text, std::string& kind) {
    switch (Below(10)) {
        case 0:
            kind = "truncation";
            return text.substr(0, Below(text.size() + 1));
        case 1: {
            kind = "byte flips";
            std::string flipped = text;
            // XOR with 1 to 255 changes the byte each time, though two hits on one index can
            // cancel out. Below gives 0 for an empty text, so the loop must not run on one.
            for (size_t count = 1 + Below(8); count > 0 && !flipped.empty(); --count)
                flipped[Below(flipped.size())] ^= static_cast<char>(1 + Below(255));
            return flipped;
        }
        case 2: {
            kind = "stray tokens";
            static const std::array<std::string, 16> tokens = {
                "{", "}", "[", "]", "\"", ":", ",", "\\", "-", "1e400", "NaN", "\xff", "\xc3", "\xed\xa0\x80",
                "\\ud800", std::string(1, '\0')};
            std::string inserted = text;
            inserted.insert(Below(inserted.size() + 1), tokens[Below(tokens.size())]);
            return inserted;
        }
        case 3: kind = "type swap"; return ReplaceValue(text, RandomValue());
        case 4: kind = "huge or non-finite number"; return ReplaceValue(text, HugeNumber());
        case 5: kind = "deep nesting"; return ReplaceValue(text, DeepNesting());
        case 6: kind = "long string"; return ReplaceValue(text, LongString());
        case 7: kind = "invalid UTF-8"; return ReplaceValue(text, InvalidUtf8String());
        case 8: {
            kind = "repeated key";
            const size_t brace = text.find('{');
            if (brace == std::string::npos) return text + "{\"a\":1,\"a\":2}";
            std::string repeated = text;
            // The new members go in front of the object's own, so a key the seed already has
            // follows as the second occurrence.
            repeated.insert(brace + 1, "\"int\":7,\"format\":\"x\",\"scenes\":[],\"current_level\":2.5,");
            return repeated;
        }
        default: kind = "empty"; return std::array<const char*, 5>{"", " ", "{}", "[]", "null"}[Below(5)];
    }
}

// The raw text may not be JSON at all, so it can't be stored in the tree. A marker string takes
// the chosen value's place and is exchanged for the raw text after writing.
std::string JsonMutator::ReplaceValue(const std::string& text, const std::string& raw) {
    // The game's reader keeps the tree shallow enough for the library's recursive writer.
    Json root;
    try {
        root = engine::ParseJson(text);
    } catch (const engine::JsonReadError&) {
        // An earlier round may have left text that no longer parses; the fragment then lands at a
        // random byte.
        std::string inserted = text;
        return inserted.insert(Below(text.size() + 1), raw);
    }
    // The list grows while it is walked, hence the index. {"a":[1,2]} gives four equally likely
    // targets: the root, the array, 1 and 2.
    std::vector<Json*> values = {&root};
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]->is_structured())
            for (Json& child : *values[i]) values.push_back(&child);
    *values[Below(values.size())] = kMarker;
    std::string written = root.dump();
    // The quotes are replaced too, so NaN turns {"a":"@@fuzz-marker@@"} into {"a":NaN}.
    const std::string quoted = std::string("\"") + kMarker + "\"";
    written.replace(written.find(quoted), quoted.size(), raw);
    return written;
}

std::string JsonMutator::RandomValue() {
    static const std::array<const char*, 12> values = {
        "null", "true", "0", "-1", "3.5", "5.0", "\"x\"", "[]", "{}", "[1,\"a\",null]", "{\"a\":{\"b\":[]}}", "\"\""};
    return values[Below(values.size())];
}

std::string JsonMutator::HugeNumber() {
    static const std::array<const char*, 12> numbers = {
        "1e400", "-1e400", "1e-400", "NaN", "Infinity", "-Infinity", "18446744073709551616",
        "-9223372036854775809", "3.5e38", "-3.5e38", "2147483648", "1e308"};
    return numbers[Below(numbers.size())];
}

std::string JsonMutator::DeepNesting() {
    static const std::array<size_t, 7> depths = {10, 255, 256, 257, 1000, 20000, 100000};
    const size_t depth = depths[Below(depths.size())];
    const bool objects = Below(2) == 0;
    std::string nested;
    // An object level takes five characters to open and one to close, so depth 10 needs 61 of the
    // 62 reserved.
    nested.reserve(depth * 6 + 2);
    for (size_t i = 0; i < depth; ++i) nested += objects ? "{\"a\":" : "[";
    nested += "1";
    // Now and then left open, as a cut-off file would be.
    if (Below(4) != 0)
        for (size_t i = 0; i < depth; ++i) nested += objects ? "}" : "]";
    return nested;
}

std::string JsonMutator::LongString() {
    const size_t length = std::array<size_t, 3>{1000, 100000, 1000000}[Below(3)];
    return "\"" + std::string(length, static_cast<char>('a' + Below(26))) + "\"";
}

std::string JsonMutator::InvalidUtf8String() {
    static const std::array<const char*, 6> bytes = {"\xff", "\xc3\x28", "\xe2\x82", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80",
                                                     "\xc0\xaf"};
    // The bytes stay in literals of their own, since a hex escape would take the e of "end" as
    // another digit.
    return std::string("\"ok") + bytes[Below(bytes.size())] + "end\"";
}

}  // namespace fuzz
