// Banking and taking back the run bag: the death and the first camp entry of a
// launch share one rule, so they are run here on the same hero.
#include "game/combat/RunBag.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

// Sets one reference hero, unbankedRun(), against one expected outcome, afterLosses(), so that a
// death, a first launch and a camp entry can be held to the same figures. The small builders make
// pack stacks, equipment and bag entries from the loaded content. Tests then look either at the
// record in memory or at PlayerData.json, cut down by summary() to the fields afterLosses() lists.
class RunBag : public GameFixture {
protected:
    // The content has to be loaded after the base set-up and before a test body runs, because
    // item() copies its records out of Compendium.
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
    }

    // A name missing from the content fails the test but still yields a blank record, so the
    // builders below can write through the pointer without crashing.
    ItemPtr item(const std::string& name) {
        ItemPtr it = Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        return it ? it : std::make_shared<ItemRecord>();
    }
    // The amount may be a number or text, and the hero below deliberately has both (50.0 and
    // "10"), since the rules must add and subtract across the two forms.
    ItemPtr stack(const std::string& name, NumberOrText amount) {
        ItemPtr it = item(name);
        it->Amount = amount;
        return it;
    }
    // Saved is text, not a bool: "true" marks a banked piece and "false" one that a death or
    // relaunch takes.
    ItemPtr piece(const std::string& name, const char* saved) {
        ItemPtr it = item(name);
        it->Saved = saved;
        return it;
    }
    // An entry holds only a name and an amount, with no link to the item record, so what it takes
    // back has to be found in the pack by name.
    static BagRecord bag(const std::string& name, NumberOrText amount) {
        BagRecord b;
        b.Name = name;
        b.Amount = amount;
        return b;
    }

    // A hero back from a run that was never banked:
    //  - 2 banked potions and 3 picked up;
    //  - two Hi Potion stacks (50 banked, 10 withdrawn from the stash) and 12 picked up;
    //  - an Antidote stack picked up from nothing; a banked Ore stack;
    //  - an unbanked Wood Sword in the pack, a banked Wood Shield;
    //  - a bag entry for a Broken Sword since discarded;
    //  - worn: a banked Flimsy Sword, an unbanked Buckler and Leather Armor.
    PlayerDataRecord unbankedRun() {
        PlayerDataRecord p;
        p.Gold = 500;
        p.Gems = 2;
        // The order matters to the tests: Inventory[1] is read as the Wood Sword, the Ore stack
        // must stay last, and afterLosses() lists the survivors in this order.
        p.Inventory = {stack("Potion", 5.0),        piece("Wood Sword", "false"),
                       stack("Hi Potion", 50.0),     piece("Wood Shield", "true"),
                       stack("Hi Potion", "10"),     stack("Antidote", "1"),
                       stack("Ore", "4")};
        // The scatter test expects its pictures in the reverse of this order, so moving an entry
        // here changes the list wanted there.
        p.Bag = {bag("Potion", 3.0),      bag("Wood Sword", 1.0), bag("Hi Potion", 12.0),
                 bag("Antidote", "1"),    bag("Broken Sword", 1.0), bag("Leather Armor", 1.0),
                 bag("Buckler", 1.0)};
        p.Weapon = piece("Flimsy Sword", "true");
        p.Shield = piece("Buckler", "false");   // Hp 4, Def 1, Agi 1
        p.Armor = piece("Leather Armor", "false");  // Hp 4, Def 1, Agi 3
        // The stats include the worn pieces. Losing Buckler and Leather Armor gives MaxHp 18 - 4 -
        // 4 = 10, Def 3 - 1 - 1 = 1 and Agi 5 - 1 - 3 = 1. Hp 15 is then capped at the new maximum
        // of 10; it is not lowered by 8 to 7.
        p.MaxHp = 18;
        p.Hp = 15;
        p.Def = 3;
        p.Agi = 5;
        return p;
    }

    // What must be left of unbankedRun() once the unbanked loot is gone.
    static nlohmann::json afterLosses() {
        // Potions come to 5 - 3 = 2. The 12 Hi Potions empty the later stack of 10 and take 2 from
        // the stack of 50, which leaves 48 in its old place. Lost armour and shield are replaced
        // by the Bday and None records rather than by nothing. Whole numbers here match saved
        // doubles, because the JSON library compares numbers by value.
        return {
            {"Gold", 500}, {"Gems", 2}, {"MaxHp", 10}, {"Hp", 10},
            {"Str", 1}, {"Def", 1}, {"Agi", 1}, {"Int", 1}, {"Luk", 1},
            {"Bag", nlohmann::json::array()},
            {"Weapon", {{"Name", "Flimsy Sword"}, {"Saved", "true"}}},
            {"Shield", {{"Name", "None"}}},
            {"Armor", {{"Name", "Bday"}, {"Skin", "Bday"}}},
            // Name and Amount of every inventory record, in order; Amount null where absent.
            {"Inventory", nlohmann::json::array({nlohmann::json::array({"Potion", 2}),
                                                 nlohmann::json::array({"Hi Potion", 48}),
                                                 nlohmann::json::array({"Wood Shield", nullptr}),
                                                 nlohmann::json::array({"Ore", "4"})})},
        };
    }

    // Reads fields with at(), which throws on a missing key, so a field dropped from the save
    // fails the test instead of passing unseen.
    static nlohmann::json summary(const nlohmann::json& saved) {
        nlohmann::json s;
        for (const char* k : {"Gold", "Gems", "MaxHp", "Hp", "Str", "Def", "Agi", "Int", "Luk", "Bag"})
            s[k] = saved.at(k);
        for (const char* k : {"Weapon", "Shield", "Armor"}) {
            s[k] = {{"Name", saved.at(k).at("Name")}};
            // Saved and Skin are copied only where present, so an unexpected one shows up as a
            // difference. The weapon's Skin is left out because afterLosses() does not list it.
            for (const char* f : {"Saved", "Skin"})
                if (saved.at(k).contains(f) && (std::string(k) != "Weapon" || std::string(f) == "Saved"))
                    s[k][f] = saved.at(k).at(f);
        }
        // Set to an array first, so an empty inventory compares as an empty list and not as null.
        s["Inventory"] = nlohmann::json::array();
        for (const auto& it : saved.at("Inventory"))
            s["Inventory"].push_back(
                nlohmann::json::array({it.at("Name"), it.contains("Amount") ? it.at("Amount") : nlohmann::json()}));
        return s;
    }
};

