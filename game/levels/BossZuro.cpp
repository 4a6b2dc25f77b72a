/*
 * Sets up a boss floor, plays its intro as numbered stages and hands each frame of the fight to
 * the step that the boss's phase asks for. The floor's values go to BossFloor once, at
 * construction; makeProps then starts the falling light and places a demon that the fourth stage
 * burns away. The scripted stages chain through callbacks: a tween or a delay ends, and the next
 * movement or lines begin. Where a sprite they would move is gone, they skip the movement and go
 * straight on to the beam, the lines or the title card.
 */
#include "game/levels/BossZuro.h"

#include "engine/app/Engine.h"
#include "game/anim/LoadAnim.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/levels/ZuroLines.h"
#include "game/floor/GameBoard.h"

namespace game {
namespace {

// Points above the start tile. Screen y grows downward, so heights are subtracted: a start at y
// 900 puts the demon at 340.
constexpr double kDemonAbove = 560;
constexpr float kDodge = 50;              // the hero's slide to the left before the beam
constexpr double kDodgeMs = 150;
constexpr double kLinesAfterBeamMs = 700;
constexpr float kDescentFrom = 150, kDescentTo = 80;  // above the hero
constexpr double kDescentMs = 2200;

BossFloorValues zuroValues() {
    BossFloorValues v;
    v.music = "BGM/cave.mp3";
    v.musicTag = "floor3boss";
    v.spriteSet = "monster_zuro";
    v.startSequence = "WalkDown";
    v.monsterEntry = 4;
    v.bossAbove = 1000;
    v.body.type = engine::BodyType::Dynamic;
    v.body.fixtures = {engine::FixtureDef::circle(14)};
    v.walkUpTo = 460;
    v.title = "Lightning Shock Zuro";
    v.closingLines = zuro_lines::closing();
    // Index 2 is the third dungeon; a record with fewer than three is left as it is instead of
    // being read past its end.
    v.progress = [](PlayerDataRecord& p) {
        if (p.Dungeons.size() >= 3) p.Dungeons[2].Clear = true;
    };
    return v;
}

}  // namespace

BossZuro::BossZuro() : BossFloor(zuroValues()) { MapName = "Nightfall 3 - 20"; }

// The props --------------------------------------------------------------------------

void BossZuro::makeProps() {
    // Under the frame's cave: the wind on the two other channels.
    PlayMusic(3, "BGM/windy2.mp3");
    PlayMusic(2, "BGM/windy2.mp3");
    light_.clear();
    lightStep_ = everyFrame([this] { lightFrame(); });
    demon_.reset();
    // Without the sprite set or the world layer demon_ stays null, which is why its later uses ask
    // standing(demon_) first.
    if (const SpriteSet* set = LoadAnim.find("monster_muncher"); set && args().World) {
        demon_ = makeSprite(args().World, *set);
        demon_->setName("Mob");
        demon_->setPosition(static_cast<float>(args().PstartX), static_cast<float>(args().PstartY - kDemonAbove));
        demon_->play();
    }
    // The faerie hovers by the hero through the intro.
    PlayerData.Compass = true;
}

void BossZuro::propsToHeroLayer(const engine::GroupPtr& heroLayer) {
    if (standing(demon_)) heroLayer->insert(demon_);
}

// A missing boss counts as a beaten one. A null board does not end the light by itself.
bool BossZuro::lightEnds() const {
    const GameBoard* b = board();
    return !Boss || Boss->Data.Hp <= 0 || (b && b->Return) || heroDown();
}

// Once lightEnds holds, this cancels its own subscription, so the light comes back only when
// makeProps subscribes again.
void BossZuro::lightFrame() {
    if (lightEnds() || !eng()) {
        light_.clear();
        lightStep_.cancel();
        return;
    }
    const GameBoard* b = board();
    const bool playing = b && b->mode == "Action" && Focus && standing(Focus->sprite);
    // Lines queued or shown: the intro's talk (the waiters leave Finished false for good).
    const bool talking = !TypeText().Text.empty();
    light_.frame(eng()->random(), args().uiGroup, playing || talking);
}

// The intro ----------------------------------------------------------------------------

bool BossZuro::runStage(int stage) {
    switch (stage) {
        case 1: dialogueStage(zuro_lines::sensed(), "Violet"); return true;
        case 2: walkUpStage(); return true;
        case 3: dialogueStage(zuro_lines::demon()); return true;
        case 4: demonStruck(); return true;
        case 5: descent(); return true;
        case 6:
            TypeText().Finished = false;
            StopMusic();
            PlayMusic(1, "BGM/dark1.mp3");
            dialogueStage(zuro_lines::accused());
            return true;
        case 7: fightStage(); return true;
    }
    return false;
}

// The hero slides out of the beam's column first, then the beam falls without hurting. heroAt() is
// read inside strike, so the beam takes his height after the slide.
void BossZuro::demonStruck() {
    TypeText().Finished = false;
    playSound(systemSound.Violet);
    const float beamX = static_cast<float>(args().PstartX);
    auto strike = [this, beamX] {
        beamFromAbove(beamX, heroAt().y, false, 400, [this] {
            playSound(soundTable.Fire3.File);
            if (standing(demon_)) {
                demon_->setTint({1, 0, 0, 1});
                engine::TransitionParams fade;
                fade.time = 500;
                fade.alpha = 0.f;
                tween(demon_, fade, [this] { demon_->removeSelf(); });
            }
            // Counted from the same moment as the 500 ms fade, so the demon is gone about 200 ms
            // before the lines begin.
            later(kLinesAfterBeamMs, [this] { dialogueStage(zuro_lines::struck()); });
        });
    };
    if (!Focus || !standing(Focus->sprite)) return strike();
    engine::TransitionParams dodge;
    dodge.time = kDodgeMs;
    dodge.x = beamX - kDodge;
    tween(Focus->sprite, dodge, strike);
}

// With the hero at y 400 she glides from 250 to 320 in 2200 ms. His place is read once, at the
// start, so she does not follow him if he moves.
void BossZuro::descent() {
    TypeText().Finished = false;
    auto talk = [this] {
        if (Boss && standing(Boss->sprite)) {
            Boss->sprite->setSequence("WalkDown");
            Boss->sprite->pause();
        }
        dialogueStage(zuro_lines::descended());
    };
    const engine::GroupPtr layer = heroLayer();
    if (!Boss || !standing(Boss->sprite) || !layer) return talk();
    const engine::Point h = heroAt();
    layer->insert(Boss->sprite);
    Boss->sprite->setPosition(h.x, h.y - kDescentFrom);
    engine::TransitionParams down;
    down.time = kDescentMs;
    down.y = h.y - kDescentTo;
    tween(Boss->sprite, down, talk);
}

void BossZuro::fightStage() {
    StopMusic();
    Stage = kIdle;
    PlayerData.Compass = false;
    bossPlays("Cast");
    later(200, [this] {
        playSound(systemSound.Transform);
        playSound(systemSound.Fire);
        quakeFor(400);
        // Up 250 ms, no hold, down 150 ms: 400 in all, as long as the quake.
        flashScreen(250, 0, 150);
        auto card = [this] {
            PlayMusic(1, "BGM/zuro1.mp3");
            PlayMusic(3, "BGM/cave.mp3");
            // The fight starts only from the title card's callback, although Stage is already
            // kIdle by then.
            titleCard([this] {
                fightStart();
                if (Boss && standing(Boss->sprite)) {
                    Boss->sprite->setSequence("WalkDown");
                    Boss->sprite->setFrame(1);
                    Boss->sprite->pause();
                }
            });
        };
        if (!Boss || !standing(Boss->sprite)) return card();
        // She is already seen: the two fades only hold the card back 1.5 s.
        engine::TransitionParams hold;
        hold.time = 500;
        hold.alpha = 1.f;
        // The callback changes the time of its own copy of hold, hence mutable: 500 ms for the
        // first tween, 1000 for the second.
        tween(Boss->sprite, hold, [this, card, hold]() mutable {
            hold.time = 1000;
            tween(Boss->sprite, hold, card);
        });
    });
}

// The fight -------------------------------------------------------------------------------

void BossZuro::phaseMachine() {
    if (!Boss || Boss->Data.Hp <= 0 || !standing(Boss->sprite)) return;
    // Phases not listed, such as 2, need no work per frame here.
    switch (Boss->Phase) {
        case 1: teleport(); break;
        case 3: rainFrame(); break;
        case 4: channelFrame(); break;
        case 5: heal(); break;
        default: break;
    }
}

// Clears what one visit leaves behind. The light's subscription is cancelled before its specks are
// cleared; demon_ is dropped by makeProps instead.
void BossZuro::resetFloor() {
    HpMark = 0;
    Blast.reset();
    lightStep_.cancel();
    light_.clear();
    heals_ = 0;
    teleports_ = 0;
}

}  // namespace game
