/*
 * Checks a typed key and value store that writes its file after each change. Opening a second
 * Preferences on the same path stands in for a restart and shows what really reached the disk.
 * Loading has three ways to cope with trouble: a file that does not parse to an object is moved
 * aside, one that cannot be read is left alone and no longer saved to, and single values of the
 * wrong type are skipped. Each is reported in the log, so the LogCapture has to exist before the
 * step whose message is checked.
 */
#include "engine/persistence/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    std::string Warning(const std::string& rest) const { return "Preferences file " + file_.string() + rest; }

    // Must stay ahead of the two paths below, since members are initialised in the order of
    // declaration and both paths are built from this folder.
    testing::TempFolder folder_;
    const std::filesystem::path file_ = folder_ / "preferences.json";
    const std::filesystem::path damaged_ = folder_ / "preferences.json.damaged";
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    {
        Preferences preferences(file_);
        preferences.SetInt("quality", 2);
        preferences.SetFloat("volume", 0.8f);
        preferences.SetFloat("whole", 1.0f);
        preferences.SetString("name", "Ann \"the brave\"");
    }
    // Written at once, one section per type.
    EXPECT_EQ(ReadTextFile(file_),
              R"({"int":{"quality":2},"float":{"volume":0.8,"whole":1},"string":{"name":"Ann \"the brave\""}})");
    // The file holds "whole" as 1, which JSON cannot tell from an integer. Its place in the
    // "float" section is what makes it a float again.
    const Preferences restarted(file_);
    EXPECT_EQ(restarted.GetInt("quality", 0), 2);
    EXPECT_EQ(restarted.GetFloat("volume", 0.0f), 0.8f);
    EXPECT_EQ(restarted.GetFloat("whole", 0.0f), 1.0f);
    EXPECT_EQ(restarted.GetString("name", ""), "Ann \"the brave\"");
}

TEST_F(PreferencesTest, MissingOrWrongTypedKeysGiveTheDefault) {
    Preferences preferences(file_);
    preferences.SetInt("quality", 2);
    preferences.SetFloat("volume", 0.5f);
    EXPECT_EQ(preferences.GetInt("absent", 9), 9);
    // Types are not converted on reading, not even between int and float: asking for the float
    // "volume" as an int gives the default.
    EXPECT_EQ(preferences.GetInt("volume", -1), -1);
    EXPECT_EQ(preferences.GetFloat("quality", 5.0f), 5.0f);
    EXPECT_EQ(preferences.GetString("quality", "d"), "d");
    preferences.SetString("quality", "high");  // a new type replaces the old value
    EXPECT_EQ(preferences.GetInt("quality", 0), 0);
    EXPECT_EQ(preferences.GetString("quality"), "high");
}

TEST_F(PreferencesTest, DeletesAreWrittenAtOnce) {
    Preferences preferences(file_);
    preferences.SetInt("a", 1);
    preferences.SetInt("b", 2);
    preferences.SetString("c", "x");
    EXPECT_TRUE(preferences.HasKey("a"));
    EXPECT_FALSE(preferences.HasKey("z"));
    preferences.DeleteKey("a");
    // Deleting a key that does not exist does no harm.
    preferences.DeleteKey("z");
    // A fresh instance reads the file while the first is still alive, so the delete cannot have
    // waited for the destructor.
    EXPECT_FALSE(Preferences(file_).HasKey("a"));
    EXPECT_TRUE(Preferences(file_).HasKey("b"));
    preferences.DeleteAll();
    const Preferences restarted(file_);
    EXPECT_FALSE(restarted.HasKey("b"));
    EXPECT_FALSE(restarted.HasKey("c"));
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndIsKeptAside) {
    // Takes the plain .damaged name beforehand, so the copies made below have to use numbered
    // names.
    WriteTextFileAtomic(damaged_, "an older damaged copy");
    // Returns the parser's own message for a text, so the expected warnings follow its wording.
    // For the overflow case the bare number is enough, as that message does not depend on where
    // the number stands.
    const auto parser_message = [](const std::string& text) {
        try {
            ParseJson(text);
        } catch (const JsonReadError& error) {
            return std::string(error.what());
        }
        return std::string("no parse error");
    };
    std::string deep = R"({"int":)";
    // None of these objects is closed, yet the expected reason is the depth, which is exceeded
    // long before the text ends.
    for (int i = 0; i < 100'000; ++i) deep += R"({"a":)";
    struct Case {
        std::string content;
        std::string reason;
    };
    const Case cases[] = {
        {R"({"int":{"quality":2)", parser_message(R"({"int":{"quality":2)")},
        {R"({"float":{"brightness":1e400}})", parser_message("1e400")},
        {deep, "nested deeper than 256 levels"},
        {"[1,2]", "not a JSON object"},
        {"42", "not a JSON object"},
    };
    // The first four cases are kept aside as .1 to .4. The fifth is given .4 again and replaces
    // the copy from the fourth, which bounds how many copies pile up.
    for (const Case& c : cases) {
        WriteTextFileAtomic(file_, c.content);
        LogCapture log;
        Preferences preferences(file_);
        EXPECT_EQ(preferences.GetInt("quality", 7), 7);
        // Older copies stay; each new one takes the next number, up to the last name kept.
        const std::string copy = damaged_.string() + "." + std::to_string(std::min<long>(&c - cases + 1, 4));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 Warning(" is damaged (" + c.reason + "); using defaults, kept aside as " + copy)))
            << c.content.substr(0, 80);
        EXPECT_EQ(ReadTextFile(copy), c.content);
        EXPECT_EQ(ReadTextFile(damaged_), "an older damaged copy");
        EXPECT_FALSE(FileExists(file_));

        // With the damaged file out of the way, saving to the normal path works again. The next
        // round overwrites this file with its own content.
        preferences.SetInt("quality", 3);
        EXPECT_EQ(Preferences(file_).GetInt("quality", 0), 3);
    }
}

