// What a death leaves on the floor and how the hero takes it: the seeded coins
// and drops, their scatter, the coin magnet, the room test of a pick-up, the
// floating texts, and a boss's loot handed over on the flag board.
#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/LootFloor.h"
#include "game/combat/LootSpawn.h"
#include "game/combat/MonsterState.h"
#include "game/combat/RunBag.h"
#include "game/core/NumberOrText.h"
#include "game/scene/SceneSnapshot.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Spawns loot on a plain 10 by 10 room and follows it from the roll to the hero's purse, inventory
// and bag. Drops come from LootSpawn for a whole death, from makeItemDrop for one chosen item, or
// from the flag board for a boss. Nothing moves or is picked up until stepFrames lets the scene
// run, so each test spawns, steps and then reads. Player data, the sound recorder and the floating
// texts show what the pick-up did.
class LootDrops : public SceneEntryFixture {
protected:
    // The base set-up runs first, and the map is written here so that each test's call of floor()
    // finds it.
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();  // the rules' sounds land on the recorder
        writeMap(room("map_a1_1", 10, 10));
    }
    GameScene& floor() { return enterTower(TowerId::Genesis, 0, "map_a1_1"); }

    // A monster with every source of loot: gold, a common list holding a stackable item and a
    // shield, and a rare list of equipment. Tests change their own copy of it.
    static MonsterRecord slime() {
        MonsterRecord m;
        m.Name = "Slime";
        m.Gold = 6;
        m.MaxDrop = 3;
        m.Item = {{"Potion", "Item"}, {"Buckler", "Shield"}};
        m.Rare = {{"Mage Staff", "Weapon"}, {"Wood Armor", "Armor"}};
        m.ItemChance = 60;
        m.RareChance = 30;
        m.iRangeMin = 1;
        m.iRangeMax = 3;
        return m;
    }
    engine::Point heroAt(GameScene& s) { return {s.hero().Object->sprite->x(), s.hero().Object->sprite->y()}; }
    // The floating pick-up lines on screen now.
    std::vector<std::string> pickUpTexts(GameScene& s) {
        // Lists every line still on screen, also those left from an earlier pick-up, so a test
        // that compares the whole list must let old lines fade first.
        std::vector<std::string> out;
        for (const auto& o : s.layers().Viewport->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(o); t && t->name() == "PickUp") out.push_back(t->text());
        return out;
    }
    // Matches a part of the recorded path, so whatever stands before the SFX folder does not
    // matter.
    int plays(const std::string& path) {
        return static_cast<int>(std::count_if(recorder->plays().begin(), recorder->plays().end(),
                                              [&](const engine::PlayRecord& p) { return p.path.find(path) != std::string::npos; }));
    }
    // Copies the table's record before setting the amount; otherwise the change would reach the
    // compendium and every later test row.
    static ItemPtr stack(const std::string& name, double amount) {
        ItemPtr it = Copy(*Compendium.findItem(name));
        it->setAmount(amount);
        return it;
    }
};

