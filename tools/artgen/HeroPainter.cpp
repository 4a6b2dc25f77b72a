/*
 * Paints the hero in one armour look and one pose onto a canvas that may be larger than the
 * figure. The look is first resolved into colours and switches per body part, and the pose into a
 * skeleton of coordinates; a short-lived painter then uses both to lay the parts down from back to
 * front. Nearly all shapes are built in the figure's own coordinates and shifted to the canvas
 * when painted. Later parts overwrite earlier ones, so the order of the drawing calls decides what
 * hides what. Lying, sitting and kneeling bypass all this and use a small separate drawing. The
 * outline is added last on either path, once the silhouette is complete.
 */
#include "tools/artgen/HeroPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

using S = ArmorStyle;

// What each body part is covered with, worked out from the look's style.
struct Outfit {
    // An empty colour means the part is uncovered: torso, arms, legs, feet and fists fall back to
    // skin, while an empty skirt or belt is simply not drawn.
    std::optional<Hue> torso, sleeves, legs, boots, skirt, belt, gloves;
    bool longSleeves = false;
    int skirtLen = 0;        // rows of skirt below the waist
    bool shorts = false;
    // These switches add texture or ornament over the base colours; torso() reads chain, scales,
    // quilt, straps and ribs after it has filled the body rectangle.
    bool chain = false, scales = false, quilt = false, straps = false, paint = false, ribs = false;
    bool cloak = false, hood = false, helmet = false, hat = false, wideBrim = false, horns = false;
    bool pauldrons = false, wings = false, spikes = false, emblem = false, bracers = false, capeBack = false;
    ArmorMark mark = ArmorMark::None;
    bool furTrim = false, glow = false;
};

// Turns style, part bits and mark into an Outfit in three layers: part bits become switches,
// common defaults are set, then the style overrides them. Torso, sleeves, skirt, belt and gloves
// start empty, so a style that leaves one out shows skin or nothing there.
Outfit outfitFor(const ArmorLook& l) {
    Outfit o;
    const std::uint32_t p = l.parts;
    o.hood = p & kHood; o.helmet = p & kHelmet; o.horns = p & kHorns; o.pauldrons = p & kPauldrons;
    o.wings = p & kWings; o.spikes = p & kSpikes; o.emblem = p & kEmblem; o.bracers = p & kBracers;
    o.capeBack = p & kCapeBack; o.wideBrim = p & kWideBrim; o.glow = p & kGlow;
    // Boots and legs are set before the switch because several styles rely on these defaults; a
    // style that wants bare legs or feet has to reset them itself.
    o.boots = Hue::DarkLeather;
    o.legs = Hue::Navy;
    o.mark = l.mark;
    switch (l.style) {
    case S::Bare: o.legs.reset(); o.boots.reset(); o.shorts = true; break;
    case S::Plate: o.torso = l.main; o.sleeves = l.main; o.longSleeves = true; o.legs = l.main; o.boots = l.main;
        o.belt = l.trim; o.gloves = l.main; break;
    case S::Chain: o.torso = l.main; o.sleeves = l.main; o.longSleeves = true; o.chain = true; o.legs = l.trim;
        o.belt = Hue::Leather; o.boots = Hue::Leather; break;
    case S::Scale: o.torso = l.main; o.sleeves = l.main; o.scales = true; o.legs = Hue::DarkLeather; o.belt = l.trim;
        o.boots = l.trim; break;
    case S::Leather: o.torso = l.main; o.sleeves = l.main; o.legs = Hue::DarkLeather; o.belt = l.trim;
        o.boots = l.trim; o.gloves = Hue::DarkLeather;
        if (p & kStripes) o.quilt = true;
        break;
    // A length of 8 is a threshold as well as a number of rows: skirt() takes 8 or more as
    // floor-length and places the hem from the feet instead of counting down from the waist.
    case S::Robe: o.torso = l.main; o.sleeves = l.main; o.longSleeves = true; o.skirt = l.main; o.skirtLen = 8;
        o.belt = l.trim; o.legs.reset(); break;
    case S::Shirt: o.torso = l.main; o.sleeves = l.main; o.legs = l.trim; o.belt = Hue::DarkLeather;
        if (p & kStripes) o.quilt = true;
        if (p & kTunic) { o.skirt = l.main; o.skirtLen = 3; o.legs = Hue::Linen; }  // a tunic to mid-thigh over hose
        break;
    case S::Sack: o.legs.reset(); o.boots.reset(); break;  // the sack itself is drawn over the body
    case S::Loincloth: o.legs.reset(); o.boots.reset(); o.skirt = l.main; o.skirtLen = 5; o.belt = l.trim; break;
    case S::Pants: o.legs = l.main; o.belt = l.trim; o.boots = l.trim; break;
    // Harness looks have no torso colour, so the straps lie on bare skin. Only CrossStraps uses
    // the strap code in torso(); Bandolier and SpikedCollar are drawn by chestMark(), and the mark
    // also picks the colours of legs, boots and belt here.
    case S::Harness:
        o.straps = l.mark == ArmorMark::CrossStraps;
        o.legs = l.mark == ArmorMark::CrossStraps ? Hue::Black : (l.mark == ArmorMark::Bandolier ? Hue::Bronze : Hue::DarkLeather);
        o.boots = l.mark == ArmorMark::SpikedCollar ? l.main : Hue::DarkLeather;
        o.belt = l.mark == ArmorMark::SpikedCollar ? l.trim : (l.mark == ArmorMark::Bandolier ? Hue::DarkLeather : l.trim);
        break;
    case S::Belt: o.legs = Hue::Navy; o.belt = l.main; break;
    case S::Cloak: o.torso = Hue::Linen; o.sleeves = Hue::Linen; o.cloak = true; o.legs = Hue::DarkLeather; break;
    // Sets both cloak and capeBack: the cloak switch shortens the cape and adds the front edges,
    // and capeBack adds the panel that draw() lays over the figure seen from behind.
    case S::Cape: o.torso = l.trim; o.sleeves = l.trim; o.longSleeves = true; o.cloak = true; o.legs = l.trim;
        o.capeBack = true; break;
    case S::Vest: o.torso = l.main; o.sleeves = Hue::Linen; o.quilt = true; o.legs = l.trim; o.belt = l.trim; break;
    case S::Paint: o.paint = true; o.legs.reset(); o.boots.reset(); o.skirt = l.trim; o.skirtLen = 3;
        if (l.mark == ArmorMark::TribalPaint) o.skirtLen = 6;  // a grass skirt to the knee
        break;
    // A trinket look is bare apart from its shorts; the mark supplies the ornament, and belt()
    // chooses the colour of the shorts by that mark.
    case S::Trinket:
        o.shorts = true; o.legs.reset(); o.boots.reset();
        break;
    case S::Hat: o.torso = l.main; o.sleeves = l.main; o.hat = true; o.legs = Hue::Navy; o.belt = l.trim; break;
    // Trim in bone colour is not used for the legs but replaced with dark leather. Sleeves stay
    // empty, so the arms are bare.
    case S::Hide: o.torso = l.main; o.furTrim = true; o.legs = l.trim == Hue::Bone ? Hue::DarkLeather : l.trim;
        o.belt = Hue::DarkLeather; break;
    case S::Bone: o.torso = Hue::DarkLeather; o.ribs = true; o.sleeves = Hue::DarkLeather; o.legs = Hue::DarkLeather;
        o.belt = l.main; o.boots = l.main; break;
    case S::Jacket: o.torso = l.main; o.sleeves = l.main; o.longSleeves = true; o.legs = Hue::Navy; o.belt = l.trim;
        o.skirt = l.main; o.skirtLen = 3; break;
    }
    return o;
}

// The skeleton that the drawing methods share. Coordinates are those of the 96 x 96 figure,
// without ox and oy; Painter adds the offset when it writes to the canvas. Integer members name
// pixel columns and rows, while the float head centre is a continuous position, which matters when
// mirroring.
struct Geo {
    Facing f;
    int ox, oy;       // cell offset (large cells centre the 96 x 96 figure)
    int t;            // top row of the figure (outline row)
    float hx, hy;     // head centre
    float hr;         // head radius
    int tx0, tx1;     // torso columns
    int ty0, ty1;     // torso rows
    int waist;        // belt row
    int footY;        // lowest foot row
    Pixel shoulderW, shoulderS, handW, handS;  // weapon side and shield side
    bool side;        // facing left or right
    int dir;          // +1 facing right, -1 facing left, 0 front/back
};

