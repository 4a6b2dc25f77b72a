/*
 * Breaks UTF-8 text into lines, measures them and draws them into a pixel block through SDL_ttf.
 * The lines from wrap feed blockWidth, glyphBox and raster, which need the same font throughout
 * for their sizes to agree. Layout is worked out in both glyphBox and raster: each widens the area
 * to the longest line, places lines with lineLeft and steps down by the font's line skip, so a
 * change to one must be matched in the other.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine::text_raster {

namespace {

// Length of the UTF-8 sequence starting at byte c (1 for stray continuation bytes).
size_t charLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Appends the pieces of a word that is wider than the line, each as long as fits.
void breakWord(TTF_Font* font, const std::string& word, float wrapWidth, std::vector<std::string>& out,
               std::string& line) {
    size_t i = 0;
    while (i < word.size()) {
        // A sequence cut short at the end of the word is clamped to the bytes left, so i never
        // passes the end.
        size_t n = std::min(charLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = line + word.substr(i, n);
        // An empty line takes its next character whatever its width, so a wrapWidth below one
        // glyph still moves on instead of looping for ever. The last piece stays in line, not yet
        // output, for the following words to join.
        if (!line.empty() && lineWidth(font, candidate) > wrapWidth) {
            out.push_back(line);
            line.clear();
            continue;
        }
        line = std::move(candidate);
        i += n;
    }
}

// Where a line of width lineW starts in a block w pixels wide.
int lineLeft(int w, int lineW, TextAlign align) {
    // A line wider than the block starts at 0, not left of it. With w 100 and lineW 41, centring
    // gives 59 / 2 = 29.
    if (align == TextAlign::Center) return std::max(0, (w - lineW) / 2);
    if (align == TextAlign::Right) return std::max(0, w - lineW);
    return 0;
}

}  // namespace

int lineWidth(TTF_Font* font, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    // A line that cannot be measured counts as 0 wide, so wrap takes it as fitting and glyphBox
    // skips it.
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> wrap(TTF_Font* font, const std::string& text, float wrapWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth <= 0) {
            out.push_back(para);
        } else {
            // A paragraph's leading spaces are its indent (a list's tab, say): kept on
            // its first line, where they are meant, and gone from the lines it wraps to.
            const std::string indent = para.substr(0, std::min(para.find_first_not_of(' '), para.size()));
            std::string line = indent;
            bool hasWord = false;
            size_t pos = indent.size();
            bool any = false;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                // One past the end stops the loop after the last word; pos equal to the size still
                // runs once, with an empty word.
                pos = sp == std::string::npos ? para.size() + 1 : sp + 1;
                if (word.empty()) {
                    // Keep runs of spaces inside a line; they vanish at a break.
                    if (hasWord && sp != std::string::npos) line += ' ';
                    continue;
                }
                // The first word joins the indent directly; later ones get back the space the
                // search consumed. For two spaces between a and b, the empty word adds one and
                // this adds the other.
                std::string candidate = hasWord ? line + " " + word : line + word;
                if (lineWidth(font, candidate) <= wrapWidth) {
                    line = std::move(candidate);
                    hasWord = true;
                    continue;
                }
                // Before the first word, line holds only the indent, which is dropped here without
                // being output as a line of its own.
                if (hasWord) {
                    out.push_back(line);
                    any = true;
                }
                line.clear();
                if (lineWidth(font, word) <= wrapWidth)
                    line = word;
                else
                    breakWord(font, word, wrapWidth, out, line);
                hasWord = !line.empty();
            }
            // A paragraph without words still gives one line, so blank lines keep their place in
            // the block.
            if (hasWord || !any) out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

int blockWidth(TTF_Font* font, const std::vector<std::string>& lines) {
    int w = 0;
    for (const auto& l : lines) w = std::max(w, lineWidth(font, l));
    return w;
}

int blockHeight(TTF_Font* font, size_t lineCount) {
    if (lineCount == 0) return 0;
    // The last line counts its full height, not the skip: 3 lines with skip 20 and height 24 take
    // 2 * 20 + 24 = 64.
    return static_cast<int>(lineCount - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
}

Bounds glyphBox(TTF_Font* font, const std::vector<std::string>& lines, int areaWidth, TextAlign align) {
    Bounds box = Bounds::none();
    const int w = std::max(areaWidth, blockWidth(font, lines)), skip = TTF_FontLineSkip(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lw = lineWidth(font, lines[i]);
        if (lw <= 0) continue;
        // The index counts empty lines too, so the lines below them stay at the height raster
        // gives them.
        const float x = static_cast<float>(lineLeft(w, lw, align)), y = static_cast<float>(i) * static_cast<float>(skip);
        box.include({x, y});
        box.include({x + static_cast<float>(lw), y + static_cast<float>(TTF_FontHeight(font))});
    }
    return box;
}

Pixels raster(TTF_Font* font, const std::vector<std::string>& lines, int areaWidth, TextAlign align) {
    Pixels px;
    int w = std::max(areaWidth, blockWidth(font, lines)), h = blockHeight(font, lines.size());
    if (w <= 0 || h <= 0) return px;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!dst) return px;
    SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, 255, 255, 255, 0));
    int skip = TTF_FontLineSkip(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        const int x = lineLeft(w, s->w, align);
        // A straight copy keeps the glyph coverage as alpha; blending onto the
        // transparent block would darken the edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect r{x, static_cast<int>(i) * skip, s->w, s->h};
        SDL_BlitSurface(s, nullptr, dst, &r);
        SDL_FreeSurface(s);
    }
    px.width = w;
    px.height = h;
    px.rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(dst);
    // Copied row by row, since the surface's pitch may exceed w * 4 bytes while the rows of Pixels
    // are packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(px.rgba.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(dst->pixels) + static_cast<size_t>(y) * dst->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(dst);
    SDL_FreeSurface(dst);
    return px;
}

}  // namespace engine::text_raster
