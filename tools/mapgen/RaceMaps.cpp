// The five race courses of Rerir I, run from left to right in side view. The hero
// starts at x 0, so a fall's share of the way (its x over the finish's x) is a
// share of the course.
#include <sstream>
#include <stdexcept>

#include "tools/mapgen/Catalogue.h"
#include "tools/mapgen/Level.h"

namespace mapgen {

namespace {

using game::MarkerKind;

struct CourseLook {
    int top, fill, block, cracked, ghost, flip, finish, ceiling;
};

// A course is written as steps, each a letter and a count:
//   G n  ground        g n  gap           ^ n / v n  climb / drop by n rows
//   B n  a block n high standing on the way (hanging from the ceiling when upside down)
//   T    a grass tuft  C n  crumbling ground over a drop   K n  ground that fades when run on
//   R    a spot that may hold a chest
//   U    a block that turns gravity up, under a ceiling     D  one that turns it back down
//   F    the finish
// While gravity is up the steps lay out the ceiling the hero runs along, over a drop:
// only the way upside down leads on.
class CourseBuilder {
public:
    CourseBuilder(const CourseLook& look) : look_(look), level_(kCols, kRows) {}

    Level build(const std::string& script) {
        Cell& s = level_.at(col_, ground_ - 1);
        s.ground = Ground::Floor;
        s.floor.frame = look_.top;
        s.start = true;
        std::istringstream in(script);
        for (std::string step; in >> step;) {
            char k = step[0];
            int n = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
            run(k, n);
        }
        return level_;
    }

private:
    static constexpr int kCols = 302, kRows = 60, kTunnel = 5;  // 302 columns put column 3 at x 0

    void put(int c, int r, MarkerKind kind, int frame, game::LootKind loot = game::LootKind::Other) {
        if (!level_.inside(c, r)) throw std::runtime_error("mapgen: a race course leaves its grid");
        Cell& k = level_.at(c, r);
        k.ground = Ground::Floor;
        MarkerDraw m;
        m.kind = kind;
        if (loot != game::LootKind::Other) {
            m.event = game::MarkerEvent::Loot;
            m.loot = loot;
        }
        k.marker = m;
        if (frame) k.floor.frame = frame;
    }
    void fill(int c, int from, int rows) {
        for (int r = from; r < from + rows; ++r) {
            if (!level_.inside(c, r)) continue;
            Cell& k = level_.at(c, r);
            if (k.marker || k.floor) continue;
            k.ground = Ground::Floor;
            k.floor.frame = look_.fill;
        }
    }
    void groundAt(int c) {
        put(c, ground_, MarkerKind::Front, look_.top);
        fill(c, ground_ + 1, 2);
    }
    void ceilingAt(int c) {
        put(c, ceiling_, MarkerKind::Front, look_.ceiling);
        fill(c, ceiling_ - 2, 2);
    }
    // One column of the way: the ceiling while gravity is up, else the ground.
    void surface(int c) {
        if (up_) ceilingAt(c);
        else groundAt(c);
    }

