/*
 * Picks an icon and a store address from selectedStore and keeps the address for a later press.
 * UpdateStore runs at start and fills both; OpenStorePage then hands the address to the app-store
 * service. A changed selectedStore has no effect until UpdateStore runs again.
 */
#include "game_flow/ui/links_other_games.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/platform/app_store.h"
#include "engine/ui/image.h"

namespace kestro {

KESTRO_REGISTER(LinksOtherGames)

namespace {

// Orlenwick's page in each store.
constexpr std::string_view kGooglePlayPage = "https://play.google.com/store/apps/details?id=com.kestro.orlenwick";
constexpr std::string_view kMyKetPage = "https://myket.ir/app/com.kestro.orlenwick";
constexpr std::string_view kCafeBazaarPage = "https://cafebazaar.ir/app/com.kestro.orlenwick";

}  // namespace

void LinksOtherGames::Describe(engine::Describer<LinksOtherGames>& d) {
    d.Field("selectedStore", &LinksOtherGames::selectedStore)
        .Field("cafeBazaar", &LinksOtherGames::cafeBazaar)
        .Field("myKet", &LinksOtherGames::myKet)
        .Field("googlePlay", &LinksOtherGames::googlePlay)
        .Field("gameIcon", &LinksOtherGames::gameIcon)
        .Field("gameUrl", &LinksOtherGames::gameUrl)
        .Method("UpdateStore", &LinksOtherGames::UpdateStore)
        .Method("OpenStorePage", &LinksOtherGames::OpenStorePage);
}

void LinksOtherGames::OnStart() { UpdateStore(); }

void LinksOtherGames::UpdateStore() {
    // Google Play's pair is the starting choice, so its case only breaks, and a value outside the
    // enum ends up there too.
    const engine::AssetRef<engine::Asset>* icon = &googlePlay;
    std::string_view page = kGooglePlayPage;
    switch (selectedStore) {
        case StoreType::GooglePlay: break;
        case StoreType::MyKet: icon = &myKet; page = kMyKetPage; break;
        case StoreType::CafeBazaar: icon = &cafeBazaar; page = kCafeBazaarPage; break;
    }
    if (engine::Image* image = gameIcon.Get()) image->sprite = *icon;
    gameUrl = std::string(page);
}

void LinksOtherGames::OpenStorePage() {
    // The address is empty until UpdateStore has run, unless the field was filled from elsewhere;
    // nothing is opened then.
    if (gameUrl.empty()) return;
    if (auto* store = Object().GetWorld().GetService<engine::AppStore>()) store->OpenUrl(gameUrl);
}

}  // namespace kestro
