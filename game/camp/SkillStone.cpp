/*
 * Builds a complete stone record from a skill name and a tier, with both prices derived from the
 * tier.
 */
#include "game/camp/SkillStone.h"

#include "game/core/NumberOrText.h"

namespace game {

// Tested from the top down, so tier 2.5 pays 2500, while 4.5 already pays 20000.
double SkillStoneSell(double tier) {
    if (tier > 4) return 20000;
    if (tier >= 4) return 10000;
    if (tier >= 3) return 5000;
    if (tier >= 2) return 2500;
    if (tier >= 1) return 1000;
    return 0;
}

ItemPtr MakeSkillStone(const std::string& skillName, double tier) {
    auto stone = std::make_shared<ItemRecord>();
    stone->Name = skillName + kSkillStoneSuffix;
    stone->Tier = tier;
    stone->Sell = SkillStoneSell(tier);
    // Reads the Sell set just above, so the order matters; a tier below 1 makes both prices 0.
    stone->Buy = 2 * *stone->Sell;
    stone->Type = "Item";
    stone->SubType = "Non Consumable";
    stone->Amount = NumberOrText("1");
    stone->Pic = kSkillStonePic;
    stone->Display = std::vector<std::string>{kSkillStoneDisplay};
    stone->Flavor = std::vector<std::string>{"A Skill Stone containing the skill " + skillName};
    stone->Desc = std::vector<std::string>{"Tier " + formatNumber(tier) + " Skill Stone"};
    return stone;
}

}  // namespace game
