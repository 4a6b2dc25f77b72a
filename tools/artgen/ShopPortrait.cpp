#include <algorithm>

#include "tools/artgen/CampFolk.h"
#include "tools/artgen/Mask.h"
#include "tools/artgen/Noise.h"

// The merchant's counter portrait: Raredav himself, the figure the camp shows, seen from
// the waist up behind his counter under his shop's awning. Drawing him from his own
// walk frame keeps the face, the red cap and the purple vest the same man's.
namespace artgen {

void paintShopPortrait(Canvas& c) {
    const int W = c.width(), H = c.height();
    auto mk = [&] { return Mask(W, H); };
    // The back wall: planks, and shelves with jars and sacks behind him.
    Mask wall = mk(); wall.rect(4, 4, W - 8, H - 8);
    c.paint(wall, ramp(Hue::Wood), {1, true, true, 0.15f, 3});
    for (int x = 4 + 19; x < W - 4; x += 19) c.fillRect(x, 28, 1, H - 32, ramp(Hue::DarkWood)[1]);
    Dice d(seedOf("shop"));
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int sy = 58 + shelf * 34;
        c.fillRect(6, sy, W - 12, 3, ramp(Hue::DarkWood)[2]);
        c.fillRect(6, sy + 3, W - 12, 1, ramp(Hue::DarkWood)[0]);
        for (int x = 10; x < W - 16;) {
            const int w = 6 + static_cast<int>(d.next() % 6), h = 8 + static_cast<int>(d.next() % 8);
            static const Hue jars[] = {Hue::Red, Hue::Blue, Hue::Leaf, Hue::Gold, Hue::Burlap, Hue::Violet};
            Mask j = mk(); j.rect(x, sy - h, w, h); j.rect(x + 1, sy - h - 2, w - 2, 2);
            c.paint(j, ramp(jars[d.next() % 6]), {2, true, true});
            x += w + 3 + static_cast<int>(d.next() % 5);
        }
    }
    // The awning, striped red and white like his cap's cloth.
    Mask awning = mk(); awning.rect(4, 4, W - 8, 22);
    c.paint(awning, ramp(Hue::Red), {2, true, false});
    for (int x = 4; x < W - 4; x += 16) c.fillRect(x, 4, 8, 22, ramp(Hue::White)[3]);
    for (int x = 4; x < W - 4; x += 8) {  // scalloped edge
        Mask s = mk(); s.ellipse(x + 4.f, 26.f, 4.f, 3.f);
        c.paint(s, ramp((x / 8) % 2 ? Hue::Red : Hue::White), {2, false, false});
    }
    // Raredav, from his standing front frame, cut at the belt and scaled to fill the shop.
    Canvas cell(96, 96);
    paintFolk(cell, "raredav", Box{28, 24, 40, 44}, FolkFacing::Down, 1, 0);
    const Box b = cell.opaqueBounds();
    const int scale = 3;
    const int bustH = std::min(b.h, 36);
    Canvas bust = cell.crop(b.x, b.y, b.w, bustH);
    const int counterTop = H - 30;
    c.blitScaled(bust, W / 2 - b.w * scale / 2, counterTop - bustH * scale + 6, scale);
    // The counter in front of him, with a coin pile and a ledger on it.
    Mask counter = mk(); counter.rect(4, counterTop, W - 8, H - 4 - counterTop);
    c.paint(counter, ramp(Hue::DarkWood), {2, true, true, 0.12f, 4});
    c.fillRect(4, counterTop, W - 8, 3, ramp(Hue::Wood)[4]);
    Mask ledger = mk(); ledger.rect(18, counterTop - 6, 26, 7);
    c.paint(ledger, ramp(Hue::Linen), {3, true, false});
    c.fillRect(30, counterTop - 6, 1, 7, ramp(Hue::Leather)[1]);
    for (int k = 0; k < 4; ++k) {
        Mask coin = mk(); coin.ellipse(W - 36.f + k * 5 - (k == 3 ? 7 : 0), counterTop - 2.f - (k == 3 ? 4 : 0), 4.f, 2.5f);
        c.paint(coin, ramp(Hue::Gold), {3, true, false});
    }
    c.outline();
}

}  // namespace artgen
