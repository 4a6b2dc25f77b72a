#pragma once

namespace engine {

// Window pixels per logical point that texts are laid out and drawn at. The
// renderer sets it whenever its window size may have changed; a Text asked for
// its size lays itself out again when it differs from the one it last used, so
// what the game measures is what the window shows.
//
//   setTextScale(1.6875f);       // a 960 x 540 window
//   float w = text->width();     // the glyphs' width at that scale, in points
float textScale();
void setTextScale(float scale);

}  // namespace engine
