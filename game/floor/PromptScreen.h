#pragma once
// The game scene's modal screens (the camp prompts, the dungeon prompts, the
// dungeon board): a black dimmer over the whole screen that swallows every touch
// and tap, texts, and buttons of a white frame round a black face with the label
// on it. Every widget and listener goes into one ModalWidgets, so closing takes
// the whole screen away at once:
//
//   ModalWidgets prompt;
//   AddPromptDimmer(uiGroup, prompt, 0.95f);
//   AddPromptText(uiGroup, prompt, "Would you like to enter this Item World?", W, H - 60, 18);
//   AddPromptButton(uiGroup, prompt, "Yes", W - 80, H + 30, [this] { yes(); });
//   AddPromptButton(uiGroup, prompt, "No", W + 80, H + 30, [this] { no(); });
//   ...
//   prompt.close();
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "game/floor/ModalWidgets.h"

namespace game {


// A question's wrap width: the widest that stays inside the 480-point screen with
// a margin, so a long question takes two lines instead of running off both edges.
inline constexpr float kPromptQuestionWidth = 440;

// The 700 x 600 black dimmer centred on the screen.
void AddPromptDimmer(const engine::GroupPtr& ui, ModalWidgets& modal, float alpha);

// A text in the game's font centred on (x, y), wrapped to `width` when given.
std::shared_ptr<engine::Text> AddPromptText(const engine::GroupPtr& ui, ModalWidgets& modal, const std::string& text,
                                            float x, float y, float size, float width = 0);

// A 100 x 50 button centred on (x, y), named after its label. It answers the
// touch phase "began" and keeps every phase of its touches to itself.
void AddPromptButton(const engine::GroupPtr& ui, ModalWidgets& modal, const std::string& label, float x, float y,
                     std::function<void()> onPress);

}  // namespace game
