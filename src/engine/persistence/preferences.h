#pragma once
// Typed key-value preferences in one JSON file. Every change is written at once
// (phone apps are killed without notice); a damaged file is kept aside and the
// game goes on with defaults; a file that cannot be read is left alone and not
// written over. Main thread only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Loads `file` if it exists.
    explicit Preferences(std::filesystem::path file);

    // Bound to "preferences.json" in the data folder; re-bound when the folder changes.
    static Preferences& Instance();

    const std::filesystem::path& File() const { return file_; }

    // A missing key, or one holding another type, gives the default.
    int GetInt(std::string_view key, int default_value = 0) const;
    float GetFloat(std::string_view key, float default_value = 0.0f) const;
    std::string GetString(std::string_view key, std::string default_value = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T default_value) const;
    void Set(std::string_view key, Value value);
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unreadable_ = false;  // the file is there but could not be read
};

}  // namespace engine
