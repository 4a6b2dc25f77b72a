#pragma once
// The walks of a touch script from the camp's start (the hero by the fire, the
// d-pad locked) to whoever or whatever opens a screen, each ending once that
// screen is up and any greeting read away:
//
//   dctest::TouchScript s;
//   dctest::camp::toTheStash(s);        // the stash's column is open
//   s.tap(59, 58, 20);                  // Deposit
#include "tests/support/TouchScript.h"

namespace dctest::camp {

// The Attack button and the locked d-pad's arrows.
inline constexpr int kAttackX = 387, kAttackY = 262;
inline constexpr int kLeftX = 5, kRightX = 115, kArrowY = 220, kUpX = 60, kUpY = 165, kDownX = 60, kDownY = 275;

// Left, then up to the chest, Attack.
inline TouchScript& toTheStash(TouchScript& s) {
    return s.hold(kLeftX, kArrowY, 54).hold(kUpX, kUpY, 40).tap(kAttackX, kAttackY, 20);
}
// Right to the board's column, turned to face it below him, Attack.
inline TouchScript& toTheNewsBoard(TouchScript& s) {
    return s.hold(kRightX, kArrowY, 30).hold(kDownX, kDownY, 25).tap(kAttackX, kAttackY, 20);
}
// Left until the emissary stands in the way, Attack, his greeting.
inline TouchScript& toTheEmissary(TouchScript& s) {
    return s.hold(kLeftX, kArrowY, 120).tap(kAttackX, kAttackY, 20).read();
}
// Right, down the lane beside Rerir I, turned to face him, Attack, his line.
inline TouchScript& toRerir(TouchScript& s) {
    return s.hold(kRightX, kArrowY, 112)
        .hold(kDownX, kDownY, 80)
        .hold(kRightX, kArrowY, 10)
        .tap(kAttackX, kAttackY, 20)
        .read();
}
// Straight up into the arch.
inline TouchScript& toTheDungeonBoard(TouchScript& s) { return s.hold(kUpX, kUpY, 90).wait(20); }
// Right to the enchanter's column, up until he stands in the way, Attack, his
// greeting (his introduction heard before).
inline TouchScript& toTheEnchanter(TouchScript& s) {
    return s.hold(kRightX, kArrowY, 60).hold(kUpX, kUpY, 100).tap(kAttackX, kAttackY, 20).read(1);
}
// Right until Raredav stands in the way, Attack, his greeting.
inline TouchScript& toTheMerchant(TouchScript& s) {
    return s.hold(kRightX, kArrowY, 110).tap(kAttackX, kAttackY, 20).read();
}
// Left to Vero's column, down until he stands in the way, Attack, his lines up
// to his question.
inline TouchScript& toVerosQuestion(TouchScript& s) {
    return s.hold(kLeftX, kArrowY, 88).hold(kDownX, kDownY, 100).tap(kAttackX, kAttackY, 20).read(5);
}
// Left past the fire, down below the emissary, left onto the stairs.
inline TouchScript& toTheDark(TouchScript& s) {
    return s.hold(kLeftX, kArrowY, 50).hold(kDownX, kDownY, 40).hold(kLeftX, kArrowY, 200);
}

}  // namespace dctest::camp
