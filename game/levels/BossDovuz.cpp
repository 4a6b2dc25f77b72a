/*
 * Plays a two-form boss fight as chains of timers and tweens. A per-frame listener reads a few
 * shared flags (Stage and Busy for scripted parts, Phase and Casting for the first form, lock for
 * the second) and starts a step when they allow it; the step's last callback frees them again.
 * BossFloor's listeners drive the intro and the first form, then transform_ runs the change and
 * hands over to boss2_. Balls in flight wait in moving_ and share the listener mover_, which lives
 * only while there are balls.
 */
#include "game/levels/BossDovuz.h"

#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/physics/ImageOutline.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Compendium.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/Hcalc.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/PropBodies.h"
#include "game/floor/GameBoard.h"

namespace game {
namespace {

const char* const kSlimeBall = "GFX/Fx/slimeball.png";
const char* const kShadow = "GFX/Fx/shadow.png";
constexpr float kShotSpeed = 400;   // points a second
constexpr int kShotLife = 200;      // frames
constexpr float kRingStep = 5;      // points a frame
constexpr int kRingBalls = 30;
constexpr float kBallRadius = 8;
constexpr float kJumpHeight = 800;
constexpr float kLandingSpread = 100;

BossFloorValues dovuzValues() {
    BossFloorValues v;
    v.music = "BGM/bossintro.mp3";
    v.musicTag = "floor1boss";
    v.spriteSet = "monster_dovuz";
    // Counts from 1: makeBoss reads the record at monsterEntry - 1, here db[0]. The second form
    // reads db[1] directly.
    v.monsterEntry = 1;
    // This distance, the pet's 832 and walkUpTo are measured upward from the hero's start. With
    // PstartY at 1000 the boss stands at y 160, the pet at 168, and the hero's walk ends at 220,
    // 60 points short of the boss.
    v.bossAbove = 840;
    v.body = staticBody({edges(-15, 15, -15, 15)});
    v.body.type = engine::BodyType::Dynamic;
    v.walkUpTo = 780;
    v.title = "Dovuz the Slimemancer";
    v.closingLines = {{"Hero", "Who was that slime-loving mage... and why did he seem to know me?"},
                      {"Hero", "I'd better head back to camp and rest before going any further."}};
    v.progress = [](PlayerDataRecord& p) {
        if (!p.Dungeons.empty()) p.Dungeons[0].Clear = true;
    };
    return v;
}

}  // namespace

namespace {
// Traced once a process from the running engine's art; a test is a process of
// its own, and may run on art that lacks the picture.
std::vector<engine::Point>& tracedSecondForm() {
    static std::vector<engine::Point> outline;
    return outline;
}
const GameStateReset kOutlineReset([] { tracedSecondForm().clear(); });
}  // namespace

const std::vector<engine::Point>& SecondFormOutline() {
    std::vector<engine::Point>& outline = tracedSecondForm();
    // An empty vector means not traced yet, so a trace that finds nothing is tried again at the
    // next call. Until one succeeds, addSecondFormBody uses a box.
    if (outline.empty()) outline = engine::traceImageOutline("GFX/boss.png", 15);
    return outline;
}

BossDovuz::BossDovuz() : BossFloor(dovuzValues()) {}

engine::Point BossDovuz::bossAt() const {
    // Without a boss the hero's place stands in, so an effect that asks for its centre still gets
    // a point.
    if (Boss && Boss->sprite) return {Boss->sprite->x(), Boss->sprite->y()};
    return heroAt();
}

// The props --------------------------------------------------------------------

void BossDovuz::makeProps() {
    // Dropped first, so a floor built without the art or the world ends with an empty pet_, which
    // petDies treats as a pet already gone.
    pet_.reset();
    const SpriteSet* set = LoadAnim.find("monster_slime");
    if (!set || !args().World) return;
    pet_ = makeSprite(args().World, *set);
    pet_->setName("BossPet");
    pet_->setPosition(static_cast<float>(args().PstartX), static_cast<float>(args().PstartY - 832));
    pet_->setSequence("Ready");
    pet_->play();
}

void BossDovuz::propsToHeroLayer(const engine::GroupPtr& heroLayer) {
    if (standing(pet_)) heroLayer->insert(pet_);
}

// The intro ----------------------------------------------------------------------

bool BossDovuz::runStage(int stage) {
    // Returning true keeps Busy set, so such a stage must release it later: through nextStage,
    // often at the end of a dialogue or walk, or by setting Stage and Busy itself as stage 7 does.
    // After false, IntroStages asks again on the next frame.
    switch (stage) {
        case 1:
            dialogueStage({{"Hero", "This place... I feel like I've been here before."},
                           {"Hero", "Careful now. The slime on this floor looks deadly."}},
                          "hide");
            return true;
        case 2: walkUpStage(); return true;
        case 3: dialogueStage({{"???", "What?! You're still alive?!"}}); return true;
        case 4: later(500, [this] { petDies(); }); return true;
        case 5:
            dialogueStage({{"???", "NOOOO! My precious little slime!"},
                           {"???", "I will protect the slimes from the likes of you!"}});
            // Independent of the dialogue: the pose changes after 2 s whether or not the text has
            // finished.
            later(2000, [this] { bossPlays("Ready"); });
            return true;
        case 6:
            StopMusic();
            PlayMusic(1, "BGM/boss2.mp3");
            later(100, [this] { nextStage(); });
            return true;
        case 7: {
            bossPlays("Cast");
            playSound(systemSound.Teleport);
            engine::TransitionParams out;
            out.time = 1000;
            out.alpha = 0.f;
            // Shared by both branches, so a missing sprite skips the fade but not the card. Stage
            // goes from 7 straight to the end mark; nextStage would make it 8, which has no case.
            auto card = [this] {
                titleCard([this] {
                    Stage = kEndMark;
                    Busy = false;
                });
            };
            if (Boss && standing(Boss->sprite)) tween(Boss->sprite, out, card);
            else card();
            return true;
        }
        case kEndMark: fightStart(); return true;
    }
    return false;
}

void BossDovuz::petDies() {
    // A missing pet and a completed fade both end here, so the intro leaves stage 4 either way.
    // With the pet present the scene takes 500 + 50 + 500 + 50 = 1100 ms.
    auto finish = [this] {
        later(50, [this] {
            nextStage();
            bossPlays("Surprise");
            StopMusic();
        });
    };
    if (!standing(pet_)) {
        finish();
        return;
    }
    engine::TransitionParams slide;
    slide.time = 500;
    slide.y = pet_->y() + 13;
    tween(pet_, slide, [this, finish] {
        if (GameBoard* b = board()) b->Atk = BoardAttack::Up;
        later(50, [this, finish] {
            if (!standing(pet_)) return finish();
            // The script's own end for the pet, whatever the swing did.
            pet_->setTint({1, 0, 0, 1});
            playSound(systemSound.CuteDie);
            playSound(systemSound.Die);
            engine::TransitionParams fade;
            fade.time = 500;
            fade.alpha = 0.f;
            tween(pet_, fade, [this, finish] {
                pet_->removeSelf();
                finish();
            });
        });
    });
}

// The first form -----------------------------------------------------------------

void BossDovuz::phaseMachine() {
    if (!Boss || Boss->Data.Hp <= 0) return;
    // Phase 1 asks for a teleport in and 2 for an attack; at 0 a step is under way and nothing
    // starts. Both handlers change Phase before they return, so each runs once although this is
    // called every frame.
    if (Boss->Phase == 1) teleportIn();
    else if (Boss->Phase == 2) attack();
}

void BossDovuz::teleportIn() {
    // Counts the appearances within a cycle, and attack picks by it: 1 is the volley, 2 the
    // summons, 3 the ring.
    Boss->Teles += 1;
    // The body is dynamic, so leftover speed would carry the boss away from its new place.
    if (auto body = engine::Body::of(*Boss->sprite)) body->setLinearVelocity(0, 0);
    auto& r = eng()->random();
    const engine::Point h = heroAt();
    const bool left = r.random(1, 2) == 1;
    // The gap of at least 60 points keeps the boss from appearing on top of the hero. With the
    // hero at x 500 it comes in at 300 to 440 on the left or 560 to 700 on the right.
    float x = left ? static_cast<float>(r.random(static_cast<long long>(h.x) - 200, static_cast<long long>(h.x) - 60))
                   : static_cast<float>(r.random(static_cast<long long>(h.x) + 60, static_cast<long long>(h.x) + 200));
    float y = static_cast<float>(r.random(static_cast<long long>(h.y) - 100, static_cast<long long>(h.y) + 100));
    Boss->Phase = 2;
    // The ring attack overrides the draws with a fixed place, 60 points straight above the hero.
    if (Boss->Teles == 3) {
        x = h.x;
        y = h.y - 60;
    }
    Boss->sprite->setPosition(x, y);
    appear();
}

void BossDovuz::attack() {
    // Cleared before anything is scheduled, or phaseMachine would start the same attack again on
    // the next frame. The last callback of teleportOut sets it back to 1.
    Boss->Phase = 0;
    switch (Boss->Teles) {
        case 1:
            if (!Boss->Casting) {
                Boss->Casting = true;
                // A ball swells for 750 ms and waits 200 more, so calls at 500, 1000 and 1500 ms
                // launch at about 1450, 1950 and 2450. The third leaves while the boss, fading
                // since 2000, is not quite gone.
                for (int i = 1; i <= 3; ++i) later(500.0 * i, [this] { SlimeShot(); });
            }
            later(2000, [this] {
                if (bossAlive()) teleportOut(true);
            });
            break;
        case 2:
            later(500, [this] {
                summonSign();
                // The sign takes 750 + 200 + 550 = 1500 ms, so it has vanished about 100 ms before
                // the board is told to summon.
                later(1600, [this] {
                    if (!bossAlive() || Boss->Casting) return;
                    Boss->Casting = true;
                    if (GameBoard* b = board()) {
                        b->Summoner = Boss->sprite;
                        b->SpawnRandom = 4;
                    }
                    later(2000, [this] {
                        if (bossAlive()) teleportOut(false);
                    });
                });
            });
            break;
        default:
            later(500, [this] {
                playSound(systemSound.SpellCharge);
                bossPlays("Cast");
                SlimeGather();
                // SlimeGather's ring bursts 1350 ms after the gathering starts, so this follows it
                // by 250 ms and closes the attack.
                later(1600, [this] {
                    if (!bossAlive() || Boss->Casting) return;
                    Boss->Casting = true;
                    // Restarts the cycle: the next teleportIn raises it to 1, the volley.
                    Boss->Teles = 0;
                    playSound(systemSound.SpellWave);
                    later(2000, [this] {
                        if (bossAlive()) teleportOut(false);
                    });
                });
            });
            break;
    }
}

void BossDovuz::teleportOut(bool onlyIfAlive) {
    playSound(systemSound.Teleport);
    bossPlays("Cast");
    engine::TransitionParams out;
    out.time = 750;
    out.alpha = 0.f;
    tween(Boss->sprite, out, [this, onlyIfAlive] {
        // The boss stays away for another second before Phase 1 brings it back. Casting must fall
        // in the same step, or the guards in attack would skip the next cast. With onlyIfAlive
        // set, a boss that died meanwhile keeps Phase 0.
        later(1000, [this, onlyIfAlive] {
            if (!Boss || (onlyIfAlive && !bossAlive())) return;
            Boss->Phase = 1;
            Boss->Casting = false;
        });
    });
}

// A sign of the summons, without a body: a ball that swells, spins and shoots up.
void BossDovuz::summonSign() {
    growingBall(2, [this](const std::shared_ptr<engine::Image>& ball) {
        later(200, [this, ball] {
            if (!standing(ball)) return;
            playSound(systemSound.SpellSpeed);
            engine::TransitionParams up;
            up.time = 550;
            up.y = ball->y() - 180;
            up.rotation = 1000.f;
            up.xScale = up.yScale = 3.5f;
            tween(ball, up, [ball] { ball->removeSelf(); });
        });
    });
}

void BossDovuz::growingBall(float scale, std::function<void(const std::shared_ptr<engine::Image>&)> then) {
    playSound(systemSound.SpellCharge2);
    bossPlays("Cast");
    const engine::GroupPtr layer = effectsLayer();
    // Without a layer the callback never runs, but the sound and pose have happened and the timers
    // in attack go on.
    if (!layer) return;
    const engine::Point b = bossAt();
    auto ball = engine::Image::create(layer, kSlimeBall);
    ball->setPosition(b.x, b.y);
    ball->setAlpha(0);
    ball->setScale(0.1f, 0.1f);
    engine::TransitionParams grow;
    grow.time = 750;
    grow.rotation = -400.f;
    grow.alpha = 1.f;
    grow.xScale = grow.yScale = scale;
    tween(ball, grow, [ball, then = std::move(then)] { then(ball); });
}

void BossDovuz::SlimeShot() {
    growingBall(1, [this](const std::shared_ptr<engine::Image>& ball) {
        later(200, [this, ball] {
            // A dead hero leaves it a harmless image, until the floor reset empties the layer.
            if (!standing(ball) || heroDown()) return;
            playSound(systemSound.Fire);
            auto shot = makeShot(ball, engine::FixtureDef::circle(kBallRadius));
            if (!shot) return;
            // Read at launch, not at the cast, so the hero's movement during the 950 ms before it
            // still counts. Afterwards the course is fixed: SlimeShotMover turns and scales the
            // ball but does not steer it.
            const engine::Point h = heroAt();
            const Point v = Hcalc.scale(Hcalc.normalize(Hcalc.sub(Point{ball->x(), ball->y()}, Point{h.x, h.y})), kShotSpeed);
            if (auto body = engine::Body::of(*ball)) body->setLinearVelocity(static_cast<float>(v.x), static_cast<float>(v.y));
            fly({shot, false});
        });
    });
}

void BossDovuz::gatherBall(float x, float y) {
    const engine::GroupPtr layer = effectsLayer();
    if (!layer || !eng()) return;
    auto ball = engine::Image::create(layer, kSlimeBall);
    ball->setPosition(x, y);
    ball->setAlpha(0);
    engine::TransitionParams in;
    in.time = 100;
    in.alpha = 1.f;
    // Drawn for each ball so that they set off one by one. The slowest needs 100 + 500 + 500 =
    // 1100 ms and is gone before a ring at 1350.
    const double wait = static_cast<double>(eng()->random().random(1, 500));
    tween(ball, in, [this, ball, wait] {
        later(wait, [this, ball] {
            if (!standing(ball)) return;
            // Asked when the ball sets off, so it heads for where the boss is by then.
            const engine::Point b = bossAt();
            engine::TransitionParams into;
            into.time = 500;
            into.x = b.x;
            into.y = b.y;
            into.alpha = 0.f;
            into.xScale = into.yScale = 0.1f;
            tween(ball, into, [ball] { ball->removeSelf(); });
        });
    });
}

void BossDovuz::SlimeGather(int balls, double spread, bool ring) {
    if (!eng()) return;
    auto& r = eng()->random();
    const engine::Point b = bossAt();
    const auto s = static_cast<long long>(spread);
    for (int i = 0; i < balls; ++i)
        gatherBall(b.x + static_cast<float>(r.random(-s, s)), b.y + static_cast<float>(r.random(-s, s)));
    // The second form passes false: wave times three rings of its own, and rain has none.
    if (ring) later(1350, [this] { SlimeRing(); });
}

void BossDovuz::SlimeRing() {
    const engine::GroupPtr layer = effectsLayer();
    if (!layer) return;
    const engine::Point b = bossAt();
    for (int i = 1; i <= kRingBalls; ++i) {
        if (heroDown()) return;
        // Thirty balls 12 degrees apart close the circle: i = 1 gives 12 degrees and i = 30 gives
        // 360, turned into radians for cos and sin.
        const float angle = static_cast<float>(i * 12 * std::numbers::pi / 180);
        auto ball = engine::Image::create(layer, kSlimeBall);
        ball->setPosition(b.x + 10 * std::cos(angle), b.y + 10 * std::sin(angle));
        auto shot = makeShot(ball, engine::FixtureDef::circle(kBallRadius));
        // makeShot gives nothing back when no body can be added. The picture is removed then,
        // since no listener would ever move it or take it away.
        if (!shot) {
            ball->removeSelf();
            continue;
        }
        // The centre is stored with the ball, so the ring keeps widening around the point it burst
        // from even if the boss moves.
        fly({shot, true, b.x, b.y, angle, 10});
    }
}

void BossDovuz::fly(MovingShot m) {
    moving_.push_back(std::move(m));
    // The first ball starts the listener and moveShots ends it after the last. A second listener
    // would move each ball twice a frame.
    if (!mover_.active()) mover_ = everyFrame([this] { moveShots(); });
}

void BossDovuz::moveShots() {
    // A mover that answers false loses its list entry and its picture in the same pass, so neither
    // outlasts the other.
    std::erase_if(moving_, [this](MovingShot& m) {
        const bool on = m.ring ? BlastRadius(m) : SlimeShotMover(m);
        if (!on && m.shot->object) m.shot->object->removeSelf();
        return !on;
    });
    if (moving_.empty()) mover_.cancel();
}

bool BossDovuz::SlimeShotMover(MovingShot& m) {
    EnemyShot& s = *m.shot;
    if (!standing(s.object) || s.blocked) return false;
    // Besides age, the fall of the hero or of the boss ends a ball at once; BlastRadius keeps the
    // same rule.
    if (s.alive.value_or(0) >= kShotLife || heroDown() || !Boss || Boss->Data.Hp <= 0) return false;
    s.alive = s.alive.value_or(0) + 1;
    s.object->setRotation(s.object->rotation() + 5);
    auto& r = eng()->random();
    // Width and height are drawn separately, each from 1.0 to 2.0, which gives the wobble. The
    // position is left to the body's velocity.
    s.object->setScale(static_cast<float>(r.random(10, 20)) / 10.f, static_cast<float>(r.random(10, 20)) / 10.f);
    return true;
}

bool BossDovuz::BlastRadius(MovingShot& m) {
    EnemyShot& s = *m.shot;
    if (!standing(s.object) || s.blocked) return false;
    if (s.alive.value_or(0) >= kShotLife || heroDown() || !Boss || Boss->Data.Hp <= 0) return false;
    // Placed before the radius grows, so the first frame shows the ball at radius 10 and the last,
    // with alive at 199, at 10 + 199 * 5 = 1005. The next call ends it.
    s.object->setPosition(m.rx + m.radius * std::cos(m.angle), m.ry + m.radius * std::sin(m.angle));
    m.radius += kRingStep;
    s.alive = s.alive.value_or(0) + 1;
    return true;
}

// The first form's fall and the transformation ---------------------------------------

void BossDovuz::bossDown() {
    if (transform_.active() || boss2_.active()) return;
    GameBoard* b = board();
    if (b) {
        b->ClearMobs = true;
        b->hide = "hide";
    }
    if (auto body = engine::Body::of(*Boss->sprite)) body->setLinearVelocity(0, 0);
    StopMusic();
    stopBossAI();
    bossPlays("Hurt");
    // BossTransform reuses the intro's Stage and Busy and begins at case 1.
    Stage = 1;
    Busy = false;
    // The waits add up to 1500 + 550 + 1000 + 500 + 500 = 4050 ms before BossTransform gets its
    // first frame.
    later(1500, [this] {
        if (GameBoard* b2 = board()) b2->ClearMobs = false;
        playSound(systemSound.Teleport);
        bossPlays("Cast");
        engine::TransitionParams out;
        out.time = 550;
        out.alpha = 0.f;
        tween(Boss->sprite, out, [this] {
            later(1000, [this] {
                if (!Boss || !standing(Boss->sprite)) return;
                const engine::Point h = heroAt();
                Boss->sprite->setPosition(h.x, h.y - 100);
                playSound(systemSound.TeleportIn);
                bossPlays("Cast");
                setHide("hide");
                engine::TransitionParams in;
                in.time = 500;
                in.alpha = 1.f;
                tween(Boss->sprite, in, [this] {
                    bossPlays("Hurt");
                    later(500, [this] { transform_ = everyFrame([this] { BossTransform(); }); });
                });
            });
        });
    });
}

void BossDovuz::BossTransform() {
    // The quake's gathering runs every frame of its stage, whatever else is under way.
    if (Stage == 3) {
        // Busy is still set from stage 2 at this point, so placed below the Busy test this branch
        // would never run.
        auto& r = eng()->random();
        const engine::Point b = bossAt();
        for (int i = 0; i < 2; ++i)
            gatherBall(b.x + static_cast<float>(r.random(-250, 250)), b.y + static_cast<float>(r.random(-250, 250)));
        return;
    }
    if (Busy) return;
    // The end of the dialogue turns 1 into 2, transformQuake sets 3 and its timers 4, and
    // makeSecondForm's timer sets the end mark. In the gaps Stage is kIdle.
    switch (Stage) {
        case 1: {
            Busy = true;
            if (Focus && standing(Focus->sprite)) {
                Focus->sprite->setSequence("WalkUp");
                Focus->sprite->setFrame(1);
                Focus->sprite->pause();
            }
            if (GameBoard* b = board()) {
                // Holds until the end mark sets "Action" again, the one mode in which Boss2AI
                // acts.
                b->mode = "Pause";
                b->ClearMobs = true;
            }
            dialogueStage({{"Dovuz", "Ugh... I can't beat you on my own..."},
                           {"Dovuz", "Then I'll call on the help of my dearest friends!"}});
            break;
        }
        case 2:
            Busy = true;
            transformQuake();
            break;
        case 4:
            Busy = true;
            makeSecondForm();
            break;
        case kEndMark:
            if (GameBoard* b = board()) {
                b->ClearMobs = false;
                b->mode = "Action";
                b->hide = "show";
                b->reset = true;
            }
            // transform_ ends before boss2_ starts, so the two never drive the boss together. With
            // no Boss, the second listener is not started.
            transform_.cancel();
            if (Boss) boss2_ = everyFrame([this] { Boss2AI(); });
            break;
        default: break;
    }
}

void BossDovuz::transformQuake() {
    if (GameBoard* b = board()) {
        if (args().World) {
            // Taken before QuakeOn is raised, so these hold the world's position from before the
            // quake.
            b->WorldX = args().World->x();
            b->WorldY = args().World->y();
        }
        b->QuakeOn = true;
    }
    PlayMusic(1, "SFX/quake.wav");
    // Set directly because nextStage would also release Busy; the timers below carry the stage on.
    Stage = 3;
    auto flashOnce = [this] {
        playSound(systemSound.Flash);
        if (!args().uiGroup) return;
        auto f = engine::Rect::create(args().uiGroup, static_cast<float>(W), static_cast<float>(H), 600, 600);
        f->setFillColor({1, 1, 1, 1});
        f->setAlpha(0);
        engine::TransitionParams on;
        on.time = 250;
        on.alpha = 1.f;
        tween(f, on, [this, f] {
            engine::TransitionParams off;
            off.time = 250;
            off.alpha = 0.f;
            tween(f, off, [f] { f->removeSelf(); });
        });
    };
    // Three flashes of half a second each come before a fourth at 6400 ms that stays white. The
    // music stops at 7400, the gathering at 8400, and stage 4 begins at 9500.
    for (double at : {3400.0, 4400.0, 5400.0}) later(at, flashOnce);
    later(6400, [this] {
        playSound(systemSound.Transform);
        if (!args().uiGroup) return;
        // Held in the member because a later timer has to fade and remove it.
        flash = engine::Rect::create(args().uiGroup, static_cast<float>(W), static_cast<float>(H), 600, 600);
        flash->setFillColor({1, 1, 1, 1});
        flash->setAlpha(0);
        engine::TransitionParams on;
        on.time = 250;
        on.alpha = 1.f;
        tween(flash, on);
    });
    later(7400, [] { StopMusic(); });
    later(8400, [this] {
        Stage = kIdle;
        later(1100, [this] {
            // The white starts to fade only now and takes 1500 ms, so BossTransform swaps the two
            // forms while the screen is still almost fully white.
            Stage = 4;
            Busy = false;
            auto theme = [] { PlayMusic(1, "BGM/boss3.mp3"); };
            if (!standing(flash)) return theme();
            engine::TransitionParams off;
            off.time = 1500;
            off.alpha = 0.f;
            tween(flash, off, [this, theme] {
                if (flash) flash->removeSelf();
                flash.reset();
                theme();
            });
        });
    });
}

void BossDovuz::makeSecondForm() {
    if (GameBoard* b = board()) b->QuakeOn = false;
    const engine::Point h = heroAt();
    if (Boss && Boss->sprite) Boss->sprite->removeSelf();
    // Stays empty if the art, the second record or the hero's layer is missing.
    Boss.reset();
    const SpriteSet* set = LoadAnim.find("monster_rasteslime");
    const auto& db = Compendium.MonsterDB;
    if (!set || db.size() < 2 || !heroLayer()) {
        engine::Log::line("boss floor: no second form to transform into");
    } else {
        auto view = makeSprite(heroLayer(), *set);
        view->setName(db[1].Name);
        view->setPosition(h.x, h.y - 100);
        view->setSequence("Ready");
        view->play();
        Boss = BossObject::make(db[1], view);
        addSecondFormBody();
    }
    Stage = kIdle;
    later(500, [this] {
        Stage = kEndMark;
        Busy = false;
    });
}

void BossDovuz::addSecondFormBody() {
    if (!Boss || !standing(Boss->sprite) || !args().physics) return;
    engine::BodyDef def;
    // A kinematic body is not pushed by what it touches, so this form moves by its tweens alone.
    def.type = engine::BodyType::Kinematic;
    const auto& outline = SecondFormOutline();
    // A polygon needs at least three points; with fewer, a box 80 wide and 60 high takes its
    // place.
    engine::FixtureDef shape = outline.size() >= 3 ? engine::FixtureDef::outline(outline) : edges(-40, 40, -30, 30);
    shape.density = 1;
    shape.bounce = 0;
    def.fixtures = {shape};
    def.isFixedRotation = true;
    def.isSleepingAllowed = true;
    def.owner = Boss;
    if (!args().physics->addBody(Boss->sprite, def)) {
        engine::Log::line("boss floor: no body for the second form");
        return;
    }
    // A body made anew after a jump has no contact rules yet: the game gives them
    // to it again, in this same frame, before the physics tells its first touch.
    if (GameBoard* b = board()) {
        b->SummonBoss = Boss->sprite;
        b->Summon = true;
    }
}

// The second form ------------------------------------------------------------------

void BossDovuz::Boss2AI() {
    GameBoard* b = board();
    if (!b || b->mode != "Action" || !Focus || !Boss) return;
    if (auto layer = heroLayer(); layer && standing(Boss->sprite)) layer->insert(Boss->sprite);
    // Tested before the boss's health: if both are at zero in the same frame, the hero's death
    // counts and the floor is not cleared.
    if (heroDown()) {
        CancelTimers();
        boss2_.cancel();
        return;
    }
    if (Boss->Data.Hp <= 0) {
        boss2_.cancel();
        floorReset();
        b->ClearMobs = true;
        StopMusic();
        Cleared();
        return;
    }
    b->DebuffCheck = Boss->sprite;
    // Drawn before lock is tested, so the shared generator advances each frame even while an
    // attack runs.
    const long long r = eng()->random().random(1, 3);
    if (Boss->lock) return;
    // FirstAttack overrides the draw, so this form opens with a jump. Each attack sets lock, and a
    // timer at its end releases it.
    if (r == 1 || Boss->FirstAttack) jump();
    else if (r == 2) wave();
    else rain();
}

void BossDovuz::jump() {
    Boss->FirstAttack = false;
    Boss->lock = true;
    playSound(systemSound.SlimeJump);
    // In the air the boss takes part in no contacts; landing gives it a new body.
    if (args().physics) args().physics->removeBody(*Boss->sprite);
    engine::TransitionParams up;
    up.time = 1000;
    up.y = Boss->sprite->y() - kJumpHeight;
    tween(Boss->sprite, up, [this] { landing(); });
}

engine::Point BossDovuz::nearHero() const {
    // The engine is used unchecked here; landing and rainDrop test eng() before they call this.
    auto& r = eng()->random();
    const engine::Point h = heroAt();
    const auto s = static_cast<long long>(kLandingSpread);
    return {static_cast<float>(r.random(static_cast<long long>(h.x) - s, static_cast<long long>(h.x) + s)),
            static_cast<float>(r.random(static_cast<long long>(h.y) - s, static_cast<long long>(h.y) + s))};
}

void BossDovuz::shadowAt(float x, float y, float grownScale, std::function<void()> grown) {
    const engine::GroupPtr layer = effectsLayer();
    if (!layer) return;
    auto shadow = engine::Image::create(layer, kShadow);
    shadow->setPosition(x, y);
    shadow->setScale(0.25f, 0.25f);
    shadow->setAlpha(0.5f);
    engine::TransitionParams grow;
    grow.time = 500;
    grow.xScale = grow.yScale = grownScale;
    tween(shadow, grow, [shadow, grown = std::move(grown)] {
        if (grown) grown();
        shadow->removeSelf();
    });
}

void BossDovuz::landing() {
    if (!Boss || !standing(Boss->sprite) || !eng()) return;
    const engine::Point l = nearHero();
    const float lx = l.x, ly = l.y;
    // The target is drawn once, and shadow and fall both last 500 ms, so the shadow marks the spot
    // for as long as the hero has to leave it.
    shadowAt(lx, ly, 3, [this] {
        if (Boss && standing(Boss->sprite)) Boss->sprite->toFront();
    });
    // Shifted while still high up, so the boss drops straight down.
    Boss->sprite->setX(lx);
    engine::TransitionParams down;
    down.time = 500;
    down.x = lx;
    down.y = ly - 25;
    tween(Boss->sprite, down, [this] {
        addSecondFormBody();
        playSound(systemSound.Floor);
        later(50, [] { playSound(systemSound.Jiggle); });
        // Jump and rain both end in landing, so lock is released here for either. A jump holds it
        // for 1000 + 500 + 2000 = 3500 ms.
        later(2000, [this] {
            if (Boss) Boss->lock = false;
        });
    });
}

void BossDovuz::wave() {
    Boss->lock = true;
    playSound(systemSound.SpellCharge);
    SlimeGather(75, 75, false);
    for (double at : {1350.0, 2350.0, 3350.0})
        later(at, [this] {
            bossPlays("Cast");
            playSound(systemSound.SpellWave);
            SlimeRing();
        });
    // Comes 650 ms after the third ring starts; its balls may still be flying when the next attack
    // begins.
    later(4000, [this] {
        bossPlays("Ready");
        if (Boss) Boss->lock = false;
    });
}

void BossDovuz::rain() {
    Boss->lock = true;
    playSound(systemSound.SpellCharge);
    SlimeGather(75, 75, false);
    later(1500, [this] {
        if (!Boss || !standing(Boss->sprite)) return;
        // One copy of the record for every drop of this rain.
        auto data = std::make_shared<MonsterRecord>(Boss->Data);
        playSound(systemSound.SlimeJump);
        if (args().physics) args().physics->removeBody(*Boss->sprite);
        engine::TransitionParams up;
        up.time = 1000;
        up.y = Boss->sprite->y() - kJumpHeight;
        tween(Boss->sprite, up, [this, data] {
            for (int i = 0; i < 10; ++i) {
                // Drops start 600 to 2500 ms after the ascent and fall for 500, so the last lands
                // by about 3000, when the boss itself comes down.
                const double at = 500 + static_cast<double>(eng()->random().random(100, 2000));
                later(at, [this, data] { rainDrop(*data); });
            }
            later(3000, [this] { landing(); });
        });
    });
}

void BossDovuz::rainDrop(const MonsterRecord& data) {
    playSound(systemSound.Fall);
    const engine::GroupPtr layer = effectsLayer();
    if (!layer || !eng()) return;
    const engine::Point t = nearHero();
    const float tx = t.x, ty = t.y;
    auto ball = engine::Image::create(layer, kSlimeBall);
    ball->setPosition(tx, ty - 1000);
    shadowAt(tx, ty, 1);
    // The boss waits overhead and shifts to each drop's column until landing picks the final one.
    if (Boss && standing(Boss->sprite)) Boss->sprite->setX(tx);
    engine::TransitionParams fall;
    fall.time = 500;
    fall.y = ty;
    // Capturing data copies the record, so the puddle does not depend on the caller's reference
    // half a second later.
    tween(ball, fall, [this, ball, tx, ty, data] {
        ball->removeSelf();
        playSound(systemSound.Splode3);
        const SpriteSet* set = LoadAnim.find("splode");
        const engine::GroupPtr l = effectsLayer();
        if (!set || !l) return;
        auto puddle = makeSprite(l, *set);
        puddle->setPosition(tx, ty);
        puddle->setScale(0.5f, 0.5f);
        puddle->setSequence("Green");
        puddle->play();
        // Only the puddle gets a body, not the falling ball. It is not passed to fly, since it
        // stays in place and its own fade removes it.
        makeShot(puddle, engine::FixtureDef::circle(10), &data);
        engine::TransitionParams fade;
        fade.time = 1000;
        fade.alpha = 0.f;
        fade.xScale = fade.yScale = 0.75f;
        tween(puddle, fade, [puddle] { puddle->removeSelf(); });
    });
}

// The floor reset ------------------------------------------------------------------

void BossDovuz::resetFloor() {
    // floorReset calls this after emptying the effects layer, so the pictures are gone and just
    // the listeners and the list are left to drop.
    transform_.cancel();
    boss2_.cancel();
    mover_.cancel();
    moving_.clear();
}

}  // namespace game
