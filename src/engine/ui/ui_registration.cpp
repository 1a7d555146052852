/*
 * Runs StaticType for the UI component types, after the input types' own registration, so one call
 * covers both sets.
 */
#include "engine/ui/ui_registration.h"

#include "engine/input/input_registration.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// The results are dropped, as the calls are made for their effect alone. A new UI component type
// needs its own line here to be covered by this call.
void RegisterUiTypes() {
    RegisterInputTypes();
    Button::StaticType();
    Canvas::StaticType();
    CanvasGroup::StaticType();
    CanvasRenderer::StaticType();
    Dropdown::StaticType();
    DropdownListEntry::StaticType();
    Graphic::StaticType();
    Image::StaticType();
    InputField::StaticType();
    Selectable::StaticType();
    Slider::StaticType();
    Text::StaticType();
    Text3D::StaticType();
    Toggle::StaticType();
    UiRect::StaticType();
}

}  // namespace engine
