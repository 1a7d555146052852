// press / release / tap / axis through the input service's scripted source, and UI clicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script/script_tokens.h"
#include "script_world.h"

#include "engine/input/input_service.h"
#include "player/input_actions.h"
#include "engine/ui/button.h"

namespace app {
namespace {

using testing::ScriptSteps;


// The script world with an input service that knows the game's own action table.
class InputSteps : public ScriptSteps {
protected:
    // The base fixture is built before this member, so the world already exists when the service
    // is added to it.
    engine::InputService& input = world.AddService(std::make_unique<engine::InputService>(world, kestro::InputActionTable()));
};

TEST_F(InputSteps, ButtonsAndAxesReachTheGameInTheNextFrame) {
    // A press alone lets no frame pass. The wait supplies the frame in which the game sees the
    // button go down.
    EXPECT_EQ(Run("press Jump\nwait-frames 1"), "");
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_EQ(Run("wait-frames 1"), "");
    EXPECT_TRUE(input.GetButton("Jump")) << "a press holds until released";
    EXPECT_EQ(Run("release Jump\nwait-frames 1"), "");
    EXPECT_TRUE(input.GetButtonUp("Jump"));

    // A tap needs no release: the button goes down in the first frame and is no longer held after
    // the second.
    EXPECT_EQ(Run("tap \"Lean Left\"\nwait-frames 1"), "");
    EXPECT_TRUE(input.GetButtonDown("Lean Left"));
    EXPECT_EQ(Run("wait-frames 1"), "");
    EXPECT_FALSE(input.GetButton("Lean Left"));

    EXPECT_EQ(Run("axis \"Joystick Move X\" -0.5\nwait-frames 1"), "");
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Joystick Move X"), -0.5f);
}

// No world is needed here, because action names and kinds are checked while the script is parsed.
TEST(InputStepSyntax, ActionsAreCheckedByNameAndKind) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"press Jumpp", "unknown action 'Jumpp'"},
        {"tap \"Joystick Move X\"", "'Joystick Move X' is an axis"},
        {"axis Jump 1", "'Jump' is a button"},
        {"axis \"Mouse X\" fast", "expected a JSON value, found fast"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.line);
        try {
            ParseScript(bad.line);
            ADD_FAILURE() << "parsed";
        } catch (const ScriptSyntaxError& error) {
            // Only the start is compared, since a usage hint may follow the reason.
            EXPECT_THAT(error.what(), ::testing::StartsWith(std::string("line 1: ") + bad.line + ": " + bad.reason));
        }
    }
}



TEST_F(ScriptSteps, ClickReachesTheNearestHandlerUpTheHierarchy) {
    auto& button = other.AddComponent<engine::Button>();
    int clicks = 0;
    // The button sits on Other. The click on its child climbs one level to reach it and the second
    // hits it directly, which makes 2.
    button.on_click.AddListener(button, [&] { ++clicks; });
    EXPECT_EQ(Run("click Other/Child\nclick Other"), "");
    EXPECT_EQ(clicks, 2);

    // A button that is not interactable still takes the click, so the step succeeds while the
    // count stays at 2.
    button.interactable = false;
    EXPECT_EQ(Run("click Other"), "");
    EXPECT_EQ(clicks, 2) << "the button decides, as for a tap";

    // A disabled button no longer counts as a handler, and with none left on the way up the step
    // fails.
    button.SetEnabled(false);
    EXPECT_THAT(Run("click Other/Child"), ::testing::EndsWith("nothing on or above 'Other/Child' takes a click"));
}


}  // namespace
}  // namespace app
