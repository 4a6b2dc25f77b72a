#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace game {

// A display group that play can be paused through: the game scene's HUD (the flag
// board), and any other group the dialogue box or a modal screen draws into.
// `mode` is "Action" while play runs and "Pause" otherwise.
class FlagBoard : public engine::Group {
public:
    static std::shared_ptr<FlagBoard> create(const engine::GroupPtr& parent = nullptr) {
        auto g = std::shared_ptr<FlagBoard>(new FlagBoard());
        if (parent) parent->insert(g);
        return g;
    }
    std::string mode = "Action";

protected:
    FlagBoard() = default;
};

using FlagBoardPtr = std::shared_ptr<FlagBoard>;

}  // namespace game
