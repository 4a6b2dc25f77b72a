// Every number of the player record and of the items it holds, read from a file
// with values past its field's sound range: each is mended to the nearest sound
// value, the mend logged with the file and the field, and the file kept as it
// was beside as ".repaired".
#include <cmath>

#include "game/core/FieldDomain.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using nlohmann::json;

// One numeric field of the file: where it sits, the path its notes name, its range.
struct Place {
    json::json_pointer at;
    std::string notePath;
    Domain domain;
};

template <class R>
void addPlaces(std::vector<Place>& out, const std::string& pointer, const std::string& notePath,
               const std::vector<NumberDomain<R>>& table) {
    for (const auto& f : table) out.push_back({json::json_pointer(pointer + "/" + f.key), notePath + f.key, f.domain});
}

// A player record with one entry in every list that holds numbers, and an item
// that carries every numeric field an item may have.
json fullRecord() {
    PlayerDataRecord p = FirstRunPlayerData();
    p.MaxHp = kMaxCount;  // so that every sound Hp is at most the maximum
    p.Buffs = {BuffRecord{"Stealth", 30}};
    p.Debuffs = {DebuffRecord{}};
    p.SkillCD = {CooldownRecord{"Slam", 10, 60}};
    p.Bag = {BagRecord{"Potion", 2.0}};
    p.Bounties = {std::make_shared<BountyRecord>()};
    auto it = std::make_shared<ItemRecord>();
    it->Name = "Wood Sword";
    it->Type = "Weapon";
    it->Tier = 1, it->Sell = 5, it->Buy = 10, it->LevelSaved = 1, it->pSpeed = 6, it->Decay = 0.05;
    it->Dmg = 2, it->Crit = 1, it->W = 20, it->H = 4, it->Speed = 8, it->Impact = 1;
    it->Amount = NumberOrText(1.0);
    it->Level = NumberOrText("1");
    it->Stats = std::vector<StatRecord>{{"Hp", 1}};
    p.Inventory = {it};
    return toJson(p);
}

std::vector<Place> everyNumber() {
    std::vector<Place> out;
    addPlaces(out, "", "", kPlayerDomains);
    addPlaces(out, "/Buffs/0", "Buffs[0].", kBuffDomains);
    addPlaces(out, "/Debuffs/0", "Debuffs[0].", kDebuffDomains);
    addPlaces(out, "/SkillCD/0", "SkillCD[0].", kCooldownDomains);
    addPlaces(out, "/Bag/0", "Bag[0].", kBagDomains);
    addPlaces(out, "/Race/0", "Race[0].", kRaceDomains);
    addPlaces(out, "/Bounties/0", "Bounties[0].", kBountyDomains);
    addPlaces(out, "/Inventory/0", "Inventory[0].", kItemDomains);
    addPlaces(out, "/Inventory/0/Stats/0", "Inventory[0].Stats[0].", kStatDomains);
    return out;
}

// The value a field holds once read: a number, a text that reads as one, or
// nothing (absent, or a text that is no number).
std::optional<double> valueAt(const json& j, const json::json_pointer& at) {
    if (!j.contains(at)) return std::nullopt;
    const json& v = j.at(at);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return parseNumber(v.get<std::string>());
    return std::nullopt;
}

class FieldDomains : public dctest::GameFixture {};

