/*
 * Covers writing JSON trees as compact text, parsing text back into trees, and reading typed
 * fields out of them. Written text is compared with literals and read back bit for bit, while the
 * parser is held to the library's own result for tree, key order and error message, except for its
 * added depth limit. Field readers return false and leave the destination alone when a key is
 * missing or has the wrong type, so callers fill in the default first.
 */
#include "engine/persistence/json_record.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CompactJsonTest, NestedRecordMatchesGoldenText) {
    Json record;
    record["game_settings"] = Json{{"brightness", 1.2f}, {"volume", 1.0f}, {"subtitles", true}, {"quality", 2}};
    // The quaternion constructor takes w first, so 0.5 ends up under "w" and -0.5 under "x" in the
    // expected text.
    record["player"] = Json{{"position", ToJson(Vector3(1.5f, -10000.0f, 0.1f))},
                            {"rotation", ToJson(Quaternion(0.5f, -0.5f, 0.25f, 1.03f))},
                            {"health", -3}};
    record["doors"] = Json::array({Json{{"name", "Cellar"}, {"open", false}},
                                   Json{{"name", "Attic \"north\"\n"}, {"open", true}, {"key", nullptr}}});
    record["note"] = "Ärger ✓";
    record["empty"] = Json::array();
    // Keys keep the order in which they were added. Quotes and line breaks are escaped, but
    // letters outside ASCII are written as they are.
    EXPECT_EQ(WriteCompactJson(record),
              R"json({"game_settings":{"brightness":1.2,"volume":1,"subtitles":true,"quality":2},)json"
              R"json("player":{"position":{"x":1.5,"y":-10000,"z":0.1},"rotation":{"x":-0.5,"y":0.25,"z":1.03,"w":0.5},)json"
              R"json("health":-3},"doors":[{"name":"Cellar","open":false},{"name":"Attic \"north\"\n","open":true,)json"
              R"json("key":null}],"note":"Ärger ✓","empty":[]})json");
}

TEST(CompactJsonTest, FloatsWriteShortestTextAndReadBackBitIdentical) {
    struct Case {
        float value;
        const char* text;
    };
    // The list includes the largest float and the smallest one above zero. Negative zero needs its
    // ".0", because "-0" would parse as an integer, which has no negative zero.
    const Case cases[] = {
        {0.1f, "0.1"},   {1.2f, "1.2"},    {1.03f, "1.03"},   {1.0f, "1"},
        {-10000.0f, "-10000"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {-0.0f, "-0.0"},
        {0.0f, "0"},
    };
    for (const Case& c : cases) {
        const std::string text = WriteCompactJson(Json{{"v", c.value}});
        EXPECT_EQ(text, std::string(R"({"v":)") + c.text + "}");
        // Starting from NaN means a read that reports success without storing anything cannot pass
        // the comparison.
        float read = std::numeric_limits<float>::quiet_NaN();
        ASSERT_TRUE(ReadField(ParseJson(text), "v", read)) << text;
        // Bits are compared because 0.0f == -0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(c.value)) << text;
    }
}

TEST(CompactJsonTest, UnwritableValuesThrowNamingTheirPath) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Json value;
        const char* message;
    };
    // The path joins object keys with dots and puts array positions in brackets, counted from
    // zero: in [1, inf] the bad value is list[1]. The number 1e300 is a finite double but far
    // above the float maximum of about 3.4e38, and the byte 0xff never occurs in UTF-8.
    const Case cases[] = {
        {Json{{"game_settings", {{"gamma", 1.0f}, {"brightness", nan}}}}, "cannot write NaN at game_settings.brightness"},
        {Json{{"list", Json::array({1, inf})}}, "cannot write infinity at list[1]"},
        {Json{{"a", Json::array({Json{{"b", -inf}}})}}, "cannot write -infinity at a[0].b"},
        {Json(1e300), "cannot write a value beyond the 32-bit float range at the top level"},
        {Json{{"name", "\xff"}}, "cannot write a string that is not UTF-8 at name"},
    };
    for (const Case& c : cases) {
        try {
            WriteCompactJson(c.value);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const JsonWriteError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ParseJsonTest, MalformedTextThrowsWithParserMessage) {
    for (const char* text : {"", "{", R"({"a":1,})", "nope", "[1 2]"}) {
        // Holds what the library says about the same text, so the check proves that ParseJson
        // passes the message on unchanged.
        std::string parser_message;
        try {
            [[maybe_unused]] const Json parsed = Json::parse(text);
        } catch (const Json::parse_error& error) {
            parser_message = error.what();
        }
        try {
            ParseJson(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonReadError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("parse error"));
            EXPECT_EQ(error.what(), parser_message);
        }
    }
    EXPECT_EQ(ParseJson(R"({"b":1,"a":2})").begin().key(), "b");  // declaration order kept
}

// Wraps the number 1 in the given number of levels: two levels of square brackets give [[1]].
std::string Nested(size_t levels, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) text += open;
    text += "1";
    for (size_t i = 0; i < levels; ++i) text += close;
    return text;
}

