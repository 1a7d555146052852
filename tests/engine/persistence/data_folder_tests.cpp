/*
 * Checks which of several candidate folders wins as the data folder, and that the chosen folder is
 * created when its path is first asked for. The override is static state that outlives a single
 * test, so the tests that set it clear it at their end.
 */
#include "engine/persistence/data_folder.h"

#include <gtest/gtest.h>

#include "engine/persistence/file_io.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

struct ResolveCase {
    DataFolderSources sources;
    std::filesystem::path expected;
};

TEST(DataFolderTest, ResolvesInOrderOfPrecedence) {
    const ResolveCase cases[] = {
        {{"/flag", "/env", "/xdg", "/home/u"}, "/flag"},
        {{"", "/env", "/xdg", "/home/u"}, "/env"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/kestro"},
        {{"", "", "", "/home/u"}, "/home/u/.local/share/kestro"},
    };
    for (const ResolveCase& c : cases) EXPECT_EQ(ResolveDataFolder(c.sources), c.expected) << c.expected;
    EXPECT_THROW(ResolveDataFolder({}), FileError);
}

TEST(DataFolderTest, OverrideIsCreatedOnFirstUseAndJoined) {
    testing::TempFolder temp;
    const auto folder = temp / "nested" / "data";
    DataFolder::SetOverride(folder);
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFolder::Join("preferences.json"), folder / "preferences.json");
    DataFolder::ClearOverride();
}

TEST(DataFolderTest, UncreatableFolderThrowsNamingIt) {
    testing::TempFolder temp;
    WriteTextFileAtomic(temp / "file", "");
    // A plain file stands where a parent folder is needed, so creating the folder must fail. The
    // error comes from Path(), since setting the override sits outside the try block.
    DataFolder::SetOverride(temp / "file" / "data");
    try {
        DataFolder::Path();
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find((temp / "file" / "data").string()), std::string::npos);
    }
    DataFolder::ClearOverride();
}

}  // namespace
}  // namespace engine
