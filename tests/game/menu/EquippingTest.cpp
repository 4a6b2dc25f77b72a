// Putting pieces on and taking them off: the totals, Hp, where the records go,
// the item-world lock, and a seeded run of random sequences.
#include "game/menu/Equipping.h"

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/MenuLists.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/WornTotals.h"

namespace {

using namespace game;
using dctest::MenuTest;

// Both helpers pass an empty ItemWorldLock, so a refusal through them can only come from the piece
// or the slot. Tests of the lock call EquipItem and TakeOffWorn directly.
class Equipping : public MenuTest {
protected:
    // Puts a carried piece on, outside any item world.
    EquipResult equip(EquipSlot slot, const ItemPtr& it) { return EquipItem(PlayerData, slot, it, {}); }
    EquipResult off(EquipSlot slot) { return TakeOffWorn(PlayerData, slot, {}); }
};

TEST_F(Equipping, SwapComparesHpOnlyOnceTheNewPieceIsOn) {
    // The six numbers add to MaxHp, Str, Def, Agi, Int and Luk in that order. The bare hero has
    // MaxHp 10 and Def 1, so this piece makes MaxHp 15.
    ItemPtr a = piece("Leather Armor", {5, 0, 0, 0, 0, 0});
    ItemPtr b = piece("Chain Mail", {2, 0, 3, 0, 0, 0});
    PlayerData.Inventory = {a, b};
    ASSERT_FALSE(equip(EquipSlot::Armor, a).refused);
    PlayerData.Hp = 15;
    ASSERT_EQ(PlayerData.MaxHp, 15);

    // MaxHp goes 15 - 5 + 2 = 12 and Hp follows from 15 to 12. Were Hp cut as soon as the old
    // piece came off, it would drop to the bare 10 and stay there.
    EquipResult r = equip(EquipSlot::Armor, b);
    EXPECT_EQ(r.sound, MenuSound::Equip);
    EXPECT_EQ(r.cameOff, a);
    EXPECT_EQ(PlayerData.MaxHp, 12);
    EXPECT_EQ(PlayerData.Hp, 12);
    EXPECT_EQ(PlayerData.Def, 4);

    equip(EquipSlot::Armor, a);
    EXPECT_EQ(PlayerData.MaxHp, 15);
    EXPECT_EQ(PlayerData.Hp, 12) << "putting on never raises Hp";
    EXPECT_EQ(PlayerData.Def, 1);
    EXPECT_TRUE(dctest::WornTotalsHold(PlayerData));
}

TEST_F(Equipping, TakingOffLowersHpOnlyWhenAboveTheNewMaxHp) {
    // With the weapon on, MaxHp is 10 + 4 = 14. Taking it off must cut an Hp of 14 down to 10 and
    // leave an Hp of 7 alone.
    for (double hp : {14.0, 7.0}) {
        SCOPED_TRACE(hp);
        // Each round needs a bare hero again, or the second would start with what the first left
        // in the Inventory and in Hp.
        PlayerData = PlayerDataRecord{};
        ItemPtr w = piece("Saber", {4, 2, 0, 0, 0, 0});
        PlayerData.Inventory = {w};
        equip(EquipSlot::Weapon, w);
        PlayerData.Hp = hp;

        EquipResult r = off(EquipSlot::Weapon);
        EXPECT_EQ(r.sound, MenuSound::Remove);
        EXPECT_TRUE(r.board.checkequip);
        EXPECT_EQ(PlayerData.MaxHp, 10);
        EXPECT_EQ(PlayerData.Hp, std::min(hp, 10.0));
        EXPECT_EQ(PlayerData.Str, 1);
        // An empty slot holds a placeholder record, not a null pointer, so code that asks whether
        // something is worn can't go by null alone.
        EXPECT_EQ(toJson(*PlayerData.Weapon), (nlohmann::json{{"Name", "None"}}));
        EXPECT_EQ(PlayerData.Inventory, (std::vector<ItemPtr>{w}));
    }
}

TEST_F(Equipping, RecordsMoveThemselvesAndKeepTheirPlaces) {
    ItemPtr a = piece("Wood Sword", {0, 1, 0, 0, 0, 0});
    ItemPtr b = piece("Saber", {0, 3, 0, 1, 0, 0});
    b->Saved = "false";  // looted this run: stays unbanked when worn
    ItemPtr potion = stack("Potion", "1"), shield = item("Buckler"), ore = stack("Ore", "2");
    // Writing the slot directly bypasses EquipItem, so Str has to be raised by hand to 1 + 1 = 2.
    // Otherwise the totals would be wrong before the swap even begins.
    PlayerData.Weapon = a;
    PlayerData.Str = 2;
    PlayerData.Inventory = {potion, shield, b, ore, item("Leather Armor")};
    const nlohmann::json bBefore = toJson(*b);

    // B leaves index 2 and A is appended, so five entries stay five. Str goes 2 - 1 + 3 = 4 and
    // Agi 1 + 1 = 2.
    equip(EquipSlot::Weapon, b);
    ASSERT_EQ(PlayerData.Inventory.size(), 5u);
    EXPECT_EQ(PlayerData.Weapon, b) << "the very record is worn, not a copy";
    EXPECT_EQ(PlayerData.Inventory[2], ore) << "B's place closes up";
    EXPECT_EQ(PlayerData.Inventory.back(), a) << "A comes off to the end";
    EXPECT_EQ(toJson(*b), bBefore) << "no field of the piece changes";
    EXPECT_EQ(PlayerData.Str, 4);
    EXPECT_EQ(PlayerData.Agi, 2);

    // Into an empty slot: one entry fewer; off again: the bare hero, and the
    // placeholder never enters the inventory.
    ItemPtr armor = PlayerData.Inventory[3];
    // After the swap the list is potion, shield, ore, Leather Armor, A, which puts the armor at
    // index 3. The pointer is held apart because the piece leaves the Inventory here.
    equip(EquipSlot::Armor, armor);
    EXPECT_EQ(PlayerData.Inventory.size(), 4u);
    off(EquipSlot::Armor);
    EXPECT_EQ(toJson(*PlayerData.Armor), (nlohmann::json{{"Name", "Bday"}, {"Skin", "Bday"}}));
    EXPECT_EQ(PlayerData.Inventory.back(), armor);
    EXPECT_EQ(PlayerData.Inventory.size(), 5u);
    EXPECT_TRUE(dctest::WornTotalsHold(PlayerData));
    EXPECT_EQ(saved(), toJson(PlayerData)) << "every change is saved whole";
}

// An empty slot is no reason to refuse: the call runs its whole course and writes the save, only
// with nothing in cameOff and nothing added to the Inventory.
TEST_F(Equipping, RemovingFromAnEmptySlotStillSoundsSavesAndRedraws) {
    EquipResult r = off(EquipSlot::Armor);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.sound, MenuSound::Remove);
    EXPECT_TRUE(r.board.checkequip);
    EXPECT_FALSE(r.cameOff);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(saved()["MaxHp"], 10);
    EXPECT_TRUE(PlayerData.Inventory.empty());
}