// Derives the skeleton from the feet and the top of the head. A standing hero without a box or
// lift gets footY 62, t 28, torso rows 45 to 55, waist 53 and head centre row 37.5; the other
// methods measure from these, so a change here moves the whole figure.
Geo geometry(const HeroPose& hp, int ox, int oy) {
    Geo g{};
    g.f = hp.facing; g.ox = ox; g.oy = oy;
    // Any pose but Stand sits four rows lower, head and feet alike, so the figure keeps its
    // height.
    int bob = hp.pose == Pose::Stand ? 0 : 4;
    g.footY = 62 + bob;
    g.t = 28 + bob;
    // With fitBox the feet are set two rows above the box's lower edge, and the figure is at most
    // 34 rows tall. A box at y 40 with height 30 gives footY 68 and t = max(34, 40) = 40. Without
    // fitBox the box can only push the top down, which shortens the figure while the feet stay.
    if (hp.fitBox && hp.box.w > 0) { g.footY = hp.box.y + hp.box.h - 2; g.t = std::max(g.footY - 34, hp.box.y); }
    else if (hp.box.w > 0) g.t = std::max(g.t, hp.box.y);
    // The lift moves both ends equally, so it never changes the height measured next.
    g.footY -= hp.lift; g.t -= hp.lift;
    int avail = g.footY - g.t;
    // There are two body sizes, not a continuous scale. At 34 rows or more the head takes 17 rows
    // and the torso 11; below that they take 15 and 9, and the legs get what is left.
    g.hr = avail >= 34 ? 8.5f : 7.5f;
    int torsoLen = avail >= 34 ? 11 : 9;
    // The hands come from a table of poses that knows nothing of the box or the lift, so they need
    // the same shift as the feet. In the fitBox case the lift is already contained in footY.
    int dy = hp.fitBox ? g.footY - (62 + bob) : -hp.lift;
    g.side = hp.facing == Facing::Left || hp.facing == Facing::Right;
    g.dir = hp.facing == Facing::Right ? 1 : (hp.facing == Facing::Left ? -1 : 0);
    g.handW = weaponHand(hp.facing, hp.pose);
    g.handS = shieldHand(hp.facing, hp.pose);
    g.handW.y += dy; g.handS.y += dy;
    // The torso starts right under the head's diameter: 28 + 17 = 45 for the tall figure. The belt
    // row is two rows above the torso's last one, so belt and skirt overlap the body without a
    // gap.
    g.ty0 = g.t + static_cast<int>(2 * g.hr); g.ty1 = g.ty0 + torsoLen - 1; g.waist = g.ty1 - 2;
    g.hy = g.t + g.hr + 1;
    if (!g.side) {
        g.hx = 48;
        g.tx0 = 41; g.tx1 = 54;
        // Seen from behind, the two shoulders swap screen sides, so the weapon stays in the same
        // hand when the hero turns round. Columns 40 and 55 lie just outside the torso's 41 to 54.
        bool right = hp.facing == Facing::Up;  // weapon arm on the screen's right when seen from behind
        g.shoulderW = {right ? 55 : 40, g.ty0 + 2};
        g.shoulderS = {right ? 40 : 55, g.ty0 + 2};
    } else {
        // Drawn facing right, mirrored for left (x -> 95 - x); hands are placed after.
        g.hx = 47;
        g.tx0 = 43; g.tx1 = 51;
        g.shoulderW = {46, g.ty0 + 2};
        g.shoulderS = {48, g.ty0 + 2};
        if (hp.facing == Facing::Left) {
            // Pixel columns mirror as 95 - x but a continuous position as 96 - x, hence the + 1
            // for the head: 47 becomes 49. The torso's ends also change places, 43 to 51 becoming
            // 44 to 52, so that tx0 stays the smaller one.
            g.hx = 95 - g.hx + 1; int a = 95 - g.tx1, b = 95 - g.tx0; g.tx0 = a; g.tx1 = b;
            g.shoulderW.x = 95 - g.shoulderW.x; g.shoulderS.x = 95 - g.shoulderS.x;
        }
    }
    return g;
}

// Holds references to canvas, look and pose, so it must not outlive the call that made it. It is
// filled by a plain brace list in paintHero(), which means the order of the members must match
// that list.
struct Painter {
    Canvas& c;
    const ArmorLook& look;
    const HeroPose& hp;
    Outfit o;
    Geo g;
    int W, H;

    // Masks have the canvas's size but are drawn in figure coordinates; the offset comes in later
    // through paint(), or through an explicit shift before c.fill().
    Mask mask() const { return Mask(W, H); }
    int X(int x) const { return x + g.ox; }
    int Y(int y) const { return y + g.oy; }
    // Takes the mask by value, so the caller's mask stays unshifted and can still be tested with
    // figure coordinates afterwards, as the texture loops do.
    void paint(Mask m, Hue h, Shade s = {}) { c.paint(m.shifted(g.ox, g.oy), ramp(h), s); }

    // Draws the legs before the torso, which then covers their top rows. Boots are painted over
    // the lower end of each leg.
    void legs() {
        // Two legs; a stride lifts one and sets the other forward.
        bool front = !g.side;
        // The legs begin one row above the torso's last row, so no gap can open between body and
        // legs.
        int top = g.ty1 - 1, foot = g.footY;
        auto leg = [&](int x0, int w, int lift, int fwd) {
            Mask m = mask();
            // Lifting shortens the leg from below while its top stays put. With top 54 and foot 62
            // a resting leg has 9 rows, and one lifted by 2 has 7 and ends at row 60; the boot
            // moves up by the same amount.
            m.rect(x0 + fwd, top, w, foot - top + 1 - lift);
            Hue legHue = o.legs.value_or(Hue::Skin);
            paint(m, legHue, {2, true, false});
            Mask b = mask();
            b.rect(x0 + fwd - (g.side ? 0 : 0), foot - 2 - lift, w + (g.side ? 1 : 0), 3);
            if (g.side && g.dir > 0) b.rect(x0 + fwd + w, foot - 1 - lift, 1, 2);
            if (g.side && g.dir < 0) b.rect(x0 + fwd - 1, foot - 1 - lift, 1, 2);
            // Without boots the same shape is painted as a bare foot in skin colour.
            paint(b, o.boots.value_or(Hue::Skin), {o.boots ? 1 : 2, true, false});
        };
        // From front or back the legs stand in columns 42 to 46 and 49 to 53. StrideA lifts the
        // left one on screen and StrideB the right one.
        if (front) {
            int liftL = 0, liftR = 0;
            if (hp.pose == Pose::StrideA) liftL = 2;
            if (hp.pose == Pose::StrideB) liftR = 2;
            leg(42, 5, liftL, 0);
            leg(49, 5, liftR, 0);
        } else {
            // In profile a standing hero shows a single leg, since the far one is hidden behind
            // it.
            int cx = (g.tx0 + g.tx1) / 2;
            if (hp.pose == Pose::Stand) { leg(cx - 2, 5, 0, 0); }
            else {
                // Stride legs stand three columns to either side of the middle. The first one
                // drawn is raised by a row, and the sign of s puts it left for StrideA and right
                // otherwise, so the two strides alternate.
                int s = hp.pose == Pose::StrideA ? 3 : -3;
                leg(cx - 2 - s, 4, 1, 0);
                leg(cx - 2 + s, 4, 0, 0);
            }
        }
    }

    // Must run before the other parts: wings and cape are full shapes whose middle is meant to be
    // hidden by the body painted over them. The cape in turn goes over the roots of the wings.
    void capeBehind() {
        if (!(o.capeBack || o.cloak || o.wings)) return;
        if (o.wings) {
            Mask m = mask();
            float y = g.t + 20;
            if (!g.side) {
                m.polygon({{41, y}, {30, y - 8}, {31, y + 2}, {35, y + 8}, {41, y + 6}});
                m.polygon({{55, y}, {66, y - 8}, {65, y + 2}, {61, y + 8}, {55, y + 6}});
            } else {
                // In profile only one wing is drawn, and d points away from the direction the hero
                // faces, so one set of points serves both sides.
                float bx = g.dir > 0 ? 44 : 52;
                float d = static_cast<float>(-g.dir);
                m.polygon({{bx, y}, {bx + d * 8, y - 9}, {bx + d * 9, y + 2}, {bx + d * 3, y + 8}});
            }
            paint(m, look.trim == Hue::Sky ? Hue::White : look.main, {3, true, false});
        }
        if (o.capeBack || o.cloak) {
            Hue h = o.cloak && !o.capeBack ? look.main : look.main;
            Mask m = mask();
            // A cloak ends three rows above the lowest foot row and a plain cape one row above it:
            // 59 and 61 for the standing hero.
            int bottom = g.footY - (o.cloak ? 3 : 1);
            // Seen from behind the cape widens downwards. From the front it is a rectangle over
            // columns 39 to 56, of which the torso at 41 to 54 leaves just a margin on each side.
            if (g.f == Facing::Up) m.polygon({{40, float(g.ty0)}, {56, float(g.ty0)}, {59, float(bottom)}, {37, float(bottom)}});
            else if (g.f == Facing::Down) m.rect(39, g.ty0 + 1, 18, bottom - g.ty0 - 6);
            else {
                // The cape hangs from the back edge of the torso and trails behind. Facing right,
                // that edge is 43, so the top spans 42 to 47 and the bottom 38 to 42; the left
                // view mirrors it, with tx1 + 1 as the edge.
                float back = g.dir > 0 ? static_cast<float>(g.tx0) : static_cast<float>(g.tx1 + 1);
                float d = static_cast<float>(-g.dir);
                m.polygon({{back + d * 1, float(g.ty0)}, {back - d * 4, float(g.ty0)}, {back + d * 5, float(bottom)}, {back + d * 1, float(bottom)}});
            }
            paint(m, h, {1, true, true});
        }
    }

