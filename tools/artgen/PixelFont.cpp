/*
 * Draws short text with a tiny built-in bitmap font. drawText walks the string byte by byte, looks
 * up each glyph and sets its lit pixels, leaving the background as it was. Each byte other than a
 * line break takes one cell of kGlyphW, whether or not it has a glyph, and textWidth relies on
 * that.
 */
#include "tools/artgen/PixelFont.h"

#include <cctype>

namespace artgen {
namespace {

// Five rows of three bits each, top row first, leftmost pixel the high bit.
struct Glyph { char ch; unsigned short rows[5]; };
// For example, A starts with 2, 5, 7: a centre dot, two sides, then a full bar.
constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}}, {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'-', {0, 0, 7, 0, 0}}, {'_', {0, 0, 0, 0, 7}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {':', {0, 2, 0, 2, 0}}, {'\'', {2, 2, 0, 0, 0}}, {',', {0, 0, 0, 2, 4}}, {'!', {2, 2, 2, 0, 2}},
    {'+', {0, 2, 7, 2, 0}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'?', {6, 1, 2, 0, 2}},
    {'x', {0, 5, 2, 5, 0}}, {'#', {5, 7, 5, 7, 5}}, {'=', {0, 7, 0, 7, 0}}, {'<', {1, 2, 4, 2, 1}},
    {'>', {4, 2, 1, 2, 4}},
};

// Lower case falls back to capitals, except x, which has its own smaller glyph. The cast matters
// because toupper is undefined for negative char values.
const Glyph* find(char ch) {
    char u = ch == 'x' ? 'x' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& g : kGlyphs)
        if (g.ch == u) return &g;
    return nullptr;
}

}  // namespace

void drawText(Canvas& c, int x, int y, std::string_view text, Rgba colour) {
    int cx = x;
    for (char ch : text) {
        // A line break returns to the starting column, not to column 0.
        if (ch == '\n') { cx = x; y += kGlyphH; continue; }
        if (const Glyph* g = find(ch)) {
            for (int r = 0; r < 5; ++r)
                for (int b = 0; b < 3; ++b)
                    if (g->rows[r] & (4 >> b)) c.set(cx + b, y + r, colour);
        }
        // Runs for missing glyphs too, which is how a space leaves its gap.
        cx += kGlyphW;
    }
}

// Matches the distance drawText advances for text on a single line.
int textWidth(std::string_view text) { return static_cast<int>(text.size()) * kGlyphW; }

}  // namespace artgen
