#include "engine/physics/ImageOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ConvexPolygon.h"

namespace engine {
namespace {

// A padded cell grid: one empty cell all round so the trace never leaves it.
struct Grid {
    int w = 0, h = 0;  // including the padding
    std::vector<std::uint8_t> cells;
    std::uint8_t& at(int x, int y) { return cells[static_cast<size_t>(y) * w + x]; }
    std::uint8_t get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return cells[static_cast<size_t>(y) * w + x];
    }
};

// A square counts as solid when at least half of its pixels are opaque, so a
// coarse outline neither swells round shapes nor loses their bulk. An image
// whose opaque parts are all thinner than that falls back to "any opaque pixel".


Grid sampleCells(const Pixels& px, int step, std::uint8_t minAlpha) {
    Grid g;
    const int cols = (px.width + step - 1) / step, rows = (px.height + step - 1) / step;
    g.w = cols + 2;
    g.h = rows + 2;
    g.cells.assign(static_cast<size_t>(g.w) * g.h, 0);
    std::vector<int> count(static_cast<size_t>(cols) * rows, 0);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.alphaAt(x, y) >= minAlpha) ++count[static_cast<size_t>(y / step) * cols + x / step];
    bool any = false;
    for (int pass = 0; pass < 2 && !any; ++pass)
        for (int cy = 0; cy < rows; ++cy)
            for (int cx = 0; cx < cols; ++cx) {
                int cw = std::min(step, px.width - cx * step), ch = std::min(step, px.height - cy * step);
                int n = count[static_cast<size_t>(cy) * cols + cx];
                bool solid = pass == 0 ? 2 * n >= cw * ch : n > 0;
                if (solid) {
                    g.at(cx + 1, cy + 1) = 1;
                    any = true;
                }
            }
    return g;
}

// Two solid squares that meet only at a corner would split a thin slanted
// stroke into pieces; a bridge square joins them into one area.
void bridgeCorners(Grid& g) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int y = 0; y + 1 < g.h; ++y)
            for (int x = 0; x + 1 < g.w; ++x) {
                bool a = g.get(x, y), b = g.get(x + 1, y), c = g.get(x, y + 1), d = g.get(x + 1, y + 1);
                if (a && d && !b && !c) {
                    g.at(x + 1, y) = 1;
                    changed = true;
                } else if (b && c && !a && !d) {
                    g.at(x, y) = 1;
                    changed = true;
                }
            }
    }
}

// Keeps only the largest 4-connected solid area (the first found on a tie).
void keepLargestArea(Grid& g) {
    std::vector<int> label(g.cells.size(), 0);
    int best = 0, bestSize = 0, next = 0;
    std::vector<int> stack;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            size_t i = static_cast<size_t>(y) * g.w + x;
            if (!g.cells[i] || label[i]) continue;
            int id = ++next, size = 0;
            stack.assign(1, static_cast<int>(i));
            label[i] = id;
            while (!stack.empty()) {
                int c = stack.back();
                stack.pop_back();
                ++size;
                int cx = c % g.w, cy = c / g.w;
                const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& d : nb) {
                    int nx = cx + d[0], ny = cy + d[1];
                    if (!g.get(nx, ny)) continue;
                    size_t j = static_cast<size_t>(ny) * g.w + nx;
                    if (label[j]) continue;
                    label[j] = id;
                    stack.push_back(static_cast<int>(j));
                }
            }
            if (size > bestSize) { bestSize = size; best = id; }
        }
    for (size_t i = 0; i < g.cells.size(); ++i) g.cells[i] = (label[i] == best && best) ? 1 : 0;
}

// Empty cells that cannot reach the border through empty cells (4-connected)
// become solid. Afterwards the solid area has one boundary with no pinch
// points, which the trace below relies on.
void fillHoles(Grid& g) {
    std::vector<std::uint8_t> outside(g.cells.size(), 0);
    std::vector<int> stack{0};
    outside[0] = 1;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        int cx = c % g.w, cy = c / g.w;
        const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : nb) {
            int nx = cx + d[0], ny = cy + d[1];
            if (nx < 0 || ny < 0 || nx >= g.w || ny >= g.h || g.get(nx, ny)) continue;
            size_t j = static_cast<size_t>(ny) * g.w + nx;
            if (outside[j]) continue;
            outside[j] = 1;
            stack.push_back(static_cast<int>(j));
        }
    }
    for (size_t i = 0; i < g.cells.size(); ++i)
        if (!outside[i]) g.cells[i] = 1;
}

// Walks the cell edges with the solid side on the right (screen coordinates),
// starting at the top-left corner of the first solid cell. Lattice corners.
std::vector<std::pair<int, int>> traceBoundary(const Grid& g) {
    int sx = -1, sy = -1;
    for (int y = 0; y < g.h && sx < 0; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.get(x, y)) { sx = x; sy = y; break; }
    std::vector<std::pair<int, int>> out;
    if (sx < 0) return out;
    // Directions: 0 right, 1 down, 2 left, 3 up. Going right along the top edge of
    // the first solid cell keeps the solid side on the right (below).
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    int x = sx, y = sy, dir = 0;
    // The two cells ahead of corner (x, y) when moving in dir: left-hand and right-hand.
    auto cellsAhead = [&](int cx, int cy, int d, int& lx, int& ly, int& rx, int& ry) {
        switch (d) {
            case 0: lx = cx; ly = cy - 1; rx = cx; ry = cy; break;
            case 1: lx = cx; ly = cy; rx = cx - 1; ry = cy; break;
            case 2: lx = cx - 1; ly = cy; rx = cx - 1; ry = cy - 1; break;
            default: lx = cx - 1; ly = cy - 1; rx = cx; ry = cy - 1; break;
        }
    };
    const size_t limit = g.cells.size() * 4 + 8;
    do {
        out.emplace_back(x, y);
        x += dx[dir];
        y += dy[dir];
        // Choose the next direction: prefer turning left, then straight, then right.
        int lx, ly, rx, ry;
        for (int turn : {3, 0, 1}) {
            int nd = (dir + turn) % 4;
            cellsAhead(x, y, nd, lx, ly, rx, ry);
            if (g.get(rx, ry) && !g.get(lx, ly)) { dir = nd; break; }
        }
    } while ((x != sx || y != sy) && out.size() < limit);
    return out;
}

