/*
 * Writes the asked game snapshots as frames end and remembers which ones reached their file. The
 * constructor joins the engine's systems and the destructor leaves them, so the engine must
 * outlive this object; allWritten() is meaningful once the run is over.
 */
#include "game/startup/DumpWriter.h"

#include "engine/core/Log.h"
#include "game/scene/SceneSnapshot.h"

namespace game {

// written_ takes its size from the member requests_, which is declared before it and so already
// filled; both lists share their indexes.
DumpWriter::DumpWriter(engine::Engine& eng, std::vector<DumpRequest> requests)
    : eng_(eng), requests_(std::move(requests)), written_(requests_.size(), false) {
    eng_.addSystem(this);
}

DumpWriter::~DumpWriter() { eng_.removeSystem(this); }

void DumpWriter::frameEnded(std::uint64_t frame) {
    std::string text;  // made once per frame, however many files ask for it
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        // Requests may come in any order, and several may name the same frame, so the whole list
        // is scanned.
        if (requests_[i].frame != static_cast<long long>(frame)) continue;
        if (text.empty()) text = SnapshotGame(eng_).dump(2) + "\n";
        if (eng_.files().writeFileAtomic(requests_[i].file, text)) {
            written_[i] = true;
        } else {
            engine::Log::line("could not write the dump of frame " + std::to_string(frame) + " to " +
                              requests_[i].file + ": " + eng_.files().error());
            failed_ = true;
        }
    }
}

bool DumpWriter::allWritten() const {
    bool ok = !failed_;
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (written_[i]) continue;
        engine::Log::line("the dump of frame " + std::to_string(requests_[i].frame) + " (" + requests_[i].file +
                          ") was not written");
        ok = false;
    }
    return ok;
}

}  // namespace game