TEST_F(Equipping, TakingOffIgnoresAFullBag) {
    PlayerData.Limit = 10;
    for (int i = 0; i < 10; ++i) PlayerData.Inventory.push_back(stack("Ore", "1"));
    // The shield is worn without EquipItem, so its share is added by hand: MaxHp 10 + 4, Def 1 +
    // 1, Agi 1 + 1.
    PlayerData.Shield = piece("Buckler", {4, 0, 1, 1, 0, 0});
    PlayerData.MaxHp = 14;
    PlayerData.Def = 2;
    PlayerData.Agi = 2;
    // The piece is appended without asking Limit, so ten entries become eleven. Refusing here
    // would leave a hero with a full bag unable to undress. The counter must then report full
    // above the limit, not just at it.
    off(EquipSlot::Shield);
    EXPECT_EQ(PlayerData.Inventory.size(), 11u);
    BagCounter c = BagCounterOf(PlayerData);
    EXPECT_EQ(c.text, "Bag: 11 / 10");
    EXPECT_TRUE(c.full);
}

TEST_F(Equipping, NothingButACarriedPieceOfTheSlotsKindGoesOn) {
    ItemPtr worn = piece("Wood Sword", {0, 1, 0, 0, 0, 0});
    PlayerData.Weapon = worn;
    PlayerData.Str = 2;
    ItemPtr carriedShield = item("Buckler");
    PlayerData.Inventory = {carriedShield};
    const nlohmann::json before = toJson(PlayerData);

    // The shield really is carried, so only its kind can stop it, while the Saber has the right
    // kind and fails only for not being in the Inventory. The last entry is a null pointer, which
    // must be refused rather than read.
    for (const ItemPtr& it : {item("Saber") /* not carried */, carriedShield /* wrong kind */, ItemPtr()}) {
        EquipResult r = equip(EquipSlot::Weapon, it);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.sound, MenuSound::Error);
        // No board flag is raised, since a refusal changes nothing that would need drawing again.
        EXPECT_FALSE(r.board.any());
    }
    EXPECT_EQ(toJson(PlayerData), before);
    EXPECT_TRUE(saved().is_null());
}

