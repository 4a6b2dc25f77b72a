/*
 * Turns random draws into the objects of a pool and into the swims of its fish. RollPool picks a
 * count and calls RollPoolEntry for each object, which maps a roll to a kind through
 * PoolObjectForRoll and then draws x. The order of the draws matters: changing it gives another
 * pond for the same seed.
 */
#include "game/scenes/fishing/PoolRoll.h"

#include <algorithm>

#include "game/scenes/fishing/FishCatalogue.h"

namespace game {
namespace {

// Where items rest until gravity lays them on the pond floor.
constexpr float kItemStartY = static_cast<float>(H + 100);

struct Span {
    int from, to;
};

PoolEntry item(const std::string& name, const char* image) {
    return {name, PoolKind::Item, 5, image, 0, kItemStartY};
}

PoolEntry special(Weather weather, engine::Random& rng) {
    const std::string name = traitsOf(weather).special;
    if (name == kRainbowfin)
        return {name, PoolKind::Fish, 5, "", 0, static_cast<float>(H + rng.random(50, 100))};
    if (name == "Diamond") return item(name, "GFX/Items/item_diamond.png");
    if (name == "Bag Slot") return item(name, "GFX/Items/item_bagslot.png");
    return item("Gem", "GFX/gem.png");
}

// The catalogue must hold at least one fish of this rarity, as the index is drawn from 1 to the
// size. The fish is drawn before its depth.
PoolEntry fishOf(int rarity, int difficulty, Span depth, engine::Random& rng) {
    const std::vector<const FishRecord*> kind = fishOfRarity(rarity);
    const FishRecord* f = kind[static_cast<std::size_t>(rng.random(1, static_cast<long long>(kind.size())) - 1)];
    return {f->Name, PoolKind::Fish, difficulty, "", 0, static_cast<float>(H + rng.random(depth.from, depth.to))};
}

}  // namespace

// Each test relies on the ones above having returned, so the limits must rise. A roll of 150
// passes 99, stops at 199 and gives a rarity 200 fish.
PoolEntry PoolObjectForRoll(int roll, Weather weather, engine::Random& rng) {
    if (roll <= 1) return item("Gem", "GFX/gem.png");
    if (roll <= 9) return special(weather, rng);
    if (roll <= 24) return item("Chest2", "GFX/chest2.png");
    if (roll <= 49) return item("Chest", "GFX/chest.png");
    // The rarest fish are no harder than the common ones; only the 200s are easier.
    if (roll <= 99) return fishOf(100, 4, {25, 75}, rng);
    if (roll <= 199) return fishOf(200, 3, {25, 75}, rng);
    if (roll <= 299) return fishOf(300, 4, {-25, 75}, rng);
    return fishOf(1000, 4, {-25, 75}, rng);
}

PoolEntry RollPoolEntry(engine::Random& rng, Weather weather, float heroX) {
    const int roll = static_cast<int>(rng.random(1, kPoolRollMax));
    PoolEntry e = PoolObjectForRoll(roll, weather, rng);
    const long long hx = static_cast<long long>(heroX);
    // With the hero at W - 220, x falls between W - 90 and W + 380; what lies beyond W + 250 is
    // pulled back by holdInSwimBand.
    e.x = static_cast<float>(rng.random(hx + kPoolReachNear, hx + kPoolReachFar));
    return e;
}

std::vector<PoolEntry> RollPool(engine::Random& rng, Weather weather, float heroX) {
    const int count = static_cast<int>(rng.random(kPoolMin, kPoolMax));
    std::vector<PoolEntry> pool;
    pool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) pool.push_back(RollPoolEntry(rng, weather, heroX));
    return pool;
}

float holdInSwimBand(float x) { return std::clamp(x, kSwimLeft, kSwimRight); }

// A speed draw of 37 with dir 1 gives -0.37 points a frame.
FishSwim PickSwim(engine::Random& rng) {
    FishSwim s;
    s.dir = static_cast<int>(rng.random(1, 2));
    s.CTA = 0;
    s.limit = static_cast<int>(rng.random(50, 500));
    s.speed = static_cast<float>(rng.random(1, 100)) / 100.f;
    if (s.dir == 1) s.speed = -s.speed;
    s.action = true;
    return s;
}

// The last frame still moves the fish: a limit of 50 at -0.37 carries it 18.5 points left.
float SwimStep(FishSwim& swim, float x) {
    x += swim.speed;
    if (++swim.CTA >= swim.limit) swim.action = false;
    return x;
}

}  // namespace game
