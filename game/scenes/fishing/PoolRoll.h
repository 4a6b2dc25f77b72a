#pragma once
// What a round puts into the pond, and how its fish wander. Everything is drawn
// from the game's one generator, so a seed gives the same pond every time.
//
//   for (const PoolEntry& e : RollPool(rng, weather, hero->x()))
//       makePoolObject(e);                  // a fish sprite or an item image, with its body
//   ...
//   // every frame, for each fish:
//   x = holdInSwimBand(x);
//   if (!swim.action) swim = PickSwim(rng); // a new way to go
//   x += swim.speed; if (++swim.CTA == swim.limit) swim.action = false;
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Constants.h"
#include "game/scenes/fishing/FishingWeather.h"

namespace game {

enum class PoolKind { Fish, Item };

// One object of a pool before it is made: what landing it grants (`ItemName`),
// how hard it is to reel in, where it starts.
struct PoolEntry {
    std::string ItemName;  // a catalogue fish, "Rainbowfin", "Gem", "Diamond", "Bag Slot", "Chest", "Chest2"
    PoolKind Type = PoolKind::Fish;
    int Difficulty = 4;
    std::string image;     // an item's picture; a fish swims on the sheet of its name
    float x = 0, y = 0;
    bool operator==(const PoolEntry&) const = default;
};

inline constexpr int kPoolRollMax = 1000;
inline constexpr int kPoolMin = 10, kPoolMax = 20;
// Objects start from 130 to 600 points right of the hero...
inline constexpr int kPoolReachNear = 130, kPoolReachFar = 600;
// ...and are held inside this band from the next frame on.
inline constexpr float kSwimLeft = static_cast<float>(W - 170), kSwimRight = static_cast<float>(W + 250);

// The object a roll of 1 to 1000 makes (before its place is drawn): 1 a gem,
// 2 to 9 the weather's special, 10 to 24 a locked chest, 25 to 49 a chest, then
// fish of rarity 100, 200, 300 and 1000.
PoolEntry PoolObjectForRoll(int roll, Weather weather, engine::Random& rng);
// One object: its roll, its fish when it is one, then its x and y.
PoolEntry RollPoolEntry(engine::Random& rng, Weather weather, float heroX);
// A whole pool: 10 to 20 objects, in the order they are made.
std::vector<PoolEntry> RollPool(engine::Random& rng, Weather weather, float heroX);

float holdInSwimBand(float x);

// One swim of a wandering fish: which way, for how long, how fast.
struct FishSwim {
    bool action = false;  // false: a new swim is picked on the next frame
    int dir = 1;          // 1 left, 2 right
    int CTA = 0;          // frames swum
    int limit = 0;        // frames to swim
    float speed = 0;      // points a frame, negative to the left
    float facing() const { return dir == 1 ? 1.f : -1.f; }  // the sprite's horizontal scale
};
// dir 1 or 2, 50 to 500 frames, 0.01 to 1 point a frame.
FishSwim PickSwim(engine::Random& rng);
// One frame of a swim; answers the fish's new x.
float SwimStep(FishSwim& swim, float x);

}  // namespace game
