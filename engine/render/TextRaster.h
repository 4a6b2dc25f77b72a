#pragma once
#include <string>
#include <vector>

#include "engine/display/Text.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::text_raster {

// The text broken into lines: at every newline, and between words wherever a
// line would pass wrapWidth pixels (0: no wrapping). A word longer than the
// width is broken between characters.
std::vector<std::string> wrap(TTF_Font* font, const std::string& text, float wrapWidth);
int lineWidth(TTF_Font* font, const std::string& line);
int blockWidth(TTF_Font* font, const std::vector<std::string>& lines);
int blockHeight(TTF_Font* font, size_t lineCount);
// The pixels of the block (as raster lays it out) that hold glyphs: every
// non-empty line's own width at its aligned place, line heights stacked.
// Bounds::none() when nothing is drawn.
Bounds glyphBox(TTF_Font* font, const std::vector<std::string>& lines, int areaWidth, TextAlign align);
// White glyphs with their coverage in alpha, each line placed by align within
// areaWidth pixels; the vertex colour gives the text its colour when drawn.
Pixels raster(TTF_Font* font, const std::vector<std::string>& lines, int areaWidth, TextAlign align);

}  // namespace engine::text_raster
