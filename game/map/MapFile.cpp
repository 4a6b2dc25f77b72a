/*
 * Turns a map's JSON into a MapFile and back. mapFromJson() works down from the map to its
 * settings, tiles and markers, noting repairs as it goes, and the toJson() overloads write the
 * same keys again. Keys it does not know travel along in each record's `extra`, so loading and
 * saving keeps them. A new field therefore needs its reader, its writer and its key list changed
 * together.
 */
#include "game/map/MapFile.h"

#include <cmath>

#include "game/map/MapListReader.h"

namespace game {

namespace {

// Each key a reader takes must stand in its list, or unknownFields() would put a second copy into
// `extra`. An optional field cleared later, such as a tile's Sheet, would then come back from
// there at the next save.
const std::vector<std::string> kSettingsKeys = {"Width", "Height", "BGM", "CombatZone", "CombatBGM",
                                                "CombatLevel"};
const std::vector<std::string> kTileKeys = {"Tile", "X", "Y", "Table", "Name", "Xscale", "Yscale",
                                            "Rotation", "Ox", "Oy", "Sheet", "PlayerStart"};
const std::vector<std::string> kMarkerKeys = {"Tile", "X", "Y", "Table", "Name", "Ox", "Oy", "Event",
                                              "Map", "Item", "Text", "Switch", "LootType", "LootItem",
                                              "Looted"};
const std::vector<std::string> kMapKeys = {"Name", "Settings", "EventLocation", "TreasureLocation",
                                           "LevelExits", "Layer1", "Layer2", "Layer3", "PhysicsLayer"};

// The unknown fields are laid down first, so a known field written afterwards wins over one of the
// same name. What is not an object is replaced by an empty one, because setting a named field on
// an array or a number throws.
nlohmann::json base(const nlohmann::json& extra) {
    return extra.is_object() ? extra : nlohmann::json::object();
}

// A coded text read like any required text: missing or ill-typed keeps `out`.
template <class Code>
void codedText(FieldReader& r, const std::string& key, CodedText<Code>& out) {
    std::string t = out.text();
    r.text(key, t);
    out = CodedText<Code>(t);
}

template <class Code>
void codedText(FieldReader& r, const std::string& key, std::optional<CodedText<Code>>& out) {
    // A missing text leaves `out` as it was, unset in a new record, and toJson() then leaves the
    // key out too. Starting from a default would give every marker a LootType at the next save.
    std::optional<std::string> t;
    r.text(key, t);
    if (t) out = CodedText<Code>(*t);
}

// The lists nobody reads are kept whole, whatever they hold.
void rawList(FieldReader& r, const std::string& key, std::optional<nlohmann::json>& out) {
    const nlohmann::json* v = r.raw(key);
    // A missing list and an empty one stay apart: the first is not written back, the second is.
    out = v ? std::optional<nlohmann::json>(*v) : std::nullopt;
}

template <class Record>
void records(FieldReader& r, const std::string& key, std::vector<Record>& out, Record (*read)(FieldReader&),
             MapListReader* lists) {
    // When `lists` is given it may already hold this list's records and move them into `out`. If
    // it answers false, the entries are read one by one below.
    if (const nlohmann::json* v = r.raw(key); lists && v && v->is_array() && lists->moveList(key, out, r.notes()))
        return;
    // A map is bounded by its file's size and its grid, never by a count of
    // entries: a cut list would lose the tiles past it at the next save.
    r.list<Record>(
        key, out,
        [read](FieldReader& sub, Record& rec) {
            // Answers true for each entry, so a record with unusable fields stays in the list
            // instead of being dropped.
            rec = read(sub);
            return true;
        },
        true, kUncappedList);
}

template <class Record>
nlohmann::json recordList(const std::vector<Record>& list) {
    // Made an array from the start: a default json value is null, and an empty layer would be
    // written as that.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& rec : list) a.push_back(toJson(rec));
    return a;
}

}  // namespace

int TileRecord::frame() const {
    // Asked as "not within the range" so that NaN, which fails every comparison, gives 0 too. Both
    // checks come before the cast, since a double too large for an int must not be converted. 3
    // gives 3, while 0 and 3.5 give 0.
    if (!(Tile >= 1 && Tile <= kTileFrames) || Tile != std::floor(Tile)) return 0;
    return static_cast<int>(Tile);
}

nlohmann::json toJson(const MapSettings& s) {
    nlohmann::json j = base(s.extra);
    j["Width"] = jsonNumber(s.Width);
    j["Height"] = jsonNumber(s.Height);
    j["BGM"] = s.BGM;
    j["CombatZone"] = s.CombatZone;
    j["CombatBGM"] = s.CombatBGM;
    j["CombatLevel"] = s.CombatLevel;
    return j;
}

nlohmann::json toJson(const TileRecord& t) {
    nlohmann::json j = base(t.extra);
    j["Tile"] = jsonNumber(t.Tile);
    j["X"] = jsonNumber(t.X);
    j["Y"] = jsonNumber(t.Y);
    j["Table"] = t.Table.text();
    j["Name"] = t.Name;
    j["Xscale"] = jsonNumber(t.Xscale);
    j["Yscale"] = jsonNumber(t.Yscale);
    j["Rotation"] = jsonNumber(t.Rotation);
    putNumber(j, "Ox", t.Ox);
    putNumber(j, "Oy", t.Oy);
    putText(j, "Sheet", t.Sheet);
    if (t.PlayerStart) j["PlayerStart"] = *t.PlayerStart;
    return j;
}

nlohmann::json toJson(const PhysicsRecord& p) {
    nlohmann::json j = base(p.extra);
    j["Tile"] = p.Tile.text();
    j["X"] = jsonNumber(p.X);
    j["Y"] = jsonNumber(p.Y);
    j["Table"] = p.Table.text();
    j["Name"] = p.Name;
    putNumber(j, "Ox", p.Ox);
    putNumber(j, "Oy", p.Oy);
    j["Event"] = p.Event.text();
    putText(j, "Map", p.Map);
    putText(j, "Item", p.Item);
    putText(j, "Text", p.Text);
    putText(j, "Switch", p.Switch);
    if (p.LootType) j["LootType"] = p.LootType->text();
    putText(j, "LootItem", p.LootItem);
    if (p.Looted) j["Looted"] = *p.Looted;
    return j;
}

nlohmann::json toJson(const MapFile& m) {
    nlohmann::json j = base(m.extra);
    j["Name"] = m.Name;
    j["Settings"] = toJson(m.Settings);
    if (m.EventLocation) j["EventLocation"] = *m.EventLocation;
    if (m.TreasureLocation) j["TreasureLocation"] = *m.TreasureLocation;
    if (m.LevelExits) j["LevelExits"] = *m.LevelExits;
    j["Layer1"] = recordList(m.Layer1);
    j["Layer2"] = recordList(m.Layer2);
    j["Layer3"] = recordList(m.Layer3);
    j["PhysicsLayer"] = recordList(m.PhysicsLayer);
    return j;
}

MapSettings mapSettingsFromJson(FieldReader& r) {
    MapSettings s;
    r.number("Width", s.Width);
    r.number("Height", s.Height);
    r.text("BGM", s.BGM);
    r.boolean("CombatZone", s.CombatZone);
    r.text("CombatBGM", s.CombatBGM);
    r.text("CombatLevel", s.CombatLevel);
    s.extra = r.unknownFields(kSettingsKeys);
    return s;
}

TileRecord tileFromJson(FieldReader& r) {
    TileRecord t;
    r.number("Tile", t.Tile);
    r.number("X", t.X);
    r.number("Y", t.Y);
    codedText(r, "Table", t.Table);
    r.text("Name", t.Name);
    r.number("Xscale", t.Xscale);
    r.number("Yscale", t.Yscale);
    r.number("Rotation", t.Rotation);
    r.number("Ox", t.Ox);
    r.number("Oy", t.Oy);
    r.text("Sheet", t.Sheet);
    // Taken as found, with no check of its type, and written back only if it was there.
    if (const nlohmann::json* v = r.raw("PlayerStart")) t.PlayerStart = *v;
    t.extra = r.unknownFields(kTileKeys);
    return t;
}

PhysicsRecord markerFromJson(FieldReader& r) {
    PhysicsRecord p;
    // A marker's Tile is the text of an image, where a tile's is a frame number, so the two kinds
    // of record need readers of their own.
    codedText(r, "Tile", p.Tile);
    r.number("X", p.X);
    r.number("Y", p.Y);
    codedText(r, "Table", p.Table);
    r.text("Name", p.Name);
    r.number("Ox", p.Ox);
    r.number("Oy", p.Oy);
    codedText(r, "Event", p.Event);
    r.text("Map", p.Map);
    r.text("Item", p.Item);
    r.text("Text", p.Text);
    r.text("Switch", p.Switch);
    codedText(r, "LootType", p.LootType);
    r.text("LootItem", p.LootItem);
    r.boolean("Looted", p.Looted);
    p.extra = r.unknownFields(kMarkerKeys);
    return p;
}

MapFile mapFromJson(const nlohmann::json& j, RepairNotes& notes, MapListReader* lists) {
    MapFile m;
    // A wrong top level is no failure for the caller: it gets a default map, and only the note
    // tells that from a map that is really empty.
    if (!j.is_object()) {
        notes.push_back("not a map record, took an empty map");
        return m;
    }
    FieldReader r(j, "", notes);
    r.text("Name", m.Name);
    if (const nlohmann::json* s = r.raw("Settings"); s && s->is_object()) {
        // A reader of its own, with a prefix that sets a note on Settings.Width apart from one on
        // the map's own fields.
        FieldReader sr(*s, "Settings.", notes);
        m.Settings = mapSettingsFromJson(sr);
    } else {
        // `s` is still in scope here and null when the key is missing, which picks between the two
        // notes. m.Settings keeps its defaults either way.
        r.note("Settings", s ? "not a record, took the defaults" : "missing, took the defaults");
    }
    rawList(r, "EventLocation", m.EventLocation);
    rawList(r, "TreasureLocation", m.TreasureLocation);
    rawList(r, "LevelExits", m.LevelExits);
    records(r, "Layer1", m.Layer1, &tileFromJson, lists);
    records(r, "Layer2", m.Layer2, &tileFromJson, lists);
    records(r, "Layer3", m.Layer3, &tileFromJson, lists);
    records(r, "PhysicsLayer", m.PhysicsLayer, &markerFromJson, lists);
    m.extra = r.unknownFields(kMapKeys);
    return m;
}

}  // namespace game
