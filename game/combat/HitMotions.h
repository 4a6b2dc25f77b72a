#pragma once
// The timings of the motions a hit puts a monster through. The scene plays them
// with its tweens and timers; the rules only decide which one runs.

namespace game {

// Every hit that neither crushes nor misses squashes the monster (bosses too).
struct SquashMotion {
    static constexpr double outMs = 25, xScale = 1.4, yScale = 1.2;
    static constexpr double backMs = 100;
};

// Pop Up: thrown up spinning, held, dropped, hurt by its own defence on landing.
struct PopUpMotion {
    static constexpr double riseMs = 500, riseHeight = 400, turnDegrees = 360;
    static constexpr double hangMs = 700;  // after the rise, before the fall
    static constexpr double fallMs = 300;
    static constexpr double quakeMs = 150;    // the screen shakes on landing
    static constexpr double recoverMs = 300;  // after landing: the body back on, steered again
};

// Crush: squeezed flat, then standing up again if it still lives.
struct CrushMotion {
    static constexpr double squeezeMs = 50, flatYScale = 0.25, sinkPx = 20;
    static constexpr double flatMs = 2000;
    static constexpr double standMs = 150, risePx = 35;
    static constexpr double settleMs = 50, settlePx = 15;
};

// A strong knock-back marks the monster as pushed for this long.
inline constexpr double kPushedMs = 50;

// The delay between a contact and its reaction (bodies never change inside a contact report).
inline constexpr double kContactReactionMs = 1;

}  // namespace game
