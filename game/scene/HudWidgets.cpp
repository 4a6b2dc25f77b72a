#include "game/scene/HudWidgets.h"

namespace game {
namespace {

// Shown, or hidden and not hit (an invisible object is hit only when it is
// hit-testable, so that is taken away too).
void show(const engine::DisplayObjectPtr& w, bool on) {
    if (!w) return;
    w->setVisible(on);
    if (!on) w->setHitTestable(false);
}

}  // namespace

void KeepUnderScreens(engine::Group& ui, const std::vector<engine::DisplayObjectPtr>& widgets) {
    int screen = -1;
    for (int i = 0; i < ui.numChildren() && screen < 0; ++i)
        if (auto c = ui.child(i); c && c->name() == "BaseLayer") screen = i;
    if (screen < 0) return;
    for (const auto& w : widgets) {
        if (!w || w->parent().get() != &ui || ui.indexOf(w.get()) < screen) continue;
        ui.insert(screen++, w);
    }
}

void HideWidgets(HudWidgets& hud, HideMode mode) {
    const bool on = mode == HideMode::Show;
    for (const auto* w : {&hud.DashButton, &hud.AttackButton, &hud.BlockButton, &hud.DashTimer, &hud.BlockTimer,
                          &hud.PauseIcon, &hud.Floor, &hud.Status, &hud.ActionButton, &hud.ActionAmount,
                          &hud.ActionPic, &hud.ActivateCompass})
        show(*w, on);
    for (std::size_t i = 0; i < hud.Skill.size(); ++i) {
        show(hud.Skill[i], on);
        show(hud.SkillTimer[i], on);
    }
    if (mode != HideMode::Violet) show(hud.Violet, on);
    // The menu button is an invisible surface: only whether it is hit changes.
    if (hud.PauseButton) hud.PauseButton->setHitTestable(on);
}

}  // namespace game
