#pragma once
// The resets that modules above a layer hand in to that layer's one reset of its
// process-wide state (ProcessState.h, game/core/GameState.h). Held in a
// function-local static, as the modules add theirs during static initialisation:
//
//   engine::ResetList& moduleResets() { static engine::ResetList r; return r; }
//   const engine::ProcessReset kReset([] { SpriteSystem::instance().clear(); });  // in the module
#include <vector>

namespace engine {

class ResetList {
public:
    void add(void (*reset)()) { resets_.push_back(reset); }
    void runAll() const {
        for (auto* reset : resets_) reset();
    }

private:
    std::vector<void (*)()> resets_;
};

}  // namespace engine