TEST(ParseJsonTest, ReadsTheSameTreeAsTheLibrary) {
    // Forty entries share 25 keys, so k0 to k14 occur twice; k3, for instance, is given 3 and
    // later 28. Both parsers must agree on the value and the place of a repeated key, also in the
    // small objects nested under "last".
    std::string many_keys = "{";
    for (int i = 0; i < 40; ++i) many_keys += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    many_keys += R"("last":{"k1":1,"k1":[2,{"k1":3,"k2":4,"k1":5}]}})";
    const std::string texts[] = {
        R"({"b":1,"a":2})",
        R"({"a":1,"b":2,"a":3})",
        many_keys,
        R"([null,true,false,-0.0,1e-45,18446744073709551615,-9223372036854775808,"\u00e4\ud83d\ude00",[],{}])",
        " \n\t{\"nested\": {\"deep\": [[[{\"x\": \"y\"}]]]}} ",
        R"("just a string")",
        Nested(kJsonDepthLimit, "[", "]"),
        Nested(kJsonDepthLimit, "{\"a\":", "}"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const Json ours = ParseJson(text);
        const Json library = Json::parse(text);
        EXPECT_EQ(ours, library);
        EXPECT_EQ(WriteCompactJson(ours), WriteCompactJson(library));  // same order too
    }
}

// Numbers too large for a double are refused instead of becoming infinity, and a complete value
// may not be followed by more text. Nesting of exactly the limit parses in the test above, so one
// level more is the first to fail. The unclosed run of brackets gets the depth error, not one
// about its missing ends, so depth is checked while the text is being read.
TEST(ParseJsonTest, AnythingButOneJsonValueIsAReadError) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"1e400", "number overflow"},
        {R"({"brightness": -1e400})", "number overflow"},
        {"[1, 2] 3", "parse error"},
        {"\xff", "parse error"},
        {"\"\xc3\x28\"", "invalid string"},
        {Nested(kJsonDepthLimit + 1, "[", "]"), "nested deeper than 256 levels"},
        {Nested(100'000, "[", "]"), "nested deeper than 256 levels"},
        {Nested(100'000, "{\"a\":", "}"), "nested deeper than 256 levels"},
        {std::string(100'000, '['), "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            ParseJson(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonReadError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST(ParseJsonTest, ErrorsQuoteABoundedPartOfTheText) {
    // An opening quote and 60,000 letters make one unfinished token, which the library's message
    // would quote in full. The shortened message must still begin with the library's error id.
    const std::string unterminated = "\"" + std::string(60'000, 'x');
    try {
        ParseJson(unterminated);
        ADD_FAILURE() << "no error";
    } catch (const JsonReadError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("[json.exception.parse_error.101]"));
        EXPECT_LT(std::string(error.what()).size(), 300u);
    }
}

TEST(JsonExcerptTest, ShortValuesWholeLongOnesCutAnyDepth) {
    EXPECT_EQ(JsonExcerpt(Json{{"a", 1}, {"b", "two"}}), R"({"a":1,"b":"two"})");
    // NaN has no JSON form, and an excerpt must not throw as the writer does, so a placeholder
    // takes its place.
    EXPECT_EQ(JsonExcerpt(Json(std::nan(""))), "<number>");
    // An excerpt keeps at most 80 bytes before the dots, here the quote and 79 letters. In the
    // next check the quote and 78 letters fill 79 bytes, and a two-byte letter would end at 81, so
    // the cut comes before it.
    const std::string long_text = JsonExcerpt(Json(std::string(60'000, 'x')));
    EXPECT_EQ(long_text, "\"" + std::string(79, 'x') + "...");
    // A cut never splits a letter of two bytes.
    EXPECT_EQ(JsonExcerpt(Json(std::string(78, 'x') + "äää")), "\"" + std::string(78, 'x') + "...");
    Json deep = 1;
    // Moving hands the tree built so far to the new outer array; copying it would walk the whole
    // chain again at each step.
    for (int i = 0; i < 100'000; ++i) deep = Json::array({std::move(deep)});
    EXPECT_EQ(JsonExcerpt(deep), std::string(80, '[') + "...");
    // The full writer has no depth limit: 100,000 opening brackets, one digit and 100,000 closing
    // brackets make 200,001 bytes.
    EXPECT_EQ(WriteCompactJson(deep).size(), 200'001u);
}

// The enum is read from its number, so the stored 2 gives Hard.
enum class Difficulty { Easy, Normal, Hard };

class ReadFieldTest : public ::testing::Test {
protected:
    // The odd values each aim at one conversion. 5000000000 is above the int maximum of
    // 2147483647, 18446744073709551615 fits only an unsigned 64-bit number, and 1e300 is beyond
    // the float range.
    const Json object_ = ParseJson(R"({"flag":true,"count":3,"whole_speed":1,"ratio":2.5,"name":"Ann",)"
                                   R"("mode":2,"big":5000000000,"huge":18446744073709551615,"neg":-4,)"
                                   R"("fraction":1.5,"text":"1","list":[1],"far":1e300})");
};

TEST_F(ReadFieldTest, ReadsPresentValuesOfTheRightType) {
    bool flag = false;
    int count = 0, neg = 0;
    float whole_speed = 0.0f, ratio = 0.0f;
    std::string name;
    Difficulty mode = Difficulty::Easy;
    EXPECT_TRUE(ReadField(object_, "flag", flag));
    EXPECT_TRUE(ReadField(object_, "count", count));
    EXPECT_TRUE(ReadField(object_, "neg", neg));
    EXPECT_TRUE(ReadField(object_, "whole_speed", whole_speed));  // an integer reads as a float
    EXPECT_TRUE(ReadField(object_, "ratio", ratio));
    EXPECT_TRUE(ReadField(object_, "name", name));
    EXPECT_TRUE(ReadField(object_, "mode", mode));
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(neg, -4);
    EXPECT_EQ(whole_speed, 1.0f);
    EXPECT_EQ(ratio, 2.5f);
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(mode, Difficulty::Hard);
}

TEST_F(ReadFieldTest, MissingOrWrongTypedKeysKeepTheDefault) {
    int count = 7;
    // No value is bent to fit: 1.5 is not cut to 1, the text "1" is not parsed, and true does not
    // count as 1.
    for (const char* key : {"absent", "fraction", "big", "huge", "text", "flag", "list"}) {
        EXPECT_FALSE(ReadField(object_, key, count)) << key;
        EXPECT_EQ(count, 7) << key;
    }
    float speed = 9.0f;
    for (const char* key : {"absent", "text", "flag", "far"}) EXPECT_FALSE(ReadField(object_, key, speed)) << key;
    EXPECT_EQ(speed, 9.0f);
    bool flag = false;
    EXPECT_FALSE(ReadField(object_, "count", flag));
    std::string name = "default";
    EXPECT_FALSE(ReadField(object_, "count", name));
    EXPECT_EQ(name, "default");
    EXPECT_FALSE(ReadField(Json::array({1}), "count", count));  // not an object
}

TEST(VectorJsonTest, VectorAndQuaternionRoundTripAndPartialReadsKeepTheRest) {
    const Vector3 position(0.1f, -2.0f, 3.5f);
    const Quaternion rotation(0.9f, 0.1f, -0.2f, 0.3f);
    Vector3 read_position(0.0f);
    Quaternion read_rotation = kIdentityRotation;
    const Json record = ParseJson(WriteCompactJson(Json{{"p", ToJson(position)}, {"r", ToJson(rotation)}}));
    ASSERT_TRUE(ReadField(record, "p", read_position));
    ASSERT_TRUE(ReadField(record, "r", read_rotation));
    EXPECT_EQ(read_position, position);
    EXPECT_EQ(read_rotation, rotation);

    Vector3 partial(1.0f, 2.0f, 3.0f);
    // One usable component is enough for success here: y becomes 5, while the absent x and the
    // mistyped z keep 1 and 3. A value that is not an object fails as a whole.
    EXPECT_TRUE(ReadValue(ParseJson(R"({"y":5,"z":"bad"})"), partial));
    EXPECT_EQ(partial, Vector3(1.0f, 5.0f, 3.0f));
    EXPECT_FALSE(ReadValue(ParseJson("[1,2,3]"), partial));
}

}  // namespace
}  // namespace engine
