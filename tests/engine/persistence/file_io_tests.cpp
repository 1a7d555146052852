/*
 * Exercises atomic writes, which fill a temporary file and then rename it over the target, along
 * with reading, renaming, deleting and clearing leftovers. A hook called between the two steps
 * lets a test look at the temporary file, or throw to imitate a crash. The number of entries in a
 * fresh folder then shows whether anything was left behind.
 */
#include "engine/persistence/file_io.h"

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class FileIoTest : public ::testing::Test {
protected:
    // The hook is global and its lambdas capture locals of the test by reference, so it must not
    // survive into the next test, even when an assertion ends this one early.
    void TearDown() override { SetBeforeRenameHook({}); }

    testing::TempFolder folder_;
};

TEST_F(FileIoTest, AtomicWriteCreatesAndReplacesContent) {
    const auto file = folder_ / "save.json";
    WriteTextFileAtomic(file, "first");
    EXPECT_EQ(ReadTextFile(file), "first");
    WriteTextFileAtomic(file, "second, longer text\nwith a line break");
    EXPECT_EQ(ReadTextFile(file), "second, longer text\nwith a line break");
    WriteTextFileAtomic(file, "");
    EXPECT_EQ(ReadTextFile(file), "");
    EXPECT_EQ(folder_.EntryCount(), 1);
}

TEST_F(FileIoTest, InterruptedWriteLeavesOldFileAndNoTemporaryFile) {
    const auto file = folder_ / "save.json";
    WriteTextFileAtomic(file, "old");
    bool temporary_was_complete = false;
    SetBeforeRenameHook([&](const std::filesystem::path& temporary, const std::filesystem::path& target) {
        // The result is stored instead of asserted because the throw follows at once. It shows
        // that the new text is complete before the old file is replaced.
        temporary_was_complete = ReadTextFile(temporary) == "new" && target == file;
        throw std::runtime_error("crash");
    });
    EXPECT_THROW(WriteTextFileAtomic(file, "new"), std::runtime_error);
    EXPECT_TRUE(temporary_was_complete);
    EXPECT_EQ(ReadTextFile(file), "old");
    EXPECT_EQ(folder_.EntryCount(), 1);
}

// Gives a process number that no longer belongs to a running process. Waiting for the child
// matters: until it is reaped, its number still counts as in use.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileIoTest, StaleTemporaryFilesOfEndedWritersAreRemovedAndNothingElse) {
    const auto file = folder_ / "save.json";
    const std::string ended = std::to_string(EndedProcess());
    const std::string ours = std::to_string(::getpid());
    // A write killed before its rename, as if by the ended process.
    SetBeforeRenameHook([&](const std::filesystem::path& temporary, const std::filesystem::path&) {
        // Puts the ended process's number in place of ours, so .save.json.tmp-500-3 would become
        // .save.json.tmp-400-3. The copy has to be made inside the hook, because a failed write
        // removes its own temporary file.
        std::string name = temporary.filename().string();
        name.replace(name.find(ours), ours.size(), ended);
        std::filesystem::copy_file(temporary, folder_ / name);
        throw std::runtime_error("crash");
    });
    EXPECT_THROW(WriteTextFileAtomic(file, "new"), std::runtime_error);
    // Without this the writes below would throw as well.
    SetBeforeRenameHook({});
    WriteTextFileAtomic(file, "kept");
    // After the two names with live process numbers come near misses: a process part that is not a
    // number, no leading dot, no second number, and an unrelated hidden file.
    const std::vector<std::string> kept = {
        ".save.json.tmp-" + ours + "-7",  // this process may be writing it
        ".save.json.tmp-1-0",             // so may a process still running
        ".save.json.tmp-x-0", "save.json.tmp-" + ended + "-1", ".save.json.tmp-" + ended, ".notes",
    };
    for (const std::string& name : kept) WriteTextFileAtomic(folder_ / name, "other");
    WriteTextFileAtomic(folder_ / (".prefs.json.tmp-" + ended + "-12"), "half");

    // The two are the copy made in the hook and the .prefs.json leftover, so the match does not
    // depend on which file was being written. The six kept names and save.json remain, seven
    // entries.
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.Path()), 2);
    EXPECT_EQ(ReadTextFile(file), "kept");
    for (const std::string& name : kept) EXPECT_TRUE(FileExists(folder_ / name)) << name;
    EXPECT_EQ(folder_.EntryCount(), 1 + static_cast<int>(kept.size()));
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder_ / "missing"), 0);
}

TEST_F(FileIoTest, WriteIntoMissingFolderThrowsNamingPathAndReason) {
    const auto file = folder_ / "missing" / "save.json";
    try {
        WriteTextFileAtomic(file, "text");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(file.string()), HasSubstr("No such file or directory")));
        // Reason() holds the system's text alone, while what() also names the path.
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }
}

TEST_F(FileIoTest, FailedRenameRemovesTemporaryFile) {
    // A non-empty folder in the way makes the rename itself fail.
    const auto target = folder_ / "taken";
    std::filesystem::create_directories(target / "inside");
    EXPECT_THROW(WriteTextFileAtomic(target, "text"), FileError);
    // The one entry is the folder that was in the way, so the temporary file is gone.
    EXPECT_EQ(folder_.EntryCount(), 1);
}

TEST_F(FileIoTest, ReadErrorsNameThePathAndReason) {
    const auto missing = folder_ / "absent.txt";
    try {
        ReadTextFile(missing);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read " + missing.string() + ": No such file or directory");
    }
    EXPECT_THROW(ReadTextFile(folder_.Path()), FileError);  // a folder is not a text file
    // The Try variant reports a missing file as an empty result instead of throwing.
    EXPECT_EQ(TryReadTextFile(missing), std::nullopt);
}

TEST_F(FileIoTest, ExistsAndDelete) {
    const auto file = folder_ / "a.txt";
    EXPECT_FALSE(FileExists(file));
    WriteTextFileAtomic(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder_.Path()));
    DeleteFile(file);
    EXPECT_FALSE(FileExists(file));
    EXPECT_NO_THROW(DeleteFile(file));
}

TEST_F(FileIoTest, RenameReplacesTarget) {
    const auto from = folder_ / "from";
    const auto to = folder_ / "to";
    WriteTextFileAtomic(from, "new");
    WriteTextFileAtomic(to, "old");
    RenameFile(from, to);
    EXPECT_EQ(ReadTextFile(to), "new");
    EXPECT_FALSE(FileExists(from));
    // The first rename moved the source away, so a second one has nothing to move.
    EXPECT_THROW(RenameFile(from, to), FileError);
}

}  // namespace
}  // namespace engine
