// The files the game writes, compared byte for byte with files written by an
// earlier build and kept under tests/fixtures/saved_files/, and read back.
#include <gtest/gtest.h>

#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "full_record.h"
#include "game_flow/save_manager.h"
#include "temp_data_folder.h"

namespace kestro {
namespace {

// Reads a reference file; KESTRO_FIXTURES_DIR has to be defined by the build.
std::string Fixture(const std::string& name) {
    return engine::ReadTextFile(std::filesystem::path(KESTRO_FIXTURES_DIR) / "saved_files" / name);
}

TEST(SavedFilesTest, ProgressRecordsAreWrittenAsBeforeAndReadBack) {
    const struct {
        const char* fixture;
        GameProgressionRecord record;
    } cases[] = {{"savegame_new.json", SaveManager::NewRecord()}, {"savegame_full.json", testing::FullRecord()}};
    for (const auto& c : cases) {
        testing::TempDataFolder folder;
        // Writing and reading are checked apart, each against the fixture. A round trip alone
        // would still pass if both sides changed their format together.
        SaveManager().SaveGame(&c.record);
        EXPECT_EQ(engine::ReadTextFile(folder / "savegame.json"), Fixture(c.fixture)) << c.fixture;

        engine::WriteTextFileAtomic(folder / "savegame.json", Fixture(c.fixture));
        EXPECT_EQ(SaveManager().LoadGame(), c.record) << c.fixture;
    }
}

// Covers the number and text forms the file must keep: a negative int, a whole float, a fraction,
// and a string with a quote to escape and a two-byte UTF-8 character. It is used for both files,
// so the two can be compared with one fixture.
void FillPreferences(engine::Preferences& preferences) {
    preferences.SetInt("Diff", 1);
    preferences.SetInt("hasChrom", 1);
    preferences.SetInt("Kill", -40);
    preferences.SetFloat("RotateSense", 4.5f);
    preferences.SetFloat("TotalTime", 1.0f);
    preferences.SetFloat("Head", 0.1f);
    preferences.SetString("lang", "en");
    preferences.SetString("note", "quote \" and \xc3\xa9");
}

TEST(SavedFilesTest, PreferencesAreWrittenAsBeforeAndReadBack) {
    engine::testing::TempFolder folder;
    {
        // The inner scope destroys this object before the file is read, so whatever it writes by
        // then is included.
        engine::Preferences written(folder / "preferences.json");
        FillPreferences(written);
    }
    EXPECT_EQ(engine::ReadTextFile(folder / "preferences.json"), Fixture("preferences.json"));

    engine::WriteTextFileAtomic(folder / "read.json", Fixture("preferences.json"));
    engine::Preferences read(folder / "read.json");
    EXPECT_EQ(read.GetInt("Kill"), -40);
    EXPECT_FLOAT_EQ(read.GetFloat("TotalTime"), 1.0f);
    EXPECT_EQ(read.GetString("note"), "quote \" and \xc3\xa9");
    // Setting the same values on preferences read from the fixture must give the same bytes again,
    // with no key reordered or written in another form.
    FillPreferences(read);
    EXPECT_EQ(engine::ReadTextFile(folder / "read.json"), Fixture("preferences.json"));
}

}  // namespace
}  // namespace kestro
