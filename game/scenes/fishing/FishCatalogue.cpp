/*
 * Keeps the pond's fish in one constant table and answers from it by rarity or by name, and
 * derives the name of a fish's sheet from the fish's own.
 */
#include "game/scenes/fishing/FishCatalogue.h"

#include <cctype>

namespace game {
namespace {

// The table lasts as long as the program, so spans and record pointers into it never dangle.
constexpr FishRecord kFish[] = {
    {"Blue Fish", 1000},     {"Purple Fish", 1000},   {"Red Fish", 1000},      {"Red Swimmer", 1000},
    {"Yellow Swimmer", 1000}, {"Green Swimmer", 1000}, {"Orange Snapper", 300}, {"Blue Snapper", 300},
    {"Green Snapper", 300},  {"Red Tail", 200},       {"Green Tail", 200},     {"Purple Tail", 200},
    {"Bluefin", 200},        {"Redfin", 200},         {"Red Headfish", 100},   {"Blue Headfish", 100},
    {"Black Headfish", 100},
};

}  // namespace

std::span<const FishRecord> FishCatalogue() { return kFish; }

std::vector<const FishRecord*> fishOfRarity(int rarity) {
    std::vector<const FishRecord*> out;
    for (const FishRecord& f : kFish)
        if (f.Rarity == rarity) out.push_back(&f);
    return out;
}

std::string fishSheetName(const std::string& fishName) {
    std::string out = "fish_";
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    for (unsigned char c : fishName)
        if (c != ' ') out += static_cast<char>(std::tolower(c));
    return out;
}

std::vector<std::string> allFishNames() {
    std::vector<std::string> out;
    for (const FishRecord& f : kFish) out.emplace_back(f.Name);
    // Comes last, making 18 names against the catalogue's 17.
    out.emplace_back(kRainbowfin);
    return out;
}

}  // namespace game
