#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/CreaturePainters.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

// The eighteen fish, seen from the side, facing left. Each kind has a build of its own
// (torpedo, deep snapper, round discus, eel, needle-nosed, big-headed) with its own tail,
// fins and markings; the swim bends the rear of the body and flicks the tail.
namespace artgen {
namespace {

enum class Tail { Forked, Fan, Lunate, Veil, Eel, Round };
enum class Dorsal { Low, Sail, Spiny, Long, Double };
enum class Mark { None, Lines, Stripe, Bands, Bars, Spots, Rainbow };

struct FishKind {
    const char* name;
    Hue body, belly, fin, head;
    float depth;      // the body's half depth, as a share of the picture's height
    float blunt;      // 0 a pointed head .. 1 a blunt one
    float bodyShare;  // the body's share of the length; the tail takes the rest
    Tail tail;
    Dorsal dorsal;
    Mark mark;
    Hue markHue;
    bool jaw = false;      // an underbite with teeth
    float snout = 0;       // a needle or beak before the head, as a share of the length
    float hump = 0;        // a raised forehead
    bool bigPectoral = false;
    float peduncle = 0.32f;  // the body's depth where it meets the tail, as a share of its widest
};

const FishKind kKinds[] = {
    {"blackheadfish", Hue::Silver, Hue::White, Hue::Black, Hue::Black, 0.34f, 0.95f, 0.78f, Tail::Fan, Dorsal::Low, Mark::None, Hue::Black},
    {"bluefin", Hue::Steel, Hue::White, Hue::Blue, Hue::Steel, 0.25f, 0.5f, 0.74f, Tail::Lunate, Dorsal::Sail, Mark::None, Hue::Blue, false, 0, 0, true},
    {"bluefish", Hue::Blue, Hue::Silver, Hue::Navy, Hue::Blue, 0.3f, 0.25f, 0.78f, Tail::Forked, Dorsal::Double, Mark::Stripe, Hue::Navy},
    {"blueheadfish", Hue::Sand, Hue::Linen, Hue::Sky, Hue::Blue, 0.32f, 0.8f, 0.8f, Tail::Round, Dorsal::Long, Mark::None, Hue::Blue, false, 0, 0.35f},
    {"bluesnapper", Hue::Blue, Hue::Ice, Hue::Navy, Hue::Blue, 0.34f, 0.55f, 0.76f, Tail::Forked, Dorsal::Spiny, Mark::Lines, Hue::Yellow, true},
    {"greensnapper", Hue::Green, Hue::Leaf, Hue::Forest, Hue::Green, 0.36f, 0.6f, 0.78f, Tail::Fan, Dorsal::Spiny, Mark::Spots, Hue::Forest, true},
    {"greenswimmer", Hue::Green, Hue::Poison, Hue::Forest, Hue::Green, 0.22f, 0.55f, 0.96f, Tail::Eel, Dorsal::Long, Mark::Spots, Hue::Forest, false, 0, 0, false, 0.1f},
    {"greentail", Hue::Silver, Hue::White, Hue::Green, Hue::Silver, 0.28f, 0.45f, 0.62f, Tail::Veil, Dorsal::Low, Mark::None, Hue::Green},
    {"orangesnapper", Hue::Orange, Hue::Yellow, Hue::Fire, Hue::Orange, 0.36f, 0.55f, 0.78f, Tail::Forked, Dorsal::Spiny, Mark::Bands, Hue::White, true},
    {"purplefish", Hue::Purple, Hue::Violet, Hue::Purple, Hue::Purple, 0.44f, 0.75f, 0.84f, Tail::Round, Dorsal::Long, Mark::Bars, Hue::Shadow},
    {"purpletail", Hue::Silk, Hue::White, Hue::Purple, Hue::Silk, 0.24f, 0.4f, 0.55f, Tail::Veil, Dorsal::Long, Mark::None, Hue::Purple},
    {"rainbowfin", Hue::Sky, Hue::White, Hue::Violet, Hue::Sky, 0.26f, 0.45f, 0.72f, Tail::Lunate, Dorsal::Sail, Mark::Rainbow, Hue::Pink, false, 0, 0, true},
    {"redfin", Hue::Steel, Hue::Silver, Hue::Red, Hue::Steel, 0.28f, 0.55f, 0.74f, Tail::Fan, Dorsal::Spiny, Mark::None, Hue::Red, false, 0, 0, true},
    {"redfish", Hue::Red, Hue::Pink, Hue::Blood, Hue::Red, 0.36f, 0.9f, 0.8f, Tail::Round, Dorsal::Spiny, Mark::Spots, Hue::Blood, true},
    {"redheadfish", Hue::Silver, Hue::White, Hue::Red, Hue::Red, 0.3f, 0.5f, 0.78f, Tail::Forked, Dorsal::Low, Mark::None, Hue::Red, false, 0.08f},
    {"redswimmer", Hue::Red, Hue::Pink, Hue::Blood, Hue::Red, 0.2f, 0.1f, 0.86f, Tail::Forked, Dorsal::Low, Mark::Stripe, Hue::Silver, false, 0.16f},
    {"redtail", Hue::Silver, Hue::White, Hue::Red, Hue::Silver, 0.26f, 0.3f, 0.7f, Tail::Forked, Dorsal::Low, Mark::None, Hue::Red},
    {"yellowswimmer", Hue::Yellow, Hue::Linen, Hue::Orange, Hue::Yellow, 0.22f, 0.2f, 0.84f, Tail::Forked, Dorsal::Double, Mark::Bars, Hue::Black, true},
};

const FishKind& kindOf(const std::string& name) {
    std::string k = name.rfind("fish_", 0) == 0 ? name.substr(5) : name;
    for (const FishKind& f : kKinds)
        if (k == f.name) return f;
    return kKinds[2];
}

struct Body {
    float x0, x1;     // head tip and tail tip
    float xb;         // where the body meets the tail
    float cy, depth;  // spine height at the head, half depth at the widest
    float bend;       // the tail tip's rise (negative) or fall in pixels
    const FishKind* k;
    float len() const { return x1 - x0; }
    // The spine's height at x: straight up front, bending toward the tail.
    float spine(float x) const {
        float u = (x - x0) / len();
        float b = std::max(0.f, (u - 0.45f) / 0.55f);
        return cy + bend * b * b;
    }
    float slope(float x) const { return (spine(x + 0.5f) - spine(x - 0.5f)); }
    // Half depth of the body at x (0 past the tail base).
    float half(float x) const {
        float head = x0 + k->snout * len();
        if (x < head) return k->snout > 0 ? std::max(0.6f, depth * 0.16f) : 0.f;
        float u = (x - head) / (xb - head);
        if (u > 1) return 0;
        const float p = 0.38f;
        // A round nose on the blunt kinds, a pointed one on the others.
        float front = std::pow(std::sin(1.5708f * std::clamp(u / p, 0.f, 1.f)), 0.55f + 0.9f * (1 - k->blunt));
        float back = 1 - std::pow(std::clamp((u - p) / (1 - p), 0.f, 1.f), 1.5f) * (1 - k->peduncle);
        return depth * (u < p ? front : back);
    }
};

void polygon(Mask& m, const std::vector<Pt>& pts) { m.polygon(pts); }

}  // namespace

void paintFish(Canvas& c, Box box, const std::string& name, int phase) {
    const FishKind& k = kindOf(name);
    Body b;
    b.k = &k;
    b.x0 = box.x + 1.f;
    b.x1 = box.x + box.w - 1.f;
    b.cy = box.y + box.h / 2.f - 0.5f;
    b.depth = box.h * k.depth;
    b.bend = phase == 1 ? -box.h * 0.13f : (phase == 2 ? box.h * 0.13f : 0.f);
    b.xb = b.x0 + b.len() * k.bodyShare;
    const int W = c.width(), H = c.height();

    // Fins first, behind the body.
    Mask fins(W, H), tail(W, H);
    float head = b.x0 + k.snout * b.len();
    float bodyLen = b.xb - head;
    auto backY = [&](float x) { float h = b.half(x); return b.spine(x) - h * (1 + k.hump * std::max(0.f, 1 - std::fabs((x - head) / bodyLen - 0.25f) * 5)); };
    auto bellyY = [&](float x) { return b.spine(x) + b.half(x); };
    auto along = [&](float u) { return head + bodyLen * u; };
    switch (k.dorsal) {
    case Dorsal::Low: polygon(fins, {{along(0.38f), backY(along(0.38f)) + 1}, {along(0.5f), backY(along(0.5f)) - box.h * 0.12f}, {along(0.72f), backY(along(0.72f)) + 1}}); break;
    case Dorsal::Sail: polygon(fins, {{along(0.26f), backY(along(0.26f)) + 1}, {along(0.36f), box.y + 1.f}, {along(0.62f), box.y + 2.f + box.h * 0.05f}, {along(0.8f), backY(along(0.8f)) + 1}}); break;
    case Dorsal::Spiny: {
        std::vector<Pt> pts{{along(0.28f), backY(along(0.28f)) + 1}};
        for (int i = 0; i < 5; ++i) {
            float u = 0.3f + i * 0.09f;
            pts.push_back({along(u), backY(along(u)) - box.h * (i < 3 ? 0.16f : 0.1f)});
            pts.push_back({along(u + 0.045f), backY(along(u + 0.045f)) - box.h * 0.04f});
        }
        pts.push_back({along(0.78f), backY(along(0.78f)) + 1});
        polygon(fins, pts);
        break;
    }
    case Dorsal::Long: {
        std::vector<Pt> pts;
        for (int i = 0; i <= 8; ++i) { float u = 0.2f + i * 0.1f; pts.push_back({along(std::min(u, 1.f)), backY(along(std::min(u, 0.98f))) - box.h * 0.08f}); }
        for (int i = 8; i >= 0; --i) { float u = 0.2f + i * 0.1f; pts.push_back({along(std::min(u, 1.f)), backY(along(std::min(u, 0.98f))) + 1.5f}); }
        polygon(fins, pts);
        // The anal fin runs along the belly too.
        std::vector<Pt> low;
        for (int i = 0; i <= 5; ++i) { float u = 0.5f + i * 0.09f; low.push_back({along(std::min(u, 0.98f)), bellyY(along(std::min(u, 0.98f))) + box.h * 0.07f}); }
        for (int i = 5; i >= 0; --i) { float u = 0.5f + i * 0.09f; low.push_back({along(std::min(u, 0.98f)), bellyY(along(std::min(u, 0.98f))) - 1.5f}); }
        polygon(fins, low);
        break;
    }
    case Dorsal::Double:
        polygon(fins, {{along(0.3f), backY(along(0.3f)) + 1}, {along(0.38f), backY(along(0.38f)) - box.h * 0.14f}, {along(0.5f), backY(along(0.5f)) + 1}});
        polygon(fins, {{along(0.62f), backY(along(0.62f)) + 1}, {along(0.68f), backY(along(0.68f)) - box.h * 0.1f}, {along(0.78f), backY(along(0.78f)) + 1}});
        break;
    }
    if (k.dorsal != Dorsal::Long) {  // pelvic and anal fins under the belly
        polygon(fins, {{along(0.36f), bellyY(along(0.36f)) - 1}, {along(0.44f), bellyY(along(0.44f)) + box.h * 0.1f}, {along(0.5f), bellyY(along(0.5f)) - 1}});
        polygon(fins, {{along(0.64f), bellyY(along(0.64f)) - 1}, {along(0.72f), bellyY(along(0.72f)) + box.h * 0.09f}, {along(0.8f), bellyY(along(0.8f)) - 1}});
    }
    // The tail, turned with the bend of the spine at its root.
    {
        float tx = b.xb - 1, ty = b.spine(tx), s = b.slope(tx);
        float tl = b.x1 - tx;
        float span = std::min({box.h * 0.47f, b.depth * 1.5f + 2, box.h / 2.f - 1.5f - std::fabs(b.bend) * 0.8f});
        auto at = [&](float t, float v) {  // t along the tail, v across it
            float ang = std::atan(s * 1.6f);
            return Pt{tx + t * std::cos(ang) - v * std::sin(ang) * 0.4f, ty + t * std::sin(ang) * 1.4f + v};
        };
        float root = std::max(1.2f, b.half(b.xb - 2));
        switch (k.tail) {
        case Tail::Forked: polygon(tail, {at(0, -root), at(tl, -span), at(tl * 0.55f, 0), at(tl, span), at(0, root)}); break;
        case Tail::Lunate: polygon(tail, {at(0, -root), at(tl * 0.7f, -span * 0.8f), at(tl, -span), at(tl * 0.72f, 0), at(tl, span), at(tl * 0.7f, span * 0.8f), at(0, root)}); break;
        case Tail::Fan: polygon(tail, {at(0, -root), at(tl * 0.8f, -span), at(tl, -span * 0.5f), at(tl, span * 0.5f), at(tl * 0.8f, span), at(0, root)}); break;
        case Tail::Round: polygon(tail, {at(0, -root), at(tl * 0.6f, -span * 0.8f), at(tl, -span * 0.3f), at(tl, span * 0.3f), at(tl * 0.6f, span * 0.8f), at(0, root)}); break;
        case Tail::Veil: {
            // Long flowing lobes that trail below the spine and ripple with the swim.
            float w = phase == 0 ? 0.f : (phase == 1 ? -1.f : 1.f);
            polygon(tail, {at(0, -root), at(tl * 0.45f, -span * 0.8f), at(tl * 0.95f, -span * 0.7f + w), at(tl, -span * 0.2f + w),
                           at(tl * 0.75f, span * 0.1f), at(tl * 0.95f, span * 0.6f + w), at(tl * 0.6f, span * 0.95f), at(0, root)});
            break;
        }
        case Tail::Eel: polygon(tail, {at(0, -root), at(tl, -0.6f), at(tl, 0.6f), at(0, root)}); break;
        }
    }
    Canvas finLayer(W, H);
    finLayer.paint(fins, ramp(k.fin), {2, false, false});
    finLayer.paint(tail, ramp(k.fin), {2, false, false});
    // Fin rays: a darker line every other column through the fins.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((fins.get(x, y) || tail.get(x, y)) && (x + y / 3) % 3 == 0) finLayer.set(x, y, mix(ramp(k.fin)[1], ramp(k.fin)[2], 0.4f));
    if (k.mark == Mark::Rainbow) {
        const Hue bands[4] = {Hue::Red, Hue::Yellow, Hue::Leaf, Hue::Sky};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (fins.get(x, y) || tail.get(x, y)) finLayer.set(x, y, ramp(bands[((y - box.y) / 2 + x / 5) % 4])[3]);
    }
    c.blit(finLayer, 0, 0);

    // The body: dark back, bright belly, the head in its own colour on the headfish.
    Mask body(W, H);
    for (int x = static_cast<int>(b.x0); x <= static_cast<int>(b.xb); ++x) {
        float px = x + 0.5f, h = b.half(px);
        if (h <= 0) continue;
        float top = backY(px), bot = bellyY(px);
        for (int y = static_cast<int>(std::floor(top + 0.5f)); y <= static_cast<int>(std::ceil(bot - 0.5f)); ++y) body.set(x, y);
    }
    const Ramp& br = ramp(k.body);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!body.get(x, y)) continue;
            float px = x + 0.5f, top = backY(px), bot = bellyY(px);
            float v = (y + 0.5f - top) / std::max(1.f, bot - top);  // 0 back .. 1 belly
            float u = (px - head) / bodyLen;
            Rgba col = br[v < 0.16f ? 1 : (v < 0.58f ? 2 : 3)];
            if (v > 0.66f) col = mix(col, ramp(k.belly)[3], 0.6f);
            if (k.head != k.body && u < 0.3f + 0.08f * (v - 0.5f)) col = ramp(k.head)[v < 0.3f ? 1 : (v < 0.7f ? 2 : 3)];
            switch (k.mark) {
            case Mark::Lines: if ((std::fabs(v - 0.38f) < 0.06f || std::fabs(v - 0.62f) < 0.06f) && u > 0.3f) col = ramp(k.markHue)[3]; break;
            case Mark::Stripe: if (std::fabs(v - 0.45f) < 0.1f && u > 0.2f) col = ramp(k.markHue)[k.markHue == Hue::Silver ? 4 : 1]; break;
            case Mark::Bands: {
                float d0 = std::fabs(u - 0.32f), d1 = std::fabs(u - 0.62f);
                float bw = 1.6f / bodyLen;
                if (d0 < bw || d1 < bw) col = ramp(k.markHue)[k.markHue == Hue::White ? 4 : 1];
                else if (d0 < bw * 1.8f || d1 < bw * 1.8f) col = k.markHue == Hue::White ? kInk : col;
                break;
            }
            case Mark::Bars: if (u > 0.25f && static_cast<int>((px - head) + v * 2) % 5 == 0) col = ramp(k.markHue)[1]; break;
            case Mark::Spots: if (v < 0.7f && u > 0.25f && hash2(x, y, 91) % 7 == 0) col = ramp(k.markHue)[1]; break;
            default: break;
            }
            c.set(x, y, col);
        }
    // Gill, pectoral fin, eye and mouth.
    float gx = head + bodyLen * 0.28f;
    for (int y = static_cast<int>(backY(gx) + 2); y < bellyY(gx) - 1; ++y) c.set(static_cast<int>(gx), y, ramp(k.head)[1]);
    Mask pec(W, H);
    float pl = k.bigPectoral ? box.h * 0.3f : box.h * 0.16f;
    float py = b.spine(gx) + b.half(gx) * 0.2f;
    pec.polygon({{gx + 1, py - 1}, {gx + pl * 1.2f, py + pl * 0.5f}, {gx + 1, py + 1.5f}});
    c.paint(pec, ramp(k.fin), {3, false, false});
    float ex = head + bodyLen * (k.blunt > 0.7f ? 0.12f : 0.14f), ey = b.spine(ex) - b.half(ex) * 0.3f;
    bool bigEye = box.h >= 24;
    int eyeX = static_cast<int>(ex), eyeY = static_cast<int>(ey);
    if (bigEye) {
        c.fillRect(eyeX, eyeY, 2, 2, kInk);
        c.set(eyeX, eyeY, ramp(Hue::White)[4]);
        c.set(eyeX - 1, eyeY, ramp(Hue::Bone)[3]);
    } else {
        c.set(eyeX, eyeY, kInk);
        c.set(eyeX, eyeY - 1, ramp(Hue::White)[4]);
    }
    float my = b.spine(head) + b.half(head + 1.5f) * 0.35f;
    int mx = static_cast<int>(head) + 1;
    c.set(mx, static_cast<int>(my), kInk);
    c.set(mx + 1, static_cast<int>(my), kInk);
    if (k.jaw) {
        // An underbite: the lower jaw juts and shows a tooth.
        c.set(mx - 1, static_cast<int>(my) + 1, ramp(k.head)[2]);
        c.set(mx, static_cast<int>(my) + 1, ramp(Hue::White)[4]);
    }
    if (k.snout > 0) {
        Mask sn(W, H);
        sn.line(b.x0, b.spine(b.x0) + 0.5f, head + 1, b.spine(head) + 0.5f, k.snout > 0.1f ? 1.2f : 2.f);
        c.paint(sn, ramp(k.head), {2, false, false});
    }
    c.outline();
}

void paintFishFrame(Canvas& c, const FrameJob& job) {
    // Frame 1 swims straight; 2 flicks the tail up, 3 down.
    paintFish(c, job.box, job.sheet, (job.role->step - 1) % 3);
}

}  // namespace artgen