TEST_F(PreferencesTest, UnreadableFileIsLeftWhereItIsAndNotWrittenOver) {
    std::filesystem::create_directory(file_);  // a folder cannot be read as text, even by root
    LogCapture log;
    Preferences preferences(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Warning(" cannot be read (Is a directory); using defaults, the file is "
                                                        "left as it is and not written over")));
    // The value is kept in memory for this run although the save is refused with an error.
    preferences.SetInt("quality", 1);
    EXPECT_EQ(preferences.GetInt("quality", 0), 1);
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Preferences: not saved, "));
    EXPECT_TRUE(std::filesystem::is_directory(file_));
    // Failing to read is not treated as damage, so nothing is moved aside.
    EXPECT_FALSE(std::filesystem::exists(damaged_));
}

TEST_F(PreferencesTest, ValuesOfUnexpectedTypeAreSkippedWithAWarning) {
    const std::string content =
        R"({"int":{"quality":"high","lives":3},"float":{"volume":[1],"gamma":2},"string":5,"bool":{}})";
    WriteTextFileAtomic(file_, content);
    LogCapture log;
    const Preferences preferences(file_);
    EXPECT_EQ(preferences.GetInt("lives", 0), 3);
    EXPECT_EQ(preferences.GetFloat("gamma", 0.0f), 2.0f);
    EXPECT_FALSE(preferences.HasKey("quality"));
    EXPECT_FALSE(preferences.HasKey("volume"));
    const std::string expected[] = {
        Warning(R"(: skipping "quality": expected an int, found string)"),
        Warning(R"(: skipping "volume": expected a float, found array)"),
        Warning(R"(: skipping "string": expected an object, found number)"),
        Warning(R"(: skipping unknown section "bool")"),
    };
    for (const std::string& text : expected) EXPECT_TRUE(log.Contains(LogLevel::Warning, text)) << text;
    // The exact count shows that the good values raise no warning, including "gamma", an integer
    // in the float section. The "bool" section is reported even though it is empty.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    // Loading does not rewrite the file, so skipped values are still on disk afterwards.
    EXPECT_EQ(ReadTextFile(file_), content);
    EXPECT_FALSE(FileExists(damaged_));
}

TEST_F(PreferencesTest, FailedSaveAndNonFiniteFloatNeverStopTheGame) {
    // The parent folder does not exist and saving does not create it, so each write to this path
    // fails.
    const auto unwritable = folder_ / "missing" / "preferences.json";
    Preferences preferences(unwritable);
    LogCapture log;
    EXPECT_NO_THROW(preferences.SetInt("quality", 2));
    EXPECT_EQ(preferences.GetInt("quality", 0), 2);  // kept for this run
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Error, "Preferences: cannot save: cannot write " + unwritable.string()));

    Preferences good(file_);
    good.SetFloat("volume", 0.5f);
    // Drops the messages of the failed save above, so the next check sees just the NaN.
    log.Clear();
    // NaN cannot be written as JSON. The call is refused with an error and the file keeps the
    // earlier 0.5.
    good.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Preferences: cannot set "volume" to nan)"));
    EXPECT_EQ(Preferences(file_).GetFloat("volume", 0.0f), 0.5f);
}

TEST_F(PreferencesTest, InstanceFollowsTheDataFolder) {
    testing::TempFolder other;
    DataFolder::SetOverride(folder_.Path());
    Preferences::Instance().SetInt("level", 4);
    EXPECT_EQ(Preferences::Instance().File(), file_);
    // Changing the data folder makes Instance() work on the file in the new folder, where "level"
    // was never set. Going back finds the 4 again, because it was saved in the first folder.
    DataFolder::SetOverride(other.Path());
    EXPECT_EQ(Preferences::Instance().File(), other / "preferences.json");
    EXPECT_FALSE(Preferences::Instance().HasKey("level"));
    DataFolder::SetOverride(folder_.Path());
    EXPECT_EQ(Preferences::Instance().GetInt("level", 0), 4);
    // Both temporary folders vanish at the end of the test, so the shared override must not go on
    // pointing at one of them.
    DataFolder::ClearOverride();
}

}  // namespace
}  // namespace engine