    // Fills the body rectangle, then adds texture, chest mark, straps, plates, closings and trim
    // on top. Each step overwrites the pixels of the earlier ones, so the order of the blocks is
    // part of the look.
    void torso() {
        Mask m = mask();
        m.rect(g.tx0, g.ty0, g.tx1 - g.tx0 + 1, g.ty1 - g.ty0 + 1);
        // Clearing the two upper corners rounds the shoulders; the profile torso keeps its
        // corners.
        if (!g.side) { m.set(g.tx0, g.ty0, false); m.set(g.tx1, g.ty0, false); }
        if (o.torso) {
            paint(m, *o.torso, {2, true, true, o.chain ? 0.0f : 0.15f, look.seed});
            if (o.chain) {  // ring texture
                // Rings are a checkerboard: just pixels with an even x + y are touched. They are
                // dark on rows divisible by 4 and light on the others, so row 48 gets shade 1 and
                // row 46 shade 3.
                for (int y = g.ty0 + 1; y < g.ty1; ++y)
                    for (int x = g.tx0 + 1; x < g.tx1; ++x)
                        if ((x + y) % 2 == 0 && m.get(x, y)) c.set(X(x), Y(y), ramp(*o.torso)[(y % 4 == 0) ? 1 : 3]);
            }
            if (o.scales) {
                // Rows of scales are three apart and shift by one column in turn. With the torso
                // starting at row 45 they lie at 47, 50 and 53, where (y / 3) % 2 is 1, 0 and 1.
                for (int y = g.ty0 + 2; y < g.ty1; y += 3)
                    for (int x = g.tx0 + ((y / 3) % 2); x <= g.tx1; x += 3) {
                        c.set(X(x), Y(y), ramp(*o.torso)[0]);
                        c.set(X(x + 1), Y(y + 1), ramp(*o.torso)[1]);
                    }
            }
            if (o.quilt) {
                // Seams run across every third row, which for the tall torso means rows 48, 51 and
                // 54. The outermost columns are left alone to keep the shaded edge.
                for (int y = g.ty0 + 3; y < g.ty1; y += 3)
                    for (int x = g.tx0 + 1; x < g.tx1; ++x) c.set(X(x), Y(y), ramp(*o.torso)[1]);
            }
        } else {
            paint(m, Hue::Skin, {2, true, true});
            // Chest and belly lines so a bare torso reads as a body.
            if (g.f == Facing::Down) {
                c.set(X(45), Y(g.ty0 + 4), ramp(Hue::Skin)[1]); c.set(X(50), Y(g.ty0 + 4), ramp(Hue::Skin)[1]);
                c.set(X(47), Y(g.ty0 + 7), ramp(Hue::Skin)[1]); c.set(X(48), Y(g.ty0 + 7), ramp(Hue::Skin)[1]);
            }
        }
        // Comes after the base fill, which would wipe the mark out, and before straps and trim,
        // which may lie over it.
        chestMark();
        if (o.straps) {
            // Two broad straps crossing the chest, a buckle where they meet.
            Mask st = mask();
            if (!g.side) {
                // From front or back the straps cross in an X; in profile the narrow body has room
                // for just one diagonal.
                st.line(g.tx0 + 0.5f, g.ty0 + 0.5f, g.tx1 + 0.5f, g.ty1 - 1.5f, 2.6f);
                st.line(g.tx1 + 0.5f, g.ty0 + 0.5f, g.tx0 + 0.5f, g.ty1 - 1.5f, 2.6f);
            } else {
                st.line(g.tx0 + 1.5f, g.ty0 + 0.5f, g.tx1 - 0.5f, g.ty1 - 1.5f, 2.6f);
            }
            Mask body = mask();
            // The lines are 2.6 wide and run from corner to corner, so they would stick out over
            // the torso's edges without this clipping.
            body.rect(g.tx0, g.ty0, g.tx1 - g.tx0 + 1, g.ty1 - g.ty0 + 1);
            st.intersect(body);
            paint(st, look.main, {1, true, false});
            if (!g.side) { Mask bk = mask(); bk.ellipse(48, g.ty0 + (g.ty1 - g.ty0) / 2.f, 1.8f, 1.8f); paint(bk, look.trim, {3, true, false}); }
            // Iron studs along the straps.
            for (int y = g.ty0 + 1; y < g.ty1 - 1; y += 3)
                for (int x = g.tx0; x <= g.tx1; ++x)
                    if (st.get(x, y) && !st.get(x + 1, y) && (x + y) % 2 == 0) c.set(X(x), Y(y), ramp(look.trim)[4]);
        }
        // Planks replace the breastplate drawing altogether, which is why the branch below
        // excludes them, rivets included.
        if (o.torso && look.style == S::Plate && (look.parts & kPlanks)) {
            // Staves: upright planks with dark seams, held by two iron bands.
            const Ramp& pr = ramp(*o.torso);
            // Seams every third column, 43, 46, 49 and 52 on the front view, leave staves two
            // pixels wide between them.
            for (int x = g.tx0 + 2; x < g.tx1; x += 3)
                for (int y = g.ty0 + 1; y <= g.ty1; ++y) c.set(X(x), Y(y), pr[0]);
            // The bands go on after the seams so that the iron covers them. Columns divisible by 3
            // are brighter and read as nail heads.
            for (int y : {g.ty0 + 2, g.waist - 2})
                for (int x = g.tx0; x <= g.tx1; ++x) c.set(X(x), Y(y), ramp(Hue::Iron)[(x % 3) ? 2 : 4]);
        } else if (o.torso && look.style == S::Plate) {
            // Plates: a lit ridge down the breastplate and lames across the belly.
            const Ramp& pr = ramp(*o.torso);
            // The ridge is a lit column with a dark one to its right. It sits at 47 from the front
            // and moves towards the chest side in profile, to 49 facing right and 46 facing left.
            int mid = g.side ? (g.dir > 0 ? g.tx1 - 2 : g.tx0 + 2) : 47;
            if (g.f != Facing::Up) for (int y = g.ty0 + 1; y < g.waist - 1; ++y) { c.set(X(mid), Y(y), pr[4]); c.set(X(mid + 1), Y(y), pr[1]); }
            for (int y = g.waist - 3; y <= g.waist - 2; y += 2)
                for (int x = g.tx0 + 1; x < g.tx1; ++x) c.set(X(x), Y(y), pr[1]);
            // Runs after the ridge, so a rivet that falls on a ridge pixel replaces it.
            if (look.parts & kRivets)
                for (int x = g.tx0 + 1; x < g.tx1; x += 3) c.set(X(x), Y(g.ty0 + 2), ramp(Hue::Silver)[4]);
        }
        // The lace alternates between columns 47 and 48, the second a row lower than the first,
        // which gives a zigzag. It is a front closing and so is skipped for other facings.
        if (o.torso && (look.style == S::Leather || look.style == S::Vest) && g.f == Facing::Down) {
            // Lacing down the front.
            for (int y = g.ty0 + 2; y < g.waist - 1; y += 2) { c.set(X(47), Y(y), ramp(look.trim)[3]); c.set(X(48), Y(y + 1), ramp(look.trim)[3]); }
            if (look.parts & kRivets) for (int y = g.ty0 + 2; y < g.waist; y += 3) { c.set(X(g.tx0 + 2), Y(y), ramp(Hue::Silver)[4]); c.set(X(g.tx1 - 2), Y(y), ramp(Hue::Silver)[4]); }
        }
        // The border occupies the outermost column on each side, and the stitches show on odd rows
        // in the column next to it.
        if (o.torso && (look.parts & kStitch)) {
            // A darker border stitched down both sides of the jerkin.
            for (int y = g.ty0 + 1; y < g.waist; ++y) {
                c.set(X(g.tx0), Y(y), ramp(look.trim)[1]);
                c.set(X(g.tx1), Y(y), ramp(look.trim)[1]);
                if (y % 2) { c.set(X(g.tx0 + 1), Y(y), ramp(look.accent)[3]); c.set(X(g.tx1 - 1), Y(y), ramp(look.accent)[3]); }
            }
        }
        // The collar spans columns 44 to 51 from the front. In profile it is five columns wide and
        // lies off centre towards the face: 46 to 50 facing right, 45 to 49 facing left.
        if (o.torso && (look.parts & kCollar) && g.f != Facing::Up) {
            // A raised collar of the trim colour round the neck.
            int x0 = g.side ? (g.dir > 0 ? g.tx1 - 5 : g.tx0 + 1) : 44, x1 = g.side ? x0 + 4 : 51;
            for (int x = x0; x <= x1; ++x) { c.set(X(x), Y(g.ty0), ramp(look.trim)[3]); c.set(X(x), Y(g.ty0 + 1), ramp(look.trim)[1]); }
        }
        if (o.torso && (look.style == S::Robe || look.style == S::Jacket) && g.f == Facing::Down) {
            // A band of the trim colour down the opening.
            for (int y = g.ty0 + 1; y <= g.ty1; ++y) c.set(X(47), Y(y), ramp(look.trim)[3]), c.set(X(48), Y(y), ramp(look.trim)[2]);
        }
        // Skin pixels painted over the cloth open the neck, shaded darker to the right and
        // downwards.
        if (o.torso && (look.style == S::Shirt || look.style == S::Hat) && g.f == Facing::Down) {
            // An open collar.
            c.set(X(47), Y(g.ty0), ramp(Hue::Skin)[3]); c.set(X(48), Y(g.ty0), ramp(Hue::Skin)[2]);
            c.set(X(47), Y(g.ty0 + 1), ramp(Hue::Skin)[2]); c.set(X(48), Y(g.ty0 + 1), ramp(Hue::Skin)[1]);
        }
        if (o.ribs) {
            const Ramp& br = ramp(look.main);
            // Ribs take every second row. From front or back the test on x * 2 leaves out the two
            // middle columns, since 47 and 48 give a distance of 1 from 41 + 54 = 95; the bone
            // column drawn next fills them. The right half is one shade darker.
            for (int y = g.ty0 + 2; y < g.ty1 - 2; y += 2)
                for (int x = g.tx0 + 1; x < g.tx1; ++x)
                    if (g.side || std::abs(x * 2 - (g.tx0 + g.tx1)) > 1) c.set(X(x), Y(y), br[3 - (x > (g.tx0 + g.tx1) / 2)]);
            if (!g.side) for (int y = g.ty0 + 1; y < g.ty1 - 1; ++y) c.set(X(47), Y(y), br[2]), c.set(X(48), Y(y), br[3]);
        }
        if (o.furTrim) {
            const Ramp& fr = ramp(Hue::White);
            // Both edges are made ragged by the column number: the fur at the neck drops a row on
            // odd columns, and the lower edge rises a row on columns divisible by 3.
            for (int x = g.tx0; x <= g.tx1; ++x) {
                c.set(X(x), Y(g.ty0 + (x % 2)), fr[2 + x % 2]);
                c.set(X(x), Y(g.ty1 - 1 - (x % 3 == 0)), ramp(look.main)[0]);
            }
        }
        // A diamond of two, four and two pixels, lit from the upper left; it is worn on the front
        // only.
        if (o.emblem && g.f == Facing::Down) {
            const Ramp& er = ramp(look.accent);
            c.set(X(47), Y(g.ty0 + 3), er[4]); c.set(X(48), Y(g.ty0 + 3), er[3]);
            c.set(X(46), Y(g.ty0 + 4), er[3]); c.set(X(47), Y(g.ty0 + 4), er[2]); c.set(X(48), Y(g.ty0 + 4), er[2]); c.set(X(49), Y(g.ty0 + 4), er[1]);
            c.set(X(47), Y(g.ty0 + 5), er[1]); c.set(X(48), Y(g.ty0 + 5), er[1]);
        }
        if (o.cloak && g.f == Facing::Down) {  // the cloak's front edges hang over the shoulders
            Mask e = mask();
            // From the front the cape behind the body hardly shows, so these strips carry the
            // cloak's colour. They cover columns 40 to 42 and 53 to 55 and end at row 52, right
            // above the belt row.
            e.rect(g.tx0 - 1, g.ty0, 3, g.ty1 - g.ty0 - 2);
            e.rect(g.tx1 - 1, g.ty0, 3, g.ty1 - g.ty0 - 2);
            paint(e, look.main, {2, true, false});
        }
    }

