#pragma once
// Where the editor puts its controls on the 480 x 320 screen. Tests and touch
// scripts press them through these same numbers:
//
//   engine::Point p = editor_layout::nameKey('c');    // the "c" key of the name keyboard
//   engine::Point s = editor_layout::kNameSave;
#include <string_view>

#include "engine/display/Transform.h"

namespace game::editor_layout {

using engine::Point;

inline constexpr float kTextSize = 10;
inline constexpr float kTitleSize = 16;

// The tool bar, one row across the top (texts start at their x).
inline constexpr float kBarY = 14;
inline constexpr Point kBrush{16, kBarY};   // the brush preview, 24 x 24
inline constexpr float kBrushTextX = 31;    // "Current Tile"
inline constexpr float kLayerX = 88;
inline constexpr float kDeleteX = 182;
inline constexpr float kSnapX = 242;
inline constexpr float kSizeX = 298;
inline constexpr float kZoomX = 333;
inline constexpr Point kFile{444, kBarY};
inline constexpr Point kTest{70, 300};        // the Test button's shade
inline constexpr Point kTestCaption{70, 276}; // ". T e s t  / /", just above it
inline constexpr Point kNotice{290, 300};     // a failed save or test, over the map
inline constexpr float kTestRise = 10;
inline constexpr Point kPhysicsType{kLayerX, 36};  // "Physics Type: ..." (text start)

// A text's touch point: a little inside its start.
inline constexpr Point barControl(float x) { return {x + 12, kBarY}; }

// Pop-up lists: one entry per row.
inline constexpr float kRowHeight = 22;
inline constexpr float kListTop = 28;  // under the tool bar
inline constexpr float kLayerListX = kLayerX + 50, kLayerListW = 110;
inline constexpr float kZoomListX = kZoomX + 45, kZoomListW = 100;
inline constexpr float kFileMenuX = 420, kFileMenuW = 120;
inline constexpr float kTileMenuW = 140;
// The centre of entry i (from 0) of a list whose top is `top` and centre x `x`.
inline constexpr Point listEntry(float x, float top, int i) { return {x, top + kRowHeight * (i + 0.5f)}; }

// The palette.
inline constexpr Point kPalette{240, 170};
inline constexpr float kPaletteW = 460, kPaletteH = 180;
inline constexpr float kPaletteLeft = kPalette.x - kPaletteW / 2, kPaletteTop = kPalette.y - kPaletteH / 2;
inline constexpr float kSheetPitchX = 100, kSheetPitchY = 50;
inline constexpr float kFramePitch = 50;
inline constexpr int kFramesPerRow = 9;
inline constexpr float kPaletteInset = 30;  // the first entry's centre from the content's corner
// The palette's remembered scroll is stored this far from the content position,
// and the palette returns to the stored value less this much.
inline constexpr float kPaletteScrollBack = 40;

// The marker event pop-up and its sub-lists.
inline constexpr Point kPopup{240, 160};
inline constexpr float kPopupW = 140, kPopupWideW = 330;
inline constexpr Point kSubList{240, 182};
inline constexpr float kSubListW = 440, kSubListH = 230;
inline constexpr float kSubTitleY = 52;
inline constexpr float kSubRow = 26;

// Full screens.
inline constexpr Point kBack{30, 30};         // the back arrow
inline constexpr float kScreenTitleY = 60;

// The name keyboard: a-m, n-z, then 1-9, 0 and _.
inline constexpr Point kNamePrompt{240, 95};
inline constexpr float kKeyPitch = 32, kKeySize = 30;
inline constexpr float kKeyRowY[3] = {150, 186, 222};
inline constexpr Point kNameDelete{150, 272}, kNameBack{240, 272}, kNameSave{330, 272};
inline constexpr Point kNameTaken{240, 118};  // why a name was refused
inline constexpr std::string_view kKeyRows[3] = {"abcdefghijklm", "nopqrstuvwxyz", "1234567890_"};
inline Point nameKey(char c) {
    for (int r = 0; r < 3; ++r) {
        const auto i = kKeyRows[r].find(c);
        if (i == std::string_view::npos) continue;
        const float half = (static_cast<float>(kKeyRows[r].size()) - 1) / 2;
        return {240 + (static_cast<float>(i) - half) * kKeyPitch, kKeyRowY[r]};
    }
    return {-100, -100};
}

// The map settings screen: two rows of three labels.
inline constexpr float kSettingX[3] = {90, 240, 390};
inline constexpr float kSettingY[2] = {130, 190};
inline constexpr float kSettingW = 140, kSettingH = 40;
inline constexpr Point kSettingsHint{240, 245};

// The width and height screens.
inline constexpr Point kSideHint{240, 84}, kSideValue{240, 125};
inline constexpr Point kSideRefused{240, 150};  // why a digit was refused
inline constexpr float kDigitY = 190, kDigitPitch = 36;
inline constexpr Point kSideDelete{170, 250}, kSideSave{310, 250};
inline Point digitKey(char d) {
    const int i = d == '0' ? 9 : d - '1';
    return {240 + (static_cast<float>(i) - 4.5f) * kDigitPitch, kDigitY};
}

// The editor settings screen.
inline constexpr Point kMusicSwitch{240, 140};

}  // namespace game::editor_layout
