#pragma once
// Arrays of saved records as JSON, wrapped as {"Items": [...]} because a JSON
// document of records is always an object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/persistence/json_record.h"

namespace kestro {

class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        engine::Json items = engine::Json::array();
        for (const T& item : array) items.push_back(engine::RecordToJson(item));
        const engine::Json wrapper{{"Items", std::move(items)}};
        // The compact writer also refuses NaN and infinities; the pretty form is for reading only.
        const std::string compact = engine::WriteCompactJson(wrapper);
        return prettyPrint ? wrapper.dump(4) : compact;
    }

    // Throws engine::JsonReadError for text that is not JSON; a missing "Items" gives no items,
    // and an element that is not an object gives a default item.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        const engine::Json wrapper = engine::ParseJson(json);
        std::vector<T> array;
        const auto items = wrapper.is_object() ? wrapper.find("Items") : wrapper.end();
        if (items == wrapper.end() || !items->is_array()) return array;
        for (const engine::Json& element : *items) {
            T item{};
            if (element.is_object()) engine::RecordFromJson(element, item);
            array.push_back(std::move(item));
        }
        return array;
    }
};

}  // namespace kestro
