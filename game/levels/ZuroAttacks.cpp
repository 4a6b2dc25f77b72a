// Zuro's fight: the teleport before every attack, the draw, and the five attacks.
#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/BossZuro.h"
#include "game/floor/GameBoard.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

// Serves two attacks: the sign that comes before a holy strike, and the motes of the heal channel.
const char* const kHolySign = "GFX/Fx/holy.png";
const char* const kBeam = "GFX/Fx/skill_blast.png";
constexpr double kTransformMs = 900;
constexpr double kGlideMs = 250;
// Both waits count from the end of the glide, so in teleport() she stands in Ready for 1000 ms
// before an attack is drawn.
constexpr double kReadyAfterMs = 500;
constexpr double kDrawAfterMs = 1500;
// The dash strike.
constexpr float kAbove = 50, kBelow = 10;
// From the start of the drop to Phase 1 it takes 700 ms: 200 for the fall, then 500 after the
// landing.
constexpr double kDropMs = 200, kSlashAtMs = 120, kDashDoneMs = 500;
// The holy rain.
constexpr int kRainSpread = 100;
// A sign needs 800 ms to land and a new one comes every 500, so for 300 ms of each round two are
// in the air.
constexpr double kSignMs = 800, kSignEveryMs = 500, kStrikeSoundMs = 100, kStrikeMs = 400;
constexpr float kSignScale = 2.5f, kSignDrop = 10;
// The band of light each strike shows at its middle.
constexpr float kStrikeW = 64, kStrikeH = 28;
// The beam, its image's own size as it stands.
constexpr float kBeamW = 128, kBeamH = 480;
// Factors on the beam's width of 128 points: it starts at 12.8, widens to 224 and narrows to 1.28.
constexpr float kBeamThin = 0.1f, kBeamWide = 1.75f, kBeamGone = 0.01f;
constexpr double kBeamWidenMs = 100, kBeamHoldMs = 600, kBeamFadeMs = 200;
constexpr double kCastToAimMs = 950, kCastToBeamMs = 1000;
// The heal channel.
constexpr int kMoteSpread = 50;
// A mote takes 205 ms from its making to its arrival and the next one waits for that, so 35 of
// them need about 7.2 seconds.
constexpr double kMoteWaitMs = 5, kMoteMs = 200;
constexpr double kHealShowMs = 1000, kAfterHealMs = 500;
// A knock-down.
constexpr double kKnockQuakeMs = 600, kFallMs = 50;
constexpr double kRainLieMs = 800, kChannelLieMs = 2500;

}  // namespace

// Asked again inside the delayed steps, since either side can fall during a wait. A step that
// finds it false returns without queuing the next, which ends the chain.
bool BossZuro::fightOn() const { return bossAlive() && !heroDown(); }

void BossZuro::stopBoss() {
    if (!Boss || !Boss->sprite) return;
    if (auto body = engine::Body::of(*Boss->sprite)) body->setLinearVelocity(0, 0);
}

void BossZuro::quakeFor(double ms) {
    GameBoard* b = board();
    if (!b) return;
    b->QuakeOn = true;
    // Excluded: the screen must not shake on after a cancel-all.
    later(ms, [this] {
        // The board is asked for again, as the one from the start of the quake may be gone after
        // the wait.
        if (GameBoard* b2 = board()) b2->QuakeOn = false;
    }, true);
}

// Three steps, each started by the end of the one before: up to white, hold, fade and remove. The
// flare's 250, 700 and 1000 ms give full white at 250, the fade from 950 and the end at 1950.
void BossZuro::flashScreen(double upMs, double holdMs, double downMs) {
    auto f = whiteFlash();
    if (!f) return;
    flash = f;
    auto gone = [this, f] {
        f->removeSelf();
        // A newer flash may have taken the handle meanwhile, and this older one must not clear it.
        if (flash == f) flash.reset();
    };
    auto down = [this, f, downMs, gone] {
        engine::TransitionParams out;
        out.time = downMs;
        out.alpha = 0.f;
        tween(f, out, gone);
    };
    engine::TransitionParams in;
    in.time = upMs;
    in.alpha = 1.f;
    tween(f, in, [this, holdMs, down] {
        if (holdMs > 0) later(holdMs, down);
        else down();
    });
}

// The teleport -------------------------------------------------------------------------------

void BossZuro::teleport() {
    // Phase is 0 while a timed chain runs; the attacks set it to 1 when they are done.
    Boss->Phase = 0;
    teleports_ += 1;
    playSound(systemSound.Xform2);
    bossPlays("Transform1");
    later(kTransformMs, [this] {
        if (!fightOn()) return;
        bossPlays("Transform2");
        GameBoard* b = board();
        // The cell the game found for the last request; this one's answer is for the next cycle.
        std::optional<engine::Point> to;
        if (b && b->TeleX && b->TeleY) to = engine::Point{*b->TeleX, *b->TeleY};
        if (b) b->BossTeleport = true;
        stopBoss();
        glide(to, [this] {
            reverseOut();
            later(kReadyAfterMs, [this] {
                if (fightOn()) bossPlays("Ready");
            });
            later(kDrawAfterMs, [this] {
                if (fightOn()) runAttack(drawAttack());
            });
        });
    });
}

