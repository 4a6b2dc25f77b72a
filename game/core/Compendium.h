#pragma once
#include <string>
#include <vector>

#include "game/core/ItemRecord.h"
#include "game/core/MonsterRecord.h"
#include "game/core/SkillRecord.h"

namespace game {

struct QuestWordsRecord {
    std::vector<std::string> Name;  // the words that open a bounty's name
};

// The game's read-only tables. Users look entries up and work on a Copy.
class CompendiumDB {
public:
    // Loads items.json, skills.json, monsters.json and quest_words.json from
    // `dir`. Missing or damaged tables are logged and left empty; answers
    // whether every table loaded.
    bool load(const std::string& dir);
    // The tables shipped in the running engine's resource directory ("content/").
    // For tests; the start-up hands its own engine's folder to load().
    bool loadFromResources();
    void clear();

    std::vector<ItemRecord> ItemDB;
    std::vector<SkillRecord> SkillDB;
    std::vector<MonsterRecord> MonsterDB;
    QuestWordsRecord QuestDB;

    // Lookups by exact name; nothing when no entry has it.
    const ItemRecord* findItem(const std::string& name) const;
    const SkillRecord* findSkill(const std::string& name) const;
    const MonsterRecord* findMonster(const std::string& name) const;
    // A new record copied from the database entry, or nothing.
    ItemPtr copyItem(const std::string& name) const;
};

}  // namespace game
