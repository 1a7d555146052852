/*
 * Checks how playing totals are gathered, turned into a result and followed by a request for a
 * store review. ScoreManager adds time, kills and heads to the preferences; ResultGame reads those
 * totals when its screen is switched on, shows score and grade, then removes them. The review
 * tests register a FakeStore as a world service and run short-lived RManager scenes against it.
 * Preferences carry state from one object to the next, which lets a test replay several scenes in
 * one world.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/persistence/preferences.h"
#include "engine/render/platform/app_store.h"
#include "engine/ui/text.h"
#include "game_flow/score_manager.h"
#include "game_flow/ui/in_app_review_requester.h"
#include "game_flow/ui/r_manager.h"
#include "game_flow/ui/result_game.h"
#include "hub_fixture.h"

namespace kestro::testing {
namespace {

engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

// The store's answers, given the next frame; an error code name per step, empty for success.
class FakeStore final : public engine::AppStore {
public:
    std::string requestError;
    std::string launchError;
    int requests = 0;
    int launches = 0;

    void RequestReviewFlow(Answer answer) override {
        ++requests;
        // The error is copied when the request is made, so changing requestError afterwards
        // affects later requests, not one already waiting.
        due_.emplace_back(std::move(answer), requestError);
    }
    void LaunchReviewFlow(Answer answer) override {
        ++launches;
        due_.emplace_back(std::move(answer), launchError);
    }
    void OpenUrl(const std::string&) override {}
    void OnEndFrame() override {
        // The waiting answers are moved out before they run, because an answer may ask the store
        // for the next step and so append to due_. Looping over due_ itself would then break its
        // iterators; this way the new answer waits for the next OnEndFrame.
        auto due = std::move(due_);
        due_.clear();
        for (auto& [answer, error] : due) answer(error);
    }

private:
    std::vector<std::pair<Answer, std::string>> due_;
};

TEST(ScoreManagerTest, TimeAndCountsAddUpInThePreferencesAndTheCountsStartOver) {
    TempDataFolder data;
    engine::World world;
    auto& score = world.CreateObject("GameManager").AddComponent<ScoreManager>();
    score.AddScore(true);
    score.AddScore(false);
    // AddTime is what carries the counts gathered by AddScore into the preferences, here two kills
    // and one head, and sets killAmounts back to 0. The next AddTime adds one more kill to the
    // stored 2, giving 3.
    score.AddTime(100.0f);
    EXPECT_EQ(score.killAmounts, 0);
    score.AddScore(false);
    score.AddTime(20.0f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TotalTime"), 120.0f);
    EXPECT_EQ(Prefs().GetInt("Kill"), 3);
    EXPECT_EQ(Prefs().GetInt("Head"), 1);

    // Damaged totals are taken as none; full ones stay full.
    Prefs().SetFloat("TotalTime", -50.0f);
    Prefs().SetInt("Kill", -40);
    // A negative time on a stored -50 ends at 0 rather than -55, and the stored -40 kills become 0
    // in the same call.
    score.AddTime(-5.0f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TotalTime"), 0.0f);
    EXPECT_EQ(Prefs().GetInt("Kill"), 0);
    Prefs().SetInt("Head", std::numeric_limits<int>::max());
    score.AddScore(true);
    // Zero seconds are added just to carry the pending head over. The stored total is already the
    // largest int, where a plain addition of 1 would overflow.
    score.AddTime(0.0f);
    EXPECT_EQ(Prefs().GetInt("Head"), std::numeric_limits<int>::max());
}

class ResultsTest : public HubTest {
protected:
    ResultsTest() { MakeHub(); }

    engine::Text& Label(const char* name) {
        return world_.CreateObject(name).AddComponent<engine::Text>();
    }

    // The results screen switched on over these totals.
    ResultGame& Show(float seconds, int kills, int heads, int diffLevel) {
        // Showing the results removes these keys, so they are written again for each showing.
        Prefs().SetFloat("TotalTime", seconds);
        Prefs().SetInt("Kill", kills);
        Prefs().SetInt("Head", heads);
        Prefs().SetInt("kestro v 1.0", 1);
        hub_->diffLevel = diffLevel;
        engine::SceneObject& screen = world_.CreateObject("Results");
        // The screen stays inactive until the labels and messages are wired, because ResultGame
        // does its work on activation and needs them by then.
        screen.SetActive(false);
        ResultGame& results = screen.AddComponent<ResultGame>();
        results.grade = Label("grade");
        results.resultScore = Label("score");
        results.time = Label("time");
        results.timeS = Label("timeS");
        results.diffS = Label("diffS");
        results.meassage = Label("message");
        // The messages are in grade order: index 0 belongs to A and index 3 to D.
        results.messageForGrade = {"great", "good", "fair", "poor"};
        screen.SetActive(true);
        return results;
    }
};

TEST_F(ResultsTest, TotalsBecomeAScoreAndAGrade) {
    // The expected scores are (time points + 10 per kill + 20 per head) times a difficulty factor
    // of 1.0, 1.3 or 1.6 for levels 0, 1 and 2. The first case gives (5000 + 120 + 100) * 1.3 =
    // 6786. Level 7, outside that range, scores as factor 1.0. Time points are still 5000 at
    // exactly 7200 s and are 3000, 1500 and 750 at 3, 4 and 5 hours.
    struct Case {
        float seconds;
        int kills, heads, diff;
        const char* timePoints;
        const char* score;
        const char* grade;
        const char* message;
    } cases[] = {
        {7200.0f, 12, 5, 1, "5000", "6786", "C", "fair"},
        {10800.0f, 0, 0, 0, "3000", "3000", "D", "poor"},
        {14400.0f, 100, 50, 2, "1500", "5600", "C", "fair"},
        {18000.0f, 300, 100, 0, "750", "5750", "C", "fair"},
        {100.0f, 200, 100, 2, "5000", "14400", "A", "great"},
        {100.0f, 100, 50, 0, "5000", "7000", "C", "fair"},
        {100.0f, 200, 20, 1, "5000", "9620", "B", "good"},
        {100.0f, 0, 0, 7, "5000", "5000", "D", "poor"},
    };
    for (const Case& c : cases) {
        ResultGame& results = Show(c.seconds, c.kills, c.heads, c.diff);
        const std::string what = std::to_string(c.seconds) + " s, " + std::to_string(c.kills) + " kills";
        EXPECT_EQ(results.timeS->text, c.timePoints) << what;
        EXPECT_EQ(results.resultScore->text, c.score) << what;
        // The cases place 5000 in D, 5600 and 7000 in C, 9620 in B and 14400 in A; the exact
        // limits between them are not pinned down here.
        EXPECT_EQ(results.grade->text, c.grade) << what;
        EXPECT_EQ(results.meassage->text, c.message) << what;
    }
}

TEST_F(ResultsTest, TheScreenShowsTheTimeAndDifficultyThenClearsTheStatisticsOnce) {
    // 3905.9 seconds split into 1 hour, 5 minutes and 3 seconds: the fraction is dropped, not
    // rounded, and no zeros are padded.
    ResultGame& results = Show(3600.0f + 5 * 60.0f + 3.9f, 1, 0, 2);
    EXPECT_EQ(results.time->text, "1 : 5 : 3");
    EXPECT_EQ(results.diffS->text, "X1.6");
    for (const char* key : {"kestro v 1.0", "TotalTime", "Head", "Kill"}) EXPECT_FALSE(Prefs().HasKey(key)) << key;
    // Nothing left to continue: Continue refuses it and a later save keeps it refusing.
    EXPECT_EQ(hub_->current_saved_game.current_level, -1);

    // Shown again, it keeps the first showing.
    results.Object().SetActive(false);
    results.Object().SetActive(true);
    // 8016 is (5000 + 10) * 1.6. The Kill key is gone by now, so computing again on the second
    // activation would lose the 16 points of that kill.
    EXPECT_EQ(results.resultScore->text, "8016");
}

class ReviewTest : public HubTest {
protected:
    ReviewTest() {
        auto store = std::make_unique<FakeStore>();
        // The pointer is taken before the move, since ownership goes to the world; store_ stays
        // behind for setting errors and reading counts.
        store_ = store.get();
        world_.AddService(std::unique_ptr<engine::AppStore>(std::move(store)));
    }

    // Plays one visit to a scene: a new RManager starts, gets time for the store's answers and is
    // destroyed. Whatever must be remembered until the next visit has to live outside the
    // component.
    void StartScene(bool isMainMenu, bool requestInStart = false) {
        engine::SceneObject& object = world_.CreateObject("Review");
        auto& manager = object.AddComponent<RManager>();
        manager.isMainMenu = isMainMenu;
        manager.hasRequestInStart = requestInStart;
        Step(0.2f);
        world_.Destroy(&object);
        Step(0.05f);
    }

    FakeStore* store_ = nullptr;
};

TEST_F(ReviewTest, TheThirdAndFifthMainMenuStartsAskForAReview) {
    std::vector<int> asked;
    for (int start = 1; start <= 6; ++start) {
        // Comparing the counter before and after shows which start asked; the sixth start shows
        // that the one right after the fifth does not.
        const int before = store_->requests;
        StartScene(true);
        if (store_->requests > before) asked.push_back(start);
    }
    EXPECT_EQ(asked, (std::vector<int>{3, 5}));
    EXPECT_EQ(store_->launches, 2);
}

TEST_F(ReviewTest, TheEndFlagAsksOnceAndIsReset) {
    Prefs().SetInt("End", 1);
    engine::LogCapture log;
    StartScene(false);
    // The second scene finds End already back at 0, so the request count stays at 1.
    StartScene(false);
    EXPECT_EQ(store_->requests, 1);
    EXPECT_EQ(Prefs().GetInt("End"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Triggering review by End flag"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Review flow launched successfully."));
}

TEST_F(ReviewTest, StoreErrorsAreLoggedAndEndTheRequest) {
    engine::LogCapture log;
    store_->requestError = "NetworkError";
    StartScene(false, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RequestReviewFlow Error: NetworkError"));
    // A failed request ends the flow before the launch step. The error is then cleared so that the
    // second scene gets as far as launching.
    EXPECT_EQ(store_->launches, 0);
    store_->requestError.clear();
    store_->launchError = "PlayStoreNotFound";
    StartScene(false, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LaunchReviewFlow Error: PlayStoreNotFound"));
}

TEST_F(ReviewTest, TheRequesterAsksOncePerRun) {
    engine::LogCapture log;
    InAppReviewRequester::RequestReview();
    Step(0.2f);
    // The first flow has had time to finish, so this call must be refused because a review was
    // already asked for, not because one is still running.
    InAppReviewRequester::RequestReview();
    Step(0.2f);
    EXPECT_EQ(store_->requests, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "In-App Review: Successfully launched review dialog."));
}

}  // namespace
}  // namespace kestro::testing
