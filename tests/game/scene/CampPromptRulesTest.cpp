// What the camp prompts' "Yes" does to the player record: the bag slot, the
// fusion of a skill stone, the stat reset and the item world's level-up.
#include "game/camp/SkillStone.h"
#include "game/core/FirstRunSaves.h"
#include "game/scene/CampPromptRules.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

class CampPromptRules : public dctest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        p = FirstRunPlayerData();
    }
    // A piece whose bonuses the hero wears, as equipping leaves them.
    ItemPtr wear(EquipSlot slot, const std::string& name) {
        ItemPtr piece = Compendium.copyItem(name);
        slotPiece(p, slot) = piece;
        for (const StatRecord& s : *piece->Stats) {
            if (s.Stat == "Hp") p.MaxHp += s.Val;
            if (s.Stat == "Str") p.Str += s.Val;
            if (s.Stat == "Def") p.Def += s.Val;
            if (s.Stat == "Agi") p.Agi += s.Val;
        }
        return piece;
    }
    PlayerDataRecord p;
};

TEST_F(CampPromptRules, ABagSlotCostsOneGem) {
    for (double gems : {0.0, 1.0, 3.0}) {
        p.Gems = gems;
        p.Limit = 20;
        const bool bought = BuyBagSlot(p);
        EXPECT_EQ(bought, gems > 0) << gems;
        EXPECT_DOUBLE_EQ(p.Gems, gems > 0 ? gems - 1 : 0);
        EXPECT_DOUBLE_EQ(p.Limit, gems > 0 ? 21 : 20);
    }
}

// Yes with a gem, the stone stacks, and each refusal changing nothing.
TEST_F(CampPromptRules, EnchantingUsesOneStoneOfTheFirstStackAndOneGem) {
    struct Case {
        const char* what;
        double gems;
        bool wornRecord;   // the request names the worn record itself, not a copy
        double stack;      // stones in the first stack of that name; 0: none in the inventory
        EnchantResult result;
        double stackAfter;  // 0: the entry is gone
    };
    for (const Case& c : {Case{"one gem, one stone", 1, true, 1, EnchantResult::Enchanted, 0},
                          Case{"a withdrawn stack of three", 2, true, 3, EnchantResult::Enchanted, 2},
                          Case{"no gem", 0, true, 1, EnchantResult::NoGem, 1},
                          Case{"a copy of the weapon", 1, false, 1, EnchantResult::NotWorn, 1},
                          Case{"no stone left", 1, true, 0, EnchantResult::NoStone, 0}}) {
        SCOPED_TRACE(c.what);
        p = FirstRunPlayerData();
        ItemPtr sword = wear(EquipSlot::Weapon, "Long Sword");
        p.Gems = c.gems;
        ItemPtr stone = MakeSkillStone("Fireball", 2);
        p.Inventory.clear();
        p.Inventory.push_back(Compendium.copyItem("Potion"));
        if (c.stack > 0) {
            stone->setAmount(c.stack);
            p.Inventory.push_back(stone);
            p.Inventory.push_back(MakeSkillStone("Fireball", 2));  // a second stack stays whole
        }
        const std::size_t entries = p.Inventory.size();
        const EnchantResult r = EnchantPiece(p, c.wornRecord ? sword : Copy(sword), stone);
        EXPECT_EQ(r, c.result);
        const bool done = r == EnchantResult::Enchanted;
        EXPECT_EQ(*sword->Skill, done ? "Fireball" : "Thrust");
        EXPECT_DOUBLE_EQ(p.Gems, done ? c.gems - 1 : c.gems);
        if (c.stack == 0) continue;
        if (c.stackAfter == 0) {
            EXPECT_EQ(p.Inventory.size(), entries - 1);
            EXPECT_EQ(p.Inventory[1]->amount(), 1);  // the other stack
        } else {
            ASSERT_EQ(p.Inventory.size(), entries);
            EXPECT_DOUBLE_EQ(p.Inventory[1]->amount(), c.stackAfter);
        }
    }
}

TEST_F(CampPromptRules, EnchantingReplacesASkillAndNamesTheWornSlot) {
    ItemPtr shield = wear(EquipSlot::Shield, "Hero Shield");
    p.Gems = 1;
    ItemPtr stone = MakeSkillStone("Battle Shout", 1);
    p.Inventory = {stone};
    EXPECT_EQ(WornSlotOf(p, shield), EquipSlot::Shield);
    EXPECT_EQ(EnchantPiece(p, shield, stone), EnchantResult::Enchanted);
    EXPECT_EQ(*shield->Skill, "Battle Shout");
    EXPECT_TRUE(p.Inventory.empty());
    EXPECT_FALSE(WornSlotOf(p, p.Weapon));  // {Name "None"} is no worn piece
}

