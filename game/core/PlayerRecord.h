#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/FieldDomain.h"
#include "game/core/ItemRecord.h"
#include "game/core/JsonFields.h"

namespace game {

// Each small record keeps the keys it does not know in `extra`, so a field added
// by another part of the game survives a load and a save.

struct BuffRecord {
    std::string Name;  // "Battle Shout", "Berserker's Rage", "Stealth", "Feedback", "Protect", "MoveSpeed"
    double Duration = 0;  // frames left
    nlohmann::json extra = nlohmann::json::object();
};

struct DebuffRecord {
    bool Cured = false;
    std::string Name = "Poison";
    double Duration = 0, Ticker = 0, TickerLimit = 100, Dmg = 0;
    nlohmann::json extra = nlohmann::json::object();
};

struct CooldownRecord {
    std::string Skill;
    double timer = 0, CD = 0;
    nlohmann::json extra = nlohmann::json::object();
};

struct BagRecord {
    std::string Name;
    NumberOrText Amount = 0.0;
    nlohmann::json extra = nlohmann::json::object();
};

struct SkinRecord {
    std::string Skin;
    nlohmann::json extra = nlohmann::json::object();
};

struct DungeonRecord {
    std::string Name, Type;
    bool Clear = false, CanEnter = false;
    nlohmann::json extra = nlohmann::json::object();
};

struct FeatRecord {
    std::string Name;
    std::string Completed = "false";  // a text, never a boolean
    std::vector<std::string> NameDisplay, Display;
    std::string Reward;
    nlohmann::json extra = nlohmann::json::object();
};

struct RaceRecord {
    std::string Name;
    std::string Completed = "false";  // a text, never a boolean
    double Completion = 0;
    std::string Reward, Difficulty;
    bool Locked = true;
    nlohmann::json extra = nlohmann::json::object();
};

// A bounty on the league's board. The monster's look is not saved: the board
// finds it by `Monster` in the monster database, and an older file's `Sheet` and
// `Data` are dropped when it loads.
struct BountyRecord {
    // A yes/no that saves have held both as a boolean and as the text "true" or
    // "false": it reads as a boolean either way and is written back in the form
    // it came in (a new bounty's flags are booleans).
    class Flag {
    public:
        Flag(bool v = false) : value_(v) {}
        static Flag asText(bool v) {
            Flag f(v);
            f.text_ = true;
            return f;
        }
        operator bool() const { return value_; }
        Flag& operator=(bool v) {
            value_ = v;
            return *this;
        }
        bool storedAsText() const { return text_; }
        nlohmann::json toJson() const {
            return text_ ? nlohmann::json(value_ ? "true" : "false") : nlohmann::json(value_);
        }

    private:
        bool value_ = false;
        bool text_ = false;
    };

    std::string Name;
    double Points = 1, Floors = 5, RewardAmount = 2000, Level = 1;
    std::string Monster;
    Flag Accepted, Completed;
    nlohmann::json extra = nlohmann::json::object();
};

// Bounties are held by pointer: the bounty being played is the entry itself.
using BountyPtr = std::shared_ptr<BountyRecord>;

// The quick-use button: a consumable held by its Name, or a record without Name
// once the stack ran out.
struct ActionButtonRecord {
    std::optional<std::string> Name = std::string("None");
    nlohmann::json extra = nlohmann::json::object();
    bool empty() const { return !Name || *Name == "None"; }
};

// The hero's save record. Defaults are the first-run values.
struct PlayerDataRecord {
    std::string Name = "Harnwick";
    double MoveSpeed = 0.5;
    std::string Condition = "Normal";
    double Gold = 0, Gems = 0, Hp = 10, MaxHp = 10;
    double Str = 1, Def = 1, Agi = 1, Int = 1, Luk = 1;
    double Limit = 15;
    double AdventureLevel = 1, AdventureExp = 0, AdventureCompleted = 0, AdventurePoints = 0,
           AdventureTime = 0;
    bool CompassUnlocked = false, Compass = false, EnchanterIntro = false;
    std::vector<BuffRecord> Buffs;
    std::vector<DebuffRecord> Debuffs;
    std::vector<CooldownRecord> SkillCD;
    ItemPtr Weapon = emptyWeapon(), Shield = emptyShield(), Armor = emptyArmor();
    ActionButtonRecord ActionButton;
    std::vector<SkinRecord> ArmorSkins, WeaponSkins, ShieldSkins;
    std::vector<ItemPtr> Inventory;
    std::vector<BagRecord> Bag;
    std::vector<DungeonRecord> Dungeons = firstRunDungeons();
    std::vector<FeatRecord> Feats = firstRunFeats();
    std::vector<RaceRecord> Race = firstRunRaces();
    std::vector<BountyPtr> Bounties;
    std::vector<ItemPtr> Stash;
    // The save repairs and patches that have run on this record, by their setting's
    // key ("Quest Bug Fix", "Patch 1.3"). The settings say the same, but a lost
    // settings file must not run them again over a live save. Written only when
    // not empty.
    std::vector<std::string> FixesRun;
    nlohmann::json extra = nlohmann::json::object();