TEST_F(LootDrops, ADeathScattersItsSeededCoinsAndDropsThatSettleIntoStillSensors) {
    GameScene& s = floor();
    const MonsterRecord m = slime();
    // The same draws the spawn makes, from the same point of the game's generator.
    for (int kill = 0; kill < 6; ++kill) {
        // A copy of the generator, so rolling with it does not move the game's own. It has to be
        // taken anew before each kill, because the spawn advances the real one. The comparison
        // holds only while LootSpawn makes its loot rolls before any other draw, such as those for
        // the scatter.
        engine::Random probe = eng().random();
        const LootRoll expected = RollMonsterLoot(m, PlayerData.Luk, probe);
        const std::size_t before = s.loot().drops().size();
        LootSpawn(s.floor(), m, 400, 300);
        const auto& drops = s.loot().drops();
        // The list grows by the coins first and the drops after them. With 2 coins and 1 drop, the
        // entries before and before + 1 are coins and before + 2 is the drop; the loops below
        // count on that order.
        ASSERT_EQ(drops.size(), before + expected.coins + expected.drops.size()) << "kill " << kill;
        for (int i = 0; i < expected.coins; ++i) {
            const FloorDropPtr& c = drops[before + i];
            EXPECT_EQ(c->Type, DropType::Gold);
            EXPECT_EQ(c->object->parent(), s.layers().WorldMiddle);
        }
        if (expected.coins > 0) {
            // As every coin is put behind those already there, the last one made ends at child 0
            // of the layer.
            EXPECT_EQ(s.layers().WorldMiddle->child(0).get(), drops[before + expected.coins - 1]->object.get())
                << "each coin goes to the back";
        }
        for (std::size_t i = 0; i < expected.drops.size(); ++i) {
            const FloorDropPtr& d = drops[before + expected.coins + i];
            const LootDrop& want = expected.drops[i];
            EXPECT_EQ(d->Type, DropType::Item);
            EXPECT_EQ(d->Name, want.Name);
            EXPECT_EQ(d->object->parent(), s.layers().WorldFront);
            // Only equipment carries level rolls. A plain item has none, since it is stacked and
            // has no level of its own to raise.
            EXPECT_EQ(d->rolls.has_value(), want.kind != ItemKind::Item) << want.Name;
            const int at = s.layers().WorldFront->indexOf(d->object.get());
            if (want.rare) {
                EXPECT_GT(at, 0) << "a rare find lies on top";
            }
        }
        for (std::size_t i = before; i < drops.size(); ++i) {
            auto body = engine::Body::of(*drops[i]->object);
            ASSERT_TRUE(body);
            EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
            // Just after the spawn a drop is a solid moving body, so it can fly apart from the
            // others. It becomes a sensor only once it has settled, as the loop after the frames
            // checks.
            EXPECT_FALSE(body->isSensor());
            EXPECT_GE(drops[i]->object->rotation(), -360);
            EXPECT_LE(drops[i]->object->rotation(), 360);
        }
    }
    stepFrames(4);  // 50 ms
    for (const FloorDropPtr& d : s.loot().drops()) {
        auto body = engine::Body::of(*d->object);
        EXPECT_TRUE(body->isSensor());
        EXPECT_FLOAT_EQ(body->getLinearVelocity().x, 0);
        // The random tilt checked above is gone again: a settled drop lies straight.
        EXPECT_FLOAT_EQ(d->object->rotation(), 0);
    }
    EXPECT_EQ(plays("SFX/loot.wav"), 0) << "the coins' sound comes 100 ms after them";
    // Seven frames in all since the last kill, which takes the clock past the 100 ms.
    stepFrames(3);
    EXPECT_GT(plays("SFX/loot.wav"), 0);
    const nlohmann::json dump = SnapshotGameScene(s)["drops"];
    EXPECT_EQ(dump.size(), s.loot().drops().size());
}

TEST_F(LootDrops, NoGoldDropsNoCoinAndNoSoundAndAMonsterThatCannotDropDropsNothingElse) {
    GameScene& s = floor();
    MonsterRecord m = slime();
    m.Gold = 0;
    m.MaxDrop = 0;
    // With both chances at their highest, only MaxDrop = 0 can be what keeps the items away.
    m.ItemChance = m.RareChance = 100;
    for (int i = 0; i < 20; ++i) LootSpawn(s.floor(), m, 400, 300);
    // More than the seven frames after which the coins' sound is heard in the test above, so a
    // late sound would be caught.
    stepFrames(10);
    EXPECT_TRUE(s.loot().drops().empty());
    EXPECT_EQ(plays("SFX/loot.wav"), 0);
}

TEST_F(LootDrops, TheMagnetDrawsEveryCoinToTheHeroOnlyWhilePlayRunsAndEachCoinCountsOnce) {
    GameScene& s = floor();
    // No item lists are set, so whatever this monster leaves is a coin and the number of drops is
    // the number of coins.
    MonsterRecord m;
    m.Name = "Rich";
    m.Gold = 12;
    m.MaxDrop = 1;
    int coins = 0;
    // A roll may give no coin at all. The loop repeats until one does, so the checks below never
    // run on an empty floor.
    while (coins == 0) {
        LootSpawn(s.floor(), m, 300, 260);
        coins = static_cast<int>(s.loot().drops().size());
    }
    const double gold = PlayerData.Gold;
    stepFrames(34);  // 550 ms: the magnets have started
    // Returns copies of the coordinates, so the held list keeps the old values while the coins
    // themselves may move.
    auto positions = [&] {
        std::vector<engine::Point> out;
        for (const auto& d : s.loot().drops()) out.push_back({d->object->x(), d->object->y()});
        return out;
    };
    s.layers().uiGroup->mode = "Pause";
    const auto held = positions();
    stepFrames(20);
    EXPECT_EQ(positions().size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_FLOAT_EQ(positions()[i].x, held[i].x);
        EXPECT_FLOAT_EQ(positions()[i].y, held[i].y);
    }
    // The pull has the same value for all coins after the pause, so none of them went on gathering
    // speed alone.
    for (const auto& d : s.loot().drops()) EXPECT_DOUBLE_EQ(d->vac, s.loot().drops().front()->vac);
    s.layers().uiGroup->mode = "Action";
    // Bounded at 300 frames, so a coin that never arrives fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 300 && !s.loot().drops().empty(); ++i) stepFrames(1);
    EXPECT_TRUE(s.loot().drops().empty()) << "every coin reached the hero";
    // Each coin is worth one, whatever the monster's Gold of 12 says, and each plays its sound
    // once. A coin counted in two contacts would break both sums.
    EXPECT_DOUBLE_EQ(PlayerData.Gold, gold + coins);
    EXPECT_EQ(plays("SFX/gold.wav"), coins);
    EXPECT_TRUE(PlayerData.Bag.empty()) << "gold never enters the bag";
}

