#pragma once
// A one-line text entry. A click starts editing: typed text is appended,
// Backspace removes the last character, Return or a press elsewhere ends the
// edit and fires on_end_edit.
#include <string>

#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputService;

class InputField : public Selectable, public PointerClickHandler {
    KESTRO_COMPONENT(InputField, Selectable)

public:
    std::string text;
    SceneEventList on_end_edit;

    void OnDisable() override;
    void OnPointerClick(const PointerEventData& data) override;

    bool IsEditing() const { return editing_; }
    // Called by the UI service each frame while editing.
    void TakeTyping(const InputService& input);
    void EndEdit();

private:
    bool editing_ = false;
};

}  // namespace engine
