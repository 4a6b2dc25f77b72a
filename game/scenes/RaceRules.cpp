/*
 * Holds the rules of a race as free functions: which map is which challenge, when a jump counts,
 * when the runner has fallen out, and what a run is worth. They work on their arguments alone and
 * know nothing of the scene. Only KeepBestCompletion() and FirstClear() change the player record,
 * both through raceRecord(), and saving it is left to the caller.
 */
#include "game/scenes/RaceRules.h"
#include "game/core/FieldDomain.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace game {
namespace {

constexpr const char* kPrefix = "map_run_";
constexpr const char* kSuffix = ".json";

// Challenges count from 1 and the entries from 0. A number outside the saved list gives null, so
// each caller has to check.
RaceRecord* raceRecord(PlayerDataRecord& player, int challenge) {
    if (challenge < 1 || challenge > static_cast<int>(player.Race.size())) return nullptr;
    return &player.Race[static_cast<std::size_t>(challenge - 1)];
}

}  // namespace

std::optional<int> RaceChallengeOf(const std::string& mapFileName) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // Leaves at least one character between prefix and suffix, so the two cannot overlap and
    // *first below is a character of the number.
    if (mapFileName.size() <= prefix.size() + suffix.size()) return std::nullopt;
    if (mapFileName.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    if (mapFileName.compare(mapFileName.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    const char* first = mapFileName.data() + prefix.size();
    const char* last = mapFileName.data() + mapFileName.size() - suffix.size();
    int k = 0;
    auto [end, ec] = std::from_chars(first, last, k);
    // Parsing stops at the first character that is no digit, so "map_run_2b.json" fails on end !=
    // last. The test for a leading zero turns away "map_run_02.json", which leaves each challenge
    // the one name RaceMapFile() writes.
    if (ec != std::errc() || end != last || *first == '0' || k < 1 || k > kRaceChallenges) return std::nullopt;
    return k;
}

std::string RaceMapFile(int challenge) { return kPrefix + std::to_string(challenge) + kSuffix; }

RaceBackdrop RaceBackdropOf(int challenge) {
    using engine::Color;
    switch (challenge) {
        case 2: return {Color::bytes(238, 130, 238), Color::bytes(0, 0, 0)};     // violet to black
        case 3: return {Color::bytes(220, 20, 60), Color::bytes(0, 0, 0)};       // crimson to black
        case 4: return {Color::bytes(112, 128, 144), Color::bytes(10, 16, 60)};  // slate grey to dark navy
        case 5: return {Color::bytes(0, 0, 128), Color::bytes(0, 0, 0)};         // navy to black
        // Also the backdrop of challenge 1.
        default: return {Color::bytes(135, 206, 250), Color::bytes(255, 255, 255)};  // light sky blue to white
    }
}

bool JumpAccepted(float vy, float previousVy, bool gravityDown) {
    // Two slow readings in a row mean the runner rests; a single one also occurs at the top of a
    // jump.
    if (std::fabs(vy) < kRestingSpeed && std::fabs(previousVy) < kRestingSpeed) return true;
    // Up is negative while gravity points down, as in JumpForceY(), so the sign of the test turns
    // over with gravity.
    return gravityDown ? vy < -kStillRising : vy > kStillRising;
}

float JumpForceY(bool gravityDown) { return gravityDown ? -kJumpForce : kJumpForce; }

std::optional<float> HoldForceY(int press, bool gravityDown) {
    // Presses count from 1; past kHoldFrames, holding on adds no more force.
    if (press < 1 || press > kHoldFrames) return std::nullopt;
    return gravityDown ? -kHoldForce : kHoldForce;
}

// Measured both ways, since with gravity turned over the runner falls upwards.
bool FellOut(float heroY, float startY) { return std::fabs(heroY - startY) > kFallBand; }

int CompletionPercent(const FallPosition& at, const std::string& mapFileName) {
    if (!at.finishX) {
        engine::Log::line(mapFileName + " has no finish marker; the completion is 0 %");
        return 0;
    }
    if (*at.finishX == 0) {
        engine::Log::line(mapFileName + " has its finish marker at x 0; the completion is 0 %");
        return 0;
    }
    const double share = static_cast<double>(at.lastX) / *at.finishX * 100;
    if (!std::isfinite(share) || share <= 0) return 0;
    // Rounds to the nearest whole: x 450 of 1200 is 37.5 and gives 38. At x 1196 the share of
    // 99.67 rounds to 100, which the cap below turns into 99 unless the challenge is won.
    const double p = std::floor(share + 0.5);
    // Reaching or passing the finish's x without touching it is no finish: only a
    // challenge won shows the full figure.
    if (p >= 100) return at.won ? 100 : 99;
    return static_cast<int>(p);
}

bool KeepBestCompletion(PlayerDataRecord& player, int challenge, int percent) {
    RaceRecord* r = raceRecord(player, challenge);
    // Strictly less, so an equal figure changes nothing and the caller has nothing to save.
    if (!r || !(r->Completion < percent)) return false;
    r->Completion = percent;
    return true;
}

bool ChallengeWon(const PlayerDataRecord& player, int challenge) {
    if (challenge < 1 || challenge > static_cast<int>(player.Race.size())) return false;
    return player.Race[static_cast<std::size_t>(challenge - 1)].Completed == "true";
}

RaceReward RaceRewardOf(int challenge) {
    switch (challenge) {
        case 1: return {1000, 0, 0};
        case 2: return {2000, 1, 0};
        case 3: return {5000, 5, 0};
        case 4: return {7000, 5, 0};
        case 5: return {10000, 0, 10};
        default: return {};
    }
}

// Pays once for each challenge: Completed is set before the money is added, and a later call
// returns early with an empty result.
RaceClear FirstClear(PlayerDataRecord& player, int challenge) {
    RaceRecord* r = raceRecord(player, challenge);
    if (!r) {
        engine::Log::line("the saved races hold no challenge " + std::to_string(challenge) + "; its win pays nothing");
        return {};
    }
    if (r->Completed == "true") return {};
    r->Completed = "true";
    r->Completion = 100;
    // The next challenge may have no entry in the save, hence the null check; the last challenge
    // unlocks nothing.
    if (RaceRecord* next = raceRecord(player, challenge + 1); next && challenge < kRaceChallenges) next->Locked = false;
    const RaceReward reward = RaceRewardOf(challenge);
    player.Gold = addMoney(player.Gold, reward.gold);
    player.Gems = addMoney(player.Gems, reward.gems);
    player.Limit += reward.bagSlots;
    return {true, challenge};
}

}  // namespace game
