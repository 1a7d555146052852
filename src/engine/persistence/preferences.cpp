/*
 * Keeps typed key-value settings in memory and mirrors them to one JSON file. The constructor
 * loads the file, lookups are answered from memory, and each accepted change rewrites the whole
 * file at once. Loading never throws for a missing, unreadable or malformed file: it falls back to
 * defaults, and the unreadable flag it may set blocks later saves. Value's type order ties the
 * variant index to the section names, so the two must change together.
 */
#include "engine/persistence/preferences.h"

#include <cmath>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/persistence/damaged_file.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"

namespace engine {
namespace {

// The file keeps one object per type, so 1.0f stays a float although it is written
// as "1". Listed in the order of the types in Preferences::Value.
constexpr const char* kSectionNames[] = {"int", "float", "string"};

// Fills the "expected ..." part of the warning for a skipped value, as in "expected an int, found
// string".
template <class T>
constexpr const char* kTypeName = "";
template <>
constexpr const char* kTypeName<int> = "an int";
template <>
constexpr const char* kTypeName<float> = "a float";
template <>
constexpr const char* kTypeName<std::string> = "a string";

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences& Preferences::Instance() {
    static std::unique_ptr<Preferences> instance;
    const std::filesystem::path file = DataFolder::Join("preferences.json");
    // A changed data folder changes the path, so the object is replaced by one loaded from the new
    // place. References from earlier calls end with the old object, so fetch the instance anew
    // instead of keeping it.
    if (!instance || instance->File() != file) instance = std::make_unique<Preferences>(file);
    return *instance;
}

template <class T>
T Preferences::Get(std::string_view key, T default_value) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return default_value;
    // The stored type must match exactly: GetFloat on a key set with SetInt gives the default,
    // without conversion.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : default_value;
}

int Preferences::GetInt(std::string_view key, int default_value) const { return Get(key, default_value); }

float Preferences::GetFloat(std::string_view key, float default_value) const { return Get(key, default_value); }

std::string Preferences::GetString(std::string_view key, std::string default_value) const {
    return Get(key, std::move(default_value));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // One NaN would make the whole file unwritable.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: cannot set \"" + std::string(key) + "\" to " + std::to_string(value));
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // An absent key changes nothing, so the file is not rewritten.
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // The new value may have another type than the old one; a key has one value across all
        // types, so SetString after SetInt replaces the int.
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Save();
}

void Preferences::Load() {
    Json document;
    try {
        document = ParseJson(ReadTextFile(file_));
    } catch (const FileError& error) {
        std::error_code status_error;
        // No file at all is the normal first start and passes silently. If the existence check
        // itself fails, the file may still be there, so it is handled as unreadable.
        if (!std::filesystem::exists(file_, status_error) && !status_error) return;
        // Not damaged, maybe the player's own settings behind a permission: never written over.
        unreadable_ = true;
        Log::Warning("Preferences file " + file_.string() + " cannot be read (" + error.Reason() +
                     "); using defaults, the file is left as it is and not written over");
        return;
    } catch (const JsonReadError& error) {
        // Moving the file aside matters because the next change saves to this same path.
        // unreadable_ stays false, so saving goes on.
        KeepDamagedFile(file_, "Preferences file", error.what(), "using defaults");
        return;
    }
    if (!document.is_object()) {
        KeepDamagedFile(file_, "Preferences file", "not a JSON object", "using defaults");
        return;
    }
    const auto skip = [this](const std::string& what, const char* expected, const Json& found) {
        Log::Warning("Preferences file " + file_.string() + ": skipping " + what + ": expected " + expected +
                     ", found " + found.type_name());
    };
    // `empty` only carries the section's type.
    const auto read_section = [&](const Json& section, const std::string& section_name, auto empty) {
        using T = decltype(empty);
        // A section of the wrong shape is skipped as a whole, while a bad value inside a good
        // section costs only that one key.
        if (!section.is_object()) return skip("\"" + TextExcerpt(section_name) + "\"", "an object", section);
        for (const auto& [key, value] : section.items()) {
            T read = empty;
            if (ReadValue(value, read)) {
                // Sections are read in file order, so a key present in two of them ends up with
                // the value and type of the later one.
                values_.insert_or_assign(key, Value(std::move(read)));
            } else {
                skip("\"" + TextExcerpt(key) + "\"", kTypeName<T>, value);
            }
        }
    };
    for (const auto& [name, section] : document.items()) {
        if (name == kSectionNames[0]) {
            // The third argument selects T: 0 for int, 0.0f for float, an empty string for text.
            // This is how "1" in the float section comes back as 1.0f.
            read_section(section, name, 0);
        } else if (name == kSectionNames[1]) {
            read_section(section, name, 0.0f);
        } else if (name == kSectionNames[2]) {
            read_section(section, name, std::string());
        } else {
            Log::Warning("Preferences file " + file_.string() + ": skipping unknown section \"" + TextExcerpt(name) +
                         "\"");
        }
    }
}

void Preferences::Save() const {
    if (unreadable_) {
        Log::Error("Preferences: not saved, " + file_.string() + " cannot be read and is left as it is");
        return;
    }
    Json sections = Json::object();
    // All three sections are created first, so they appear in a fixed order even when empty.
    for (const char* name : kSectionNames) sections[name] = Json::object();
    for (const auto& [key, value] : values_) {
        // index() gives the position of the held type, so a float has index 1 and lands in the
        // "float" section.
        std::visit([&](const auto& typed) { sections[kSectionNames[value.index()]][key] = typed; }, value);
    }
    try {
        // Anything thrown while making the text or writing it is caught below, so a setter does
        // not fail because of the disk.
        WriteTextFileAtomic(file_, WriteCompactJson(sections));
    } catch (const std::exception& error) {
        // Kept in memory; the next change tries again.
        Log::Error("Preferences: cannot save: " + std::string(error.what()));
    }
}

}  // namespace engine
