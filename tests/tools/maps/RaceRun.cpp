#include "tests/tools/maps/RaceRun.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace maptest {

namespace {

using game::MarkerKind;

enum class Block { Solid, Gravity, Win };

struct Box {
    double x, y;
    Block kind;
};

constexpr double kHalfHero = 15, kHalfBlock = 16;
constexpr double kGravityStep = 3600.0 / 60;  // px/s gained per frame
constexpr double kJumpStep = 36000.0 / 60;    // 150 N on a 0.25 kg box, one frame
constexpr double kHoldStep = 2400.0 / 60;     // 10 N
constexpr int kHoldFrames = 24, kStartDelay = 60, kFlagDelay = 18;

struct Hero {
    double x = 0, y = 0, vy = 0;
    bool gravityUp = false;    // which way gravity pulls now
    bool flagUp = false;       // which way jumps go (follows gravity 300 ms late)
    int flagTimer = -1;
    int pendingFlip = -1;      // frames until a touched gravity block turns gravity
    int hold = 0;              // hold frames left of the current jump
    int frame = 0;
    int jumps = 0;
};

class Course {
public:
    explicit Course(const game::MapFile& map) {
        for (const auto& m : map.PhysicsLayer) {
            switch (m.Tile.code()) {
            case MarkerKind::Front:
                // A random chest spot may hold nothing, but is run as if it held one.
                boxes_.push_back({m.X, m.Y, Block::Solid});
                break;
            case MarkerKind::Death: boxes_.push_back({m.X, m.Y, Block::Solid}); break;
            case MarkerKind::Back: boxes_.push_back({m.X, m.Y, Block::Gravity}); break;
            case MarkerKind::Front3:
                boxes_.push_back({m.X, m.Y, Block::Win});
                finishX_ = m.X;
                break;
            default: break;  // crumbling ground gives way at a touch
            }
        }
        for (const auto& t : map.Layer1)
            if (t.isPlayerStart()) startX_ = t.X, startY_ = t.Y;
    }

    double finishX() const { return finishX_; }

    RaceResult search() {
        Hero h;
        h.x = startX_;
        h.y = startY_ - 17;
        RaceResult res;
        res.finishX = finishX_;
        dfs(h, res);
        return res;
    }

private:
    bool overlaps(const Hero& h, const Box& b) const {
        return std::fabs(h.x - b.x) < kHalfHero + kHalfBlock && std::fabs(h.y - b.y) < kHalfHero + kHalfBlock;
    }

    // One frame; answers false when the hero fell out, true otherwise. `won` and
    // `grounded` report the contacts.
    bool step(Hero& h, bool& won, bool& grounded) {
        ++h.frame;
        won = grounded = false;
        if (h.pendingFlip >= 0 && h.pendingFlip-- == 0) {
            h.gravityUp = !h.gravityUp;
            h.flagTimer = kFlagDelay;
        }
        if (h.flagTimer >= 0 && h.flagTimer-- == 0) h.flagUp = h.gravityUp;
        if (h.frame > kStartDelay) {
            h.x += 5;
            for (const Box& b : boxes_) {
                if (!overlaps(h, b)) continue;
                if (b.kind == Block::Win) return won = true;
                touch(h, b);
                h.x = b.x - kHalfBlock - kHalfHero - 0.01;  // stopped by the block's face
            }
        }
        const double dir = h.gravityUp ? -1 : 1;
        h.vy += dir * kGravityStep;
        if (h.hold > 0) {
            h.vy -= (h.flagUp ? -1 : 1) * kHoldStep;
            --h.hold;
        }
        h.y += h.vy / 60;
        for (const Box& b : boxes_) {
            if (!overlaps(h, b)) continue;
            if (b.kind == Block::Win) return won = true;
            touch(h, b);
            bool fromAbove = h.vy > 0;
            h.y = fromAbove ? b.y - kHalfBlock - kHalfHero : b.y + kHalfBlock + kHalfHero;
            if ((fromAbove && !h.gravityUp) || (!fromAbove && h.gravityUp)) grounded = true;
            h.vy = 0;
        }
        return std::fabs(h.y - startY_) <= 600;
    }

    void touch(Hero& h, const Box& b) {
        if (b.kind == Block::Gravity && h.pendingFlip < 0 && h.flagTimer < 0) h.pendingFlip = 0;
    }

    void dfs(Hero h, RaceResult& res) {
        // A touch while standing: the jump and its hold, or no touch for now.
        struct Choice {
            bool jump;
            int hold;
        };
        static constexpr Choice kChoices[] = {{false, 0}, {true, kHoldFrames}, {true, 12}, {true, 5}, {true, 0}};
        std::vector<std::pair<Hero, int>> stack{{h, 0}};
        while (!stack.empty() && !res.finished) {
            auto [hero, choice] = stack.back();
            stack.pop_back();
            if (choice >= 5) continue;
            stack.push_back({hero, choice + 1});
            Hero next = hero;
            if (kChoices[choice].jump) {
                next.vy = next.flagUp ? next.vy + kJumpStep : next.vy - kJumpStep;
                next.hold = kChoices[choice].hold;
                ++next.jumps;
            }
            // Run until the hero stands again (a new choice) or the race ends.
            bool won = false, grounded = false, alive = true;
            int airborne = 0;
            do {
                alive = step(next, won, grounded);
                ++airborne;
            } while (alive && !won && (!grounded || (kChoices[choice].jump && airborne < 2)) && next.frame < 20000);
            if (won) {
                res.finished = true;
                res.frames = next.frame;
                res.jumps = next.jumps;
                return;
            }
            if (!alive || next.frame >= 20000) continue;
            // Standing still a frame more changes nothing but the frame: stepping the
            // "no touch" branch one frame at a time is what lets a jump start anywhere.
            // Before the run starts, standing still differs only by the time left to wait.
            auto key = std::make_tuple(std::min(next.frame, kStartDelay + 1), static_cast<int>(std::lround(next.x)), static_cast<int>(std::lround(next.y)),
                                       next.gravityUp, next.flagUp, next.pendingFlip, next.flagTimer, next.hold);
            if (!seen_.insert(key).second) continue;
            stack.push_back({next, 0});
        }
    }

    std::vector<Box> boxes_;
    double startX_ = 0, startY_ = 0, finishX_ = 0;
    std::set<std::tuple<int, int, int, bool, bool, int, int, int>> seen_;
};

}  // namespace

RaceResult runRace(const game::MapFile& map) { return Course(map).search(); }

}  // namespace maptest
