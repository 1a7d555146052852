#pragma once
// Named content shared for the whole run (clips, sprites, fonts, data tables...).
// Assets compare by identity and are mutable in memory; scenes refer to them by name.
#include <memory>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
