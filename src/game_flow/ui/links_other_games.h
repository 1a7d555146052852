#pragma once
// The icon and store page of the maker's other game, by the store this build is for.
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/enum_names.h"

namespace engine {
class Image;
}

namespace kestro {

enum class StoreType { GooglePlay, MyKet, CafeBazaar };

class LinksOtherGames : public engine::Component {
    KESTRO_COMPONENT(LinksOtherGames, engine::Component)

public:
    StoreType selectedStore = StoreType::GooglePlay;
    engine::AssetRef<engine::Asset> cafeBazaar;
    engine::AssetRef<engine::Asset> myKet;
    engine::AssetRef<engine::Asset> googlePlay;
    engine::Ref<engine::Image> gameIcon;
    std::string gameUrl;

    void OnStart() override;

    void UpdateStore();
    void OpenStorePage();
};

}  // namespace kestro

template <>
struct engine::EnumNames<kestro::StoreType> {
    static constexpr std::string_view kNames[] = {"GooglePlay", "MyKet", "CafeBazaar"};
};
