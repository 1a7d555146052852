#pragma once
// The results screen at the end of the game: the stored play statistics become a
// score and a grade, and are cleared.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class Text;
}

namespace kestro {

class BaseSceneGameplay;

class ResultGame : public engine::Component {
    KESTRO_COMPONENT(ResultGame, engine::Component)

public:
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> kill;
    engine::Ref<engine::Text> head;
    engine::Ref<engine::Text> diff;
    engine::Ref<engine::Text> grade;
    engine::Ref<engine::Text> meassage;
    engine::Ref<engine::Text> timeS;
    engine::Ref<engine::Text> killS;
    engine::Ref<engine::Text> headS;
    engine::Ref<engine::Text> diffS;
    engine::Ref<engine::Text> resultScore;
    std::array<std::string, 4> messageForGrade;  // grades A, B, C, D
    float _timeResult = 0.0f;
    float _totalScoreKill = 0.0f;
    float _totalScore = 0.0f;
    int _killResult = 0;
    int _headResult = 0;
    engine::Ref<BaseSceneGameplay> baseSceneGameplay;

    void OnEnable() override;

    void GotoMenu();
    // "h : m : s", whole numbers without leading zeros.
    static std::string TimeCalCulator(float t);
    std::string Difficulity();
    // Also shows the score and the grade's message.
    std::string Grade();
    float DifficulityScore() const;
    float ScoreTime();

private:
    void ShowResults();
    bool shown_ = false;
};

}  // namespace kestro
