#pragma once
// The fish of the pond, in their fixed order, with how common each is (a lower
// rarity is a rarer fish). Each swims on a sheet of its own, cut by the
// descriptor of the same name:
//
//   for (const FishRecord& f : FishCatalogue())
//       sheets[f.Name] = makeImageSheet(*DATA::load(fishSheetName(f.Name)));   // "fish_bluefish"
#include <span>
#include <string>
#include <vector>

namespace game {

struct FishRecord {
    const char* Name;
    int Rarity;
};

// The 17 fish a pool draws from.
std::span<const FishRecord> FishCatalogue();
// The fish of one rarity, in catalogue order.
std::vector<const FishRecord*> fishOfRarity(int rarity);

// The sunny weather's special catch: a fish with a sheet but no place in the catalogue.
inline constexpr const char* kRainbowfin = "Rainbowfin";

// "fish_" and the name in lower case without spaces: "Blue Fish" -> "fish_bluefish".
std::string fishSheetName(const std::string& fishName);
// Every fish sheet a pond shows: the catalogue's and the rainbowfin's.
std::vector<std::string> allFishNames();

}  // namespace game
