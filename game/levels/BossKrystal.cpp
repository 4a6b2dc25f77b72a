/*
 * Runs a boss fight as a cycle on the boss's Phase: at 1 she asks the board for a cell, fades in
 * there and draws an attack; at 2 she fades out and goes back to 1. In between Phase is 0 and
 * chains of delayed calls carry the fight, so an attack that never reached endAttack would leave
 * her idle. The intro stages come first and end in the title card, whose removal starts the fight.
 * Snow runs beside all this on its own per-frame subscription, from the build until the fight is
 * decided or the floor is reset.
 */
#include "game/levels/BossKrystal.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/Hcalc.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/floor/GameBoard.h"

namespace game {
namespace {

// Side of the square bodies of both the flying bolts and the frost marks' strikes.
constexpr float kBoltSize = 15;
constexpr double kThinkMs = 1000;  // from the answered teleport to the draw

BossFloorValues krystalValues() {
    BossFloorValues v;
    v.music = "BGM/bossfloor.mp3";
    v.musicTag = "floor2boss";
    v.spriteSet = "monster_krystal";
    v.startSequence = "Cast2";
    v.monsterEntry = 3;
    // With the walk-up ending 460 above the start tile, the hero stops 530 - 460 = 70 below her.
    v.bossAbove = 530;
    v.body.type = engine::BodyType::Dynamic;
    v.body.fixtures = {engine::FixtureDef::circle(10)};
    v.walkUpTo = 460;
    v.title = "Krystal the Witch Thief";
    v.closingLines = {{"Hero", "Her companions... maybe they can tell me who I really am."}};
    // The size check covers both indexes: a record with fewer than three dungeons is left
    // untouched rather than half updated.
    v.progress = [](PlayerDataRecord& p) {
        if (p.Dungeons.size() >= 3) {
            p.Dungeons[1].Clear = true;
            p.Dungeons[2].CanEnter = true;
        }
    };
    return v;
}

// The theme takes channel 1 and the same wind track fills 2 and 3. The title stage stops the music
// first, so the wind has to be started again along with the theme.
void windAndTheme(const char* theme) {
    PlayMusic(1, theme);
    PlayMusic(3, "BGM/windy2.mp3");
    PlayMusic(2, "BGM/windy2.mp3");
}

}  // namespace

BossKrystal::BossKrystal() : BossFloor(krystalValues()) {}

// Shots go into the boss's own group, so positions read from her sprite mean the same place for
// them. Without a placed sprite the hero's layer stands in, and callers still check for null.
engine::GroupPtr BossKrystal::bossLayer() const {
    if (Boss && Boss->sprite && Boss->sprite->parent()) return Boss->sprite->parent();
    return heroLayer();
}

// Does nothing when the boss, her sprite or the body is gone, so delayed calls may use it without
// checks of their own.
void BossKrystal::setBodyActive(bool on) {
    if (!Boss || !Boss->sprite) return;
    if (auto body = engine::Body::of(*Boss->sprite)) body->setActive(on);
}

// The snow, from the build on --------------------------------------------------------

void BossKrystal::makeProps() {
    // Over the frame's own music: the wind on the two other channels.
    PlayMusic(3, "BGM/windy2.mp3");
    PlayMusic(2, "BGM/windy2.mp3");
    flakes_.clear();
    snowCounter_ = 0;
    snow_ = everyFrame([this] { SnowEmitter(); });
}

// The emitter cancels itself on the first frame this is true, so the boss has to exist by the time
// the first snow frame runs.
bool BossKrystal::snowEnds() const {
    const GameBoard* b = board();
    return !Boss || Boss->Data.Hp <= 0 || (b && b->Return) || heroDown();
}

void BossKrystal::SnowEmitter() {
    if (snowEnds()) {
        for (auto& f : flakes_) f.view->removeSelf();
        flakes_.clear();
        snow_.cancel();
        return;
    }
    // Each flake's own step.
    auto& r = eng()->random();
    // A flake leaves when its view is gone or its life, counted in frames, reaches maxlife. The
    // view is taken off the display before its record is erased.
    std::erase_if(flakes_, [&](Flake& f) {
        if (!standing(f.view) || f.life >= f.maxlife) {
            if (f.view) f.view->removeSelf();
            return true;
        }
        f.view->setPosition(f.view->x() - f.speed, f.view->y() + static_cast<float>(r.random(-1, 1)));
        f.life += 1;
        return false;
    });
    const GameBoard* b = board();
    const bool playing = b && b->mode == "Action" && Focus;
    // Outside play, no new flakes appear once the text box reports it has finished. An absent
    // value counts as unfinished, so the snow goes on; flakes already in the air keep moving
    // either way.
    if (!playing && TypeText().Finished.value_or(false)) return;
    // Two flakes on every second frame that gets this far, so one per frame on average. Without a
    // UI group nothing is made and the counter just keeps growing.
    if (++snowCounter_ < 2 || !args().uiGroup) return;
    snowCounter_ = 0;
    for (int i = 0; i < 2; ++i) {
        Flake f;
        // Flakes start 500 beyond the right edge and drift left, so they are already spread out
        // when they come into view.
        f.view = engine::Rect::create(args().uiGroup, static_cast<float>(W + 500),
                                      static_cast<float>(r.random(static_cast<long long>(H) - 300, static_cast<long long>(H) + 300)), 3, 3);
        f.view->setFillColor({0.6f, 0.6f, 1, 1});
        // Under the HUD, the lines and the title card: it blows across the floor, not the buttons.
        args().uiGroup->insert(0, f.view);
        // Distance per frame: a draw of 5 gives 1.25 and a draw of 20 gives 5.
        f.speed = static_cast<float>(r.random(5, 20)) * 0.25f;
        flakes_.push_back(std::move(f));
    }
}

// The intro ---------------------------------------------------------------------------

bool BossKrystal::runStage(int stage) {
    switch (stage) {
        case 1:
            dialogueStage({{"Hero", "Brr... it's freezing in here."}, {"Hero", "I remember this place. I hated it."}},
                          "hide");
            return true;
        case 2: walkUpStage(); return true;
        case 3:
            dialogueStage({{"???", "Well, well. Look who crawled back."},
                           {"???", "And with shiny new gear, too. I'll be taking that."}});
            return true;
        case 4:
            bossPlays("Yawn");
            dialogueStage({{"???", "You're as weak as ever. And you always hated the cold."},
                           {"???", "Achoo! ...Fine, I hate it too."},
                           {"???", "Hmph."},
                           {"Hero", "Who are you? ...Who am I?"},
                           {"???", "Ha! You don't even know who you are?"},
                           {"???", "I'm Krystal. Remember it this time."}});
            return true;
        case 5: titleStage(); return true;
    }
    return false;
}

// Idles the stage machine and hands the rest to delayed calls: 200 ms of casting, a 500 ms fade
// and a 1000 ms pause, so theme and title card come after about 1700 ms. The fight starts when the
// card is removed.
void BossKrystal::titleStage() {
    StopMusic();
    Stage = kIdle;
    bossPlays("Cast");
    later(200, [this] {
        playSound(systemSound.Teleport);
        engine::TransitionParams out;
        out.time = 500;
        out.alpha = 0.f;
        auto then = [this] {
            later(1000, [this] {
                windAndTheme("BGM/dungeon6.mp3");
                titleCard([this] { fightStart(); });
            });
        };
        // The chain goes on even without a sprite to fade; otherwise the title card and the fight
        // would never come.
        if (Boss && standing(Boss->sprite)) tween(Boss->sprite, out, then);
        else then();
    });
}

// The fight ---------------------------------------------------------------------------

void BossKrystal::phaseMachine() {
    // Phase 0 falls through both tests: a delayed call already holds the next step.
    if (!Boss || Boss->Data.Hp <= 0) return;
    if (Boss->Phase == 1) teleportIn();
    else if (Boss->Phase == 2) teleportOut();
}

// Runs every frame while Phase is 1, first to place the request and then to poll for the answer.
void BossKrystal::teleportIn() {
    GameBoard* b = board();
    if (!b) return;
    // One request per cycle. Raising BossTeleport again each frame would overwrite the board's
    // answer, which is the flag going back to false.
    if (!TeleportPending) {
        b->BossTeleport = true;
        TeleportPending = true;
    }
    // Repeated each frame of the wait, so a push or leftover speed does not carry her along.
    if (auto body = engine::Body::of(*Boss->sprite)) body->setLinearVelocity(0, 0);
    // The answer never comes in the frame of the request; an absent cell is no answer.
    if (b->BossTeleport || !b->TeleX || !b->TeleY) return;
    Boss->sprite->setPosition(*b->TeleX, *b->TeleY);
    appear([this] { setBodyActive(true); });
    // Leaving phase 1 in the frame of the answer keeps the next frame from teleporting her and
    // drawing an attack again.
    Boss->Phase = 0;
    // The fade-in takes 500 ms and "Ready" follows 300 ms later, so at 1000 ms her arrival is over
    // before the attack sets its own sequence.
    later(kThinkMs, [this] { runAttack(static_cast<int>(eng()->random().random(1, 5))); });
}

// Phase is cleared first so that this is scheduled once and not on each frame. From here to the
// next request it takes 2000 + 750 + 1000 = 3750 ms.
void BossKrystal::teleportOut() {
    Boss->Phase = 0;
    later(2000, [this] {
        if (!bossAlive()) return;
        playSound(systemSound.Teleport);
        bossPlays("Cast");
        // The vanishing boss can neither be hit nor hurt.
        setBodyActive(false);
        engine::TransitionParams out;
        out.time = 750;
        out.alpha = 0.f;
        tween(Boss->sprite, out, [this] {
            later(1000, [this] {
                if (Boss) Boss->Phase = 1;
            });
        });
    });
}

// Every attack ends here. Clearing TeleportPending lets the next phase 1 place a new request; left
// set, she would accept the previous cell as the answer and return to it.
void BossKrystal::endAttack() {
    if (Boss) Boss->Phase = 2;
    TeleportPending = false;
}

// The sprite check here is what lets the attacks below use Boss->sprite directly when they start.
// The marks own two of the drawn values, so they have two chances where the other attacks have
// one.
void BossKrystal::runAttack(int r) {
    if (!Boss || !standing(Boss->sprite)) return;
    switch (r) {
        case 1: frostBolts(); break;
        case 2:
        case 3: frostMarks(); break;
        case 4: blinkVolley(); break;
        default: frostLunge(); break;
    }
}

// Everything is scheduled at once, counted from the draw: a count of 3 fires at 500, 1000 and 1500
// ms. The end at 2500 ms does not depend on the count.
void BossKrystal::frostBolts() {
    later(200, [this] {
        setBodyActive(true);
        playSound(systemSound.FrostCast);
        bossPlays("Cast2");
    });
    const int count = static_cast<int>(eng()->random().random(1, 4));
    for (int i = 0; i < count; ++i)
        later(500.0 + 500.0 * i, [this] {
            // Read at firing time, so a bolt leaves from where she then stands, and none leaves
            // once her sprite is gone.
            if (Boss && standing(Boss->sprite)) FrostBolt(Boss->sprite->x(), Boss->sprite->y(), 200);
        });
    later(1600, [this] { bossPlays("Yawn"); });
    later(2500, [this] { endAttack(); });
}

// Each mark strikes 700 ms after it is laid: a count of 3 lays them at 1000, 1500 and 2000 ms and
// the last strikes at 2700, before the end at 3000.
void BossKrystal::frostMarks() {
    later(700, [this] {
        setBodyActive(true);
        playSound(systemSound.FrostCast);
        bossPlays("Cast2");
    });
    const int count = static_cast<int>(eng()->random().random(1, 4));
    for (int i = 0; i < count; ++i) later(1000.0 + 500.0 * i, [this] { PermafrostStrike(); });
    later(2100, [this] { bossPlays("Yawn"); });
    later(3000, [this] { endAttack(); });
}

// Fades out for 250 ms, moves her while unseen, fades in for 250 ms and then runs `then`. The
// caller must know that her sprite stands; if it goes during a fade, the chain stops and `then`
// does not run.
void BossKrystal::blink(float x, float y, std::function<void()> then) {
    playSound(systemSound.Teleport);
    bossPlays("Cast");
    setBodyActive(true);
    engine::TransitionParams out;
    out.time = 250;
    out.alpha = 0.f;
    tween(Boss->sprite, out, [this, x, y, then = std::move(then)] {
        Boss->sprite->setPosition(x, y);
        engine::TransitionParams in;
        in.time = 250;
        in.alpha = 1.f;
        tween(Boss->sprite, in, then);
    });
}

// After the 500 ms blink, eight bolts follow from 250 to 2000 ms, one every 250 ms. They start
// around the hero rather than at her, each up to 500 away on either axis from where he is at that
// moment, and fly slower than her own bolts: 150 against 200.
void BossKrystal::blinkVolley() {
    const GameBoard* b = board();
    // Back to this cycle's cell, wherever the hero has pushed her since.
    const float x = b && b->TeleX ? *b->TeleX : Boss->sprite->x();
    const float y = b && b->TeleY ? *b->TeleY : Boss->sprite->y();
    blink(x, y, [this] {
        playSound(systemSound.FrostCast);
        bossPlays("Cast2");
        for (int i = 1; i <= 8; ++i)
            later(250.0 * i, [this] {
                auto& r = eng()->random();
                const engine::Point h = heroAt();
                FrostBolt(h.x + static_cast<float>(r.random(-500, 500)), h.y + static_cast<float>(r.random(-500, 500)), 150);
            });
        later(2000, [this] { bossPlays("Yawn"); });
        later(3500, [this] { endAttack(); });
    });
}

// Blinks to 30 above the hero, then reads his position again after 500 ms, so the dash goes to
// where he is at that moment.
void BossKrystal::frostLunge() {
    const engine::Point h = heroAt();
    blink(h.x, h.y - 30, [this] {
        playSound(systemSound.FrostCast);
        bossPlays("Cast3");
        later(500, [this] {
            const engine::Point at = heroAt();
            playSound(systemSound.Frost);
            playSound(systemSound.Crit1);
            engine::TransitionParams lunge;
            lunge.time = 25;
            lunge.x = at.x;
            lunge.y = at.y;
            if (Boss && standing(Boss->sprite)) tween(Boss->sprite, lunge, [this] { bossPlays("Yawn"); });
            // Scheduled outside the sprite check and beside the dash, so the end does not wait for
            // the tween.
            later(1000, [this] { endAttack(); });
        });
    });
}

void BossKrystal::FrostBolt(float x, float y, float speed) {
    const engine::GroupPtr layer = bossLayer();
    if (!layer) return;
    auto bolt = engine::Rect::create(layer, x, y, kBoltSize, kBoltSize);
    // Unseen here: the rectangle serves as the shot's collision shape, and makeShot gives it the
    // body.
    bolt->setVisible(false);
    bolt->setHitTestable(true);
    auto shot = makeShot(bolt, engine::FixtureDef::box(kBoltSize, kBoltSize), nullptr, ShotList::WithMover);
    if (!shot) return;
    const engine::Point h = heroAt();
    // Normalizing before scaling makes the speed independent of the distance. The hero's position
    // is read once, at launch, so this method does not home in on him.
    const Point v = Hcalc.scale(Hcalc.normalize(Hcalc.sub(Point{x, y}, Point{h.x, h.y})), speed);
    if (auto body = engine::Body::of(*bolt)) body->setLinearVelocity(static_cast<float>(v.x), static_cast<float>(v.y));
}

void BossKrystal::PermafrostStrike() {
    playSound(systemSound.Icelance);
    // Mark and strike both use this one position, so the hero has 700 ms to step off it.
    const engine::Point p = heroAt();
    std::shared_ptr<engine::Sprite> mark;
    // The mark is just the warning: without its sprite set or the tile layer the strike still
    // comes.
    if (const SpriteSet* set = LoadAnim.find("fx_permafrost"); set && args().WorldTiles) {
        mark = makeSprite(args().WorldTiles, *set);
        mark->setName("frost mark");
        mark->setPosition(p.x, p.y);
        mark->setSequence("Ready");
        mark->play();
    }
    // A shared slot, because the rectangle does not exist yet when both calls are scheduled: the
    // first fills it, the second empties the screen. It stays null if no layer was found.
    auto box = std::make_shared<std::shared_ptr<engine::Rect>>();
    later(700, [this, p, box] {
        playSound(systemSound.Splode2);
        const engine::GroupPtr layer = bossLayer();
        if (!layer) return;
        *box = engine::Rect::create(layer, p.x, p.y, kBoltSize, kBoltSize);
        (*box)->setVisible(false);
        (*box)->setHitTestable(true);
        makeShot(*box, engine::FixtureDef::box(kBoltSize, kBoltSize), nullptr, ShotList::Plain);
    });
    // 300 ms after the strike, which is how long the rectangle can hurt.
    later(1000, [mark, box] {
        if (*box && standing(*box)) (*box)->removeSelf();
        if (standing(mark)) mark->removeSelf();
    });
}

// Clears what this floor holds itself, so a new run begins with a fresh teleport request and no
// flakes left on the UI group.
void BossKrystal::resetFloor() {
    TeleportPending = false;
    snow_.cancel();
    for (auto& f : flakes_)
        if (f.view) f.view->removeSelf();
    flakes_.clear();
    snowCounter_ = 0;
}

}  // namespace game
