/*
 * Pins down how arguments become AppOptions, what text each bad argument is refused with, and
 * which content root wins. Parse hands its list straight to ParseCommandLine with no program name
 * in front, so the first string is already an argument. Good input is checked field by field; bad
 * input must throw a CommandLineError whose text matches in full.
 */
#include "app/command_line.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

AppOptions Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, DefaultsToAWindowedRunAtSixtyFrames) {
    const AppOptions options = Parse({});
    EXPECT_EQ(options.mode, AppMode::Run);
    EXPECT_FALSE(options.headless);
    EXPECT_FLOAT_EQ(options.frame_delta, 1.0f / 60.0f);
    // These stay empty until their flag is given, so no seed can be told from a seed of 0.
    EXPECT_FALSE(options.seed || options.script || options.dump || options.data_folder || options.content ||
                 options.max_frames || options.max_seconds);
}

TEST(CommandLine, ReadsEveryFlag) {
    // Mixes both spellings: a value may be the next argument or follow an equals sign, as in
    // --seed=42.
    const AppOptions options = Parse({"--headless", "--dt", "0.02", "--data", "/tmp/d", "--seed=42", "--script",
                                      "s.session", "--dump", "out.json", "--content", "c", "--frames", "10",
                                      "--seconds=2.5"});
    EXPECT_TRUE(options.headless);
    EXPECT_FLOAT_EQ(options.frame_delta, 0.02f);
    EXPECT_EQ(options.data_folder, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.script, std::filesystem::path("s.session"));
    EXPECT_EQ(options.dump, std::filesystem::path("out.json"));
    EXPECT_EQ(options.content, std::filesystem::path("c"));
    EXPECT_EQ(options.max_frames, 10u);
    EXPECT_EQ(options.max_seconds, 2.5);

    EXPECT_EQ(Parse({"check", "--content", "c"}).mode, AppMode::Check);
    // Help wins over the unknown flag after it, which would be an error by itself.
    EXPECT_EQ(Parse({"--headless", "--help", "--bogus"}).mode, AppMode::Help);
    // The blanks around the flag tie the match to a whole word of the usage text.
    for (const char* flag : {"--headless", "--offscreen", "--dt", "--data", "--seed", "--script", "--dump", "--content",
                             "--frames", "--seconds", "--screenshot", "--at", "--help"})
        EXPECT_THAT(UsageText(), ::testing::HasSubstr(std::string("  ") + flag + " ")) << flag;
    // The largest value that fits in 32 bits; one more is refused in the test below.
    EXPECT_EQ(Parse({"--seed", "4294967295"}).seed, 4294967295u);
}

TEST(CommandLine, BadArgumentsNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A word that starts with two dashes is not taken as a value, so --data before --headless has
    // none. A single dash is: -0.1 is read as a number and then refused for its range.
    const Case cases[] = {
        {{"--fast"}, "unknown flag '--fast'"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"--dt"}, "--dt needs a value"},
        {{"--data", "--headless"}, "--data needs a value"},
        {{"--script="}, "--script needs a value"},
        {{"--dt", "fast"}, "--dt: 'fast' is not a number"},
        {{"--dt", "0.5s"}, "--dt: '0.5s' is not a number"},
        {{"--dt", "0"}, "--dt: '0' must be above 0"},
        {{"--dt", "-0.1"}, "--dt: '-0.1' must be above 0"},
        {{"--dt", "inf"}, "--dt: 'inf' is not a finite number"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number in 0..4294967295"},
        {{"--seed", "4294967296"}, "--seed: '4294967296' is not a whole number in 0..4294967295"},
        {{"--frames", "2.5"}, "--frames: '2.5' is not a whole number"},
        {{"--frames", "0"}, "--frames: '0' must be above 0"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"check", "--headless"}, "kestro check takes only --content, found --headless"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.message);
        try {
            Parse(bad.args);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const CommandLineError& error) {
            EXPECT_STREQ(error.what(), bad.message);
        }
    }
}

TEST(CommandLine, ContentRootPrefersTheFlagThenTheEnvironment) {
    const std::filesystem::path built_in = "/src/content";
    EXPECT_EQ(ResolveContentRoot(std::filesystem::path("flag"), "env", built_in), "flag");
    EXPECT_EQ(ResolveContentRoot(std::nullopt, "env", built_in), "env");
    // An empty environment value counts as unset, just like a null one.
    EXPECT_EQ(ResolveContentRoot(std::nullopt, "", built_in), built_in);
    EXPECT_EQ(ResolveContentRoot(std::nullopt, nullptr, built_in), built_in);
}

}  // namespace
}  // namespace app
