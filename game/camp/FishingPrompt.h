#pragma once
// Vero's yes/no question, "Would you like to go fishing?", over a dim backdrop
// that swallows every touch and tap. The buttons answer on touch "began". It does
// not touch the board's mode: the dialogue box has already given play back.
//
//   prompt_.show(uiGroup, [this] { yes(); }, [this] { no(); });
//   ...
//   prompt_.remove();                  // each answer removes it first
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "game/core/Constants.h"
#include "game/floor/ModalWidgets.h"

namespace game {

class FishingPrompt {
public:
    // Where the buttons sit, in the group's (the screen's) points.
    static constexpr float kYesX = static_cast<float>(W) - 70, kNoX = static_cast<float>(W) + 70,
                           kButtonY = static_cast<float>(H) + 30;

    // On top of `parent`; a prompt already up is removed first.
    void show(const engine::GroupPtr& parent, std::function<void()> onYes, std::function<void()> onNo);
    void remove();
    bool shown() const { return group_ && !group_->removed(); }
    const engine::GroupPtr& group() const { return group_; }

private:
    engine::GroupPtr group_;
    ModalWidgets modal_;  // the backdrop and its listeners; the buttons' listeners
};

}  // namespace game
