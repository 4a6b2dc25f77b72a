/*
 * Paints one frame of a dungeon creature per call onto the canvas held in Fig, taking its size
 * from the figure's box and its motion from values such as breath, sway, step, act and lift(). A
 * painter builds shapes in fresh masks, colours them through the canvas, then sets single pixels
 * for eyes, teeth and cracks. There is no depth sorting: later painting covers earlier painting,
 * so statement order is layer order, back to front. Nothing is kept between calls, so animation
 * comes from what Fig carries. Y grows downward, and many lengths are fractions of the box so that
 * figures scale with it.
 */
#include "tools/artgen/MonsterKit.h"

namespace artgen::monster {
namespace {

// A bat wing from the shoulder (sx, sy) reaching `span` toward `dir`: three finger bones
// and the scalloped skin between them.
void batWing(Mask& m, float sx, float sy, float span, float lift, int dir, float drop) {
    // A positive lift puts the wing tip above the shoulder and a negative one puts it below. With
    // sy 20, a lift of 9.6 gives tipY 10.4 and a lift of -5.8 gives 25.8, so one outline serves
    // both beats.
    float tipY = sy - lift;
    // The points run along the top edge to the tip at full span, then back along the underside,
    // where drop pulls the points down unevenly: the one at 0.48 of the span takes the whole drop,
    // its neighbours 0.4 and 0.5 of it. Since dir multiplies just the x offsets, 1 and -1 give
    // mirror images.
    m.polygon({{sx, sy - 2}, {sx + dir * span * 0.45f, tipY - 1}, {sx + dir * span, tipY + 1},
               {sx + dir * span * 0.86f, sy + drop * 0.6f + 2}, {sx + dir * span * 0.64f, sy + drop * 0.4f},
               {sx + dir * span * 0.48f, sy + drop + 3}, {sx + dir * span * 0.28f, sy + drop * 0.5f + 1}, {sx, sy + 3}});
}

void wingBones(Canvas& c, float sx, float sy, float span, float lift, int dir, float drop) {
    Rgba bone = ramp(Hue::Purple)[0];
    float tipY = sy - lift;
    c.line(ix(sx), ix(sy - 1), ix(sx + dir * span * 0.45f), ix(tipY), bone);
    c.line(ix(sx + dir * span * 0.45f), ix(tipY), ix(sx + dir * span * 0.64f), ix(sy + drop * 0.4f - 1), bone);
    c.line(ix(sx + dir * span * 0.45f), ix(tipY), ix(sx + dir * span * 0.86f), ix(sy + drop * 0.6f), bone);
}

}  // namespace

// The front and side views are separate drawings that share the beat, the lift and the centre.
// f.right picks between them, and the front view returns early.
void bat(Fig& f) {
    Canvas& c = f.c;
    // Two beats: wings raised, then swept down with the body bobbing up on the stroke.
    float up = f.breath < 0.5f ? 1.f : -0.6f;
    // On the down stroke lift is -0.6 times its raised value, so the tips fall below the
    // shoulders, and drop grows from 1 to 4 to sag the skin. For a height of 30 the two lifts are
    // 9.6 and -5.76, with no wing pose in between.
    float lift = up * f.h * 0.32f, drop = up > 0 ? 1.f : 4.f;
    float cy = f.y0 + f.h * 0.5f - (up < 0 ? f.lift() : 0);
    float cx = f.cx();
    if (!f.right) {
        Mask w = f.mask();
        batWing(w, cx - 3, cy, f.w / 2 - 2, lift, -1, drop);
        batWing(w, cx + 3, cy, f.w / 2 - 2, lift, 1, drop);
        c.paint(w, ramp(Hue::Purple), {1, true, false});
        wingBones(c, cx - 3, cy, f.w / 2 - 2, lift, -1, drop);
        wingBones(c, cx + 3, cy, f.w / 2 - 2, lift, 1, drop);
        // The body goes on after the wings so that it hides where they join. Ears and feet share
        // its mask, so one paint call treats them as a single silhouette.
        Mask b = f.mask();
        b.ellipse(cx, cy + 1, 4.5f, 5.5f);
        b.polygon({{cx - 4, cy - 3}, {cx - 4, cy - 9}, {cx - 1, cy - 4}});
        b.polygon({{cx + 4, cy - 3}, {cx + 4, cy - 9}, {cx + 1, cy - 4}});
        b.polygon({{cx - 2, cy + 5}, {cx - 3, cy + 8}, {cx - 1, cy + 6}});  // feet tucked under
        b.polygon({{cx + 2, cy + 5}, {cx + 3, cy + 8}, {cx + 1, cy + 6}});
        c.paint(b, ramp(Hue::Black), {2, true, true});
        c.set(ix(cx) - 3, ix(cy) - 6, ramp(Hue::Pink)[2]); c.set(ix(cx) + 3, ix(cy) - 6, ramp(Hue::Pink)[2]);
        eyes(c, cx, cy - 1, 4, ramp(Hue::Red)[4], false);
        c.set(ix(cx) - 1, ix(cy) + 3, ramp(Hue::White)[4]);
        c.set(ix(cx) + 1, ix(cy) + 3, ramp(Hue::White)[4]);
        return;
    }
    // Flying right, seen from the side: the far wing small behind, the near wing broad,
    // the head pushed forward with its snout and one ear.
    float bx = cx - 2;
    // The far wing points forward and is painted before the body; the near wing points back and is
    // painted after it. Swapping these steps would put the wrong wing in front. The far one also
    // gets less span, lift and drop, which makes it look more distant.
    Mask far = f.mask();
    batWing(far, bx + 2, cy - 1, f.w * 0.32f, lift * 0.8f, 1, drop * 0.6f);
    c.paint(far, ramp(Hue::Shadow), {1, false, false});
    Mask b = f.mask();
    b.ellipse(bx, cy + 1, 5.5f, 4.f);
    b.ellipse(bx + 6, cy - 1, 3.5f, 3.2f);                           // head
    b.polygon({{bx + 8, cy - 1}, {bx + 12, cy}, {bx + 8, cy + 1.5f}});  // snout
    b.polygon({{bx + 4, cy - 3}, {bx + 5, cy - 9}, {bx + 7, cy - 3}});  // ear
    b.polygon({{bx - 5, cy + 2}, {bx - 8, cy + 4}, {bx - 4, cy + 4}});  // tail membrane
    c.paint(b, ramp(Hue::Black), {2, true, true});
    c.set(ix(bx + 5), ix(cy) - 6, ramp(Hue::Pink)[2]);
    c.fillRect(ix(bx + 7), ix(cy) - 2, 2, 1, ramp(Hue::Red)[4]);
    c.set(ix(bx + 9), ix(cy) + 1, ramp(Hue::White)[4]);
    Mask near = f.mask();
    batWing(near, bx, cy, f.w * 0.5f, lift, -1, drop);
    c.paint(near, ramp(Hue::Purple), {1, true, false});
    wingBones(c, bx, cy, f.w * 0.5f, lift, -1, drop);
}

// Both kinds of spider come from one skeleton. The widow flag changes proportions, colours and
// markings, but not the order of the layers.
void spider(Fig& f, bool widow) {
    Canvas& c = f.c;
    float cx = f.cx(), cy = f.y0 + f.h * 0.58f - f.lift() * 0.5f;
    Hue legHue = widow ? Hue::Black : Hue::DarkLeather;
    Mask legs = f.mask();
    for (int k = 0; k < 4; ++k) {
        // Neighbouring legs get opposite offsets, and a leg's offset flips when step goes up by
        // one, which makes the walk: at step 0 leg 0 gets -1.2 and leg 1 gets 1.2, at step 1 the
        // reverse. The left and right leg of a pair share the offset.
        float wob = ((k + f.step) % 2 ? 1.2f : -1.2f);
        float ly = cy - f.h * 0.2f + k * f.h * 0.15f;
        for (int s = -1; s <= 1; s += 2) {
            // The widow's legs arch high and thin; the spider's are short, thick and hairy.
            float knee = widow ? f.h * 0.34f : f.h * 0.16f;
            float kx = cx + s * f.w * (widow ? 0.3f : 0.26f), ky = ly - knee + wob;
            legs.line(cx + s * 3.f, cy, kx, ky, widow ? 1.f : 2.f);
            // The foot moves against the knee by half as much, so a knee lowered by 1.2 lifts its
            // foot by 0.6. The factor 3 - k fans the feet out: leg 3 stands widest and lowest,
            // while leg 0 stands 1.8 pixels nearer the centre and 3.6 higher.
            legs.line(kx, ky, cx + s * (f.w / 2 - 1 - (3 - k) * 0.6f), f.bottom() - 1 - (3 - k) * 1.2f - wob * 0.5f, widow ? 1.f : 1.8f);
        }
    }
    c.paint(legs, ramp(legHue), {2, false, false, widow ? 0.f : 0.3f, 7});
    // The bands follow the whole leg mask, including parts the body will cover, so this has to run
    // before the body is painted. Testing x + y on rows three apart shifts the dots from row to
    // row: x 0, 4, 8 on row 0, then 1, 5, 9 on row 3.
    if (!widow)  // bands on the legs
        for (int y = 0; y < c.height(); y += 3)
            for (int x = 0; x < c.width(); ++x)
                if (legs.get(x, y) && (x + y) % 4 == 0) c.set(x, y, ramp(Hue::Leather)[3]);
    Mask body = f.mask();
    float ar = widow ? 0.3f : 0.22f;
    // Breath moves the abdomen up by its full value but adds half of it to the radius. At breath 1
    // the top rises 1.5 pixels and the underside 0.5, so it swells mainly upward.
    body.ellipse(cx, cy + (widow ? 3.f : 2.f) - f.breath, f.w * ar * 0.85f + f.breath * 0.5f, f.h * (widow ? 0.36f : 0.3f) + f.breath * 0.5f);
    body.ellipse(cx, cy - f.h * 0.22f, f.w * 0.13f, f.h * 0.17f);
    c.paint(body, ramp(widow ? Hue::Black : Hue::Leather), {2, true, true, widow ? 0.f : 0.25f, 3});
    if (widow) {
        // glossy shell and the red hourglass
        c.set(ix(cx - f.w * 0.12f), ix(cy - 1), ramp(Hue::Silver)[3]);
        c.set(ix(cx - f.w * 0.1f), ix(cy - 2), ramp(Hue::Silver)[2]);
        int hx = ix(cx) - 1, hy = ix(cy + 2);
        c.fillRect(hx, hy, 3, 1, ramp(Hue::Red)[3]); c.set(hx + 1, hy + 1, ramp(Hue::Red)[3]); c.fillRect(hx, hy + 2, 3, 1, ramp(Hue::Red)[3]);
    } else {
        // a pale chevron pattern on the back
        for (int k = 0; k < 3; ++k) {
            int y = ix(cy + k * 3 - 1);
            c.set(ix(cx) - 2, y, ramp(Hue::Fur)[3]); c.set(ix(cx) - 1, y + 1, ramp(Hue::Fur)[3]);
            c.set(ix(cx) + 1, y + 1, ramp(Hue::Fur)[3]); c.set(ix(cx) + 2, y, ramp(Hue::Fur)[3]);
        }
    }
    float ey = cy - f.h * 0.26f;
    for (int k = -1; k <= 1; k += 2) {
        c.set(ix(cx) + k, ix(ey), ramp(Hue::Red)[4]);
        c.set(ix(cx) + 2 * k, ix(ey) - 1, ramp(Hue::Red)[3]);
        if (!widow) c.set(ix(cx) + 2 * k, ix(ey) + 1, ramp(Hue::Red)[3]);
        // fangs
        c.set(ix(cx) + k, ix(ey) + 3, ramp(widow ? Hue::Red : Hue::Bone)[3]);
    }
}

// The ball rides on bob while the tentacle tips are tied to the bottom of the box, so the
// tentacles stretch and shorten as the eye hovers instead of the whole picture sliding.
void floatingEye(Fig& f) {
    Canvas& c = f.c;
    float bob = f.lift() + f.sway * 0.5f;
    // The shorter side of the box sets the radius, which keeps the ball round in a box that is not
    // square: 40 by 30 gives 10.8.
    float cx = f.cx(), cy = f.y0 + f.h * 0.4f - bob, r = std::min(f.w, f.h) * 0.36f;
    Mask ten = f.mask();
    for (int k = -2; k <= 2; ++k) {
        float x = cx + k * r * 0.36f;
        // Adding k shifts the phase, so the tentacles swing out of step; a tip moves up to 2
        // pixels sideways and the joint half of that. The roots start inside the ball, which later
        // covers them: the outermost lies 0.72 r across and 0.6 r down, about 0.94 r from the
        // centre.
        float sway = std::sin(f.step * 1.7f + k) * 2.f;
        ten.line(x, cy + r * 0.6f, x + sway * 0.5f, cy + r * 1.2f, 1.8f);
        ten.line(x + sway * 0.5f, cy + r * 1.2f, x + sway, f.bottom() - 1 - std::abs(k), 1.3f);
    }
    c.paint(ten, ramp(Hue::Blood), {2, true, false});
    Mask ball = f.mask();
    ball.ellipse(cx, cy, r, r);
    c.paint(ball, ramp(Hue::White), {2, true, true});
    // veins
    for (int k = 0; k < 3; ++k) {
        // The angles 2.2, 3.0 and 3.8 radians all point left, from lower left to upper left, so
        // the veins keep to one side. They run inward from 0.95 r to 0.6 r, turning by 0.2 radians
        // on the way.
        float a = 2.2f + k * 0.8f;
        c.line(ix(cx + std::cos(a) * r * 0.95f), ix(cy + std::sin(a) * r * 0.95f), ix(cx + std::cos(a + 0.2f) * r * 0.6f), ix(cy + std::sin(a + 0.2f) * r * 0.6f), ramp(Hue::Red)[2]);
    }
    Mask iris = f.mask();
    // The iris, the pupil and the glint must share this offset, or the pupil would slide across
    // the iris as the gaze moves.
    float look = f.sway * r * 0.25f;
    iris.ellipse(cx + look, cy + 1, r * 0.45f, r * 0.45f);
    c.paint(iris, ramp(Hue::Red), {3, true, false});
    c.fillRect(ix(cx + look) - 1, ix(cy), 2, 2, kInk);
    c.set(ix(cx + look) - 2, ix(cy) - 1, ramp(Hue::White)[4]);
    // a heavy lid that droops as it breathes
    Mask lid = f.mask();
    lid.ellipse(cx, cy, r + 0.5f, r + 0.5f);
    // Clearing from this row down leaves just the cap of the disc. Breath moves the cut from 0.75
    // r above the centre to 0.5 r above it, so with r 10 the lid comes down 2.5 pixels. The extra
    // half pixel of radius lets it cover the ball's rim.
    lid.rect(0, ix(cy - r * (0.75f - 0.25f * f.breath)), c.width(), 400, false);
    c.paint(lid, ramp(Hue::Blood), {2, true, false});
}

void skullFlyer(Fig& f) {
    Canvas& c = f.c;
    float bob = f.lift() + f.sway;
    float cx = f.cx(), r = std::min(f.w, f.h) * 0.3f, cy = f.y0 + f.h * 0.55f - bob;
    // A mane of ghost fire streaming up and back.
    Mask fire = f.mask();
    // The flame tips take fl with different signs and strengths, so one side falls while the other
    // climbs. The tips hang from the top of the box and the roots from cy, so the flames also
    // stretch as the skull bobs.
    float fl = f.sway * 2;
    fire.polygon({{cx - r * 1.05f, cy}, {cx - r * 0.9f, f.y0 + r * 0.4f + fl}, {cx - r * 0.4f, cy - r * 0.9f},
                  {cx - r * 0.1f, f.y0 - fl * 0.5f}, {cx + r * 0.3f, cy - r * 0.9f}, {cx + r * 0.85f, f.y0 + r * 0.3f - fl},
                  {cx + r * 1.05f, cy}});
    c.paint(fire, ramp(Hue::Teal), {3, false, true});
    Mask inner = f.mask();
    inner.ellipse(cx, cy - r * 0.6f, r * 0.7f, r * 0.7f);
    // Without this cut the round glow would fill the notches between the flames.
    inner.intersect(fire);
    c.fill(inner, withAlpha(ramp(Hue::Teal)[4], 200));
    Mask s = f.mask();
    s.ellipse(cx, cy, r, r * 0.9f);
    s.rect(ix(cx - r * 0.6f), ix(cy), ix(r * 1.2f) + 1, ix(r * 1.1f));
    c.paint(s, ramp(Hue::Bone), {2, true, true});
    // a crack across the crown
    c.line(ix(cx + r * 0.2f), ix(cy - r * 0.85f), ix(cx + r * 0.4f), ix(cy - r * 0.4f), ramp(Hue::Bone)[0]);
    c.fillRect(ix(cx - r * 0.6f), ix(cy - 1), 3, 3, kInk);
    // This socket starts 2 pixels early because its 3 pixels grow to the right. With r 10 the two
    // sockets cover -6 to -4 and 4 to 6 around the centre, and the glints use +1 and -1 to land in
    // their middle columns.
    c.fillRect(ix(cx + r * 0.6f) - 2, ix(cy - 1), 3, 3, kInk);
    c.set(ix(cx - r * 0.6f) + 1, ix(cy), ramp(Hue::Teal)[4]);
    c.set(ix(cx + r * 0.6f) - 1, ix(cy), ramp(Hue::Teal)[4]);
    c.set(ix(cx), ix(cy + r * 0.35f), kInk);
    // teeth, the jaw chattering open on one beat
    int jaw = f.sway > 0.3f ? 1 : 0;
    for (int x = ix(cx - r * 0.5f); x < cx + r * 0.5f; x += 2) c.set(x, ix(cy + r * 0.8f) + jaw, kInk);
}

void frostElemental(Fig& f) {
    Canvas& c = f.c;
    float cx = f.cx(), bob = f.lift() + f.sway * 0.5f, cast = f.act;
    // The upper points follow top, and so the bob, while the lowest point is fixed to the bottom
    // of the box; the torso stretches as the head rises.
    float top = f.y0 - bob, H = f.h;
    // A faceted torso, a head of ice and shards that orbit it for arms.
    Mask m = f.mask();
    m.polygon({{cx, top + H * 0.2f}, {cx + f.w * 0.24f, top + H * 0.46f}, {cx + f.w * 0.08f, f.bottom() - H * 0.16f},
               {cx, f.bottom() - 1}, {cx - f.w * 0.08f, f.bottom() - H * 0.16f}, {cx - f.w * 0.24f, top + H * 0.46f}});
    c.paint(m, ramp(Hue::Ice), {2, true, false});
    Mask lit = f.mask();
    lit.polygon({{cx, top + H * 0.2f}, {cx - f.w * 0.24f, top + H * 0.46f}, {cx, f.bottom() - 1}});
    // The triangle's straight outer edge runs outside the torso where that narrows toward the
    // foot, so without this step the pale facet would tint empty space.
    lit.intersect(m);
    c.fill(lit, withAlpha(ramp(Hue::Ice)[4], 140));
    // the core, brighter while it casts
    Mask core = f.mask();
    core.ellipse(cx, top + H * 0.48f, 2 + cast * 3, 3 + cast * 3);
    c.fill(core, withAlpha(ramp(Hue::White)[4], 200));
    Mask head = f.mask();
    head.polygon({{cx, top + 1}, {cx + f.w * 0.13f, top + H * 0.11f}, {cx + f.w * 0.06f, top + H * 0.22f}, {cx - f.w * 0.06f, top + H * 0.22f}, {cx - f.w * 0.13f, top + H * 0.11f}});
    head.polygon({{cx - f.w * 0.1f, top + H * 0.08f}, {cx - f.w * 0.2f, top - 1}, {cx - f.w * 0.04f, top + H * 0.05f}});
    head.polygon({{cx + f.w * 0.1f, top + H * 0.08f}, {cx + f.w * 0.2f, top - 1}, {cx + f.w * 0.04f, top + H * 0.05f}});
    c.paint(head, ramp(Hue::White), {2, true, false});
    eyes(c, cx, top + H * 0.12f, 4, ramp(Hue::Blue)[4], false);
    for (int s = -1; s <= 1; s += 2) {
        Mask a = f.mask();
        // Casting pushes both shards outward by a share of f.room and raises them, from 0.45 of
        // the height to 0.23 at cast 1. Multiplying sway by s sends one up while the other goes
        // down.
        float ax = cx + s * (f.w * 0.36f + cast * f.room * 0.8f), ay = top + H * (0.45f - cast * 0.22f) + s * f.sway;
        a.polygon({{ax, ay - H * 0.12f}, {ax + s * 3.f, ay}, {ax, ay + H * 0.12f}, {ax - s * 3.f, ay}});
        c.paint(a, ramp(Hue::Ice), {3, true, false});
        // small shards trailing the big one
        c.fillRect(ix(ax - s * 1.f), ix(ay + H * 0.2f), 2, 2, ramp(Hue::Ice)[3]);
    }
    if (cast > 0) {
        Mask orb = f.mask();
        orb.ellipse(cx, top + H * 0.3f - cast * 3, 1.5f + cast * 4, 1.5f + cast * 4);
        c.fill(orb, withAlpha(ramp(Hue::Ice)[4], 190));
        sparkles(c, cx, top + H * 0.3f, f.w * 0.4f, H * 0.25f, 4, static_cast<unsigned>(f.step * 7), ramp(Hue::White)[4]);
    }
}

// The legs are measured from the bottom of the box and the head and shoulders from top, which
// includes the lift, so the upper body heaves while the feet stay planted. The torso's lower edge
// is also tied to the bottom and overlaps the leg tops by 0.02 of the height, so no gap opens.
void golem(Fig& f) {
    Canvas& c = f.c;
    float cx = f.cx(), up = f.lift(), W = f.w, H = f.h;
    float top = f.y0 - up;
    Mask legs = f.mask();
    legs.rect(ix(cx - W * 0.3f), ix(f.bottom() - H * 0.22f), ix(W * 0.2f), ix(H * 0.22f) + 1);
    legs.rect(ix(cx + W * 0.1f), ix(f.bottom() - H * 0.22f), ix(W * 0.2f), ix(H * 0.22f) + 1);
    c.paint(legs, ramp(Hue::DarkStone), {2, true, false, 0.2f, 9});
    Mask body = f.mask();
    body.polygon({{cx - W * 0.36f, top + H * 0.24f}, {cx + W * 0.36f, top + H * 0.24f}, {cx + W * 0.28f, f.bottom() - H * 0.2f}, {cx - W * 0.28f, f.bottom() - H * 0.2f}});
    c.paint(body, ramp(Hue::Stone), {2, true, true, 0.25f, 11});
    // Boulder shoulders and long arms hanging to the knees.
    Mask arms = f.mask();
    arms.ellipse(cx - W * 0.38f, top + H * 0.3f, W * 0.13f, H * 0.09f).ellipse(cx + W * 0.38f, top + H * 0.3f, W * 0.13f, H * 0.09f);
    arms.rect(ix(f.x0), ix(top + H * 0.32f), ix(W * 0.17f), ix(H * 0.44f));
    arms.rect(ix(f.x0 + W * 0.83f), ix(top + H * 0.32f), ix(W * 0.17f), ix(H * 0.44f));
    c.paint(arms, ramp(Hue::Stone), {2, true, true, 0.25f, 13});
    Mask head = f.mask();
    head.rect(ix(cx - W * 0.15f), ix(top), ix(W * 0.3f), ix(H * 0.24f));
    c.paint(head, ramp(Hue::Stone), {2, true, true, 0.2f, 15});
    // cracks, moss and the runes that drive it
    c.line(ix(cx - W * 0.2f), ix(top + H * 0.3f), ix(cx - W * 0.1f), ix(top + H * 0.45f), ramp(Hue::DarkStone)[0]);
    c.line(ix(cx + W * 0.15f), ix(top + H * 0.55f), ix(cx + W * 0.24f), ix(top + H * 0.62f), ramp(Hue::DarkStone)[0]);
    for (int k = 0; k < 6; ++k) c.set(ix(cx - W * 0.34f + k), ix(top + H * 0.24f) + (k % 2), ramp(Hue::Leaf)[2 + k % 2]);
    for (int k = 0; k < 4; ++k) c.set(ix(f.x0 + W * 0.86f + k % 2), ix(top + H * 0.24f) + k, ramp(Hue::Leaf)[2]);
    // The brow slit and the chest rune share this level, so they brighten together when breath
    // passes 0.5.
    int glowLv = f.breath > 0.5f ? 4 : 3;
    c.fillRect(ix(cx - W * 0.1f), ix(top + H * 0.1f), ix(W * 0.2f), 2, ramp(Hue::Teal)[glowLv]);
    int rx = ix(cx), ry = ix(top + H * 0.38f);
    c.fillRect(rx - 1, ry, 3, 1, ramp(Hue::Teal)[glowLv]); c.fillRect(rx, ry, 1, 6, ramp(Hue::Teal)[glowLv]);
    c.fillRect(rx - 2, ry + 3, 5, 1, ramp(Hue::Teal)[glowLv]);
}

void ghost(Fig& f) {
    Canvas& c = f.c;
    float cx = f.cx(), bob = f.lift() + f.sway * 0.6f;
    float top = f.y0 - bob;
    Mask m = f.mask();
    m.ellipse(cx, top + f.h * 0.3f, f.w * 0.36f, f.h * 0.28f);
    m.rect(ix(cx - f.w * 0.36f), ix(top + f.h * 0.3f), ix(f.w * 0.72f) + 1, ix(f.h * 0.45f));
    // The four lobes sit 0.18 of the width apart with a radius of 0.09, so they touch and together
    // match the width of the block above. Alternate lobes hang 2 pixels lower, and the pattern
    // swaps with step, which ripples the hem.
    for (int k = 0; k < 4; ++k)
        m.ellipse(cx - f.w * 0.27f + k * f.w * 0.18f + f.sway, top + f.h * 0.76f + ((k + f.step) % 2) * 2, f.w * 0.09f, f.h * 0.08f);
    // little arms held out
    m.ellipse(cx - f.w * 0.42f, top + f.h * 0.5f - f.breath, f.w * 0.09f, f.h * 0.05f);
    m.ellipse(cx + f.w * 0.42f, top + f.h * 0.5f + f.breath, f.w * 0.09f, f.h * 0.05f);
    c.paint(m, ramp(Hue::Pink), {3, true, true});
    Mask hair = f.mask();
    hair.ellipse(cx, top + f.h * 0.22f, f.w * 0.4f, f.h * 0.2f);
    // Cuts the hair off just above the eyes. The side lock has to be added after this clear, or
    // its lower part would be erased.
    hair.rect(0, ix(top + f.h * 0.24f), c.width(), 400, false);
    hair.ellipse(cx + f.w * 0.3f, top + f.h * 0.3f, f.w * 0.1f, f.h * 0.12f);  // a lock falling over one side
    c.paint(hair, ramp(Hue::Violet));
    // a bow in the hair
    c.fillRect(ix(cx - f.w * 0.28f), ix(top + f.h * 0.08f), 2, 2, ramp(Hue::Red)[3]);
    c.fillRect(ix(cx - f.w * 0.28f) + 3, ix(top + f.h * 0.08f), 2, 2, ramp(Hue::Red)[3]);
    c.set(ix(cx - f.w * 0.28f) + 2, ix(top + f.h * 0.08f) + 1, ramp(Hue::Red)[1]);
    eyes(c, cx, top + f.h * 0.33f, f.w * 0.25f, kInk, true, 2);
    c.set(ix(cx - f.w * 0.2f), ix(top + f.h * 0.42f), ramp(Hue::Red)[4]);
    c.set(ix(cx + f.w * 0.2f), ix(top + f.h * 0.42f), ramp(Hue::Red)[4]);
    c.fillRect(ix(cx) - 1, ix(top + f.h * 0.45f), 3, 1 + (f.breath > 0.5f ? 1 : 0), ramp(Hue::Purple)[0]);
}

void muncher(Fig& f) {
    Canvas& c = f.c;
    float cx = f.cx();
    Mask stem = f.mask();
    // The stem top and the head both use lean while the root stays put, so the plant bends from
    // the ground without the head coming off.
    float lean = f.sway * 2;
    stem.line(cx, f.bottom() - 1, cx + 1 + lean, f.y0 + f.h * 0.55f, 3.f);
    stem.ellipse(cx - f.w * 0.25f, f.bottom() - 3, f.w * 0.2f, 2.5f).ellipse(cx + f.w * 0.25f, f.bottom() - 3, f.w * 0.2f, 2.5f);
    stem.polygon({{cx - 1, f.bottom() - f.h * 0.3f}, {cx - f.w * 0.3f, f.bottom() - f.h * 0.45f}, {cx - 1, f.bottom() - f.h * 0.22f}});
    c.paint(stem, ramp(Hue::Forest), {2, true, false});
    // Step 1 gives 0.2, step 2 gives 0.8 and other steps give 0.5, so the jaws never shut fully.
    float open = 0.2f + 0.6f * (f.step == 1 ? 0.f : f.step == 2 ? 1.f : 0.5f);
    Mask head = f.mask();
    float hy = f.y0 + f.h * 0.38f, hx = cx + lean;
    head.ellipse(hx, hy, f.w * 0.42f, f.h * 0.36f);
    Mask mouth = f.mask();
    // The wedge's point lies at 0.46 of the width, just outside the head's 0.42 radius, so
    // subtracting it splits the head into two separate jaws facing right.
    mouth.polygon({{hx - f.w * 0.46f, hy}, {hx + f.w * 0.46f, hy - f.h * 0.34f * open}, {hx + f.w * 0.46f, hy + f.h * 0.34f * open}});
    head.subtract(mouth);
    c.paint(head, ramp(Hue::Red), {2, true, true});
    for (int k = 0; k < 5; ++k) {
        float x = hx - f.w * 0.3f + k * f.w * 0.15f;
        // Gives half the wedge's height at x by straight-line proportion, so the teeth follow the
        // gums at whatever opening. For a 40 by 40 box and open 0.5, the first tooth gets 6.8 *
        // 6.4 / 36.8, about 1.2, and the last about 5.6.
        float d = f.h * 0.34f * open * (x - (hx - f.w * 0.46f)) / (f.w * 0.92f);
        c.set(ix(x), ix(hy - d) + 1, ramp(Hue::White)[4]);
        c.set(ix(x), ix(hy + d) - 1, ramp(Hue::White)[4]);
    }
    for (int k = 0; k < 4; ++k) c.set(ix(hx - f.w * 0.2f + k * 4), ix(hy - f.h * 0.24f), ramp(Hue::Yellow)[4]);
}

}  // namespace artgen::monster
