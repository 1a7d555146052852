/*
 * Checks that ParseScript turns text into steps and refuses mistakes before anything runs. There
 * is no world here: component, field and method names are looked up in the registered types, so
 * Gadget has to be registered before these tests start. Good lines are compared by verb and words,
 * bad ones by a ScriptSyntaxError that gives the line number, the line and the reason. The last
 * test goes one level down, to the splitting of a single line.
 */
#include "app/script/script_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script/script_tokens.h"

namespace app {
namespace {

using ::testing::StartsWith;

// The words in args are kept as written, with their quotes, escapes and brackets still in place.
struct GoodLine {
    const char* line;
    const char* verb;
    std::vector<std::string> args;
};

TEST(ScriptParser, SplitsLinesIntoVerbAndWords) {
    // A quoted text or a bracketed value is one word, blanks included, and # starts a comment only
    // outside quotes. Brackets inside a string do not count either: in {"name": "a ] b", "n": [1]}
    // the first ] is plain text and the value goes on to the closing brace.
    const GoodLine cases[] = {
        {"wait 2.5", "wait", {"2.5"}},
        {"  wait-frames 3   # let it settle", "wait-frames", {"3"}},
        {"check \"Main Hall/Door:Gadget.speed\" == 2.5 within 0.01", "check",
         {"\"Main Hall/Door:Gadget.speed\"", "==", "2.5", "within", "0.01"}},
        {"check Door.position == [1, 2, 3]", "check", {"Door.position", "==", "[1, 2, 3]"}},
        {"check-json save.json /slots/0 == {\"name\": \"a ] b\", \"n\": [1]}", "check-json",
         {"save.json", "/slots/0", "==", "{\"name\": \"a ] b\", \"n\": [1]}"}},
        {"check-log warning \"two  words # not a comment\"", "check-log",
         {"warning", "\"two  words # not a comment\""}},
        {"check-file notes.txt == \"say \\\"hi\\\"\"", "check-file", {"notes.txt", "==", "\"say \\\"hi\\\"\""}},
        {"set :Gadget.partner = \"Other/Child\"", "set", {":Gadget.partner", "=", "\"Other/Child\""}},
        {"call Door:Gadget UseTimes 3", "call", {"Door:Gadget", "UseTimes", "3"}},
        {"call Door Use", "call", {"Door", "Use"}},
        {"wait-until :Gadget.uses >= 3 timeout 2", "wait-until", {":Gadget.uses", ">=", "3", "timeout", "2"}},
        {"expect-count Gadget == 2", "expect-count", {"Gadget", "==", "2"}},
        {"check-pref float volume == 0.5 within 0.001", "check-pref",
         {"float", "volume", "==", "0.5", "within", "0.001"}},
        {"check-pref lang missing", "check-pref", {"lang", "missing"}},
        {"clear-log", "clear-log", {}},
    };
    for (const GoodLine& good : cases) {
        SCOPED_TRACE(good.line);
        const std::vector<ScriptStep> steps = ParseScript(good.line);
        // Fatal on purpose of the lines below, which read the first step and need it to exist.
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].verb, good.verb);
        EXPECT_EQ(steps[0].args, good.args);
        // The step must come back with an action to run, not merely split into words.
        EXPECT_TRUE(steps[0].action);
    }
}

// The reason is what follows the line number and the quoted line in the message; it may be just
// the beginning of it.
struct BadLine {
    const char* line;
    const char* reason;
};

