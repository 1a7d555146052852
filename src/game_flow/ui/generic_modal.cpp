/*
 * Fills a yes/no page with a question and its two answers. The label and buttons are optional:
 * setting one that is absent does nothing.
 */
#include "game_flow/ui/generic_modal.h"

#include "engine/core/describer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace kestro {

KESTRO_REGISTER(GenericModal)

void GenericModal::Describe(engine::Describer<GenericModal>& d) {
    d.Field("yes_button", &GenericModal::yes_button)
        .Field("no_button", &GenericModal::no_button)
        .Field("question", &GenericModal::question);
}

void GenericModal::Initialize() { BaseUIPage::Initialize(); }

void GenericModal::SetQuestion(const std::string& q) {
    if (engine::Text* label = question.Get()) label->text = q;
}

namespace {
void ReplaceAnswer(engine::Button* button, engine::Entity& owner, std::function<void()> ac) {
    if (button == nullptr) return;
    // Removal goes by owner, so the old answer must have been added under this same modal. Without
    // it, a second question's "yes" would run the first question's action too.
    button->on_click.RemoveListener(owner);
    button->on_click.AddListener(owner, std::move(ac));
}
}  // namespace

void GenericModal::SetYesAction(std::function<void()> ac) { ReplaceAnswer(yes_button.Get(), *this, std::move(ac)); }

void GenericModal::SetNoAction(std::function<void()> ac) { ReplaceAnswer(no_button.Get(), *this, std::move(ac)); }

}  // namespace kestro