    void run(char k, int n) {
        switch (k) {
        case 'G':
            for (int i = 0; i < n; ++i) surface(col_++);
            break;
        case 'g': col_ += n; break;
        case '^':
        case 'v': {
            int d = k == '^' ? -n : n;
            if (up_) {
                ceiling_ += d;
            } else {
                // A climb is a wall of ground to jump onto; a drop just falls away.
                if (d < 0)
                    for (int r = ground_ + d; r <= ground_; ++r) put(col_, r, MarkerKind::Front, look_.fill);
                ground_ += d;
            }
            break;
        }
        case 'B':
            surface(col_);
            for (int h = 1; h <= n; ++h) put(col_, up_ ? ceiling_ + h : ground_ - h, MarkerKind::Front, look_.block);
            ++col_;
            break;
        case 'T':
            surface(col_);
            put(col_, up_ ? ceiling_ + 1 : ground_ - 1, MarkerKind::Front, 0, game::LootKind::Grass);
            ++col_;
            break;
        case 'R':
            surface(col_);
            put(col_, up_ ? ceiling_ + 1 : ground_ - 1, MarkerKind::Front, 0, game::LootKind::Random);
            ++col_;
            break;
        case 'C':
            for (int i = 0; i < n; ++i) {
                int r = up_ ? ceiling_ : ground_;
                put(col_, r, MarkerKind::Front2, look_.cracked);
                ++col_;
            }
            break;
        case 'K':
            for (int i = 0; i < n; ++i) {
                put(col_, up_ ? ceiling_ : ground_, MarkerKind::Death, look_.ghost);
                ++col_;
            }
            break;
        case 'U':
            up_ = true;
            ceiling_ = ground_ - kTunnel;
            groundAt(col_);
            put(col_, ground_ - 1, MarkerKind::Back, look_.flip);
            ceilingAt(col_);
            ++col_;
            break;
        case 'D':
            // Gravity turns back down here; the hero drops to the ground ahead.
            ceilingAt(col_);
            put(col_, ceiling_ + 1, MarkerKind::Back, look_.flip);
            groundAt(col_);
            up_ = false;
            ++col_;
            break;
        case 'F':
            for (int h = 1; h <= 8; ++h) put(col_, ground_ - h, MarkerKind::Front3, h == 1 ? look_.finish : 0);
            for (int i = 0; i < 6; ++i) groundAt(col_++);
            break;
        default: throw std::runtime_error(std::string("mapgen: unknown race step ") + k);
        }
    }

    CourseLook look_;
    Level level_;
    int col_ = 2, ground_ = 30, ceiling_ = 25;
    bool up_ = false;
};

struct Course {
    CourseLook look;
    const char* script;
};

const Course kCourses[] = {
    // 1: flat ground, small gaps and single blocks.
    {{21, 5, 33, 3, 8, 14, 15, 5},
     "G12 g2 G7 T G7 g2 G6 B1 G7 ^1 G6 v1 G7 g2 G6 T G6 g3 G7 ^1 G5 ^1 G7 v2 G6 g2 G6 B1 G5 T G6 g3 G8 F"},
    // 2: wider gaps, climbs of two, crumbling ground.
    {{9, 10, 33, 3, 8, 14, 15, 10},
     "G12 g3 G6 C2 G6 ^1 G3 ^1 G7 v2 G5 g3 G6 B2 G7 C2 G5 g3 G5 T G4 T G7 ^2 G6 v1 G5 C3 G7 g4 G6 B1 G4 g3 G6 v1 G6 C2 G4 g3 G8 F"},
    // 3: a run upside down along a ceiling, fading ground.
    {{8, 16, 37, 3, 2, 42, 15, 16},
     "G12 g3 G6 K4 G5 ^1 G5 v1 G6 U G8 g2 G6 B1 G6 g3 G7 D G8 g3 G6 C2 G6 K3 g2 G6 ^2 G6 v2 G5 U G6 B1 G6 g2 G5 B1 G7 D G6 g3 G6 T G8 F"},
    // 4: two runs upside down, long gaps, crumbling after climbs.
    {{29, 30, 33, 3, 8, 14, 15, 30},
     "G12 g4 G6 ^2 G4 C2 G5 v2 G6 R G5 U G6 g3 G6 B2 G5 g2 G6 D G6 g4 G5 K3 g2 G5 C3 G6 ^1 G4 ^1 G5 v2 G5 R G4 U G5 B1 G5 g3 G5 C2 G6 ^1 G6 D G6 g4 G6 B2 G6 g3 G8 F"},
    // 5: everything, close together.
    {{7, 16, 37, 3, 8, 42, 15, 16},
     "G12 g4 G5 C3 G4 ^2 G4 g3 G4 v2 G5 B2 G4 U G5 g3 G5 B1 G4 g3 G4 C2 G5 D G5 g4 G4 K2 g2 G4 ^1 G3 ^1 G4 C3 G4 v2 G4 R G4 U G4 B2 G5 g3 G4 ^1 G5 v1 G5 B1 G5 D G5 g4 G5 B2 G5 C3 G5 g4 G4 T G4 g3 G8 F"},
};

}  // namespace

game::MapFile makeRace(int course) {
    if (course < 1 || course > 5) throw std::runtime_error("mapgen: no race " + std::to_string(course));
    const Course& c = kCourses[course - 1];
    Level level = CourseBuilder(c.look).build(c.script);
    return level.write("map_run_" + std::to_string(course));
}

}  // namespace mapgen