    // Writes one pixel given in figure coordinates, with i as the index into the hue's ramp, where
    // 0 is the darkest tone and 4 the lightest.
    void dot(int x, int y, Hue h, int i) { c.set(X(x), Y(y), ramp(h)[i]); }
    // The column the chest's middle is drawn at: the body's middle seen from front or back,
    // toward the leading edge from the side.
    float chestX() const { return g.side ? (g.dir > 0 ? g.tx1 - 2.5f : g.tx0 + 2.5f) : 47.5f; }
    // The plain torso rectangle, corners included, used to cut broad strokes off at the body's
    // edge.
    Mask bodyMask() const { Mask b(W, H); b.rect(g.tx0, g.ty0, g.tx1 - g.tx0 + 1, g.ty1 - g.ty0 + 1); return b; }

    // What a bare-chested look wears on the chest, large enough to tell it at 1x.
    void chestMark() {
        using M = ArmorMark;
        // From behind, some marks are mirrored, some shrink to a cord at the neck, and some look
        // the same. Marks that belong to the waist or arms fall through to the default case here
        // and are handled by belt() and arm().
        const bool back = g.f == Facing::Up;
        const float cx = chestX();
        switch (o.mark) {
        case M::Bandolier: {
            // One broad strap from shoulder to hip, bronze buckles down it.
            Mask st = mask();
            // Seen from behind the strap's ends swap, so that it passes over the same shoulder as
            // on the front.
            float x0 = back ? g.tx1 - 1.f : g.tx0 + 2.f, x1 = back ? g.tx0 + 1.f : g.tx1 - 1.f;
            if (g.side) { x0 = g.dir > 0 ? g.tx0 + 1.f : g.tx1 - 1.f; x1 = g.dir > 0 ? g.tx1 - 1.f : g.tx0 + 1.f; }
            st.line(x0 + 0.5f, g.ty0 + 0.5f, x1 + 0.5f, g.waist - 0.5f, 3.2f);
            st.intersect(bodyMask());
            paint(st, look.main, {2, true, false});
            // Buckles sit at 30 and 65 percent of the way down. On the front view, with x0 43, x1
            // 53 and rows 45 to 52, that gives the pixels (46, 47) and (49, 49), each with a
            // darker neighbour on the right.
            for (float t : {0.3f, 0.65f}) {
                int bx = static_cast<int>(x0 + (x1 - x0) * t), by = static_cast<int>(g.ty0 + (g.waist - 1 - g.ty0) * t);
                dot(bx, by, look.trim, 4); dot(bx + 1, by, look.trim, 3);
            }
            break;
        }
        case M::SpikedCollar: {
            // Red straps over the shoulders held by an iron band across the chest.
            Mask st = mask();
            // Just the straps and the chest band are drawn here; the spiked shoulder plates of
            // this mark follow in arm(), over the upper ends.
            if (g.side) st.rect(static_cast<int>(cx) - 1, g.ty0, 2, g.waist - g.ty0);
            else { st.rect(g.tx0 + 2, g.ty0, 2, g.waist - g.ty0); st.rect(g.tx1 - 3, g.ty0, 2, g.waist - g.ty0); }
            paint(st, look.trim, {2, true, false});
            Mask band = mask();
            band.rect(g.tx0, g.ty0 + 4, g.tx1 - g.tx0 + 1, 2);
            paint(band, look.main, {3, true, false});
            for (int x = g.tx0 + 1; x < g.tx1; x += 3) dot(x, g.ty0 + 4, Hue::Silver, 4);
            break;
        }
        case M::BeadNecklace: {
            // Big bone and red beads hung low on the chest, a pair of tusks at the bottom.
            if (back) {
                for (int x = 44; x <= 51; x += 2) { dot(x, g.ty0 + 1, x % 4 ? Hue::Bone : Hue::Red, 3); dot(x + 1, g.ty0 + 1, Hue::Bone, 1); }
                break;
            }
            Mask beads = mask(), red = mask();
            const float half = g.side ? 3.5f : 5.f, depth = g.side ? 3.f : 4.f;
            float x0 = g.side ? cx - g.dir * 3.f : cx;
            int k = 0;
            // A step of half / 2 gives five beads. The 0.01 keeps the last one from being lost to
            // rounding when the steps add up.
            for (float x = x0 - half; x <= x0 + half + 0.01f; x += half / 2.f, ++k) {
                // A parabola makes the string sag: u is -1 and 1 at the ends and 0 in the middle.
                // On the front, with ty0 45 and depth 4, the beads lie at rows 46, 49, 50, 49 and
                // 46.
                float u = (x - x0) / half, y = g.ty0 + 1.f + depth * (1 - u * u);
                (k % 2 ? red : beads).ellipse(x, y, 1.5f, 1.5f);
            }
            paint(beads, Hue::Bone, {4, true, false});
            paint(red, look.accent, {2, true, false});
            // One row below the lowest bead centre, so the tusks appear to hang from it.
            int ty = static_cast<int>(g.ty0 + 1 + depth) + 1;
            dot(static_cast<int>(x0) - 1, ty, Hue::White, 4); dot(static_cast<int>(x0) - 1, ty + 1, Hue::White, 3);
            dot(static_cast<int>(x0) + 1, ty, Hue::White, 4); dot(static_cast<int>(x0) + 1, ty + 1, Hue::White, 3);
            break;
        }
        case M::CloverCharm: {
            // A green four-leaf clover on a cord, as big as the chest allows.
            const Ramp& cord = ramp(Hue::DarkLeather);
            if (back) { for (int x = 44; x <= 51; ++x) c.set(X(x), Y(g.ty0 + 1), cord[2]); break; }
            float y = g.ty0 + 3.5f;
            Mask cd = mask();
            // The cord is laid before the leaves, which then cover the end where it meets the
            // charm.
            if (!g.side) { cd.line(43.5f, g.ty0 + 0.5f, cx, y - 1, 1.f); cd.line(51.5f, g.ty0 + 0.5f, cx, y - 1, 1.f); }
            else cd.line(cx - g.dir * 3.f, g.ty0 + 0.5f, cx, y - 1, 1.f);
            c.fill(cd.shifted(g.ox, g.oy), cord[1]);
            Mask leaf = mask();
            float r = g.side ? 1.f : 1.4f;
            for (float dy : {-1.2f, 1.2f}) for (float dx : {-1.2f, 1.2f}) leaf.ellipse(cx + dx, y + dy, r, r);
            paint(leaf, look.main, {3, true, false});
            dot(static_cast<int>(cx), static_cast<int>(y), Hue::Leaf, 4);
            dot(static_cast<int>(cx + 1), static_cast<int>(y + 3), Hue::Forest, 2);
            break;
        }
        case M::StripePaint: {
            // Three blue slashes of paint across chest or back.
            const Ramp& pr = ramp(look.main);
            for (int k = 0; k < 3; ++k) {
                Mask sl = mask();
                // Spaces the slashes evenly: they start at columns 43, 47 and 51 from front or
                // back, and closer together in profile. The middle one gets a lighter tone.
                float x = (g.side ? g.tx0 + 1.f : g.tx0 + 2.f) + k * (g.side ? 2.6f : 4.f);
                sl.line(x + 2.5f, g.ty0 + 1.5f, x + 0.5f, g.ty0 + 7.5f, 1.6f);
                sl.intersect(bodyMask());
                c.fill(sl.shifted(g.ox, g.oy), pr[2 + (k == 1)]);
            }
            break;
        }
        case M::TribalPaint: {
            // A red zigzag band across the chest and a bone-tooth cord above it.
            const Ramp& pr = ramp(look.main);
            for (int x = g.tx0 + 1; x < g.tx1; ++x) {
                // The zigzag repeats every four columns: columns 42 to 45 land 5, 6, 4 and 3 rows
                // below ty0, and column 46 starts again at 5. A darker pixel below each makes the
                // line two rows thick.
                int y = g.ty0 + 4 + ((x / 2) % 2 ? 1 : -1) * ((x % 2) ? 1 : 0) + ((x / 2) % 2);
                c.set(X(x), Y(y), pr[3]); c.set(X(x), Y(y + 1), pr[2]);
            }
            if (!back)
                for (int x = static_cast<int>(cx) - 3; x <= static_cast<int>(cx) + 3; x += 2) dot(x, g.ty0 + 1 + (std::abs(x - cx) < 2), look.accent, 4);
            break;
        }
        case M::FlameMark: {
            // A burning mark: a tongue of flame with a bright core, on chest and back alike.
            float y = g.ty0 + 4.5f, w = g.side ? 2.2f : 3.4f;
            Mask fl = mask();
            fl.ellipse(cx, y, w, 2.2f);
            // Two peaks of unequal height rise from a rounded base, the taller one on the left, so
            // the flame does not look symmetrical.
            fl.polygon({{cx - w, y}, {cx - w * 0.3f, g.ty0 - 0.5f}, {cx + w * 0.2f, y - 3.f}, {cx + w * 0.9f, g.ty0 + 0.5f}, {cx + w, y}});
            paint(fl, look.main, {3, true, false});
            Mask core = mask();
            core.ellipse(cx, y + 0.5f, w * 0.45f, 1.3f);
            c.fill(core.shifted(g.ox, g.oy), ramp(look.accent)[4]);
            break;
        }
        case M::Sack: {
            // A shapeless sack from shoulders to thighs, woven, patched, with a hole or two.
            Mask sk = mask();
            // The sack reaches five rows below the belt row and therefore over the tops of the
            // legs, which works because legs() has already run.
            int bot = g.waist + 5;
            float l = g.tx0 - (g.side ? 0.f : 1.f), r = g.tx1 + (g.side ? 1.f : 2.f);
            sk.polygon({{l, float(g.ty0)}, {r, float(g.ty0)}, {r + 1.5f, float(bot + 1)}, {l - 1.5f, float(bot + 1)}});
            for (int x = static_cast<int>(l) - 2; x <= static_cast<int>(r) + 2; x += 2) sk.set(x, bot, false);  // a frayed hem
            // the sack's bottom corners, turned up, stick out over the shoulders
            if (!g.side) sk.rect(static_cast<int>(l) - 1, g.ty0 - 2, 2, 3).rect(static_cast<int>(r) - 1, g.ty0 - 2, 2, 3);
            else sk.rect(g.dir > 0 ? g.tx0 - 1 : g.tx1, g.ty0 - 2, 2, 3);
            paint(sk, look.main, {2, true, true, 0.2f, look.seed});
            const Ramp& br = ramp(look.main);
            // The weave darkens whole rows divisible by 3 and, on even rows, every fourth column.
            // The mask test keeps it off the gaps in the frayed hem.
            for (int y = g.ty0 + 1; y <= bot; ++y)
                for (int x = static_cast<int>(l) - 2; x <= static_cast<int>(r) + 2; ++x)
                    if (sk.get(x, y) && ((y % 3 == 0) || (x % 4 == 0 && y % 2 == 0))) c.set(X(x), Y(y), br[1]);
            // rope tied round the middle
            for (int x = static_cast<int>(l) - 1; x <= static_cast<int>(r) + 1; ++x)
                if (sk.get(x, g.waist - 1)) c.set(X(x), Y(g.waist - 1), ramp(look.trim)[(x % 2) ? 3 : 1]);
            // holes the skin shows through, and a square patch
            int hx = static_cast<int>(cx);
            // The hole shows on front and side views; the patch below it is drawn for the back as
            // well.
            if (!back) { c.fillRect(X(hx - 3), Y(g.ty0 + 3), 2, 2, ramp(Hue::Skin)[2]); c.set(X(hx - 3), Y(g.ty0 + 3), ramp(Hue::Skin)[0]); }
            c.fillRect(X(hx + (g.side ? -1 : 2)), Y(g.waist + 1), 3, 3, ramp(Hue::DarkLeather)[3]);
            c.set(X(hx + (g.side ? 0 : 3)), Y(g.waist + 2), ramp(Hue::DarkLeather)[1]);
            break;
        }
        case M::Soiled: {
            // Mud smeared over the chest.
            const Ramp& dr = ramp(Hue::Dirt);
            // Pairs of column and row offsets from the torso's upper left corner, sized for the
            // wide front view.
            const int spots[][2] = {{1, 2}, {2, 2}, {5, 5}, {6, 5}, {6, 6}, {9, 1}, {10, 2}, {3, 7}, {11, 6}};
            for (auto& sp : spots) {
                // The narrow profile shifts the spots two columns left, and those that miss the
                // torso's inside are dropped. Facing right, with the torso at 43 to 51, offset 9
                // lands on 50 and stays, while offset 10 lands on 51 and goes.
                int x = g.tx0 + sp[0] - (g.side ? 2 : 0);
                if (x > g.tx0 && x < g.tx1) c.set(X(x), Y(g.ty0 + sp[1]), dr[1 + (sp[0] % 2)]);
            }
            break;
        }
        case M::Torc: {
            // A broad gold collar with a teal stone.
            const Ramp& gr = ramp(look.trim);
            if (back) { for (int x = g.tx0 + 2; x <= g.tx1 - 2; ++x) { c.set(X(x), Y(g.ty0 + 1), gr[3]); c.set(X(x), Y(g.ty0 + 2), gr[1]); } break; }
            float half = g.side ? 3.5f : 6.f, x0 = g.side ? cx - g.dir * 2.f : cx;
            for (int x = static_cast<int>(x0 - half); x <= static_cast<int>(x0 + half); ++x) {
                float u = (x + 0.5f - x0) / half;
                // Casting the ends to int can include a column beyond the curve. Facing right, x0
                // is 46.5 and half is 3.5, so the loop reaches column 50, where u is 1.14; it is
                // skipped.
                if (std::abs(u) > 1.01f) continue;
                // The collar hangs two rows lower in the middle than at its ends, and the three
                // pixels set next make it three rows thick.
                int y = g.ty0 + 1 + static_cast<int>(std::lround(2.f * (1 - u * u)));
                c.set(X(x), Y(y), gr[4]); c.set(X(x), Y(y + 1), gr[2]); c.set(X(x), Y(y - 1), gr[3]);
            }
            Mask gem = mask();
            gem.ellipse(x0, g.ty0 + 4.5f, 1.2f, 1.2f);
            paint(gem, look.main, {3, true, false});
            break;
        }
        default: break;
        }
    }

