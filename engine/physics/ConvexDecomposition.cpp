#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

double cross(const Point& a, const Point& b, const Point& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Relative tolerance for "straight": a corner whose turn is this small a part of
// its edge lengths counts as no corner at all.
bool nearlyStraight(const Point& a, const Point& b, const Point& c) {
    double len = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
    return std::fabs(cross(a, b, c)) <= 1e-6 * len + 1e-9;
}

bool samePoint(const Point& a, const Point& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// Drops repeated points and straight corners; the result may be shorter than 3.
std::vector<Point> clean(std::vector<Point> pts) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const std::size_t n = pts.size();
            const Point& prev = pts[(i + n - 1) % n];
            const Point& cur = pts[i];
            const Point& next = pts[(i + 1) % n];
            if (samePoint(prev, cur) || nearlyStraight(prev, cur, next)) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                --i;
            }
        }
    }
    return pts;
}

bool insideOrOn(const Point& p, const Point& a, const Point& b, const Point& c) {
    // a, b, c counter-clockwise in the positive-area sense used here.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

using Ring = std::vector<int>;  // indices into the cleaned polygon, positive winding

std::vector<Ring> earClip(const std::vector<Point>& v) {
    std::vector<Ring> tris;
    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);

    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Point &a = v[ia], &b = v[ib], &c = v[ic];
            if (cross(a, b, c) <= 0) continue;  // reflex or straight
            bool blocked = false;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                const Point& p = v[k];
                if (samePoint(p, a) || samePoint(p, b) || samePoint(p, c)) continue;
                if (insideOrOn(p, a, b, c)) { blocked = true; break; }
            }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only a polygon that touches or crosses itself gets here. Cut off the
            // flattest corner so the rest is still covered as well as it can be.
            std::size_t best = 0;
            double bestCross = 1e300;
            for (std::size_t i = 0; i < n; ++i) {
                double c = std::fabs(cross(v[ring[(i + n - 1) % n]], v[ring[i]], v[ring[(i + 1) % n]]));
                if (c < bestCross) { bestCross = c; best = i; }
            }
            int ia = ring[(best + n - 1) % n], ib = ring[best], ic = ring[(best + 1) % n];
            if (cross(v[ia], v[ib], v[ic]) > 0) tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(best));
        }
    }
    if (ring.size() == 3 && cross(v[ring[0]], v[ring[1]], v[ring[2]]) > 0) tris.push_back(ring);
    return tris;
}

std::vector<Point> toPoints(const Ring& r, const std::vector<Point>& v) {
    std::vector<Point> out;
    out.reserve(r.size());
    for (int i : r) out.push_back(v[i]);
    return out;
}

// Removes straight corners from a ring (they appear where two parts join).
Ring dropStraight(Ring r, const std::vector<Point>& v) {
    bool changed = true;
    while (changed && r.size() > 3) {
        changed = false;
        for (std::size_t i = 0; i < r.size() && r.size() > 3; ++i) {
            const std::size_t n = r.size();
            if (nearlyStraight(v[r[(i + n - 1) % n]], v[r[i]], v[r[(i + 1) % n]])) {
                r.erase(r.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return r;
}

bool convexRing(const Ring& r, const std::vector<Point>& v) {
    const std::size_t n = r.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(v[r[i]], v[r[(i + 1) % n]], v[r[(i + 2) % n]]) <= 0) return false;
    return true;
}

// Union of p and q across their shared edge u->v (in p) / v->u (in q), if any.
bool tryMerge(const Ring& p, const Ring& q, const std::vector<Point>& v, int maxVertices, Ring& out) {
    const std::size_t np = p.size(), nq = q.size();
    for (std::size_t i = 0; i < np; ++i) {
        int u = p[i], w = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            if (q[j] != w || q[(j + 1) % nq] != u) continue;
            Ring merged;
            // p from w round to u, then q from the vertex after u round to the one before w.
            for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            merged = dropStraight(std::move(merged), v);
            if (static_cast<int>(merged.size()) > maxVertices || !convexRing(merged, v)) return false;
            out = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<Point>> decomposeConvex(const std::vector<Point>& polygon, int maxVertices) {
    std::vector<Point> v = clean(polygon);
    if (v.size() < 3) return {};
    if (polygonSignedArea2(v) < 0) std::reverse(v.begin(), v.end());

    std::vector<Ring> parts = earClip(v);

    // Merge neighbours while it keeps the parts convex and within the limit.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t a = 0; a < parts.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < parts.size() && !merged; ++b) {
                Ring r;
                if (tryMerge(parts[a], parts[b], v, maxVertices, r)) {
                    parts[a] = std::move(r);
                    parts.erase(parts.begin() + static_cast<long>(b));
                    merged = true;
                }
            }
        }
    }

    std::vector<std::vector<Point>> out;
    for (const Ring& r : parts) {
        std::vector<Point> pts = toPoints(r, v);
        if (isValidConvexPolygon(pts, nullptr, maxVertices)) out.push_back(std::move(pts));
    }
    return out;
}

}  // namespace engine
