#pragma once
// The yes/no question page. Shown and hidden through the page base.
#include <functional>
#include <string>

#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_page.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace kestro {

class GenericModal : public BaseUIPage {
    KESTRO_COMPONENT(GenericModal, BaseUIPage)

public:
    engine::Ref<engine::Button> yes_button;
    engine::Ref<engine::Button> no_button;
    engine::Ref<engine::Text> question;

    void Initialize() override;

    void SetQuestion(const std::string& q);
    // Each question brings its own answers: the handlers of an earlier question
    // are dropped, so one answer never runs twice.
    void SetYesAction(std::function<void()> ac);
    void SetNoAction(std::function<void()> ac);
};

}  // namespace kestro
