#pragma once
// A world with input and UI services and one canvas at the reference
// resolution on a screen twice as large (canvas pixels are two screen pixels).
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/window/screen.h"
#include "support/test_input_actions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace engine {

struct UiTestWorld {
    World world;
    InputService& input = world.AddService(std::make_unique<InputService>(world, testing_input::kTable));
    UiService& ui = world.AddService(std::make_unique<UiService>(world, input));
    SceneObject& canvas_object = world.CreateObject("Canvas");
    Canvas& canvas = canvas_object.AddComponent<Canvas>();

    UiTestWorld() { Screen::SetSize(2560, 1440); }
    ~UiTestWorld() { Screen::Reset(); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(1.0f / 60.0f);
    }

    // An element pinned by its bottom-left corner to the parent's bottom left.
    SceneObject& Element(const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, &(parent != nullptr ? *parent : canvas_object).GetTransform());
        auto& rect = object.AddComponent<UiRect>();
        rect.anchor_min = rect.anchor_max = rect.pivot = Vector2(0.0f);
        rect.anchored_position = position;
        rect.size_delta = size;
        return object;
    }
    Image& ImageElement(const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
        return Element(name, position, size, parent).AddComponent<Image>();
    }
    // A press and release at a screen point, one frame each.
    void Tap(Vector2 point, int id = 1) {
        input.ScriptTouch(id, TouchPhase::Began, point);
        Frame();
        input.ScriptTouch(id, TouchPhase::Ended, point);
        Frame();
    }
};

}  // namespace engine
