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

int even(int v) { return (v + 1) / 2 * 2; }

// Rows of rectangles, tallest first; false when they do not fit in W x H.
bool shelfPack(const std::vector<Picture>& pics, const std::vector<int>& order, int W, int H,
               bool columns, std::vector<Pos>& out) {
    out.assign(pics.size(), {});
    int x = kMargin, y = kMargin, shelf = 0;
    for (int i : order) {
        int w = columns ? pics[i].h : pics[i].w;
        int h = columns ? pics[i].w : pics[i].h;
        int lim = columns ? H : W;
        int depth = columns ? W : H;
        if (x + w + kMargin > lim) {
            y = even(y + shelf + kMargin);
            x = kMargin;
            shelf = 0;
        }
        if (x + w + kMargin > lim || y + h + kMargin > depth) return false;
        out[i] = columns ? Pos{y, x} : Pos{x, y};
        x = even(x + w + kMargin);
        shelf = std::max(shelf, h);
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
        long area = 0;
        for (const Picture& p : pics) area += long(p.w + kMargin) * (p.h + kMargin);
        std::vector<Pos> pos;
        bool placed = false;
        for (Size s : candidateSizes()) {
            if (long(s.w) * s.h < area) continue;
            if (shelfPack(pics, order, s.w, s.h, false, pos) ||
                shelfPack(pics, colOrder, s.w, s.h, true, pos)) {
                d.sheet.sheetContentWidth = s.w;
                d.sheet.sheetContentHeight = s.h;
                placed = true;
                break;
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
