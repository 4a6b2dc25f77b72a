/*
 * Makes the bounties for the board: GenerateBounties draws a word, a monster and a band for each,
 * and MakeBounty turns them into a record whose numbers all scale with the band.
 */
#include "game/camp/BountyBand.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

namespace {

bool ordinary(const MonsterRecord& m) { return m.Level <= kBountyMonsterMaxLevel; }

}  // namespace

BountyRecord MakeBounty(const std::string& adjective, const std::string& monster, int band) {
    // Out-of-range bands are pulled in rather than refused: 7 is treated as 4 and gives 20 floors
    // and 8000 gold.
    band = std::clamp(band, 1, kBountyBands);
    BountyRecord b;
    b.Name = adjective + " " + monster;
    b.Points = band;
    b.Floors = 5.0 * band;
    b.RewardAmount = 2000.0 * band;
    b.Level = band;
    b.Monster = monster;
    b.Accepted = false;
    b.Completed = false;
    return b;
}

std::vector<BountyRecord> GenerateBounties(const CompendiumDB& db, engine::Random& rng) {
    const auto& words = db.QuestDB.Name;
    const auto& monsters = db.MonsterDB;
    // The redraw loop below ends only if at least one monster passes ordinary, so this check has
    // to come first.
    if (words.empty() || std::none_of(monsters.begin(), monsters.end(), ordinary)) {
        engine::Log::line("bounties: no bounty words or no monster of level 10 or less, the board stays empty");
        return {};
    }
    const long long count = rng.random(kFewestBounties, kMostBounties);
    std::vector<BountyRecord> out;
    for (long long i = 0; i < count; ++i) {
        // The draw runs from 1 to the size, so one is taken off to get an index.
        const std::string& word = words[static_cast<std::size_t>(rng.random(static_cast<long long>(words.size())) - 1)];
        const MonsterRecord* m = nullptr;
        do {
            m = &monsters[static_cast<std::size_t>(rng.random(static_cast<long long>(monsters.size())) - 1)];
        } while (!ordinary(*m));
        const int band = static_cast<int>(rng.random(kBountyBands));
        out.push_back(MakeBounty(word, m->Name, band));
    }
    return out;
}

}  // namespace game
