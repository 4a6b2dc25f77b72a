/*
 * Names a race course and runs its level. Initialize starts the race theme, and Update holds the
 * hero in a paused walking pose.
 */
#include "game/levels/RaceMapScript.h"

#include "game/core/GameState.h"
#include "game/core/sound/Music.h"

namespace game {

std::string RaceMapName(int course) {
    if (course == 5) return "Challenge 5...how did you get here?";
    return "Rerir I Challenge " + std::to_string(course);
}

RaceMapScript::RaceMapScript(std::string mapName) {
    MapName = std::move(mapName);
    ItemList = {"Potion", "Bocobo Feather"};
    RareItemList = {"Warrior Armor"};
}

void RaceMapScript::Initialize(const LevelArgs& args) {
    // Taken over ahead of the early return, so a retry gets its new arguments even though the
    // music is left alone.
    args_ = args;
    if (WorldState.WorldMusic == "Race") return;
    StopMusic();
    PlayMusic(1, "BGM/race.mp3");
    WorldState.WorldMusic = "Race";
}

void RaceMapScript::Update(const HeroFocusPtr& hero) {
    hero_ = hero;
    if (hero_ && hero_->sprite) {
        hero_->sprite->setSequence("WalkDown");
        hero_->sprite->pause();
    }
}

}  // namespace game
