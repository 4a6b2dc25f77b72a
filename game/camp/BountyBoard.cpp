/*
 * Carries the bounties of the player record through their life on the board: refreshed and shown
 * as cards, accepted, and finally paid and removed. The functions work directly on the player's
 * list and save the record after changing it, except DropUnknownBounties, which leaves saving to
 * its caller. Cards and the arch list refer to bounties by position, so those positions hold only
 * until the list is next refreshed, pruned or paid from.
 */
#include "game/camp/BountyBoard.h"

#include "engine/core/Log.h"
#include "game/camp/BountyBand.h"
#include "game/camp/BountyClock.h"
#include "game/core/FieldDomain.h"
#include "game/core/NumberOrText.h"
#include "game/core/SaveFiles.h"

namespace game {

std::optional<BountyPayout> PayNextBounty(PlayerDataRecord& player) {
    auto& list = player.Bounties;
    // Counts down from the end and pays one bounty per call, so a caller repeats the call until it
    // gets nothing. The test before the decrement keeps the unsigned index from wrapping, also on
    // an empty list.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i]->Completed) continue;
        BountyPayout pay;
        pay.Name = list[i]->Name;
        pay.RewardAmount = list[i]->RewardAmount;
        pay.Points = list[i]->Points;
        player.Gold = addMoney(player.Gold, pay.RewardAmount);
        player.AdventurePoints += pay.Points;
        pay.dialogue.replace = true;
        pay.dialogue.restart = true;
        pay.dialogue.lines = {
            {kEmissary, "I see you've completed " + pay.Name + ". Great Job! here is your reward!"},
            {"", "You receive " + formatNumber(pay.RewardAmount) + " Gold."},
            {"", "You receive " + formatNumber(pay.Points) + " Adventure Points."},
        };
        // The payout has its own copies of the name and amounts by now, so the record can go.
        // Removing it before the save keeps a paid bounty from being stored and paid again after a
        // reload.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        saveTable(player, "PlayerData.json");
        return pay;
    }
    return std::nullopt;
}

const MonsterRecord* BountyMonster(const BountyRecord& bounty, const CompendiumDB& db) {
    // Searching backwards makes the last record win when a name occurs twice. The result points
    // into the database and is good only as long as its monster list is unchanged.
    for (auto it = db.MonsterDB.rbegin(); it != db.MonsterDB.rend(); ++it)
        if (it->Name == bounty.Monster) return &*it;
    return nullptr;
}

std::size_t DropUnknownBounties(PlayerDataRecord& player, const CompendiumDB& db) {
    auto& list = player.Bounties;
    std::size_t dropped = 0;
    for (auto it = list.begin(); it != list.end();) {
        // A completed bounty is kept even without its monster, since paying it needs only its own
        // name and amounts.
        if (!(*it)->Completed && !BountyMonster(**it, db)) {
            engine::Log::line("bounty \"" + (*it)->Name + "\": no monster \"" + (*it)->Monster +
                              "\" in the monster database, dropped from the board");
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = list.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::vector<BountyCard> BountyCards(const PlayerDataRecord& player, const CompendiumDB& db) {
    std::vector<BountyCard> cards;
    for (std::size_t i = 0; i < player.Bounties.size(); ++i) {
        const BountyRecord& b = *player.Bounties[i];
        if (b.Accepted) continue;
        // The index is the position in the full list, not among the cards: with three bounties and
        // the first accepted, the cards carry 1 and 2.
        cards.push_back({i,
                         BountyMonster(b, db),
                         b.Name,
                         {"Floors : " + formatNumber(b.Floors), "Reward : " + formatNumber(b.RewardAmount) + " Gold",
                          "Adventure Points : " + formatNumber(b.Points)}});
    }
    return cards;
}

BountyPage LoadQuests(PlayerDataRecord& player, const CompendiumDB& db, engine::Random& rng,
                      const engine::Clock& clock) {
    const double now = static_cast<double>(clock.epochSeconds());
    BountyPage page;
    if (BountyRefreshDue(player.AdventureTime, now)) {
        // Set before the label is made, so a page that has just refreshed reads 60 min.
        player.AdventureTime = now;
        player.Bounties.clear();
        for (BountyRecord& b : GenerateBounties(db, rng))
            player.Bounties.push_back(std::make_shared<BountyRecord>(std::move(b)));
        page.refreshed = true;
        page.dialogue.replace = true;
        page.dialogue.lines = {{"", "These are the new active bounties."}};
    }
    page.label = RefreshLabel(player.AdventureTime, now);
    // Runs before the cards are made, because dropping entries shifts the positions the cards
    // store.
    DropUnknownBounties(player, db);
    saveTable(player, "PlayerData.json");
    page.cards = BountyCards(player, db);
    return page;
}

bool AcceptBounty(PlayerDataRecord& player, std::size_t index) {
    // The range test comes first, so the list is never read past its end.
    if (index >= player.Bounties.size() || player.Bounties[index]->Accepted) return false;
    player.Bounties[index]->Accepted = true;
    saveTable(player, "PlayerData.json");
    return true;
}

std::size_t OpenBountyCount(const PlayerDataRecord& player) {
    std::size_t n = 0;
    // Uses the same test as BountyCards, so the count matches the number of cards for the same
    // list.
    for (const BountyPtr& b : player.Bounties)
        if (!b->Accepted) ++n;
    return n;
}

std::vector<std::size_t> ArchBounties(const PlayerDataRecord& player) {
    std::vector<std::size_t> out;
    for (std::size_t i = player.Bounties.size(); i-- > 0;)
        if (player.Bounties[i]->Accepted && !player.Bounties[i]->Completed) out.push_back(i);
    return out;
}

}  // namespace game
