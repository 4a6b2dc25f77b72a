#pragma once
// How bounties are made. Every number of a bounty follows from one band, drawn
// from 1 to 4:
//
//   band  Floors  Level  Points  RewardAmount
//    1      5       1      1        2000
//    2     10       2      2        4000
//    3     15       3      3        6000
//    4     20       4      4        8000
//
//   std::vector<BountyRecord> fresh = GenerateBounties(Compendium, rng);  // 2 to 6 of them
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

inline constexpr int kBountyBands = 4;
inline constexpr long long kFewestBounties = 2, kMostBounties = 6;
// Monsters above this level (the bosses, at 9999) are never a bounty's objective.
inline constexpr double kBountyMonsterMaxLevel = 10;

// A new bounty on `monster`, titled "<adjective> <monster>", its numbers from
// the band (clamped to 1..4); not accepted, not completed.
BountyRecord MakeBounty(const std::string& adjective, const std::string& monster, int band);

// Draws a count from 2 to 6, then for each bounty in turn an adjective from the
// bounty words, a monster from the monster database (drawn again until its
// Level is 10 or less) and a band. Two bounties may share a monster, or a name.
// A database without words or without a monster of level 10 or less can make
// none: the list is empty and a line is logged.
std::vector<BountyRecord> GenerateBounties(const CompendiumDB& db, engine::Random& rng);

}  // namespace game
