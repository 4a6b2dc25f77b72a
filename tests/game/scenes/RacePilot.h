#pragma once
// A player for the race tests: before each frame it looks at the course ahead of the
// runner and, when running on would end in a gap, on a crumbling block or against
// a wall, touches the screen and holds the touch for the jump that, by its model
// of the race's physics, lands with the most room to run on. It plays through
// touches only, as a person does, and keeps the frames of its touches so a run of
// the built game can replay them.
//
//   RacePilot pilot(race);
//   for (int f = 1; !race.state().RaceOver && f < 3000; ++f) {
//       pilot.beforeFrame(f, [&](engine::TouchPhase p) { touch(p, 240, 160); });
//       stepFrames(1);
//   }
//   pilot.touches();     // {frame, phase}, frames counted from the first call
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "game/scenes/RaceRules.h"
#include "game/scenes/RaceScene.h"

namespace scenes_test {

class RacePilot {
public:
    struct Touch {
        int frame;
        engine::TouchPhase phase;
    };

    explicit RacePilot(game::RaceScene& race) : race_(race) {}

    void beforeFrame(int frame, const std::function<void(engine::TouchPhase)>& touch) {
        if (releaseAt_ && *releaseAt_ == frame) {
            touch(engine::TouchPhase::Ended);
            touches_.push_back({frame, engine::TouchPhase::Ended});
            releaseAt_.reset();
        }
        const auto body = race_.hero() ? race_.hero()->body() : nullptr;
        const float vy = body ? body->getLinearVelocity().y : 1;
        const bool resting = std::fabs(vy) < game::kRestingSpeed && std::fabs(lastVy_) < game::kRestingSpeed;
        lastVy_ = vy;
        if (!body || releaseAt_ || !resting || !race_.state().RunStarted || race_.state().RaceOver) return;
        const bool down = race_.state().GravityDown;
        // Wait while gravity is being turned: the jump would go the old way.
        if ((race_.physics().gravity().y > 0) != down) return;
        readCourse();
        const int ahead = safeRun(kLookAhead);
        if (ahead >= kLookAhead) return;
        // The jump that leaves the most room to run on after its landing; taken at
        // once when the room is good, else only when the danger is close.
        std::optional<int> hold;
        int best = -1;
        for (int h = 1; h <= game::kHoldFrames + 1; ++h)
            if (const int room = landingRoom(h); room > best) best = room, hold = h;
        if (best < kGoodRoom && ahead > kLastMoment) return;
        if (!hold) hold = game::kHoldFrames + 1;  // nothing lands: as far as the runner can
        touch(engine::TouchPhase::Began);
        touches_.push_back({frame, engine::TouchPhase::Began});
        releaseAt_ = frame + *hold;
    }

    const std::vector<Touch>& touches() const { return touches_; }

private:
    enum class Cell { Solid, Crumbling, Gravity, Finish };
    static constexpr float kPitch = 31, kHalfBlock = 16, kHalfHero = 15;
    static constexpr int kLookAhead = 30;   // frames of running on looked at
    static constexpr int kGoodRoom = 16;    // frames to run on after a landing: settled, and time to jump again
    static constexpr int kLastMoment = 4;   // frames before a danger a jump must start

    static std::pair<int, int> key(float x, float y) {
        return {static_cast<int>(std::lround(x / kPitch)), static_cast<int>(std::lround(y / kPitch))};
    }
    void readCourse() {
        cells_.clear();
        for (const auto& b : race_.blocks()) {
            auto o = b->object.lock();
            if (!o || o->removed()) continue;
            Cell c = Cell::Solid;
            if (b->kind == game::RaceBlockKind::Fall) c = Cell::Crumbling;
            if (b->kind == game::RaceBlockKind::Gravity) c = Cell::Gravity;
            if (b->kind == game::RaceBlockKind::Win) c = Cell::Finish;
            cells_[key(o->x(), o->y())] = {c, o->x(), o->y()};
        }
    }
    struct Block {
        Cell cell;
        float x, y;
    };
    // The blocks the runner's box at (x, y) overlaps.
    std::vector<Block> overlaps(float x, float y) const {
        std::vector<Block> out;
        const auto [cx, cy] = key(x, y);
        for (int i = cx - 2; i <= cx + 2; ++i)
            for (int j = cy - 2; j <= cy + 2; ++j) {
                auto it = cells_.find({i, j});
                if (it == cells_.end()) continue;
                const Block& b = it->second;
                if (std::fabs(b.x - x) < kHalfBlock + kHalfHero - 0.5f && std::fabs(b.y - y) < kHalfBlock + kHalfHero - 0.5f)
                    out.push_back(b);
            }
        return out;
    }

    // The frames of running on, from where the runner stands, before something
    // goes wrong (a gap, a crumbling block, a wall); `frames` when nothing does.
    int safeRun(int frames) const { return safeRun(race_.hero()->sprite->x(), race_.hero()->sprite->y(), frames); }
    int safeRun(float x, float y, int frames) const {
        const float s = race_.state().GravityDown ? 1.f : -1.f;
        for (int f = 1; f <= frames; ++f) {
            x += game::RaceScene::kRunStep;
            bool supported = false, blocked = false;
            for (const Block& b : overlaps(x, y + s * 2)) {
                if (b.cell == Cell::Finish || b.cell == Cell::Gravity) return frames;
                const bool under = s * (b.y - y) > kHalfHero;
                if (under && b.cell == Cell::Solid) supported = true;
                if (b.cell == Cell::Crumbling) return f - 1;
                if (!under) blocked = true;
            }
            if (blocked || !supported) return f - 1;
        }
        return frames;
    }

    // Whether a jump held `hold` frames (1: a tap) lands on solid ground with room
    // to run on, or reaches the finish or a gravity block on the way.
    // The frames of running on safely after a jump held `hold` frames (1: a tap)
    // lands on solid ground, up to kGoodRoom; kGoodRoom when it reaches the finish or
    // a gravity block; -1 when it does not land safely.
    int landingRoom(int hold) const {
        const bool down = race_.state().GravityDown;
        const float s = down ? 1.f : -1.f;
        float x = race_.hero()->sprite->x(), y = race_.hero()->sprite->y(), v = 0;
        const float startY = static_cast<float>(*race_.state().PstartY);
        for (int f = 0; f < 150; ++f) {
            x += game::RaceScene::kRunStep;
            // Points a second gained this step: gravity, the touch, the hold.
            float dv = 60 * s;
            if (f == 0) dv -= 600 * s;
            if (f < std::min(hold, game::kHoldFrames)) dv -= 40 * s;
            v += dv;
            y += v / 60;
            if (game::FellOut(y, startY)) return -1;
            for (const Block& b : overlaps(x, y)) {
                if (b.cell == Cell::Finish || b.cell == Cell::Gravity) return kGoodRoom;
                if (b.cell == Cell::Crumbling) return -1;
                const bool fromAbove = s * v > 0 && s * (b.y - y) > kHalfHero + 4;
                if (!fromAbove) return -1;
                // Landed: on solid ground, with room to run (and to settle) before the next danger.
                if (b.cell != Cell::Solid) return -1;
                return safeRun(x, b.y - s * (kHalfBlock + kHalfHero), kGoodRoom);
                return true;
            }
        }
        return -1;
    }

    game::RaceScene& race_;
    std::map<std::pair<int, int>, Block> cells_;
    std::optional<int> releaseAt_;
    float lastVy_ = 1;
    std::vector<Touch> touches_;
};

}  // namespace scenes_test
