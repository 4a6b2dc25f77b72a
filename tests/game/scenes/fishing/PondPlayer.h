#pragma once
// A player for the pond, playing through touches alone as a person would: it
// aims a cast at a fish near the surface, steers the bait onto it, answers every
// cue of the reel and taps the reward text away.
#include <algorithm>
#include <cmath>

#include "game/core/dialogue/TypeText.h"
#include "tests/game/scenes/fishing/PondFixture.h"

namespace dctest {

class PondPlayer {
public:
    static constexpr float kPondX = 300, kPondY = 200;
    // Frames a cue has been up before the swipe that answers it.
    static constexpr int kReactionFrames = 26;

    explicit PondPlayer(PondFixture& f) : f_(f) {}

    game::ReelFishScene& reel() { return f_.reel(); }

    // The fish nearest the surface, inside the stretch a cast can reach.
    game::PoolObjectPtr pickTarget() {
        game::PoolObjectPtr best;
        for (const auto& o : reel().Pool()) {
            if (o->Type != game::PieceType::Fish || o->view->removed()) continue;
            const float x = o->view->x();
            if (x < game::W - 150 || x > game::W + 200) continue;
            if (!best || o->view->y() < best->view->y()) best = o;
        }
        return best;
    }

    // Frames a cast must be held to land at x.
    static int holdFor(float x) {
        const double power = (x - game::kShoreX) / 450.0 - 0.1;
        return power <= 0 ? 5 : game::kChargeAfterFrames + static_cast<int>(std::lround(power * 100));
    }

    // Casts at a fish and steers onto it; answers whether something was hooked.
    bool castAndHook(int frameLimit = 1500) {
        game::PoolObjectPtr target = pickTarget();
        if (!target) return false;
        f_.hold(kPondX, kPondY, holdFor(target->view->x()));
        game::FishingStage& st = reel().stage();
        for (int frame = 0; frame < frameLimit; ++frame) {
            const game::FishState s = reel().attempt().state();
            if (s == game::FishState::None) {
                f_.step(1);  // the hook takes hold 1 ms after the contact
                return reel().attempt().state() == game::FishState::Reel;
            }
            if (s == game::FishState::Reel) return true;
            if (s != game::FishState::Searching || !st.Bait) return false;
            if (reel().splashed() && st.Bait->y() > game::kWaterLine && frame % 20 == 0 &&
                reel().attempt().line().strength > 25) {
                const float dx = target->view->x() - st.Bait->x();
                const float dy = target->view->y() - st.Bait->y();
                if (std::abs(dx) > 6) {
                    steer(dx > 0 ? 60.f : -60.f, 0, std::clamp(static_cast<int>(std::abs(dx)), 4, 40));
                    continue;
                }
                if (dy > 10) {
                    steer(0, 60.f, 20);
                    continue;
                }
            }
            f_.step(1);
        }
        return false;
    }

    // Answers every cue until the catch is landed or the line goes.
    void reelIn(int frameLimit = 3000) {
        for (int frame = 0; frame < frameLimit; ++frame) {
            const game::FishState s = reel().attempt().state();
            if (s != game::FishState::Reel && s != game::FishState::ReelIn) return;
            if (s == game::FishState::Reel && reel().stage().Note) {
                const game::SwipeDir cue = reel().attempt().cue();
                const float dx = cue == game::SwipeDir::Left ? -50.f : cue == game::SwipeDir::Right ? 50.f : 0.f;
                const float dy = cue == game::SwipeDir::Up ? -50.f : cue == game::SwipeDir::Down ? 50.f : 0.f;
                // A pull takes 500 ms, and the next swipe would start the next one
                // from wherever this one has got to: wait for most of it.
                if (reel().attempt().cueFrames() < kReactionFrames) {
                    f_.step(1);
                    continue;
                }
                f_.swipe(kPondX, kPondY, dx, dy, 1);
                continue;
            }
            f_.step(1);
        }
    }

    // Taps the dialogue box until its queue is empty.
    bool tapTextAway(int frameLimit = 600) {
        auto& box = game::TypeText();
        for (int frame = 0; frame < frameLimit; ++frame) {
            if (box.boxShown()) {
                f_.tap(kPondX, kPondY);
                if (box.Text.empty()) return true;
            } else {
                f_.step(1);
            }
        }
        return false;
    }

private:
    void steer(float dx, float dy, int frames) { f_.swipe(kPondX, kPondY, dx, dy, frames); }

    PondFixture& f_;
};

}  // namespace dctest
