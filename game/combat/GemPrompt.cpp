/*
 * Builds a yes/no question for spending a gem on a dimmed backdrop, and takes it down by closing
 * the widgets' record before removing their shared group.
 */
#include "game/combat/GemPrompt.h"

#include "game/core/NumberOrText.h"
#include "game/floor/PromptScreen.h"

namespace game {

void GemPrompt::show(const engine::GroupPtr& parent, const Look& look, double gems, std::function<void()> onYes,
                     std::function<void()> onNo) {
    // Comes ahead of the parent check, so a call with a missing or removed parent still takes down
    // the earlier prompt.
    remove();
    if (!parent || parent->removed()) return;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    group_ = engine::Group::create(parent);
    AddPromptDimmer(group_, modal_, 0.75f);
    AddPromptText(group_, modal_, look.question, w, h + look.questionDy, 18, kPromptQuestionWidth);
    AddPromptText(group_, modal_, "x 1 Gem", w, h - 30, 16);
    AddPromptButton(group_, modal_, "Yes", kYesX, kButtonY, std::move(onYes));
    AddPromptButton(group_, modal_, "No", kNoX, kButtonY, std::move(onNo));
    AddPromptText(group_, modal_, formatNumber(gems) + "  Gems Owned", w, h + look.gemsDy, 12);
}

void GemPrompt::remove() {
    modal_.close();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace game
