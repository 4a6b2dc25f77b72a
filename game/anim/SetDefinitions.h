#pragma once
#include <string>
#include <vector>

#include "game/anim/SpriteSet.h"

namespace game {

// The groups of sets, in the order the start-up builds them.
enum class SetGroup { Armor, Shield, Weapon, Monster, SkillEffect, Ambient, Character, Effect };

// What one set is made of: its descriptor and its fixed sequence list.
struct SetDefinition {
    SetGroup group;
    std::string base;        // registry name
    std::string descriptor;  // descriptor (and image) name; differs only for the ambient sets
    std::vector<SpriteSequence> sequences;
};

// Every set in build order (229).
const std::vector<SetDefinition>& setDefinitions();

namespace anim {
SpriteSequence seq(const std::string& name, int start, int count, int timeMs, int loopCount);
std::vector<SpriteSequence> walkSequences();  // the four walks of every walking figure
void addEquipmentSets(std::vector<SetDefinition>& out);
void addCreatureSets(std::vector<SetDefinition>& out);
}  // namespace anim

}  // namespace game