// A missing or removed sprite ends the chain here: `then` is dropped and no later step runs.
void BossZuro::glide(std::optional<engine::Point> to, std::function<void()> then) {
    if (!Boss || !standing(Boss->sprite)) return;
    engine::TransitionParams p;
    p.time = kGlideMs;
    // The tween is started even without a target, because `then` hangs on its end: she stays where
    // she is and the attack cycle goes on.
    if (to) {
        p.x = to->x;
        p.y = to->y;
    }
    tween(Boss->sprite, p, std::move(then));
}

void BossZuro::reverseOut() {
    bossPlays("Reverse");
    playSound(soundTable.Weapon_Light2.File);
}

int BossZuro::drawAttack() {
    // Queued draws go first, in their order. Only an empty queue leaves it to chance, and without
    // an engine the answer is 1, the dash strike.
    if (!draws_.empty()) {
        const int d = draws_.front();
        draws_.pop_front();
        return d;
    }
    return eng() ? static_cast<int>(eng()->random().random(1, 8)) : 1;
}

void BossZuro::runAttack(int draw) {
    if (!fightOn()) return;
    // Of the draws 1 to 8, the numbers 1, 7 and 8 reach the default, so the dash strike has three
    // of the eight, the holy rain two and each other attack one.
    switch (draw) {
        case 2:
        case 6: holyRain(); break;
        case 3: judgementBeam(); break;
        case 4: blindingFlare(); break;
        case 5: healChannel(); break;
        default: dashStrike(); break;
    }
}

// The dash strike: from 50 points above the hero, straight down through him -------------------

void BossZuro::overTheHero(std::function<void()> then) {
    // The opening shared by the dash strike and the beam. 900 ms of transforming, 250 of gliding
    // and 500 of waiting make 1650 ms before `then` runs.
    Boss->Phase = 0;
    playSound(systemSound.Xform2);
    bossPlays("Transform1");
    // The lambda is mutable so that `then` can be moved on into the next step; in a const one
    // std::move would only copy it.
    later(kTransformMs, [this, then = std::move(then)]() mutable {
        if (!fightOn()) return;
        Boss->sprite->play();
        stopBoss();
        // Read after the transform, so she goes to where the hero has walked in those 900 ms. With
        // him at y 300 she glides to 250, as y grows downwards.
        const engine::Point h = heroAt();
        glide(engine::Point{h.x, h.y - kAbove}, [this, then = std::move(then)]() mutable {
            reverseOut();
            later(kReadyAfterMs, [this, then = std::move(then)] {
                if (fightOn()) then();
            });
        });
    });
}

void BossZuro::dashStrike() {
    overTheHero([this] {
        playSound(systemSound.Jump);
        bossPlays("Attack");
        engine::TransitionParams drop;
        drop.time = kDropMs;
        // Only y is set, so she falls straight down from where she hovers, even when the hero has
        // stepped aside during the wait. With him at y 300 she drops from 250 to 310.
        drop.y = heroAt().y + kBelow;
        tween(Boss->sprite, drop, [this] {
            later(kDashDoneMs, [this] {
                if (Boss) Boss->Phase = 1;
            });
        });
        // Started beside the drop and not at its end, so the slash is heard 120 ms into the 200 ms
        // fall.
        later(kSlashAtMs, [] { playSound(systemSound.HardSlash); });
    });
}

// The holy rain: a strike near the hero every half second until he hurts her ------------------

void BossZuro::holyRain() {
    // The mark rainFrame() compares with: a single lost point breaks the rain, and no timer ends
    // it.
    HpMark = Boss->Data.Hp;
    Boss->Phase = 3;
}

void BossZuro::rainFrame() {
    // Checked ahead of Casting, so a hit breaks the rain at once and not only when the next sign
    // is due.
    if (Boss->Data.Hp < HpMark) return knockDown(kRainLieMs);
    if (Boss->Casting) return;
    Boss->Casting = true;
    if (Boss->sprite->sequence() != "Cast") bossPlays("Cast");
    playSound(systemSound.SpellCharge2);
    holySign();
    // Casting is the gate between two signs. It opens on this timer even if a hit has ended the
    // rain meanwhile, so it does not stay shut into a later attack.
    later(kSignEveryMs, [this] {
        if (Boss) Boss->Casting = false;
    });
}

