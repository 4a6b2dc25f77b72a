// --map: the world of a map's family, counted so the entry is floor K, with the
// player's own bounty and worn piece where he has them.
#include "game/combat/TakeOffPiece.h"
#include "game/startup/MapStart.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

// Checks how SetWorldForMap turns a map name and an optional floor into the global WorldState: the
// kind of world, its tower, its floor counter and the bounty or item being played. The counter is
// set one below the floor asked for, because entering the map counts it up. Bounties and worn
// items are shared with PlayerData when the player has them; otherwise stand-alone ones are made
// that leave his record unchanged.
class MapStart : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
    }
};

TEST_F(MapStart, EachFamilyGivesItsWorldCountedSoTheEntryIsTheFloorAsked) {
    struct Case {
        const char* map;
        std::optional<int> floor;
        WorldKind kind;
        std::optional<TowerId> tower;
        int counter;  // the kind's counter before the entry
    };
    // A floor that is given wins over the number in the name: map_a2_7 with floor 4 yields counter
    // 3. Without one the family decides, so map_floor1_5 yields 4 from its name, while map_a1_3
    // starts at 0.
    const Case cases[] = {
        {"map_a1_3", std::nullopt, WorldKind::Tower, TowerId::Genesis, 0},
        {"map_a2_7", 4, WorldKind::Tower, TowerId::Reticent, 3},
        {"map_a3_30", 19, WorldKind::Tower, TowerId::Nightfall, 18},
        {"map_floor1_5", std::nullopt, WorldKind::Tower, TowerId::Genesis, 4},
        {"map_tower2_boss", std::nullopt, WorldKind::Tower, TowerId::Reticent, 9},
        {"map_tower3_boss", std::nullopt, WorldKind::Tower, TowerId::Nightfall, 19},
        {"map_q_2", 3, WorldKind::Quest, std::nullopt, 2},
        {"map_item_5", std::nullopt, WorldKind::Item, std::nullopt, 0},
        {"map_itemhub", std::nullopt, WorldKind::Item, std::nullopt, 1},
        {"map_d1_9", 6, WorldKind::Dark, std::nullopt, 5},
        {"map_camp", std::nullopt, WorldKind::Camp, std::nullopt, 0},
        {"map_run_1", std::nullopt, WorldKind::Camp, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // WorldState is global, so it is cleared for each case to keep a tower or quest from the
        // last one out. The music is set so that its removal can be seen.
        WorldState = WorldStateRecord{};
        WorldState.WorldMusic = "camp";
        SetWorldForMap(c.map, c.floor);
        EXPECT_EQ(WorldState.WorldMapName, std::string(c.map) + ".json");
        EXPECT_EQ(WorldState.kind(), c.kind);
        EXPECT_EQ(WorldState.WorldTower, c.tower);
        EXPECT_EQ(WorldState.floor(), c.counter);
        EXPECT_FALSE(WorldState.WorldMusic);
    }
}

TEST_F(MapStart, ThePlayersOwnBountyAndWornPieceAreTheRecordsThemselves) {
    auto done = std::make_shared<BountyRecord>();
    done->Accepted = true;
    done->Completed = true;
    auto open = std::make_shared<BountyRecord>();
    open->Accepted = true;
    open->Name = "Hungry Skeleton";
    // The finished bounty comes first, so a lookup that took the first accepted one would pick the
    // wrong record.
    PlayerData.Bounties = {done, open};
    SetWorldForMap("map_q_1", std::nullopt);
    EXPECT_EQ(WorldState.WorldQuest, open);
    WorldState.WorldQuest->Completed = true;
    EXPECT_TRUE(PlayerData.Bounties[1]->Completed) << "completing the bounty played marks the player's";

    PlayerData.Shield = Compendium.copyItem("Wood Shield");
    SetWorldForMap("map_item_1", 2);
    // Pointers are compared: a copy of the shield would have the same values and still fail.
    EXPECT_EQ(WorldState.WorldItem, PlayerData.Shield);
    EXPECT_EQ(WorldState.ItemFloor, 1);
}

TEST_F(MapStart, WhatThePlayerLacksIsMadePlainForTheRunAndNotSaved) {
    SetWorldForMap("map_q_4", 7);
    ASSERT_TRUE(WorldState.WorldQuest);
    EXPECT_TRUE(PlayerData.Bounties.empty());
    EXPECT_GE(WorldState.WorldQuest->Floors, 7) << "the floor asked is no later than its last";

    SetWorldForMap("map_item_3", 4);
    ASSERT_TRUE(WorldState.WorldItem);
    EXPECT_EQ(WorldState.WorldItem->Name, "Wood Sword");
    // Floor 4 needs a sword of at least level 4, so that level + 1 lies beyond the floor asked
    // for.
    EXPECT_GE(WorldState.WorldItem->level() + 1, 5) << "strong enough that floor 4 is no exit";
    EXPECT_EQ(PlayerData.Weapon->Name, "None");
    EXPECT_TRUE(PlayerData.Inventory.empty());
}

}  // namespace
