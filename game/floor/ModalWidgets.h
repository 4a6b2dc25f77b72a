#pragma once
// The widgets of one modal screen and the listeners they hold, so that closing
// takes the whole screen away at once (see PromptScreen.h for the pieces).
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"

namespace game {

// A modal screen's widgets and the listeners they hold; closing removes both.
struct ModalWidgets {
    std::vector<engine::DisplayObjectPtr> widgets;
    engine::Scope scope;
    bool open() const { return !widgets.empty(); }
    void close() {
        scope.cancelAll();
        for (auto& w : widgets)
            if (w) w->removeSelf();
        widgets.clear();
    }
};

}  // namespace game
