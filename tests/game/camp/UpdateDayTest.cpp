// The merchant's daily restock.
#include <algorithm>
#include <set>

#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

// The helpers let a test compare two restocks by their names in shelf order, and build database
// records that differ in just the fields a deal is judged by.
class DailyStock : public GameFixture {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& it : RaredavInventory) n.push_back(it->Name);
        return n;
    }
    // Passing std::nullopt for the tier or SubType leaves that field absent, which is a case of
    // its own for the filter. Leaving SubType out gives "Consumable", which qualifies.
    static ItemRecord entry(const std::string& name, std::optional<double> tier,
                            std::optional<std::string> subType = std::string("Consumable")) {
        ItemRecord it;
        it.Name = name;
        it.Type = "Item";
        it.Tier = tier;
        it.SubType = subType;
        return it;
    }
};

TEST_F(DailyStock, TwelveStandardRecordsThenFourDistinctDealsSaved) {
    loadContent();
    eng().random().seed(20260101);
    Shoppe::UpdateDay();
    EXPECT_EQ(logCount("Updating Raredav's Inventory"), 1);
    ASSERT_EQ(RaredavInventory.size(), 16u);

    const auto standard = StandardStock();
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(*RaredavInventory[i], *standard[i]) << "standard record " << i;
    std::set<std::string> deals;
    // Slots 0 to 11 hold the standard stock, so the deals sit in slots 12 to 15.
    for (std::size_t i = 12; i < 16; ++i) {
        const ItemRecord& deal = *RaredavInventory[i];
        SCOPED_TRACE(deal.Name);
        EXPECT_FALSE(Shoppe::AdventureInventoryCheck(deal.Name));
        // The range is open at 10 and has one exception: tiers 9 and 107 pass, 10 does not.
        EXPECT_TRUE(deal.tier() < 10 || deal.tier() == 107);
        EXPECT_NE(deal.SubType, "Non Consumable");
        const ItemRecord* source = Compendium.findItem(deal.Name);
        ASSERT_TRUE(source);
        EXPECT_EQ(deal, *source) << "an exact copy of the database entry";
        // Equal contents at a different address: the shop holds its own record, so a change to its
        // stock cannot reach the database.
        EXPECT_NE(&deal, source);
        deals.insert(deal.Name);
    }
    // The set drops repeated names, so four left means no deal was drawn twice.
    EXPECT_EQ(deals.size(), 4u);

    EXPECT_EQ(docJson("RaredavInventory.json"), toJson(RaredavInventory));
    EXPECT_TRUE(readDoc("PlayerData.json")) << "the player record is saved too";

    // The same seed draws the same deals; a second restock replaces the first.
    const auto first = names();
    eng().random().seed(20260101);
    Shoppe::UpdateDay();
    EXPECT_EQ(names(), first);
    eng().random().seed(7);
    Shoppe::UpdateDay();
    // Still 16 and not 32 or 48 after three restocks, so the old stock is cleared first. The names
    // are not compared, since another seed may draw other deals.
    EXPECT_EQ(RaredavInventory.size(), 16u);
    EXPECT_EQ(docJson("RaredavInventory.json"), toJson(RaredavInventory));
}

TEST_F(DailyStock, OnlyQualifyingEntriesAreDrawnAndTooFewStopTheScan) {
    // Three of the nine qualify: "Deal A" at 3, "Rare Deal" at 107 and "Sword" without a SubType.
    // With the 12 standard records that makes 15.
    Compendium.ItemDB = {entry("Potion", 1),                       // a standard name
                         entry("Deal A", 3),
                         entry("Too Good", 10),
                         entry("Stone", 2, std::string("Non Consumable")),
                         entry("Special", 99),
                         entry("Rare Deal", 107),
                         entry("Sword", 5, std::nullopt),         // equipment carries no SubType
                         entry("No Tier", std::nullopt),
                         entry("League", 110)};
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        // Without this the count of the warning below would include the earlier seeds' restocks.
        engine::Log::clear();
        eng().random().seed(seed);
        Shoppe::UpdateDay();
        ASSERT_EQ(RaredavInventory.size(), 15u);
        std::vector<std::string> deals;
        for (std::size_t i = 12; i < RaredavInventory.size(); ++i) deals.push_back(RaredavInventory[i]->Name);
        // The order of the deals depends on the seed, so they are sorted before comparing.
        std::sort(deals.begin(), deals.end());
        EXPECT_EQ(deals, (std::vector<std::string>{"Deal A", "Rare Deal", "Sword"}));
        EXPECT_EQ(logCount("only 3 daily deals qualify"), 1);
    }

    Compendium.ItemDB.clear();
    Shoppe::UpdateDay();
    EXPECT_EQ(RaredavInventory.size(), 12u) << "an empty database gives the standard stock alone";
}

TEST_F(DailyStock, ACandidateOnlyAtTheStartIsStillFound) {
    // Draws land after it almost every time; the restock must still end with it.
    Compendium.ItemDB.push_back(entry("First", 1));
    // Tier 10 is just outside the range, so the 500 fillers are refused and one deal remains: 12 +
    // 1 = 13.
    for (int i = 0; i < 500; ++i) Compendium.ItemDB.push_back(entry("Filler " + std::to_string(i), 10));
    eng().random().seed(5);
    Shoppe::UpdateDay();
    ASSERT_EQ(RaredavInventory.size(), 13u);
    EXPECT_EQ(RaredavInventory.back()->Name, "First");
}

}  // namespace
