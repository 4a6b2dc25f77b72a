#pragma once
// Saves written by older versions of the game, brought up to date at every entry
// of the game scene, before it builds the floor:
//
//   SaveFixReport report = BugCatcher();   // the three repairs
//   Patcher();                             // the four patches, then both saves
//   if (report.bugItemsRemoved) ...        // the scene shows "Bug Items Removed"
//
// Each fix is keyed by a setting: it runs when its key reads "false" and sets the
// key to "true". The player record keeps its own list of the fixes that ran on
// it (and of those its settings already marked done), so a settings file lost
// beside a live save does not run them a second time over that save.
#include <string>
#include <vector>

namespace game {

struct SaveFixReport {
    bool bugItemsRemoved = false;  // the inventory pass of "Quest Bug Fix" removed something
};

// "Quest Bug Fix", "Quest Level Fix", "New Raredav Inventory", in this order.
SaveFixReport BugCatcher();
// "Patch 1.2" to "Patch 1.5", in this order; then saves the settings and the
// player record whether a patch ran or not.
void Patcher();

// The 81 names "Quest Bug Fix" removes, in the order it removes them.
const std::vector<std::string>& QuestBugItemNames();

}  // namespace game