    // Straw hanging from the waist in strands, ragged at the knee.
    void grassSkirt(int top, int bot) {
        Mask m = mask();
        int l = g.tx0 - (g.side ? 0 : 1), r = g.tx1 + (g.side ? 0 : 1);
        m.rect(l, top, r - l + 1, 2);
        // Each column is its own strand, cut short by none, one or two rows. With the bottom at
        // row 59, strand 42 ends there, 43 ends at 58 and 45 at 57.
        for (int x = l; x <= r; ++x) m.rect(x, top + 2, 1, bot - top - 1 - (x % 2) - ((x / 3) % 2));
        paint(m, look.trim, {3, true, false});
        const Ramp& sr = ramp(look.trim);
        for (int x = l; x <= r; ++x)
            for (int y = top + 2; y <= bot; ++y)
                if (m.get(x, y) && x % 2) c.set(X(x), Y(y), sr[1]);
        // The waistband goes on last, in the look's main colour, over the strands' upper edge.
        for (int x = l; x <= r; ++x) c.set(X(x), Y(top), ramp(look.main)[2 + (x % 2)]);
    }

    // Covers three kinds of garment: the grass skirt, the waistband with a hanging flap, and cloth
    // that widens towards the hem. The first returns early, since it does its own shading.
    void skirt() {
        if (!o.skirt) return;
        Mask m = mask();
        int top = g.waist, bot = g.waist + o.skirtLen + (o.skirtLen >= 8 ? (hp.pose == Pose::Stand ? 0 : -1) : 0);
        // A long skirt follows the feet, not the waist, and so keeps its distance from the ground
        // at either body size and when the figure is lifted.
        if (o.skirtLen >= 8) bot = g.footY - 2;
        // When the stored box reaches clearly below the feet, the hem is lowered to match. With
        // footY 62 and a box ending at 68, 66 is more than 63, so the hem moves to row 65.
        if (o.skirtLen >= 8 && hp.box.w > 0 && hp.box.y + hp.box.h - 2 > g.footY + 1) bot = hp.box.y + hp.box.h - 3;
        if (o.mark == ArmorMark::TribalPaint) { grassSkirt(top, top + o.skirtLen); return; }
        if (look.style == S::Loincloth || look.style == S::Paint) {
            // A waistband and a flap hanging between the legs; the long ones hang behind too.
            if (g.side) m.rect(g.tx0, top - 1, g.tx1 - g.tx0 + 1, 3);
            else m.rect(g.tx0, top - 1, g.tx1 - g.tx0 + 1, 3);
            bool big = look.style == S::Loincloth;
            // The loincloth gets a flap 6 wide and 6 long, the paint look one 4 wide and 5 long;
            // in profile both are 3 wide. Starting at column 45 or 46 centres them between the
            // legs.
            int fw = g.side ? 3 : (big ? 6 : 4), len = o.skirtLen + (big ? 1 : 2);
            int fx = g.side ? (g.dir > 0 ? g.tx1 - 2 : g.tx0) : (big ? 45 : 46);
            if (g.f == Facing::Up) len -= 2;
            m.rect(fx, top + 2, fw, len);
            // A last row, narrower by one pixel on each side, rounds the flap's end.
            m.rect(fx + 1, top + 2 + len, fw - 2, 1);
            // In profile the long loincloth also shows its rear flap, a row shorter than the front
            // one.
            if (big && g.side) { int bx = g.dir > 0 ? g.tx0 : g.tx1 - 2; m.rect(bx, top + 2, 3, len - 1); }
            if (o.mark == ArmorMark::Soiled)  // torn: notches bitten out of the hem
                for (int x = fx; x < fx + fw; x += 2) m.set(x, top + 1 + len, false), m.set(x + 1, top + 2 + len, false);
        } else if (!g.side) {
            // The cloth begins at the torso's width and spreads two columns to each side at the
            // hem; the profile version spreads by one.
            m.polygon({{float(g.tx0), float(top)}, {float(g.tx1 + 1), float(top)}, {float(g.tx1 + 3), float(bot + 1)}, {float(g.tx0 - 2), float(bot + 1)}});
        } else {
            m.polygon({{float(g.tx0), float(top)}, {float(g.tx1 + 1), float(top)}, {float(g.tx1 + 2), float(bot + 1)}, {float(g.tx0 - 1), float(bot + 1)}});
        }
        // Adding 7 to the look's seed gives the skirt another grain than the torso, which uses the
        // seed unchanged.
        paint(m, *o.skirt, {2, true, true, 0.1f, look.seed + 7});
        if (o.mark == ArmorMark::Torc)  // gold hem on the flap and waistband
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (m.get(x, y) && (!m.get(x, y + 1) || !m.get(x, y - 1)) && y > top) c.set(X(x), Y(y), ramp(look.trim)[3 + (x % 2)]);
        if (o.mark == ArmorMark::Soiled)  // stains
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (m.get(x, y) && hash2(x, y, look.seed) % 5 == 0) c.set(X(x), Y(y), ramp(Hue::DarkLeather)[1]);
        // hem
        if (o.skirtLen >= 4)
            for (int x = 0; x < W; ++x)
                if (m.get(x, bot) && !m.get(x, bot + 1)) c.set(X(x), Y(bot), ramp(look.trim)[2 + (x % 2)]);
    }

