/*
 * Plays out the hero's death as a chain of delayed calls and transitions and ends by asking for
 * the camp scene. CleanUpExit picks one of two routes, fall or darkDeath, and from there each step
 * schedules the next, so most of the work runs long after the call that began it. Steps started
 * with later() test the shared alive_ flag before they run, and transitions are kept in scope_.
 * Both routes cancel the running timers before they schedule their remaining steps, and both end
 * in leaveForCamp.
 */
#include "game/scene/HeroDeath.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/RunBag.h"
#include "game/combat/TakeOffPiece.h"
#include "game/combat/Wardrobe.h"
#include "game/core/Constants.h"
#include "game/core/FieldDomain.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "game/menu/Consumables.h"
#include "game/scene/GameScene.h"
#include "game/scene/HeroBody.h"

namespace game {
namespace {

constexpr const char* kBottle = "Bottled Faerie";
constexpr const char* kFaerieQuestion = "Pay a faerie to escape with your inventory intact?";

void play(const engine::SoundPtr& s) {
    if (s) engine::Audio::get().play(s);
}

// Gives null when the set is not loaded, so a missing picture costs only the effect: callers that
// use the sprite test it first and carry on with the sequence.
std::shared_ptr<engine::Sprite> effect(const engine::GroupPtr& layer, const char* set, float x, float y) {
    const SpriteSet* s = LoadAnim.find(set);
    if (!s) {
        engine::Log::line(std::string("no sprite set ") + set + " for the hero's death");
        return nullptr;
    }
    auto sprite = makeSprite(layer, *s);
    sprite->setPosition(x, y);
    sprite->setSequence("Ready");
    sprite->play();
    return sprite;
}

}  // namespace

void GameScene::CleanUpExit() { death_.CleanUpExit(); }

HeroDeath::HeroDeath(GameScene& scene) : scene_(scene) {}

// The flag is cleared by value as well as released, because a callback that is just running holds
// its own lock on it and would keep the pointer from expiring.
HeroDeath::~HeroDeath() { *alive_ = false; }

void HeroDeath::CleanUpExit() {
    // Set before anything else happens, so a second call cannot start another chain while the
    // first waits on its timers.
    if (started_) return;
    started_ = true;
    scene_.stopFrameStep(GameScene::FrameStep::MonsterAI);
    // The next visit of that item's world starts again from its first floor.
    if (WorldState.WorldisItem && WorldState.WorldItem) WorldState.WorldItem->LevelSaved = 0;
    if (WorldState.WorldisDark) darkDeath();
    else fall();
}

void HeroDeath::dropHeroBody() {
    // Only the physics body goes; the sprite stays, since both routes still pose or move it.
    if (const HeroFocusPtr& hero = scene_.hero().Object; hero && hero->sprite)
        scene_.physics().removeBody(*hero->sprite);
}

void HeroDeath::dropWornSprites() {
    HeroRig& rig = scene_.hero();
    // Walks the addresses of the rig's pointers, so reset() empties the rig's own fields and not
    // copies of them.
    for (auto* piece : {&rig.ObjectWeapon, &rig.ObjectShield}) {
        if (*piece) (*piece)->removeSelf();
        piece->reset();
    }
}

// Swaps the hero's sprite for one that matches what he still wears. It reads PlayerData.Armor, so
// it has to run after DropBag has taken the losses; with no armor, or armor without a Skin, the
// "Bday" look is used.
void HeroDeath::showBareHero() {
    HeroRig& rig = scene_.hero();
    float x = static_cast<float>(scene_.state().PstartX.value_or(0));
    float y = static_cast<float>(scene_.state().PstartY.value_or(0)) - kHeroAboveStart;
    if (rig.Object && rig.Object->sprite) {
        // The old position is read before the sprite is removed, so the new one appears in the
        // same spot.
        x = rig.Object->sprite->x();
        y = rig.Object->sprite->y();
        rig.Object->sprite->removeSelf();
    }
    const ItemPtr& armor = PlayerData.Armor;
    const SpriteSet* look = LoadAnim.TargetArmorLoad(armor && armor->Skin ? *armor->Skin : std::string("Bday"));
    if (!look) {
        engine::Log::line("no sprite set for the bare hero; the fall shows nobody");
        // The old sprite is already off the screen here, so the rig must not keep it; fall then
        // finds no hero and goes straight to its landing step.
        rig.Object.reset();
        return;
    }
    auto hero = std::make_shared<HeroFocus>();
    hero->sprite = makeSprite(scene_.layers().WorldFront, *look);
    hero->sprite->setName("Hero");
    hero->sprite->setPosition(x, y);
    hero->sprite->setSequence("WalkDown");
    hero->sprite->setFrame(1);
    hero->sprite->pause();
    rig.Object = hero;
    rig.state = HeroState{};
}

void HeroDeath::fall() {
    later(kFallStartMs, true, [this] {
        WardrobeUpdate(PlayerData, Compendium);
        scene_.HideUI(HideMode::Hide);
        dropHeroBody();
        timer2.CancelTimers();
        const HeroFocusPtr& before = scene_.hero().Object;
        // Copied now because before is a reference to the rig's pointer, which showBareHero may
        // replace. The loot bursts out where he stood, or at the start position if he has no
        // sprite.
        const float x = before && before->sprite ? before->sprite->x() : static_cast<float>(scene_.state().PstartX.value_or(0));
        const float y = before && before->sprite ? before->sprite->y()
                                                 : static_cast<float>(scene_.state().PstartY.value_or(0)) - kHeroAboveStart;
        const DeathLosses lost = DropBag(PlayerData, Compendium);
        scene_.loot().DropLootAnimation(lost.pictures, x, y);
        if (lost.losses.armorLost) showBareHero();
        play(systemSound.Monster_Defeat);
        play(systemSound.Hit);
        dropWornSprites();

        // The common ending of the fall, used with or without a sprite to animate. Both delays
        // count from the landing, so the floor sound comes at 500 ms and the departure at 1000 ms.
        auto landed = [this] {
            scene_.DestroyObjects();
            later(kFloorSoundMs, false, [] { play(systemSound.Floor); });
            later(kLeaveMs, true, [this] { leaveForCamp(); });
        };
        const HeroFocusPtr& hero = scene_.hero().Object;
        if (!hero || !hero->sprite) {
            landed();
            return;
        }
        auto sprite = hero->sprite;
        sprite->setSequence("WalkDown");
        sprite->play();
        play(systemSound.Fall);
        engine::TransitionParams up;
        up.time = kRiseMs;
        // With a sprite at y 300 the rise ends at 200 and the drop at 600, which is 300 below
        // where he stood.
        up.y = sprite->y() - 100;
        up.xScale = 2.f;
        up.yScale = 2.f;
        up.rotation = 3000.f;
        // Holds the sprite weakly, so the callback does not keep it alive; if it is gone by then,
        // landed still runs and the hero still gets to the camp.
        up.onComplete = [this, weak = std::weak_ptr<engine::Sprite>(sprite), landed] {
            auto s = weak.lock();
            if (!s) return landed();
            engine::TransitionParams down;
            down.time = kDropMs;
            down.y = s->y() + 400;
            down.rotation = -3000.f;
            down.onComplete = landed;
            scope_ += scene_.engine().transitions().to(s, down);
        };
        // Unlike later(), these callbacks use this without testing alive_, which is why their
        // transitions are kept in scope_.
        scope_ += scene_.engine().transitions().to(sprite, up);
    });
}

void HeroDeath::darkDeath() {
    StopMusic();
    PlayMusic(2, "BGM/cave.mp3");
    // With no tag stored, MusicCheck no longer takes a theme for the one playing and can start it
    // on a later visit.
    WorldState.WorldMusic.reset();
    play(systemSound.Over);
    WardrobeUpdate(PlayerData, Compendium);
    scene_.HideUI(HideMode::Hide);
    dropHeroBody();
    if (const HeroFocusPtr& hero = scene_.hero().Object; hero && hero->sprite) {
        // Lying on his side.
        hero->sprite->setSequence("WalkUp");
        hero->sprite->setFrame(2);
        hero->sprite->pause();
        hero->sprite->setRotation(hero->sprite->rotation() + 90);
    }
    // Must stay ahead of the rescue call below, which is not excluded from cancelling and would be
    // lost with the other timers.
    timer2.CancelTimers();
    play(systemSound.Floor);
    dropWornSprites();
    later(kRescueMs, false, [this] {
        const bool bottled = std::any_of(PlayerData.Inventory.begin(), PlayerData.Inventory.end(),
                                         [](const ItemPtr& it) { return it && it->Name == kBottle; });
        if (bottled) bottleRescue();
        else openFaeriePrompt();
    });
}

void HeroDeath::openFaeriePrompt() {
    play(systemSound.Beep);
    prompt_.show(scene_.layers().uiGroup, {kFaerieQuestion, -80, 80}, PlayerData.Gems,
                 [this] { answerFaeriePrompt(true); }, [this] { answerFaeriePrompt(false); });
    // The faerie is put in the prompt's own group, so she is made only when the prompt really
    // opened.
    if (prompt_.shown()) effect(prompt_.group(), "fx_faerie", static_cast<float>(W), static_cast<float>(H));
}

void HeroDeath::answerFaeriePrompt(bool yes) {
    // One answer: a second tap before the scene goes must not pay twice.
    if (!prompt_.shown() || answered_) return;
    // Refused before answered_ is set, so with 0 gems the prompt stays open and "No" can still be
    // chosen; with 1 gem, "Yes" leaves 0.
    if (yes && PlayerData.Gems <= 0) {
        play(systemSound.Error);
        return;
    }
    play(systemSound.Beep);
    answered_ = true;
    if (yes) {
        // Nothing is dropped: the camp's entry banks everything carried.
        PlayerData.Gems = addMoney(PlayerData.Gems, -1);
    } else {
        PlayerData.Inventory.clear();
        // Each slot is tested first, so TakeOffPiece is called only for a piece that is worn. The
        // save follows the loop and so records the result of all three.
        for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor})
            if (isWorn(PlayerData, slot)) TakeOffPiece(PlayerData, slot);
        saveTable(PlayerData, "PlayerData.json");
    }
    later(kGoMs, false, [this] { leaveForCamp(); });
}