    bool hasRunFix(const std::string& key) const;
    void markFixRun(const std::string& key);

    // The empty slots: {Name "None"} for weapon and shield, the bare hero for armor.
    static ItemPtr emptyWeapon();
    static ItemPtr emptyShield();
    static ItemPtr emptyArmor();
    static std::vector<DungeonRecord> firstRunDungeons();
    static std::vector<FeatRecord> firstRunFeats();
    static std::vector<RaceRecord> firstRunRaces();
};

// The sound values of every number above, applied as each record is read.
inline const std::vector<NumberDomain<PlayerDataRecord>> kPlayerDomains = {
    // The game itself only ever sets the walking push (0.5) or the buff's (0.8):
    // less and the hero crawls or stands, far more and he passes through walls.
    {"MoveSpeed", &PlayerDataRecord::MoveSpeed, {0.5, 2}},
    {"Gold", &PlayerDataRecord::Gold, kMoney},
    {"Gems", &PlayerDataRecord::Gems, kMoney},
    {"Hp", &PlayerDataRecord::Hp, {0, kMaxCount}},  // 0 is a hero who fell; entering a world heals him
    // A hero of no hit points dies at every camp entry.
    {"MaxHp", &PlayerDataRecord::MaxHp, {1, kMaxCount}},
    {"Str", &PlayerDataRecord::Str, {-kMaxCount, kMaxCount}},
    {"Def", &PlayerDataRecord::Def, {-kMaxCount, kMaxCount}},
    {"Agi", &PlayerDataRecord::Agi, {-kMaxCount, kMaxCount}},
    {"Int", &PlayerDataRecord::Int, {-kMaxCount, kMaxCount}},
    {"Luk", &PlayerDataRecord::Luk, {-kMaxCount, kMaxCount}},
    {"Limit", &PlayerDataRecord::Limit, {15, double(kMaxListEntries)}},  // 15 at the first run, only ever raised
    {"AdventureLevel", &PlayerDataRecord::AdventureLevel, {1, kMaxCount}},
    {"AdventureExp", &PlayerDataRecord::AdventureExp, kMoney},
    {"AdventureCompleted", &PlayerDataRecord::AdventureCompleted, kMoney},
    {"AdventurePoints", &PlayerDataRecord::AdventurePoints, kMoney},
    {"AdventureTime", &PlayerDataRecord::AdventureTime, kMoney},  // epoch seconds
};
inline const std::vector<NumberDomain<BuffRecord>> kBuffDomains = {
    {"Duration", &BuffRecord::Duration, {0, kMaxCount}},
};
inline const std::vector<NumberDomain<DebuffRecord>> kDebuffDomains = {
    {"Duration", &DebuffRecord::Duration, {0, kMaxCount}},
    {"Ticker", &DebuffRecord::Ticker, {0, kMaxCount}},
    {"TickerLimit", &DebuffRecord::TickerLimit, {1, kMaxCount}},
    {"Dmg", &DebuffRecord::Dmg, {0, kMaxCount}},
};
inline const std::vector<NumberDomain<CooldownRecord>> kCooldownDomains = {
    {"timer", &CooldownRecord::timer, {0, kMaxCount}},
    {"CD", &CooldownRecord::CD, {0, kMaxCount}},
};
// The run bag counts units across stacks: at most a full stack per entry of the pack.
inline const std::vector<NumberDomain<BagRecord>> kBagDomains = {
    {"Amount", &BagRecord::Amount, {0, kStackAmount.hi * double(kMaxListEntries)}},
};
inline const std::vector<NumberDomain<RaceRecord>> kRaceDomains = {
    {"Completion", &RaceRecord::Completion, {0, kMaxCount}},
};
inline const std::vector<NumberDomain<BountyRecord>> kBountyDomains = {
    {"Points", &BountyRecord::Points, kMoney},
    {"Floors", &BountyRecord::Floors, {1, 1000}},
    {"RewardAmount", &BountyRecord::RewardAmount, kMoney},
    {"Level", &BountyRecord::Level, {1, kMaxCount}},
};

nlohmann::json toJson(const PlayerDataRecord& p);
nlohmann::json toJson(const BountyRecord& b);
// Never throws: a missing or ill-typed field takes its first-run value, and the
// mends are listed in `notes`.
PlayerDataRecord playerDataFromJson(const nlohmann::json& j, RepairNotes& notes);

// A deep copy: the held items and bounties are new records.
PlayerDataRecord Copy(const PlayerDataRecord& p);

}  // namespace game
