/*
 * Paints one standing or walking figure into a scratch canvas and copies it onto the sheet.
 * paintFolk sets up a Figure, which carries the scratch canvas, the box, the pose and the anchor
 * point at the feet, then picks a painter by sheet name. Each painter works back to front: it
 * fills a Mask with shapes, paints it in one hue, and lets later parts cover earlier ones, so the
 * order of the calls decides what is in front. The dark outline comes after the body parts. The
 * enchanter draws his own outline because his light has to go on after it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/CampFolk.h"
#include "tools/artgen/Noise.h"

// The camp's inhabitants, each a figure of their own: Raredav the merchant (stout,
// moustached, a red cap, a great pack on his back), Vero the fisherman (a big bearded
// man in a yellow oilskin and a knit cap), the league's emissary (slender, robed in teal
// with a plumed hat and a scroll) and the enchanter (an old wizard who breathes and
// whose staff glows).
namespace artgen {
namespace {

// Shared state for one figure. It holds the canvas by reference, so it must not outlive the
// scratch canvas in paintFolk. Coordinates are those of the whole canvas, not of the box.
struct Figure {
    Canvas& c;
    Box box;
    FolkFacing facing;
    int pose;      // 1 stand, 2 first stride, 4 second stride
    // The horizontal centre of the box and its last row. Legs, hems and the staff are measured up
    // from foot, so they stay on the ground while the upper body moves.
    float cx, foot;
    int W, H;
    // A fresh mask the size of the canvas, so shapes and erasures use the same coordinates as the
    // figure. Parts that take different hues need separate masks.
    Mask mask() const { return Mask(W, H); }
    // Paints a mask from the ramp of one hue, with base choosing the step to start from.
    // Neighbouring parts of the same hue are told apart by different bases, as with the fold of
    // the knit cap.
    void paint(const Mask& m, Hue h, int base = 2, bool gradient = true, float grain = 0) {
        c.paint(m, ramp(h), {base, true, gradient, grain, 7});
    }
    // Rounds down rather than toward zero, so a point at -0.5 lands in column -1 and is not pulled
    // into column 0.
    void px(float x, float y, Rgba col) { c.set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), col); }
    // The sign says which side is forward: 1 for pose 2, -1 for pose 4, and 0 for other values,
    // which leaves legs and arms at rest. Painters multiply it by a side of -1 or 1 to move the
    // two limbs in opposite directions.
    float stride() const { return pose == 2 ? 1.f : (pose == 4 ? -1.f : 0.f); }
    float bob() const { return pose == 1 ? 0.f : 1.f; }  // the body dips a pixel on a stride
};

// Two eyes and a mouth on a face seen from the front.
void faceFront(Figure& f, float hx, float hy, float gap, bool smile) {
    // The left eye is moved one column further out because a pixel is drawn to the right of its
    // coordinate. With hx 24 and gap 3 the eyes fall in columns 20 and 27, each three clear
    // columns from the centre line at 24.
    for (int s = -1; s <= 1; s += 2) {
        f.c.fillRect(static_cast<int>(hx + s * gap - (s < 0 ? 1 : 0)), static_cast<int>(hy), 1, 2, kInk);
        // Replaces the upper of the two ink pixels with a highlight, so it has to follow the fill.
        f.px(hx + s * gap + (s < 0 ? -1 : 0), hy, ramp(Hue::White)[4]);
    }
    if (smile) { f.px(hx - 1, hy + 4, ramp(Hue::SkinDark)[1]); f.px(hx, hy + 4, ramp(Hue::SkinDark)[1]); }
}

// Legs from the hips to the feet; a stride sets one forward and lifts the other.
void legsFront(Figure& f, float hipY, float spread, float w, Hue trousers, Hue shoes) {
    for (int s = -1; s <= 1; s += 2) {
        // Pose 2 lifts the leg on the right of the picture and pose 4 the one on the left. Both
        // the trouser leg and its shoe use the same lift, so they stay joined.
        float lift = (f.stride() * s > 0) ? 2.f : 0.f;
        Mask m = f.mask();
        m.rect(static_cast<int>(f.cx + s * spread - w / 2), static_cast<int>(hipY), static_cast<int>(w), static_cast<int>(f.foot - hipY - 1 - lift));
        f.paint(m, trousers, 2, false);
        Mask b = f.mask();
        // The shoe is three rows high and overlaps the last two rows of the leg, so no gap opens
        // between them whether or not the leg is lifted.
        b.rect(static_cast<int>(f.cx + s * spread - w / 2 - 0.5f), static_cast<int>(f.foot - 3 - lift), static_cast<int>(w + 1), 3);
        f.paint(b, shoes, 1, false);
    }
}

// Legs in profile, drawn as lines from a shared hip. The far leg goes first so that the near one
// covers it where they cross, and the two use different ramp steps to stay distinct.
void legsSide(Figure& f, float hipY, float x, float w, Hue trousers, Hue shoes) {
    float s = f.stride();
    for (int k = -1; k <= 1; k += 2) {
        // At rest both legs would fall on the same place, so just the first is drawn.
        if (s == 0 && k > 0) continue;
        // Feet land three pixels either side of the hip. In pose 2 the far foot is at -3 and the
        // near one at +3; in pose 4 they change places.
        float off = s * k * 3;
        Mask m = f.mask();
        m.line(x, hipY, x + off, f.foot - 3, w);
        f.paint(m, k < 0 ? trousers : trousers, k < 0 ? 1 : 2, false);
        Mask b = f.mask();
        b.rect(static_cast<int>(x + off - w / 2), static_cast<int>(f.foot - 3), static_cast<int>(w + 2), 3);
        f.paint(b, shoes, 1, false);
    }
}

// ---------------------------------------------------------------- Raredav

void raredav(Figure& f) {
    // Bob is added to both the head and the belly but not to the feet, so the body sinks a pixel
    // over legs that stay planted.
    const float bob = f.bob();
    const float top = f.box.y + 2.f + bob;
    const float hy = top + 11, hr = 8.5f;       // head
    // The head hangs from the top of the box while the belly is measured from the feet, so the box
    // height sets how far they overlap. In a box 40 high at y 0, standing, the head centre is row
    // 13 and the belly centre row 26.
    const float bodyTop = hy + 6, bodyY = f.foot - 13 + bob;  // belly centre
    const Hue vest = Hue::Purple, shirt = Hue::Linen, pants = Hue::DarkLeather, cap = Hue::Red, pack = Hue::Leather;
    // Draws the cap round a head centred at x, y. It is called after the head and hair so that it
    // covers the crown. Side is 0 for the front and back views and 1 for the profile.
    auto capOn = [&](float x, float y, int side) {
        Mask m = f.mask();
        m.rect(static_cast<int>(x - 6), static_cast<int>(y - 9), 12, 6);
        m.ellipse(x, y - 9, 6, 2);
        f.paint(m, cap, 2, false);
        Mask band = f.mask();
        band.rect(static_cast<int>(x - 6), static_cast<int>(y - 5), 12, 2);
        f.paint(band, Hue::Gold, 3, false);
        // The tassel hangs to the back.
        Mask ts = f.mask();
        // In profile the tassel falls at x - 5, behind a head that faces right; in the front and
        // back views it hangs at x + 4.
        float tx = side == 0 ? x + 4 : x - side * 5;
        ts.line(x, y - 11, tx, y - 7, 1.f);
        ts.rect(static_cast<int>(tx), static_cast<int>(y - 7), 2, 3);
        f.paint(ts, Hue::Gold, 2, false);
    };
    if (f.facing == FolkFacing::Down || f.facing == FolkFacing::Up) {
        bool back = f.facing == FolkFacing::Up;
        // The pack: its bedroll shows above the shoulders from the front, the whole of it from behind.
        Mask roll = f.mask();
        // Painted before the body and head, which cover its middle and leave the ends showing past
        // the shoulders.
        roll.ellipse(f.cx, bodyTop - 1, 13, 3.5f);
        f.paint(roll, Hue::Red, 2, false, 0.1f);
        if (back) {
            Mask p = f.mask();
            p.rect(static_cast<int>(f.cx - 11), static_cast<int>(bodyTop + 1), 22, static_cast<int>(bodyY - bodyTop + 4));
            f.paint(p, pack, 2, true, 0.1f);
            Mask flap = f.mask();
            flap.rect(static_cast<int>(f.cx - 11), static_cast<int>(bodyTop + 1), 22, 5);
            f.paint(flap, Hue::DarkLeather, 2, false);
            f.c.fillRect(static_cast<int>(f.cx - 1), static_cast<int>(bodyTop + 5), 3, 3, ramp(Hue::Gold)[3]);
        }
        // The legs come before the belly, which then hides their tops.
        legsFront(f, f.foot - 7, 4, 5, pants, Hue::DarkWood);
        if (!back) {
            Mask belly = f.mask();
            belly.ellipse(f.cx, bodyY, 13, 10);
            f.paint(belly, shirt);
            // The vest's two panels, open over the belly.
            for (int s = -1; s <= 1; s += 2) {
                Mask v = f.mask();
                v.ellipse(f.cx, bodyY, 13, 10);
                // The false argument takes the rectangle out of the mask. For the left panel it
                // clears from cx - 4 to the right, for the right panel everything up to cx + 4,
                // which leaves an opening eight pixels wide over the shirt.
                v.rect(static_cast<int>(s < 0 ? f.cx - 4 : f.cx - 20), 0, 24, 400, false);
                f.paint(v, vest, 2, true);
            }
            // Four buttons, at bodyY - 6, - 2, + 2 and + 6, in the last column of the left panel
            // beside the opening.
            for (int y = static_cast<int>(bodyY - 6); y < bodyY + 7; y += 4) f.px(f.cx - 5, y, ramp(Hue::Gold)[4]);
            Mask belt = f.mask();
            belt.rect(static_cast<int>(f.cx - 12), static_cast<int>(bodyY + 4), 24, 2);
            // The belly is already narrower than 12 pixels a side at this height, so the belt is
            // cut to the same ellipse to keep its ends from sticking out.
            belt.intersect(Mask(f.W, f.H).ellipse(f.cx, bodyY, 13, 10));
            f.paint(belt, Hue::DarkLeather, 2, false);
            // Pack straps over the shoulders.
            f.c.fillRect(static_cast<int>(f.cx - 9), static_cast<int>(bodyTop + 1), 2, 6, ramp(Hue::DarkLeather)[2]);
            f.c.fillRect(static_cast<int>(f.cx + 7), static_cast<int>(bodyTop + 1), 2, 6, ramp(Hue::DarkLeather)[2]);
        }
        // Arms swing with the stride.
        for (int s = -1; s <= 1; s += 2) {
            Mask a = f.mask();
            // Seen from the front, an arm swing shows as height: one hand drops 1.5 pixels while
            // the other rises as much. The hand uses the same value and stays on the end of the
            // sleeve.
            float swing = f.stride() * s * 1.5f;
            a.line(f.cx + s * 13, bodyTop + 4, f.cx + s * 14, bodyY + 3 + swing, 4.f);
            f.paint(a, back ? shirt : shirt, 2, false);
            Mask h = f.mask();
            h.ellipse(f.cx + s * 14, bodyY + 4 + swing, 2.2f, 2.2f);
            f.paint(h, Hue::Skin, 3, false);
        }
        Mask head = f.mask();
        head.ellipse(f.cx, hy, hr, hr * 0.95f);
        f.paint(head, Hue::Skin, 2, true);
        if (back) {
            Mask hair = f.mask();
            hair.ellipse(f.cx, hy + 1, hr, hr * 0.8f);
            // Clears the hair above hy - 2, since the cap takes that part of the head.
            hair.rect(0, 0, 400, static_cast<int>(hy - 2), false);
            f.paint(hair, Hue::HairBrown, 2, false);
        } else {
            faceFront(f, f.cx, hy, 3, false);
            // A great brown moustache and rosy cheeks.
            Mask mo = f.mask();
            mo.ellipse(f.cx - 3, hy + 4, 3.5f, 1.6f).ellipse(f.cx + 3, hy + 4, 3.5f, 1.6f);
            f.paint(mo, Hue::HairBrown, 2, false);
            f.px(f.cx - 6, hy + 2, ramp(Hue::Pink)[3]);
            f.px(f.cx + 5, hy + 2, ramp(Hue::Pink)[3]);
            f.px(f.cx, hy + 2, ramp(Hue::Skin)[1]);
        }
        capOn(f.cx, hy, back ? 0 : 0);
        return;
    }
    // Seen from the right (the left is this, mirrored): the belly leads, the pack rides behind.
    float bx = f.cx + 1;
    // The pack and bedroll are painted first, so the belly covers their front edge and they appear
    // to sit behind him.
    Mask p = f.mask();
    p.rect(static_cast<int>(bx - 15), static_cast<int>(bodyTop), 9, static_cast<int>(bodyY - bodyTop + 6));
    f.paint(p, pack, 2, true, 0.1f);
    Mask roll = f.mask();
    roll.ellipse(bx - 11, bodyTop - 1, 5, 3.5f);
    f.paint(roll, Hue::Red, 2, false);
    legsSide(f, f.foot - 7, bx, 5, pants, Hue::DarkWood);
    Mask belly = f.mask();
    belly.ellipse(bx + 1, bodyY, 9, 10);
    f.paint(belly, shirt);
    Mask v = f.mask();
    v.ellipse(bx + 1, bodyY, 9, 10);
    // Clears the vest from bx + 3 forward, leaving the shirt to show on the leading side of the
    // belly.
    v.rect(static_cast<int>(bx + 3), 0, 40, 400, false);
    f.paint(v, vest, 2, true);
    f.c.fillRect(static_cast<int>(bx - 8), static_cast<int>(bodyTop + 1), 2, 8, ramp(Hue::DarkLeather)[2]);
    Mask arm = f.mask();
    // In profile the arm swings along the row instead of up and down, three pixels forward in pose
    // 2 and three back in pose 4.
    float swing = f.stride() * 3;
    arm.line(bx, bodyTop + 4, bx + swing, bodyY + 4, 4.f);
    f.paint(arm, shirt, 3, false);
    Mask hand = f.mask();
    hand.ellipse(bx + swing, bodyY + 5, 2.2f, 2.2f);
    f.paint(hand, Hue::Skin, 3, false);
    Mask head = f.mask();
    head.ellipse(bx + 1, hy, hr - 0.5f, hr * 0.95f);
    head.ellipse(bx + 8, hy + 1.5f, 2, 1.8f);  // the nose
    f.paint(head, Hue::Skin, 2, true);
    Mask hair = f.mask();
    hair.ellipse(bx - 3, hy + 1, 5, 6);
    // Keeps the hair to the back of the head by clearing it from bx - 1 forward, where the face
    // is.
    hair.rect(static_cast<int>(bx - 1), 0, 40, 400, false);
    f.paint(hair, Hue::HairBrown, 2, false);
    f.c.fillRect(static_cast<int>(bx + 4), static_cast<int>(hy), 1, 2, kInk);
    Mask mo = f.mask();
    mo.ellipse(bx + 6, hy + 4, 3.5f, 1.5f);
    f.paint(mo, Hue::HairBrown, 2, false);
    f.px(bx + 3, hy + 2, ramp(Hue::Pink)[3]);
    capOn(bx + 1, hy, 1);
}

// ---------------------------------------------------------------- Vero

void vero(Figure& f) {
    const float bob = f.bob();
    const float top = f.box.y + 2.f + bob;
    const float hy = top + 10, hr = 8.f;
    const float shoulder = hy + 7;
    const Hue coat = Hue::Yellow, cap = Hue::Teal, beard = Hue::HairRed, boots = Hue::Rubber, trousers = Hue::Navy;
    // Draws the knit cap over a finished head. The dome is cut off at y - 2 and the fold covers
    // that cut; side shifts the pompom two pixels backward in profile.
    auto beanie = [&](float x, float y, int side) {
        Mask m = f.mask();
        m.ellipse(x, y - 3, hr + 0.5f, hr * 0.75f);
        m.rect(0, static_cast<int>(y - 2), 400, 400, false);
        f.paint(m, cap, 2, false);
        Mask rim = f.mask();
        rim.rect(static_cast<int>(x - hr - 0.5f), static_cast<int>(y - 4), static_cast<int>(2 * hr + 2), 3);
        f.paint(rim, cap, 1, false);
        // Marks every other column of the fold, so it must come after the rim is painted.
        for (int k = static_cast<int>(x - hr); k < x + hr; k += 2) f.px(k, y - 3, ramp(cap)[0]);  // the knit of the fold
        Mask pom = f.mask();
        pom.ellipse(x - side * 2, y - 10, 2.5f, 2.5f);
        f.paint(pom, Hue::White, 3, false);
    };
    if (f.facing == FolkFacing::Down || f.facing == FolkFacing::Up) {
        bool back = f.facing == FolkFacing::Up;
        legsFront(f, f.foot - 9, 5, 7, trousers, boots);
        // A broad oilskin coat, wider at the hem.
        Mask body = f.mask();
        // The lower edge dips with the bob but the legs start at foot - 9, above it, so the coat
        // overlaps them in every pose.
        body.polygon({{f.cx - 15, shoulder}, {f.cx + 15, shoulder}, {f.cx + 17, f.foot - 8 + bob}, {f.cx - 17, f.foot - 8 + bob}});
        body.ellipse(f.cx, shoulder + 1, 15, 4);
        f.paint(body, coat, 2, true, 0.05f);
        if (!back) {
            for (int y = static_cast<int>(shoulder + 4); y < f.foot - 9; y += 4) f.c.fillRect(static_cast<int>(f.cx - 1), y, 2, 2, ramp(Hue::DarkWood)[2]);
            // The opening of the coat is drawn after the buttons and runs over their right column.
            // It stops above row foot - 9, the same limit the button loop uses.
            f.c.fillRect(static_cast<int>(f.cx), static_cast<int>(shoulder + 2), 1, static_cast<int>(f.foot - shoulder - 11), ramp(coat)[0]);
        } else {
            Mask seam = f.mask();
            seam.rect(static_cast<int>(f.cx - 12), static_cast<int>(shoulder + 5), 24, 2);
            f.paint(seam, coat, 1, false);
        }
        for (int s = -1; s <= 1; s += 2) {
            float swing = f.stride() * s * 2;
            Mask a = f.mask();
            a.line(f.cx + s * 16, shoulder + 3, f.cx + s * 18, shoulder + 14 + swing, 6.f);
            f.paint(a, coat, 2, false);
            Mask h = f.mask();
            h.ellipse(f.cx + s * 18, shoulder + 16 + swing, 3, 2.8f);
            f.paint(h, Hue::Skin, 2, false);
        }
        Mask head = f.mask();
        head.ellipse(f.cx, hy, hr, hr);
        f.paint(head, Hue::Skin);
        if (!back) {
            // A big ginger beard over the collar.
            Mask b = f.mask();
            b.ellipse(f.cx, hy + 6, 9, 6);
            // Cuts the beard flat at hy + 2, below the eyes and the nose pixel drawn next.
            b.rect(0, 0, 400, static_cast<int>(hy + 2), false);
            f.paint(b, beard, 2, false, 0.15f);
            faceFront(f, f.cx, hy - 1, 3, false);
            f.px(f.cx, hy + 1, ramp(Hue::Skin)[1]);
        } else {
            Mask b = f.mask();
            b.ellipse(f.cx, hy + 2, hr, hr * 0.7f);
            b.rect(0, 0, 400, static_cast<int>(hy), false);
            f.paint(b, beard, 2, false);
        }
        beanie(f.cx, hy, 0);
        return;
    }
    float bx = f.cx;
    legsSide(f, f.foot - 9, bx, 7, trousers, boots);
    Mask body = f.mask();
    // The hem reaches 12 pixels forward but 10 back, so the coat leans the way he walks.
    body.polygon({{bx - 9, shoulder}, {bx + 7, shoulder}, {bx + 12, f.foot - 8 + bob}, {bx - 10, f.foot - 8 + bob}});
    body.ellipse(bx, shoulder + 7, 11, 8);  // the barrel chest
    f.paint(body, coat, 2, true, 0.05f);
    float swing = f.stride() * 4;
    Mask arm = f.mask();
    arm.line(bx - 1, shoulder + 3, bx + swing, shoulder + 14, 6.f);
    f.paint(arm, coat, 3, false);
    Mask hand = f.mask();
    hand.ellipse(bx + swing, shoulder + 16, 3, 2.8f);
    f.paint(hand, Hue::Skin, 2, false);
    Mask head = f.mask();
    head.ellipse(bx + 1, hy, hr, hr);
    head.ellipse(bx + 8, hy + 1, 2.2f, 2);
    f.paint(head, Hue::Skin);
    Mask b = f.mask();
    b.ellipse(bx + 4, hy + 6, 7, 5);
    b.rect(0, 0, 400, static_cast<int>(hy + 2), false);
    f.paint(b, beard, 2, false, 0.15f);
    // Overlaps the upper rows of the beard, so hair and beard read as one shape.
    Mask sb = f.mask();  // sideburn into the beard
    sb.rect(static_cast<int>(bx - 3), static_cast<int>(hy), 4, 6);
    f.paint(sb, beard, 2, false);
    f.c.fillRect(static_cast<int>(bx + 4), static_cast<int>(hy - 1), 1, 2, kInk);
    beanie(bx + 1, hy, 1);
}

// ---------------------------------------------------------------- The emissary

void emissary(Figure& f) {
    // No bob or stride is used in this painter: the robe reaches the ground and hides the legs, so
    // the poses look alike.
    const float top = f.box.y + 2.f;
    // The head sits lower in the box than the other walkers' to leave room for the feather, whose
    // highest point comes out at top.
    const float hy = top + 16, hr = 7.f;
    const float shoulder = hy + 6;
    const Hue robe = Hue::Teal, trim = Hue::Gold, hat = Hue::Navy, plume = Hue::Violet;
    auto hatOn = [&](float x, float y, int side) {
        // A broad plumed hat, the feather sweeping back.
        Mask pl = f.mask();
        // Side 0 and side 1 give the same offsets, x - 5 here and x - 7 for the lower tuft. In
        // profile that puts the feather behind the head. The hat is painted afterwards and covers
        // its root.
        pl.ellipse(x - side * 5 - (side == 0 ? 5 : 0), y - 10, 3.5f, 5);
        pl.ellipse(x - side * 7 - (side == 0 ? 7 : 0), y - 6, 2.5f, 3);
        f.paint(pl, plume, 3, false);
        Mask m = f.mask();
        m.ellipse(x, y - 5, 11, 2.5f);
        m.rect(static_cast<int>(x - 6), static_cast<int>(y - 11), 12, 6);
        m.ellipse(x, y - 11, 6, 2);
        f.paint(m, hat, 2, false);
        Mask band = f.mask();
        band.rect(static_cast<int>(x - 6), static_cast<int>(y - 7), 12, 2);
        f.paint(band, trim, 3, false);
    };
    if (f.facing == FolkFacing::Down) {
        // A long robe to the ground, gold at the hem and down the front, the league's star on the chest.
        Mask body = f.mask();
        body.polygon({{f.cx - 7, shoulder}, {f.cx + 7, shoulder}, {f.cx + 11, f.foot - 1}, {f.cx - 11, f.foot - 1}});
        body.ellipse(f.cx, shoulder + 1, 8, 3);
        f.paint(body, robe, 2, true);
        Mask hem = f.mask();
        hem.rect(0, static_cast<int>(f.foot - 4), 400, 3);
        // The strip is drawn across the canvas and then cut to the robe, so the gold follows the
        // slope of the sides without a width of its own.
        hem.intersect(body);
        f.paint(hem, trim, 2, false);
        f.c.fillRect(static_cast<int>(f.cx) - 1, static_cast<int>(shoulder + 2), 2, static_cast<int>(f.foot - shoulder - 5), ramp(trim)[3]);
        float sy = shoulder + 6;
        // Four points a quarter turn apart (1.5708 radians), two pixels from the centre, with a
        // white pixel in the middle.
        for (int k = 0; k < 4; ++k) { float a = k * 1.5708f; f.px(f.cx + std::cos(a) * 2 - 0.5f, sy + std::sin(a) * 2, ramp(Hue::Holy)[4]); }
        f.px(f.cx - 0.5f, sy, ramp(Hue::White)[4]);
        // The scroll held before him in both hands.
        Mask sc = f.mask();
        sc.rect(static_cast<int>(f.cx - 6), static_cast<int>(shoulder + 11), 12, 4);
        f.paint(sc, Hue::Linen, 3, false);
        for (int s = -1; s <= 1; s += 2) {
            Mask h = f.mask();
            // Centred just beyond the ends of the scroll and painted over them, so the fingers
            // seem to close round it.
            h.ellipse(f.cx + s * 6.5f, shoulder + 13, 2, 2);
            f.paint(h, Hue::Skin, 3, false);
        }
        Mask head = f.mask();
        head.ellipse(f.cx, hy, hr, hr);
        f.paint(head, Hue::Skin);
        Mask hair = f.mask();
        hair.ellipse(f.cx, hy - 2, hr, hr * 0.6f);
        // Leaves hair above the eyes only; the brim covers most of it and a fringe shows beneath.
        hair.rect(0, static_cast<int>(hy - 1), 400, 400, false);
        f.paint(hair, Hue::HairBlack, 2, false);
        faceFront(f, f.cx, hy, 2.5f, true);
        hatOn(f.cx, hy - 1, 0);
        return;
    }
    float bx = f.cx;
    Mask body = f.mask();
    body.polygon({{bx - 5, shoulder}, {bx + 5, shoulder}, {bx + 8, f.foot - 1}, {bx - 8, f.foot - 1}});
    f.paint(body, robe, 2, true);
    Mask hem = f.mask();
    hem.rect(0, static_cast<int>(f.foot - 4), 400, 3);
    hem.intersect(body);
    f.paint(hem, trim, 2, false);
    Mask sc = f.mask();
    sc.rect(static_cast<int>(bx + 3), static_cast<int>(shoulder + 10), 5, 4);
    f.paint(sc, Hue::Linen, 3, false);
    Mask arm = f.mask();
    // Painted after the scroll, so the sleeve ends on top of it.
    arm.line(bx, shoulder + 3, bx + 4, shoulder + 11, 4);
    f.paint(arm, robe, 3, false);
    Mask head = f.mask();
    head.ellipse(bx + 1, hy, hr, hr);
    head.ellipse(bx + 7, hy + 1, 1.5f, 1.5f);
    f.paint(head, Hue::Skin);
    Mask hair = f.mask();
    hair.ellipse(bx - 2, hy - 1, 5, 5);
    hair.rect(static_cast<int>(bx), 0, 40, 400, false);
    f.paint(hair, Hue::HairBlack, 2, false);
    f.c.fillRect(static_cast<int>(bx + 4), static_cast<int>(hy), 1, 2, kInk);
    hatOn(bx + 1, hy - 1, 1);
}

// ---------------------------------------------------------------- The enchanter

void enchanter(Figure& f, int step) {
    // The idle loop breathes: rest, drawing in, full, letting out (the fourth frame is the second).
    const float breath = step == 1 ? 0.f : (step == 3 ? 1.f : 0.5f);
    // Whole pixels of rise: 0 at step 1, 2 at step 3 and 1 at other steps. Rounding keeps the head
    // from moving by fractions that would change its shape between frames.
    const float lift = std::round(breath * 2);
    const Box b = f.box;
    // Set right of the middle to make room for the staff on the left, so the centre stored in the
    // Figure is not used here.
    const float cx = b.x + b.w * 0.56f, foot = f.foot;
    // Lift raises the head, and the shoulder, beard and hat that are measured from it. In a box
    // 100 high at y 0 the head centre is about row 30, 29 and 28 as the breath goes from rest to
    // full.
    const float hy = b.y + b.h * 0.3f - lift, hr = 7.5f;
    // The hem and staff are fixed to the ground, so breathing stretches the robe instead of
    // raising the whole figure.
    const float shoulder = hy + 7;
    const float swell = breath * 1.5f;
    // The robe, widening to the ground, with gold at the hem and runes down the front.
    Mask robe = f.mask();
    robe.polygon({{cx - 9 - swell, shoulder}, {cx + 9 + swell, shoulder}, {cx + 19, foot - 1}, {cx - 19, foot - 1}});
    robe.ellipse(cx, shoulder + 2, 10 + swell, 4);
    f.paint(robe, Hue::Navy, 2, true, 0.05f);
    Mask hem = f.mask();
    hem.rect(0, static_cast<int>(foot - 5), 400, 3);
    hem.intersect(robe);
    f.paint(hem, Hue::Gold, 2, false);
    for (int k = 0; k < 5; ++k) {
        float y = shoulder + 14 + k * 7;
        // Each rune takes two rows, so stopping past foot - 7 keeps both of them above the gold
        // hem, which begins at foot - 5. A short robe gets fewer than five.
        if (y > foot - 7) break;
        f.px(cx + ((k % 2) ? 1 : -1), y, ramp(Hue::Holy)[4]);
        f.px(cx, y + 1, ramp(Hue::Gold)[3]);
    }
    // The staff in his far hand, its crystal pulsing with the breath.
    float sx = b.x + b.w * 0.16f;
    Mask staff = f.mask();
    staff.line(sx, foot - 1, sx + 2, b.y + b.h * 0.2f, 2.5f);
    staff.ellipse(sx + 3, b.y + b.h * 0.2f, 3, 2);  // the crook
    f.paint(staff, Hue::DarkWood, 2, false);
    Mask arm = f.mask();
    arm.line(cx - 8, shoulder + 4, sx + 2, shoulder + 8, 5.f);
    f.paint(arm, Hue::Navy, 2, false);
    Mask hand = f.mask();
    // The hand follows the shoulder while the staff stays still, so it slides up the wood by up to
    // two pixels.
    hand.ellipse(sx + 2, shoulder + 8, 2.5f, 2.5f);
    f.paint(hand, Hue::Skin, 3, false);
    // The near hand holds a glowing tome against the chest.
    Mask tome = f.mask();
    // The shoulder already includes the lift, so the extra half makes the tome rise three pixels
    // at full breath where the head rises two. The gold edge below repeats the same sum so both
    // round to the same row.
    tome.rect(static_cast<int>(cx + 3), static_cast<int>(shoulder + 10 - lift * 0.5f), 9, 7);
    f.paint(tome, Hue::Purple, 2, false);
    f.c.fillRect(static_cast<int>(cx + 4), static_cast<int>(shoulder + 10 - lift * 0.5f), 1, 7, ramp(Hue::Gold)[3]);
    Mask head = f.mask();
    head.ellipse(cx, hy, hr, hr);
    f.paint(head, Hue::Skin);
    // A long white beard that sways a little as he breathes.
    Mask beard = f.mask();
    // Moves just the lowest point of the beard: half a pixel left at step 1, one pixel right at
    // step 3, none otherwise.
    float sway = (step == 3 ? 1.f : 0.f) - (step == 1 ? 0.5f : 0.f);
    beard.polygon({{cx - 7, hy + 2}, {cx + 7, hy + 2}, {cx + 5, hy + 12}, {cx + 1 + sway, hy + 22}, {cx - 3, hy + 13}});
    f.paint(beard, Hue::White, 3, true);
    // Rows three apart alternate between odd and even, so y % 2 sets the strands to the left and
    // right in turn.
    for (int y = static_cast<int>(hy + 5); y < hy + 18; y += 3) f.px(cx - 1 + (y % 2), y, ramp(Hue::White)[1]);
    faceFront(f, cx, hy - 1, 2.5f, false);
    Mask brows = f.mask();
    brows.rect(static_cast<int>(cx - 5), static_cast<int>(hy - 3), 4, 1).rect(static_cast<int>(cx + 2), static_cast<int>(hy - 3), 4, 1);
    f.paint(brows, Hue::White, 3, false);
    // The hat: a tall bent cone, its tip nodding with the breath, stars on it.
    Mask hat = f.mask();
    // The tip needs the most room above the head. At full breath it lies 29 rows above the resting
    // head centre, which in a box 100 high is about row 1.
    float tip = hy - 26 - lift * 0.5f;
    hat.polygon({{cx - 10, hy - 4}, {cx + 10, hy - 4}, {cx + 3, hy - 16}, {cx - 6 - breath, tip}, {cx - 3, hy - 16}});
    hat.ellipse(cx, hy - 4, 13, 2.5f);
    f.paint(hat, Hue::Violet, 2, true);
    f.px(cx + 1, hy - 10, ramp(Hue::Holy)[4]);
    f.px(cx - 4, hy - 16, ramp(Hue::Holy)[4]);
    // Must come before the light: an outline made later would draw a dark edge round the halo and
    // the loose motes.
    f.c.outline();
    // Light of the crystal and the motes round it, after the outline so they glow.
    float oy = b.y + b.h * 0.2f - 4;
    // The crystal grows from 3 to 4 pixels in radius with the breath. The loops below reach r + 3
    // so that the halo, which ends at r + 2.5, is not cut off.
    float r = 3.f + breath;
    for (int y = static_cast<int>(oy - r - 3); y <= oy + r + 3; ++y)
        for (int x = static_cast<int>(sx + 3 - r - 3); x <= sx + 3 + r + 3; ++x) {
            // Measured from the centre of the pixel, hence the halves, so the disc comes out even
            // on all sides.
            float d = std::hypot(x + 0.5f - (sx + 3), y + 0.5f - oy);
            if (d <= r) f.c.set(x, y, ramp(Hue::Crystal)[d < r * 0.4f ? 4 : 3]);
            else if (d <= r + 2.5f && f.c.at(x, y).a == 0) f.c.set(x, y, withAlpha(ramp(Hue::Crystal)[4], 90));
        }
    for (int k = 0; k < 4; ++k) {
        // The motes sit a quarter turn apart and the whole ring turns 0.6 radians with each step
        // of the loop.
        float a = k * 1.5708f + step * 0.6f;
        f.px(sx + 3 + std::cos(a) * (r + 5), oy + std::sin(a) * (r + 4), ramp(Hue::Violet)[4]);
    }
}

}  // namespace

// Both the boxes and the outline work on a scratch canvas of the same size as the target, which
// lets the result be copied back at 0, 0 without any offset.
void paintFolk(Canvas& c, const std::string& sheet, Box box, FolkFacing facing, int pose, int step) {
    int W = c.width(), H = c.height();
    bool mirror = facing == FolkFacing::Left;
    // Drawing apart from the target keeps the outline to this figure alone, and lets the left walk
    // be flipped without turning over what is already on the sheet.
    Canvas out(W, H);
    // The left walk is the right walk seen in a mirror: paint right, then flip the cell.
    Box b = mirror ? Box{W - box.x - box.w, box.y, box.w, box.h} : box;
    // The box is reflected first so that the flip brings it back to its place. With W 200 and a
    // box at x 10, 40 wide, the figure is painted in columns 150 to 189 and lands in 10 to 49.
    Figure f{out, b, mirror ? FolkFacing::Right : facing, pose, b.x + b.w / 2.f, b.y + b.h - 1.f, W, H};
    // A name that matches none of these paints nothing, and an empty canvas is copied. The
    // enchanter returns early because he has already drawn his outline.
    if (sheet == "raredav") raredav(f);
    else if (sheet == "skin_tiny") vero(f);
    else if (sheet == "emi") emissary(f);
    else if (sheet == "enchanter") { enchanter(f, step); c.blit(out, 0, 0); return; }
    out.outline();
    c.blit(out, 0, 0, mirror, false);
}

}  // namespace artgen
