// Reading JSON text into ordered objects. The library's own reader looks every
// key up among the keys already read, which makes an object of n keys cost n^2;
// this one appends keys and resolves repeated ones once per object.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/persistence/json_record.h"

namespace engine {
namespace {

// Objects this small are checked for repeated keys pair by pair; larger ones through a table.
constexpr size_t kPairwiseLimit = 16;
// A parser message quotes the last token read, which can be a whole long string.
constexpr size_t kMessageLimit = 240;

using Entries = Json::object_t::Container;  // by position, not by key

bool HasRepeatedKeys(const Entries& entries) {
    if (entries.size() <= kPairwiseLimit) {
        for (size_t i = 1; i < entries.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (entries[j].first == entries[i].first) return true;
        return false;
    }
    // An open-addressing table of entry numbers (plus one, zero is free): one
    // allocation however many keys.
    size_t slots = 1;
    while (slots < entries.size() * 2) slots *= 2;
    std::vector<uint32_t> table(slots, 0);
    const std::hash<std::string_view> hash;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view key = entries[i].first;
        for (size_t slot = hash(key) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (table[slot] == 0) {
                table[slot] = static_cast<uint32_t>(i + 1);
                break;
            }
            if (entries[table[slot] - 1].first == key) return true;
        }
    }
    return false;
}

// A repeated key keeps its first place and its last value, as the library does.
void MergeRepeatedKeys(Json::object_t& object) {
    Entries& entries = object;
    if (!HasRepeatedKeys(entries)) return;
    std::unordered_map<std::string_view, size_t> first_of;
    std::vector<bool> repeat(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto [found, inserted] = first_of.emplace(entries[i].first, i);
        if (inserted) continue;
        entries[found->second].second = std::move(entries[i].second);
        repeat[i] = true;
    }
    Json::object_t merged;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!repeat[i]) merged.emplace_back(entries[i].first, std::move(entries[i].second));
    object.swap(merged);
}

class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(number_integer_t value) { return Place(value); }
    bool number_unsigned(number_unsigned_t value) { return Place(value); }
    bool number_float(number_float_t value, const string_t&) { return Place(value); }
    bool string(string_t& value) { return Place(std::move(value)); }
    bool binary(binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(size_t) { return Open(Json::object()); }
    bool key(string_t& key) {
        Json::object_t& object = open_.back()->get_ref<Json::object_t&>();
        object.emplace_back(std::move(key), nullptr);
        slot_ = &object.back().second;
        return true;
    }
    bool end_object() {
        MergeRepeatedKeys(open_.back()->get_ref<Json::object_t&>());
        open_.pop_back();
        return true;
    }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_array() {
        open_.pop_back();
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
        std::string message = error.what();
        if (message.size() > kMessageLimit) message = message.substr(0, kMessageLimit) + "...";
        return Fail(message);
    }

    Json TakeResult() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    bool Place(Json value) {
        Put(std::move(value));
        return true;
    }
    Json& Put(Json value) {
        if (open_.empty()) return root_ = std::move(value);
        if (open_.back()->is_array()) {
            Json::array_t& array = open_.back()->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return array.back();
        }
        return *slot_ = std::move(value);
    }
    bool Open(Json container) {
        if (open_.size() >= kJsonDepthLimit)
            return Fail("nested deeper than " + std::to_string(kJsonDepthLimit) + " levels");
        open_.push_back(&Put(std::move(container)));
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    Json root_;
    std::vector<Json*> open_;  // the containers being filled, innermost last
    Json* slot_ = nullptr;     // the value of the key just read
    std::string error_;
};

}  // namespace

Json ParseJson(std::string_view text) {
    TreeBuilder builder;
    if (!Json::sax_parse(text, &builder)) throw JsonReadError(builder.Error());
    return builder.TakeResult();
}

}  // namespace engine
