#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"

namespace game::Shoppe {

const std::array<std::string, 12> StandardStockNames = {
    "Potion", "Hi Potion", "X Potion", "Antidote", "Honey", "Eyedrops",
    "Bocobo Feather", "Brute", "Sleeping Bag", "Wood Sword", "Brown Shirt", "Wood Shield"};

bool AdventureInventoryCheck(const std::string& name) {
    return std::find(StandardStockNames.begin(), StandardStockNames.end(), name) != StandardStockNames.end();
}

namespace {

// Draws that find nothing before a fallback scan from the start; only a
// database with almost no candidates, all near its start, ever gets there.
constexpr int kMaxDraws = 10000;

bool qualifies(const ItemRecord& it, const std::vector<std::string>& picked) {
    const double tier = it.tier();
    if (!it.Tier || !(tier < 10 || tier == 107)) return false;
    if (it.SubType == "Non Consumable") return false;
    if (AdventureInventoryCheck(it.Name)) return false;
    return std::find(picked.begin(), picked.end(), it.Name) == picked.end();
}

// The first qualifying entry from `start` (0-based) to the end, or -1.
long long scanFrom(const std::vector<ItemRecord>& db, long long start, const std::vector<std::string>& picked) {
    for (long long i = start; i < static_cast<long long>(db.size()); ++i)
        if (qualifies(db[static_cast<std::size_t>(i)], picked)) return i;
    return -1;
}

}  // namespace

void UpdateDay() {
    engine::Log::line("Updating Raredav's Inventory");
    RaredavInventory = StandardStock();

    const auto& db = Compendium.ItemDB;
    const long long n = static_cast<long long>(db.size());
    std::vector<std::string> picked;
    auto& rng = engine::Engine::get().random();
    for (int deal = 0; deal < kDailyDeals; ++deal) {
        // Without a candidate left no draw can succeed: stop with what was found.
        if (scanFrom(db, 0, picked) < 0) {
            engine::Log::line("only " + std::to_string(picked.size()) +
                              " daily deals qualify in the item database");
            break;
        }
        long long found = -1;
        for (int draw = 0; draw < kMaxDraws && found < 0; ++draw)
            found = scanFrom(db, rng.random(n) - 1, picked);
        if (found < 0) found = scanFrom(db, 0, picked);
        const ItemRecord& it = db[static_cast<std::size_t>(found)];
        picked.push_back(it.Name);
        RaredavInventory.push_back(Copy(it));
    }

    saveTable(RaredavInventory, "RaredavInventory.json");
    saveTable(PlayerData, "PlayerData.json");
}

}  // namespace game::Shoppe