TEST_F(RunBag, DeathAndLaunchDropTakeTheSameLossesFromTheSameHero) {
    propertyBag.init();
    // "true" is the setting under which a launch takes the unbanked loot.
    propertyBag.setProperty("First Run Of The Day", "true");

    PlayerDataRecord launched = unbankedRun();
    LaunchDrop(launched, propertyBag);
    // Read before the death below, which writes the same file.
    const nlohmann::json afterLaunch = docJson("PlayerData.json");
    EXPECT_EQ(afterLaunch, toJson(launched)) << "the launch drop saves the record";
    EXPECT_EQ(summary(afterLaunch), afterLosses());
    // The flag is turned off both in memory and in the defaults file, so a later camp entry banks
    // instead of dropping again.
    EXPECT_EQ(propertyBag.getProperty("First Run Of The Day"), "false");
    EXPECT_NE(readDoc("defaults").value_or("").find("First Run Of The Day=false"), std::string::npos);

    // A fresh hero is needed, as the launch drop has already stripped the first one.
    PlayerDataRecord died = unbankedRun();
    DeathLosses lost = DropBag(died, Compendium);
    EXPECT_EQ(docJson("PlayerData.json"), afterLaunch) << "a death leaves exactly what a relaunch leaves";
    EXPECT_TRUE(lost.losses.armorLost);

    // The stacks keep their form where nothing was taken, and hold numbers where it was.
    EXPECT_TRUE(died.Inventory.back()->Amount->isText());
    // Index 1 is the Hi Potion stack now, the Wood Sword that stood there being gone.
    EXPECT_FALSE(died.Inventory[1]->Amount->isText());
}

TEST_F(RunBag, TheLossesSayWhatWasReallyTaken) {
    PlayerDataRecord p = unbankedRun();
    // Held before the call, which removes the sword from the pack and replaces both worn slots;
    // the pointers let the test compare identity.
    const ItemPtr sword = p.Inventory[1], buckler = p.Shield, armor = p.Armor;
    UnbankedLosses lost = TakeBackUnbanked(p);

    ASSERT_EQ(lost.pieces.size(), 1u);
    EXPECT_EQ(lost.pieces[0], sword) << "the very record, not a copy";
    // Worn losses are listed apart from pack pieces, each with its slot, and the shield comes
    // before the armour.
    ASSERT_EQ(lost.worn.size(), 2u);
    EXPECT_EQ(lost.worn[0].slot, EquipSlot::Shield);
    EXPECT_EQ(lost.worn[0].piece, buckler);
    EXPECT_EQ(lost.worn[1].slot, EquipSlot::Armor);
    EXPECT_EQ(lost.worn[1].piece, armor);
    // All seven entries are reported as they stood, even the Broken Sword that had nothing left to
    // take.
    EXPECT_EQ(lost.bag.size(), 7u);

    std::vector<std::pair<std::string, double>> units;
    // number() evens out the forms, since the Antidote was counted as text.
    for (const auto& u : lost.units) units.emplace_back(u.Name, u.Amount.number());
    const std::vector<std::pair<std::string, double>> want = {{"Potion", 3}, {"Hi Potion", 12}, {"Antidote", 1}};
    EXPECT_EQ(units, want) << "a discarded Broken Sword takes nothing; 12 Hi Potions once across two stacks";
}