TEST_F(FieldDomains, EveryNumberOutsideItsRangeIsMendedToTheNearestSoundValueAndLogged) {
    const json base = fullRecord();
    const std::vector<json> values = {0, -1, -1e308, 1e308, 5e-324, "NaN", "Infinity", std::uint64_t{1} << 60};
    const std::vector<Place> places = everyNumber();
    ASSERT_GE(places.size(), 44u);
    for (const Place& place : places) {
        ASSERT_TRUE(base.contains(place.at)) << place.notePath;
        for (const json& value : values) {
            SCOPED_TRACE(place.notePath + " = " + value.dump());
            json j = base;
            j[place.at] = value;
            writeDoc("PlayerData.json", j.dump());
            dctest::fs::remove(docPath("PlayerData.json.repaired"));
            engine::Log::clear();
            const std::optional<PlayerDataRecord> p = loadPlayerData();
            ASSERT_TRUE(p);
            const json back = toJson(*p);
            const std::optional<double> got = valueAt(back, place.at);
            if (got) {
                EXPECT_TRUE(std::isfinite(*got));
                EXPECT_TRUE(place.domain.holds(*got)) << "read as " << *got;
            }
            const std::optional<double> given = valueAt(j, place.at);
            const bool sound = given && place.domain.holds(*given) && !value.is_number_unsigned();
            if (sound) {
                EXPECT_EQ(*got, *given) << "a sound value is kept";
                EXPECT_EQ(logCount("PlayerData.json: "), 0) << "nothing to mend";
            } else {
                EXPECT_GE(logCount("PlayerData.json: " + place.notePath + ":"), 1) << "mended silently";
                EXPECT_EQ(readDoc("PlayerData.json.repaired"), j.dump()) << "the file as it was, kept beside";
            }
            if (given && std::isfinite(*given) && got) {
                EXPECT_EQ(*got, place.domain.nearest(*given));
            }
        }
    }
}

TEST_F(FieldDomains, ACountKeptAsATextStaysATextWhenMended) {
    json j = fullRecord();
    j["Inventory"][0]["Amount"] = "500";
    j["Inventory"][0]["Level"] = "-3";
    j["Bag"][0]["Amount"] = "lots";
    writeDoc("PlayerData.json", j.dump());
    const PlayerDataRecord p = *loadPlayerData();
    EXPECT_EQ(toJson(*p.Inventory[0])["Amount"], "99");
    EXPECT_EQ(toJson(*p.Inventory[0])["Level"], "1");
    EXPECT_EQ(toJson(p)["Bag"][0]["Amount"], "0");
    EXPECT_EQ(logCount("PlayerData.json: Inventory[0].Amount: was the text \"500\", outside 1 to 99; took \"99\""), 1);
}

TEST_F(FieldDomains, HitPointsAboveTheirMaximumAreMendedToIt) {
    json j = fullRecord();
    j["MaxHp"] = 0;
    j["Hp"] = 10;
    writeDoc("PlayerData.json", j.dump());
    const PlayerDataRecord p = *loadPlayerData();
    EXPECT_EQ(p.MaxHp, 1);
    EXPECT_EQ(p.Hp, 1);
    EXPECT_EQ(logCount("PlayerData.json: Hp: was 10, above MaxHp; took 1"), 1);
}

TEST_F(FieldDomains, GoldAndGemsArithmeticSaturatesAtTheCap) {
    EXPECT_EQ(addMoney(kMaxMoney - 5, 1000), kMaxMoney);
    EXPECT_EQ(addMoney(kMaxMoney, kMaxMoney), kMaxMoney);
    EXPECT_EQ(addMoney(3, -10), 0);
    EXPECT_EQ(addMoney(3, 4), 7);
    EXPECT_EQ(addMoney(0, INFINITY), kMaxMoney);
    EXPECT_EQ(addMoney(5, NAN), 0) << "nothing that is no number reaches a save";
    // Every sum of two amounts inside the cap is exact.
    EXPECT_EQ(addMoney(kMaxMoney - 1, 1) - 1, kMaxMoney - 1);
}

// What no mend can restore is at least said: a whole number rounded on reading,
// a key given twice whose earlier value the next save drops.
TEST_F(FieldDomains, WholeNumbersPast2To53AndKeysGivenTwiceAreNoted) {
    std::string text = fullRecord().dump();
    text.replace(text.find("\"Gold\":0"), 8, "\"Gold\":9007199254740993");
    text.replace(text.find("\"Gems\":0"), 8, "\"Gems\":4,\"Gems\":5");
    writeDoc("PlayerData.json", text);
    const PlayerDataRecord p = *loadPlayerData();
    EXPECT_EQ(p.Gems, 5) << "the later value";
    EXPECT_EQ(logCount("PlayerData.json: the key \"Gems\" appears twice in one record; took the later value"), 1);
    EXPECT_EQ(logCount("PlayerData.json: Gold: the whole number 9007199254740993 is past 2^53"), 1);
    EXPECT_EQ(readDoc("PlayerData.json.repaired"), text);
}

}  // namespace