TEST_F(Equipping, TheItemWorldsOwnPieceStaysOnByIdentity) {
    ItemPtr armor = piece("Leather Armor", {4, 0, 1, 3, 0, 0});
    ItemPtr twin = piece("Leather Armor", {4, 0, 1, 3, 0, 0});  // same Name, another record
    ItemPtr otherArmor = item("Chain Mail"), weapon = item("Saber");
    PlayerData.Armor = armor;
    PlayerData.MaxHp = 14;
    PlayerData.Def = 2;
    PlayerData.Agi = 4;
    PlayerData.Inventory = {twin, otherArmor, weapon};
    WorldState.WorldisItem = true;
    WorldState.WorldItem = armor;
    // The lock pairs the item-world flag with the world's piece. It is built again further down
    // once WorldItem names another record.
    const ItemWorldLock lock = ItemWorldLock::of(WorldState);

    auto board = FlagBoard::create();
    // Two old lines and Finished set to true make both effects of showLine visible: the queue
    // shrinks to one line and Finished goes back to false.
    TypeText().Text = {{board, "Vero", "an older line"}, {board, "", "another"}};
    TypeText().Finished = true;
    const nlohmann::json before = toJson(PlayerData);
    // All three calls run while the list is built, before the first pass of the loop. They cover
    // taking the piece off, swapping it for other armor and swapping it for its twin. The refusal
    // only carries its text in r.line; nothing reaches the queue until showLine is called.
    for (EquipResult r : {TakeOffWorn(PlayerData, EquipSlot::Armor, lock),
                          EquipItem(PlayerData, EquipSlot::Armor, otherArmor, lock),
                          EquipItem(PlayerData, EquipSlot::Armor, twin, lock)}) {
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.sound, MenuSound::Error);
        EXPECT_FALSE(r.board.any());
        EXPECT_FALSE(r.saved);
        showLine(r.line, board);
        ASSERT_EQ(TypeText().Text.size(), 1u) << "the lock's line replaces the queue";
        EXPECT_EQ(TypeText().Text[0].Text,
                  "This item is holding this world together, you cannot remove it until you exit the item world.");
        EXPECT_EQ(TypeText().Text[0].Name, "");
        EXPECT_EQ(TypeText().Text[0].Group, board);
        EXPECT_EQ(TypeText().Finished, false);
    }
    EXPECT_EQ(toJson(PlayerData), before);
    EXPECT_TRUE(saved().is_null()) << "a refusal saves nothing";

    // The other slots are free, and so is a twin once it is the one worn.
    EXPECT_FALSE(EquipItem(PlayerData, EquipSlot::Weapon, weapon, lock).refused);
    // The world now hangs on twin, which is still in the Inventory. The worn armor may therefore
    // be swapped out, though it has the same Name as the world's piece.
    WorldState.WorldItem = twin;
    EXPECT_FALSE(EquipItem(PlayerData, EquipSlot::Armor, otherArmor, ItemWorldLock::of(WorldState)).refused);
    // Outside an item world nothing is refused, whatever worldItem still names.
    EXPECT_FALSE(TakeOffWorn(PlayerData, EquipSlot::Armor, {false, otherArmor}).refused);
    EXPECT_TRUE(dctest::WornTotalsHold(PlayerData));
}

