/*
 * Looks up sheet descriptors and layouts by name, building each pair the first time either is
 * asked for. The catalogue gathers the plan functions of all sheet kinds once, and then runs a
 * function only for a name that is requested. Results are kept for the life of the program, so the
 * returned pointers stay valid; an unknown name gives null.
 */
#include <memory>
#include <mutex>
#include <unordered_map>

#include "game/data/FrameRoles.h"
#include "game/data/SheetDescriptor.h"
#include "game/data/SheetPlan.h"

namespace game {
namespace {

struct Built {
    SheetDescriptor descriptor;
    SheetLayout layout;
};

struct Catalogue {
    sheets::PlanTable plans;
    std::unordered_map<std::string, size_t> indexOf;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<Built>> built;  // by plan index, filled on first load
    std::mutex lock;

    Catalogue() {
        sheets::addTilePlans(plans);
        sheets::addArmorPlans(plans);
        sheets::addShieldPlans(plans);
        sheets::addWeaponPlans(plans);
        sheets::addMonsterPlans(plans);
        sheets::addCharacterPlans(plans);
        sheets::addSkillPlans(plans);
        sheets::addEffectPlans(plans);
        sheets::addFishPlans(plans);
        // Sized once, so that a plan's index is also its slot's index.
        built.resize(plans.size());
        for (size_t i = 0; i < plans.size(); ++i) {
            // emplace keeps the first index when a name occurs twice, so a later plan of that name
            // cannot be reached by it, though it is still listed in names.
            indexOf.emplace(plans[i].first, i);
            names.push_back(plans[i].first);
        }
    }

    const Built* get(const std::string& name) {
        auto it = indexOf.find(name);
        if (it == indexOf.end()) return nullptr;
        // The name search needs no lock because the index never changes after construction. The
        // lock covers the build, so a second thread asking for the same sheet waits and then finds
        // it ready. A plan function must not load a sheet itself, as this mutex cannot be taken
        // twice by one thread.
        std::lock_guard<std::mutex> g(lock);
        auto& slot = built[it->second];
        if (!slot) {
            sheets::SheetPlan plan = plans[it->second].second();
            plan.name = name;
            slot = std::make_unique<Built>(Built{sheets::realise(plan), sheets::layoutOf(plan)});
        }
        return slot.get();
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

}  // namespace

namespace DATA {

const SheetDescriptor* load(const std::string& baseName) {
    const Built* b = catalogue().get(baseName);
    return b ? &b->descriptor : nullptr;
}

const std::vector<std::string>& allNames() { return catalogue().names; }

const SheetLayout* layout(const std::string& baseName) {
    const Built* b = catalogue().get(baseName);
    return b ? &b->layout : nullptr;
}

}  // namespace DATA

const char* familyName(SheetFamily f) {
    switch (f) {
        case SheetFamily::Armor: return "armor";
        case SheetFamily::Shield: return "shield";
        case SheetFamily::Weapon: return "weapon";
        case SheetFamily::Monster: return "monster";
        case SheetFamily::Character: return "character";
        case SheetFamily::Skill: return "skill";
        case SheetFamily::Effect: return "effect";
        case SheetFamily::Ambient: return "ambient";
        case SheetFamily::Fish: return "fish";
        case SheetFamily::Water: return "water";
        case SheetFamily::Tile: return "tile";
    }
    // Reached only by a value outside the listed families.
    return "?";
}

}  // namespace game
