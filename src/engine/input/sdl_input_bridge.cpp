/*
 * Translates one SDL event at a time into calls on the input service, and applies the service's
 * cursor wishes back to SDL. Pointer and finger positions are turned from SDL's top-left origin to
 * a bottom-left one on the way. Between events the bridge keeps two things: which touch id each
 * finger on the screen holds, and which controllers it has opened and must close.
 */
#include "engine/input/sdl_input_bridge.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/input_service.h"
#include "engine/render/window/screen.h"

namespace engine {
namespace {

constexpr float kAxisRange = 32767.0f;

}  // namespace

SdlInputBridge::SdlInputBridge(InputService& input) : input_(input) {}

SdlInputBridge::~SdlInputBridge() {
    for (void* controller : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

// Gives a finger the lowest id from 1 up that no other finger holds; 0 stays with the mouse. If
// fingers hold 1 and 2 and the first lifts, the next finger down gets 1 again. Without begin, an
// unknown finger yields -1 and is not added.
int SdlInputBridge::TouchIdFor(std::int64_t finger, bool begin) {
    const auto found = touch_ids_.find(finger);
    if (found != touch_ids_.end()) return found->second;
    if (!begin) return -1;
    int id = InputService::kMouseTouchId + 1;
    while (std::any_of(touch_ids_.begin(), touch_ids_.end(), [&](const auto& entry) { return entry.second == id; }))
        ++id;
    touch_ids_[finger] = id;
    return id;
}

bool SdlInputBridge::Handle(const SDL_Event& event) {
    const Vector2 screen = Screen::Area().Size();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat events are swallowed but still count as input, so a held key is fed as
            // one press and one release.
            if (event.key.repeat == 0) input_.FeedKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            input_.FeedText(event.text.text);
            return true;
        case SDL_MOUSEMOTION:
            // Fingers also arrive as mouse events on touch screens; they are handled as fingers.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // SDL's yrel grows downwards, while the service takes +y as up.
            input_.FeedMouseMotion(Vector2(event.motion.xrel, -event.motion.yrel));
            input_.FeedPointer(Vector2(event.motion.x, screen.y - static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // The position goes in before the button, so the pointer is already at the click when
            // the press or release is fed.
            input_.FeedPointer(Vector2(event.button.x, screen.y - static_cast<float>(event.button.y)));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) input_.FeedMouseButton(MouseButton::Left, down);
            if (event.button.button == SDL_BUTTON_RIGHT) input_.FeedMouseButton(MouseButton::Right, down);
            if (event.button.button == SDL_BUTTON_MIDDLE) input_.FeedMouseButton(MouseButton::Middle, down);
            return true;
        }
        case SDL_MOUSEWHEEL:
            input_.FeedMouseWheel(event.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool begin = event.type == SDL_FINGERDOWN;
            const int id = TouchIdFor(event.tfinger.fingerId, begin);
            // Motion or lift of a finger whose start was not seen here is dropped.
            if (id < 0) return true;
            // SDL gives finger positions as fractions of the window from the top left: on a
            // 1920x1080 screen, (0.5, 0.25) becomes (960, 810).
            const Vector2 position(event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y);
            const TouchPhase phase = begin ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            input_.FeedTouch(id, phase, position);
            // The id is freed only after the end has been fed under it; from then on another
            // finger may take it.
            if (phase == TouchPhase::Ended) touch_ids_.erase(event.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index; in the removal event below it is an instance
            // id, hence the different lookup.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(controller);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                // Dropped from the list before closing, so the destructor does not close the same
                // controller again.
                std::erase(controllers_, static_cast<void*>(controller));
                SDL_GameControllerClose(controller);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL returns null for a button it has no name for, and such a button is not fed.
            if (const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                input_.FeedGamepadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis)))
                input_.FeedGamepadAxis(name, std::clamp(event.caxis.value / kAxisRange, -1.0f, 1.0f));
            return true;
        default:
            return false;
    }
}

void SdlInputBridge::ApplyCursor() {
    SDL_SetRelativeMouseMode(input_.CursorLocked() ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input_.CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