    // Adds whatever sits at the waist, over torso and skirt: shorts, then a belt, then the ring or
    // charm hanging from it.
    void belt() {
        using M = ArmorMark;
        if (o.shorts) {
            Mask m = mask();
            // Trinket looks sit the shorts a row lower: the chest is where the charm shows.
            int top = g.waist - (look.style == S::Trinket ? 0 : 1);
            // The shorts end at the same row whichever row they start on. With the waist at 53,
            // trinket looks cover 53 to 56 with four rows, and the others 52 to 56 with five.
            m.rect(g.tx0 + (g.side ? 0 : 1), top, g.tx1 - g.tx0 + (g.side ? 1 : -1), 5 - (g.waist - top == 0));
            // These three marks colour the shorts with the look's trim; other trinket looks get
            // navy ones.
            bool own = o.mark == M::BeadNecklace || o.mark == M::CloverCharm || o.mark == M::FootCharm;
            paint(m, look.style == S::Trinket ? (own ? look.trim : Hue::Navy) : look.trim, {2, true, false});
        }
        // The champion belt stands in for an ordinary one, even when the outfit names no belt
        // colour.
        if (o.mark == M::ChampionBelt) championBelt();
        else if (o.belt) {
            Mask m = mask();
            m.rect(g.tx0, g.waist, g.tx1 - g.tx0 + 1, 2);
            if (o.mark == M::RopeBelt) {
                // twisted rope, its knotted ends hanging at the hip
                for (int x = g.tx0; x <= g.tx1; ++x) { dot(x, g.waist, look.trim, (x % 2) ? 4 : 2); dot(x, g.waist + 1, look.trim, (x % 2) ? 1 : 3); }
                // The knot hangs near the front edge in profile, and near the left edge on screen
                // otherwise.
                int kx = g.side ? (g.dir > 0 ? g.tx1 - 1 : g.tx0 + 1) : g.tx0 + 2;
                Mask k = mask();
                k.rect(kx, g.waist, 2, 2).rect(kx, g.waist + 2, 1, 4).rect(kx + 1, g.waist + 2, 1, 3);
                paint(k, look.trim, {3, true, false});
            } else {
                paint(m, *o.belt, {2, true, false});
                if (g.f == Facing::Down) c.fillRect(X(47), Y(g.waist), 2, 2, ramp(Hue::Gold)[3]);
            }
        }
        if (o.mark == M::IronRing && g.f != Facing::Up) {
            // an iron ring holds the black cloth at the front
            Mask r = mask(), hole = mask();
            float rx = g.side ? chestX() + g.dir : 47.5f;
            r.ellipse(rx, g.waist + 1.5f, 2.f, 2.f);
            hole.ellipse(rx, g.waist + 1.5f, 0.8f, 0.8f);
            // Cutting the smaller disc out leaves a ring with the cloth visible through its
            // middle.
            r.subtract(hole);
            paint(r, look.trim, {3, true, false});
        }
        if (o.mark == M::FootCharm) {
            // a white rabbit's foot on a cord, hanging from the hip beside the thigh
            bool left = g.f == Facing::Up;
            // The charm changes screen side between front and back views, so it stays on the same
            // hip.
            int x = g.side ? (g.dir > 0 ? g.tx1 - 2 : g.tx0) : (left ? g.tx0 + 1 : g.tx1 - 4);
            for (int y = g.waist + 1; y < g.waist + 4; ++y) dot(x + 1, y, Hue::Leather, 3);
            Mask m = mask();
            m.ellipse(x + 1.5f, g.waist + 6.f, 2.f, 2.6f);
            paint(m, look.main, {3, true, false});
            dot(x + 1, g.waist + 8, look.accent, 3); dot(x + 2, g.waist + 8, look.accent, 2);
        }
    }

    // The muscle belt is most of the look: a wide studded band and a great gold plate.
    void championBelt() {
        Mask m = mask();
        int l = g.tx0 - (g.side ? 0 : 1), r = g.tx1 + (g.side ? 0 : 1);
        m.rect(l, g.waist - 3, r - l + 1, 5);
        paint(m, look.main, {2, true, false});
        // Studs on every second column mark the band's first and last rows, 50 and 54 when the
        // waist is at 53.
        for (int x = l + 1; x < r; x += 2) { dot(x, g.waist - 3, look.trim, 4); dot(x, g.waist + 1, look.trim, 2); }
        // The plate and its stone belong to the front, so the view from behind ends with the
        // studded band.
        if (g.f == Facing::Up) return;
        Mask plate = mask();
        float px = g.side ? chestX() + g.dir * 1.f : 47.5f;
        plate.ellipse(px, g.waist - 1.f, g.side ? 2.2f : 3.6f, 3.f);
        paint(plate, look.trim, {3, true, true});
        Mask gem = mask();
        gem.ellipse(px, g.waist - 1.f, 1.f, 1.f);
        paint(gem, look.accent, {3, true, false});
    }

