#pragma once
// What fills the rooms of a dungeon floor: props, pillars, gardens, ponds, pits, a
// deadly maze, a hidden room, chests and the small things on the floor.
#include <string>
#include <vector>

#include "tools/mapgen/Dressing.h"

namespace mapgen {

// Water cells show their banks and take wall markers where they meet the floor;
// pits take death markers there.
void dressWaterAndPits(Level& level);

class Furnisher {
public:
    Furnisher(Level& level, const Look& look, const Layout& layout, int startRoom, Rng& rng)
        : level_(level), look_(look), layout_(layout), startRoom_(startRoom), rng_(rng) {}

    // Room indices from the nearest to the start to the farthest, by walking.
    std::vector<int> roomsByDistance() const;

    void furnish(int room, RoomKind kind);
    // The room the hero arrives in stays open round him: a prop or two in its corners.
    void arrival(int room);
    bool maze(int room);
    bool pit(int room);
    // Looks for a wall with untouched rock behind it and opens a small room there,
    // reached through that wall, which stays drawn but lets the hero through.
    void hiddenRoom();
    // Called once the walls are dressed: the false walls take the look of a wall.
    void dressIllusions();
    void tufts(double share);
    void chests(int count);
    void oneTimeChest(int room, const std::string& item);
    void details(double share);
    // Every floor gets a few props the hero passes behind and some grass to cut,
    // whatever its rooms turned out to be.
    void guarantee(int propsBehind, int clumps);

    bool placedOneTime() const { return placedOneTime_; }
    bool placedIllusion() const { return !illusions_.empty(); }

private:
    void storage(int room);
    void pillars(int room);
    void garden(int room);
    bool sink(int room, int w, int h, Ground ground);
    bool pond(int room);
    void shrine(int room);
    void ossuary(int room);
    void clump(Spot around, int count);
    const Room& room(int i) const { return layout_.rooms[static_cast<std::size_t>(i)]; }

    Level& level_;
    const Look& look_;
    const Layout& layout_;
    int startRoom_;
    Rng& rng_;
    std::vector<Spot> illusions_;
    bool placedOneTime_ = false;
};

}  // namespace mapgen