TEST_F(RunBag, TheScatterDrawsEveryLostUnitAndPiece) {
    PlayerDataRecord p = unbankedRun();
    DeathLosses lost = DropBag(p, Compendium);

    std::vector<std::string> names;
    for (const auto& pic : lost.pictures) names.push_back(pic.Name);
    // The bag is walked from its last entry to its first, one picture per unit, and the worn
    // pieces follow: 2 + 1 + 12 + 1 + 3 + 2 = 21 pictures. The Broken Sword draws none.
    std::vector<std::string> want = {"Buckler", "Leather Armor", "Antidote"};
    want.insert(want.end(), 12, "Hi Potion");
    want.push_back("Wood Sword");
    want.insert(want.end(), 3, "Potion");
    want.push_back("Buckler");  // from its slot too: looted and worn
    want.push_back("Leather Armor");
    EXPECT_EQ(names, want);

    EXPECT_EQ(lost.pictures[0].kind, ItemKind::Shield);
    EXPECT_EQ(lost.pictures[1].kind, ItemKind::Armor);
    EXPECT_EQ(lost.pictures[2].kind, ItemKind::Item);
    EXPECT_EQ(lost.pictures[2].pic, "GFX/Items/item_antidote.png");
    EXPECT_EQ(lost.pictures.back().kind, ItemKind::Armor);
}

// A save may say anything about amounts; the scatter draws a handful of each
// kind, however many were lost.
TEST_F(RunBag, AHugeLossDrawsAFewPicturesOfEachKind) {
    // Even 21 reaches the cap, while the largest values do not fit any integer type, so the limit
    // has to apply before an amount becomes a count.
    for (double amount : {21.0, 1e6, 1e8, 1e308}) {
        SCOPED_TRACE(amount);
        PlayerDataRecord p;
        p.Inventory = {stack("Potion", amount), stack("Antidote", "3")};
        p.Bag = {bag("Potion", amount), bag("Antidote", 3.0)};
        DeathLosses lost = DropBag(p, Compendium);
        // The Potion entry fills its cap and the 3 Antidotes are all drawn; the cap is per entry,
        // not for the whole scatter.
        ASSERT_EQ(lost.pictures.size(), std::size_t(kMaxLossPicturesPerEntry) + 3);
        EXPECT_EQ(lost.pictures.front().Name, "Antidote");
        EXPECT_EQ(lost.pictures.back().Name, "Potion");
        ASSERT_EQ(lost.losses.units.size(), 2u);
        EXPECT_EQ(lost.losses.units[0].Amount.number(), amount) << "the loss itself is whole";
    }
}

TEST_F(RunBag, NothingUnbankedLosesNothingButStillSaves) {
    PlayerDataRecord p;
    // The text amount also shows that an untouched stack is not rewritten as a number.
    p.Inventory = {stack("Potion", "3"), piece("Wood Sword", "true")};
    p.Weapon = piece("Flimsy Sword", "true");
    const nlohmann::json before = toJson(p);
    DeathLosses lost = DropBag(p, Compendium);
    EXPECT_TRUE(lost.pictures.empty());
    EXPECT_FALSE(lost.losses.armorLost);
    EXPECT_EQ(toJson(p), before);
    // The file exists only if DropBag saved, even with nothing to take.
    EXPECT_EQ(docJson("PlayerData.json"), before);
}

TEST_F(RunBag, UsedUnitsAreNotTakenAgain) {
    PlayerDataRecord p;
    p.Inventory = {stack("Potion", 2.0)};
    for (int i = 0; i < 3; ++i) {
        // A pickup is two updates, one to the stack and one to the bag, and using a unit undoes
        // both. Here 2 + 3 - 1 = 4 in the pack and 3 - 1 = 2 in the bag, so taking back leaves 2.
        p.Inventory[0]->setAmount(p.Inventory[0]->amount() + 1);
        PlaceInBag(p, "Potion");
    }
    p.Inventory[0]->setAmount(p.Inventory[0]->amount() - 1);
    TakeFromBag(p, "Potion");
    EXPECT_EQ(bagAmount(p, "Potion"), 2);

    TakeBackUnbanked(p);
    ASSERT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(p.Inventory[0]->amount(), 2) << "the banked two are kept";
}

