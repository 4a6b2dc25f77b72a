#pragma once
// A map's tile and marker lists read into records while its text is decoded, so
// the decoded document never holds them (for a 512 x 512 map, 262,144 records of
// a dozen keys each, which took longer to build and free than to read):
//
//   MapListReader lists;
//   auto j = parseJsonText(text, why, &duplicates, &lists);   // the lists stay empty in *j
//   MapFile map = mapFromJson(*j, notes, &lists);             // records and notes as without it
//
// The records and notes are the ones mapFromJson makes from the whole document.
#include <string>
#include <vector>

#include "game/core/JsonText.h"
#include "game/map/MapFile.h"

namespace game {

class MapListReader : public ListEntryTaker {
public:
    bool takes(const std::string& key) override;
    void take(nlohmann::json& entry) override;

    // The records and notes of the list under `key` when it came here, moved to
    // `out` and to the end of `notes`; false when no list under it came.
    bool moveList(const std::string& key, std::vector<TileRecord>& out, RepairNotes& notes);
    bool moveList(const std::string& key, std::vector<PhysicsRecord>& out, RepairNotes& notes);

private:
    template <class Record>
    struct Taken {
        bool met = false;
        std::size_t entries = 0;
        std::vector<Record> records;
        RepairNotes notes;
    };
    template <class Record>
    static bool moveOut(Taken<Record>& list, std::vector<Record>& out, RepairNotes& notes);

    Taken<TileRecord> layers_[3];
    Taken<PhysicsRecord> markers_;
    // What takes the entries now: a layer's index, 3 for the markers.
    int current_ = -1;
};

}  // namespace game