TEST_F(CampPromptRules, AResetWearsTheDatabasePieceAndHealsOnlyAtTheCamp) {
    for (bool camp : {true, false}) {
        SCOPED_TRACE(camp ? "camp" : "elsewhere");
        p = FirstRunPlayerData();
        const double baseMax = p.MaxHp;
        ItemPtr armor = wear(EquipSlot::Armor, "Leather Armor");
        // Grown in item worlds: level 3, Hp +6, a fused skill, another look.
        for (StatRecord& s : *armor->Stats) {
            if (s.Stat == "Hp") {
                p.MaxHp += 2;
                s.Val += 2;
            }
        }
        armor->setLevel(3);
        armor->LevelSaved = 2;
        armor->Skill = "Fireball";
        armor->Skin = "Hero Plate";
        p.Hp = p.MaxHp - 1;
        EXPECT_EQ(ResetPiece(p, Compendium, armor, camp), ResetResult::Reset);
        const ItemPtr& now = p.Armor;
        EXPECT_NE(now, armor);
        EXPECT_EQ(now->level(), 1);
        EXPECT_FALSE(now->LevelSaved);
        EXPECT_EQ(*now->Skill, "None");
        EXPECT_EQ(*now->Skin, "Leather Armor");
        EXPECT_EQ(*now->Saved, "true");
        EXPECT_DOUBLE_EQ(p.MaxHp, baseMax + 4);
        EXPECT_DOUBLE_EQ(p.Hp, camp ? baseMax + 4 : baseMax);  // brought down with the old bonus, or healed
        EXPECT_DOUBLE_EQ(p.Agi, FirstRunPlayerData().Agi + 3);
    }
    // Not at full health elsewhere: only lowered.
    p = FirstRunPlayerData();
    ItemPtr armor = wear(EquipSlot::Armor, "Leather Armor");
    p.Hp = 3;
    ResetPiece(p, Compendium, armor, false);
    EXPECT_DOUBLE_EQ(p.Hp, 3);
    ResetPiece(p, Compendium, p.Armor, true);
    EXPECT_DOUBLE_EQ(p.Hp, p.MaxHp);
}

TEST_F(CampPromptRules, AResetKeepsAPieceTheDatabaseLacksOrOneWornNowhere) {
    ItemPtr sword = wear(EquipSlot::Weapon, "Long Sword");
    sword->Name = "Sword of Nobody";
    const PlayerDataRecord before = Copy(p);
    EXPECT_EQ(ResetPiece(p, Compendium, sword, true), ResetResult::NotInDatabase);
    EXPECT_EQ(ResetPiece(p, Compendium, Compendium.copyItem("Long Sword"), true), ResetResult::NotWorn);
    EXPECT_EQ(p.Weapon, sword);
    EXPECT_DOUBLE_EQ(p.MaxHp, before.MaxHp);
    EXPECT_DOUBLE_EQ(p.Str, before.Str);
}

TEST_F(CampPromptRules, ALevelUpRaisesTheLevelTheDamageAndEveryBonusAboveZero) {
    ItemPtr sword = wear(EquipSlot::Weapon, "Long Sword");
    sword->Level = NumberOrText("1");  // a level kept as a text
    *sword->Stats = {{"Hp", 0}, {"Str", 2}, {"Def", 0}, {"Agi", 1}, {"Int", 0}, {"Luk", 0}};
    const double str = p.Str, agi = p.Agi;
    ASSERT_TRUE(LevelUpWorldItem(p, sword));
    EXPECT_FALSE(sword->Level->isText());
    EXPECT_EQ(sword->level(), 2);
    EXPECT_DOUBLE_EQ(*sword->Dmg, 9);
    const std::vector<StatRecord> want = {{"Hp", 0}, {"Str", 3}, {"Def", 0}, {"Agi", 2}, {"Int", 0}, {"Luk", 0}};
    EXPECT_EQ(*sword->Stats, want);
    // The totals lose the piece's old bonuses and gain the new ones.
    EXPECT_DOUBLE_EQ(p.Str, str - 2 + 3);
    EXPECT_DOUBLE_EQ(p.Agi, agi - 1 + 2);

    ItemPtr shield = wear(EquipSlot::Shield, "Hero Shield");
    const double dmg = shield->Dmg.value_or(-1);
    LevelUpWorldItem(p, shield);
    EXPECT_EQ(shield->Dmg.value_or(-1), dmg);  // only a weapon gains damage
    EXPECT_FALSE(LevelUpWorldItem(p, Compendium.copyItem("Hero Shield")));
}

TEST_F(CampPromptRules, ALevelUpKeepsAHeroAtFullHealthAtFullHealth) {
    struct Case {
        double hp, maxHp, bonus, hpAfter, maxAfter;
    };
    // The last: taking the bonus off stops at the least maximum of 10, so the
    // hero is at full health (10 of 10) when the new bonus goes on.
    for (const Case& c : {Case{18, 20, 5, 21, 21}, Case{5, 20, 5, 5, 21}, Case{20, 20, 5, 21, 21},
                          Case{12, 12, 5, 16, 16}}) {
        SCOPED_TRACE(c.hp);
        p = FirstRunPlayerData();
        ItemPtr armor = Compendium.copyItem("Leather Armor");
        *armor->Stats = {{"Hp", c.bonus}, {"Str", 0}, {"Def", 0}, {"Agi", 0}, {"Int", 0}, {"Luk", 0}};
        p.Armor = armor;
        p.MaxHp = c.maxHp;
        p.Hp = c.hp;
        LevelUpWorldItem(p, armor);
        EXPECT_DOUBLE_EQ(p.Hp, c.hpAfter);
        EXPECT_DOUBLE_EQ(p.MaxHp, c.maxAfter);
    }
}

TEST_F(CampPromptRules, TakingABonusOffNeverLeavesMaxHpBelowTen) {
    ItemPtr armor = Compendium.copyItem("Adventure Armor");  // Hp +10
    p.Armor = armor;
    p.MaxHp = 14;
    p.Hp = 14;
    TakeStatsOff(p, EquipSlot::Armor);
    EXPECT_DOUBLE_EQ(p.MaxHp, 10);
    EXPECT_DOUBLE_EQ(p.Hp, 10);
    EXPECT_EQ(p.Armor, armor);  // the piece stays worn
}

}  // namespace
