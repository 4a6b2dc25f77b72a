/*
 * Paints three kinds of two-legged monster, sizing most parts as shares of the figure's width and
 * height so one recipe fits differently sized cells. Each part is gathered in a fresh mask and
 * painted with one colour ramp, and later paint covers earlier paint, so the order of the blocks
 * sets what lies in front: tail and wings first, then body, arms and weapons, with head and
 * headgear near the end. The pose comes from values the figure carries, such as sway and breath,
 * which shift chosen points while their neighbours stay put. The three painters share the small
 * helpers for limbs, legs and staffs.
 */
#include "tools/artgen/MonsterKit.h"

// The monsters that stand on two legs: imps, orcs and the dead. Each is drawn with
// its own build (a big-headed imp, a broad hunched orc, a thin skeleton) rather than
// from one body in different colours.
namespace artgen::monster {
namespace {

// One straight stroke; a bent limb takes two calls that share the joint's coordinates, as the
// imp's legs do.
void limb(Mask& m, float x0, float y0, float x1, float y1, float w) { m.line(x0, y0, x1, y1, w); }

// A pair of legs from the hips to the ground; `stride` moves one forward, one back.
void legs(Fig& f, float cx, float hipY, float spread, float lw, Hue h, float stride, bool feet = true) {
    Mask l = f.mask();
    // The side's sign also multiplies the stride, so the feet move in opposite directions while
    // the hips stay fixed. With spread 4 and stride 2 the legs start at cx - 4 and cx + 4 and end
    // at cx - 5 and cx + 5; a negative stride draws the feet together.
    for (int s = -1; s <= 1; s += 2) {
        float x = cx + s * spread;
        limb(l, x, hipY, x + s * stride * 0.5f, f.bottom() - 1.5f, lw);
        if (feet) l.ellipse(x + s * stride * 0.5f + s * 0.8f, f.bottom() - 1.2f, lw * 0.75f, 1.3f);
    }
    // Clears the mask from the ground row down. A foot is centred 1.2 above the ground with a half
    // height of 1.3, so it would otherwise poke through. This has to follow the loop, once both
    // legs are in the mask.
    l.rect(0, ix(f.bottom()), f.c.width(), 400, false);
    f.c.paint(l, ramp(h), {2, true, false});
}

// A staff standing in a hand, topped with a glowing stone or a skull.
void staff(Fig& f, float hx, float hy, float topY, Hue gem, bool skull) {
    Mask w = f.mask();
    // The pole stops 2 below topY and the head is centred on topY, so the head painted next hides
    // the pole's end.
    w.line(hx, f.bottom() - 1, hx, topY + 2, 1.6f);
    f.c.paint(w, ramp(Hue::DarkWood), {2, true, false});
    Mask g = f.mask();
    if (skull) {
        g.ellipse(hx, topY, 2.6f, 2.4f).rect(ix(hx - 1.5f), ix(topY), 3, 3);
        f.c.paint(g, ramp(Hue::Bone), {3, true, false});
        // With a skull on top, the gem hue colours just the two eye pixels; the skull itself stays
        // bone.
        f.c.set(ix(hx) - 1, ix(topY), ramp(gem)[4]); f.c.set(ix(hx) + 1, ix(topY), ramp(gem)[4]);
    } else {
        g.ellipse(hx, topY, 2.4f, 2.6f);
        f.c.paint(g, ramp(gem), {3, true, true});
        f.c.set(ix(hx) - 1, ix(topY) - 1, ramp(Hue::White)[4]);
    }
    (void)hy;
}

}  // namespace

// The flag swaps whole parts: the mage gets robe, staff and hat, the plain imp wings, legs, belly
// and horns. Tail, arms and face are shared and change colour or placement at most.
void imp(Fig& f, bool mage) {
    Canvas& c = f.c;
    float W = f.w, H = f.h, cx = f.cx();
    // Subtracting the lift raises the top, and head, shoulders and headgear follow because they
    // are measured from it.
    float top = f.y0 - f.lift();
    Hue skin = mage ? Hue::Purple : Hue::Red, belly = mage ? Hue::Violet : Hue::Orange;
    float headR = W * 0.25f;
    // The mage's head is placed by the figure's height, the plain imp's by its own radius. For W =
    // H = 32 the radius is 8, giving 9.6 below the top for the mage and 11 for the plain imp.
    float headY = top + (mage ? H * 0.3f : headR + 3);
    // The body starts 0.7 of a radius below the head's centre while the head reaches 0.9, so the
    // head, painted later, overlaps the join and no neck gap shows.
    float bodyTop = headY + headR * 0.7f, hipY = f.bottom() - H * 0.22f;
    // tail: a curl from the hip to a barbed tip beside the legs
    Mask tail = f.mask();
    // Sway is added to the tip alone. The stroke's end and the barb both use this point, so they
    // stay joined while the root at the hip keeps still.
    float tx = cx + W * 0.42f, ty = hipY - H * 0.12f + f.sway;
    tail.line(cx + W * 0.1f, hipY, cx + W * 0.34f, hipY + 2, 1.3f).line(cx + W * 0.34f, hipY + 2, tx, ty, 1.3f);
    tail.polygon({{tx - 2, ty + 1}, {tx + 0.5f, ty - 3}, {tx + 2.5f, ty + 1}, {tx, ty}});
    c.paint(tail, ramp(skin), {1, true, false});
    if (!mage) {
        // leathery wings that lift with each breath
        Mask wg = f.mask();
        // Just the upper outer corner of each wing uses this value: at breath 0 it stands 5 above
        // the body's top, at breath 1 it stands 8 above. Painting the wings before the belly and
        // head hides their roots.
        float up = 2 + f.breath * 3;
        for (int s = -1; s <= 1; s += 2)
            wg.polygon({{cx + s * 2.f, bodyTop + 2}, {cx + s * W * 0.48f, bodyTop - up - 3}, {cx + s * W * 0.5f, bodyTop + 5},
                        {cx + s * W * 0.38f, bodyTop + 3}, {cx + s * W * 0.3f, bodyTop + 7}, {cx + s * 3.f, bodyTop + 6}});
        c.paint(wg, ramp(Hue::Blood), {1, true, false});
    }
    if (mage) {
        // a robe to the ground with a gold hem
        Mask r = f.mask();
        r.polygon({{cx - W * 0.2f, bodyTop}, {cx + W * 0.2f, bodyTop}, {cx + W * 0.36f, f.bottom() - 1}, {cx - W * 0.36f, f.bottom() - 1}});
        c.paint(r, ramp(Hue::Navy), {2, true, true});
        // The mask test keeps the trim inside the robe where the slanted edge falls between
        // pixels, and the column's parity alternates two gold shades.
        for (int x = ix(cx - W * 0.36f); x <= cx + W * 0.36f; ++x)
            if (r.get(x, ix(f.bottom()) - 2)) c.set(x, ix(f.bottom()) - 2, ramp(Hue::Gold)[2 + (x % 2)]);
        c.line(ix(cx), ix(bodyTop + 2), ix(cx), ix(f.bottom() - 3), ramp(Hue::Gold)[2]);
    } else {
        // crooked goat legs and a pot belly
        Mask l = f.mask();
        for (int s = -1; s <= 1; s += 2) {
            float x = cx + s * W * 0.14f;
            // The knee lies 2 pixels outward at half the leg's height. The second stroke must
            // start from the same point or the leg comes apart.
            limb(l, x, hipY - 1, x + s * 2.f, hipY + (f.bottom() - hipY) * 0.5f, 2.6f);
            limb(l, x + s * 2.f, hipY + (f.bottom() - hipY) * 0.5f, x + s * 0.5f, f.bottom() - 1.5f, 2.f);
        }
        l.rect(0, ix(f.bottom()), c.width(), 400, false);
        c.paint(l, ramp(skin), {2, true, false});
        // Hooves fill the last two rows above the ground and come after the leg paint, which would
        // cover them.
        c.fillRect(ix(cx - W * 0.14f - 1.5f), ix(f.bottom()) - 2, 3, 2, ramp(Hue::Black)[2]);
        c.fillRect(ix(cx + W * 0.14f - 0.5f), ix(f.bottom()) - 2, 3, 2, ramp(Hue::Black)[2]);
        Mask b = f.mask();
        b.ellipse(cx, (bodyTop + hipY) / 2 + 1, W * 0.24f + f.swell() * 0.5f, (hipY - bodyTop) / 2 + 1.5f);
        c.paint(b, ramp(skin), {2, true, true});
        Mask bl = f.mask();
        // This patch does not swell with the belly around it. It sits 1 lower with a half height 2
        // smaller, which leaves a rim of 3 above and 1 below in the skin colour.
        bl.ellipse(cx, (bodyTop + hipY) / 2 + 2, W * 0.14f, (hipY - bodyTop) / 2 - 0.5f);
        c.paint(bl, ramp(belly), {2, false, true});
    }
    // skinny arms with claws; the mage holds a staff
    Mask a = f.mask();
    float shY = bodyTop + 2;
    // Breath raises the left hand; the right one stays still.
    limb(a, cx - W * 0.2f, shY, cx - W * 0.36f, shY + H * 0.2f - f.breath, 1.8f);
    limb(a, cx + W * 0.2f, shY, cx + W * 0.34f, shY + H * 0.18f, 1.8f);
    c.paint(a, ramp(mage ? Hue::Navy : skin), {2, true, false});
    // The claws repeat the end points of the two arms, so a change to an arm must be made here as
    // well.
    c.set(ix(cx - W * 0.36f) - 1, ix(shY + H * 0.2f - f.breath) + 1, ramp(Hue::Bone)[4]);
    c.set(ix(cx + W * 0.34f) + 1, ix(shY + H * 0.18f) + 1, ramp(Hue::Bone)[4]);
    // The stone rises by the same breath as the hand beside it, so the two move together.
    if (mage) staff(f, cx - W * 0.38f, shY + H * 0.2f, top + H * 0.2f - f.breath, Hue::Sky, false);
    // the big head: long pointed ears sticking out sideways, horns, a fanged grin
    Mask hd = f.mask();
    // Ears share the head's mask and are painted with it as one shape; only their tips lift with
    // the breath.
    hd.ellipse(cx, headY, headR, headR * 0.9f);
    for (int s = -1; s <= 1; s += 2)
        hd.polygon({{cx + s * headR * 0.8f, headY - 2}, {cx + s * (headR + W * 0.2f), headY - 4 - f.breath}, {cx + s * headR * 0.7f, headY + 2}});
    c.paint(hd, ramp(skin), {2, true, true});
    if (!mage) {
        Mask hn = f.mask();
        for (int s = -1; s <= 1; s += 2)
            hn.polygon({{cx + s * headR * 0.3f, headY - headR * 0.7f}, {cx + s * headR * 0.75f, headY - headR * 1.6f}, {cx + s * headR * 0.7f, headY - headR * 0.5f}});
        c.paint(hn, ramp(Hue::Bone), {3, true, false});
    }
    eyes(c, cx, headY - 1, headR * 0.9f, ramp(Hue::Yellow)[4], false, 2);
    // Pupils are set after the eyes are drawn, otherwise the yellow would cover them.
    c.set(ix(cx - headR * 0.45f), ix(headY) - 1, kInk); c.set(ix(cx + headR * 0.45f), ix(headY) - 1, kInk);
    c.fillRect(ix(cx) - 2, ix(headY + headR * 0.5f), 5, 1, ramp(skin)[0]);
    // The fangs hang one row below the two ends of the five-pixel mouth.
    c.set(ix(cx) - 2, ix(headY + headR * 0.5f) + 1, ramp(Hue::White)[4]);
    c.set(ix(cx) + 2, ix(headY + headR * 0.5f) + 1, ramp(Hue::White)[4]);
    if (mage) {
        // a tall crooked hat with a star on it
        Mask ht = f.mask();
        // Brim and cone both start from this height, which lies inside the head, so the hat covers
        // the crown when painted over it.
        float bY = headY - headR * 0.35f;
        ht.ellipse(cx, bY, headR * 1.45f, 1.8f);
        // Sway moves only the drooping tip; the points on either side are fixed, so the hat bends
        // rather than slides.
        ht.polygon({{cx - headR * 0.9f, bY}, {cx + headR * 0.9f, bY}, {cx + headR * 0.2f, top + 3}, {cx + headR * 1.1f + f.sway, top - 0.5f}, {cx - headR * 0.3f, top + 2}});
        c.paint(ht, ramp(Hue::Navy), {2, true, true});
        int sx = ix(cx - 1), sy = ix(bY - headR * 0.7f);
        c.set(sx, sy, ramp(Hue::Yellow)[4]); c.set(sx - 1, sy, ramp(Hue::Yellow)[3]); c.set(sx + 1, sy, ramp(Hue::Yellow)[3]);
        c.set(sx, sy - 1, ramp(Hue::Yellow)[3]); c.set(sx, sy + 1, ramp(Hue::Yellow)[3]);
    }
}

void orc(Fig& f, const std::string& kind) {
    Canvas& c = f.c;
    // The kind is matched by substring, and a name with neither word gives the club-bearing orc.
    // Where one choice is needed, mage is tested before priest.
    bool mage = kind.find("mage") != std::string::npos, priest = kind.find("priest") != std::string::npos;
    float W = f.w, H = f.h, cx = f.cx();
    float top = f.y0 - f.lift();
    float headR = W * 0.17f;
    float hatH = priest ? H * 0.16f : 0;
    // The mitre's height pushes the head down so that the hat fits under the same top. For W = 40
    // and H = 50 the radius is 6.8, so the head's centre is 15.8 below the top for a priest and
    // 7.8 for a plain orc.
    float headY = top + hatH + headR + (mage ? 2 : 1);
    float shY = headY + headR * 0.6f;  // the head sits low, pushed forward between the shoulders
    float hipY = f.bottom() - H * (mage || priest ? 0.2f : 0.26f);
    // Arms, hands and weapons are placed from the shoulder width, so the swell moves them outward
    // along with the chest.
    float shW = W * (priest ? 0.34f : 0.42f) + f.swell() * 0.5f, waist = W * 0.27f;
    Hue skin = Hue::Green;
    Hue cloth = mage ? Hue::Purple : priest ? Hue::White : Hue::Leather;
    // Legs go down before the torso, which then covers their upper ends. The robed kinds reach the
    // ground and have none.
    if (!mage && !priest) legs(f, cx, hipY - 1, W * 0.16f, 4.f, skin, f.sway);
    // torso: a wedge of shoulders over a narrow waist, or a robe that reaches the ground
    Mask t = f.mask();
    if (mage || priest) {
        t.polygon({{cx - shW, shY + 1}, {cx - shW * 0.7f, shY - 2}, {cx + shW * 0.7f, shY - 2}, {cx + shW, shY + 1},
                   {cx + W * 0.4f, f.bottom() - 1}, {cx - W * 0.4f, f.bottom() - 1}});
        // Adding the belly to the robe's own mask lets both be painted as one surface with no
        // seam.
        if (priest) t.ellipse(cx, hipY - H * 0.1f, W * 0.36f, H * 0.16f);  // a well-fed belly
    } else {
        t.polygon({{cx - shW, shY + 2}, {cx - shW * 0.75f, shY - 2}, {cx + shW * 0.75f, shY - 2}, {cx + shW, shY + 2}, {cx + waist, hipY + 1}, {cx - waist, hipY + 1}});
    }
    c.paint(t, ramp(mage || priest ? cloth : skin), {2, true, true, 0.06f, 5});
    if (!mage && !priest) {
        // a leather strap across the chest, a loincloth and a spiked pauldron
        Mask s = f.mask();
        s.line(cx - shW * 0.7f, shY, cx + waist, hipY - 2, 2.2f);
        // Clipping to the torso trims the strap's ends at the body's edge, so the torso mask must
        // still be whole here.
        s.intersect(t);
        c.paint(s, ramp(Hue::DarkLeather), {2, false, false});
        Mask lc = f.mask();
        lc.polygon({{cx - waist - 1, hipY - 2}, {cx + waist + 1, hipY - 2}, {cx + waist * 0.6f, hipY + H * 0.14f}, {cx - waist * 0.6f, hipY + H * 0.14f}});
        c.paint(lc, ramp(Hue::Leather), {2, true, true});
        c.fillRect(ix(cx - waist - 1), ix(hipY - 2), ix(2 * waist + 3), 2, ramp(Hue::DarkLeather)[2]);
        c.set(ix(cx), ix(hipY - 2), ramp(Hue::Iron)[4]);
        Mask p = f.mask();
        p.ellipse(cx - shW * 0.85f, shY + 1, W * 0.16f, H * 0.07f);
        p.polygon({{cx - shW * 1.05f, shY}, {cx - shW * 1.1f, shY - 6}, {cx - shW * 0.8f, shY - 1}});
        p.polygon({{cx - shW * 0.7f, shY - 1}, {cx - shW * 0.6f, shY - 6}, {cx - shW * 0.45f, shY}});
        c.paint(p, ramp(Hue::Iron), {2, true, true});
    } else if (mage) {
        // a necklace of little skulls and a gold hem
        for (int k = -2; k <= 2; ++k) {
            // The string sags in the middle: the centre skull hangs 3 lower than the two end ones,
            // and those between hang 1.5 lower.
            int x = ix(cx + k * W * 0.09f), y = ix(shY + 2 + (2 - std::abs(k)) * 1.5f);
            c.fillRect(x - 1, y, 2, 2, ramp(Hue::Bone)[3]);
            c.set(x - 1, y + 1, ramp(Hue::Bone)[1]);
        }
        for (int x = ix(cx - W * 0.4f); x <= cx + W * 0.4f; ++x)
            if (t.get(x, ix(f.bottom()) - 2)) c.set(x, ix(f.bottom()) - 2, ramp(Hue::Gold)[2 + (x % 2)]);
    } else {
        // the priest's red stole and a rope belt under the belly
        Mask st = f.mask();
        st.line(cx - W * 0.12f, shY, cx - W * 0.12f, f.bottom() - 2, 2.5f).line(cx + W * 0.12f, shY, cx + W * 0.12f, f.bottom() - 2, 2.5f);
        // The two strips are cut to the robe's shape, as the strap is on the plain orc.
        st.intersect(t);
        c.paint(st, ramp(Hue::Red), {2, true, false});
        for (int k = 0; k < 3; ++k) c.set(ix(cx - W * 0.12f), ix(hipY + 2 + k * 3), ramp(Hue::Gold)[4]);
        for (int x = ix(cx - W * 0.33f); x <= cx + W * 0.33f; ++x)
            if (t.get(x, ix(hipY + H * 0.05f))) c.set(x, ix(hipY + H * 0.05f), ramp(Hue::Gold)[1 + (x % 2)]);
    }
    // thick arms with big fists; one holds the weapon
    Mask a = f.mask();
    // These hand points are shared by arms, fists and weapons. Breath moves only the right hand.
    float lhX = cx - shW - 1, lhY = shY + H * 0.3f, rhX = cx + shW + 1, rhY = shY + H * 0.28f + f.breath;
    limb(a, cx - shW * 0.85f, shY + 1, lhX, lhY, mage || priest ? 4.f : 4.5f);
    limb(a, cx + shW * 0.85f, shY + 1, rhX, rhY, mage || priest ? 4.f : 4.5f);
    c.paint(a, ramp(mage || priest ? cloth : skin), {2, true, false});
    Mask fist = f.mask();
    // Fists have a mask of their own and are painted after the arms, so they show skin even at the
    // end of a robe's sleeves.
    fist.ellipse(lhX, lhY + 1, 2.2f, 2.2f).ellipse(rhX, rhY + 1, 2.2f, 2.2f);
    c.paint(fist, ramp(skin), {2, true, false});
    // Staffs stand in the left hand, while the club below is held in the right.
    if (mage) staff(f, lhX, lhY, top + H * 0.14f - f.breath, Hue::Fire, false);
    else if (priest) staff(f, lhX, lhY, top + H * 0.2f, Hue::Red, true);
    else {
        // a nail-studded club resting on the shoulder
        Mask cl = f.mask();
        // The club's head takes the same breath offset as the right hand, so the club moves as a
        // whole and keeps its length.
        float ex = rhX + W * 0.06f, ey = top + H * 0.06f + f.breath;
        cl.line(rhX, rhY + 2, ex, ey, 3.f).ellipse(ex, ey + 1, 3.2f, 3.8f);
        c.paint(cl, ramp(Hue::Wood), {2, true, true});
        c.set(ix(ex) - 3, ix(ey), ramp(Hue::Iron)[4]); c.set(ix(ex) + 3, ix(ey) + 2, ramp(Hue::Iron)[4]); c.set(ix(ex), ix(ey) - 3, ramp(Hue::Iron)[4]);
    }
    // the head: heavy brow, jutting jaw, tusks
    Mask hd = f.mask();
    hd.ellipse(cx, headY, headR, headR * 0.9f);
    // The jaw reaches 1.05 radii below the head's centre against 0.9 for the skull, which gives
    // the heavy chin.
    hd.ellipse(cx, headY + headR * 0.55f, headR * 0.85f, headR * 0.5f);  // jaw
    for (int s = -1; s <= 1; s += 2) hd.polygon({{cx + s * headR * 0.8f, headY - 1}, {cx + s * (headR + 3), headY - 2}, {cx + s * headR * 0.8f, headY + 2}});
    c.paint(hd, ramp(skin), {2, true, true});
    c.fillRect(ix(cx - headR * 0.8f), ix(headY) - 2, ix(headR * 1.6f) + 1, 1, ramp(Hue::Forest)[1]);
    eyes(c, cx, headY - 1, headR * 0.9f, mage ? ramp(Hue::Yellow)[4] : ramp(Hue::Red)[3], false);
    for (int s = -1; s <= 1; s += 2) {
        // Each tusk is two pixels tall, with the brighter one at the bottom.
        int tx = ix(cx + s * headR * 0.45f);
        c.set(tx, ix(headY + headR * 0.55f), ramp(Hue::Bone)[4]);
        c.set(tx, ix(headY + headR * 0.55f) - 1, ramp(Hue::Bone)[3]);
    }
    if (mage) {
        // a deep hood; only the jaw, tusks and eyes show from it
        Mask hood = f.mask();
        hood.ellipse(cx, headY - 1, headR * 1.35f, headR * 1.3f);
        hood.polygon({{cx - headR * 0.4f, headY - headR * 1.1f}, {cx + headR * 0.9f + f.sway, top - 1}, {cx + headR * 0.8f, headY - headR * 0.6f}});
        Mask face = f.mask();
        face.ellipse(cx, headY + 2, headR * 0.8f, headR * 0.85f);
        // The opening is cut before painting, so the face already on the canvas shows through the
        // hood.
        hood.subtract(face);
        c.paint(hood, ramp(Hue::Purple), {2, true, true});
        Mask shade = f.mask();
        shade.ellipse(cx, headY - 1, headR * 0.8f, headR * 0.5f);
        // Limiting the shadow to the opening keeps it off the cloth.
        shade.intersect(face);
        c.fill(shade, withAlpha(ramp(Hue::Shadow)[0], 150));
        // The shadow has just darkened the first pair of eyes, so they are drawn again on top.
        eyes(c, cx, headY - 1, headR * 0.9f, ramp(Hue::Yellow)[4], false);
    }
    if (priest) {
        // a tall mitre with a gold cross
        Mask m = f.mask();
        float by = headY - headR * 0.6f;
        m.polygon({{cx - headR * 0.95f, by + 1}, {cx - headR * 0.8f, top + 2}, {cx, top - 0.5f}, {cx + headR * 0.8f, top + 2}, {cx + headR * 0.95f, by + 1}});
        c.paint(m, ramp(Hue::White), {2, true, true});
        int mx = ix(cx), my = ix((by + top) / 2);
        c.fillRect(mx, my - 2, 1, 5, ramp(Hue::Gold)[3]); c.fillRect(mx - 1, my - 1, 3, 1, ramp(Hue::Gold)[3]);
        // The red band goes on last to cover the mitre's lower edge.
        c.fillRect(ix(cx - headR * 0.95f), ix(by), ix(headR * 1.9f) + 1, 1, ramp(Hue::Red)[2]);
    }
}

void skeleton(Fig& f, const std::string& kind) {
    Canvas& c = f.c;
    // As with the orc, the kind is matched by substring; a name with neither word gives the bare
    // skeleton, the one without armour or robe.
    bool knight = kind.find("knight") != std::string::npos, mage = kind.find("mage") != std::string::npos;
    float W = f.w, H = f.h, cx = f.cx();
    float top = f.y0 - f.lift();
    float headR = W * (knight ? 0.2f : 0.21f);
    float headY = top + headR + (knight ? 3 : 1);
    float shY = headY + headR + 2, hipY = f.bottom() - H * 0.3f;
    Hue bone = Hue::Bone;
    Rgba gap = ramp(Hue::DarkStone)[0];
    // Outside the attack group this stays 0, which leaves the sword in its raised resting pose.
    float swing = f.group == "attack" ? f.t : 0;  // the knight's sword: raised, then brought down
    if (mage) {
        Mask r = f.mask();
        r.polygon({{cx - W * 0.22f, shY - 1}, {cx + W * 0.22f, shY - 1}, {cx + W * 0.38f, f.bottom() - 1}, {cx - W * 0.38f, f.bottom() - 1}});
        // a tattered hem
        for (int k = 0; k < 5; ++k) {
            // Five notches spaced 0.17 W apart run from -0.34 W to +0.34 W around the centre.
            // Their depth alternates between 3.5 and 4.5 pixels, so the hem looks ragged.
            float x = cx - W * 0.34f + k * W * 0.17f;
            Mask notch = f.mask();
            notch.polygon({{x - 1.5f, f.bottom()}, {x, f.bottom() - 3.5f - (k % 2)}, {x + 1.5f, f.bottom()}});
            r.subtract(notch);
        }
        c.paint(r, ramp(Hue::Shadow), {2, true, true});
        c.line(ix(cx), ix(shY + 2), ix(cx), ix(f.bottom() - 4), ramp(Hue::Violet)[1]);
    } else {
        legs(f, cx, hipY, W * 0.14f, 1.8f, bone, f.sway * 1.5f);
        // knobbly knees
        c.set(ix(cx - W * 0.14f), ix((hipY + f.bottom()) / 2), ramp(bone)[4]);
        c.set(ix(cx + W * 0.14f), ix((hipY + f.bottom()) / 2), ramp(bone)[4]);
        // pelvis and spine
        Mask p = f.mask();
        p.ellipse(cx, hipY, W * 0.18f, 2.2f);
        p.line(cx, shY, cx, hipY, 1.6f);
        c.paint(p, ramp(bone), {2, true, false});
        // the rib cage, bars with gaps between
        Mask rib = f.mask();
        // The cage widens with the swell and grows taller with the breath.
        rib.ellipse(cx, shY + (hipY - shY) * 0.38f, W * 0.24f + f.swell() * 0.4f, (hipY - shY) * 0.36f + f.breath * 0.5f);
        c.paint(rib, ramp(bone), {2, true, true});
        // Every second row is darkened, leaving bone between. Columns within 1 pixel of the centre
        // are skipped so the spine stays whole: with cx = 16, columns 15 and 16 keep their bone
        // and 17 is the first dark one to the right.
        for (float y = shY + 2; y < shY + (hipY - shY) * 0.72f; y += 2)
            for (int x = ix(cx - W * 0.25f); x <= cx + W * 0.25f; ++x)
                if (rib.get(x, ix(y) + 1) && std::abs(x + 0.5f - cx) > 1.f) c.set(x, ix(y) + 1, gap);
    }
    if (knight) {
        // breastplate over the ribs, a round shield on the left arm
        Mask a = f.mask();
        // The plate is painted over the finished ribs and is wider than they are at the shoulders,
        // but the legs and pelvis stay visible below it.
        a.polygon({{cx - W * 0.28f, shY}, {cx + W * 0.28f, shY}, {cx + W * 0.22f, hipY - 2}, {cx - W * 0.22f, hipY - 2}});
        c.paint(a, ramp(Hue::Iron), {2, true, true});
        c.line(ix(cx), ix(shY + 1), ix(cx), ix(hipY - 3), ramp(Hue::Iron)[4]);
        c.fillRect(ix(cx - W * 0.24f), ix(hipY - 3), ix(W * 0.48f), 1, ramp(Hue::Blood)[2]);
    }
    // arms
    Mask a = f.mask();
    // Both hands get a resting place first, and the lines below may override it before anything is
    // drawn, because arms, hands and held things all read these points.
    float lhX = cx - W * 0.34f, lhY = shY + H * 0.22f;
    float rhX = cx + W * 0.34f, rhY = shY + H * 0.2f;
    bool throwing = f.group == "bone" && f.act > 0;
    // The hand crosses from right to left in an arc. At act 0.5 it is 0.17 W right of the centre
    // and 0.17 H above the shoulder; at act 1 it ends 0.08 W left of the centre and 0.05 H above.
    if (throwing) { rhX = cx + W * (0.42f - 0.5f * f.act); rhY = shY - H * 0.12f * std::sin(f.act * 3.14159f) - H * 0.05f; }
    // The knight's hand replaces any throwing position. It starts 0.18 H below the shoulder, peaks
    // 0.12 H above it at half swing and returns.
    if (knight) { rhX = cx + W * 0.36f; rhY = shY + H * (0.18f - 0.3f * std::sin(swing * 3.14159f)); }
    // Surprise throws up the left hand, and the knight's shield goes with it since it is centred
    // on that hand.
    if (f.group == "surprise") lhY = shY - 4;
    limb(a, cx - W * 0.24f, shY + 1, lhX, lhY, 1.6f);
    limb(a, cx + W * 0.24f, shY + 1, rhX, rhY, 1.6f);
    c.paint(a, ramp(mage ? Hue::Shadow : bone), {2, true, false});
    c.fillRect(ix(lhX) - 1, ix(lhY), 2, 2, ramp(bone)[3]);
    c.fillRect(ix(rhX) - 1, ix(rhY), 2, 2, ramp(bone)[3]);
    // The bone leaves the hand for the last twentieth of the throw, while the arm still holds its
    // final pose.
    if (throwing && f.act < 0.95f) {
        Mask b = f.mask();
        b.line(rhX - 3, rhY - 2, rhX + 2, rhY - 4, 1.6f).ellipse(rhX - 3, rhY - 2, 1.3f, 1.3f).ellipse(rhX + 2, rhY - 4, 1.3f, 1.3f);
        c.paint(b, ramp(bone), {3, true, false});
    }
    if (knight) {
        // the sword
        Mask s = f.mask();
        // The angle runs from -1.3 to 0.9 radians. As y grows downward, the blade first points
        // almost straight up and ends pointing down; for H = 50 the tip goes from about 20 above
        // the hand to about 16 below it.
        float ang = -1.3f + swing * 2.2f;
        float len = H * 0.42f;
        // The sideways reach is cut to 0.35, so the stroke stays narrow and close to the body.
        s.line(rhX, rhY, rhX + std::cos(ang) * len * 0.35f + 1, rhY + std::sin(ang) * len, 2.f);
        c.paint(s, ramp(Hue::Steel), {3, true, false});
        c.fillRect(ix(rhX) - 2, ix(rhY), 5, 1, ramp(Hue::Gold)[3]);
        Mask sh = f.mask();
        sh.ellipse(lhX - 1, lhY - 2, W * 0.2f, W * 0.22f);
        c.paint(sh, ramp(Hue::DarkWood), {2, true, true});
        Mask boss = f.mask();
        // Subtracting the same ellipse shrunk by 1.2 leaves a thin ring, the shield's iron rim.
        boss.ellipse(lhX - 1, lhY - 2, W * 0.2f, W * 0.22f).subtract(Mask(c.width(), c.height()).ellipse(lhX - 1, lhY - 2, W * 0.2f - 1.2f, W * 0.22f - 1.2f));
        c.paint(boss, ramp(Hue::Iron), {3, false, false});
        c.fillRect(ix(lhX) - 2, ix(lhY) - 3, 2, 2, ramp(Hue::Iron)[4]);
    }
    // Violet colours the eyes of the skull on the staff, matching the glow in the mage's own
    // sockets.
    if (mage) staff(f, lhX - 1, lhY, top + H * 0.1f - f.breath, Hue::Violet, true);
    // the skull with its jaw
    Mask hd = f.mask();
    hd.ellipse(cx, headY, headR, headR * 0.9f);
    hd.rect(ix(cx - headR * 0.55f), ix(headY), ix(headR * 1.1f) + 1, ix(headR * 0.95f) + 1);
    c.paint(hd, ramp(bone), {2, true, true});
    Rgba socket = mage ? ramp(Hue::Violet)[4] : kInk;
    c.fillRect(ix(cx - headR * 0.5f) - 1, ix(headY) - 1, 2, 2, kInk);
    c.fillRect(ix(cx + headR * 0.5f) - 1, ix(headY) - 1, 2, 2, kInk);
    // One pixel in each socket, in the lower row on the side nearer the nose, lights up for the
    // mage. For the knight both values are ink, so its sockets stay dark.
    if (mage || knight) { c.set(ix(cx - headR * 0.5f), ix(headY), socket); c.set(ix(cx + headR * 0.5f) - 1, ix(headY), mage ? socket : kInk); }
    c.set(ix(cx), ix(headY + headR * 0.35f), kInk);
    // Throwing drops the row of teeth by one pixel, as if the jaw opened.
    int jaw = ix(headY + headR * 0.8f) + (throwing ? 1 : 0);
    for (int x = ix(cx - headR * 0.4f); x <= cx + headR * 0.4f; x += 2) c.set(x, jaw, kInk);
    if (knight) {
        // a helmet with a visor slit and a red plume
        Mask hm = f.mask();
        hm.ellipse(cx, headY - 1, headR * 1.15f, headR * 1.05f);
        // Everything below the brow line is erased, baring the face. The side guards must be added
        // after this cut or they would be lost with it.
        hm.rect(0, ix(headY + headR * 0.15f), c.width(), 400, false);
        hm.rect(ix(cx - headR * 1.15f), ix(headY - 1), 2, ix(headR) + 1).rect(ix(cx + headR * 1.15f) - 1, ix(headY - 1), 2, ix(headR) + 1);
        c.paint(hm, ramp(Hue::Iron), {2, true, true});
        Mask pl = f.mask();
        // The plume's two upper points sway while its roots stay fixed on the helmet.
        pl.polygon({{cx - 1, headY - headR}, {cx - 2 + f.sway, top - 2}, {cx + headR + 1 + f.sway, top}, {cx + 2, headY - headR * 0.8f}});
        c.paint(pl, ramp(Hue::Red), {2, true, false});
    }
    if (mage) {
        Mask hood = f.mask();
        hood.ellipse(cx, headY - 1, headR * 1.3f, headR * 1.25f);
        hood.rect(ix(cx - headR * 1.3f), ix(headY), ix(headR * 2.6f) + 1, ix(headR * 1.1f));
        Mask face = f.mask();
        face.ellipse(cx, headY + 1, headR * 0.85f, headR * 0.9f);
        // Cut after both the round top and the square lower part are in the mask, so the opening
        // goes through each of them and the skull shows inside.
        hood.subtract(face);
        c.paint(hood, ramp(Hue::Shadow), {2, true, true});
    }
}

}  // namespace artgen::monster
