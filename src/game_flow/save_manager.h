#pragma once
// Reads and writes the progress record as "savegame.json" in the data folder.
// Failures are logged, never thrown: the game goes on with a fresh record. A
// damaged file is kept aside first; one that cannot be read is never saved over.
#include <string_view>

#include "game_flow/game_progression_record.h"

namespace kestro {

class SaveManager {
public:
    static constexpr std::string_view fileName = "savegame.json";
    // The scenes' saved fields, which the engine's auto-save keeps.
    static constexpr std::string_view sceneSaveFileName = "SaveFile.es3";

    // A new game's record, its settings at the screen's size now.
    static GameProgressionRecord NewRecord();
    GameProgressionRecord LoadGame() const;
    // Null: nothing to write. A failed write keeps the previous file.
    void SaveGame(const GameProgressionRecord* record) const;
    // A new game: the progress save, then the statistics and status keys, then the scene save go.
    void DisposeOldSavedData() const;
};

}  // namespace kestro
