// The error page's text: the reason broken into lines that fit, never mid-letter.
#include <gtest/gtest.h>

#include "app/error_page.h"

namespace app {
namespace {

TEST(ErrorPageTest, WrapsAtSpacesCutsLongWordsAndMarksWhatIsLeftOut) {
    struct Case {
        std::string text;
        size_t width, max_lines;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, 3, {}},
        {"short", 10, 3, {"short"}},
        {"one two three four", 9, 3, {"one two", "three", "four"}},
        {"a  b", 1, 3, {"a", "b"}},
        {"abc", 0, 5, {"a", "b", "c"}},
        {"content/scenes/main_menu.json", 10, 5, {"content/sc", "enes/main_", "menu.json"}},
        {"one two three four", 9, 2, {"one two", "three..."}},
        // "é" is two bytes: a cut after 3 bytes would split it.
        {"ab\xC3\xA9\xC3\xA9", 3, 3, {"ab", "\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, c.max_lines), c.lines) << c.text;
}

}  // namespace
}  // namespace app
