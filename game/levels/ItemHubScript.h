#pragma once
// The item world's exit floor: its cave music, the embers over the screen, and
// the hero turned toward the floating item above him.
//
//   auto hub = LevelScripts().make("map_itemhub");
//   hub->Initialize(args);   // music restarted, embers begin
//   hub->Update(hero);       // faces up, paused
//   hub->Unload();           // effects cleared, embers gone, board back to play
#include <memory>

#include "game/levels/EmberEmitter.h"
#include "game/floor/LevelInfo.h"

namespace game {

class ItemHubScript : public LevelInfo {
public:
    void Initialize(const LevelArgs& args) override;
    void Update(const HeroFocusPtr& hero) override;
    void Unload() override;

    const EmberEmitter* embers() const { return embers_.get(); }

private:
    LevelArgs args_;
    HeroFocusPtr hero_;
    std::unique_ptr<EmberEmitter> embers_;
};

}  // namespace game