// Random sequences of putting on, swapping and taking off over pieces of every
// kind (twins of one name among them), with the hero hurt in between and an item
// world now and then. After every step the totals are what the worn pieces make
// them, Hp is its old value or the new MaxHp, whichever is smaller, no record is
// lost, doubled or changed, and a locked step changes nothing at all.
TEST_F(Equipping, RandomSequencesKeepTheTotals) {
    // Wood Sword, Buckler and Leather Armor each appear twice, so a mix-up by name would show as
    // the wrong record moving.
    const char* names[] = {"Wood Sword", "Saber",        "Wood Sword",   "Buckler", "Iron Shield",
                           "Buckler",    "Leather Armor", "Chain Mail",  "Leather Armor", "Dovuz's Defense"};
    const EquipSlot slots[] = {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor};
    // Fixed seeds make a failing run repeatable, and the trace tells which one it was.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random rng(seed);
        PlayerData = PlayerDataRecord{};
        WorldState = WorldStateRecord{};
        // pieces holds the records by pointer and fields holds their contents at the start.
        // Together they tell a piece that went missing from one that was altered.
        std::set<ItemPtr> pieces;
        std::map<ItemPtr, nlohmann::json> fields;
        for (const char* n : names) {
            std::vector<double> vals;
            // Whole numbers from 0 to 8 keep the sums exact in a double, so totals can be compared
            // without a tolerance, and no piece can push MaxHp below the bare hero's.
            for (int i = 0; i < 6; ++i) vals.push_back(static_cast<double>(rng.random(0, 8)));
            ItemPtr it = piece(n, vals);
            PlayerData.Inventory.push_back(it);
            pieces.insert(it);
            fields[it] = toJson(*it);
        }
        // The potion counts towards the Inventory's size but is no equipment, so the set of pieces
        // collected below leaves it out.
        PlayerData.Inventory.push_back(stack("Potion", "3"));

        for (int step = 0; step < 150; ++step) {
            // About one step in four sets Hp anywhere from 1 to MaxHp. Without this Hp would soon
            // settle at a low value and the cut would hardly be tested.
            if (rng.random(4) == 1) PlayerData.Hp = static_cast<double>(rng.random(1, static_cast<long long>(PlayerData.MaxHp)));
            ItemWorldLock lock;
            if (rng.random(3) == 1) {
                // The world of a worn piece, or of a carried twin of it.
                const ItemPtr& worn = slotPiece(PlayerData, slots[rng.random(0, 2)]);
                // Copy makes a record with equal fields at another address. A lock on it must not
                // hold the worn piece, which is how the run tests identity against likeness.
                lock = {true, rng.random(2) == 1 ? worn : Copy(worn)};
            }
            const EquipSlot slot = slots[rng.random(0, 2)];
            // These values must be read before the call. Afterwards the slot may hold another
            // piece, and lock.locks would answer for that one.
            const double hpBefore = PlayerData.Hp;
            const nlohmann::json before = toJson(PlayerData);
            const std::size_t carried = PlayerData.Inventory.size();
            const bool wasWorn = isWorn(PlayerData, slot);
            const bool locked = lock.locks(PlayerData, slot);

            EquipResult r;
            bool puttingOn = false;
            // Candidates come from the carried pieces of the slot's own kind, so a refusal can
            // have no cause but the lock. That is why r.refused is compared with locked alone.
            std::vector<ItemPtr> kind = ListEntries(PlayerData.Inventory, slot == EquipSlot::Weapon   ? MenuList::Weapons
                                                                         : slot == EquipSlot::Shield ? MenuList::Shields
                                                                                                     : MenuList::Armor);
            // With no carried piece of the kind the step takes off instead. Otherwise about two
            // steps in three put something on, and taking off from an empty slot comes up as well.
            if (!kind.empty() && rng.random(3) != 1) {
                puttingOn = true;
                r = EquipItem(PlayerData, slot, kind[rng.random(0, static_cast<long long>(kind.size()) - 1)], lock);
            } else {
                r = TakeOffWorn(PlayerData, slot, lock);
            }

            ASSERT_TRUE(dctest::WornTotalsHold(PlayerData)) << "step " << step;
            ASSERT_EQ(r.refused, locked) << "step " << step;
            if (locked) {
                ASSERT_EQ(toJson(PlayerData), before) << "step " << step;
                continue;
            }
            ASSERT_EQ(PlayerData.Hp, std::min(hpBefore, PlayerData.MaxHp)) << "step " << step;
            // A swap trades one entry for another, so the size stays. Filling an empty slot takes
            // one away, emptying a worn one adds one, and taking off from an empty slot changes
            // nothing: the first piece put on turns 11 entries into 10.
            const std::size_t want = puttingOn ? (wasWorn ? carried : carried - 1) : (wasWorn ? carried + 1 : carried);
            ASSERT_EQ(PlayerData.Inventory.size(), want) << "step " << step;
            // The carried and the worn pieces together must be the ten from the start. A set hides
            // doubles, so a piece both worn and carried would pass here; the size check above is
            // what catches it.
            std::set<ItemPtr> now;
            for (const ItemPtr& it : PlayerData.Inventory)
                if (it->isEquipment()) now.insert(it);
            for (EquipSlot s : slots)
                if (isWorn(PlayerData, s)) now.insert(slotPiece(PlayerData, s));
            ASSERT_EQ(now, pieces) << "step " << step;
        }
        for (const auto& [it, json] : fields) EXPECT_EQ(toJson(*it), json);
        EXPECT_EQ(saved(), toJson(PlayerData));
    }
}

}  // namespace
