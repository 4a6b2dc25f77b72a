/*
 * Loads the game's JSON tables into vectors and answers lookups by name with pointers into them.
 * Each list goes from readTable through readList to a reader for one record, and the repairs noted
 * on the way are logged per file. Monster outlines are turned into bodies during loading, so later
 * users find a checked shape. A new load or a clear empties the vectors, so pointers from earlier
 * lookups must not be kept across one.
 */
#include "game/core/Compendium.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"
#include "game/core/JsonFields.h"
#include "game/core/JsonText.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

std::optional<nlohmann::json> readTable(const std::string& path) {
    // Read directly, so the tools that bake content can load the tables without an engine.
    std::ifstream in(path, std::ios::binary);
    // An unreadable file and a parse failure both come back as nothing and are logged here, so
    // callers need not report them again.
    if (!in) {
        engine::Log::line("cannot read " + path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto j = parseJsonText(text.str(), why);
    if (!j) engine::Log::line(path + " " + why);
    return j;
}

// Fills `out` with what `each` makes of every object in the file's top-level array, in file order.
// An entry that is not an object costs only itself and the list still counts as loaded; false
// means the file could not be read or is not an array. In those cases `out` is not touched, so
// load clears the tables beforehand.
template <class T, class F>
bool readList(const std::string& path, std::vector<T>& out, F each) {
    auto j = readTable(path);
    if (!j || !j->is_array()) {
        if (j) engine::Log::line(path + " is not a list");
        return false;
    }
    RepairNotes notes;
    out.clear();
    for (std::size_t i = 0; i < j->size(); ++i) {
        const auto& e = (*j)[i];
        // Places a repair note in the file by its zero-based index: the fourth entry gets the
        // prefix "[3].".
        std::string p = "[" + std::to_string(i) + "].";
        if (!e.is_object()) {
            notes.push_back(p + ": not a record, dropped");
            continue;
        }
        FieldReader r(e, p, notes);
        out.push_back(each(r));
    }
    logRepairs(path, notes);
    return true;
}

SkillRecord readSkill(FieldReader& r) {
    SkillRecord s;
    r.text("Name", s.Name);
    r.number("CD", s.CD);
    r.number("Dmg", s.Dmg);
    r.number("Width", s.Width);
    r.number("Height", s.Height);
    r.number("Tier", s.Tier);
    r.text("Desc", s.Desc);
    return s;
}

std::vector<DropRecord> readDrops(FieldReader& r, const std::string& key) {
    std::vector<DropRecord> out;
    r.list<DropRecord>(key, out, [](FieldReader& s, DropRecord& d) {
        s.text("Name", d.Name);
        s.text("Type", d.Type);
        return true;
    });
    return out;
}

// Sums the areas of the parts. The engine's function gives twice the signed area, hence the half,
// and the absolute value makes the winding direction irrelevant.
double partsArea(const std::vector<std::vector<engine::Point>>& parts) {
    double a = 0;
    for (const auto& p : parts) a += std::fabs(engine::polygonSignedArea2(p)) * 0.5;
    return a;
}

// The body a monster's Shape gives the physics engine. A convex outline of at most
// 8 vertices is taken as it is; a larger or concave one is split into convex
// parts. Anything else (an odd count of values, no area, an outline that crosses
// itself, which no split covers whole) becomes the circle about the centre
// through its farthest point, so nothing reaches the physics engine raw.
MonsterBodyShape checkBodyShape(const MonsterRecord& m, FieldReader& r) {
    MonsterBodyShape body;
    std::vector<engine::Point> pts;
    // Values are taken in x, y pairs; the bound stops before a lone last value, and `paired` then
    // keeps such a list from being used as a polygon.
    for (std::size_t i = 0; i + 1 < m.Shape.size(); i += 2)
        pts.push_back({static_cast<float>(m.Shape[i]), static_cast<float>(m.Shape[i + 1])});
    const bool paired = m.Shape.size() % 2 == 0;
    if (paired && engine::isValidConvexPolygon(pts)) {
        body.parts = {pts};
        return body;
    }
    if (paired && pts.size() >= 3) {
        auto parts = engine::decomposeConvex(pts);
        const double whole = std::fabs(engine::polygonSignedArea2(pts)) * 0.5;
        // The split must cover the outline to within 1 percent: for an area of 200, parts adding
        // up to 198 through 202 pass. A larger difference means the parts do not represent the
        // outline, and the circle is used instead.
        if (!parts.empty() && std::fabs(partsArea(parts) - whole) <= 0.01 * whole) {
            // The point count is named first, so an outline that is both too large and concave is
            // reported by its size.
            const std::string why = pts.size() > engine::kMaxPolygonVertices
                                        ? "has " + std::to_string(pts.size()) + " points"
                                        : "is concave";
            r.note("Shape", m.Name + "'s outline " + why + ", split into " + std::to_string(parts.size()) +
                                " convex parts");
            body.parts = std::move(parts);
            return body;
        }
    }
    double radius = 0;
    // Distance is measured from (0, 0), the body's centre: a farthest point at (3, 4) gives radius
    // 5.
    for (const auto& p : pts) radius = std::max(radius, std::hypot(double(p.x), double(p.y)));
    // Covers an empty Shape, whose radius is still 0, and outlines too small to use: the monster's
    // own Radius is taken, or 10 when it has none.
    if (radius < 1) radius = m.Radius.value_or(10);
    body.circleRadius = radius;
    r.note("Shape", m.Name + "'s outline is not a usable polygon, replaced by a circle of radius " +
                        formatNumber(radius));
    return body;
}

MonsterRecord readMonster(FieldReader& r) {
    MonsterRecord m;
    r.text("Name", m.Name);
    r.number("Hp", m.Hp);
    r.number("Str", m.Str);
    r.number("Def", m.Def);
    r.number("Agi", m.Agi);
    r.number("Int", m.Int);
    r.number("Luk", m.Luk);
    r.number("Weight", m.Weight);
    r.number("Gold", m.Gold);
    r.number("Speed", m.Speed);
    r.number("Level", m.Level);
    r.text("StrongAgainst", m.StrongAgainst);
    r.text("WeakAgainst", m.WeakAgainst);
    r.number("ArmorPen", m.ArmorPen);
    r.list<MonsterBuffRecord>("Buffs", m.Buffs, [](FieldReader& s, MonsterBuffRecord& b) {
        s.text("Name", b.Name);
        s.number("Damage", b.Damage);
        s.number("Chance", b.Chance);
        s.number("Duration", b.Duration);
        return true;
    });
    m.Item = readDrops(r, "Item");
    m.Rare = readDrops(r, "Rare");
    r.number("MaxDrop", m.MaxDrop);
    r.number("ItemChance", m.ItemChance);
    r.number("RareChance", m.RareChance);
    r.number("iRangeMin", m.iRangeMin);
    r.number("iRangeMax", m.iRangeMax);
    r.number("SpawnChance", m.SpawnChance);
    r.text("AI", m.AI);
    r.boolean("Flying", m.Flying);
    r.number("CT", m.CT);
    r.number("Radius", m.Radius);
    // Assigned only when the key is there, so a monster without "Spells" keeps the record's
    // default instead of receiving an empty list.
    if (r.has("Spells")) {
        std::vector<SpellRecord> spells;
        r.list<SpellRecord>("Spells", spells, [](FieldReader& s, SpellRecord& sp) {
            s.text("Name", sp.Name);
            return true;
        });
        m.Spells = spells;
    }
    if (const auto* shape = r.raw("Shape"); shape && shape->is_array()) {
        // Values that are not numbers are skipped. If that leaves an odd count, checkBodyShape
        // falls back to the circle.
        for (const auto& v : *shape)
            if (v.is_number()) m.Shape.push_back(v.get<double>());
    } else {
        r.note("Shape", "missing or not a list");
    }
    // Has to come after Name, Radius and Shape are read: the name goes into the notes, the radius
    // is the circle's fallback and the outline is the input.
    m.Body = checkBodyShape(m, r);
    r.text("SpriteSet", m.SpriteSet);
    r.text("deathSFX", m.deathSFX);
    return m;
}

}  // namespace

void CompendiumDB::clear() {
    ItemDB.clear();
    SkillDB.clear();
    MonsterDB.clear();
    QuestDB = {};
}

bool CompendiumDB::load(const std::string& dir) {
    // Emptied first, so a table that fails to load is left empty and not with entries from an
    // earlier load.
    clear();
    // A slash is added only where needed: "content" becomes "content/", while an empty `dir` stays
    // empty and the names remain relative.
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    bool ok = readList(base + "items.json", ItemDB, [](FieldReader& r) { return itemFromJson(r); });
    // The call stands left of `&& ok` so that it runs even after an earlier failure; the other way
    // round, one bad table would keep the later ones from loading.
    ok = readList(base + "skills.json", SkillDB, readSkill) && ok;
    ok = readList(base + "monsters.json", MonsterDB, readMonster) && ok;
    auto words = readTable(base + "quest_words.json");
    if (words && words->is_object()) {
        RepairNotes notes;
        FieldReader r(*words, "", notes);
        r.texts("Name", QuestDB.Name);
        logRepairs(base + "quest_words.json", notes);
    } else {
        ok = false;
    }
    // A missing Tier is only reported; it does not turn the answer to false.
    for (const auto& it : ItemDB)
        if (!it.Tier) engine::Log::line(base + "items.json: " + it.Name + " has no Tier");
    return ok;
}

bool CompendiumDB::loadFromResources() {
    return load(engine::Engine::get().files().resourcePath("content"));
}

const ItemRecord* CompendiumDB::findItem(const std::string& name) const {
    // Searched from the back, so the last of several entries with the same name wins. Skills
    // follow the same rule.
    for (auto it = ItemDB.rbegin(); it != ItemDB.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

const SkillRecord* CompendiumDB::findSkill(const std::string& name) const {
    for (auto it = SkillDB.rbegin(); it != SkillDB.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

const MonsterRecord* CompendiumDB::findMonster(const std::string& name) const {
    // Searched from the front, unlike items and skills: the first monster with the name wins.
    for (const auto& m : MonsterDB)
        if (m.Name == name) return &m;
    return nullptr;
}

ItemPtr CompendiumDB::copyItem(const std::string& name) const {
    const ItemRecord* it = findItem(name);
    // The caller gets a separate record, so changing it leaves the table as it was; an unknown
    // name gives null.
    return it ? Copy(*it) : nullptr;
}

}  // namespace game
