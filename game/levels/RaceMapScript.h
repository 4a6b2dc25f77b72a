#pragma once
// The race courses' scripts: the title the race scene shows, what its random
// chests hold, and the race music, which a retry or the next course keeps
// playing instead of restarting.
//
//   auto race = LevelScripts().make("map_run_2");
//   race->MapName;            // "Rerir I Challenge 2"
//   race->Initialize(args);   // the race theme, unless it already plays
#include <string>

#include "game/floor/LevelInfo.h"

namespace game {

class RaceMapScript : public LevelInfo {
public:
    explicit RaceMapScript(std::string mapName);
    void Initialize(const LevelArgs& args) override;
    void Update(const HeroFocusPtr& hero) override;

private:
    LevelArgs args_;
    HeroFocusPtr hero_;
};

// The title of race course n (1 to 5).
std::string RaceMapName(int course);

}  // namespace game