std::vector<Point> dropStraightCorners(std::vector<Point> pts) {
    bool changed = true;
    while (changed && pts.size() > 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
            size_t n = pts.size();
            const Point &a = pts[(i + n - 1) % n], &b = pts[i], &c = pts[(i + 1) % n];
            double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            bool same = std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
            if (same || std::fabs(cr) < 1e-6) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                --i;
            }
        }
    }
    return pts;
}

double distToSegment(const Point& p, const Point& a, const Point& b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

void douglasPeucker(const std::vector<Point>& pts, size_t first, size_t last, double eps,
                    std::vector<char>& keep) {
    if (last <= first + 1) return;
    double worst = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        double d = distToSegment(pts[i], pts[first], pts[last]);
        if (d > worst) { worst = d; at = i; }
    }
    if (worst > eps) {
        keep[at] = 1;
        douglasPeucker(pts, first, at, eps, keep);
        douglasPeucker(pts, at, last, eps, keep);
    }
}

bool segmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    auto orient = [](const Point& p, const Point& q, const Point& r) {
        double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0);
    };
    int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    auto onSeg = [](const Point& p, const Point& q, const Point& r) {
        return std::min(p.x, q.x) - 1e-6 <= r.x && r.x <= std::max(p.x, q.x) + 1e-6 &&
               std::min(p.y, q.y) - 1e-6 <= r.y && r.y <= std::max(p.y, q.y) + 1e-6;
    };
    if (o1 == 0 && onSeg(a, b, c)) return true;
    if (o2 == 0 && onSeg(a, b, d)) return true;
    if (o3 == 0 && onSeg(c, d, a)) return true;
    if (o4 == 0 && onSeg(c, d, b)) return true;
    return false;
}

bool isSimple(const std::vector<Point>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a vertex
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return std::fabs(polygonSignedArea2(p)) > 1e-6f;
}

// Smooths the cell staircase into slanted edges, as long as the polygon stays
// simple; falls back to finer tolerances, and in the end to the staircase itself.
std::vector<Point> simplify(const std::vector<Point>& ring, double eps) {
    if (ring.size() <= 4) return ring;
    // Split the closed ring at vertex 0 and at the vertex farthest from it.
    size_t far = 0;
    double farD = -1;
    for (size_t i = 1; i < ring.size(); ++i) {
        double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
        if (d > farD) { farD = d; far = i; }
    }
    for (; eps >= 0.25; eps *= 0.5) {
        std::vector<Point> open(ring.begin(), ring.end());
        open.push_back(ring[0]);
        std::vector<char> keep(open.size(), 0);
        keep[0] = keep[far] = keep[open.size() - 1] = 1;
        douglasPeucker(open, 0, far, eps, keep);
        douglasPeucker(open, far, open.size() - 1, eps, keep);
        std::vector<Point> out;
        for (size_t i = 0; i + 1 < open.size(); ++i)
            if (keep[i]) out.push_back(open[i]);
        out = dropStraightCorners(std::move(out));
        if (out.size() >= 3 && isSimple(out)) return out;
    }
    return ring;
}

}  // namespace

std::vector<Point> traceOutline(const Pixels& px, int coarseness, std::uint8_t minAlpha) {
    if (px.width <= 0 || px.height <= 0 ||
        px.rgba.size() < static_cast<size_t>(px.width) * px.height * 4)
        return {};
    const int step = std::max(1, coarseness);
    Grid g = sampleCells(px, step, minAlpha);
    bridgeCorners(g);
    keepLargestArea(g);
    fillHoles(g);
    auto corners = traceBoundary(g);
    if (corners.size() < 4) return {};

    // The middle of each cell edge rather than its ends: corners of the
    // staircase are cut, so a slanted edge comes out straight. (This is the
    // contour through the cell centres; without pinch points it stays simple.)
    const float hw = px.width * 0.5f, hh = px.height * 0.5f;
    std::vector<Point> ring;
    ring.reserve(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        auto [ax, ay] = corners[i];
        auto [bx, by] = corners[(i + 1) % corners.size()];
        // Lattice -> pixels, less the padding, kept inside the image.
        float x = std::min((ax + bx) * 0.5f * step - step, static_cast<float>(px.width));
        float y = std::min((ay + by) * 0.5f * step - step, static_cast<float>(px.height));
        ring.push_back({std::max(0.f, x) - hw, std::max(0.f, y) - hh});
    }
    ring = dropStraightCorners(std::move(ring));
    if (ring.size() < 3 || !isSimple(ring)) return {};
    return simplify(ring, step * 0.5);
}

std::vector<Point> traceImageOutline(const std::string& resourcePath, int coarseness,
                                     std::uint8_t minAlpha) {
    auto tex = TextureCache::get(resourcePath);
    if (!tex) {
        Log::line("physics: no outline for unreadable image " + resourcePath);
        return {};
    }
    return traceOutline(tex->pixels(), coarseness, minAlpha);
}

}  // namespace engine
