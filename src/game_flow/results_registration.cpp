/*
 * Calls StaticType on each of four UI components, so that scenes can refer to them by name.
 */
#include "game_flow/results_registration.h"

#include "game_flow/ui/in_app_review_requester.h"
#include "game_flow/ui/links_other_games.h"
#include "game_flow/ui/r_manager.h"
#include "game_flow/ui/result_game.h"

namespace kestro {

void RegisterResultsTypes() {
    InAppReviewRequester::StaticType();
    LinksOtherGames::StaticType();
    RManager::StaticType();
    ResultGame::StaticType();
}

}  // namespace kestro
