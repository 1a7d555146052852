#pragma once
// Constants shared across the game: build indices, weapon numbers, vital bands,
// tags, the input actions that open menus or use puzzle items, fixed texts.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

namespace kestro {

class Helpers {
public:
    static constexpr std::string_view KESTRO_CURRENT_VERSION = " v 1.0";
    static constexpr std::string_view TAG_MAP_VIEW_ELEMENTS = "MapViewElement";

    static constexpr int LEVEL_MAIN_MENU = 1;
    static constexpr int LEVEL_ZERO = 2;
    static constexpr int LEVEL_END = 20;

    static constexpr std::string_view GAMEPLAY_INSTRUCTION_TAG = "Instruction";
    static constexpr std::string_view GAMEPLAY_PICKUP_TAG = "Usable";

    static constexpr int WEAPON_KNIFE = 1;
    static constexpr int WEAPON_BOW_RFPS = 2;
    static constexpr int WEAPON_COLT_M1911 = 3;
    static constexpr int WEAPON_BLADE = 4;
    static constexpr int WEPAON_AK47 = 5;
    static constexpr int WEAPON_SHOTGUN = 6;

    static constexpr int FINE_HEALTH_STATE = 60;
    static constexpr int CAUTION_HEALTH_STATE = 40;
    static constexpr int DANGER_HEALTH_STATE = 20;
    static constexpr int DANGEROUS_THIRST_AMOUNT = 30;

    static constexpr std::string_view EVENT_PUZZLE_1 = "PuzzleItem0";
    static constexpr std::string_view EVENT_PUZZLE_2 = "PuzzleItem1";
    static constexpr std::string_view EVENT_PUZZLE_3 = "PuzzleItem2";
    static constexpr std::string_view EVENT_PUZZLE_4 = "PuzzleItem3";
    static constexpr std::string_view EVENT_PUZZLE_5 = "PuzzleItem4";
    static constexpr std::string_view EVENT_PUZZLE_6 = "PuzzleItem5";
    static constexpr std::string_view EVENT_PUZZLE_7 = "PuzzleItem6";
    static constexpr std::string_view EVENT_PUZZLE_8 = "PuzzleItem7";
    static constexpr std::string_view EVENT_PUZZLE_9 = "PuzzleItem8";
    static constexpr std::string_view EVENT_PUZZLE_10 = "PuzzleItem9";
    static constexpr std::string_view EVENT_PUZZLE_11 = "PuzzleItem10";
    static constexpr std::string_view EVENT_PUZZLE_12 = "PuzzleItem11";
    static constexpr std::string_view EVENT_PAUSE_MENU = "PauseMenu";
    static constexpr std::string_view EVENT_NIGHT_VISION = "NightVision";
    static constexpr std::string_view EVENT_BACK_TO_MAIN_MENU = "BackToMenu";
    static constexpr std::string_view EVENT_GENERIC_YES_PRESSED = "GenericYes";
    static constexpr std::string_view EVENT_GENERIC_NO_PRESSED = "GenericNo";
    static constexpr std::string_view EVENT_MAP_VIEW = "MapView";
    static constexpr std::string_view EVENT_INVENTORY = "Inventory";

    // The animator name hash of "Base Layer", taken on first use.
    static const int BASE_LAYER;

    // Stored ready for display: presentation forms in right-to-left display order.
    static constexpr std::string_view PERSIAN_LEVEL1_INS = "ﺵﺍﺩﺍﺩ ﯼﺭﻮﻃ ﻪﭼ ﻡﻼﺳ";
    static constexpr std::string_view PERSIAN_LOSE_ALL_THE_SAVE_AND_START_FRESH =
        "؟ﯽﻨﮐ ﻉﻭﺮﺷ ﻝﻭﺍ ﺯﺍ ﯼﺍﻮﺧﯽﻣ ﯽﻨﺌﻤﻄﻣ\n.ﻦﺷ ﯽﻣ ﮎﺎﭘ ﺕﺎﻫ ﺖﻨﯾﻮﭘ ﮏﭼ ﻪﻤﻫ";
    static constexpr std::string_view PERSIAN_RETURN_TO_MAIN_MENU =
        "؟ﯽﻠﺻﺍ ﻮﻨﻣ ﻪﺑ ﯼﺩﺮﮔﺮﺑ ﯼﺍﻮﺧﯽﻣ ﯽﻨﺌﻤﻄﻣ\n.ﻩﺪﺷ ﻩﺮﯿﺧﺫ ﺖﻨﯾﻮﭘ ﮏﭼ ﻦﯾﺮﺧﺁ ﺎﺗ ﺎﻬﻨﺗ ﯼﺯﺎﺑ";

    static constexpr std::string_view TXTR_LEVEL1_CONCEPT = "Assets/UITextures/level1";
    static constexpr float UI_FX_DURATION = 1.0f;

    enum class PickupType { PUZZLE = 0, WEAPON = 1, HEALTH_KIT = 2, WATER = 3, WOOD = 4, AMMO = 5, ARROW = 6 };
    enum class YesNoTypes { BACK_TO_MAIN_MENU = 0, START_FRESH = 1 };

    // Black or white for text on `color`. Weighs the channels as 0..255 values, so
    // every colour of the game (0..1) gets white; nothing calls it yet.
    static engine::Color ContrastColor(const engine::Color& color);
    // One frame, then as long as the animator reports a transition for BASE_LAYER.
    // BASE_LAYER is a name hash, not a layer index, so in practice this is one frame.
    static engine::Routine WaitForAnimation(engine::Animator& anim);
};

}  // namespace kestro
