#pragma once
// What lies on a floor to be taken, and the rules for taking it: the coins and
// drops a death leaves, their scatter and the coin magnet, the hero's pick-ups
// with their floating texts, the chests and grass struck open, the gem prompt of
// a locked chest, and the pictures a death scatters of what it took. One per
// floor, which the rules reach as `floor.loot()`:
//
//   floor.loot().LootSpawn(monster.Data, x, y);    // a death: coins and drops
//   floor.loot().watchLootPieces();                // after the floor is built
//   // the hero's body began touching a drop:
//   if (auto drop = e.otherOwner<FloorDrop>()) floor.loot().touched(drop);
//   floor.loot().DropLootAnimation(lost.pictures, heroX, heroY);
//
// Drops and chests own their display objects and bodies; the bodies hold them
// weakly (BodyOwner), so a contact handler reaches them as long as they lie
// here. Every delayed call goes through the timer registry and does nothing once
// the scene is gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scope.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/CollisionEvent.h"
#include "game/combat/GemPrompt.h"
#include "game/combat/ItemGrant.h"
#include "game/combat/ItemKind.h"
#include "game/combat/LootRandomizer.h"
#include "game/combat/LootRoll.h"
#include "game/combat/RunBag.h"
#include "game/core/MonsterRecord.h"
#include "game/core/GameState.h"
#include "game/core/WorldState.h"

namespace game {

class Floor;
struct MapPiece;

// What the hero's touch does with a drop: a coin counts at once, an item goes
// through the room test.
enum class DropType { Gold, Item };

struct FloorDrop : engine::BodyOwner {
    DropType Type = DropType::Gold;
    std::string Name;                 // items: the item database's Name
    std::optional<LevelRolls> rolls;  // equipment: the dropping monster's level-roll bounds
    double vac = 0;                   // coins: the magnet's step in px per frame
    bool taken = false;               // picked up: later touches find nothing
    engine::DisplayObjectPtr object;
    engine::Subscription magnet;
};

using FloorDropPtr = std::shared_ptr<FloorDrop>;

// The floating line of a pick-up, by its row: "+ 1 Gold", "+ 1  Potion",
// "+ 1  Level: 3  Saber".
enum class PickUpLine { Gold, Item, Equipment };
// The line of a grant that added something, and its row; nothing for one that
// added nothing (a full stack, an unknown name).
std::optional<std::pair<PickUpLine, std::string>> pickUpLine(const Grant& grant);

// How a thing lying on the floor looks, in `layer`: a plain item its picture
// (`pic`), a weapon or shield its look playing "Ready", an armor its icon;
// nothing for a look the catalogue lacks.
engine::DisplayObjectPtr LootLook(const engine::GroupPtr& layer, ItemKind kind, const std::string& name,
                                  const std::string& pic);

// The level rolls a chest's equipment takes: a common chest 1..2, a locked one
// by the world (the second tower 10..20, the third 30..50, elsewhere 3..10).
LevelRolls ChestRolls(bool locked, const WorldStateRecord& world);

class LootFloor {
public:
    // Delays of the rules, in ms.
    static constexpr double kPickUpMs = 10, kSettleMs = 50, kMagnetAfterSettleMs = 500, kLootSoundMs = 100;
    static constexpr double kChestReactionMs = 1, kGrantLineMs = 50;
    static constexpr double kTextRisePx = 10, kTextFadeMs = 750, kScatterMs = 200;

    explicit LootFloor(Floor& floor);
    ~LootFloor();
    LootFloor(const LootFloor&) = delete;
    LootFloor& operator=(const LootFloor&) = delete;

    // A dead monster's (or a cleared boss's) coins and drops at (x, y). Clears the
    // board's LootDropped first, so a boss handed over drops once.
    void LootSpawn(const MonsterRecord& monster, float x, float y);
    // The board's LootDropped: the loot of the monster whose sprite it names.
    void spawnFromBoard();

    // A coin at (x, y) in `layer`, to the back of it, scattered and drawn in.
    FloorDropPtr makeCoin(const engine::GroupPtr& layer, float x, float y);
    // An item drop of a monster's loot; nothing when it has no look.
    FloorDropPtr makeItemDrop(const LootDrop& drop, float x, float y);
    // The drop's short solid scatter, then a still sensor; a coin's magnet after.
    void LootFlip(const FloorDropPtr& drop);
    // One frame of a coin's magnet.
    void Vacuum(const FloorDropPtr& drop);

    // The hero's body began touching a drop: the pick-up kPickUpMs later.
    void touched(const FloorDropPtr& drop);
    // The pick-up itself (the delayed part of a touch).
    void pickUp(const FloorDropPtr& drop);
    // The floating line of a pick-up, in the viewport.
    void ItemLooted(PickUpLine kind, const std::string& text);

    // Chests and grass: listens to the bodies of the floor's loot pieces.
    void watchLootPieces();
    // A hero's strike reached a chest or a tuft (the delayed part of a contact).
    void LootCollision(const std::shared_ptr<MapPiece>& piece);
    // The gem prompt of a locked chest, and its two answers.
    bool chestPromptOpen() const { return prompt_.shown(); }
    void answerChestPrompt(bool yes);

    // The death's pictures of what it took, scattered around (x, y).
    void DropLootAnimation(const std::vector<LossPicture>& pictures, float x, float y);

    // The drops still on the floor, for the dump.
    nlohmann::json snapshot() const;
    const std::vector<FloorDropPtr>& drops() const { return drops_; }

private:
    template <class F>
    void later(double ms, F&& fn) {
        timer2.DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::forward<F>(fn)]() mutable {
            if (auto a = alive.lock(); a && *a) fn();
        });
    }
    FloorDropPtr addDrop(DropType type, const engine::DisplayObjectPtr& look);
    void removeDrop(const FloorDropPtr& drop);
    void queueLine(const std::string& text);
    void cutGrass(MapPiece& grass);
    void openRandomChest(const std::shared_ptr<MapPiece>& chest);
    void openOneTimeChest(const std::shared_ptr<MapPiece>& chest);
    void openChestPrompt(const std::shared_ptr<MapPiece>& chest);
    void closeChestPrompt();
    void showOpened(const std::shared_ptr<MapPiece>& chest, const std::string& image);
    std::string grantLine(const Grant& g, bool withLevel) const;

    Floor& floor_;
    std::vector<FloorDropPtr> drops_;
    std::vector<std::shared_ptr<MapPiece>> openImages_;
    GemPrompt prompt_;
    std::weak_ptr<MapPiece> promptChest_;
    engine::Scope scope_;  // the chests' contact listeners
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
