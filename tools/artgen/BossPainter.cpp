/*
 * Paints the bosses, one frame per call, from the group name, time, step and motion values in Fig.
 * zuro switches between two bodies, lord and demon, and hands over from one to the other in its
 * transform group; the others have a single body whose pose values are set early and then read by
 * limbs, props and orbs. Group strings select poses and must match exactly, apart from tests on
 * the prefix "cast". aura is a separate pass that picks a glow by sprite name. Later painting
 * covers earlier painting, so the order of calls is the order of layers.
 */
#include "tools/artgen/MonsterKit.h"
#include "tools/artgen/Noise.h"

// The tower bosses: larger than the dungeon's monsters, with trim, gems and light.
namespace artgen::monster {
namespace {

// Gold trim along the inside edge of a shape.
void trim(Canvas& c, const Mask& m, Hue h = Hue::Gold) {
    // A pixel is trim when it is in the mask and at least one of its four direct neighbours is
    // not. At the border this asks for pixels one step outside the mask, so it relies on get
    // accepting them. Pixels where x + y divides by 3 get the brighter shade, which reads as
    // glints along the metal. Call it after painting the shape, or the paint covers the trim.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y) && (!m.get(x - 1, y) || !m.get(x + 1, y) || !m.get(x, y - 1) || !m.get(x, y + 1)))
                c.set(x, y, ramp(h)[(x + y) % 3 == 0 ? 4 : 3]);
}

// A great membrane wing from the shoulder, `open` 0 (folded) .. 1 (spread).
void demonWing(Mask& m, float sx, float sy, float span, float open, int dir) {
    // A folded wing keeps 0.35 of its reach and 0.25 of the span as height; a spread one has 1 and
    // 0.7. With span 50 it grows from 17.5 wide and 12.5 high to 50 and 35. The lower scallops use
    // span alone, so folding narrows the wing without making its underside shallower.
    float reach = span * (0.35f + 0.65f * open), up = span * (0.25f + 0.45f * open);
    m.polygon({{sx, sy}, {sx + dir * reach * 0.5f, sy - up}, {sx + dir * reach, sy - up * 0.7f},
               {sx + dir * reach * 0.92f, sy + span * 0.2f}, {sx + dir * reach * 0.72f, sy + span * 0.08f},
               {sx + dir * reach * 0.58f, sy + span * 0.32f}, {sx + dir * reach * 0.38f, sy + span * 0.16f},
               {sx + dir * reach * 0.22f, sy + span * 0.38f}, {sx, sy + span * 0.22f}});
}

// Works out reach and up by the same formulas as demonWing and ends three ribs on its lower points
// at 0.92, 0.58 and 0.22 of the reach. Both need the same arguments and must be changed together,
// or the ribs miss the corners of the skin.
void wingRibs(Canvas& c, float sx, float sy, float span, float open, int dir, Rgba col) {
    float reach = span * (0.35f + 0.65f * open), up = span * (0.25f + 0.45f * open);
    float ex = sx + dir * reach * 0.5f, ey = sy - up;
    c.line(ix(sx), ix(sy), ix(ex), ix(ey), col);
    c.line(ix(ex), ix(ey), ix(sx + dir * reach * 0.92f), ix(sy + span * 0.2f), col);
    c.line(ix(ex), ix(ey), ix(sx + dir * reach * 0.58f), ix(sy + span * 0.32f), col);
    c.line(ix(ex), ix(ey), ix(sx + dir * reach * 0.22f), ix(sy + span * 0.38f), col);
}

// The dark lord in his winged shape: horns, wings, claws and a burning stare.
void demon(Fig& f, float grow, Hue skin) {
    Canvas& c = f.c;
    float W = f.w, H = f.h, cx = f.cx(), top = f.y0;
    float s = 0.75f + 0.25f * grow;  // the body swells as the change takes hold
    // At width 100 the head radius goes from 10.25 at grow 0 to 13 at grow 1. The shoulders hang
    // from the head, so they sink a little as it swells, while the hips stay at a fixed share of
    // the height.
    float headR = W * 0.11f * s + 2;
    float headY = top + H * 0.2f;
    float shY = headY + headR + 2, hipY = top + H * 0.68f;
    Mask wg = f.mask();
    demonWing(wg, cx - W * 0.12f, shY + 2, W * 0.52f, grow, -1);
    demonWing(wg, cx + W * 0.12f, shY + 2, W * 0.52f, grow, 1);
    c.paint(wg, ramp(Hue::Blood), {1, true, true});
    wingRibs(c, cx - W * 0.12f, shY + 2, W * 0.52f, grow, -1, ramp(Hue::Shadow)[1]);
    wingRibs(c, cx + W * 0.12f, shY + 2, W * 0.52f, grow, 1, ramp(Hue::Shadow)[1]);
    // tail
    Mask tl = f.mask();
    tl.line(cx + W * 0.05f, hipY, cx + W * 0.3f, f.bottom() - 3, 2.5f).line(cx + W * 0.3f, f.bottom() - 3, cx + W * 0.42f, f.bottom() - 8, 2.f);
    tl.polygon({{cx + W * 0.38f, f.bottom() - 7}, {cx + W * 0.46f, f.bottom() - 13}, {cx + W * 0.47f, f.bottom() - 6}});
    c.paint(tl, ramp(skin), {2, true, false});
    // legs like a beast's, bent back
    Mask l = f.mask();
    for (int k = -1; k <= 1; k += 2) {
        float x = cx + k * W * 0.12f * s;
        l.line(x, hipY, x + k * W * 0.06f, hipY + (f.bottom() - hipY) * 0.55f, 6.f * s);
        l.line(x + k * W * 0.06f, hipY + (f.bottom() - hipY) * 0.55f, x + k * W * 0.03f, f.bottom() - 2, 4.f * s);
        l.ellipse(x + k * W * 0.05f, f.bottom() - 2, 3.5f * s, 2.f);
    }
    c.paint(l, ramp(skin), {2, true, true});
    // a barrel chest and thick arms ending in claws
    Mask b = f.mask();
    b.polygon({{cx - W * 0.24f * s, shY}, {cx + W * 0.24f * s, shY}, {cx + W * 0.14f * s, hipY + 2}, {cx - W * 0.14f * s, hipY + 2}});
    b.ellipse(cx - W * 0.22f * s, shY + 2, W * 0.09f * s, H * 0.05f).ellipse(cx + W * 0.22f * s, shY + 2, W * 0.09f * s, H * 0.05f);
    c.paint(b, ramp(skin), {2, true, true, 0.04f, 19});
    // plates of the chest and belly
    c.line(ix(cx), ix(shY + 3), ix(cx), ix(hipY - 2), ramp(skin)[0]);
    for (int k = 0; k < 3; ++k) c.line(ix(cx - W * 0.08f), ix(hipY - 4 - k * 4), ix(cx + W * 0.08f), ix(hipY - 4 - k * 4), ramp(skin)[1]);
    Mask a = f.mask();
    float reach = H * 0.28f, raise = f.act;
    for (int k = -1; k <= 1; k += 2) {
        // At raise 0 the hand hangs a full reach below the shoulder; at 1 it is 0.4 of a reach
        // above. For a height of 100 that is 28 below and 11.2 above. The elbow is set 2 pixels
        // under the midpoint, so it follows without a pose of its own.
        float sx = cx + k * W * 0.26f * s, hx = cx + k * W * (0.38f + 0.06f * grow), hy = shY + reach * (1 - raise * 1.4f);
        a.line(sx, shY + 2, hx, (shY + hy) / 2 + 2, 5.f * s);
        a.line(hx, (shY + hy) / 2 + 2, hx + k * 1.f, hy, 4.f * s);
    }
    c.paint(a, ramp(skin), {2, true, true});
    for (int k = -1; k <= 1; k += 2) {
        // Recomputes the hand position of the arm loop, including its one-pixel outward step,
        // because the claws are drawn after the arms are painted. A change to either formula must
        // be made in both.
        float hx = cx + k * W * (0.38f + 0.06f * grow) + k, hy = shY + reach * (1 - raise * 1.4f);
        for (int j = -1; j <= 1; ++j) c.line(ix(hx + j * 1.5f), ix(hy), ix(hx + j * 2.f + k), ix(hy + 3), ramp(Hue::Bone)[4]);
    }
    // the horned head
    Mask hd = f.mask();
    hd.ellipse(cx, headY, headR, headR * 1.05f);
    hd.polygon({{cx - headR * 0.7f, headY + headR * 0.4f}, {cx, headY + headR * 1.5f}, {cx + headR * 0.7f, headY + headR * 0.4f}});
    c.paint(hd, ramp(skin), {2, true, true});
    Mask hn = f.mask();
    // The tip height is scaled by s on top of the head radius, so the horns grow faster than the
    // head: from 1.95 radii above the eyes at grow 0 to 2.6 at grow 1.
    for (int k = -1; k <= 1; k += 2)
        hn.polygon({{cx + k * headR * 0.5f, headY - headR * 0.6f}, {cx + k * headR * 1.8f, headY - headR * 1.3f},
                    {cx + k * headR * 2.2f, headY - headR * 2.6f * s}, {cx + k * headR * 1.3f, headY - headR * 0.7f}, {cx + k * headR * 0.9f, headY - headR * 0.1f}});
    c.paint(hn, ramp(Hue::Bone), {2, true, true});
    for (int k = -1; k <= 1; k += 2) {
        int ex = ix(cx + k * headR * 0.45f), ey = ix(headY);
        c.fillRect(ex - 1, ey, 3, 1, ramp(Hue::Yellow)[4]);
        // Subtracting k puts this pixel on the side nearer the nose, giving the two eyes a
        // mirrored slant.
        c.set(ex - k, ey - 1, ramp(Hue::Fire)[4]);
    }
    for (int x = ix(cx - headR * 0.4f); x <= cx + headR * 0.4f; x += 2) c.set(x, ix(headY + headR * 0.9f), ramp(Hue::White)[4]);
}

// The dark lord as he first stands: horned helm, spiked pauldrons, a long cape.
void lord(Fig& f) {
    Canvas& c = f.c;
    float W = f.w, H = f.h, cx = f.cx();
    float top = f.y0 - f.lift();
    // Sway becomes a stride in this one group; elsewhere stride is 0, so the legs and the hem do
    // not step.
    bool walking = f.group == "walk down";
    float stride = walking ? f.sway * 2.f : 0;
    float headR = W * 0.12f;
    float headY = top + H * 0.16f;
    float shY = headY + headR + 1, hipY = top + H * 0.62f;
    float raise = f.act;
    // The cast test accepts any group that begins with "cast", so numbered casts share the pose.
    // During a transform both flags are false, so the lord stands with his sword at rest.
    bool casting = f.group.rfind("cast", 0) == 0, striking = f.group == "attack";
    // the cape behind: black outside, blood-red lining at its spread hem
    Mask cape = f.mask();
    // The hem widens with the swell and with half the stride in either direction, while stride
    // itself shifts the hem sideways. The shoulder points take neither, so the cloth swings from
    // the top.
    float flare = W * 0.48f + f.swell() + std::abs(stride) * 0.5f;
    cape.polygon({{cx - W * 0.26f, shY}, {cx + W * 0.26f, shY}, {cx + flare + stride, f.bottom() - 1}, {cx + flare * 0.5f, f.bottom() - 3},
                  {cx, f.bottom() - 1}, {cx - flare * 0.5f, f.bottom() - 3}, {cx - flare + stride, f.bottom() - 1}});
    c.paint(cape, ramp(Hue::Blood), {2, true, true});
    Mask lining = f.mask();
    lining.polygon({{cx - W * 0.2f, shY + 4}, {cx + W * 0.2f, shY + 4}, {cx + flare * 0.8f + stride, f.bottom() - 1}, {cx - flare * 0.8f + stride, f.bottom() - 1}});
    // The panel's hem is straight while the cape's is notched, so this cut keeps it from filling
    // the notches. It is laid over the cape at 0.8 of its flare, which leaves the Blood colour
    // showing down both sides.
    lining.intersect(cape);
    c.paint(lining, ramp(Hue::Black), {1, false, true});
    // armoured legs
    Mask l = f.mask();
    for (int k = -1; k <= 1; k += 2) {
        float x = cx + k * W * 0.1f;
        // The two feet take half the stride with opposite signs, so one goes left as the other
        // goes right.
        l.line(x, hipY, x + k * 0.5f + (k < 0 ? stride : -stride) * 0.5f, f.bottom() - 2, 5.f);
    }
    // The strokes are 5 thick and end 2 pixels above the bottom, so their lower ends could spill
    // past the ground line; this clears whatever does.
    l.rect(0, ix(f.bottom()), c.width(), 400, false);
    c.paint(l, ramp(Hue::Black), {2, true, false});
    for (int k = -1; k <= 1; k += 2) c.fillRect(ix(cx + k * W * 0.1f) - 2, ix((hipY + f.bottom()) / 2), 4, 2, ramp(Hue::Gold)[2]);
    // breastplate and tassets, with a red gem in the middle
    Mask b = f.mask();
    b.polygon({{cx - W * 0.22f, shY}, {cx + W * 0.22f, shY}, {cx + W * 0.16f, hipY}, {cx + W * 0.2f, hipY + H * 0.1f},
               {cx - W * 0.2f, hipY + H * 0.1f}, {cx - W * 0.16f, hipY}});
    c.paint(b, ramp(Hue::DarkStone), {2, true, true});
    trim(c, b);
    c.line(ix(cx - W * 0.16f), ix(hipY), ix(cx + W * 0.16f), ix(hipY), ramp(Hue::Gold)[3]);
    Mask gem = f.mask();
    gem.polygon({{cx, shY + 3}, {cx + 2.5f, shY + 6}, {cx, shY + 9}, {cx - 2.5f, shY + 6}});
    c.paint(gem, ramp(Hue::Red), {3, true, false});
    c.set(ix(cx) - 1, ix(shY) + 5, ramp(Hue::White)[4]);
    // arms: the sword arm rises to strike, both hands rise to cast
    Mask a = f.mask();
    // These hand points feed the arms, the gloves, the sword and the orb, so the pose changes must
    // be finished before any of those is drawn.
    float lhX = cx - W * 0.34f, lhY = shY + H * 0.28f, rhX = cx + W * 0.34f, rhY = shY + H * 0.26f;
    // The left hand leads the cast. At raise 1 it goes from 0.28 of the height below the shoulder
    // to 0.06 above it, while the right hand stops 0.06 below. A strike moves just the right hand,
    // from 0.26 below to 0.12 above.
    if (casting) { lhX -= f.room * raise; lhY -= H * 0.34f * raise; rhX += f.room * raise * 0.5f; rhY -= H * 0.2f * raise; }
    if (striking) { rhX += f.room * 0.8f * raise; rhY -= H * 0.38f * raise; }
    a.line(cx - W * 0.26f, shY + 2, lhX, lhY, 4.f).line(cx + W * 0.26f, shY + 2, rhX, rhY, 4.f);
    c.paint(a, ramp(Hue::Black), {2, true, false});
    Mask gl = f.mask();
    gl.ellipse(lhX, lhY, 2.4f, 2.4f).ellipse(rhX, rhY, 2.4f, 2.4f);
    c.paint(gl, ramp(Hue::DarkStone), {3, true, false});
    // the sword, its blade dark with a violet edge
    if (!casting) {
        Mask sw = f.mask();
        // At rest the blade points down from the hand and leans 2 pixels outward; in a strike it
        // points up and tilts toward the head as raise grows. It takes the upward direction from
        // the group alone, even at raise 0.
        float tipX = rhX + (striking ? -W * 0.1f * raise : 2), tipY = striking ? rhY - H * 0.32f : rhY + H * 0.36f;
        // A low hand could push the resting blade through the floor, so the tip stops 2 pixels
        // above the bottom.
        if (!striking) tipY = std::min(tipY, f.bottom() - 2.f);
        sw.line(rhX, rhY, tipX, tipY, 2.6f);
        c.paint(sw, ramp(Hue::Shadow), {2, true, false});
        c.line(ix(rhX) + 1, ix(rhY), ix(tipX) + 1, ix(tipY), ramp(Hue::Violet)[4]);
        c.fillRect(ix(rhX) - 3, ix(rhY) - (striking ? -1 : 1), 7, 2, ramp(Hue::Gold)[3]);
    }
    // pauldrons with spikes
    Mask p = f.mask();
    for (int k = -1; k <= 1; k += 2) {
        float px = cx + k * W * 0.26f;
        p.ellipse(px, shY + 2, W * 0.13f, H * 0.07f);
        p.polygon({{px - 2, shY}, {px + k * 2.f, shY - H * 0.1f}, {px + 2, shY}});
        p.polygon({{px + k * W * 0.06f, shY + 1}, {px + k * W * 0.14f, shY - H * 0.06f}, {px + k * W * 0.12f, shY + 3}});
    }
    c.paint(p, ramp(Hue::DarkStone), {2, true, true});
    Mask prim = f.mask();
    for (int k = -1; k <= 1; k += 2) prim.ellipse(cx + k * W * 0.26f, shY + 3, W * 0.13f, H * 0.03f);
    // The gold ellipse is as wide as the pauldron, so it is cut to the plate's shape; otherwise
    // its ends would stick out where the plate curves away.
    prim.intersect(p);
    c.paint(prim, ramp(Hue::Gold), {3, false, false});
    // the horned helm with a slit of red light
    Mask hd = f.mask();
    hd.ellipse(cx, headY, headR * 1.05f, headR * 1.1f);
    hd.polygon({{cx - headR, headY}, {cx, headY + headR * 1.7f}, {cx + headR, headY}});
    c.paint(hd, ramp(Hue::Black), {2, true, true});
    c.line(ix(cx), ix(headY - headR), ix(cx), ix(headY + headR * 1.2f), ramp(Hue::Gold)[3]);
    for (int k = -1; k <= 1; k += 2) {
        c.fillRect(ix(cx + k * headR * 0.5f) - 1, ix(headY), 3, 1, ramp(Hue::Red)[4]);
    }
    Mask hn = f.mask();
    for (int k = -1; k <= 1; k += 2)
        hn.polygon({{cx + k * headR * 0.6f, headY - headR * 0.5f}, {cx + k * headR * 1.7f, headY - headR * 1.f},
                    {cx + k * headR * 1.9f, headY - headR * 2.4f}, {cx + k * headR * 1.1f, headY - headR * 1.1f}, {cx + k * headR * 0.8f, headY}});
    c.paint(hn, ramp(Hue::Bone), {2, true, true});
    // The orb floats 4 pixels above the left hand and grows from a radius of 1.5 to 5 at raise 1.
    // It comes last so that it lies over the glove.
    if (casting && raise > 0) {
        Mask orb = f.mask();
        orb.ellipse(lhX, lhY - 4, 1.5f + raise * 3.5f, 1.5f + raise * 3.5f);
        c.paint(orb, ramp(Hue::Violet), {2, false, false, 0, 0, true});
    }
}

}  // namespace

// Time splits the transform group at 0.4: before it the lord is tinted more and more, after it the
// demon grows to full size. Groups other than the two named here draw the plain lord.
void zuro(Fig& f) {
    if (f.group == "large form") { demon(f, 1.f, Hue::Blood); return; }
    if (f.group == "transform") {
        // Halfway through, the armour gives way to the beast.
        if (f.t < 0.4f) {
            lord(f);
            // Collects the pixels on the canvas that are not fully transparent, whoever painted
            // them, so the tint follows the silhouette and leaves the empty background alone. It
            // has to come after lord, and anything drawn beneath him is tinted too.
            Mask m = f.mask();
            for (int y = 0; y < f.c.height(); ++y)
                for (int x = 0; x < f.c.width(); ++x) if (f.c.at(x, y).a) m.set(x, y);
            // The tint's alpha climbs with time, from 0 at t 0 through 65 at 0.2 to just under 130
            // before the switch at 0.4.
            f.c.glaze(m, withAlpha(ramp(Hue::Violet)[3], static_cast<int>(f.t * 2.5f * 130)));
        } else {
            // Maps t from 0.4..1 to grow 0..1, so the demon starts with folded wings and ends
            // exactly as in the large form. At t 0.7 grow is 0.5 and the skin changes from Shadow
            // to Blood.
            demon(f, (f.t - 0.4f) / 0.6f, f.t < 0.7f ? Hue::Shadow : Hue::Blood);
        }
        return;
    }
    lord(f);
}

// The slime sorcerer: green and dripping, crowned, with a staff of living slime.
void dovuz(Fig& f) {
    Canvas& c = f.c;
    float W = f.w, H = f.h, cx = f.cx();
    float top = f.y0;
    bool casting = f.group == "cast", startled = f.group == "surprise";
    // Step 2 of the surprise is the flinch. It lowers the head by 2 pixels, and since the
    // shoulders, arms, mantle and crown are placed from the head, they sink with it.
    bool hurt = startled && f.step == 2;
    float headR = W * 0.15f;
    float headY = top + H * 0.2f + (hurt ? 2 : 0);
    float shY = headY + headR + 1;
    // a cloak of deep green with a gold hem
    Mask cl = f.mask();
    cl.polygon({{cx - W * 0.24f, shY - 1}, {cx + W * 0.24f, shY - 1}, {cx + W * 0.46f, f.bottom() - 1}, {cx - W * 0.46f, f.bottom() - 1}});
    c.paint(cl, ramp(Hue::Forest), {2, true, true, 0.04f, 23});
    Mask hem = f.mask();
    // A two-row strip across the whole canvas, cut to the cloak, gives a hem that ends exactly at
    // the cloak's edges without working out its slope.
    hem.rect(0, ix(f.bottom()) - 3, c.width(), 2).intersect(cl);
    c.paint(hem, ramp(Hue::Gold), {3, false, false});
    // a robe front of pale slime-green with an emblem
    Mask rb = f.mask();
    rb.polygon({{cx - W * 0.14f, shY}, {cx + W * 0.14f, shY}, {cx + W * 0.22f, f.bottom() - 1}, {cx - W * 0.22f, f.bottom() - 1}});
    c.paint(rb, ramp(Hue::Leaf), {2, true, true});
    trim(c, rb);
    Mask em = f.mask();
    em.ellipse(cx, shY + H * 0.2f, 3.5f, 3.f).rect(ix(cx) - 3, ix(shY + H * 0.2f), 7, 3);
    c.paint(em, ramp(Hue::Slime), {3, true, false});
    c.set(ix(cx) - 1, ix(shY + H * 0.2f), kInk); c.set(ix(cx) + 1, ix(shY + H * 0.2f), kInk);
    // drips of slime running off the hem
    for (int k = 0; k < 4; ++k) {
        // The drips stand at -0.36, -0.12, 0.12 and 0.36 of the width, and odd ones are 2 pixels
        // taller in all. Each has its own mask so that it is painted as a separate drop.
        float x = cx - W * 0.36f + k * W * 0.24f;
        Mask d = f.mask();
        d.ellipse(x, f.bottom() - 2, 1.6f, 1.6f + (k % 2));
        c.paint(d, ramp(Hue::Slime), {3, true, false});
    }
    // arms: the staff rises to cast, both hands fly up when startled
    float lhX = cx - W * 0.34f, lhY = shY + H * 0.26f, rhX = cx + W * 0.32f, rhY = shY + H * 0.24f;
    if (casting) { lhX -= f.room * 0.8f; lhY -= H * 0.22f; }
    // This replaces the hands' heights instead of adding to them: 0.1 of the height above the
    // shoulders, or 0.02 in the flinch. The staff is skipped in this group, so the hands are
    // empty.
    if (startled) { lhY = shY - H * (hurt ? 0.02f : 0.1f); rhY = shY - H * (hurt ? 0.02f : 0.1f); lhX -= 2; rhX += 2; }
    Mask a = f.mask();
    a.line(cx - W * 0.22f, shY + 1, lhX, lhY, 4.f).line(cx + W * 0.22f, shY + 1, rhX, rhY, 4.f);
    c.paint(a, ramp(Hue::Forest), {2, true, false});
    Mask hands = f.mask();
    hands.ellipse(lhX, lhY, 2.2f, 2.2f).ellipse(rhX, rhY, 2.2f, 2.2f);
    c.paint(hands, ramp(Hue::Slime), {2, true, false});
    if (!startled) {
        Mask st = f.mask();
        float sTop = top + (casting ? -1.f : H * 0.08f);
        // The staff stands upright at the left hand's x and so follows it sideways. At rest its
        // foot is on the ground; in a cast the foot hangs a quarter of the height below the hand
        // and the top rises past the head.
        st.line(lhX, casting ? lhY + H * 0.25f : f.bottom() - 1, lhX, sTop + 4, 2.f);
        c.paint(st, ramp(Hue::DarkWood), {2, true, false});
        Mask orb = f.mask();
        orb.ellipse(lhX, sTop + 2, 3.5f + (casting ? 1.5f : 0), 3.5f + (casting ? 1.5f : 0));
        c.paint(orb, ramp(Hue::Slime), {2, false, false, 0, 0, true});
        // the claw holding it
        c.line(ix(lhX) - 3, ix(sTop) + 6, ix(lhX) - 4, ix(sTop) + 1, ramp(Hue::Gold)[3]);
        c.line(ix(lhX) + 3, ix(sTop) + 6, ix(lhX) + 4, ix(sTop) + 1, ramp(Hue::Gold)[3]);
    }
    // a gold mantle across the shoulders
    Mask mt = f.mask();
    mt.ellipse(cx, shY + 1, W * 0.3f, H * 0.06f);
    c.paint(mt, ramp(Hue::Gold), {2, true, true});
    // the head: slime-green and glossy, wide eyes, a crown
    Mask hd = f.mask();
    hd.ellipse(cx, headY, headR, headR * 1.1f);
    hd.ellipse(cx, headY + headR * 0.9f, headR * 0.5f, headR * 0.4f);  // a dripping chin
    c.paint(hd, ramp(Hue::Slime), {2, true, true});
    c.set(ix(cx - headR * 0.5f), ix(headY - headR * 0.6f), ramp(Hue::White)[4]);
    int es = startled ? 2 : 1;
    eyes(c, cx, headY - 1, headR * 0.9f, hurt ? kInk : ramp(Hue::Red)[3], !hurt, es + (startled ? 0 : 1));
    if (startled) c.fillRect(ix(cx) - 1, ix(headY + headR * 0.5f), 3, 2, kInk);
    else c.fillRect(ix(cx) - 2, ix(headY + headR * 0.55f), 5, 1, ramp(Hue::Forest)[0]);
    Mask cr = f.mask();
    float y = headY - headR * 0.9f;
    cr.polygon({{cx - headR * 0.95f, y + 2}, {cx - headR, y - 4}, {cx - headR * 0.5f, y - 1}, {cx, y - 6}, {cx + headR * 0.5f, y - 1},
                {cx + headR, y - 4}, {cx + headR * 0.95f, y + 2}});
    c.paint(cr, ramp(Hue::Gold), {3, true, false});
    c.set(ix(cx), ix(y) - 2, ramp(Hue::Red)[4]);
    if (startled) {
        // Draws an exclamation mark beside the head: a bar of five rows, one empty row, then a
        // two-row dot.
        int x = ix(cx + W * 0.3f), yy = ix(top) + 1;
        c.fillRect(x, yy, 2, 5, ramp(Hue::Yellow)[4]);
        c.fillRect(x, yy + 6, 2, 2, ramp(Hue::Yellow)[4]);
    }
    if (hurt)  // sweat drops
        for (int k = -1; k <= 1; k += 2) c.fillRect(ix(cx + k * (headR + 2)), ix(headY) - 2, 1, 2, ramp(Hue::Sky)[4]);
}

// The crystal queen: a faceted gown, wings of shards, a crown of crystal points.
void krystal(Fig& f) {
    Canvas& c = f.c;
    float W = f.w, H = f.h, cx = f.cx();
    float top = f.y0 + (f.group == "yawn" ? 1.f : 0.f);
    float cast = f.act;
    bool yawning = f.group == "yawn";
    float headR = W * 0.1f;
    float headY = top + H * 0.2f;
    float shY = headY + headR + 1, waistY = top + H * 0.48f;
    // wings of shards behind her, spreading as she casts
    for (int k = -1; k <= 1; k += 2)
        for (int j = 0; j < 3; ++j) {
            Mask s = f.mask();
            // Negative angles point up, so the three shards fan from steep to level: -0.9, -0.45
            // and 0 radians at rest. Casting takes off up to 0.2 at cast 1, which tilts the fan
            // upward, and lengthens the shards by a share of f.room. The upper ones are longer, at
            // 0.46, 0.40 and 0.34 of the width.
            float ang = -0.9f + j * 0.45f - cast * 0.2f;
            float len = W * (0.34f + 0.06f * (2 - j)) + cast * f.room;
            float bx = cx + k * W * 0.06f, by = shY + 2;
            float tx = bx + k * std::cos(ang) * len, ty = by + std::sin(ang) * len * 0.8f;
            s.polygon({{bx, by - 2}, {tx, ty}, {bx + k * 2.f, by + 3}});
            c.paint(s, ramp(Hue::Crystal), {3 - (j % 2), true, false});
            c.set(ix(tx), ix(ty), ramp(Hue::White)[4]);
        }
    // the gown: a skirt cut like a gem
    Mask g = f.mask();
    g.polygon({{cx - W * 0.1f, waistY}, {cx + W * 0.1f, waistY}, {cx + W * 0.42f, f.bottom() - 4}, {cx + W * 0.3f, f.bottom() - 1},
               {cx - W * 0.3f, f.bottom() - 1}, {cx - W * 0.42f, f.bottom() - 4}});
    c.paint(g, ramp(Hue::Navy), {2, true, true});
    // The folds spread from 0.03 of the width apart at the waist to 0.15 at the hem, so the outer
    // two end at the skirt's lower corners. The comparison adds 1 for k -1 alone, making that one
    // fold brighter.
    for (int k = -2; k <= 2; ++k) c.line(ix(cx + k * W * 0.03f), ix(waistY + 1), ix(cx + k * W * 0.15f), ix(f.bottom() - 2), ramp(Hue::Blue)[3 + (k == -1)]);
    // Trim follows the folds so that their ends do not break the icy edge. The bodice then
    // overlaps the waist by a pixel and hides the join.
    trim(c, g, Hue::Ice);
    // bodice
    Mask b = f.mask();
    b.polygon({{cx - W * 0.13f, shY}, {cx + W * 0.13f, shY}, {cx + W * 0.08f, waistY + 1}, {cx - W * 0.08f, waistY + 1}});
    c.paint(b, ramp(Hue::Violet), {2, true, true});
    Mask gem = f.mask();
    gem.polygon({{cx, shY + 2}, {cx + 2, shY + 5}, {cx, shY + 8}, {cx - 2, shY + 5}});
    c.paint(gem, ramp(Hue::Ice), {4, false, false});
    // arms: raised and spread in the casts, one hand at the mouth in a yawn
    Mask a = f.mask();
    for (int k = -1; k <= 1; k += 2) {
        // Cast 1 lifts the hands from 0.22 of the height below the shoulders to 0.08 above them.
        // The orb at the end repeats this formula for the left hand, so the two must be kept in
        // step.
        float hx = cx + k * (W * 0.22f + cast * f.room * 0.6f), hy = shY + H * (0.22f - 0.3f * cast);
        if (yawning && k < 0) { hx = cx - headR * 0.4f; hy = headY + headR * 0.8f; }
        a.line(cx + k * W * 0.12f, shY + 1, hx, hy, 2.2f);
    }
    c.paint(a, ramp(Hue::White), {2, true, false});
    // head, long violet hair, crown of crystal points
    Mask hair = f.mask();
    hair.ellipse(cx, headY, headR * 1.35f, headR * 1.3f);
    hair.rect(ix(cx - headR * 1.35f), ix(headY), ix(headR * 2.7f) + 1, ix(H * 0.2f));
    c.paint(hair, ramp(Hue::Purple), {2, true, true});
    Mask hd = f.mask();
    hd.ellipse(cx, headY + 1, headR, headR * 1.05f);
    c.paint(hd, ramp(Hue::Silk), {3, true, true});
    if (yawning) {
        c.fillRect(ix(cx - headR * 0.55f) - 1, ix(headY), 2, 1, ramp(Hue::Purple)[0]);
        c.fillRect(ix(cx + headR * 0.55f) - 1, ix(headY), 2, 1, ramp(Hue::Purple)[0]);
        c.fillRect(ix(cx) - 1, ix(headY) + 2, 2, 2 + (f.step == 2 ? 1 : 0), ramp(Hue::Blood)[1]);
    } else {
        eyes(c, cx, headY, headR * 1.1f, ramp(Hue::Navy)[0], false);
        c.set(ix(cx - headR * 0.55f), ix(headY), ramp(Hue::Pink)[4]);
        c.set(ix(cx + headR * 0.55f), ix(headY), ramp(Hue::Pink)[4]);
        c.fillRect(ix(cx) - 1, ix(headY) + 3, 2, 1, ramp(Hue::Red)[2]);
    }
    Mask cr = f.mask();
    float y = headY - headR * 0.9f;
    // Five points half a head radius apart span the full head, with heights of 3, 4.5, 7, 4.5 and
    // 3 pixels.
    for (int k = -2; k <= 2; ++k) {
        float x = cx + k * headR * 0.5f, tall = (k == 0 ? 7.f : (std::abs(k) == 1 ? 4.5f : 3.f));
        cr.polygon({{x - 1.5f, y + 1}, {x, y - tall}, {x + 1.5f, y + 1}});
    }
    c.paint(cr, ramp(Hue::Ice), {3, true, false});
    c.set(ix(cx), ix(y) - 5, ramp(Hue::White)[4]);
    if (cast > 0) {
        // In cast3 the orb hangs over the head on the centre line; in other casts it sits 2 pixels
        // above the left hand.
        float ox = f.group == "cast3" ? cx : cx - W * 0.22f - cast * f.room * 0.6f;
        float oy = f.group == "cast3" ? top + H * 0.02f + 4 : shY + H * (0.22f - 0.3f * cast) - 2;
        Mask orb = f.mask();
        orb.ellipse(ox, oy, 1.5f + cast * 4, 1.5f + cast * 4);
        c.paint(orb, ramp(Hue::Crystal), {2, false, false, 0, 0, true});
    }
}

void rasteslime(Fig& f) {
    Canvas& c = f.c;
    // Holds 0 outside the suck group, which leaves the idle mouth and height unchanged; inside it,
    // time itself opens the mouth.
    float suck = f.group == "suck" ? f.t : 0;
    float pulse = f.breath;
    // Width and height breathe in opposite directions, so the slime looks squashed rather than
    // scaled. For a 100 by 80 box it is 94 by 73.6 at breath 0 and 100 by 69.6 at breath 1. Parts
    // are placed upward from B, so the base stays on the ground.
    float bw = f.w * (0.94f + 0.06f * pulse), bh = f.h * (0.92f - 0.05f * pulse + 0.05f * suck);
    float cx = f.cx(), B = f.bottom();
    Mask m = f.mask();
    m.ellipse(cx, B - bh * 0.42f, bw / 2, bh * 0.42f);
    m.ellipse(cx - bw * 0.06f, B - bh * 0.62f, bw * 0.34f, bh * 0.38f);
    for (int k = 0; k < 4; ++k) m.ellipse(cx - bw * 0.38f + k * bw * 0.25f, B - 2.5f, bw * 0.07f, 3.f);
    // The lumps along the base have a radius of 3 but sit 2.5 above the ground, so this clears the
    // part that would sink below it.
    m.rect(0, ix(B), c.width(), 400, false);
    c.paint(m, ramp(Hue::Slime), {1, false, false, 0, 17, true});
    // Inside: bubbles rising and the bones of what it swallowed.
    for (int k = 0; k < 9; ++k) {
        // The noise for x and for the radius depends on k alone, so a bubble keeps its column and
        // size through the animation. The height also takes step, so it changes from frame to
        // frame.
        float x = cx + (noise01(k, 3, 5) - 0.5f) * bw * 0.7f, y = B - bh * (0.1f + 0.6f * noise01(k, 7, 5 + f.step));
        float r = 1.5f + 3 * noise01(k, 9, 5);
        Mask bub = f.mask();
        // Cutting the bubble to the body keeps those near the edge from showing outside the slime.
        bub.ellipse(x, y, r, r).intersect(m);
        c.fill(bub, withAlpha(ramp(Hue::Poison)[4], 110));
        c.set(ix(x - r * 0.4f), ix(y - r * 0.4f), withAlpha(ramp(Hue::White)[4], 200));
    }
    // The bones are laid over the finished body with partial alpha, which is what makes them look
    // sunk in it. Painted first, they would be covered.
    Mask bone = f.mask();
    float bx = cx + bw * 0.22f, by = B - bh * 0.2f;
    bone.line(bx - 8, by + 3, bx + 7, by - 2, 3.f).ellipse(bx - 8, by + 3, 2.5f, 2.5f).ellipse(bx + 7, by - 2, 2.5f, 2.5f);
    c.fill(bone, withAlpha(ramp(Hue::Bone)[2], 120));
    Mask skull = f.mask();
    skull.ellipse(cx - bw * 0.3f, B - bh * 0.18f, 5, 4.5f);
    c.fill(skull, withAlpha(ramp(Hue::Bone)[2], 110));
    // glossy highlights
    Mask hl = f.mask();
    hl.ellipse(cx - bw * 0.22f, B - bh * 0.78f, bw * 0.09f, bh * 0.06f);
    hl.ellipse(cx - bw * 0.34f, B - bh * 0.6f, bw * 0.025f, bh * 0.04f);
    c.fill(hl, withAlpha(ramp(Hue::White)[4], 200));
    // angry eyes under a heavy brow, and a mouth that gapes as it sucks
    float ey = B - bh * 0.5f;
    for (int k = -1; k <= 1; k += 2) {
        float ex = cx + k * bw * 0.14f;
        Mask e = f.mask();
        e.ellipse(ex, ey, 4, 4.5f);
        c.paint(e, ramp(Hue::Yellow), {3, false, false});
        c.fillRect(ix(ex) - 1, ix(ey) - 2, 3, 5, kInk);
        Mask brow = f.mask();
        brow.polygon({{ex - k * 7.f, ey - 8}, {ex + k * 6.f, ey - 4}, {ex + k * 6.f, ey - 2}, {ex - k * 7.f, ey - 5}});
        c.paint(brow, ramp(Hue::Forest), {0, false, false});
    }
    // At suck 1 the mouth widens from 0.1 to 0.24 of the body width, and its half height grows
    // from 2.5 by 0.14 of the body height. A body 100 by 70 goes from 10 by 2.5 to 24 by 12.3.
    float mw = bw * 0.1f + suck * bw * 0.14f, mh = 2.5f + suck * bh * 0.14f;
    Mask mo = f.mask();
    mo.ellipse(cx, B - bh * 0.27f, mw, mh);
    c.paint(mo, ramp(Hue::Forest), {0, false, false});
    // The spacing is a share of the mouth's width and the row hangs from its upper edge, so the
    // teeth spread and rise as it opens. They gain a pixel of length once suck is above 0.
    for (int k = -2; k <= 2; ++k) {
        int tx = ix(cx + k * mw * 0.4f);
        c.fillRect(tx, ix(B - bh * 0.27f - mh) + 1, 2, 2 + (suck > 0), ramp(Hue::Bone)[4]);
    }
    // the crown, with gems
    Mask cr = f.mask();
    // The crown keeps a fixed size in pixels, but its height is taken from the breathing body, so
    // it rides up and down with the slime.
    float y = B - bh * 0.96f;
    cr.polygon({{cx - 15, y + 9}, {cx - 16, y - 5}, {cx - 8, y + 2}, {cx, y - 9}, {cx + 8, y + 2}, {cx + 16, y - 5}, {cx + 15, y + 9}});
    c.paint(cr, ramp(Hue::Gold), {3, true, false});
    c.fillRect(ix(cx) - 1, ix(y) + 2, 3, 3, ramp(Hue::Red)[4]);
    c.fillRect(ix(cx) - 10, ix(y) + 4, 2, 2, ramp(Hue::Blue)[4]);
    c.fillRect(ix(cx) + 9, ix(y) + 4, 2, 2, ramp(Hue::Blue)[4]);
    c.fillRect(ix(cx) - 15, ix(y) + 7, 31, 2, ramp(Hue::Gold)[1]);
}

// An unknown sprite name falls through all the branches and draws nothing, so a new boss gets no
// glow until it has a branch here. Glow sizes are shares of the figure's box.
void aura(Fig& f, const std::string& s) {
    Canvas& c = f.c;
    if (s == "monster_zuro") {
        // Uses the same prefix test as lord, so casts, the transform and the large form get the
        // brighter violet with alpha 110 instead of 60.
        bool hot = f.group.rfind("cast", 0) == 0 || f.group == "transform" || f.group == "large form";
        glowBehind(c, f.cx(), f.y0 + f.h * 0.55f, f.w * 0.62f, f.h * 0.6f, ramp(Hue::Violet)[hot ? 3 : 1], hot ? 110 : 60);
    } else if (s == "monster_dovuz") {
        glowBehind(c, f.cx(), f.y0 + f.h * 0.6f, f.w * 0.6f, f.h * 0.55f, ramp(Hue::Slime)[3], f.group == "cast" ? 120 : 60);
    } else if (s == "monster_krystal") {
        glowBehind(c, f.cx(), f.y0 + f.h * 0.45f, f.w * 0.62f, f.h * 0.55f, ramp(Hue::Crystal)[4], f.act > 0 ? 120 : 70);
        // Mixing step with the length of the group name varies the number handed to sparkles
        // between frames, and between groups whose names differ in length.
        sparkles(c, f.cx(), f.y0 + f.h * 0.45f, f.w * 0.55f, f.h * 0.5f, 5, static_cast<unsigned>(f.step * 13 + f.group.size()), ramp(Hue::White)[4]);
    } else if (s == "monster_rasteslime") {
        // Measured from the bottom, as the slime's body is, so the glow stays centred on the mass
        // above the ground.
        glowBehind(c, f.cx(), f.bottom() - f.h * 0.45f, f.w * 0.56f, f.h * 0.55f, ramp(Hue::Slime)[4], 50);
    }
}

}  // namespace artgen::monster
