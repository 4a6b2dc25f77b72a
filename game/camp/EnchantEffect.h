#pragma once
// The display enchanting and disenchanting both end in. Under an invisible touch
// guard the piece fades in at the centre of the screen; then a hundred particles
// gather, one a frame, fly into the centre, a white flash rises and falls, and the
// enchanter's result lines lead back to the service's first screen. The two
// members differ only in what they hand in:
//
//   EffectMember m;
//   m.title = "Disenchanting";
//   m.step = [] { Enchant::Deffect(); };           // calls EffectFrame with its particle picture
//   m.shown = [] { /* the piece has faded in */ };
//   m.flashPeak = [] { /* the flash is whole */ };
//   m.closing = [] { /* its sound and its result lines */ };
//   m.listener = [] { Enchant::DisenchantListener(); };  // every frame once the lines are queued
//   Enchant::EffectStart(*piece, std::move(m));
//
// Everything the effect registers belongs to the enchanter's screen: its delayed
// calls go with the layers, the guard, the flash and the particles lie on the
// board as the screen's own, and every per-frame step first asks whether the
// screen it started on still shows. So once the screen is closed no step of the
// effect does anything, and nothing of it is left on the board.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Shapes.h"
#include "game/core/ItemRecord.h"

namespace game {

struct EffectMember {
    std::string title;                   // TitleText while the effect runs
    std::function<void()> step;          // the per-frame step (Eeffect, Deffect)
    std::function<void()> shown;         // once the piece has faded in
    std::function<void()> flashPeak;     // when the flash is at its whitest
    std::function<void()> closing;       // its sound and result lines, once the flash is gone
    std::function<void()> listener;      // the result listener, every frame after the closing
};

struct EnchantEffectState {
    static constexpr int ParticleLimit = 100;
    static constexpr double kFadeMs = 1000;
    static constexpr double kParticleMs = 500, kParticleRise = 10;
    static constexpr long long kParticleSpread = 300;
    static constexpr double kChargeMs = 510, kJudgeMs = 800;
    static constexpr double kFlashInMs = 250, kFlashPeakMs = 1000, kFlashHoldMs = 50, kFlashOutMs = 500;

    int ParticleCount = 0;
    bool zoomGO = false;
    std::shared_ptr<engine::Rect> ScreenProtect, flash;
    engine::DisplayObjectPtr piece;  // the piece on show, in InfoLayer
    EffectMember member;
    // Which effect the steps belong to: a step of an older one does nothing.
    unsigned run = 0;
    engine::Subscription step, gather, result;
    engine::Scope tweens;

    // Stops every step still registered; the board's objects go with the screen.
    // The member stays until the next effect: a step may be running in it.
    void stop();
};

// The one effect of the enchanter.
EnchantEffectState& Effect();

namespace Enchant {

// Starts the effect for the piece: Clean, the service depth, ScreenProtect laid,
// TitleText set, the piece shown at the centre and faded in. Does nothing while
// the enchanter's screen is not shown.
void EffectStart(const ItemRecord& piece, EffectMember member);
// One frame of the particles' gathering, with the member's particle picture.
void EffectFrame(const std::string& particlePicture);
// The result listener is done: it stops, and the member opens its first screen.
void EffectEnd();
// For a result listener's frame: once the result lines are read, takes the
// dialogue box's Finished and ends the effect (true); false while they show.
bool EffectResultRead();
// The first screen of each member lifts the touch guard.
void RemoveScreenProtect();

}  // namespace Enchant
}  // namespace game