    // Draws a whole arm from shoulder to hand: limb and sleeve, then bracers and painted marks,
    // then shoulder plates, and the fist last so that nothing covers the grip. Both arms use it,
    // and weaponSide just darkens the grip pixel.
    void arm(Pixel sh, Pixel hand, bool weaponSide) {
        Mask m = mask();
        m.line(sh.x + 0.5f, sh.y + 0.5f, hand.x + 0.5f, hand.y - 0.5f, 3.2f);
        Hue skin = Hue::Skin;
        if (o.sleeves) {
            if (o.longSleeves) paint(m, *o.sleeves, {2, true, false});
            else {
                paint(m, skin, {2, true, false});
                // A short sleeve is laid over a finished bare arm. It covers the upper 45 percent
                // and is slightly thicker, 3.4 against 3.2, so that no skin shows along its edges.
                Mask up = mask();
                float mx = sh.x + (hand.x - sh.x) * 0.45f, my = sh.y + (hand.y - sh.y) * 0.45f;
                up.line(sh.x + 0.5f, sh.y + 0.5f, mx + 0.5f, my + 0.5f, 3.4f);
                paint(up, *o.sleeves, {2, true, false});
            }
        } else {
            paint(m, skin, {2, true, false});
        }
        // Gives a point on the arm at its pixel's centre, with t 0 at the shoulder and 1 at the
        // hand.
        auto along = [&](float t) { return Pt{sh.x + (hand.x - sh.x) * t + 0.5f, sh.y + (hand.y - sh.y) * t + 0.5f}; };
        if (o.mark == ArmorMark::WrathBracers) {
            // Great red bracers from elbow to wrist, gold at both ends, a spike on the outside.
            Pt a = along(0.4f), b = along(0.82f);
            Mask br = mask();
            br.line(a.x, a.y, b.x, b.y, 4.4f);
            paint(br, look.main, {2, true, false});
            // gold bands at the two ends: the pixels that lie nearest each end along the arm
            const Ramp& gr = ramp(look.trim);
            // The lower limit of 1 on the squared length prevents a division by zero when shoulder
            // and hand fall together.
            float ax = b.x - a.x, ay = b.y - a.y, len2 = std::max(1.f, ax * ax + ay * ay), len = std::sqrt(len2);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    if (!br.get(x, y)) continue;
                    // Projects the pixel onto the bracer's axis and yields its distance from a in
                    // pixels. For an arm 10 long, the axis runs from 4 to 8.2 and len is 4.2, so
                    // the gold covers pixels with t below -0.6 or above 4.4, the ends of the broad
                    // stroke.
                    float t = ((x + 0.5f - a.x) * ax + (y + 0.5f - a.y) * ay) / len2 * len;
                    if (t < -0.6f || t > len + 0.2f) c.set(X(x), Y(y), gr[3]);
                }
            // The spike points away from the figure's middle column; in profile that says nothing
            // about the outside, so it points backwards instead.
            int out = hand.x < 48 ? -1 : 1;
            if (g.side) out = -g.dir;
            Pt m = along(0.6f);
            c.set(X(static_cast<int>(m.x) + out * 3), Y(static_cast<int>(m.y)), ramp(Hue::Silver)[4]);
            c.set(X(static_cast<int>(m.x) + out * 2), Y(static_cast<int>(m.y)), ramp(Hue::Silver)[2]);
        } else if (o.bracers) {
            Mask b = mask();
            float mx = sh.x + (hand.x - sh.x) * 0.7f, my = sh.y + (hand.y - sh.y) * 0.7f;
            b.line(mx + 0.5f, my - 1.f, hand.x + 0.5f, hand.y - 1.5f, 3.6f);
            paint(b, o.mark == ArmorMark::Torc ? look.trim : look.main, {2, true, false});
        }
        if (o.mark == ArmorMark::StripePaint || o.mark == ArmorMark::TribalPaint) {
            // painted bands round the upper arm
            for (float t : {0.25f, 0.45f}) {
                // Tribal paint has one band, at a quarter of the arm; stripe paint keeps both.
                if (o.mark == ArmorMark::TribalPaint && t > 0.3f) continue;
                Pt p = along(t);
                Mask band = mask();
                band.line(p.x - 1.6f, p.y, p.x + 1.6f, p.y, 1.f);
                band.intersect(m);
                c.fill(band.shifted(g.ox, g.oy), ramp(look.main)[2]);
            }
        }
        if (o.mark == ArmorMark::FlameMark) {
            // flames licking up the forearm
            Pt p = along(0.62f);
            Mask fl = mask();
            fl.polygon({{p.x - 1.5f, p.y + 2.f}, {p.x - 0.5f, p.y - 2.5f}, {p.x + 0.3f, p.y}, {p.x + 1.2f, p.y - 1.5f}, {p.x + 1.5f, p.y + 2.f}});
            // Lets the flames rise a little beyond the arm but no further than a small disc round
            // their centre. The copy of m is needed because unite() changes the mask it is called
            // on.
            fl.intersect(Mask(m).unite(Mask(W, H).ellipse(p.x, p.y, 2.5f, 2.5f)));
            paint(fl, look.main, {3, true, false});
            c.set(X(static_cast<int>(p.x)), Y(static_cast<int>(p.y) + 1), ramp(look.accent)[4]);
        }
        if (o.mark == ArmorMark::SpikedCollar) {
            // iron shoulder plates with spikes standing up from them
            Mask p = mask();
            p.ellipse(sh.x + 0.5f, sh.y + 0.5f, 3.f, 2.4f);
            paint(p, look.main, {3, true, false});
            const Ramp& sr = ramp(Hue::Silver);
            for (int k = -1; k <= 1; k += 2) {
                int x = sh.x + k;
                // From front or back each plate carries two spikes; in profile only the rear one
                // is kept.
                if (g.side && k != -g.dir) continue;
                c.set(X(x), Y(sh.y - 2), sr[3]); c.set(X(x), Y(sh.y - 3), sr[4]); c.set(X(x), Y(sh.y - 4), sr[4]);
            }
        }
        if (o.pauldrons) {
            Mask p = mask();
            p.ellipse(sh.x + 0.5f, sh.y + 0.5f, 3.2f + ((look.parts & kBig) ? 1 : 0), 2.6f);
            // Spiked shoulder plates, and those of a rubber look, take the trim colour instead of
            // the main one.
            paint(p, look.main == Hue::Rubber ? look.trim : (o.spikes ? look.trim : look.main), {3, true, false});
            if (o.spikes) c.set(X(sh.x), Y(sh.y - 3), ramp(look.trim)[4]);
        }
        // The fist: the pixel the weapon's grip lands on and its neighbours.
        Mask f = mask();
        f.rect(hand.x - 1, hand.y - 1, 3, 3);
        // Two opposite corners are cleared so that the fist does not look like a square block.
        f.set(hand.x - 1, hand.y - 1, false); f.set(hand.x + 1, hand.y + 1, false);
        Hue fist = o.gloves ? *o.gloves : skin;
        paint(f, fist, {2, true, false});
        c.set(X(hand.x), Y(hand.y), ramp(fist)[weaponSide ? 1 : 2]);
    }

    // Builds the head from skin, hair, face paint, eyes and headgear in that order. Each layer
    // relies on covering the one before it, and the headgear methods receive the raised head
    // position, so hats move with the head.
    void head() {
        float hx = g.hx, hy = g.hy;
        if (hp.act == HeroAct::LookUp || hp.act == HeroAct::LookUpHigh) hy -= 1;
        Mask headM = mask();
        headM.ellipse(hx, hy, g.side ? g.hr - 1 : g.hr, g.hr);
        paint(headM, Hue::Skin, {2, true, true});
        // hair
        Hue hair = Hue::HairBrown;
        Mask hairM = mask();
        if (g.f == Facing::Up) {
            hairM.ellipse(hx, hy, 8.5f, 8.5f);
            // The final false makes rect() clear pixels: the lower part of the hair disc is cut
            // away, and the narrower ellipse after it shapes the nape.
            hairM.rect(static_cast<int>(hx) - 8, static_cast<int>(hy) + 5, 17, 5, false);
            hairM.ellipse(hx, hy + 4, 6.5f, 4.f);
        } else if (g.f == Facing::Down) {
            hairM.ellipse(hx, hy - 1.5f, 8.8f, 7.6f);
            Mask face = mask();
            face.ellipse(hx, hy + 3.5f, 6.5f, 5.5f);
            hairM.subtract(face);
            // bangs
            for (int x = static_cast<int>(hx) - 5; x <= static_cast<int>(hx) + 5; x += 3) hairM.set(x, static_cast<int>(hy) - 1);
        } else {
            hairM.ellipse(hx, hy - 1.5f, 7.9f, 7.6f);
            Mask face = mask();
            face.ellipse(hx + g.dir * 3.5f, hy + 3.f, 5.5f, 5.5f);
            hairM.subtract(face);
            hairM.rect(g.dir > 0 ? static_cast<int>(hx) - 7 : static_cast<int>(hx) + 3, static_cast<int>(hy), 4, 6);
        }
        // Trims the hair to the head plus a slightly larger cap, so it can stand out at the top
        // and sides without spilling below the chin.
        hairM.intersect(Mask(headM).unite(Mask(W, H).ellipse(hx, hy - 1, 9.2f, 8.2f)));
        // Helmet and hood hide the hair entirely; the hats leave it visible under their brims.
        if (!(o.helmet || o.hood)) paint(hairM, hair, {2, true, true, 0.1f, 3});
        // face
        const Ramp& eyeR = ramp(Hue::HairBlack);
        // Looking up moves the eyes further than the head. The eye row is normally 38; LookUp
        // raises the head by one and the eyes by one more, to 36, and LookUpHigh takes them to 35.
        int ey = static_cast<int>(hy) + 1;
        if (hp.act == HeroAct::LookUp) ey -= 1;
        if (hp.act == HeroAct::LookUpHigh) ey -= 2;
        // Has to come before the eyes, which would otherwise disappear under the mask of paint.
        faceMark(hx, hy, ey, headM);
        if (g.f == Facing::Down) {
            int xl = static_cast<int>(hx) - 4, xr = static_cast<int>(hx) + 3;
            if (hp.act == HeroAct::Rubbing) { c.set(X(xl), Y(ey + 1), eyeR[0]); c.set(X(xl + 1), Y(ey + 1), eyeR[0]); }
            else { c.fillRect(X(xl), Y(ey), 1, 2, eyeR[0]); }
            c.fillRect(X(xr), Y(ey), 1, 2, eyeR[0]);
            c.set(X(xl), Y(ey), ramp(Hue::White)[4]);
            c.set(X(xr), Y(ey), ramp(Hue::White)[4]);
            c.set(X(static_cast<int>(hx)), Y(ey + 4), ramp(Hue::Skin)[0]);
            c.set(X(static_cast<int>(hx) - 1), Y(ey + 4), ramp(Hue::Skin)[1]);
        } else if (g.side) {
            // The extra 1 makes the two profiles mirror images: the eye is at 47 + 4 = 51 facing
            // right and at 49 - 4 - 1 = 44 facing left, and 95 - 51 is 44.
            int ex = static_cast<int>(hx) + g.dir * 4 - (g.dir < 0 ? 1 : 0);
            c.fillRect(X(ex), Y(ey), 1, 2, eyeR[0]);
            c.set(X(ex), Y(ey), ramp(Hue::White)[4]);
            c.set(X(ex + g.dir * 2), Y(ey + 2), ramp(Hue::Skin)[3]);
        }
        if (o.mark == ArmorMark::FlameMark) {
            const Ramp& pr = ramp(look.accent);
            if (g.f == Facing::Down) for (int k = -5; k <= 5; k += 2) c.set(X(static_cast<int>(hx) + k), Y(ey + 3), pr[3]);
            if (g.side) c.fillRect(X(static_cast<int>(hx) + g.dir * 2), Y(ey + 3), 3, 1, pr[3]);
        }
        if (o.mark == ArmorMark::TribalPaint) headband(hx, hy);
        if (o.helmet) helmet(hx, hy);
        if (o.hood) hood(hx, hy);
        if (o.hat) wizardHat(hx, hy);
        if (o.wideBrim) brimHat(hx, hy);
    }

    // Paint and dirt on the face, under the eyes drawn after it.
    void faceMark(float hx, float hy, int ey, const Mask& headM) {
        if (g.f == Facing::Up) return;
        if (o.mark == ArmorMark::StripePaint) {
            // a blue mask of paint across the eyes
            Mask band = mask();
            band.rect(static_cast<int>(hx) - 8, ey - 1, 17, 3);
            // Clipped twice: to the head, and then to the same ellipse that was cut out of the
            // hair, so the paint stays on the face and off the hair.
            band.intersect(headM);
            Mask face = mask();
            if (g.f == Facing::Down) face.ellipse(hx, hy + 3.5f, 6.5f, 5.5f);
            else face.ellipse(hx + g.dir * 3.5f, hy + 3.f, 5.5f, 5.5f);
            band.intersect(face);
            c.fill(band.shifted(g.ox, g.oy), ramp(look.main)[2]);
        }
        if (o.mark == ArmorMark::Soiled) {
            int x = static_cast<int>(hx) + (g.side ? g.dir * 2 : 2);
            c.set(X(x), Y(ey + 3), ramp(Hue::Dirt)[1]); c.set(X(x + 1), Y(ey + 3), ramp(Hue::Dirt)[2]);
            c.set(X(x - 5), Y(ey + 2), ramp(Hue::Dirt)[2]);
        }
    }

    // A red headband with a feather standing up behind it.
    void headband(float hx, float hy) {
        int y = static_cast<int>(hy) - 4;
        Mask band = mask();
        band.ellipse(hx, hy - 1.f, g.side ? 8.f : 8.9f, 8.1f);
        // Keeps two rows of the head-shaped ellipse, 33 and 34 in the normal pose, by clearing all
        // that lies above and below. The band thus follows the curve of the head.
        band.rect(0, 0, W, y, false).rect(0, y + 2, W, H, false);
        paint(band, look.main, {2, true, false});
        // The feather rises on the right seen from the front, on the left seen from behind and at
        // the back in profile, so it keeps its side as the hero turns.
        float fx = g.side ? hx - g.dir * 5.f : hx + (g.f == Facing::Up ? -5.f : 5.f);
        float lean = g.side ? -g.dir * 2.f : (g.f == Facing::Up ? -2.f : 2.f);
        Mask f = mask();
        f.line(fx + 0.5f, y + 0.5f, fx + lean + 0.5f, y - 8.5f, 2.4f);
        paint(f, look.accent, {3, true, false});
        c.set(X(static_cast<int>(fx + lean)), Y(y - 8), ramp(look.main)[3]);
        c.set(X(static_cast<int>(fx + lean * 0.8f)), Y(y - 7), ramp(look.main)[2]);
    }

    void helmet(float hx, float hy) {
        Mask m = mask();
        m.ellipse(hx, hy - 1.f, g.side ? 8.3f : 9.2f, 8.2f);
        // Clears the ellipse from three rows below the head's centre, which leaves the lower face
        // open.
        m.rect(0, static_cast<int>(hy) + 3, W, H, false);
        // From behind there is no face to keep free, so a second ellipse is added after the cut
        // and trimmed three rows lower, covering the back of the head.
        if (g.f == Facing::Up) { m.ellipse(hx, hy, 9.f, 9.f); m.rect(0, static_cast<int>(hy) + 6, W, H, false); }
        // Bone and hide looks wear helmets of bone and fur whatever their main colour is.
        Hue h = look.style == S::Bone ? Hue::Bone : (look.style == S::Hide ? Hue::Fur : look.main);
        paint(m, h, {2, true, true});
        if (g.f == Facing::Down) {
            // visor slit or brow band
            for (int x = static_cast<int>(hx) - 6; x <= static_cast<int>(hx) + 5; ++x) c.set(X(x), Y(static_cast<int>(hy) + 2), ramp(h)[0]);
            c.fillRect(X(static_cast<int>(hx) - 1), Y(static_cast<int>(hy) - 7), 2, 9, withAlpha(ramp(look.trim)[3], 255));
        } else if (g.side) {
            // A darker guard covers the back of the head and neck, on the left when facing right
            // and on the right when facing left.
            c.fillRect(X(static_cast<int>(hx) + (g.dir > 0 ? -6 : 3)), Y(static_cast<int>(hy) - 2), 4, 8, ramp(h)[1]);
        }
        if (o.horns) {
            Mask hm = mask();
            float y = hy - 5;
            if (!g.side || g.f == Facing::Up) {
                hm.polygon({{hx - 7, y}, {hx - 12, y - 7}, {hx - 10, y - 1}, {hx - 6, y + 2}});
                hm.polygon({{hx + 7, y}, {hx + 12, y - 7}, {hx + 10, y - 1}, {hx + 6, y + 2}});
            } else {
                float d = static_cast<float>(g.dir);
                hm.polygon({{hx - d * 2, y - 2}, {hx + d * 3, y - 9}, {hx + d * 2, y - 2}, {hx, y + 1}});
            }
            paint(hm, Hue::Bone, {3, true, false});
        }
        // Horns take precedence: a look with both parts gets no spikes on its helmet.
        if (o.spikes && !o.horns) {
            for (int k = -1; k <= 1; ++k) {
                int x = static_cast<int>(hx) + k * 4;
                c.set(X(x), Y(static_cast<int>(hy) - 10), ramp(look.trim)[4]);
                c.set(X(x), Y(static_cast<int>(hy) - 9), ramp(look.trim)[3]);
            }
        }
    }

    void hood(float hx, float hy) {
        Mask m = mask();
        m.ellipse(hx, hy - 0.5f, g.side ? 8.6f : 9.6f, 9.f);
        // Cuts the opening for the face; in profile the opening is smaller and moved towards the
        // front. From behind the hood stays closed.
        if (g.f == Facing::Down) { Mask face = mask(); face.ellipse(hx, hy + 3.f, 6.f, 5.5f); m.subtract(face); }
        else if (g.side) { Mask face = mask(); face.ellipse(hx + g.dir * 4.f, hy + 3.f, 4.5f, 5.f); m.subtract(face); }
        m.rect(0, static_cast<int>(hy) + 8, W, H, false);
        // A cloak's hood takes the trim colour, while other hooded looks use their main colour.
        paint(m, look.style == S::Cloak ? look.trim : look.main, {look.style == S::Cloak ? 2 : 1, true, true});
        if (g.f == Facing::Down) {
            // the face sits in the hood's shadow
            for (int x = static_cast<int>(hx) - 5; x <= static_cast<int>(hx) + 5; ++x) c.set(X(x), Y(static_cast<int>(hy) - 2), ramp(look.main)[0]);
            if (look.parts & kGlow) {
                // In the normal pose these two pixels fall on columns 44 and 51 of the eye row and
                // replace the whites of the eyes drawn by head().
                c.set(X(static_cast<int>(hx) - 4), Y(static_cast<int>(hy) + 1), ramp(Hue::Violet)[4]);
                c.set(X(static_cast<int>(hx) + 3), Y(static_cast<int>(hy) + 1), ramp(Hue::Violet)[4]);
            }
        }
    }

    void wizardHat(float hx, float hy) {
        Mask m = mask();
        float top = hy - 10;
        // cone leaning back, brim wide
        m.polygon({{hx - 6, hy - 4}, {hx + 6, hy - 4}, {hx + 3 - g.dir * 2.f, top - 3}, {hx - 1 - g.dir * 4.f, top - 6}});
        // The brim is added to the same mask as the cone, so both are shaded as one piece.
        m.ellipse(hx, hy - 4, 12.f, 2.6f);
        paint(m, look.main, {2, true, true});
        for (int x = static_cast<int>(hx) - 5; x <= static_cast<int>(hx) + 5; ++x) c.set(X(x), Y(static_cast<int>(hy) - 6), ramp(look.trim)[3]);
        // One bright pixel at the tip; its column repeats the cone's lean, so the two have to be
        // changed together.
        c.set(X(static_cast<int>(hx) - 1 - g.dir * 4), Y(static_cast<int>(top) - 5), ramp(Hue::Yellow)[4]);
    }

    void brimHat(float hx, float hy) {
        Mask m = mask();
        m.ellipse(hx, hy - 3.5f, 10.5f, 2.6f);
        m.ellipse(hx, hy - 6.f, 6.f, 4.f);
        // A green shirt look gets a leather hat and the others a sand-coloured one.
        Hue h = look.style == S::Shirt && look.main == Hue::Green ? Hue::Leather : Hue::Sand;
        paint(m, h, {2, true, true});
        // The hatband uses the main colour, except that a sand look gets leather, since its band
        // would not stand out against a sand hat.
        for (int x = static_cast<int>(hx) - 5; x <= static_cast<int>(hx) + 5; ++x) c.set(X(x), Y(static_cast<int>(hy) - 4), ramp(look.main == Hue::Sand ? Hue::Leather : look.main)[1]);
    }

    // Fixes the stacking order. In profile the far arm goes first and the near arm last: the
    // shield arm is the far one facing right, the weapon arm facing left. From front or back both
    // arms come after the body but before the head, which overlaps the shoulders.
    void draw() {
        bool front = !g.side;
        capeBehind();
        if (g.side && g.f == Facing::Right) arm(g.shoulderS, g.handS, false);
        if (g.side && g.f == Facing::Left) arm(g.shoulderW, g.handW, true);
        legs();
        torso();
        skirt();
        belt();
        if (front) { arm(g.shoulderW, g.handW, true); arm(g.shoulderS, g.handS, false); }
        head();
        if (g.side && g.f == Facing::Right) arm(g.shoulderW, g.handW, true);
        if (g.side && g.f == Facing::Left) arm(g.shoulderS, g.handS, false);
        // Seen from behind, the cape hangs in front of everything else, so a panel is painted over
        // the finished figure; the shape from capeBehind() shows round it as the wider edge.
        if (g.f == Facing::Up && (o.capeBack)) {
            Mask m = mask();
            m.rect(40, g.ty0 + 1, 16, g.footY - g.ty0 - 4);
            paint(m, look.main, {1, true, true});
        }
    }
};