TEST_F(LootDrops, APickUpPassesTheRoomTestOrStaysWhereItLies) {
    GameScene& s = floor();
    struct Row {
        const char* what;
        std::vector<ItemPtr> inventory;
        double limit;
        LootDrop drop;
        bool taken;
        double stackAfter;  // the first Potion stack; -1 when none is looked at
        std::vector<std::string> texts;
        double bagAfter;
    };
    // Every Buckler is a separate entry, so n of them use up n places of the limit.
    auto filler = [](int n) {
        std::vector<ItemPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(Copy(*Compendium.findItem("Buckler")));
        return out;
    };
    auto with = [](std::vector<ItemPtr> v, ItemPtr extra) {
        v.push_back(std::move(extra));
        return v;
    };
    const LootDrop potion{"Potion", ItemKind::Item, false, std::nullopt};
    const LootDrop staff{"Mage Staff", ItemKind::Weapon, false, LevelRolls{1, 1}};
    // With a limit of 5, four Bucklers and a Potion stack are a full bag. A stack at 98 still
    // takes one and becomes 99, but at 99 the drop stays on the floor. With room left, a drop onto
    // a stack at 99 does leave the floor, yet the amount stays 99 and neither a text nor a bag
    // entry follows.
    const std::vector<Row> rows = {
        {"full bag, stack at 98", with(filler(4), stack("Potion", 98)), 5, potion, true, 99, {"+ 1  Potion"}, 1},
        {"full bag, stack at 99", with(filler(4), stack("Potion", 99)), 5, potion, false, 99, {}, 0},
        {"full bag, equipment", filler(5), 5, staff, false, -1, {}, 0},
        {"room, stack at 99", {stack("Potion", 99)}, 5, potion, true, 99, {}, 0},
        {"room, no stack", {}, 5, potion, true, 1, {"+ 1  Potion"}, 1},
    };
    for (const Row& row : rows) {
        PlayerData.Inventory = row.inventory;
        PlayerData.Limit = row.limit;
        // The bag adds up over pick-ups, so without this a row would also count the Potions of the
        // rows before it.
        PlayerData.Bag.clear();
        const engine::Point at = heroAt(s);
        // Laid on the hero's own position, so the contact comes without any walking. The returned
        // pointer is kept because a taken drop must still be asked whether its object was removed.
        FloorDropPtr drop = s.loot().makeItemDrop(row.drop, at.x, at.y);
        ASSERT_TRUE(drop) << row.what;
        stepFrames(3);
        EXPECT_EQ(drop->object->removed(), row.taken) << row.what;
        if (row.stackAfter >= 0) {
            auto it = std::find_if(PlayerData.Inventory.begin(), PlayerData.Inventory.end(),
                                   [](const ItemPtr& i) { return i->Name == "Potion"; });
            ASSERT_NE(it, PlayerData.Inventory.end()) << row.what;
            EXPECT_DOUBLE_EQ((*it)->amount(), row.stackAfter) << row.what;
        }
        EXPECT_EQ(pickUpTexts(s), row.texts) << row.what;
        EXPECT_DOUBLE_EQ(bagAmount(PlayerData, row.drop.Name), row.bagAfter) << row.what;
        // The next row starts with the floor clear of this one's leftovers.
        if (!drop->object->removed()) drop->object->removeSelf();
        // Long enough for this row's floating line to vanish, as the next row compares the
        // complete list of lines.
        stepFrames(50);
    }
}