void BossZuro::holySign() {
    const engine::GroupPtr layer = effectsLayer();
    if (!layer || !eng()) return;
    auto& r = eng()->random();
    // The hero's place is taken once and the sign does not follow him. With him at 400, 300 it
    // appears between 300 and 500 across and between 200 and 400 down, and lands 10 lower.
    const engine::Point h = heroAt();
    auto sign = engine::Image::create(layer, kHolySign);
    sign->setName("holy sign");
    sign->setPosition(h.x + static_cast<float>(r.random(-kRainSpread, kRainSpread)),
                      h.y + static_cast<float>(r.random(-kRainSpread, kRainSpread)));
    sign->setAlpha(0);
    sign->setScale(kSignScale, kSignScale);
    engine::TransitionParams land;
    land.time = kSignMs;
    land.alpha = 1.f;
    land.xScale = land.yScale = 1.f;
    land.y = sign->y() + kSignDrop;
    tween(sign, land, [this, sign] {
        const float x = sign->x(), y = sign->y();
        sign->removeSelf();
        const SpriteSet* set = LoadAnim.find("skill_holy");
        // Asked for again, since 800 ms have passed. Without a layer or the animation the sign
        // vanishes and no strike follows.
        const engine::GroupPtr fx = effectsLayer();
        if (!set || !fx) return;
        auto strike = makeSprite(fx, *set);
        strike->setPosition(x, y);
        strike->setSequence("Ready");
        strike->play();
        // Only the strike is made a shot; the sign before it is just a picture that gives the hero
        // time to move.
        makeShot(strike, engine::FixtureDef::box(kStrikeW, kStrikeH), nullptr, ShotList::None);
        later(kStrikeSoundMs, [] {
            playSound(soundTable.Zap.File);
            playSound(systemSound.Splode1);
        });
        // Excluded, so that a strike already showing is still taken down after a cancel-all.
        later(kStrikeMs, [strike] {
            if (standing(strike)) strike->removeSelf();
        }, true);
    });
}

void BossZuro::knockDown(double lieMs) {
    quakeFor(kKnockQuakeMs);
    Boss->sprite->setSequence("Cast2");
    Boss->sprite->setFrame(3);
    Boss->sprite->pause();
    // Leaves the rain's 3 or the channel's 4 at once. Her Hp is still below the mark, so the same
    // hit would otherwise knock her down again.
    Boss->Phase = 0;
    engine::TransitionParams fall;
    fall.time = kFallMs;
    fall.rotation = 90.f;
    // A copy to compare with after she has lain: if it is 2 here and heals_ is 3 by then, heal()
    // ran meanwhile and Phase is no longer this chain's to set.
    const int heals = heals_;
    tween(Boss->sprite, fall, [this, lieMs, heals] {
        playSound(systemSound.Floor);
        later(lieMs, [this, heals] {
            if (!Boss) return;
            if (standing(Boss->sprite)) Boss->sprite->setRotation(0);
            // A late mote's heal has started the next cycle already.
            if (heals == heals_) Boss->Phase = 1;
        });
    });
}

// The judgement beam: from 50 points above the hero, a beam where he stood 50 ms before -------

void BossZuro::judgementBeam() {
    overTheHero([this] {
        bossPlays("Cast2");
        playSound(systemSound.SpellCharge2);
        // Shared by the two timers below: the one at 950 ms writes the hero's place, the one at
        // 1000 ms reads it.
        auto aim = std::make_shared<engine::Point>(heroAt());
        later(kCastToAimMs, [this, aim] { *aim = heroAt(); });
        later(kCastToBeamMs, [this, aim] {
            if (!fightOn()) return;
            beamFromAbove(aim->x, aim->y, true, 600, [this] {
                if (Boss) Boss->Phase = 1;
            });
        });
    });
}

// The caller's next phase hangs on `faded`, so it is run at once when there is no layer. Otherwise
// it comes after 100 ms of widening, 600 of holding and 200 of narrowing.
void BossZuro::beamFromAbove(float x, float y, bool hurts, double quakeMs, std::function<void()> faded) {
    const engine::GroupPtr layer = effectsLayer();
    if (!layer) {
        if (faded) faded();
        return;
    }
    Blast = engine::Image::create(layer, kBeam);
    Blast->setName("Blast");
    Blast->setPosition(x, y);
    Blast->setScale(kBeamThin, 1);
    if (hurts) makeShot(Blast, engine::FixtureDef::box(kBeamW, kBeamH), nullptr, ShotList::None);
    quakeFor(quakeMs);
    playSound(systemSound.Judge);
    playSound(systemSound.Fire);
    flashScreen(100, 100, 50);
    // The steps hold this beam and not Blast, which a later call may have replaced by then; the
    // end clears Blast only if it is still this one.
    auto beam = Blast;
    engine::TransitionParams widen;
    widen.time = kBeamWidenMs;
    widen.xScale = kBeamWide;
    tween(beam, widen, [this, beam, faded = std::move(faded)]() mutable {
        later(kBeamHoldMs, [this, beam, faded = std::move(faded)]() mutable {
            engine::TransitionParams narrow;
            narrow.time = kBeamFadeMs;
            narrow.xScale = kBeamGone;
            narrow.alpha = 0.f;
            tween(beam, narrow, [this, beam, faded = std::move(faded)] {
                beam->removeSelf();
                if (Blast == beam) Blast.reset();
                if (faded) faded();
            });
        });
    });
}

