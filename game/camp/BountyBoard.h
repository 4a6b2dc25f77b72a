#pragma once
// The Ruvevezur Uzediz board's rules over `PlayerData.Bounties`: the payout of
// completed bounties, the Bounties page with its hourly refresh, accepting a
// bounty, and the counts and lists other screens show.
//
//   // Open's per-frame listener, on each frame at which TypeText().Finished is
//   // true (the greeting, then each payout, tapped away):
//   if (auto pay = PayNextBounty(PlayerData)) queueLines(pay->dialogue, board);
//   else { TypeText().Finished = false; stopListening(); QuestUpdate(); }
//
//   // The Bounties page:
//   BountyPage page = LoadQuests(PlayerData, Compendium, rng, clock);
//   label->setText(page.label);
//   queueLines(page.dialogue, board);                  // "These are the new active bounties."
//   for (const BountyCard& c : page.cards) ...         // c.monster->Sprites plays "Ready"
//   AcceptBounty(PlayerData, card.index);              // from the accept dialog
//
// A bounty's life: made → accepted (gone from the page, listed at the arch) →
// completed in its dungeon → paid and removed at the next opening. The hourly
// refresh discards every record, whatever its state.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/camp/CampOutcome.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

inline constexpr const char* kEmissary = "Ruvevezur Uzediz Emissary";

struct BountyPayout {
    std::string Name;
    double RewardAmount = 0, Points = 0;
    CampDialogue dialogue;  // the emissary's line and the two reward lines, replacing the queue
};

// Pays the last completed bounty of the list: its gold and points are added, it
// is removed from the list and the player record is saved. Nothing when no
// bounty is completed (the board opens then). Only Completed is looked at.
std::optional<BountyPayout> PayNextBounty(PlayerDataRecord& player);

// The monster database record a bounty hunts (the last of that name), whose
// sprite set draws its card; nothing when the database has none.
const MonsterRecord* BountyMonster(const BountyRecord& bounty, const CompendiumDB& db);

// Drops from the list, with a log line each, the bounties whose Monster the
// monster database does not hold: their card has nothing to draw and their
// objective could never be placed. A completed one stays, to be paid. Answers
// how many went.
std::size_t DropUnknownBounties(PlayerDataRecord& player, const CompendiumDB& db);

struct BountyCard {
    std::size_t index = 0;  // into PlayerData.Bounties
    const MonsterRecord* monster = nullptr;
    std::string title;               // the bounty's Name
    std::vector<std::string> lines;  // "Floors : 10", "Reward : 4000 Gold", "Adventure Points : 2"
};

// One card per bounty not yet accepted, in list order.
std::vector<BountyCard> BountyCards(const PlayerDataRecord& player, const CompendiumDB& db);

struct BountyPage {
    std::string label;  // "Update:  <minutes> min"
    bool refreshed = false;
    CampDialogue dialogue;  // the refresh's narration line, replacing the queue
    std::vector<BountyCard> cards;
};

// Opens the Bounties page: when the refresh is due (BountyClock.h) AdventureTime
// becomes now and the list is replaced by freshly made bounties; unknown
// monsters are dropped; the player record is saved whether or not anything
// changed.
BountyPage LoadQuests(PlayerDataRecord& player, const CompendiumDB& db, engine::Random& rng,
                      const engine::Clock& clock);

// Accepts the bounty at `index` (the very entry of the list) and saves. Answers
// false, changing nothing, for an index outside the list or a bounty already
// accepted.
bool AcceptBounty(PlayerDataRecord& player, std::size_t index);

// The Bounties tile's count: the bounties not accepted.
std::size_t OpenBountyCount(const PlayerDataRecord& player);

// The accepted bounties not yet completed, from the end of the list to its
// start: the entries the camp's entrance arch lists as "Bounty: <Name>".
std::vector<std::size_t> ArchBounties(const PlayerDataRecord& player);

}  // namespace game