TEST_F(LootDrops, AnEquipmentDropIsANewUnbankedCopyWithItsRollsAndTheQuickUseItemRebuildsItsLabel) {
    GameScene& s = floor();
    PlayerData.Inventory.clear();
    PlayerData.Luk = 0;
    const ItemRecord& base = *Compendium.findItem("Mage Staff");
    for (int i = 0; i < 2; ++i) {
        const engine::Point at = heroAt(s);
        s.loot().makeItemDrop({"Mage Staff", ItemKind::Weapon, true, LevelRolls{2, 4}}, at.x, at.y);
        stepFrames(3);
    }
    ASSERT_EQ(PlayerData.Inventory.size(), 2u) << "never merged";
    for (const ItemPtr& piece : PlayerData.Inventory) {
        EXPECT_EQ(piece->Saved, "false");
        // The rolled gain is found from the level difference. With LevelRolls{2, 4} it lies
        // between 2 and 4, and the damage has to grow by at least one for each level gained.
        const double rolls = piece->level() - base.level();
        EXPECT_GE(rolls, 2);
        EXPECT_LE(rolls, 4);
        EXPECT_GE(*piece->Dmg, *base.Dmg + rolls);
    }
    // Two different objects, not one shared by both entries, so raising one staff leaves the other
    // alone.
    EXPECT_NE(PlayerData.Inventory[0], PlayerData.Inventory[1]);
    EXPECT_DOUBLE_EQ(bagAmount(PlayerData, "Mage Staff"), 2);
    const auto texts = pickUpTexts(s);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "+ 1  Level: " + formatNumber(PlayerData.Inventory[0]->level()) + "  " + base.display());

    // A pick-up of the quick-use item rebuilds its button, even onto a full stack.
    PlayerData.ActionButton.Name = "Potion";
    // Added last, so that back() below is this stack and not one of the staffs.
    PlayerData.Inventory.push_back(stack("Potion", 99));
    s.SkillCheck();
    // Holding the old button keeps it alive after the HUD lets go of it. That allows the question
    // whether it was removed, and a new button cannot turn up at the same address.
    const engine::DisplayObjectPtr button = s.hud().ActionButton;
    ASSERT_TRUE(button);
    const engine::Point at = heroAt(s);
    s.loot().makeItemDrop({"Potion", ItemKind::Item, false, std::nullopt}, at.x, at.y);
    stepFrames(3);
    EXPECT_DOUBLE_EQ(PlayerData.Inventory.back()->amount(), 99);
    EXPECT_NE(s.hud().ActionButton, button);
    EXPECT_TRUE(button->removed());
}

TEST_F(LootDrops, PickUpTextsRiseAndFadeAwayInThreeQuartersOfASecond) {
    GameScene& s = floor();
    // An empty inventory has no full stack, so the pick-up is sure to show its line.
    PlayerData.Inventory.clear();
    const engine::Point at = heroAt(s);
    s.loot().makeItemDrop({"Potion", ItemKind::Item, false, std::nullopt}, at.x, at.y);
    stepFrames(2);
    std::shared_ptr<engine::Text> text;
    for (const auto& o : s.layers().Viewport->children())
        if (o->name() == "PickUp") text = std::dynamic_pointer_cast<engine::Text>(o);
    ASSERT_TRUE(text);
    EXPECT_FLOAT_EQ(text->x(), static_cast<float>(W));
    const float y0 = static_cast<float>(H) - 85;
    stepFrames(20);
    // y grows downwards, so a smaller y than the starting height H - 85 means that the text has
    // risen.
    EXPECT_LT(text->y(), y0);
    EXPECT_LT(text->alpha(), 1);
    EXPECT_FALSE(text->removed());
    // Together with the frames before, 52 have passed since the drop was made, beyond the three
    // quarters of a second.
    stepFrames(30);
    EXPECT_TRUE(text->removed());
}

TEST_F(LootDrops, ABossHandedOverOnTheBoardDropsItsLootOnce) {
    GameScene& s = floor();
    auto boss = std::make_shared<MonsterState>(MonsterState::spawned(slime()));
    // Gold and item chance are raised so that the death leaves something; the check for more than
    // zero drops relies on it.
    boss->Data.Gold = 20;
    boss->Data.ItemChance = 100;
    boss->isBoss = true;
    auto sprite = engine::Rect::create(s.layers().WorldFront, 420, 320, 20, 20);
    sprite->setName("Boss");
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    // The board receives only a sprite. The body's owner is the link from that sprite to the
    // monster's data, so the body must be added before the hand-over.
    def.owner = boss;
    ASSERT_TRUE(s.physics().addBody(sprite, def));
    auto& board = *s.layers().uiGroup;
    board.LootDropped = sprite;
    EXPECT_EQ(board.toJson()["LootDropped"], "Boss");
    stepFrames(1);
    // The slot is emptied in the same frame that spawns the loot. Were it left set, the next
    // frames would drop the loot again, which the count after two more frames would show.
    EXPECT_FALSE(board.LootDropped);
    EXPECT_EQ(board.toJson()["LootDropped"], "None");
    const std::size_t dropped = s.loot().drops().size();
    EXPECT_GT(dropped, 0u);
    for (const auto& d : s.loot().drops()) {
        EXPECT_NEAR(d->object->x(), 420, 60);
        EXPECT_NEAR(d->object->y(), 320, 60);
    }
    stepFrames(2);
    EXPECT_EQ(s.loot().drops().size(), dropped);

    // What is no monster drops nothing.
    board.LootDropped = engine::Rect::create(s.layers().WorldFront, 10, 10, 5, 5);
    stepFrames(1);
    EXPECT_FALSE(board.LootDropped);
    EXPECT_EQ(s.loot().drops().size(), dropped);
}

}  // namespace
