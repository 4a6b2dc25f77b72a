#pragma once
#include <vector>

#include "engine/app/Engine.h"
#include "game/startup/GameOptions.h"

namespace game {

// Writes the game's state as JSON (SnapshotGame) at the end of each asked frame.
// Joins the engine's frame while it lives.
class DumpWriter final : public engine::FrameSystem {
public:
    DumpWriter(engine::Engine& eng, std::vector<DumpRequest> requests);
    ~DumpWriter() override;
    DumpWriter(const DumpWriter&) = delete;
    DumpWriter& operator=(const DumpWriter&) = delete;

    void frameEnded(std::uint64_t frame) override;
    // Whether every dump was written (a frame that never ran, or a file that could
    // not be written, says no; each is logged).
    bool allWritten() const;

private:
    engine::Engine& eng_;
    std::vector<DumpRequest> requests_;
    std::vector<bool> written_;
    bool failed_ = false;
};

}  // namespace game
