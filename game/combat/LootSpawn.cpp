// A death's coins and drops, their scatter, the coin magnet and the hero's
// pick-ups.
#include "game/combat/LootSpawn.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/LootFloor.h"
#include "game/combat/MonsterState.h"
#include "game/core/FieldDomain.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/floor/Floor.h"

namespace game {
namespace {

constexpr const char* kCoinImage = "GFX/Items/gold.png";
// The push that sets a heap of drops from one death apart: their bodies do the rest.
constexpr float kScatterImpulse = 0.0001f;
// Px a coin's step gains per frame. vac starts at 0 and grows before it is used, so the first step
// is 0.25 px and the tenth is 2.5 px.
constexpr double kMagnetGrowth = 0.25;
// Each comparison in Vacuum draws its own offset from -5 to 5 px, so a coin near the hero goes on
// trembling about him.
constexpr long long kMagnetJitter = 5;

void play(const engine::SoundPtr& s) {
    if (s) engine::Audio::get().play(s);
}

}  // namespace

void LootSpawn(Floor& floor, const MonsterRecord& monster, float x, float y) {
    floor.loot().LootSpawn(monster, x, y);
}

void LootFloor::LootSpawn(const MonsterRecord& monster, float x, float y) {
    // A boss still named on the board is cleared before the roll, so a later spawnFromBoard finds
    // nothing and returns.
    floor_.layers().uiGroup->LootDropped.reset();
    const LootRoll roll = RollMonsterLoot(monster, PlayerData.Luk, floor_.random());
    for (int i = 0; i < roll.coins; ++i) makeCoin(floor_.layers().WorldMiddle, x, y);
    // One sound serves the whole heap, and a death without coins stays silent.
    if (roll.coins > 0) later(kLootSoundMs, [] { play(systemSound.Loot); });
    for (const LootDrop& d : roll.drops) makeItemDrop(d, x, y);
}

void LootFloor::spawnFromBoard() {
    auto& board = *floor_.layers().uiGroup;
    // The handle is copied and the board cleared before any test, so a request is answered once,
    // even when it names no monster.
    const engine::DisplayObjectPtr boss = board.LootDropped;
    board.LootDropped.reset();
    if (!boss) return;
    const auto body = engine::Body::of(*boss);
    const auto monster = body ? body->owner<MonsterState>() : nullptr;
    if (!monster) {
        engine::Log::line("LootDropped names " + (boss->name().empty() ? std::string("an object") : boss->name()) +
                          ", which is no monster: nothing drops");
        return;
    }
    LootSpawn(monster->Data, boss->x(), boss->y());
}

FloorDropPtr LootFloor::makeCoin(const engine::GroupPtr& layer, float x, float y) {
    auto coin = engine::Image::create(layer, kCoinImage);
    coin->setName("Gold");
    coin->setPosition(x, y);
    coin->toBack();
    FloorDropPtr drop = addDrop(DropType::Gold, coin);
    LootFlip(drop);
    return drop;
}

FloorDropPtr LootFloor::makeItemDrop(const LootDrop& d, float x, float y) {
    // Only plain items have their picture looked up. Other kinds, unknown names and entries
    // without a Pic hand LootLook an empty picture name.
    const ItemRecord* entry = d.kind == ItemKind::Item ? Compendium.findItem(d.Name) : nullptr;
    const engine::DisplayObjectPtr look =
        LootLook(floor_.layers().WorldFront, d.kind, d.Name, entry && entry->Pic ? *entry->Pic : std::string());
    if (!look) {
        engine::Log::line("the drop " + d.Name + " has no look; it is not left on the floor");
        return nullptr;
    }
    look->setName(d.Name);
    look->setPosition(x, y);
    // The rare finds lie on top, where they are seen.
    if (d.rare) look->toFront();
    else look->toBack();
    FloorDropPtr drop = addDrop(DropType::Item, look);
    drop->Name = d.Name;
    // The bounds travel with the drop because pickUp needs them later and has no link back to the
    // monster.
    drop->rolls = d.rolls;
    LootFlip(drop);
    return drop;
}

// Gives the drop a dynamic body, so that overlapping drops shove each other apart, and after
// kSettleMs turns it into a resting sensor. The timers hold the drop weakly and test it again, as
// it may be taken meanwhile. Without a body there is no settling and no magnet.
void LootFloor::LootFlip(const FloorDropPtr& drop) {
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.fixtures = {engine::FixtureDef::box(drop->object->width(), drop->object->height()).withBounce(0).withDensity(1)};
    def.isFixedRotation = true;
    def.owner = drop;
    const engine::BodyPtr body = floor_.physics().addBody(drop->object, def);
    if (!body) return;
    body->applyLinearImpulse(kScatterImpulse, kScatterImpulse);
    std::weak_ptr<FloorDrop> weak = drop;
    later(kSettleMs, [this, weak] {
        const FloorDropPtr d = weak.lock();
        if (!d || d->taken || !d->object) return;
        const engine::BodyPtr b = engine::Body::of(*d->object);
        if (!b || !b->isValid() || !b->isActive()) return;
        b->setLinearVelocity(0, 0);
        d->object->setRotation(0);
        // A sensor still reports touches but blocks nobody, so the hero can walk onto the drop.
        b->setSensor(true);
        if (d->Type != DropType::Gold) return;
        later(kMagnetAfterSettleMs, [this, weak] {
            const FloorDropPtr c = weak.lock();
            if (!c) return;
            c->vac = 0;
            // The drop owns this step, so the step holds the drop weakly; a strong handle could
            // keep both alive in a circle.
            c->magnet = floor_.addFrameStep(Floor::FrameStep::Spawners,
                                            [this, weak](const engine::FrameEvent&) {
                                                if (auto coin = weak.lock()) Vacuum(coin);
                                            });
        });
    });
}

// Pulls a coin toward the hero on each axis separately. Both tests of an axis run in one frame,
// the second on the moved coin, so an overshoot is taken back: at x 100 with the hero at 103, a
// step of 10 and no jitter, it goes to 110 and back to 100.
void LootFloor::Vacuum(const FloorDropPtr& drop) {
    const HeroFocusPtr& hero = floor_.hero().Object;
    // These cases end the magnet for good, while a mode other than "Action" below only pauses it
    // and keeps the speed reached.
    if (floor_.state().ChangeScene || PlayerData.Hp <= 0 || drop->taken || !drop->object || drop->object->removed() ||
        !hero || !hero->sprite) {
        drop->magnet.cancel();
        return;
    }
    if (floor_.layers().uiGroup->mode != "Action") return;
    drop->vac += kMagnetGrowth;
    auto& rng = floor_.random();
    auto jitter = [&] { return static_cast<float>(rng.random(-kMagnetJitter, kMagnetJitter)); };
    engine::DisplayObject& coin = *drop->object;
    const float step = static_cast<float>(drop->vac);
    const float hx = hero->sprite->x(), hy = hero->sprite->y();
    if (coin.x() < hx + jitter()) coin.setX(coin.x() + step);
    if (coin.y() < hy + jitter()) coin.setY(coin.y() + step);
    if (coin.x() > hx + jitter()) coin.setX(coin.x() - step);
    if (coin.y() > hy + jitter()) coin.setY(coin.y() - step);
}

// Does not mark the drop as taken: repeated touches each schedule a pickUp, which makes its own
// test.
void LootFloor::touched(const FloorDropPtr& drop) {
    if (!drop || drop->taken) return;
    later(kPickUpMs, [this, weak = std::weak_ptr<FloorDrop>(drop)] {
        if (auto d = weak.lock()) pickUp(d);
    });
}

void LootFloor::pickUp(const FloorDropPtr& drop) {
    // Two touches of one drop before the first pick-up (a coin jittering about the
    // hero) take it once.
    if (drop->taken || !drop->object || drop->object->removed()) return;
    if (drop->Type == DropType::Gold) {
        play(systemSound.Gold);
        PlayerData.Gold = addMoney(PlayerData.Gold, 1);
        ItemLooted(PickUpLine::Gold, "+ 1 Gold");
        removeDrop(drop);
        return;
    }
    // Tested before anything is granted or removed, so a later touch can try again.
    if (!HasRoomFor(PlayerData, drop->Name)) return;  // it stays where it lies
    play(systemSound.LootEquip);
    const std::optional<Grant> g = PickUpItem(PlayerData, Compendium, drop->Name, drop->rolls, floor_.random());
    if (g) {
        if (auto line = pickUpLine(*g)) ItemLooted(line->first, line->second);
        if (g->quickUse) floor_.layers().uiGroup->skillreset = true;
    }
    // Runs with or without a grant, so the drop leaves the floor in both cases.
    removeDrop(drop);
}

}  // namespace game