// The bare hero on the ground, sitting up and kneeling: small pictures low in the cell.
void paintGetUp(Canvas& c, const ArmorLook& look, HeroAct act, int ox, int oy) {
    // These figures have fixed coordinates and ignore facing, pose, lift and box. Of the look just
    // the trim colour is used, for the shorts.
    Mask body(c.width(), c.height()), head(c.width(), c.height()), hair(c.width(), c.height());
    if (act == HeroAct::Lying) {
        body.ellipse(50 + ox, 57 + oy, 9, 4.5f);
        head.ellipse(41 + ox, 53 + oy, 5.5f, 5.f);
        hair.ellipse(40 + ox, 51.5f + oy, 5.f, 3.5f);
    } else if (act == HeroAct::Sitting) {
        body.ellipse(48 + ox, 58 + oy, 8, 5.f).rect(43 + ox, 48 + oy, 10, 8);
        head.ellipse(48 + ox, 45 + oy, 6.5f, 6.f);
        hair.ellipse(48 + ox, 43 + oy, 6.5f, 4.f);
    } else {
        body.rect(42 + ox, 49 + oy, 12, 9).ellipse(48 + ox, 60 + oy, 9, 3.5f);
        head.ellipse(48 + ox, 42 + oy, 7.5f, 7.f);
        hair.ellipse(48 + ox, 40 + oy, 7.5f, 5.f);
    }
    c.paint(body, ramp(Hue::Skin));
    Mask shorts(c.width(), c.height());
    shorts.unite(body);
    Mask upper(c.width(), c.height());
    // The shorts are the body's own shape with all rows above a limit removed: row 56 when lying,
    // 55 otherwise. That way they always fit the body's outline.
    upper.rect(0, 0, c.width(), (act == HeroAct::Lying ? 56 : 55) + oy);
    shorts.subtract(upper);
    c.paint(shorts, ramp(look.trim));
    c.paint(head, ramp(Hue::Skin));
    c.paint(hair, ramp(Hue::HairBrown));
    // The lying figure has no eyes drawn; the kneeling one has them a row higher, as its head is
    // higher up.
    if (act != HeroAct::Lying) {
        c.set(45 + ox, 45 + oy + (act == HeroAct::Kneeling ? -1 : 0), ramp(Hue::HairBlack)[0]);
        c.set(51 + ox, 45 + oy + (act == HeroAct::Kneeling ? -1 : 0), ramp(Hue::HairBlack)[0]);
    }
    // Needed here because paintHero() returns right after this drawing and does not reach its own
    // outline call.
    c.outline();
}

void paintCastOrb(Canvas& c, const HeroPose& hp, int ox, int oy) {
    // The orb grows and rises with power: at 0.5 its radius is 9 and its centre row 23. Its lower
    // edge moves just from 34 to 30 between power 0 and 1, so it stays near the raised hands.
    float r = 4 + hp.power * 10;
    float cy = 30 - hp.power * 14;
    Mask m(c.width(), c.height());
    m.ellipse(48 + ox, cy + oy, r, r);
    c.paint(m, ramp(Hue::Slime), {3, true, true});
    Mask core(c.width(), c.height());
    // The highlight sits up and to the left of the centre and scales with the radius; being
    // slightly transparent, it lets the slime's shading through.
    core.ellipse(46.5f + ox, cy - r * 0.3f + oy, r * 0.35f, r * 0.3f);
    c.fill(core, withAlpha(ramp(Hue::Slime)[4], 220));
}

}  // namespace

void paintHero(Canvas& c, const ArmorLook& look, const HeroPose& hp) {
    // Centres the figure on larger canvases: one that is 32 pixels wider than kCell gives ox 16,
    // and one of exactly that size gives 0.
    int ox = (c.width() - kCell) / 2, oy = (c.height() - kCell) / 2;
    if (hp.act == HeroAct::Lying || hp.act == HeroAct::Sitting || hp.act == HeroAct::Kneeling) {
        paintGetUp(c, look, hp.act, ox, oy);
        return;
    }
    // The skeleton is copied into the painter and may still be changed before draw(); the special
    // acts below move the hands this way, and the arms then follow.
    Painter p{c, look, hp, outfitFor(look), geometry(hp, ox, oy), c.width(), c.height()};
    // The hands go to fixed columns regardless of facing and rise with power, to row 26 at 0.5
    // without lift.
    if (hp.act == HeroAct::Cast) {
        // Both hands raised above the head, holding the gathering slime.
        p.g.handW = {40, 30 - static_cast<int>(hp.power * 8) - hp.lift};
        p.g.handS = {56, 30 - static_cast<int>(hp.power * 8) - hp.lift};
    }
    // Brings the weapon hand up to the face; column 44 is that of the left eye in the front view.
    if (hp.act == HeroAct::Rubbing) p.g.handW = {44, static_cast<int>(p.g.hy) + 2};
    if (hp.act == HeroAct::LookUpHigh) { p.g.handW = {41, p.g.t + 12}; }
    p.draw();
    // Painted after the figure so that it lies over head and hands, and before the outline so that
    // it is outlined along with them. At zero power there is no orb.
    if (hp.act == HeroAct::Cast && hp.power > 0) paintCastOrb(c, hp, ox, oy);
    c.outline();
}

}  // namespace artgen
