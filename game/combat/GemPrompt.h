#pragma once
// The question that asks the player for one gem: a locked chest's, and the
// faerie's offer after a death in the Dark. A dim backdrop swallows every touch
// and tap; "Yes" and "No" answer on touch "began".
//
//   prompt_.show(uiGroup, {"Would you like to use a gem to open this locked chest?", -60, 85},
//                PlayerData.Gems, [this] { yes(); }, [this] { no(); });
//   ...
//   prompt_.remove();
//
// The count of gems owned is written once, when it opens.
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "game/core/Constants.h"
#include "game/floor/ModalWidgets.h"

namespace game {

class GemPrompt {
public:
    // Where the buttons sit, in the screen's points.
    static constexpr float kYesX = static_cast<float>(W) - 80, kNoX = static_cast<float>(W) + 80,
                           kButtonY = static_cast<float>(H) + 30;

    struct Look {
        std::string question;
        float questionDy = -60;  // from the screen's centre
        float gemsDy = 85;
    };

    // On top of `parent`; a prompt already up is removed first.
    void show(const engine::GroupPtr& parent, const Look& look, double gems, std::function<void()> onYes,
              std::function<void()> onNo);
    void remove();
    bool shown() const { return group_ && !group_->removed(); }
    // The prompt's group: anything shown with it (the faerie) goes in here.
    const engine::GroupPtr& group() const { return group_; }

private:
    engine::GroupPtr group_;
    ModalWidgets modal_;  // the backdrop, the texts and the buttons with their listeners
};

}  // namespace game
