// Every value of every save file given every kind of JSON value in turn: whatever
// the readers change on the way in, they say so, naming the field.
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

// Every place in a document: its pointer and its name in the readers' notes
// ("Inventory[0].Stats[2].Val", "[3].Name").
struct Place {
    json::json_pointer pointer;
    std::string noted;
};

void places(const json& j, const json::json_pointer& at, const std::string& noted, std::vector<Place>& out) {
    if (!at.empty()) out.push_back({at, noted});
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            places(it.value(), at / it.key(), noted.empty() ? it.key() : noted + "." + it.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            places(j[i], at / i, noted + "[" + std::to_string(i) + "]", out);
    }
}

// One of every kind of value, in a few shapes.
const std::vector<json>& everyKind() {
    static const std::vector<json> kinds = {
        nullptr, true, false, 0, -3, 12.5, 1e300, "12", "true", "", "words",
        json::array(), json::array({1, "a"}), json::object(), {{"k", 1}},
    };
    return kinds;
}

// A note about the place itself or about something inside it.
bool noteNames(const RepairNotes& notes, const std::string& place) {
    for (const auto& n : notes)
        if (n.rfind(place, 0) == 0 && n.size() > place.size() && std::string(":.[").find(n[place.size()]) != std::string::npos)
            return true;
    return false;
}

// Mangles every place of `doc` every way, reads it with `read` and checks that a
// result that differs from its input comes with a note about the place (or, for
// an entry of a list of texts, about the list).
template <class Read>
void expectEveryMendNoted(const json& doc, Read read) {
    std::vector<Place> all;
    places(doc, json::json_pointer(), "", all);
    int mended = 0;
    for (const auto& p : all) {
        for (const json& v : everyKind()) {
            json mangled = doc;
            mangled[p.pointer] = v;
            RepairNotes notes;
            const json back = read(mangled, notes);
            if (back == mangled) continue;
            ++mended;
            const std::string parent = p.noted.substr(0, p.noted.rfind('['));
            const bool named = noteNames(notes, p.noted) || (p.noted.back() == ']' && noteNames(notes, parent));
            const json::json_pointer shown = p.pointer.parent_pointer();
            EXPECT_TRUE(named) << p.pointer.to_string() << " = " << v.dump() << " came back as "
                               << (back.contains(shown) ? back.at(shown).dump().substr(0, 300) : back.dump().substr(0, 300))
                               << " with the notes " << ::testing::PrintToString(notes);
        }
    }
    EXPECT_GT(mended, static_cast<int>(all.size())) << "most of these are mends";
}

class EveryMend : public GameFixture {};

TEST_F(EveryMend, OfTheHeroIsNoted) {
    loadContent();
    PlayerDataRecord hero = FirstRunPlayerData();
    hero.Weapon = Compendium.copyItem("Wood Sword");
    hero.Inventory = {Compendium.copyItem("Potion"), Compendium.copyItem("Heavy Axe")};
    hero.Inventory[1]->extra["Glow"] = "blue";
    hero.Stash = {Compendium.copyItem("Hi Potion")};
    hero.Buffs = {{"Protect", 300, json::object()}};
    hero.Debuffs = {DebuffRecord{}};
    hero.SkillCD = {{"Fireball", 10, 60, json::object()}};
    hero.ArmorSkins = {{"Brown Shirt", json::object()}};
    hero.Bag = {{"Potion", NumberOrText("1"), json::object()}};
    hero.Bounties = {std::make_shared<BountyRecord>()};
    expectEveryMendNoted(toJson(hero), [](const json& j, RepairNotes& notes) {
        return toJson(playerDataFromJson(j, notes));
    });
}

TEST_F(EveryMend, OfTheMerchantsStockIsNoted) {
    loadContent();
    auto stock = StandardStock();
    stock.push_back(Compendium.copyItem("Heavy Sword"));
    expectEveryMendNoted(toJson(stock), [](const json& j, RepairNotes& notes) {
        auto items = itemsFromJson(j, notes);
        return items ? toJson(*items) : json();
    });
}

TEST_F(EveryMend, OfTheEditorSettingsIsNoted) {
    EditorSettingsRecord e;
    e.Sheets.push_back({"Tess Sheet 2", 40, 60, json::object()});
    expectEveryMendNoted(toJson(e), [](const json& j, RepairNotes& notes) {
        return toJson(editorSettingsFromJson(j, notes));
    });
}

}  // namespace