TEST(ScriptParser, BadLinesNameTheLineAndTheFault) {
    // Names are resolved while parsing, so the misspelt field sped fails before the script starts.
    // A target without a component is looked up on Transform, which is why Door.speed is refused
    // although Gadget has a speed. Whether an object called Door exists is not asked here, as that
    // depends on the world at run time.
    const BadLine cases[] = {
        {"wiat 2", "unknown step 'wiat'"},
        {"wait", "too few words"},
        {"wait 2 3", "unexpected 3"},
        {"wait soon", "expected a JSON value, found soon"},
        {"wait -1", "expected seconds (a number of at least 0), found -1"},
        {"wait-frames 1.5", "expected a whole number of at least 0, found 1.5"},
        {"check :Gadget.sped == 1", "Gadget has no field 'sped'"},
        {"check :Gizmo.speed == 1", "unknown component type 'Gizmo'"},
        {"check Door.speed == 1", "Transform has no field 'speed'"},
        {"check Door == 1", "expected <target>.<field>, found Door"},
        {"check :Gadget.speed = 1", "expected a comparison (==, !=, <, <=, >, >=), found ="},
        {"check :Gadget.speed == 1 within -1", "tolerance must be a number of at least 0, found -1"},
        {"check :Gadget.speed == 1 2", "unexpected 2"},
        {"set :Gadget.speed == 1", "expected =, found =="},
        {"call :Gadget Fly", "Gadget has no method 'Fly'"},
        {"call :Gadget UseTimes", "Gadget.UseTimes takes 1 argument(s), given 0"},
        {"call Door Use {\"a\": 1}",
         "a call argument is null, a bool, a number, a string, [x, y, z] or [r, g, b, a], found {\"a\":1}"},
        {"wait-until :Gadget.uses == 3 after 2", "expected timeout <seconds>, found after"},
        {"expect-count Gadget == 1.5", "expected a whole number, found 1.5"},
        {"check-log \"unterminated", "unterminated string \"unterminated"},
        {"check-log loud \"x\"", "expected info, warning or error, found loud"},
        {"check-log warning", "expected a quoted text, found warning"},
        {"check-json save.json [1, 2 == 3", "unclosed '[' in [1, 2 == 3"},
        {"check-json save.json slots == 1", "expected a JSON pointer such as /slots/0/name, found slots"},
        {"check-file a.txt exist", "expected exists, missing or == \"text\", found exist"},
        {"check-file a.txt == 3", "expected a quoted text, found 3"},
        {"check-pref bool x == 1", "expected int, float or string, found bool"},
        {"check-pref string lang == 3", "a string preference cannot be 3"},
        {"check-pref float volume == \"3\"", "a float preference cannot be \"3\""},
        {"load-scene first", "expected a JSON value, found first"},
        {"save-now please", "unexpected please"},
        {"check-log matching \"([a-z\"", "bad pattern \"([a-z\""},
        {"check-no-log loud \"x\"", "expected info, warning or error, found loud"},
        {"check-json-layout savegame.json new_record.json", "too few words"},
        {"check-json-layout savegame.json as new_record.json", "expected like, found as"},
        {"check :Gadget.label..x == 1", "empty name in label..x"},
        {"check :engine.time_scal == 1", "unknown engine state 'time_scal' (known: time_scale, listener_volume,"},
        {"set :engine.time_scale = 1", ":engine.time_scale is read-only"},
        {"check :Gadget.uses == $before", "$before is used before a step captures it"},
        {"capture :Gadget.uses -> count", "expected a capture name such as $count, found count"},
        {"capture :Gadget.uses = $count", "expected ->, found ="},
        {"call Door:Gadget Uses == 1 2", "unexpected 2"},
        {"call Door:Gadget Jam expect-error jammed", "expected a quoted text, found jammed"},
        {"call Door Uses -> $n", "a call with a result names its component (Root/Child:Door)"},
        {"drag Door fast", "expected a JSON value, found fast"},
        {"choose Door [1]", "expected an option index or its text, found [1]"},
        {"tap-at 10", "too few words"},
        {"tap-at 10 top", "expected a JSON value, found top"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.line);
        try {
            ParseScript(bad.line);
            ADD_FAILURE() << "parsed";
        } catch (const ScriptSyntaxError& error) {
            // Each case is a single line, so the number is 1 throughout. A usage hint after the
            // reason is left unchecked.
            EXPECT_THAT(error.what(), StartsWith(std::string("line 1: ") + bad.line + ": " + bad.reason));
        }
    }
}

TEST(ScriptParser, KeepsLineNumbersAndReportsEveryBadLine) {
    const char* script =
        "# a session\n"
        "\n"
        "wait 1\n"
        "wiat 2\n"
        "   # indented comment\n"
        "check :Gadget.uses == 0  # trailing comment\n"
        "wait-frames x\n";
    try {
        ParseScript(script);
        FAIL() << "parsed";
    } catch (const ScriptSyntaxError& error) {
        // One exception carries both faults, so a bad line does not end the parsing. The text is
        // compared whole here: the known verb adds its usage, the unknown one has none to add.
        EXPECT_EQ(std::string(error.what()),
                  "line 4: wiat 2: unknown step 'wiat'\n"
                  "line 7: wait-frames x: expected a JSON value, found x (usage: wait-frames <count>)");
    }

    // The first step's line ends in a carriage return and a newline, and must parse like any
    // other.
    const std::vector<ScriptStep> steps = ParseScript("# a session\n\nwait 1\r\ncheck :Gadget.uses == 0  # note\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 4);
    // The comment and the blanks before it are cut from the text kept with the step.
    EXPECT_EQ(steps[1].text, "check :Gadget.uses == 0");
}

TEST(ScriptParser, CapturesMustBeSetOnAnEarlierLine) {
    EXPECT_NO_THROW(ParseScript("capture :Gadget.uses -> $n\ncheck :Gadget.uses == $n"));
    try {
        ParseScript("check :Gadget.uses == $n\ncapture :Gadget.uses -> $n\n");
        FAIL() << "parsed";
    } catch (const ScriptSyntaxError& error) {
        EXPECT_THAT(error.what(), StartsWith("line 1: check :Gadget.uses == $n: $n is used before a step captures it"));
    }
}

TEST(ScriptTokens, RejectsWordsGluedToBrackets) {
    // A closing bracket has to end the word, and it has to be of the kind that was opened. [1]x
    // breaks the first rule and [1} the second.
    EXPECT_THROW(SplitScriptLine("check a.b == [1]x"), ScriptSyntaxError);
    EXPECT_THROW(SplitScriptLine("check a.b == [1}"), ScriptSyntaxError);
}

}  // namespace
}  // namespace app
