#pragma once
// The locked chest's question: spend a gem to open it, or take 500 gold. It
// lies over the pond on a dim back that swallows every touch and tap; a touch
// that begins on a button's face answers.
//
//   prompt = std::make_unique<ChestPrompt>(stage, PlayerData.Gems, [this] { openChest(); },
//                                          [this] { refuseChest(); });
//   prompt->remove();                                   // every object of it
#include <functional>
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/Shapes.h"
#include "game/scenes/fishing/FishingStage.h"

namespace game {

class ChestPrompt {
public:
    ChestPrompt(FishingStage& stage, double gems, std::function<void()> onYes, std::function<void()> onNo);
    ~ChestPrompt() { remove(); }
    ChestPrompt(const ChestPrompt&) = delete;
    ChestPrompt& operator=(const ChestPrompt&) = delete;

    void remove();
    bool shown() const { return group_ != nullptr; }
    // The faces that take the touch (tests press them).
    const std::shared_ptr<engine::RoundedRect>& yesFace() const { return yes_; }
    const std::shared_ptr<engine::RoundedRect>& noFace() const { return no_; }

private:
    std::shared_ptr<engine::RoundedRect> button(FishingStage& stage, float x, const char* label,
                                                std::function<void()> onPress);

    engine::GroupPtr group_;
    std::shared_ptr<engine::RoundedRect> yes_, no_;
    engine::Scope scope_;
};

}  // namespace game
