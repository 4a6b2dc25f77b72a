/*
 * Sorts the entries of a map's four lists into typed records as they are handed over, one list at
 * a time. A call to takes picks the list that the following take calls fill, and moveList later
 * gives its records and notes away. Each list has its own entry count and notes, so notes can join
 * the caller's at the point where that list is read.
 */
#include "game/map/MapListReader.h"

#include <iterator>

namespace game {
namespace {

// The order matters: indexes 0 to 2 are also the slots of layers_, and 3 stands for the markers.
constexpr const char* kListKeys[] = {"Layer1", "Layer2", "Layer3", "PhysicsLayer"};

int listIndex(const std::string& key) {
    for (int i = 0; i < 4; ++i)
        if (key == kListKeys[i]) return i;
    return -1;
}

// Every record of a map's lists is kept, as mapFromJson keeps them.
const std::function<bool(FieldReader&, TileRecord&)> kEachTile = [](FieldReader& r, TileRecord& t) {
    t = tileFromJson(r);
    return true;
};
const std::function<bool(FieldReader&, PhysicsRecord&)> kEachMarker = [](FieldReader& r, PhysicsRecord& m) {
    m = markerFromJson(r);
    return true;
};

}  // namespace

bool MapListReader::takes(const std::string& key) {
    // Set even for a key that is not ours: -1 makes take ignore entries until the next known list.
    current_ = listIndex(key);
    if (current_ < 0) return false;
    // The later list of a key given twice is the one kept.
    if (current_ < 3) layers_[current_] = {};
    else markers_ = {};
    (current_ < 3 ? layers_[current_].met : markers_.met) = true;
    return true;
}

void MapListReader::take(nlohmann::json& entry) {
    if (current_ < 0) return;
    if (current_ < 3) {
        Taken<TileRecord>& list = layers_[current_];
        // The count goes up for every entry, so it can run ahead of the number of records when an
        // entry is dropped.
        FieldReader::entry(kListKeys[current_], list.entries++, entry, list.notes, list.records, kEachTile);
    } else {
        FieldReader::entry(kListKeys[3], markers_.entries++, entry, markers_.notes, markers_.records, kEachMarker);
    }
}

template <class Record>
bool MapListReader::moveOut(Taken<Record>& list, std::vector<Record>& out, RepairNotes& notes) {
    if (!list.met) return false;
    out = std::move(list.records);
    notes.insert(notes.end(), std::make_move_iterator(list.notes.begin()), std::make_move_iterator(list.notes.end()));
    // Clears met as well, so a second call for the same list answers false and leaves its out
    // untouched.
    list = {};
    return true;
}

bool MapListReader::moveList(const std::string& key, std::vector<TileRecord>& out, RepairNotes& notes) {
    const int i = listIndex(key);
    // The range test comes first, so "PhysicsLayer" (3) is refused here before layers_ is indexed.
    return i >= 0 && i < 3 && moveOut(layers_[i], out, notes);
}

bool MapListReader::moveList(const std::string& key, std::vector<PhysicsRecord>& out, RepairNotes& notes) {
    return listIndex(key) == 3 && moveOut(markers_, out, notes);
}

}  // namespace game
