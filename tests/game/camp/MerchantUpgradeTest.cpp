// The merchant's upgrade: the cap and price bands at every boundary, the stats
// taken off and put back, and a seeded run of upgrades and swaps after which the
// totals always equal the base values plus the worn bonuses.
#include "game/camp/MerchantUpgrade.h"
#include "tests/game/camp/CampFixture.h"
#include "tests/support/WornTotals.h"

namespace {

using namespace game;
using camp_test::CampTest;
using nlohmann::json;

using dctest::WornTotalsHold;

// Pieces are worn through the camp fixture before they are raised, so that the hero's totals carry
// their bonuses. The helper below reads a piece's six stats.
class MerchantUpgrade : public CampTest {
protected:
    // Copies the values in their stored order: Hp, Str, Def, Agi, Int, Luk. The piece must have
    // stats, as they are read without a check.
    std::vector<double> stats(const ItemRecord& piece) const {
        std::vector<double> out;
        for (const auto& s : *piece.Stats) out.push_back(s.Val);
        return out;
    }
};

// The price is the next level times the rate of its band. The rate is 100 up to next level 9 and
// rises by 100 with every ten levels to 800, then is 1000 from 80 on. So level 8 costs 9 x 100 =
// 900 and level 9 costs 10 x 200 = 2000.
TEST_F(MerchantUpgrade, ThePriceBandsAtEveryBoundary) {
    const struct {
        double level, price;
    } cases[] = {{1, 200},    {8, 900},    {9, 2000},   {18, 3800},  {19, 6000},  {28, 8700},
                 {29, 12000}, {38, 15600}, {39, 20000}, {48, 24500}, {49, 30000}, {58, 35400},
                 {59, 42000}, {68, 48300}, {69, 56000}, {78, 63200}, {79, 80000}, {99, 100000}, {199, 200000}};
    for (const auto& c : cases) EXPECT_EQ(UpgradePrice(c.level), c.price) << "from level " << c.level;
}

// Each tier is tried one level below its cap, at it and above it. Only the first is raised, and it
// lands exactly on the cap; the other two keep level and gold and get the merchant's line.
TEST_F(MerchantUpgrade, EveryTierIsRefusedFromItsCapOnWithTheMerchantsLine) {
    const struct {
        double tier, cap;
    } caps[] = {{1, 20}, {2, 30}, {3, 40},  {4, 50},   {5, 50},   {6, 50},   {7, 50},
                {8, 50}, {9, 50}, {10, 50}, {99, 200}, {100, 200}, {107, 200}, {110, 200}};
    for (const auto& c : caps) {
        for (double level : {c.cap - 1, c.cap, c.cap + 1}) {
            SCOPED_TRACE("tier " + formatNumber(c.tier) + " at level " + formatNumber(level));
            // A fresh hero for every try, so neither gold nor worn bonuses carry over from the one
            // before.
            PlayerData = PlayerDataRecord{};
            wear(hero(), EquipSlot::Armor, piece("Armor", c.tier, level, {1, 0, 0, 0, 0, 0}));
            // Exactly the price, so a refusal cannot be blamed on missing gold.
            hero().Gold = UpgradePrice(level);
            UpgradeResult r = UpgradePiece(hero(), EquipSlot::Armor);
            // The result reports the price even when the upgrade is refused.
            EXPECT_EQ(r.price, UpgradePrice(level));
            if (level < c.cap) {
                EXPECT_TRUE(r.upgraded);
                EXPECT_EQ(hero().Armor->level(), c.cap) << "the last level the merchant gives";
                EXPECT_EQ(hero().Gold, 0) << "gold exactly the price is enough";
                EXPECT_TRUE(r.dialogue.empty());
            } else {
                EXPECT_FALSE(r.upgraded);
                EXPECT_EQ(r.sound, CampSound::Error);
                EXPECT_EQ(r.dialogue.lines,
                          (std::vector<SpokenLine>{
                              {"", "Unfortunately this item's materials can no longer grow in power. I apologize."}}));
                EXPECT_EQ(hero().Armor->level(), level);
                EXPECT_EQ(hero().Gold, UpgradePrice(level));
            }
        }
    }
    // The cap comes before the gold: a capped piece gets the line even when gold is short.
    wear(hero(), EquipSlot::Armor, piece("Armor", 1, 20.0));
    hero().Gold = 0;
    EXPECT_FALSE(UpgradePiece(hero(), EquipSlot::Armor).dialogue.empty());
}

// The table knows tiers 1 to 10 and some from 99 on. The values 11 and 98 lie just inside the gap
// between them, and 4.5 shows that a tier is not rounded to a neighbour. No cap means no upgrade,
// and the gold stays.
TEST_F(MerchantUpgrade, ATierOutsideTheTableCannotBeUpgraded) {
    for (double tier : {0.0, 11.0, 50.0, 98.0, 4.5}) {
        SCOPED_TRACE(tier);
        EXPECT_FALSE(UpgradeLevelCap(tier));
        wear(hero(), EquipSlot::Shield, piece("Shield", tier, 1.0));
        hero().Gold = 1000;
        UpgradeResult r = UpgradePiece(hero(), EquipSlot::Shield);
        EXPECT_FALSE(r.upgraded);
        EXPECT_FALSE(r.dialogue.empty());
        EXPECT_EQ(hero().Gold, 1000);
    }
}

// With 199 gold the first upgrade is one short of its 200. This refusal has a sound but no line,
// unlike one at the cap, and an empty slot gives not even a sound.
TEST_F(MerchantUpgrade, TooLittleGoldOnlyPlaysTheErrorAndAnEmptySlotDoesNothing) {
    wear(hero(), EquipSlot::Weapon, item("Wood Sword"));
    hero().Gold = 199;
    UpgradeResult r = UpgradePiece(hero(), EquipSlot::Weapon);
    EXPECT_FALSE(r.upgraded);
    EXPECT_EQ(r.sound, CampSound::Error);
    EXPECT_TRUE(r.dialogue.empty());
    // Still the text the database holds; only an upgrade turns the level into a number.
    EXPECT_EQ(toJson(*hero().Weapon)["Level"], json("1"));
    EXPECT_FALSE(readDoc("PlayerData.json")) << "nothing is saved";

    UpgradeResult none = UpgradePiece(hero(), EquipSlot::Shield);
    EXPECT_FALSE(none.upgraded);
    EXPECT_EQ(none.sound, CampSound::None);
}

// All six stats of the sword are zero and so do not grow. Its damage and level rise on the piece
// itself, which leaves every total of the hero as it was.
TEST_F(MerchantUpgrade, AWoodSwordGainsDamageAndLevelAndLeavesTheTotalsAlone) {
    ItemPtr sword = item("Wood Sword");
    wear(hero(), EquipSlot::Weapon, sword);
    hero().Gold = 1000;
    // Taken after the sword is worn, so the comparison below shows the effect of the upgrade
    // alone.
    const PlayerDataRecord before = Copy(hero());
    UpgradeResult r = UpgradePiece(hero(), EquipSlot::Weapon);
    ASSERT_TRUE(r.upgraded);
    EXPECT_EQ(r.sound, CampSound::Gold);
    EXPECT_EQ(r.price, 200);
    EXPECT_EQ(hero().Weapon, sword) << "raised where it is, in its slot";
    EXPECT_EQ(toJson(*sword)["Level"], json(2)) << "a number from the first upgrade on";
    EXPECT_EQ(*sword->Dmg, 3);
    EXPECT_EQ(stats(*sword), (std::vector<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*sword->Sell, 1) << "prices never change";
    EXPECT_EQ(UpgradePrice(sword->level()), 300) << "the next level";
    EXPECT_EQ(hero().Gold, 800);
    // Walks the hero's totals through member pointers, so each is compared with the copy taken
    // before.
    for (auto f : {&PlayerDataRecord::Hp, &PlayerDataRecord::MaxHp, &PlayerDataRecord::Str, &PlayerDataRecord::Def,
                   &PlayerDataRecord::Agi, &PlayerDataRecord::Int, &PlayerDataRecord::Luk})
        EXPECT_EQ(hero().*f, before.*f);
    EXPECT_EQ(savedPlayer(), toJson(hero()));
}

// The former bonus comes off before the raised one goes on: MaxHp 12 drops to 10, then rises to
// 13. Hp 11 is cut to 10 on the way, counts as full and follows to 13, while Hp 9 is below that
// maximum and stays 9.
TEST_F(MerchantUpgrade, HitPointsFollowTheRaisedMaximum) {
    // A Wood Shield (Hp 2, Def 1) on a hero of MaxHp 12; a hero missing no more
    // than the shield's former 2 points ends at full.
    const struct {
        double hp, hpAfter;
    } cases[] = {{12, 13}, {11, 13}, {10, 13}, {9, 9}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        PlayerData = PlayerDataRecord{};
        wear(hero(), EquipSlot::Shield, item("Wood Shield"));
        ASSERT_EQ(hero().MaxHp, 12);
        hero().Hp = c.hp;
        hero().Gold = 200;
        ASSERT_TRUE(UpgradePiece(hero(), EquipSlot::Shield).upgraded);
        EXPECT_EQ(hero().MaxHp, 13);
        EXPECT_EQ(hero().Hp, c.hpAfter);
        EXPECT_EQ(hero().Def, 3);
        EXPECT_EQ(stats(*hero().Shield), (std::vector<double>{3, 0, 2, 0, 0, 0}));
        EXPECT_TRUE(WornTotalsHold(hero()));
    }
}

// Taking the shield's 3 Hp off leaves 10 - 3 = 7 in the first case and 8 - 3 = 5 in the second.
// Both are lifted to the floor of 10, and the raised bonus of 4 then makes 14.
TEST_F(MerchantUpgrade, TheFloorOfTenCanAddMoreThanOnePoint) {
    // Totals standing below the worn bonuses: the Hp comes off onto the floor of
    // 10 and goes back on whole.
    const struct {
        const char* what;
        double maxHpBefore, maxHpAfter;
        std::vector<double> armorStats;
    } cases[] = {
        {"a shield's Hp counted nowhere", 10, 14, {0, 0, 0, 0, 0, 0}},
        {"armor with a negative Hp", 8, 14, {-5, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData = PlayerDataRecord{};
        wear(hero(), EquipSlot::Armor, piece("Armor", 1, 1.0, c.armorStats));
        ItemPtr shield = piece("Shield", 1, 1.0, {3, 0, 0, 0, 0, 0});
        // Put into the slot directly instead of through wear, so its 3 Hp are not added to the
        // totals.
        hero().Shield = shield;
        hero().MaxHp = hero().Hp = c.maxHpBefore;
        hero().Gold = 200;
        ASSERT_TRUE(UpgradePiece(hero(), EquipSlot::Shield).upgraded);
        EXPECT_EQ(shield->statValue("Hp"), 4);
        EXPECT_EQ(hero().MaxHp, c.maxHpAfter);
        EXPECT_EQ(hero().Hp, c.maxHpAfter) << "full stays full";
    }
}

// Only stats above zero gain a point: {-2, 3, 0, 1, -1, 0} becomes {-2, 4, 0, 2, -1, 0}. The
// hero's base of 1 plus the worn value gives Str 5, Agi 3 and Int 0.
TEST_F(MerchantUpgrade, ZeroAndNegativeStatsNeverGrow) {
    ItemPtr odd = piece("Weapon", 2, 3.0, {-2, 3, 0, 1, -1, 0});
    wear(hero(), EquipSlot::Weapon, odd);
    hero().Gold = 400;
    ASSERT_TRUE(UpgradePiece(hero(), EquipSlot::Weapon).upgraded);
    EXPECT_EQ(stats(*odd), (std::vector<double>{-2, 4, 0, 2, -1, 0}));
    EXPECT_EQ(hero().Str, 5);
    EXPECT_EQ(hero().Agi, 3);
    EXPECT_EQ(hero().Int, 0);
    EXPECT_EQ(hero().Gold, 0);
}

// After every swap and upgrade, the hero's totals must equal base plus worn bonuses. A point lost
// or counted twice when a piece changes would break that sum at the very step that caused it.
TEST_F(MerchantUpgrade, AnySequenceOfUpgradesAndSwapsKeepsTheTotalsBasePlusWorn) {
    // Gear of the database, worn and raised in a seeded order.
    std::vector<std::pair<EquipSlot, std::string>> gear;
    for (const ItemRecord& it : Compendium.ItemDB) {
        if (it.Type == "Weapon") gear.push_back({EquipSlot::Weapon, it.Name});
        else if (it.Type == "Shield") gear.push_back({EquipSlot::Shield, it.Name});
        else if (it.Type == "Armor") gear.push_back({EquipSlot::Armor, it.Name});
    }
    ASSERT_GT(gear.size(), 100u);
    // The fixed seed makes every run take the same steps, so a failing step number can be found
    // again.
    engine::Random plan(20260514);
    // Far more than the run can spend, so the level cap is the only reason for a refusal.
    hero().Gold = 1e12;
    int upgrades = 0;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // About one step in four puts on another piece; the rest try an upgrade.
        if (plan.random(4) == 1) {
            // The generator counts from 1, hence the minus one to reach a list index.
            const auto& [slot, name] = gear[static_cast<std::size_t>(plan.random(static_cast<long long>(gear.size())) - 1)];
            ItemPtr p = item(name);
            p->setLevel(static_cast<double>(plan.random(30)));
            wear(hero(), slot, p);
            // Wounds the hero by a random amount, then the next line heals fully about half the
            // time, so upgrades meet both full and partial hit points.
            hero().Hp = std::min(hero().MaxHp, static_cast<double>(plan.random(static_cast<long long>(hero().MaxHp))));
            if (plan.random(2) == 1) hero().Hp = hero().MaxHp;
        } else {
            // Turns 1 to 3 into the slot values 0 to 2. A slot with nothing worn yet is skipped.
            const EquipSlot slot = static_cast<EquipSlot>(plan.random(3) - 1);
            if (!isWorn(hero(), slot)) continue;
            ItemPtr p = slotPiece(hero(), slot);
            // Stats, level, full health and cap are read beforehand because the upgrade changes
            // this same record.
            const std::vector<double> before = stats(*p);
            const double level = p->level();
            const bool full = hero().Hp == hero().MaxHp;
            const bool capped = AtUpgradeCap(*p);
            UpgradeResult r = UpgradePiece(hero(), slot);
            ASSERT_EQ(r.upgraded, !capped);
            if (r.upgraded) {
                ++upgrades;
                EXPECT_EQ(p->level(), level + 1);
                const std::vector<double> after = stats(*p);
                // Each positive stat gains exactly one point; zero and negative ones stay.
                for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i] + (before[i] > 0 ? 1 : 0));
                if (full) {
                    EXPECT_EQ(hero().Hp, hero().MaxHp) << "full stays full";
                }
            }
        }
        ASSERT_TRUE(WornTotalsHold(hero()));
    }
    // Makes sure the run really upgraded often, since a run of swaps and refusals would prove
    // little.
    EXPECT_GT(upgrades, 100);
}

}  // namespace
