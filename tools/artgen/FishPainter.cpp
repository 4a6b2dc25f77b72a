#include <cmath>

#include "tools/artgen/CreaturePainters.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Looks.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

struct FishLook { Hue body, fin, head; bool snapper, swimmer, tailBig, rainbow; };

FishLook fishLook(const std::string& k) {
    FishLook f{Hue::Sky, Hue::Blue, Hue::Sky, false, false, false, false};
    auto has = [&](const char* s) { return k.find(s) != std::string::npos; };
    Hue c = has("black") ? Hue::Black : has("blue") ? Hue::Blue : has("green") ? Hue::Green : has("orange") ? Hue::Orange
          : has("purple") ? Hue::Purple : has("red") ? Hue::Red : has("yellow") ? Hue::Yellow : Hue::Sky;
    f.body = Hue::Silver; f.fin = c; f.head = Hue::Silver;
    if (has("headfish")) { f.head = c; f.body = Hue::Silver; }
    else if (has("tail")) { f.body = Hue::Silver; f.fin = c; f.tailBig = true; }
    else if (has("fin")) { f.body = Hue::Steel; f.fin = c; }
    else { f.body = c; f.fin = c; f.head = c; }
    f.snapper = has("snapper");
    f.swimmer = has("swimmer");
    f.rainbow = has("rainbow");
    if (f.rainbow) { f.body = Hue::Pink; f.fin = Hue::Violet; f.head = Hue::Sky; }
    if (has("bluefish")) { f.body = Hue::Blue; f.fin = Hue::Sky; f.head = Hue::Blue; }
    return f;
}

}  // namespace

void paintFish(Canvas& c, Box b, const std::string& kind, int phase) {
    FishLook f = fishLook(kind);
    float x0 = b.x + 1.f, y0 = b.y + 1.f, w = b.w - 2.f, h = b.h - 2.f;
    float cy = y0 + h / 2;
    float bodyW = w * (f.swimmer ? 0.7f : 0.62f), bodyH = h * (f.snapper ? 0.42f : 0.34f);
    float bx = x0 + bodyW / 2 + 1;
    Mask tail(c.width(), c.height());
    float tx = x0 + w - 1, flap = (phase - 1) * h * 0.12f;
    float th = h * (f.tailBig ? 0.48f : 0.38f);
    tail.polygon({{bx + bodyW * 0.38f, cy}, {tx, cy - th + flap}, {tx - w * 0.08f, cy + flap * 0.5f}, {tx, cy + th + flap}});
    c.paint(tail, ramp(f.fin), {2, true, false});
    Mask fin(c.width(), c.height());
    fin.polygon({{bx - bodyW * 0.1f, cy - bodyH * 0.8f}, {bx + bodyW * 0.25f, cy - bodyH * 1.35f}, {bx + bodyW * 0.3f, cy - bodyH * 0.7f}});
    fin.polygon({{bx, cy + bodyH * 0.7f}, {bx + bodyW * 0.2f, cy + bodyH * 1.25f}, {bx + bodyW * 0.25f, cy + bodyH * 0.6f}});
    c.paint(fin, ramp(f.fin), {2, true, false});
    Mask body(c.width(), c.height());
    body.ellipse(bx, cy, bodyW / 2, bodyH);
    c.paint(body, ramp(f.body), {2, true, true});
    // Belly lighter, back darker: lit from above.
    for (int y = static_cast<int>(cy + bodyH * 0.35f); y < cy + bodyH; ++y)
        for (int x = static_cast<int>(bx - bodyW / 2); x < bx + bodyW / 2; ++x)
            if (body.get(x, y)) c.set(x, y, mix(c.at(x, y), ramp(Hue::White)[4], 0.35f));
    if (f.rainbow)
        for (int x = static_cast<int>(bx - bodyW / 2); x < bx + bodyW / 2; ++x) {
            Hue bands[3] = {Hue::Red, Hue::Yellow, Hue::Sky};
            int y = static_cast<int>(cy) - 1 + (x % 3);
            if (body.get(x, y)) c.set(x, y, ramp(bands[(x / 2) % 3])[3]);
        }
    Mask head(c.width(), c.height());
    head.ellipse(bx - bodyW * 0.3f, cy, bodyW * 0.22f, bodyH * 0.9f);
    head.intersect(body);
    if (f.head != f.body) c.paint(head, ramp(f.head), {2, true, false});
    int ex = static_cast<int>(bx - bodyW * 0.33f), ey = static_cast<int>(cy - bodyH * 0.3f);
    c.set(ex, ey, kInk);
    c.set(ex, ey - 1, ramp(Hue::White)[4]);
    if (f.snapper) { c.set(static_cast<int>(bx - bodyW / 2) + 1, static_cast<int>(cy) + 1, kInk); c.set(static_cast<int>(bx - bodyW / 2) + 2, static_cast<int>(cy) + 1, kInk); }
    // gill
    for (int y = static_cast<int>(cy - bodyH * 0.4f); y < cy + bodyH * 0.4f; ++y) c.set(static_cast<int>(bx - bodyW * 0.12f), y, ramp(f.body)[1]);
    c.outline();
}

void paintFishFrame(Canvas& c, const FrameJob& job) {
    paintFish(c, job.box, job.sheet, (job.role->step - 1) % 3);
}

void paintWaterFrame(Canvas& c, const FrameJob& job) {
    // The pond surface: deep water with ripples drifting each frame.
    Box b = job.box;
    int phase = job.role->step - 1;
    const Ramp& w = ramp(Hue::Water);
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            float n = valueNoise(static_cast<float>(x + phase * 6), static_cast<float>(y) * 2.2f, 22.f, 41);
            float depth = static_cast<float>(y - b.y) / static_cast<float>(b.h);
            int lv = n > 0.72f ? 3 : (n < 0.25f ? 1 : 2);
            if (depth > 0.35f + 0.5f * noise01(x / 3, y / 2, 43) && lv > 1) --lv;  // deeper water further from the bank
            Rgba col = w[lv];
            if (n > 0.83f && ((x + y + phase) % 3 == 0)) col = ramp(Hue::Ice)[4];
            c.set(x, y, withAlpha(col, 225));
        }
}

}  // namespace artgen