// The blinding flare: harmless, but the screen goes white ------------------------------------

void BossZuro::blindingFlare() {
    Boss->Phase = 0;
    bossPlays("Cast");
    later(200, [this] {
        if (!fightOn()) return;
        playSound(systemSound.Transform);
        if (GameBoard* b = board()) b->QuakeOn = true;
        playSound(systemSound.Fire);
        flashScreen(250, 700, 1000);
        // Excluded because it also switches the quake off. Phase returns to 1 after 400 ms, while
        // the screen stays white until 950, so her next move starts unseen.
        later(400, [this] {
            if (Boss) Boss->Phase = 1;
            if (GameBoard* b = board()) b->QuakeOn = false;
        }, true);
    });
}

// The heal channel: 35 motes fly into her, one after another, unless a hit breaks it ---------

void BossZuro::healChannel() {
    HpMark = Boss->Data.Hp;
    // A channel broken halfway leaves its count behind, so each one starts over from zero.
    Boss->Counting = 0;
    bossPlays("Cast");
    Boss->Phase = 4;
}

void BossZuro::channelFrame() {
    if (Boss->Data.Hp < HpMark) return knockDown(kChannelLieMs);
    if (Boss->Casting) return;
    // Looked up before Casting is raised, so a frame without a layer just tries again later
    // instead of shutting the gate with no mote to open it.
    const engine::GroupPtr layer = effectsLayer();
    if (!layer || !eng()) return;
    playSound(systemSound.Antidote);
    // Lowered when the mote arrives and not after a fixed time as in the rain, which keeps the
    // motes one after another.
    Boss->Casting = true;
    auto& r = eng()->random();
    auto mote = engine::Image::create(layer, kHolySign);
    mote->setName("mote");
    mote->setPosition(Boss->sprite->x() + static_cast<float>(r.random(-kMoteSpread, kMoteSpread)),
                      Boss->sprite->y() + static_cast<float>(r.random(-kMoteSpread, kMoteSpread)));
    later(kMoteWaitMs, [this, mote] {
        if (!Boss || !standing(Boss->sprite)) return;
        engine::TransitionParams in;
        in.time = kMoteMs;
        in.x = Boss->sprite->x();
        in.y = Boss->sprite->y();
        in.alpha = 0.f;
        in.xScale = in.yScale = 0.1f;
        tween(mote, in, [this, mote] {
            mote->removeSelf();
            if (!Boss) return;
            Boss->Counting += 1;
            Boss->Casting = false;
            // A mote in flight when a hit broke the channel still counts.
            if (Boss->Counting == kMotes) Boss->Phase = 5;
        });
    });
}

void BossZuro::heal() {
    Boss->Phase = 0;
    // Tells a knock-down still under way that this heal has taken over, so that Phase is left to
    // the timer below.
    heals_ += 1;
    playSound(systemSound.Potion);
    Boss->Data.Hp += kHeal;
    const float x = Boss->sprite->x(), y = Boss->sprite->y();
    const engine::GroupPtr layer = effectsLayer();
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Text> gain;
    if (const SpriteSet* set = LoadAnim.find("skill_heal"); set && layer) {
        glow = makeSprite(layer, *set);
        glow->setPosition(x, y);
        glow->setSequence("Ready");
        glow->play();
    }
    if (layer) {
        gain = SceneText(layer, "+ " + std::to_string(kHeal), 14, x, y);
        gain->setName("heal gain");
        gain->setColor({0, 1, 0, 1});
        engine::TransitionParams rise;
        rise.time = 999;
        rise.y = y - 10;
        rise.alpha = 0.f;
        tween(gain, rise);
    }
    // The gain's rise lasts 999 ms, so it has faded out by now. Either handle is empty when its
    // layer or animation was missing, which standing() answers with false.
    later(kHealShowMs, [glow, gain] {
        if (standing(glow)) glow->removeSelf();
        if (standing(gain)) gain->removeSelf();
    });
    // Half the time of the glow, so the next cycle begins while the heal is still showing.
    later(kAfterHealMs, [this] {
        if (Boss) Boss->Phase = 1;
    });
}

}  // namespace game
