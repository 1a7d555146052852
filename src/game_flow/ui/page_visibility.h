#pragma once
// What a page's animation states call to show or hide the page: the canvas group
// on the page's object is made opaque and live, or transparent and inert. Pages
// stay active while hidden, so their animators and routines keep running.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PageVisibility : public engine::Component {
    KESTRO_COMPONENT(PageVisibility, engine::Component)

public:
    bool visible = false;  // the look before the first animation event

    void OnCreate() override;
    void ShowPage();
    void HidePage();
    void SetVisible(bool shown);
};

}  // namespace kestro
