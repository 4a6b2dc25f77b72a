/*
 * Cuts rectangles out of RGBA pixel buffers and smears pixels along one axis. cropPixels and
 * blurPixels each return a new buffer and leave their source as it was. A blur turns the source
 * into floats, sums them under kernel weights, then divides alpha out again as it writes bytes.
 * applyBlur runs that over an image's current texture.
 */
#include "engine/sprite/BlurFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/Image.h"

namespace engine {

namespace {

std::vector<float> gaussianKernel(int radius) {
    std::vector<float> k(static_cast<size_t>(2 * radius + 1));
    // The floor of 0.5 matters for radius 0, where sigma 0 would make the exponent 0 / 0; the
    // kernel is then the single weight 1.
    double sigma = std::max(0.5, radius / 2.0), sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        double w = std::exp(-(i * i) / (2 * sigma * sigma));
        k[static_cast<size_t>(i + radius)] = static_cast<float>(w);
        sum += w;
    }
    // Makes the weights add up to 1, so a flat area keeps its value. Radius 2 has sigma 1 and
    // gives about 0.05, 0.24, 0.40, 0.24, 0.05.
    for (auto& w : k) w = static_cast<float>(w / sum);
    return k;
}

}  // namespace

Pixels cropPixels(const Pixels& src, int x, int y, int w, int h) {
    Pixels out;
    out.width = std::max(0, w);
    out.height = std::max(0, h);
    // Starts out transparent, so the loops can simply skip what lies outside src.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int row = 0; row < out.height; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= src.height) continue;
        for (int col = 0; col < out.width; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= src.width) continue;
            const auto* s = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
            auto* d = &out.rgba[(static_cast<size_t>(row) * out.width + col) * 4];
            std::copy(s, s + 4, d);
        }
    }
    return out;
}

Pixels blurPixels(const Pixels& src, BlurDirection dir, int radius, int grow) {
    radius = std::max(0, radius);
    grow = std::max(0, grow);
    bool horiz = dir == BlurDirection::Horizontal;
    Pixels out;
    out.width = src.width + (horiz ? 2 * grow : 0);
    out.height = src.height + (horiz ? 0 : 2 * grow);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // A buffer too short for its stated size would be read past its end, so it gives a transparent
    // result of the full output size.
    if (src.width <= 0 || src.height <= 0 ||
        src.rgba.size() < static_cast<size_t>(src.width) * src.height * 4)
        return out;

    // Premultiplied source, as floats, for the weighted sums.
    std::vector<float> pre(static_cast<size_t>(src.width) * src.height * 4);
    for (size_t i = 0; i < pre.size(); i += 4) {
        float a = src.rgba[i + 3] / 255.f;
        pre[i] = src.rgba[i] * a;
        pre[i + 1] = src.rgba[i + 1] * a;
        pre[i + 2] = src.rgba[i + 2] * a;
        pre[i + 3] = src.rgba[i + 3];
    }
    std::vector<float> k = gaussianKernel(radius);

    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            // Centre of the kernel in source coordinates.
            int cx = ox - (horiz ? grow : 0), cy = oy - (horiz ? 0 : grow);
            float acc[4] = {0, 0, 0, 0};
            for (int t = -radius; t <= radius; ++t) {
                int sx = horiz ? cx + t : cx, sy = horiz ? cy : cy + t;
                // The weights of skipped samples are not shared out again, so alpha falls off at
                // the border: with radius 2 an opaque edge pixel sums to about 0.70 and ends at
                // alpha 179.
                if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
                float w = k[static_cast<size_t>(t + radius)];
                const float* p = &pre[(static_cast<size_t>(sy) * src.width + sx) * 4];
                acc[0] += p[0] * w;
                acc[1] += p[1] * w;
                acc[2] += p[2] * w;
                acc[3] += p[3] * w;
            }
            auto* d = &out.rgba[(static_cast<size_t>(oy) * out.width + ox) * 4];
            float a = acc[3];
            if (a < 0.5f) continue;  // leaves a fully transparent pixel
            // Undoes the premultiplication; the test above keeps a from being zero here.
            float inv = 255.f / a;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[c] * inv), 0L, 255L));
            d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(a), 0L, 255L));
        }
    }
    return out;
}

bool applyBlur(Image& image, BlurDirection dir, int radius) {
    const auto& tex = image.texture();
    if (!tex) return false;
    const Pixels& px = tex->pixels();
    if (px.width <= 0 || px.height <= 0) return false;
    // The blurred copy is complete before setTexture runs, so px is no longer needed once the
    // image changes its texture.
    image.setTexture(Texture::fromPixels(blurPixels(px, dir, radius)));
    return true;
}

}  // namespace engine
