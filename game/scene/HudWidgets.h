#pragma once
// The HUD's widgets as the scene keeps them (each absent until the HUD makes it),
// and the one rule that hides and shows them.
//
//   HideUI(hud, HideMode::Hide);     // a level script's story scene
//   HideUI(hud, HideMode::Violet);   // the same, but the faerie stays
//   HideUI(hud, HideMode::Show);     // back, every widget that exists
#include <array>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace game {

struct HudWidgets {
    engine::DisplayObjectPtr DashButton, DashTimer, AttackButton, BlockButton, BlockTimer;
    engine::DisplayObjectPtr PauseButton;  // invisible, hit-testable
    engine::DisplayObjectPtr PauseIcon, Floor, Status;
    engine::DisplayObjectPtr ActionButton, ActionAmount, ActionPic;
    engine::DisplayObjectPtr ActivateCompass, Violet;
    std::array<engine::DisplayObjectPtr, 4> Skill, SkillTimer;
};

enum class HideMode { Hide, Violet, Show };

// HUD widgets rebuilt while a screen lies over the HUD (the menu, a camp
// service: whatever stands from its "BaseLayer" up) go under that screen, so it
// keeps them out of sight and out of reach until it closes. Nothing moves when
// no screen is open.
void KeepUnderScreens(engine::Group& ui, const std::vector<engine::DisplayObjectPtr>& widgets);

// The widgets part of HideUI: hidden widgets take no touches, shown ones take
// them again; the compass faerie stays as it is under Violet. The d-pad is the
// scene's part.
void HideWidgets(HudWidgets& hud, HideMode mode);

}  // namespace game