void HeroDeath::bottleRescue() {
    play(systemSound.Break);
    play(systemSound.Break);
    const HeroFocusPtr& hero = scene_.hero().Object;
    const float x = hero && hero->sprite ? hero->sprite->x() : static_cast<float>(scene_.state().PstartX.value_or(0));
    const float y = hero && hero->sprite ? hero->sprite->y()
                                         : static_cast<float>(scene_.state().PstartY.value_or(0)) - kHeroAboveStart;
    const auto& skill = scene_.layers().WorldSkill;
    // The callback's copy of the pointer keeps the glass alive until it is removed at 400 ms, 100
    // ms before the faerie begins to rise.
    if (auto glass = effect(skill, "break", x, y))
        later(kBreakShownMs, false, [glass] { glass->removeSelf(); });
    auto faerie = effect(skill, "fx_faerie", x, y);
    if (faerie) {
        // Starts unseen and at half size; the rise below brings her to full alpha and double size.
        faerie->setAlpha(0);
        faerie->setScale(0.5f, 0.5f);
    }
    later(kFaerieWaitMs, false, [this, faerie] {
        // Calls timer2 directly because later() has no way to pass the last argument, so the
        // alive_ test is repeated by hand.
        timer2.DelayCall(kFaerieCallMs, [alive = std::weak_ptr<bool>(alive_)] {
            if (auto a = alive.lock(); a && *a) play(systemSound.Fae);
        }, 3);
        // Also run at once when the faerie has no sprite, so the bottle is still used up and the
        // hero still leaves.
        auto done = [this] {
            later(kBottleUsedMs, false, [this] {
                // One bottle carries him out, however many stacks of them he holds.
                for (const ItemPtr& it : PlayerData.Inventory) {
                    if (!it || it->Name != kBottle) continue;
                    ConsumeOneUnit(PlayerData, it);
                    // Stopping here also keeps the loop from going on over a list that
                    // ConsumeOneUnit may have changed.
                    break;
                }
                later(kGoMs, false, [this] { leaveForCamp(); });
            });
        };
        if (!faerie) return done();
        engine::TransitionParams rise;
        rise.time = kFaerieRiseMs;
        rise.alpha = 1.f;
        rise.xScale = 2.f;
        rise.yScale = 2.f;
        rise.y = faerie->y() - 60;
        rise.onComplete = done;
        scope_ += scene_.engine().transitions().to(faerie, rise);
    });
}

void HeroDeath::leaveForCamp() {
    scene_.CleanAll();
    // The scene asked for is "game" again, so it is these settings that make it the camp, and they
    // have to be in place before the request.
    scene_.CampSettings();
    scene_.engine().scenes().gotoScene("game", engine::SceneEffect::Fade);
}

}  // namespace game