TEST_F(RunBag, TheBagHoldsOneEntryPerNameAndDropsUsedUpEntries) {
    PlayerDataRecord p;
    PlaceInBag(p, "Potion");
    PlaceInBag(p, "Wood Sword");
    PlaceInBag(p, "Potion");
    ASSERT_EQ(p.Bag.size(), 2u);
    EXPECT_EQ(p.Bag[0].Name, "Potion");
    EXPECT_EQ(bagAmount(p, "Potion"), 2);
    // Taking a name the bag does not hold changes nothing.
    TakeFromBag(p, "Ore");  // never in the bag
    TakeFromBag(p, "Potion");
    // The count goes 2, 1, 0, and at 0 the entry is removed, which moves Wood Sword to the front.
    TakeFromBag(p, "Potion");
    ASSERT_EQ(p.Bag.size(), 1u);
    EXPECT_EQ(p.Bag[0].Name, "Wood Sword");

    // A count saved as text still counts.
    p.Bag[0].Amount = "2";
    PlaceInBag(p, "Wood Sword");
    EXPECT_EQ(bagAmount(p, "Wood Sword"), 3);
}

TEST_F(RunBag, BankingMakesEverythingSafeAndAnotherDeathTakesNothing) {
    PlayerDataRecord p = unbankedRun();
    LootBag(p);
    EXPECT_TRUE(p.Bag.empty());
    // Only equipment carries the banked mark here; a stack counts as banked once the bag no longer
    // lists it.
    for (const auto& it : p.Inventory)
        if (it->isEquipment()) {
            EXPECT_EQ(it->Saved, "true") << it->Name;
        }
    EXPECT_EQ(p.Shield->Saved, "true");
    EXPECT_EQ(p.Armor->Saved, "true");
    EXPECT_EQ(docJson("PlayerData.json"), toJson(p));

    const nlohmann::json banked = toJson(p);
    // A second loss run shows that banking cleared both things it goes by, the bag entries and the
    // Saved marks.
    DeathLosses lost = DropBag(p, Compendium);
    EXPECT_TRUE(lost.pictures.empty());
    EXPECT_EQ(toJson(p), banked);
}

TEST_F(RunBag, CampEntryBanksOrDropsByTheFirstRunSetting) {
    struct Case {
        const char* setting;  // nullptr: absent
        bool lost, banked;
    };
    // Only the exact texts "true" and "false" act. Any other text, or no setting, neither drops
    // nor banks, so the run stays open.
    for (const Case& c : {Case{"true", true, false}, Case{"false", false, true}, Case{"maybe", false, false},
                          Case{nullptr, false, false}}) {
        SCOPED_TRACE(c.setting ? c.setting : "(absent)");
        // Drops the settings held in memory from the previous case.
        propertyBag = PropertyBag{};
        propertyBag.init();  // the file may hold what an earlier case saved
        propertyBag.removeProperty("First Run Of The Day");
        if (c.setting) propertyBag.setProperty("First Run Of The Day", c.setting);
        PlayerDataRecord p = unbankedRun();
        CampEntryBanking(p, propertyBag);
        EXPECT_EQ(p.Armor->Name, c.lost ? "Bday" : "Leather Armor");
        // The Bday armour has no Saved at all, hence the empty text. Otherwise "true" means banked
        // and "false" means left alone.
        EXPECT_EQ(p.Armor->Saved.value_or(""), c.lost ? "" : c.banked ? "true" : "false");
        EXPECT_EQ(p.Bag.empty(), c.lost || c.banked);
    }
}

TEST_F(RunBag, ADeathThenTheCampLeavesTheKnownRecordOnFile) {
    PlayerData = unbankedRun();
    propertyBag.init();
    propertyBag.setProperty("First Run Of The Day", "false");  // a death, not a relaunch
    DropBag(PlayerData, Compendium);
    // Banking finds nothing left to bank and must not put a Saved mark on the Bday or None
    // records, which summary() would show.
    CampEntryBanking(PlayerData, propertyBag);
    EXPECT_EQ(summary(docJson("PlayerData.json")), afterLosses());
}

}  // namespace
