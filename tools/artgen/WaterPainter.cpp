#include <algorithm>
#include <cmath>

#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

constexpr float kTau = 6.2831853f;

// Value noise that repeats every `period` pixels along x, so a pattern drifting one
// period over the loop comes back to where it started.
float loopNoise(float x, float y, float scale, float period, std::uint32_t seed) {
    float fx = x / scale, fy = y / scale;
    int cells = std::max(1, static_cast<int>(period / scale + 0.5f));
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx); ty = ty * ty * (3 - 2 * ty);
    auto n = [&](int a, int b) { return noise01(((a % cells) + cells) % cells, b, seed); };
    float a = n(ix, iy), b = n(ix + 1, iy), c = n(ix, iy + 1), d = n(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace

// The pond's surface, in the tiles' water colours: slow swells in three close tones,
// wave marks scattered over it that drift right and come round after the third frame,
// a few glints, and edges that thin out so the surface settles over the pond's tiles.
void paintWaterFrame(Canvas& c, const FrameJob& job) {
    Box b = job.box;
    float phase = (job.role->step - 1) / 3.f;  // 0, 1/3, 2/3: one loop
    const Ramp& deep = ramp(Hue::DeepWater);
    const Ramp& water = ramp(Hue::Water);
    const Rgba crest = ramp(Hue::Ice)[3], foam = ramp(Hue::Ice)[4];
    const Rgba tones[3] = {deep[2], mix(deep[2], water[1], 0.55f), mix(water[1], water[2], 0.3f)};
    const float period = static_cast<float>(b.w);
    Canvas surf(c.width(), c.height());
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            float fx = static_cast<float>(x - b.x), fy = static_cast<float>(y - b.y);
            // The swells rock a few pixels to and fro, so the third frame leads back into the first.
            float sway = 4 * std::sin(kTau * phase), heave = 1.5f * std::cos(kTau * phase);
            float swell = loopNoise(fx - sway, fy * 2.2f + heave, 77, period, 41) * 0.75f + loopNoise(fx + sway, fy * 2.f, 31, period, 42) * 0.25f;
            float v = swell + 0.12f - (fy / b.h) * 0.22f;  // lighter under the near bank
            surf.set(x, y, tones[v > 0.6f ? 2 : v > 0.4f ? 1 : 0]);
        }
    // Wave marks on a loose grid: each a shallow arch with a dark trough under it,
    // rising and sinking on a beat of its own, rocking a little with the swell.
    const int cellW = 44, cellH = 22, cols = b.w / cellW, rows = b.h / cellH;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            Dice d(hash2(i, j, 47));
            if (d.chance(0.2f)) continue;
            float beat = std::sin(kTau * (phase + d.unit()));
            if (beat < -0.55f) continue;  // sunk this frame
            float cx = b.x + i * cellW + 6 + d.unit() * (cellW - 12) + 2 * std::sin(kTau * phase);
            float cy = b.y + j * cellH + 4 + d.unit() * (cellH - 8);
            float len = 7 + 8 * d.unit() + 4 * beat;
            bool bright = d.unit() > 0.7f;
            for (int k = 0; k < static_cast<int>(len); ++k) {
                float u = (k + 0.5f) / len * 2 - 1;
                int x = static_cast<int>(cx + k - len / 2);
                int y = static_cast<int>(cy - std::round((1 - u * u) * 1.6f));
                Rgba top = std::fabs(u) < 0.45f ? (bright && beat > 0.3f ? foam : crest) : water[3];
                surf.set(x, y, top);
                surf.set(x, y + 1, deep[1]);
            }
        }
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            Rgba col = surf.at(x, y);
            if (noise01(x / 2, y / 2, 44 + job.role->step) > 0.9988f) col = foam;  // glints
            float fx = static_cast<float>(x - b.x), fy = static_cast<float>(y - b.y);
            float edge = std::min({fx, fy, b.w - 1 - fx, b.h - 1 - fy});
            int alpha = edge >= 20 ? 240 : 60 + static_cast<int>(edge / 20.f * 4) * 45;
            c.set(x, y, withAlpha(col, alpha));
        }
}

}  // namespace artgen
