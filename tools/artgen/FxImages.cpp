#include <cmath>
#include <string>

#include "tools/artgen/EffectKit.h"
#include "tools/artgen/HudArt.h"
#include "tools/artgen/Mask.h"
#include "tools/artgen/Palette.h"

// The single pictures of skills and scenes that are light rather than things: the
// particles of enchanting, the blow of an "Impulse" weapon, the shield of "Protect",
// the boss's beam, and the shadow under falling things; and the shots of the ranged
// weapons that are no spark: the fire scepters' fireball and the thrown bolas.
namespace artgen {

bool paintFxImage(Canvas& c, const std::string& name) {
    using namespace fx;
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float cx = w / 2, cy = h / 2;
    Box all{0, 0, c.width(), c.height()};
    Field f(c.width(), c.height());
    if (name == "energy" || name == "holy") {
        // A spark: a hot core, a four-point glint, a soft halo.
        f.blob(cx, cy, w * 0.42f, h * 0.42f, 0.5f);
        f.flare(cx, cy, w * 0.48f, 2.f, 0.9f);
        f.blob(cx, cy, w * 0.18f, h * 0.18f, 0.8f);
        render(c, f.clip(inset(all, 0)), palette(name == "holy" ? Tone::Holy : Tone::Storm), Edge::Halo);
        return true;
    }
    if (name == "fireball") {
        // A ball of flame, one shot's worth: a white-hot heart in a ragged orange skin.
        f.blob(cx, cy, w * 0.40f, h * 0.40f, 0.75f);
        f.blob(cx, cy, w * 0.22f, h * 0.22f, 0.6f);
        f.grain(3.f, 0.18f, 7);
        render(c, f.clip(inset(all, 0)), palette(Tone::Fire), Edge::Halo);
        return true;
    }
    if (name == "bolas") {
        // Three stones on cords knotted in the middle; it spins in flight.
        const float r = w * 0.34f;
        Mask cords(c.width(), c.height());
        for (int k = 0; k < 3; ++k) {
            const float a = -kPi / 2 + k * 2 * kPi / 3;
            cords.line(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.2f);
        }
        c.paint(cords, ramp(Hue::Leather));
        for (int k = 0; k < 3; ++k) {
            const float a = -kPi / 2 + k * 2 * kPi / 3;
            pebble(c, cx + std::cos(a) * r, cy + std::sin(a) * r, w * 0.16f, Hue::Stone, 11u + static_cast<unsigned>(k));
        }
        c.outline();
        return true;
    }
    if (name == "impulse") {
        f.ring(cx, cy, w * 0.4f, h * 0.4f, 6.f, 1.f);
        f.ring(cx, cy, w * 0.28f, h * 0.28f, 2.5f, 0.5f);
        f.rays(cx, cy, 8, w * 0.3f, w * 0.48f, 2.f, 0.6f, 0.4f);
        render(c, f.clip(inset(all, 1)), palette(Tone::Storm), Edge::Halo);
        return true;
    }
    if (name == "protect") {
        // A ward: a ring of light with runes set round it, light filling the middle.
        f.ring(cx, cy, w * 0.44f, h * 0.44f, 3.f, 1.f);
        f.ring(cx, cy, w * 0.32f, h * 0.32f, 1.6f, 0.6f);
        f.blob(cx, cy, w * 0.42f, h * 0.42f, 0.16f);
        for (int k = 0; k < 6; ++k) {
            float a = k * kPi / 3, x = cx + std::cos(a) * w * 0.38f, y = cy + std::sin(a) * h * 0.38f;
            f.stroke(x - 1.5f, y - 2, x + 1.5f, y + 2, 1.4f, 1.4f, 0.9f, 0.9f);
        }
        render(c, f.clip(inset(all, 1)), palette(Tone::Heal), Edge::Halo);
        return true;
    }
    if (name == "skill_blast") {
        // The boss's beam of light, brightest down its middle, falling off to the sides.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                float d = std::fabs(x + 0.5f - cx) / (w / 2);
                float ripple = 0.06f * std::sin(y * 0.25f) * std::sin(y * 0.07f + 1);
                f.put(x, y, std::max(0.f, 1.15f * (1 - d * d) + ripple - 0.05f));
            }
        render(c, f, palette(Tone::Holy), Edge::Halo);
        return true;
    }
    if (name == "shadow") {
        // A shadow on the ground: darkest under the middle, in steps to its rim.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                float dx = (x + 0.5f - cx) / (w / 2 - 1), dy = (y + 0.5f - cy) / (h / 2 - 1), d = dx * dx + dy * dy;
                if (d >= 1) continue;
                int a = d < 0.3f ? 190 : d < 0.6f ? 150 : d < 0.85f ? 105 : 60;
                c.set(x, y, withAlpha(hex(0x100818), a));
            }
        return true;
    }
    return false;
}

}  // namespace artgen
