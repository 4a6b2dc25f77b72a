#pragma once
// The rules of Rerir I's race challenges, apart from the scene that plays them:
// which challenge a map is, the jump, the fall, the completion figure, the best
// figure kept and the first clear with its rewards.
//
//   std::optional<int> k = RaceChallengeOf(WorldState.WorldMapName);   // "map_run_3.json" -> 3
//   if (JumpAccepted(body->getLinearVelocity().y, vyAFrameAgo, gravityDown)) jump();
//   int p = CompletionPercent({lastX, finishX, won}, WorldState.WorldMapName);
//   if (KeepBestCompletion(PlayerData, *k, p)) saveTable(PlayerData, "PlayerData.json");
//   RaceClear c = FirstClear(PlayerData, *k);                           // pays once
//   if (c.paid) { Event.Activate(ui, c.dialogueCode); saveTable(...); }
#include <optional>
#include <string>

#include "engine/display/Color.h"
#include "game/core/PlayerRecord.h"

namespace game {

inline constexpr int kRaceChallenges = 5;

// The challenge a race map's file name belongs to ("map_run_<k>.json", k 1 to 5).
std::optional<int> RaceChallengeOf(const std::string& mapFileName);
// "map_run_<k>.json".
std::string RaceMapFile(int challenge);

// The backdrop behind each course, top to bottom.
struct RaceBackdrop {
    engine::Color top, bottom;
};
// Any challenge outside 1 to 5 gets the first one's.
RaceBackdrop RaceBackdropOf(int challenge);

// What a jump does, by the direction gravity pulls.
inline constexpr float kJumpForce = 150;     // newtons, once, at the touch
inline constexpr float kHoldForce = 10;      // newtons, each held frame
inline constexpr int kHoldFrames = 24;       // frames the hold pushes for
inline constexpr float kStillRising = 50;    // points a second: a second jump while rising faster
// Below this vertical speed (points a second) the runner may be resting. Resting
// bodies are not always left at exactly 0: one that a jump was just refused to
// (pressed into a wall) keeps a few millionths of a point a second. Nothing in
// the air is this slow for two frames running: gravity alone changes the speed by
// 60 points a second each frame (20 while a jump is held).
inline constexpr float kRestingSpeed = 0.5f;

// Whether a touch starts a jump: the runner rests (its vertical speed was about 0
// after the last two steps, so the top of a jump, where it is 0 for one frame, is
// not a rest), or it still rises faster than kStillRising. Speeds in points a
// second, y down; rising is against gravity.
bool JumpAccepted(float vy, float previousVy, bool gravityDown);
// The force of the touch and of each held frame (`press` counted from 1), along y.
float JumpForceY(bool gravityDown);
std::optional<float> HoldForceY(int press, bool gravityDown);

// The band the runner must stay in: more than this many points above or below the
// start ends the race as a fall.
inline constexpr float kFallBand = 600;
bool FellOut(float heroY, float startY);
// A runner held against a wall for this long has fallen out too: nothing else
// could ever end that race.
inline constexpr int kStuckFrames = 180;

// Where the runner fell, against the finish.
struct FallPosition {
    float lastX = 0;                   // the runner's x at the fall
    std::optional<float> finishX;      // the finish marker's x; none on a map without one
    bool won = false;                  // the challenge was won before (its record says so)
};
// The share of the way, in whole percent (halves up): lastX over finishX, in world
// coordinates. A map without a finish, or with it at x 0, gives 0 (logged with the
// map's name); a figure of 100 or more is 99 for a challenge never won (only a
// touch of the finish completes it) and 100 for one won; behind x 0 it is 0.
int CompletionPercent(const FallPosition& at, const std::string& mapFileName);

// Keeps the best figure of challenge k: answers whether it rose (and must be saved).
bool KeepBestCompletion(PlayerDataRecord& player, int challenge, int percent);
// Whether the record of challenge k says it has been won.
bool ChallengeWon(const PlayerDataRecord& player, int challenge);

// The first-clear rewards of each challenge.
struct RaceReward {
    double gold = 0, gems = 0, bagSlots = 0;
};
RaceReward RaceRewardOf(int challenge);

struct RaceClear {
    bool paid = false;       // this win was the first: rewards added, next challenge open
    int dialogueCode = 0;    // Rerir I's reward dialogue, when paid
};
// A win of challenge k: the first one marks it completed at 100 %, opens the next
// challenge and adds the rewards; any later win changes nothing. A save whose race
// list lacks the challenge pays nothing (logged), so a reward can never be paid
// twice.
RaceClear FirstClear(PlayerDataRecord& player, int challenge);

}  // namespace game
