/*
 * Turns a plan into a descriptor by giving each distinct picture a rectangle in the sheet image.
 * Pictures are sorted by size and tried on shelves in rows, then in columns; an image size named
 * by the plan also gets a skyline attempt. If that size is missing or does not work, the candidate
 * sizes are tried from the smallest area up. Frames are then written out in plan order, so frames
 * that share a picture share its rectangle. The sorts and size order are deterministic, so the
 * same plan gives the same sheet.
 */
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "game/data/SheetPlan.h"

namespace game::sheets {
namespace {

constexpr int kMargin = 2;  // to the image edges and between rectangles

struct Pos {
    int x = 0, y = 0;
};

// Rounds up to an even number: 35 becomes 36 and 36 stays. Used on coordinates, which are not
// negative here.
int even(int v) { return (v + 1) / 2 * 2; }

// Rows of rectangles, tallest first; false when they do not fit in W x H.
bool shelfPack(const std::vector<Picture>& pics, const std::vector<int>& order, int W, int H,
               bool columns, std::vector<Pos>& out) {
    out.assign(pics.size(), {});
    int x = kMargin, y = kMargin, shelf = 0;
    for (int i : order) {
        // Column mode swaps the axes, runs the same row algorithm and swaps the position back when
        // storing it.
        int w = columns ? pics[i].h : pics[i].w;
        int h = columns ? pics[i].w : pics[i].h;
        int lim = columns ? H : W;
        int depth = columns ? W : H;
        // The shelf is full: start the next one below the tallest picture on this one. With 32 x
        // 32 pictures in a 64-wide image, x moves from 2 to 36, and 36 + 32 + 2 passes 64, so the
        // second picture goes to y 36.
        if (x + w + kMargin > lim) {
            y = even(y + shelf + kMargin);
            x = kMargin;
            shelf = 0;
        }
        // Still too wide on a fresh shelf, or out of depth. The positions in out are then only
        // partly filled and must not be used.
        if (x + w + kMargin > lim || y + h + kMargin > depth) return false;
        out[i] = columns ? Pos{y, x} : Pos{x, y};
        x = even(x + w + kMargin);
        shelf = std::max(shelf, h);
    }
    return true;
}

// Bottom-left skyline packing, for sheets whose image size is given and too tight for
// shelves: each picture goes where its top would be highest, then leftmost.
bool skylinePack(const std::vector<Picture>& pics, const std::vector<int>& order, int W, int H,
                 std::vector<Pos>& out) {
    out.assign(pics.size(), {});
    // Per column, the first free row (a placed picture's bottom plus the gap).
    std::vector<int> top(static_cast<size_t>(W), kMargin);
    for (int i : order) {
        int w = pics[i].w, h = pics[i].h;
        int bestX = -1, bestY = H;
        for (int x = kMargin; x + w + kMargin <= W; x += 2) {
            int y = kMargin;
            // The span includes the gap to the right, so the picture also clears a neighbour that
            // begins within that gap.
            for (int k = x; k < x + w + kMargin && k < W; ++k) y = std::max(y, top[static_cast<size_t>(k)]);
            y = even(y);
            // The strict comparison keeps the leftmost of equally high places.
            if (y + h + kMargin <= H && y < bestY) bestX = x, bestY = y;
        }
        if (bestX < 0) return false;
        out[i] = {bestX, bestY};
        for (int k = bestX; k < bestX + w + kMargin && k < W; ++k) top[static_cast<size_t>(k)] = bestY + h + kMargin;
        // The gap before the picture's left side.
        for (int k = std::max(0, bestX - kMargin); k < bestX; ++k)
            top[static_cast<size_t>(k)] = std::max(top[static_cast<size_t>(k)], bestY + h + kMargin);
    }
    return true;
}

struct Size {
    int w, h;
};

const std::vector<Size>& candidateSizes() {
    static const std::vector<Size> sizes = [] {
        std::vector<Size> s;
        for (int w = 16; w <= 1024; w *= 2)
            for (int h = 16; h <= 1024; h *= 2) s.push_back({w, h});
        auto lg = [](int v) { int n = 0; while (v > 1) { v >>= 1; ++n; } return n; };
        // Smallest area first, then the squarest, then the narrower: 64 x 128 comes before 128 x
        // 64, and both before 32 x 256.
        std::stable_sort(s.begin(), s.end(), [&](Size a, Size b) {
            if (a.w * a.h != b.w * b.h) return a.w * a.h < b.w * b.h;
            int da = std::abs(lg(a.w) - lg(a.h)), db = std::abs(lg(b.w) - lg(b.h));
            if (da != db) return da < db;
            return a.w < b.w;
        });
        return s;
    }();
    return sizes;
}

}  // namespace

SheetDescriptor realise(const SheetPlan& plan) {
    SheetDescriptor d;
    d.name = plan.name;
    // Hand-fixed rectangles skip packing, but names still come from plan.frames below, so both
    // lists must be in the same order.
    if (!plan.fixedFrames.empty()) {
        d.sheet.frames = plan.fixedFrames;
        d.sheet.sheetContentWidth = plan.fixedWidth;
        d.sheet.sheetContentHeight = plan.fixedHeight;
    } else {
        const auto& pics = plan.pictures;
        std::vector<int> order(pics.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (pics[a].h != pics[b].h) return pics[a].h > pics[b].h;
            return pics[a].w > pics[b].w;
        });
        std::vector<int> colOrder(order);
        std::stable_sort(colOrder.begin(), colOrder.end(), [&](int a, int b) {
            if (pics[a].w != pics[b].w) return pics[a].w > pics[b].w;
            return pics[a].h > pics[b].h;
        });
        // Each picture needs its own size plus one gap each way, so an image smaller than this sum
        // cannot work and is rejected without a packing attempt.
        long area = 0;
        for (const Picture& p : pics) area += long(p.w + kMargin) * (p.h + kMargin);
        std::vector<Pos> pos;
        bool placed = false;
        // On success pos holds the layout that worked, since each packer resets it before
        // starting. The skyline is tried only when tight is set, which is for the size the plan
        // names.
        auto fits = [&](Size s, bool tight) {
            if (long(s.w) * s.h < area) return false;
            if (shelfPack(pics, order, s.w, s.h, false, pos) || shelfPack(pics, colOrder, s.w, s.h, true, pos))
                return true;
            return tight && (skylinePack(pics, order, s.w, s.h, pos) || skylinePack(pics, colOrder, s.w, s.h, pos));
        };
        if (plan.imageWidth > 0 && plan.imageHeight > 0 && fits({plan.imageWidth, plan.imageHeight}, true)) {
            d.sheet.sheetContentWidth = plan.imageWidth;
            d.sheet.sheetContentHeight = plan.imageHeight;
            placed = true;
        }
        // A plan without pictures or a named size ends up with the first candidate, 16 x 16.
        for (Size s : candidateSizes()) {
            if (placed) break;
            if (fits(s, false)) {
                d.sheet.sheetContentWidth = s.w;
                d.sheet.sheetContentHeight = s.h;
                placed = true;
            }
        }
        if (!placed) {  // cannot happen for the catalogue; keep a usable, visible result
            d.sheet.sheetContentWidth = d.sheet.sheetContentHeight = 1024;
            pos.assign(pics.size(), {kMargin, kMargin});
        }
        for (const PlannedFrame& f : plan.frames) {
            const Picture& p = pics[f.picture];
            SheetFrame sf;
            sf.x = pos[f.picture].x;
            sf.y = pos[f.picture].y;
            sf.width = p.w;
            sf.height = p.h;
            // Whole pictures leave the four source fields unset, which is how
            // SheetFrame::trimmed() tells them apart.
            if (p.kind != PictureKind::Whole) {
                sf.sourceX = p.kind == PictureKind::Empty ? 0 : f.sourceX;
                sf.sourceY = p.kind == PictureKind::Empty ? 0 : f.sourceY;
                sf.sourceWidth = f.cellW;
                sf.sourceHeight = f.cellH;
            }
            d.sheet.frames.push_back(sf);
        }
    }
    for (size_t i = 0; i < plan.frames.size(); ++i)
        d.frameIndex.emplace(plan.frames[i].name, static_cast<int>(i) + 1);
    return d;
}

}  // namespace game::sheets
